#pragma once

#include "app/BaseBehaviour.h"
#include "engine/canvas/input/PointerEvent.h"

namespace QuivaneGames::UI {

/// While it lives, a press must move further to become a drag the denser the screen is.
class DragThresholdUtil : public BaseBehaviour {
protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::optional<int> defaultval;
};

/// Hears what a UiDragEvents passes on.
class IDragEvents {
public:
    virtual void OnPointerEntered(const engine::PointerEvent& event, bool isDragging) = 0;
    virtual void OnBeginDrag(const engine::PointerEvent& event) = 0;
    virtual void OnDrag(const engine::PointerEvent& event) = 0;
    virtual void OnEndDrag(const engine::PointerEvent& event) = 0;

protected:
    ~IDragEvents() = default;
};

/// Passes its object's drags on to a listener, and tells it of a drag from another such object coming over.
class UiDragEvents : public engine::Component,
                     public engine::DragHandler,
                     public engine::PointerEnterHandler {
public:
    /// Whether any instance is being dragged.
    static bool IsDragging() { return mDragged && mDragged->IsRunning(); }

    void Init(engine::Ref<IDragEvents> listener) { mListener = std::move(listener); }

    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    static inline engine::Ref<UiDragEvents> mDragged;

    engine::Ref<IDragEvents> mListener;
};

}  // namespace QuivaneGames::UI
