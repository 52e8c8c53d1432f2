#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

enum class LogKind { Error, Assert, Warning, Info, Exception };

/// The return addresses of a call stack. Taking one is cheap; only Text looks up names.
class StackTrace {
public:
    /// The caller's stack, less its innermost `skip` frames.
    static StackTrace Capture(int skip = 0);

    /// One function a line, innermost first.
    std::string Text() const;
    /// The functions that the frames are in, innermost first, but not where in them: the same for every
    /// copy of a call that the optimiser makes, as when it unrolls a loop. Only good within the run.
    std::string Functions() const;

private:
    using FrameList = std::vector<void*>;

    const FrameList& Frames() const;

    /// Shared by the traces of one call that recur, as a logging call site's do: the in-memory log keeps
    /// thousands of them.
    std::shared_ptr<const FrameList> mFrames;
};

struct LogEntry {
    LogKind kind = LogKind::Info;
    std::string text;
    StackTrace stack;

    /// What tells a repeat of the same problem: the text and the functions it passed through. Copies of
    /// one call that the optimiser makes give the same. Only good within the run.
    std::string ProblemKey() const { return text + '\n' + stack.Functions(); }
};

/// The engine's log. Any thread may write; listeners are called on the main thread only.
class Log {
public:
    static void Info(std::string text) { Write(LogKind::Info, std::move(text)); }
    static void Warning(std::string text) { Write(LogKind::Warning, std::move(text)); }
    static void Error(std::string text) { Write(LogKind::Error, std::move(text)); }
    static void Assert(std::string text) { Write(LogKind::Assert, std::move(text)); }
    static void Exception(std::string text) { Write(LogKind::Exception, std::move(text)); }
    /// Writes "<class>: <message>".
    static void Exception(const std::exception& exception);
    /// Writes the exception being handled; call it from a catch block.
    static void CurrentException();
    static void Write(LogKind kind, std::string text);

    /// A listener may log. Such an entry is delivered after the current one, to the other listeners.
    static void AddListener(Callback<LogEntry> listener);
    static void RemoveListener(const Callback<LogEntry>& listener);

    /// Whether entries are also printed to standard error. They are by default.
    static void SetEcho(bool echo);

    /// From now on each of `secrets` is written as "***" wherever it appears in an entry, also where it is
    /// spelt with the escapes that a JSON reader decodes, however often the text is read. The sets that
    /// `owner` gave before stay concealed, as a cookie that was replaced may still open its session: only
    /// the newest `kKeptSecretSets` are kept, and a set given again counts as the newest. A text shorter than
    /// `kShortestSecret` is not taken, as it would hide ordinary words; a warning says how many were left
    /// out. A set that conceals nothing changes nothing.
    static void Conceal(std::string_view owner, const std::vector<std::string>& secrets);
    /// Of each owner's: every entry is searched for each secret.
    static constexpr std::size_t kKeptSecretSets = 8;
    /// An entry's text keeps at most this many bytes of what was written.
    static constexpr std::size_t kLongestEntry = 4096;
    static constexpr std::size_t kShortestSecret = 6;
    /// The text as an entry holds it: the secrets concealed, and then, when it is too long, only its start
    /// and its whole length.
    static std::string Prepare(std::string text);
    /// The text with every secret known now concealed, and nothing cut: for what was written before some of
    /// them were known, as the log is on its way out.
    static std::string Concealed(std::string text);

    /// Hands the listeners what other threads have written. The runtime calls this every frame; the
    /// thread that calls it, or adds a listener, counts as the main thread.
    static void Deliver();
};

/// Calls `function`; an exception is written to the log instead of reaching the caller.
template <class Function>
void Guarded(Function&& function) {
    try {
        function();
    } catch (...) {
        Log::CurrentException();
    }
}

}  // namespace engine
