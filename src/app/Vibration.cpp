/*
 * Drives Android's vibrator through Java calls. Initialize must run first: it loads the player's
 * switch and finds the vibrator object, the API level and the default amplitude that the later
 * calls read. Vibrate checks the switch, then the hardware, and then picks the call that the API
 * level offers.
 */
#include "app/Vibration.h"

#include <algorithm>

#include "engine/device/Device.h"
#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"

namespace QuivaneGames {
namespace {

using engine::JavaObject;

void TraceInEngineLog(const char* text) {
    if (QzDebug::CanLog(QzDebug::Mask::Game)) {
        engine::Log::Info(text);
    }
}

}  // namespace

void Vibration::Initialize(const std::string& mainActivity) {
    // A player who has never saved a choice gets vibration switched on.
    mIsVibrate = engine::Preferences::GetInt(mStateKey, 1) == 1;
    if (!mainActivity.empty()) {
        mMainActivity = mainActivity;
    }
    if (!isInitialized) {
        LookUpVibrator();
        TraceInEngineLog("Vibration Initialize");
        // Set even when no activity was found, so the look-up is not repeated; a class name has to
        // come with the first call to have an effect on it.
        isInitialized = true;
    }
}

void Vibration::LookUpVibrator() {
    // Must be stored before doesSupportVibrationEffect is asked below, which compares it with 26.
    ApiLevel = engine::Java::SdkLevel();
    engine::Log::Info(Format("ApiLevel: {0}", ApiLevel));
    const auto activity = JavaObject::Class(mMainActivity).Get<JavaObject>("currentActivity");
    if (!activity) {
        QzDebug::LogError("Vibration:Could not MainActivity: " + mMainActivity);
        return;
    }
    vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
    if (doesSupportVibrationEffect()) {
        vibrationEffectClass = JavaObject::Class("android.os.VibrationEffect");
        // The platform's default is the word for the phone's own strength, and passes as it is.
        const int platformDefault = vibrationEffectClass.Get<int>("DEFAULT_AMPLITUDE");
        // -1 is kept, and any other value is brought into 1 to 255, so 300 would become 255.
        defaultAmplitude = platformDefault == kDefaultAmplitude
                               ? kDefaultAmplitude
                               : std::clamp(platformDefault, 1, kMaxAmplitude);
    }
}

void Vibration::SetVibrationState(bool on) {
    mIsVibrate = on;
    engine::Preferences::SetInt(mStateKey, on ? 1 : 0);
    engine::Preferences::Save();
    // The switch is already set here, so switching off stays silent.
    Vibrate(kShortBuzzMilliseconds);
}

void Vibration::Vibrate(std::int64_t milliseconds, int amplitude, bool cancel) {
    if (!mIsVibrate) {
        return;
    }
    if (!HasVibrator()) {
        TraceInEngineLog("Vibrater not found, using default vibraton");
        DefaultVibration();
        return;
    }
    if (cancel) {
        Cancel();
    }
    if (doesSupportVibrationEffect()) {
        // Without amplitude control the requested strength is dropped in favour of the default.
        const bool useDefault = amplitude == kDefaultAmplitude || !HasAmplitudeControl();
        const int chosen = useDefault ? defaultAmplitude : std::clamp(amplitude, 0, kMaxAmplitude);
        vibrator.Call("vibrate", createEffect_OneShot(milliseconds, chosen));
    } else {
        // Below level 26 there are no effects, so the amplitude is ignored and only the duration
        // counts.
        vibrator.Call("vibrate", milliseconds);
    }
}

void Vibration::Cancel() {
    if (HasVibrator()) {
        vibrator.Call("cancel");
    }
}

void Vibration::DefaultVibration() {
    engine::Device::Vibrate();
}

bool Vibration::HasVibrator() {
    // The object is empty until the look-up succeeds, and the test before the call turns that into
    // a plain false.
    return vibrator && vibrator.Call<bool>("hasVibrator");
}

bool Vibration::HasAmplitudeControl() {
    // Android has hasAmplitudeControl only from level 26 on, so the level is tested before the
    // call.
    return HasVibrator() && doesSupportVibrationEffect() && vibrator.Call<bool>("hasAmplitudeControl");
}

JavaObject Vibration::createEffect_OneShot(std::int64_t milliseconds, int amplitude) {
    return vibrationEffectClass.Call<JavaObject>("createOneShot", milliseconds, amplitude);
}

void CmdVibrate::Execute() {
    Vibration::Vibrate(Vibration::kShortBuzzMilliseconds);
    Command::Execute();
}

}  // namespace QuivaneGames
