#pragma once

#include <cstdint>
#include <string>

#include "engine/device/Java.h"
#include "ioc/Command.h"
#include "ioc/Signal.h"

namespace QuivaneGames {

/// Makes the phone buzz, if the player wants that. Without a vibrator it uses the engine's default buzz.
class Vibration {
public:
    static constexpr std::int64_t kShortBuzzMilliseconds = 50;
    static constexpr int kDefaultAmplitude = -1;

    /// Loads the player's switch and, the first time, looks the vibrator up. `mainActivity` names the Java
    /// class that knows the current activity; empty means the engine's own.
    static void Initialize(const std::string& mainActivity = {});

    static bool VibrationState() { return mIsVibrate; }
    /// Saves the switch; switching on buzzes once.
    static void SetVibrationState(bool on);

    /// The amplitude runs up to 255. With `cancel`, a running vibration stops first.
    static void Vibrate(std::int64_t milliseconds, int amplitude = kDefaultAmplitude, bool cancel = false);
    static void Cancel();
    static void DefaultVibration();

    static bool HasVibrator();
    static bool HasAmplitudeControl();
    static bool doesSupportVibrationEffect() { return ApiLevel >= kFirstLevelWithEffects; }

private:
    static constexpr int kFirstLevelWithEffects = 26;
    static constexpr int kMaxAmplitude = 255;
    static constexpr const char* mStateKey = "DEVICE_VIBRATE";

    static void LookUpVibrator();
    static engine::JavaObject createEffect_OneShot(std::int64_t milliseconds, int amplitude);

    static inline engine::JavaObject vibrator;
    static inline engine::JavaObject vibrationEffectClass;
    static inline std::string mMainActivity = engine::Java::kPlayerClass;
    static inline int defaultAmplitude = kMaxAmplitude;
    static inline int ApiLevel = 1;
    static inline bool isInitialized = false;
    static inline bool mIsVibrate = true;
};

/// Asks for the standard short buzz.
struct SigVibrate : Signal<> {};

class CmdVibrate : public Command {
public:
    void Execute() override;
};

}  // namespace QuivaneGames
