#pragma once

#include "engine/controls/ScrollView.h"
#include "foundation/Namespaces.h"

namespace QuivaneGames::UI {

/// Makes the scroll view on its object come to rest with one of the content's equally large children centred.
class UiScrollSnap : public engine::Component, public engine::DragHandler {
public:
    enum class ScrollDirection { Horizontal, Vertical };

    static void Describe(engine::Type<UiScrollSnap>& type);

    /// Call it once the content is filled, and again when that has changed. With fewer than two children or
    /// without a layout the component disables itself.
    void Init();

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    float _SnapSpeed = 2;
    /// Advances by itself, and from the last child back to the first.
    bool _AutoScroll = false;
    /// In seconds.
    int _AutoScrollInterval = 2;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Axis ScrollAxis() const;
    void FocusChild(int index);
    void FocusNearestChild();
    void RestartAutoScroll();
    engine::Routine AutoScroll();

    engine::Ref<engine::ScrollView> mScrollRect;
    engine::Ref<engine::Transform> mContent;
    std::vector<engine::Ref<engine::Transform>> mChildren;
    ScrollDirection mScrollDirection = ScrollDirection::Horizontal;
    float mDimentionAlongRespectiveAxis = 0;
    float mSpacing = 0;

    int mIndexOfChildAtFocus = 0;
    float mDestinationPos = 0;
    bool mIsDragging = false;
    bool mIsInitialized = false;
    engine::RoutineHandle mAutoScrollRoutine;
};

}  // namespace QuivaneGames::UI
