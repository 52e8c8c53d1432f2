#include "ui/effects/DragHelpers.h"

#include "engine/canvas/Screen.h"
#include "engine/canvas/input/Pointers.h"

namespace QuivaneGames::UI {

using engine::PointerEvent;
using engine::Pointers;

void DragThresholdUtil::OnStart() {
    constexpr float kBaselineDpi = 160;
    const int pixels = Pointers::DragThreshold();
    defaultval = pixels;
    Pointers::SetDragThreshold(std::max(
        pixels, static_cast<int>(engine::Screen::Dpi() * static_cast<float>(pixels) / kBaselineDpi)));
}

void DragThresholdUtil::OnDestroy() {
    if (defaultval) {
        Pointers::SetDragThreshold(*defaultval);
    }
    BaseBehaviour::OnDestroy();
}

void UiDragEvents::OnPointerEnter(const PointerEvent& event) {
    if (mListener) {
        mListener->OnPointerEntered(event, IsDragging());
    }
}

void UiDragEvents::OnBeginDrag(const PointerEvent& event) {
    mDragged = this;
    if (mListener) {
        mListener->OnBeginDrag(event);
    }
}

void UiDragEvents::OnDrag(const PointerEvent& event) {
    if (mListener) {
        mListener->OnDrag(event);
    }
}

void UiDragEvents::OnEndDrag(const PointerEvent& event) {
    mDragged = nullptr;
    if (mListener) {
        mListener->OnEndDrag(event);
    }
}

}  // namespace QuivaneGames::UI
