#include "diagnostics/tools/ShowTouches.h"

#include "engine/canvas/Screen.h"
#include "engine/canvas/input/Input.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/config/PlatformUtilities.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {

using engine::Input;

void TouchItem::Describe(engine::Type<TouchItem>& type) {
    type.Extends<Component>().Field("_HoldTime", &TouchItem::_HoldTime);
}

void TouchItem::Show() {
    Owner()->SetActive(true);
    CancelCalls();
    CallAfter({this, [this] { Owner()->SetActive(false); }}, _HoldTime);
}

void ShowTouches::Describe(engine::Type<ShowTouches>& type) {
    type.Extends<Component>()
        .Field("_Template", &ShowTouches::_Template)
        .Field("_WaitTime", &ShowTouches::_WaitTime);
}

void ShowTouches::OnUpdate() {
    WatchForSwitch();
    for (std::size_t index = 0; mShowTouches && index < Input::Touches().size(); ++index) {
        const engine::Touch& touch = Input::Touches()[index];
        if (touch.phase == engine::TouchPhase::Began) {
            MarkerAt(index)->GetTransform()->SetWorldPosition(engine::Screen::ScreenToWorld(touch.position));
            MarkerAt(index)->Show();
        }
    }
}

void ShowTouches::WatchForSwitch() {
    const bool isHeld = Input::TouchCount() == 3 ||
                        (PlatformUtilities::IsEditor() && Input::IsButtonHeld(engine::MouseButton::Middle));
    if (!isHeld) {
        return;
    }
    mElapsedTime += engine::Time::Delta();
    if (mElapsedTime >= _WaitTime) {
        mElapsedTime = 0;
        mShowTouches = !mShowTouches;
        engine::Log::Info(Format("Show touch : {0}", mShowTouches));
    }
}

const engine::Ref<TouchItem>& ShowTouches::MarkerAt(std::size_t index) {
    while (mTouches.size() <= index) {
        mTouches.push_back(engine::Clone(_Template, GetTransform()));
        mTouches.back()->Owner()->SetActive(false);
    }
    return mTouches[index];
}

}  // namespace QuivaneGames
