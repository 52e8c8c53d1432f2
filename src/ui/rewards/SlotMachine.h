#pragma once

#include "ui/core/UiMenu.h"

namespace QuivaneGames::SlotMachine {

using Symbols = std::vector<engine::Ref<engine::Sprite>>;

/// The strip of symbols of one reel, in a vertical layout with a content fitter.
class UiReelBehaviour : public UiMenu {
public:
    /// Adds a widget for each sprite.
    void Init(const Symbols& spritesPerReel, int spaceBetweenTwoSymbolsInSameReel,
              const engine::Callback<>& onSlotMachineSetUpDone);
};

/// How a reel gets to one symbol.
struct ReelUnits {
    /// How far the strip travels.
    int UnitsToMove = 0;
    /// The strip's local y when the symbol shows.
    int YStopPos = 0;
};

/// The window of one reel, as high as a symbol.
class UiSlotBehaviour : public UiItem {
public:
    static void Describe(engine::Type<UiSlotBehaviour>& type);

    /// Fills the strip and spins it to the symbol with the index `valueToStopAt`.
    void Init(float rotationTime, int valueToStopAt, const Symbols& spritesPerReel,
              int spaceBetweenTwoSymbolsInSameReel);
    void SnapToExactPosition(int yStopPos);

    /// The speed over the spin; with a mean of one half the strip arrives just in time.
    engine::Curve _AnimationCurve = engine::Curve::Linear(0, 1, 1, 0);
    engine::Ref<UiReelBehaviour> _UiReelBehaviour;
    /// The strip dips and comes back when it stops; each way takes duration / speed seconds.
    bool _HasSpringEffect = true;
    float _SpringEffectDistance = 5;
    float _SpringEffectDuration = 5;
    float _SpringEffectSpeed = 5;

private:
    void PopulateReelStopPositions(float height, int symbolCount, int spacing);
    engine::Routine SpinReel(float rotationTime, ReelUnits stop);
    engine::Routine Spring(float fromY, float toY);
    float StripY() const;
    void SetStripY(float y);

    std::map<int, ReelUnits> mReelIndexUnitsPair;
    int mMaxYPosReelCanGoTo = 0;
};

/// A row of reels that stop one after the other. Its template is a UiSlotBehaviour.
class UiSlotMachine : public UiMenu {
public:
    static constexpr float MIN_RANGE_FOR_SPIN_TIME = 0;
    static constexpr float MAX_RANGE_FOR_SPIN_TIME = 10;

    static void Describe(engine::Type<UiSlotMachine>& type);
    static float ClampRotationTimeForReelUnderConsideration(float rotationTime);

    /// Adds one reel per index and spins it to that symbol.
    void KickOff(std::vector<int> indicesToStopReelAt);
    /// Called when the first reel's time is up.
    virtual void OnSpinComplete() {}

    /// Seconds for the first reel, and more for each next one.
    float _SpinTime = 2;
    float _TimeOffset = 0.5F;
    std::vector<int> _IndicesToStopReelAt;
    Symbols _SpritesPerReel;
    int _SpaceBetweenTwoSymbolsInSameReel = 0;
};

}  // namespace QuivaneGames::SlotMachine
