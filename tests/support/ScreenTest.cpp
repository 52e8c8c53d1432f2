/*
 * Turns gestures, keys and text into reports posted to the headless platform, then runs frames so
 * the application can take them in. Press, Move and Release go through Touch, which spends one
 * frame per report, so Tap and Drag are sequences of such frames. PointOf updates the canvases
 * before it measures an object.
 */
#include "support/ScreenTest.h"

#include "engine/EngineTypes.h"
#include "engine/canvas/Canvas.h"

namespace test {

using namespace engine;

ScreenTest::ScreenTest() {
    RegisterEngineTypes();
    Time::SetClock(&mClock);
    SetDisplay({.width = 540, .height = 960, .dpi = 240});
}

void ScreenTest::SetDisplay(const Display& display) {
    mPlatform.SetDisplay(display);
    Screen::SetDisplay(display);
    Canvas::ForceUpdate();
}

Ref<Transform> ScreenTest::MakeCanvas() {
    return Build(R"({"name": "Canvas", "components": {"Canvas": {}, "Raycaster": {}}})")->GetTransform();
}

Vec2 ScreenTest::PointOf(const Ref<SceneObject>& object) {
    Canvas::ForceUpdate();
    return Screen::BoundsOf(*object->GetTransform()).Center();
}

void ScreenTest::Tap(Vec2 point) {
    Press(point);
    Release(point);
}

void ScreenTest::Drag(Vec2 from, Vec2 to, int frames, int restFrames) {
    Press(from);
    for (int frame = 1; frame <= frames; ++frame) {
        // The last step lands on `to`: with 4 frames the moves fall at 1/4, 2/4, 3/4 and 4/4 of
        // the way, as the press already covered `from`.
        Move(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    }
    RunFrames(restFrames);
    Release(to);
}

void ScreenTest::PressKey(KeyCode key) {
    mPlatform.Post(report::Key{key, true});
    mPlatform.Post(report::Key{key, false});
    RunFrames(2);
}

void ScreenTest::TypeText(std::u32string_view text) {
    for (const char32_t character : text) {
        mPlatform.Post(report::Character{character});
    }
    // One frame serves the whole text, unlike touches, which get a frame each.
    RunFrames();
}

void ScreenTest::SaveScreenshot(const std::string& name) {
    if (const char* folder = std::getenv("RURA_SCREENSHOTS")) {
        Files::Write(std::filesystem::path(folder) / (name + ".png"),
                     Screen::Capture().Encode(ImageFormat::Png));
    }
}

void ScreenTest::Touch(TouchPhase phase, Vec2 point, int finger) {
    mPlatform.Post(report::Finger{finger, phase, point});
    RunFrames();
}

}  // namespace test
