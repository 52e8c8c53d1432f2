#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "support/EngineTest.h"

namespace test {

/// A running engine with a headless screen of 540 x 960 pixels (two canvas units each), which takes real
/// pointer and key input. Points are screen points. Each gesture runs the frames it needs.
class ScreenTest : public EngineTest {
public:
    /// Writes "<name>.png" into the folder that the environment's RURA_SCREENSHOTS names, if it names one.
    static void SaveScreenshot(const std::string& name);

protected:
    ScreenTest();

    void RunOneFrame() override { mApplication.RunFrameNow(); }
    void SetDisplay(const engine::Display& display);

    /// A root canvas that takes taps, to build things under.
    static engine::Ref<engine::Transform> MakeCanvas();

    /// The middle of the object's rectangle.
    static engine::Vec2 PointOf(const engine::Ref<engine::SceneObject>& object);
    static engine::Vec2 PointOf(const engine::Ref<engine::Component>& component) {
        return PointOf(component->Owner());
    }

    void Press(engine::Vec2 point, int finger = 0) { Touch(engine::TouchPhase::Began, point, finger); }
    void Move(engine::Vec2 point, int finger = 0) { Touch(engine::TouchPhase::Moved, point, finger); }
    void Release(engine::Vec2 point, int finger = 0) { Touch(engine::TouchPhase::Ended, point, finger); }
    void Tap(engine::Vec2 point);
    template <class T>
    void Tap(const engine::Ref<T>& target) {
        Tap(PointOf(target));
    }
    /// Moves evenly over `frames` frames. Resting before the release leaves a scroll view without momentum.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 10, int restFrames = 0);
    void PressKey(engine::KeyCode key);
    void TypeText(std::u32string_view text);

    engine::HeadlessPlatform mPlatform;
    engine::Application mApplication{mPlatform};

private:
    void Touch(engine::TouchPhase phase, engine::Vec2 point, int finger);
};

}  // namespace test
