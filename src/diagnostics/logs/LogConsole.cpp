#include "diagnostics/logs/LogConsole.h"

#include "engine/core/Version.h"
#include "engine/device/Device.h"
#include "foundation/FileUtilities.h"
#include "foundation/config/ProductSettings.h"
#include "foundation/text/Format.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kHeaderRuleLength = 51;
constexpr std::size_t kEntryRuleLength = 124;

/// Failures of the network and missing files are everyday events, and do not count.
bool CountsAsException(const engine::LogEntry& entry) {
    const auto mentions = [&entry](std::string_view word) { return Strings::Contains(entry.text, word); };
    return (entry.kind == engine::LogKind::Exception || mentions("Exception")) &&
           !mentions("SocketException") && !mentions("FileNotFoundException") && !mentions("HostException");
}

std::string SourceAndMessage(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return Concat(engine::FullTypeName(typeid(error)), "\n", error);
    } catch (...) {
        return "Unknown\nNot a standard exception";
    }
}

}  // namespace

void LogConsole::Describe(engine::Type<LogConsole>& type) {
    type.Extends<LogListener>().Field("_FileName", &LogConsole::_FileName);
}

void LogConsole::OnCreate() {
    if (!_EnableLog || mInstance) {
        engine::Destroy(Owner());
        return;
    }
    engine::Scene::KeepAcrossScenes(Owner());
    mInstance = this;
    mNextTerminateHandler = std::set_terminate(OnTerminate);
    CreateLogFile();
}

void LogConsole::OnDestroy() {
    Close();
    if (mInstance == this) {
        std::set_terminate(mNextTerminateHandler);
    }
    BaseBehaviour::OnDestroy();
}

std::string LogConsole::CreateLogFile() {
    Close();
    std::error_code ignored;
    // The earlier part of the previous run goes; its end, which tells how that run ended, stays.
    fs::remove(PathOf("_Earlier"), ignored);
    StartFile(PathOf("_Prev"));
    return _FileName;
}

std::string LogConsole::PathOf(std::string_view suffix) const {
    return Concat(PlatformUtilities::GetPersistentDataPath(), "/", _FileName, suffix, ".txt");
}

void LogConsole::StartFile(const std::string& setAside) {
    Close();
    mFullPath = PathOf("");
    // Either file may be missing, and a full or read-only disk must not stop the game.
    std::error_code ignored;
    fs::create_directories(PlatformUtilities::GetPersistentDataPath(), ignored);
    fs::remove(setAside, ignored);
    fs::rename(mFullPath, setAside, ignored);

    engine::Log::Info("Logging to file : " + mFullPath);
    mWriter.open(mFullPath, std::ios::binary | std::ios::trunc);
    WriteHeader();
    engine::Log::AddListener({this, &LogConsole::OnLogEntry});
}

bool LogConsole::ClearLog() {
    if (!fs::exists(mFullPath)) {
        return false;
    }
    Close();
    fs::remove(mFullPath);
    CreateLogFile();
    return true;
}

std::optional<engine::Bytes> LogConsole::GetLogs() {
    if (!mInstance || !fs::exists(mInstance->mFullPath)) {
        return std::nullopt;
    }
    std::optional<engine::Bytes> bytes = FileUtilities::ReadBytes(mInstance->mFullPath);
    mInstance->ClearLog();
    return bytes;
}

void LogConsole::Close() {
    engine::Log::RemoveListener({this, &LogConsole::OnLogEntry});
    mWriter.close();
}

void LogConsole::WriteHeader() {
    const engine::DeviceFacts& device = engine::Device::Facts();
    mWriter << "Quelix Version : " << engine::kVersion << "\nPlatform : " << ToText(device.system)
            << "\nOS Version : " << PlatformUtilities::GetOSVersion()
            << "\nProduct Version : " << ProductSettings::GetProductVersion()
            << "\nDevice Name : " << device.name << "\nDevice Model : " << device.model
            << "\nSystem Memory : " << device.systemMemoryMb << " MB"
            << "\nGraphics Memory : " << device.graphicsMemoryMb << " MB"
            << "\nBuild Version : " << ProductSettings::GetVersionInfo()
            << "\nServer Type : " << ToText(PlatformUtilities::GetEnvironment()) << '\n'
            << (PlatformUtilities::IsLocalBuild() ? "Build Type : Local" : "Build Type : CDN") << '\n'
            << std::string(kHeaderRuleLength, '-') << "\n\n"
            << std::flush;
}

void LogConsole::OnLogEntry(const engine::LogEntry& entry) {
    if (!Passes(entry.kind)) {
        return;
    }
    if (CountsAsException(entry)) {
        ++mNumExceptions;
    }
    mWriter << entry.text << '\n';
    if (_ShowStackTrace) {
        mWriter << '\n' << entry.stack.Text() << '\n';
    }
    mWriter << std::string(kEntryRuleLength, '-') << '\n' << std::flush;
    if (mWriter.tellp() > kLongestFile) {
        StartFile(PathOf("_Earlier"));
    }
}

void LogConsole::OnUnhandledException(const std::exception_ptr& exception) {
    ++mNumExceptions;
    try {
        mWriter << "UnhandledException\n"
                << SourceAndMessage(exception) << '\n'
                << engine::StackTrace::Capture().Text();
    } catch (const std::exception& failure) {
        mWriter << failure.what() << '\n';
    }
    mWriter.flush();
}

void LogConsole::OnTerminate() {
    if (mInstance && std::current_exception()) {
        mInstance->OnUnhandledException(std::current_exception());
    }
    if (mNextTerminateHandler != nullptr) {
        mNextTerminateHandler();
    }
    std::abort();
}

}  // namespace QuivaneGames
