#include "engine/core/Log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <unwind.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Enum.h"

namespace engine {
namespace {

constexpr std::size_t kMaxStackFrames = 24;
constexpr std::size_t kMaxUndelivered = 1000;

struct QueuedEntry {
    LogEntry entry;
    /// The listeners whose logging led to this entry. They do not get it, so that no loop can form.
    std::vector<Callback<LogEntry>> causes;
};

struct LogState {
    std::mutex mutex;
    std::deque<QueuedEntry> queue;
    std::thread::id mainThread;
    bool echo = true;
    /// By their owners, with how many of each owner's were too short to take.
    std::map<std::string, std::pair<std::vector<std::string>, std::size_t>, std::less<>> secrets;

    // Main thread only.
    std::vector<Callback<LogEntry>> listeners;
    std::vector<Callback<LogEntry>> causes;
    bool delivering = false;
};

/// Never destructed: other threads and static destructors may log during exit.
LogState& State() {
    static auto* state = new LogState;
    return *state;
}

std::optional<QueuedEntry> TakeNext(LogState& state) {
    const std::lock_guard lock(state.mutex);
    state.mainThread = std::this_thread::get_id();
    if (state.queue.empty()) {
        return std::nullopt;
    }
    QueuedEntry next = std::move(state.queue.front());
    state.queue.pop_front();
    return next;
}

std::string DescribeFrame(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0) {
        return fmt::format("{}", address);
    }
    if (!info.dli_sname) {
        const auto offset = static_cast<char*>(address) - static_cast<char*>(info.dli_fbase);
        return fmt::format("{}+{:#x}", std::filesystem::path(info.dli_fname).filename().string(), offset);
    }
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : info.dli_sname;
}

/// Never inside a character: a cut one would make the rest of the log unreadable as UTF-8.
std::size_t CharacterStartAtOrBefore(std::string_view text, std::size_t index) {
    while (index > 0 && (static_cast<unsigned char>(text[index]) & 0xC0U) == 0x80U) {
        --index;
    }
    return index;
}

void ConcealIn(std::string& text, const LogState& state) {
    for (const auto& [owner, secrets] : state.secrets) {
        for (const std::string& secret : secrets.first) {
            for (std::size_t at = text.find(secret); at != std::string::npos;
                 at = text.find(secret, at + 3)) {
                text.replace(at, secret.size(), "***");
            }
        }
    }
}

}  // namespace

// Never inlined, because it counts on a frame of its own.
[[gnu::noinline]] StackTrace StackTrace::Capture(int skip) {
    struct Walk {
        std::vector<void*>& frames;
        int skip;
    };
    StackTrace trace;
    Walk walk{trace.mFrames, skip + 1};
    _Unwind_Backtrace(
        [](_Unwind_Context* context, void* data) {
            Walk& state = *static_cast<Walk*>(data);
            if (state.skip-- <= 0 && _Unwind_GetIP(context) != 0) {
                state.frames.push_back(reinterpret_cast<void*>(_Unwind_GetIP(context)));
            }
            return state.frames.size() < kMaxStackFrames ? _URC_NO_REASON : _URC_END_OF_STACK;
        },
        &walk);
    // The in-memory log keeps thousands of these.
    trace.mFrames.shrink_to_fit();
    return trace;
}

std::string StackTrace::Text() const {
    std::string text;
    for (void* frame : mFrames) {
        text += DescribeFrame(frame) + '\n';
    }
    return text;
}

std::string StackTrace::Functions() const {
    std::string text;
    for (void* frame : mFrames) {
        // A return address may be the first byte after its function, when the call was the last thing in it.
        text += fmt::format("{}\n", _Unwind_FindEnclosingFunction(static_cast<char*>(frame) - 1));
    }
    return text;
}

void Log::Exception(const std::exception& exception) {
    Exception(ShortTypeName(typeid(exception)) + ": " + exception.what());
}

void Log::CurrentException() {
    try {
        throw;
    } catch (const std::exception& exception) {
        Exception(exception);
    } catch (...) {
        Exception("Unknown exception");
    }
}

void Log::Conceal(std::string_view owner, const std::vector<std::string>& secrets) {
    std::vector<std::string> taken;
    std::size_t tooShort = 0;
    for (const std::string& secret : secrets) {
        if (secret.size() < kShortestSecret) {
            tooShort += secret.empty() ? 0 : 1;
        } else if (std::ranges::find(taken, secret) == taken.end()) {
            taken.push_back(secret);
        }
    }
    {
        LogState& state = State();
        const std::lock_guard lock(state.mutex);
        auto given = std::pair(std::move(taken), tooShort);
        const auto held = state.secrets.find(owner);
        if (held != state.secrets.end() && held->second == given) {
            return;  // already said
        }
        state.secrets.insert_or_assign(std::string(owner), std::move(given));
    }
    if (tooShort > 0) {
        Warning(
            fmt::format("{} of the secrets of {} are shorter than {} bytes and are not concealed in the log",
                        tooShort, owner, kShortestSecret));
    }
}

std::string Log::Prepare(std::string text) {
    {
        LogState& state = State();
        const std::lock_guard lock(state.mutex);
        ConcealIn(text, state);
    }
    if (text.size() > kLongestEntry) {
        const std::size_t length = text.size();
        text.resize(CharacterStartAtOrBefore(text, kLongestEntry));
        text += fmt::format("… [cut: {} bytes in all]", length);
        text.shrink_to_fit();
    }
    return text;
}

void Log::Write(LogKind kind, std::string text) {
    LogState& state = State();
    QueuedEntry queued{{kind, Prepare(std::move(text)), StackTrace::Capture(1)}, {}};
    std::unique_lock lock(state.mutex);
    if (state.echo) {
        std::fputs(fmt::format("[{}] {}\n", EnumName(kind), queued.entry.text).c_str(), stderr);
    }
    if (state.mainThread == std::thread::id()) {
        return;  // nobody listens yet
    }
    const bool onMainThread = state.mainThread == std::this_thread::get_id();
    if (onMainThread) {
        queued.causes = state.causes;
    } else if (state.queue.size() >= kMaxUndelivered) {
        return;  // no frames run in the background
    }
    state.queue.push_back(std::move(queued));
    lock.unlock();
    if (onMainThread) {
        Deliver();
    }
}

void Log::AddListener(Callback<LogEntry> listener) {
    Deliver();
    std::erase_if(State().listeners, [](const Callback<LogEntry>& held) { return !held; });
    State().listeners.push_back(std::move(listener));
}

void Log::RemoveListener(const Callback<LogEntry>& listener) {
    std::erase(State().listeners, listener);
}

void Log::SetEcho(bool echo) {
    const std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::Deliver() {
    LogState& state = State();
    if (std::exchange(state.delivering, true)) {
        return;
    }
    while (const auto next = TakeNext(state)) {
        for (const auto& listener : std::vector(state.listeners)) {
            if (std::find(next->causes.begin(), next->causes.end(), listener) == next->causes.end()) {
                state.causes = next->causes;
                state.causes.push_back(listener);
                Guarded([&] { listener(next->entry); });
            }
        }
    }
    state.causes.clear();
    state.delivering = false;
}

}  // namespace engine
