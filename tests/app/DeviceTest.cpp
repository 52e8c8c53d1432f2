#include "app/AppTypes.h"
#include "app/MobileUtilities.h"
#include "app/Orientation.h"
#include "app/Vibration.h"
#include "app/device/LocationService.h"
#include "app/device/SwipeHandler.h"
#include "engine/device/DesktopJava.h"
#include "engine/device/Device.h"
#include "engine/device/Location.h"
#include "engine/device/Preferences.h"
#include "foundation/text/Format.h"
#include "support/ScreenTest.h"
#include "support/TestBindings.h"

namespace QuivaneGames {
namespace {

using engine::DesktopJava;
using engine::JavaArguments;
using engine::Location;
using engine::ScreenOrientation;
using engine::Vec2;
using testing::ElementsAre;

class DeviceServices : public test::ScreenTest {
protected:
    DeviceServices() {
        RegisterAppTypes();
        // Stands for the route without Java, and logs "default" to tell it from the vibrator's
        // entries.
        engine::Device::Actions().vibrate = [this] { mBuzzes.emplace_back("default"); };
    }

    void InstallVibrator(int sdkLevel) {
        DesktopJava::Class("android.os.Build$VERSION").Field("SDK_INT", sdkLevel);
        // The default amplitude of 400 is deliberately above 255, so a buzz of default strength
        // shows whether it was clamped.
        DesktopJava::Class("android.os.VibrationEffect")
            .Field("DEFAULT_AMPLITUDE", 400)
            .Method("createOneShot", [](const JavaArguments& given) {
                const std::string shape =
                    Concat(std::get<std::int64_t>(given.at(0)), " at ", std::get<int>(given.at(1)));
                return engine::JavaStandIn::Make("Effect")->Field("shape", shape).Handle();
            });
        const auto vibrator = engine::JavaStandIn::Make("Vibrator");
        vibrator->Returns("hasVibrator", true).Returns("hasAmplitudeControl", true);
        vibrator->Method("cancel", [this](const JavaArguments&) { mBuzzes.emplace_back("cancel"); });
        vibrator->Method("vibrate", [this](const JavaArguments& given) {
            // Accepts both forms of the call: an effect object gives its shape, as in "20 at 100",
            // and a bare duration gives just the number.
            const auto* effect = std::get_if<engine::JavaObject>(&given.at(0));
            mBuzzes.push_back(effect != nullptr ? effect->Get<std::string>("shape")
                                                : ToText(std::get<std::int64_t>(given[0])));
        });
        DesktopJava::Activity().Returns("getSystemService", vibrator->Handle());
    }

