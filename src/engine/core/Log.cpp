#include "engine/core/Log.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <unwind.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <span>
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
    /// By their owners, the newest set first, each with how many of its secrets were too short to take.
    std::map<std::string, std::deque<std::pair<std::vector<std::string>, std::size_t>>, std::less<>> secrets;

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

constexpr std::size_t kNowhere = std::string_view::npos;

/// One character of a secret: its code point, and its bytes as the secret spells it.
struct SecretCharacter {
    char32_t code;
    std::string_view bytes;
};

/// 0 for a byte that cannot start a character.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80U) {
        return 1;
    }
    if (lead < 0xC0U) {
        return 0;
    }
    return lead < 0xE0U ? 2 : lead < 0xF0U ? 3 : 4;
}

/// Beyond every code point, so that no escape stands for it.
constexpr char32_t kNoCodePoint = 0x110000U;

/// Bytes that are not UTF-8 stand for themselves only.
std::vector<SecretCharacter> CharactersOf(std::string_view secret) {
    std::vector<SecretCharacter> characters;
    for (std::size_t at = 0; at < secret.size();) {
        const auto lead = static_cast<unsigned char>(secret[at]);
        const std::size_t length = SequenceLength(lead);
        char32_t code = length == 1 ? lead : lead & (0x7FU >> length);
        bool isWhole = length > 0 && at + length <= secret.size();
        for (std::size_t next = 1; isWhole && next < length; ++next) {
            const auto trail = static_cast<unsigned char>(secret[at + next]);
            isWhole = (trail & 0xC0U) == 0x80U;
            code = (code << 6U) | (trail & 0x3FU);
        }
        const std::size_t taken = isWhole ? length : 1;
        characters.push_back({isWhole ? code : kNoCodePoint, secret.substr(at, taken)});
        at += taken;
    }
    return characters;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    const int lower = digit | 0x20;
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

/// Where a "\\u" escape of `unit` at `at` ends, behind any number of backslashes; kNowhere when there is
/// none.
std::size_t UnitEscapeEnd(std::string_view text, std::size_t at, char32_t unit) {
    if (at >= text.size() || text[at] != '\\') {
        return kNowhere;
    }
    const std::size_t letter = text.find_first_not_of('\\', at);
    if (letter == kNowhere || text[letter] != 'u' || letter + 5 > text.size()) {
        return kNowhere;
    }
    char32_t read = 0;
    for (const char digit : text.substr(letter + 1, 4)) {
        const int value = HexValue(digit);
        if (value < 0) {
            return kNowhere;
        }
        read = (read << 4U) | static_cast<char32_t>(value);
    }
    return read == unit ? letter + 5 : kNowhere;
}

/// Where an escape at `at` that a JSON reader, reading once or more, decodes to `code` ends; kNowhere when
/// there is none.
std::size_t EscapeEnd(std::string_view text, std::size_t at, char32_t code) {
    if (at >= text.size() || text[at] != '\\') {
        return kNowhere;
    }
    const std::size_t letter = text.find_first_not_of('\\', at);
    if (code == '\\') {
        return letter == kNowhere ? text.size() : letter;
    }
    if (letter == kNowhere) {
        return kNowhere;
    }
    if (code >= 0x10000U && code < kNoCodePoint) {
        const char32_t offset = code - 0x10000U;
        const std::size_t high = UnitEscapeEnd(text, at, 0xD800U + (offset >> 10U));
        return high == kNowhere ? kNowhere : UnitEscapeEnd(text, high, 0xDC00U + (offset & 0x3FFU));
    }
    if (const std::size_t end = UnitEscapeEnd(text, at, code); end != kNowhere) {
        return end;
    }
    constexpr std::array<std::pair<char32_t, char>, 7> kShort{
        {{'"', '"'}, {'/', '/'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}}};
    const bool isShort = std::ranges::any_of(
        kShort, [&](const auto& escape) { return escape.first == code && escape.second == text[letter]; });
    return isShort ? letter + 1 : kNowhere;
}

/// Where the secret that starts at `at` ends, as it stands or in any of those escapes; kNowhere when it
/// does not start there.
std::size_t SecretEnd(std::string_view text, std::size_t at, const std::vector<SecretCharacter>& secret) {
    for (const SecretCharacter& character : secret) {
        if (text.substr(at).starts_with(character.bytes)) {
            at += character.bytes.size();
        } else if (at = EscapeEnd(text, at, character.code); at == kNowhere) {
            return kNowhere;
        }
    }
    return at;
}

/// A server may echo a secret with escapes that any JSON reader, and so any reader of the log, decodes.
void ConcealEscaped(std::string& text, const std::string& secret) {
    const std::vector<SecretCharacter> characters = CharactersOf(secret);
    const std::array<char, 2> starts{secret.front(), '\\'};
    const std::string_view view = text;
    std::string concealed;
    std::size_t copied = 0;
    for (std::size_t at = view.find_first_of(starts.data(), 0, 2); at != kNowhere;
         at = view.find_first_of(starts.data(), at + 1, 2)) {
        // An escape starts where its run of backslashes does.
        if (at > copied && view[at] == '\\' && view[at - 1] == '\\') {
            continue;
        }
        if (const std::size_t end = SecretEnd(view, at, characters); end != kNowhere) {
            concealed.append(view.substr(copied, at - copied)).append("***");
            copied = end;
            at = end - 1;
        }
    }
    if (copied > 0) {
        text = concealed.append(view.substr(copied));
    }
}

void ConcealIn(std::string& text, const LogState& state) {
    const bool hasEscapes = text.find('\\') != std::string::npos;
    for (const auto& [owner, sets] : state.secrets) {
        for (const auto& [secrets, tooShort] : sets) {
            for (const std::string& secret : secrets) {
                if (hasEscapes) {
                    ConcealEscaped(text, secret);
                    continue;
                }
                for (std::size_t at = text.find(secret); at != std::string::npos;
                     at = text.find(secret, at + 3)) {
                    text.replace(at, secret.size(), "***");
                }
            }
        }
    }
}

/// The last few distinct traces taken, so that a call that recurs shares the frames of the one before.
class RecentTraces {
public:
    static RecentTraces& Instance() {
        // Never destroyed: any thread may log while the process ends.
        static RecentTraces* const traces = new RecentTraces;
        return *traces;
    }

    std::shared_ptr<const std::vector<void*>> Share(std::span<void* const> frames) {
        const std::lock_guard lock(mMutex);
        for (const auto& kept : mKept) {
            if (kept && std::ranges::equal(*kept, frames)) {
                return kept;
            }
        }
        auto shared = std::make_shared<const std::vector<void*>>(frames.begin(), frames.end());
        mKept[mNext] = shared;
        mNext = (mNext + 1) % mKept.size();
        return shared;
    }

private:
    static constexpr std::size_t kKept = 64;

    std::mutex mMutex;
    std::array<std::shared_ptr<const std::vector<void*>>, kKept> mKept;
    std::size_t mNext = 0;
};

}  // namespace

