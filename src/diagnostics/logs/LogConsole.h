#pragma once

#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "diagnostics/logs/LogListener.h"
#include "engine/core/Files.h"

namespace QuivaneGames {

/// Copies the engine's log into a file in the persistent data folder, flushed after every entry. The file
/// of the run before stays beside it, with "_Prev" in its name, whatever this run writes: it may hold the
/// crash being chased. A file that grows past `kLongestFile` is set aside as this run's earlier part, with
/// "_Earlier" in its name, in place of the part set aside before it. Where the folder does not let a file be
/// set aside, it keeps what it holds and goes on after it, up to `kLongestKeptFile`, the room of both, and
/// the log says so. There is one, kept across scenes.
class LogConsole : public LogListener {
public:
    static constexpr std::streamoff kLongestFile = 4'000'000;
    static constexpr std::streamoff kLongestKeptFile = 2 * kLongestFile;

    static void Describe(engine::Type<LogConsole>& type);

    static const engine::Ref<LogConsole>& pInstance() { return mInstance; }
    static int pNumExceptions() { return mNumExceptions; }
    /// Empty without a live component.
    static std::string FilePath() { return mInstance ? mInstance->mFullPath : std::string(); }
    /// The path of the file, for a mail that attaches it, once what it holds has every secret known now
    /// concealed, also one learnt after an entry was written. Empty without a live component or a file, and
    /// where what the file holds cannot be read or concealed.
    static std::string ConcealedFilePath();

    /// Hands this run's log over, its earlier part first, and starts afresh; the previous run's file stays.
    /// None when there is no file, or when it cannot be read, in which case it is kept as it is.
    static std::optional<engine::Bytes> GetLogs();

    /// Sets the current file aside as the previous run's and starts a new one. Returns `_FileName`.
    std::string CreateLogFile();
    /// Starts afresh, without the previous run's file; false when there is no file.
    bool ClearLog();

    /// Without its extension.
    std::string _FileName = "DeviceLog";

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::string PathOf(std::string_view suffix) const;
    /// Moves the current file to `setAside` and opens a new one with a header; a run's first file has one
    /// also where the current file cannot be moved.
    void StartFile(const std::string& setAside, bool isNewRun);
    /// Opens the current file and listens; a new part starts with a header. A notice goes to the log and
    /// into the file.
    void Open(std::ios::openmode mode, bool isNewPart, const std::string& notice = {});
    /// An empty file in place of the current one, whatever the folder lets be removed.
    void Restart();
    /// This run's log, its earlier part first. A part that cannot be read stays where it is.
    std::optional<engine::Bytes> HandOver();
    /// Rewrites the file with the secrets known now concealed; false when it cannot be read or rewritten.
    bool ConcealFile();
    /// Opens the current file again to go on after what reached it, as after a write failed on a full disk;
    /// one that is empty starts with a header.
    void Reopen();
    void Close();
    void WriteHeader();
    void OnLogEntry(const engine::LogEntry& entry);
    void OnUnhandledException(const std::exception_ptr& exception);
    [[noreturn]] static void OnTerminate();

    static inline engine::Ref<LogConsole> mInstance;
    static inline int mNumExceptions = 0;
    static inline std::terminate_handler mNextTerminateHandler = nullptr;

    std::ofstream mWriter;
    std::string mFullPath;
    /// The file could not be set aside, and holds what it held before.
    bool mIsKept = false;
};

}  // namespace QuivaneGames