    std::vector<std::string> mBuzzes;
};

TEST_F(DeviceServices, VibrationUsesEffectsWhereThereAreAny) {
    InstallVibrator(30);
    // Before Initialize the vibrator is not in use, so this one goes to the device action.
    Vibration::Vibrate(10);
    Vibration::Initialize();
    Vibration::Vibrate(20, 100, true);
    // A strength of 300 is clamped to 255. The buzz from the signal below ends at 255 too, coming
    // from the default of 400.
    Vibration::Vibrate(30, 300);
    const auto bindings = test::TestBindings::Start([](test::TestBindings& flow) {
        flow.BindSignal<SigVibrate>();
        flow.On<SigVibrate>().Do<CmdVibrate>();
    });
    bindings->GetSignal<SigVibrate>()->Dispatch();
    EXPECT_THAT(mBuzzes, ElementsAre("default", "cancel", "20 at 100", "30 at 255", "50 at 255"));
}

// The platform's default amplitude is not a strength but the word for the phone's own, which the weakest of
// all, 1, would not be.
TEST_F(DeviceServices, TheStandardBuzzHasThePhonesOwnStrength) {
    InstallVibrator(30);
    // Has to follow InstallVibrator, which sets 400, and precede Initialize.
    DesktopJava::Class("android.os.VibrationEffect").Field("DEFAULT_AMPLITUDE", Vibration::kDefaultAmplitude);
    Vibration::Initialize();
    Vibration::Vibrate(50);
    EXPECT_THAT(mBuzzes, ElementsAre("50 at -1"));
}

TEST_F(DeviceServices, VibrationObeysTheStoredSwitch) {
    // Level 25 is below 26, where Android gained VibrationEffect, so the plain duration is used.
    InstallVibrator(25);
    engine::Preferences::SetInt("DEVICE_VIBRATE", 0);
    Vibration::Initialize();
    Vibration::Vibrate(10);
    // Switching on stores the choice and gives one buzz of 50, the only one expected: the earlier
    // call is muted by the stored 0, and switching off is silent.
    Vibration::SetVibrationState(true);
    EXPECT_EQ(engine::Preferences::GetInt("DEVICE_VIBRATE"), 1);
    Vibration::SetVibrationState(false);
    EXPECT_THAT(mBuzzes, ElementsAre("50"));
}

TEST_F(DeviceServices, ThePluginAnswersOnceItIsLoaded) {
    DesktopJava::Class("com.androidutilities.Utilities")
        .Returns("Init", {})
        .Returns("GetLocale", std::string("en_IN"))
        .Returns("GetAvailableMemory", std::int64_t{7});
    // Until InitAndroid has run, the fallbacks answer even though the class is already there.
    EXPECT_EQ(MobileUtilities::GetLocale(), "en-US");
    EXPECT_EQ(MobileUtilities::GetFreeMemory(), 0);
    MobileUtilities::InitAndroid();
    // The plugin's underscore is turned into a hyphen.
    EXPECT_EQ(MobileUtilities::GetLocale(), "en-IN");
    EXPECT_EQ(MobileUtilities::GetFreeMemory(), 7);
}

TEST_F(DeviceServices, WithoutAnActivityTheFallbacksServe) {
    InstallVibrator(30);
    DesktopJava::Class("com.androidutilities.Utilities");
    // The vibrator is reached through the activity, so without one it cannot be found although it
    // is installed.
    DesktopJava::Class(engine::Java::kPlayerClass).Field("currentActivity", {});
    MobileUtilities::InitAndroid();
    Vibration::Initialize();
    Vibration::Vibrate(10);
    EXPECT_THAT(mLog.Problems(), ElementsAre("Could not find Current Activity! This is bad"));
    EXPECT_THAT(mBuzzes, ElementsAre("default"));
}

TEST_F(DeviceServices, ADoubleTapIsQuickAndOnOneSpot) {
    const auto isDoubleTap = [this](double pause, Vec2 second) {
        // Keeps the taps of one case from pairing with those of the case before.
        RunFor(2);
        Tap(Vec2(100, 100));
        RunFor(pause);
        Press(second);
        // Read while the second press is still down, since the answer belongs to that press.
        const bool result = MobileUtilities::IsDoubleTap();
        Release(second);
        return result;
    };
    EXPECT_TRUE(isDoubleTap(0.3, {100, 100}));
    EXPECT_FALSE(isDoubleTap(1.2, {100, 100}));
    EXPECT_FALSE(isDoubleTap(0.3, {400, 700}));
}

TEST_F(DeviceServices, TheLocationIsReadOnceAndAlwaysStopped) {
    std::vector<double> latitudes;
    const auto read = [&] {
        LocationService::Init(
            {this, [&](double latitude, double, double) { latitudes.push_back(latitude); }});
        RunFrames();
    };
    // With location switched off by the user, the request ends quietly: no problem is logged and
    // no position is passed on.
    read();
    EXPECT_TRUE(mLog.Problems().empty());

    Location::SetEnabledByUser(true);
    read();
    // 12.5 is exact in binary, so the float survives the change to double and can be compared for
    // equality.
    Location::Report({.latitude = 12.5F});
    RunFor(2);
    EXPECT_EQ(Location::Status(), engine::LocationStatus::Stopped);

    read();
    Location::ReportFailure();
    RunFor(2);
    // Nothing is reported this time, so the request has to give up by itself within the 22 s.
    read();
    RunFor(22);
    EXPECT_EQ(Location::Status(), engine::LocationStatus::Stopped);
    EXPECT_THAT(mLog.Problems(), ElementsAre("Unable to determine device location", "Timed out"));
    EXPECT_THAT(latitudes, ElementsAre(12.5));
}

TEST_F(DeviceServices, AForcedTurnIsAnnouncedOnce) {
    std::vector<ScreenOrientation> turns;
    Make<Orientation>();
    Orientation::OnOrientationChange.Add({this, [&](ScreenOrientation now) { turns.push_back(now); }});
    const auto allow = [](const std::string& list) {
        return Build(R"({"name": "Turn", "components": {"SetOrientation": {"_AllowedOrientations": )" + list +
                     "}}}");
    };
    // Neither this list nor the empty one forces a turn, and their objects stay active.
    EXPECT_TRUE(allow(R"(["LandscapeLeft", "Portrait"])")->IsActive());
    EXPECT_TRUE(allow("[]")->IsActive());
    // The current orientation is not in this list, so the screen turns to the first entry and the
    // object goes inactive. The frames after it would reveal a repeated announcement.
    EXPECT_FALSE(allow(R"(["LandscapeRight", "LandscapeLeft"])")->IsActive());
    RunFrames(5);
    EXPECT_THAT(turns, ElementsAre(ScreenOrientation::LandscapeRight));
}

TEST_F(DeviceServices, ASwipeIsQuickLongAndOnAnAllowedAxis) {
    struct Case {
        std::string axis;
        Vec2 screenShare;
        int frames;
        SwipeDirection expected;
    };
    // The first two rows bracket the least length, between 0.16 and 0.18 of the screen, and the
    // third is long enough but too slow. An even diagonal counts as vertical, so it is Up when
    // both axes are allowed and nothing when only the horizontal one is.
    const Case cases[] = {
        {"Both", {0.18F, 0}, 5, SwipeDirection::Right},
        {"Both", {0.16F, 0}, 5, SwipeDirection::None},
        {"Both", {0.3F, 0}, 20, SwipeDirection::None},
        {"Both", {-0.3F, 0.1F}, 5, SwipeDirection::Left},
        {"Vertical", {-0.3F, 0.1F}, 5, SwipeDirection::None},
        {"Vertical", {0, -0.3F}, 5, SwipeDirection::Down},
        {"Both", {0.25F, 0.25F}, 5, SwipeDirection::Up},
        {"Horizontal", {0.25F, 0.25F}, 5, SwipeDirection::None},
    };
    SwipeDirection heard{};
    test::TestBindings::Start([&](test::TestBindings& bindings) {
        bindings.BindSignal<SigOnSwipe>()->AddListener(
            {this, [&](SwipeDirection direction) { heard = direction; }});
    });
    for (const Case& swipe : cases) {
        // Without the reset, a swipe that sends nothing would be judged by the direction heard in
        // the case before.
        heard = SwipeDirection::None;
        const auto handler =
            Build(R"({"name": "Swipe", "components": {"SwipeHandler": {"_AllowedDirection": ")" + swipe.axis +
                  "\"}}}");
        const Vec2 screen = engine::Screen::Size();
        Drag(screen / 2.0F, screen * (0.5F + swipe.screenShare), swipe.frames);
        EXPECT_EQ(heard, swipe.expected) << swipe.axis << ToText(swipe.screenShare);
        // A handler left alive would hear the later swipes too, with its own allowed axis.
        engine::DestroyNow(handler);
    }
}

TEST_F(DeviceServices, ASwipeWithoutItsSignalDoesNothing) {
    test::TestBindings::Start([](test::TestBindings&) {});
    Make<SwipeHandler>();
    // Waking without the bound signal may log a miss of its own, so the log is emptied to judge
    // the swipe alone.
    mLog.Clear();
    Drag({100, 100}, {400, 100}, 5);
    EXPECT_THAT(mLog.Problems(), testing::IsEmpty());
}

}  // namespace
}  // namespace QuivaneGames
