#include "diagnostics/logs/LogConsole.h"

#include "engine/core/Version.h"
#include "engine/device/Device.h"
#include "foundation/config/PlatformUtilities.h"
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

/// Empty when there is no such part; none when it cannot be read.
std::optional<engine::Bytes> ReadPart(const std::string& path) {
    std::error_code ignored;
    if (!fs::exists(path, ignored)) {
        return engine::Bytes();
    }
    try {
        return engine::Files::Read(path);
    } catch (const engine::FileError&) {
        return std::nullopt;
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
    StartFile(PathOf("_Prev"), true);
    return _FileName;
}

std::string LogConsole::PathOf(std::string_view suffix) const {
    return Concat(PlatformUtilities::GetPersistentDataPath(), "/", _FileName, suffix, ".txt");
}

void LogConsole::StartFile(const std::string& setAside, bool isNewRun) {
    Close();
    mFullPath = PathOf("");
    // Either file may be missing, and a full or read-only disk must not stop the game.
    std::error_code ignored;
    fs::create_directories(PlatformUtilities::GetPersistentDataPath(), ignored);
    fs::remove(setAside, ignored);
    std::error_code failure;
    fs::rename(mFullPath, setAside, failure);
    // Where the folder's entries cannot change, the file keeps what it holds and goes on after it.
    mIsKept = failure && fs::exists(mFullPath, ignored);
    const std::string notice = mIsKept
                                   ? Concat("The device log cannot be set aside as ", setAside,
                                            ": it goes on in one file, up to ", kLongestKeptFile, " bytes.")
                                   : std::string();
    Open(mIsKept ? std::ios::app : std::ios::trunc, isNewRun || !mIsKept, notice);
}

void LogConsole::Open(std::ios::openmode mode, bool isNewPart, const std::string& notice) {
    if (isNewPart) {
        engine::Log::Info("Logging to file : " + mFullPath);
    }
    if (!notice.empty()) {
        engine::Log::Warning(notice);
    }
    mWriter.open(mFullPath, std::ios::binary | mode);
    mWriter.seekp(0, std::ios::end);
    if (isNewPart) {
        WriteHeader();
    }
    // Straight into the file: the log does not hand a listener what it logs itself.
    if (!notice.empty()) {
        mWriter << notice << '\n' << std::string(kEntryRuleLength, '-') << '\n' << std::flush;
    }
    engine::Log::AddListener({this, &LogConsole::OnLogEntry});
}

void LogConsole::Restart() {
    Close();
    std::error_code ignored;
    fs::remove(mFullPath, ignored);
    // Also where the file could not be removed: what it held is gone or handed over.
    mIsKept = false;
    Open(std::ios::trunc, true);
}

bool LogConsole::ClearLog() {
    if (!fs::exists(mFullPath)) {
        return false;
    }
    std::error_code ignored;
    fs::remove(PathOf("_Prev"), ignored);
    fs::remove(PathOf("_Earlier"), ignored);
    Restart();
    return true;
}

std::optional<engine::Bytes> LogConsole::GetLogs() {
    if (!mInstance || !fs::exists(mInstance->mFullPath)) {
        return std::nullopt;
    }
    return mInstance->HandOver();
}

std::optional<engine::Bytes> LogConsole::HandOver() {
    Close();
    // Only what is handed over goes.
    std::optional<engine::Bytes> last = ReadPart(mFullPath);
    if (!last) {
        Open(std::ios::app, false);
        return std::nullopt;
    }
    const std::string earlierPath = PathOf("_Earlier");
    std::optional<engine::Bytes> bytes = ReadPart(earlierPath);
    if (bytes) {
        bytes->insert(bytes->end(), last->begin(), last->end());
        std::error_code ignored;
        fs::remove(earlierPath, ignored);
    } else {
        bytes = std::move(last);
    }
    Restart();
    // The file may hold a secret that was learnt after it was written. Of a file of megabytes, no more than
    // two copies are held at once.
    std::string text(engine::AsText(*bytes));
    bytes.reset();
    text = engine::Log::Concealed(std::move(text));
    return engine::ToBytes(text);
}

std::string LogConsole::ConcealedFilePath() {
    return mInstance && mInstance->ConcealFile() ? mInstance->mFullPath : std::string();
}

bool LogConsole::ConcealFile() {
    Close();
    std::optional<engine::Bytes> bytes = ReadPart(mFullPath);
    bool isConcealed = false;
    if (bytes && !bytes->empty()) {
        // Of a file of megabytes, no more than two copies are held at once.
        std::string text(engine::AsText(*bytes));
        bytes.reset();
        const std::string concealed = engine::Log::Concealed(text);
        try {
            if (concealed != text) {
                text.clear();
                text.shrink_to_fit();
                engine::Files::Write(mFullPath, concealed);
            }
            isConcealed = true;
        } catch (const engine::FileError&) {
            // Such as on a full disk: the mail goes without the file.
        }
    }
    Open(std::ios::app, false);
    return isConcealed;
}

void LogConsole::Reopen() {
    // A writer that once failed writes nothing more, though the disk may have room again by now.
    mWriter.close();
    mWriter.clear();
    mWriter.open(mFullPath, std::ios::binary | std::ios::app);
    mWriter.seekp(0, std::ios::end);
    if (mWriter.tellp() == 0) {
        WriteHeader();
    }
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
    if (!mWriter.good()) {
        Reopen();
    }
    if (mIsKept && mWriter.tellp() >= kLongestKeptFile) {
        return;
    }
    mWriter << entry.text << '\n';
    if (_ShowStackTrace) {
        mWriter << '\n' << entry.stack.Text() << '\n';
    }
    mWriter << std::string(kEntryRuleLength, '-') << '\n' << std::flush;
    if (!mIsKept && mWriter.tellp() > kLongestFile) {
        StartFile(PathOf("_Earlier"), false);
    }
}

void LogConsole::OnUnhandledException(const std::exception_ptr& exception) {
    ++mNumExceptions;
    if (!mWriter.good()) {
        Reopen();
    }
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
