#pragma once

#include "content/ContentSignals.h"
#include "diagnostics/DiagnosticsSignals.h"
#include "engine/device/Device.h"
#include "ui/core/UiItem.h"

namespace QuivaneGames {

/// The debug overlay: frame rate and exception count, with buttons for mails, crashes and the other tools.
/// It removes itself on its first frame, so that no player sees it; a testers' build overrides OnStart.
class UiDebugInfo : public BaseBehaviour, public engine::DragHandler {
public:
    static void Describe(engine::Type<UiDebugInfo>& type);

    /// As last measured.
    static inline int FPS = 0;

    /// The figures follow the pointer.
    void OnDrag(const engine::PointerEvent& event) override;
    virtual void Show(bool show) { _Text->Owner()->SetActive(show); }
    /// Also toggles the console.
    void ChangeColor();
    void OnClickItems() { _Items->SetActive(!_Items->IsActiveSelf()); }
    void OnClickAddMemory(int /*length*/) {}

    virtual void SendMail() { SendLogsViaMail(false, _Message); }
    virtual void SendMailWithSS() { SendLogsViaMail(true, _Message); }
    virtual void SendLogsViaMail(bool takeScreenShot, const std::string& message);

    /// Only logs an exception; the other four end the process.
    void Exception();
    virtual void Abort() { Crash(engine::CrashKind::Abort); }
    virtual void FatalError() { Crash(engine::CrashKind::FatalError); }
    virtual void PureVirtualFunction() { Crash(engine::CrashKind::PureVirtualFunction); }
    virtual void AccessViolation() { Crash(engine::CrashKind::AccessViolation); }

    virtual void OnClickDebugMask() { Open(kDebugMaskPath); }
    virtual void OnClickApiSimulator() { Open("apisimulator/PfUiAPISimulator"); }

protected:
    static constexpr const char* kDebugMaskPath = "debugmask/PfUiDebugMask";

    void OnStart() override { engine::Destroy(Owner()); }
    void OnUpdate() override;
    void Open(const std::string& path, const InstanceCallback& onLoaded = {});

private:
    static void Crash(engine::CrashKind kind);

    std::vector<engine::Color> _Colors{{1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    engine::Ref<UiItem> _Text;
    int _SkipFrames = 5;
    bool _ShowMemory = false;
    /// Seconds between measurements.
    float _hudRefreshRate = 1;
    std::vector<std::string> _Recipients;
    std::string _Subject = "Debug Logs";
    std::string _Message = "Debug Logs";
    /// Holds the buttons.
    engine::Ref<engine::SceneObject> _Items;

    std::size_t mIndex = 0;
    double mTimer = 0;
    InjectSignal<SigSendMailLog> mSigSendMailLog{this};
    InjectSignal<SigLoadAssetFromBundle> mSigLoadAssetFromBundle{this};
};

}  // namespace QuivaneGames

namespace KestwoldGames::Rura {

/// The game's debug overlay, which also shows the time of day.
class UiRuraDebugInfo : public UiDebugInfo {
public:
    static void Describe(engine::Type<UiRuraDebugInfo>& type);

    void OnClickDebugMask() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void UpdateTime();

    engine::Ref<UiItem> _GameTime;
};

}  // namespace KestwoldGames::Rura
