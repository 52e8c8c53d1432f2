#pragma once

#include "app/BaseBehaviour.h"
#include "engine/canvas/input/PointerEvent.h"
#include "rura/flow/GameSignals.h"

namespace engine {
class ParticleEffect;
}

namespace KestwoldGames::Rura {

/// One square of the board. It stacks the tokens that stand on it; its kind decides what a landing does.
class Cell : public BaseBehaviour, public engine::PointerClickHandler {
public:
    static void Describe(engine::Type<Cell>& type);

    /// The board-wide number by which the server names this cell.
    int pIndex() const { return _Index; }
    /// In the order they arrived. A token in flight is on no cell.
    const RuramanList& pRuramen() const { return mRuramen; }
    engine::Ref<engine::Transform> pRectTransform() const { return GetTransform(); }
    /// A multiple of 10; the tokens here take the sorting orders above it.
    int pRuramanLayer() const { return mRuramanLayer; }
    void SetRuramanLayer(int ruramanLayer) { mRuramanLayer = ruramanLayer; }
    void SetShadowColor(engine::Color cellShadowColor) { _RuramanShadowColor = cellShadowColor; }

    void AddRuraman(const engine::Ref<Ruraman>& ruraman) { mRuramen.push_back(ruraman); }
    void RemoveRuraman(const engine::Ref<Ruraman>& ruraman);
    void ResetCell() { mRuramen.clear(); }

    /// Lays the tokens out as a stack.
    void SetRuramanPosition();
    void SetRuramanSize(engine::Vec2 size, engine::Vec2 clickableArea);

    /// The last hop of a move has ended here.
    virtual void OnReachDestination(const engine::Ref<Ruraman>& ruraman);
    /// Passes the tap to the local token that came here first.
    void ClickLocalRuraman();
    void OnPointerClick(const engine::PointerEvent& /*event*/) override { ClickLocalRuraman(); }

protected:
    InjectSignal<SigPlayRuramanSFX> mSigPlayRuramanSFX{this};

private:
    engine::Color _RuramanShadowColor;
    int _Index = 0;
    RuramanList mRuramen;
    int mRuramanLayer = 0;
};

/// A landing token captures the other seats' tokens here, unless some seat has two on the cell.
class NormalCell : public Cell {
public:
    void OnReachDestination(const engine::Ref<Ruraman>& ruraman) override;

private:
    bool HasBlock() const;
    void KillOtherRuraman(const engine::Ref<Ruraman>& ruraman);

    InjectSignal<SigPlayRuramanKillPratical> mSigPlayRuramanKillPratical{this};
};

/// A safe square.
class SpecialCell : public Cell {
public:
    void OnReachDestination(const engine::Ref<Ruraman>& ruraman) override;
};

/// The end of a seat's path.
class HomeCell : public Cell {
public:
    static void Describe(engine::Type<HomeCell>& type);

    void OnReachDestination(const engine::Ref<Ruraman>& ruraman) override;

private:
    engine::Ref<engine::ParticleEffect> uiParitical;
    InjectSignal<SigRuramenHomeReach> mSigRuramenHomeReach{this};
};

}  // namespace KestwoldGames::Rura