// Never inlined, because it counts on a frame of its own.
[[gnu::noinline]] StackTrace StackTrace::Capture(int skip) {
    struct Walk {
        std::array<void*, kMaxStackFrames> frames{};
        std::size_t count = 0;
        int skip = 0;
    };
    Walk walk{.skip = skip + 1};
    _Unwind_Backtrace(
        [](_Unwind_Context* context, void* data) {
            Walk& state = *static_cast<Walk*>(data);
            if (state.skip-- <= 0 && _Unwind_GetIP(context) != 0) {
                state.frames[state.count++] = reinterpret_cast<void*>(_Unwind_GetIP(context));
            }
            return state.count < kMaxStackFrames ? _URC_NO_REASON : _URC_END_OF_STACK;
        },
        &walk);
    StackTrace trace;
    trace.mFrames = RecentTraces::Instance().Share({walk.frames.data(), walk.count});
    return trace;
}

const StackTrace::FrameList& StackTrace::Frames() const {
    static const FrameList kNone;
    return mFrames ? *mFrames : kNone;
}

std::string StackTrace::Text() const {
    std::string text;
    for (void* frame : Frames()) {
        text += DescribeFrame(frame) + '\n';
    }
    return text;
}

std::string StackTrace::Functions() const {
    std::string text;
    for (void* frame : Frames()) {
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
    if (taken.empty() && tooShort == 0) {
        return;
    }
    {
        LogState& state = State();
        const std::lock_guard lock(state.mutex);
        auto given = std::pair(std::move(taken), tooShort);
        auto& sets = state.secrets[std::string(owner)];
        if (given.first.empty()) {
            if (!sets.empty()) {
                return;  // what the owner gave before still stands
            }
        } else if (const auto held = std::ranges::find(sets, given); held != sets.end()) {
            // Already said: it only becomes the newest.
            std::rotate(sets.begin(), held, std::next(held));
            return;
        } else {
            sets.push_front(std::move(given));
            if (sets.size() > kKeptSecretSets) {
                sets.pop_back();
            }
        }
    }
    if (tooShort > 0) {
        Warning(
            fmt::format("{} of the secrets of {} are shorter than {} bytes and are not concealed in the log",
                        tooShort, owner, kShortestSecret));
    }
}

std::string Log::Prepare(std::string text) {
    const std::size_t length = text.size();
    // Only the start is kept, so only the start is searched, with room for a secret that starts in what is
    // kept and runs past it: a hostile text of megabytes would otherwise hold the frame.
    constexpr std::size_t kRoomForASecret = 64 * 1024;
    const bool isLong = length > kLongestEntry + kRoomForASecret;
    if (isLong) {
        text.resize(CharacterStartAtOrBefore(text, kLongestEntry + kRoomForASecret));
    }
    {
        LogState& state = State();
        const std::lock_guard lock(state.mutex);
        ConcealIn(text, state);
    }
    if (isLong || text.size() > kLongestEntry) {
        if (text.size() > kLongestEntry) {
            text.resize(CharacterStartAtOrBefore(text, kLongestEntry));
        }
        text += fmt::format("… [cut: {} bytes in all]", length);
        text.shrink_to_fit();
    }
    return text;
}

std::string Log::Concealed(std::string text) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    ConcealIn(text, state);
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
