#include "diagnostics/tools/UiDebugInfo.h"

#include "diagnostics/console/UiConsole.h"
#include "diagnostics/logs/LogConsole.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "foundation/QzDebug.h"
#include "foundation/collections/ListExtensionMethods.h"
#include "foundation/config/ProductSettings.h"

namespace QuivaneGames {

void UiDebugInfo::Describe(engine::Type<UiDebugInfo>& type) {
    type.Extends<BaseBehaviour>()
        .Field("_Colors", &UiDebugInfo::_Colors)
        .Field("_Text", &UiDebugInfo::_Text)
        .Field("_SkipFrames", &UiDebugInfo::_SkipFrames)
        .Field("_ShowMemory", &UiDebugInfo::_ShowMemory)
        .Field("_hudRefreshRate", &UiDebugInfo::_hudRefreshRate)
        .Field("_Recipients", &UiDebugInfo::_Recipients)
        .Field("_Subject", &UiDebugInfo::_Subject)
        .Field("_Message", &UiDebugInfo::_Message)
        .Field("_Items", &UiDebugInfo::_Items)
        .Method("Show", &UiDebugInfo::Show)
        .Method("ChangeColor", &UiDebugInfo::ChangeColor)
        .Method("OnClickItems", &UiDebugInfo::OnClickItems)
        .Method("OnClickAddMemory", &UiDebugInfo::OnClickAddMemory)
        .Method("SendMail", &UiDebugInfo::SendMail)
        .Method("SendMailWithSS", &UiDebugInfo::SendMailWithSS)
        .Method("Exception", &UiDebugInfo::Exception)
        .Method("Abort", &UiDebugInfo::Abort)
        .Method("FatalError", &UiDebugInfo::FatalError)
        .Method("PureVirtualFunction", &UiDebugInfo::PureVirtualFunction)
        .Method("AccessViolation", &UiDebugInfo::AccessViolation)
        .Method("OnClickDebugMask", &UiDebugInfo::OnClickDebugMask)
        .Method("OnClickApiSimulator", &UiDebugInfo::OnClickApiSimulator);
}

void UiDebugInfo::OnUpdate() {
    const double now = engine::Time::UnscaledSeconds();
    if (now > mTimer && engine::Time::UnscaledDelta() > 0) {
        FPS = static_cast<int>(1 / engine::Time::UnscaledDelta());
        mTimer = now + _hudRefreshRate;
        _Text->SetText(Concat("FPS : ", FPS, "\nExcpt : ", LogConsole::pNumExceptions()));
    }
}

void UiDebugInfo::OnDrag(const engine::PointerEvent& event) {
    _Text->GetTransform()->SetWorldPosition(engine::Screen::ScreenToWorld(event.position));
}

void UiDebugInfo::ChangeColor() {
    if (!_Colors.empty()) {
        mIndex = (mIndex + 1) % _Colors.size();
        _Text->SetColor(_Colors[mIndex]);
    }
    if (UiConsole::Instance()) {
        UiConsole::Instance()->Toggle();
    }
}

void UiDebugInfo::SendLogsViaMail(bool takeScreenShot, const std::string& message) {
    mSigSendMailLog->Dispatch(takeScreenShot, {ListExtensionMethods::Printable(_Recipients, ',').value_or(""),
                                               _Subject + ": " + ProductSettings::GetVersionInfo(), message});
}

void UiDebugInfo::Exception() {
    engine::Log::Exception("Exception: Test Exception: Ignore");
}

void UiDebugInfo::Crash(engine::CrashKind kind) {
    QzDebug::LogException(Concat("Exception ", kind));
    if (!PlatformUtilities::IsEditor()) {
        engine::Device::ForceCrash(kind);
    }
}

void UiDebugInfo::Open(const std::string& path, const InstanceCallback& onLoaded) {
    mSigLoadAssetFromBundle->Dispatch(path, nullptr, false, 0, onLoaded);
}

}  // namespace QuivaneGames

namespace KestwoldGames::Rura {
namespace {

constexpr int kDebugMaskOrder = 300;

}  // namespace

void UiRuraDebugInfo::Describe(engine::Type<UiRuraDebugInfo>& type) {
    type.Extends<UiDebugInfo>()
        .Field("_GameTime", &UiRuraDebugInfo::_GameTime)
        .Method("UpdateTime", &UiRuraDebugInfo::UpdateTime);
}

void UiRuraDebugInfo::OnCreate() {
    UiDebugInfo::OnCreate();
    CallRepeating("UpdateTime", 1, 1);
}

void UiRuraDebugInfo::OnDestroy() {
    UiDebugInfo::OnDestroy();
    CancelCalls();
}

void UiRuraDebugInfo::UpdateTime() {
    _GameTime->SetText(DateTime::Now().ToString("HH:mm:ss tt"));
}

void UiRuraDebugInfo::OnClickDebugMask() {
    Open(kDebugMaskPath, {this, [](const engine::Ref<engine::SceneObject>& screen) {
                              if (screen) {
                                  screen->GetComponent<engine::Canvas>()->SetSortingOrder(kDebugMaskOrder);
                              }
                          }});
}

}  // namespace KestwoldGames::Rura
