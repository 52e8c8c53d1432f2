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
/// "_Earlier" in its name, in place of the part set aside before it. There is one, kept across scenes.
class LogConsole : public LogListener {
public:
    static constexpr std::streamoff kLongestFile = 4'000'000;

    static void Describe(engine::Type<LogConsole>& type);

    static const engine::Ref<LogConsole>& pInstance() { return mInstance; }
    static int pNumExceptions() { return mNumExceptions; }
    /// Empty without a live component.
    static std::string FilePath() { return mInstance ? mInstance->mFullPath : std::string(); }

    /// Hands the whole file over and starts afresh, without the earlier run's file. None when there is no
    /// file.
    static std::optional<engine::Bytes> GetLogs();

    /// Sets the current file aside as the previous run's and starts a new one. Returns `_FileName`.
    std::string CreateLogFile();
    /// Starts afresh; false when there is no file.
    bool ClearLog();

    /// Without its extension.
    std::string _FileName = "DeviceLog";

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::string PathOf(std::string_view suffix) const;
    /// Moves the current file to `setAside` and opens a new one with a header.
    void StartFile(const std::string& setAside);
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
};

}  // namespace QuivaneGames
