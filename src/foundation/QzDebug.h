#pragma once

#include <atomic>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/text/Format.h"

/// Logs in an area if that area is on; otherwise the text and its values are not even evaluated.
/// Takes a finished text, or a composite format and its values:
///
///     QZ_LOG(Networking, "Socket {0} closed: {1}", id, reason);
#define QZ_LOG(area, ...) QZ_LOG_WITH(Log, area, __VA_ARGS__)
#define QZ_LOG_WARNING(area, ...) QZ_LOG_WITH(LogWarning, area, __VA_ARGS__)
#define QZ_LOG_ERROR(area, ...) QZ_LOG_WITH(LogError, area, __VA_ARGS__)

#define QZ_LOG_WITH(operation, area, ...)                                        \
    do {                                                                         \
        using QzGate = ::QuivaneGames::QzDebug;                                  \
        if (QzGate::CanLog(QzGate::Mask::area)) {                                \
            QzGate::operation(QzGate::Compose(__VA_ARGS__), QzGate::Mask::area); \
        }                                                                        \
    } while (false)

namespace QuivaneGames {

/// The logging gate and the in-memory debug log, which keeps the newest 5000 entries, or fewer when their
/// texts would take more than a megabyte, for the device-log upload. Only LogException also reaches the
/// engine's log. Safe on any thread.
class QzDebug {
public:
    /// The areas that can be switched on; they start as the preference "DebugMask" says.
    enum class Mask {
        None = 0,
        Resources = 1 << 0,
        Prefetching = 1 << 1,
        UpdateManager = 1 << 2,
        Facebook = 1 << 3,
        WebService = 1 << 4,
        Sound = 1 << 5,
        Purchasing = 1 << 6,
        Game = 1 << 7,
        Optimization = 1 << 8,
        UI = 1 << 9,
        Tutorials = 1 << 10,
        Notifications = 1 << 11,
        Networking = 1 << 12,
        Video = 1 << 13,
        Ads = 1 << 14,
        Analytics = 1 << 15,
        IOC = 1 << 16,
    };

    enum class Priority { Always = 0, Low = 10, Mid = 50, High = 100, None = 1000 };

    struct DebugLog {
        engine::LogKind logType = engine::LogKind::Info;
        std::string logString;
        engine::StackTrace stack;
        Mask mask = Mask::None;
        Priority priority = Priority::Low;

        std::string ToString() const;
    };

    static constexpr std::size_t mMaxLogCount = 5000;
    /// The texts of the entries kept take no more than this. Each text is cut as the engine's log cuts it.
    static constexpr std::size_t mMaxLogBytes = 1'000'000;
    /// What one upload of the log carries at most: with their stacks, the entries take more than their
    /// texts.
    static constexpr std::size_t mMaxLogStringBytes = 1'000'000;

    /// While this is Always, every area counts as switched on.
    static inline std::atomic<Priority> mLogPriority = Priority::High;

    static bool CanLog(Mask mask);
    /// Also true for a priority at or above the global one.
    static bool CanLog(Mask mask, Priority priority);

    /// These append without asking CanLog.
    static void Log(std::string text, Mask mask = Mask::None, Priority priority = Priority::Low);
    static void LogWarning(std::string text, Mask mask = Mask::None, Priority priority = Priority::Mid);
    static void LogError(std::string text, Mask mask = Mask::None, Priority priority = Priority::High);

    /// These ask CanLog(mask, priority), and write each item and ", " after the message.
    static void Log(std::string message, const std::vector<std::string>& items, Mask mask = Mask::None,
                    Priority priority = Priority::Low);
    static void LogError(std::string message, const std::vector<std::string>& items, Mask mask = Mask::None,
                         Priority priority = Priority::High);

    static void LogException(const std::exception& exception, Priority priority = Priority::High);
    static void LogException(const std::string& message, Priority priority = Priority::High);

    /// Documents an expectation; it is not checked.
    static void Assert(bool /*condition*/, std::string_view /*message*/ = {}) {}

    static Mask pMask();
    static void AddMask(Mask mask);
    /// Takes names in any letter case, or numbers, separated by commas; stops at the first bad one.
    static void AddMask(std::string_view names);
    /// Takes numbers separated by commas; stops at the first bad one.
    static void AddMaskFromArray(std::string_view numbers);
    static void RemoveMask(Mask mask);
    static void ClearMask();

    /// A copy of the entries, oldest first.
    static std::vector<DebugLog> mDebugLogs();
    static std::vector<std::string> GetLogs();
    /// The newest entries' text forms, each after a line feed, as many as fit in `mMaxLogStringBytes`.
    static std::string GetLogString();
    static void ClearLogs();

    /// The name under which logs and reports know the kind: "Log" for Info.
    static std::string_view KindName(engine::LogKind kind);

    /// The text of a QZ_LOG. One without values is not read as a format, so it may hold JSON.
    static std::string Compose(std::string text) { return text; }
    template <class First, class... Rest>
    static std::string Compose(std::string_view format, const First& first, const Rest&... rest) {
        return Format(format, first, rest...);
    }
};

std::span<const engine::EnumEntry> DescribeEnum(QzDebug::Mask);
std::span<const engine::EnumEntry> DescribeEnum(QzDebug::Priority);
void IsFlagsEnum(QzDebug::Mask);

}  // namespace QuivaneGames
