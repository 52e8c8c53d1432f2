#include "foundation/QzDebug.h"

#include <zstd.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/device/Preferences.h"
#include "foundation/Errors.h"
#include "foundation/config/ConfigKeys.h"
#include "foundation/text/Strings.h"

namespace QuivaneGames {
namespace {

using engine::LogKind;
using Mask = QzDebug::Mask;
using Priority = QzDebug::Priority;

constexpr std::size_t kRuleLength = 77;
/// The appender and the logging operation that called it.
constexpr int kOwnFrames = 2;
/// The entries kept are packed so many at a time: the texts of one area repeat much of each other.
constexpr std::size_t kEntriesPerBlock = 256;
constexpr int kPackingLevel = 1;
/// Of the packer's window: a block of long texts would otherwise give it half a megabyte, kept for the run.
constexpr int kPackingWindowLog = 15;
/// Buffers of the packing that are kept for the next block, unless a block of long texts made them larger.
constexpr std::size_t kLargestKeptBuffer = 64 << 10;

/// What the log keeps of an entry beside its text.
struct Kept {
    LogKind kind = LogKind::Info;
    Mask mask = Mask::None;
    Priority priority = Priority::Low;
    std::uint32_t length = 0;
    engine::StackTrace stack;
};

/// Entries one after another. The texts of a full block are packed, and unpacked only to be read. Blocks are
/// few and of kilobytes, so that the log, which lives for the run, does not hold pages of memory that the
/// rest of the game used and freed around its entries.
struct Block {
    std::vector<Kept> entries;
    /// Unpacked until the block is full.
    std::string texts;
    std::string packed;

    std::string Texts() const {
        if (packed.empty()) {
            return texts;
        }
        std::size_t length = 0;
        for (const Kept& entry : entries) {
            length += entry.length;
        }
        std::string unpacked(length, '\0');
        // Only a fault of memory could damage them, and the log still reads.
        if (ZSTD_decompress(unpacked.data(), unpacked.size(), packed.data(), packed.size()) != length) {
            std::ranges::fill(unpacked, '?');
        }
        return unpacked;
    }

    /// Returns the buffer of the texts, emptied, for the next block's.
    std::string Pack(ZSTD_CCtx* packer, std::string& scratch) {
        // Left unpacked, it still reads.
        if (packer == nullptr) {
            return {};
        }
        scratch.resize(ZSTD_compressBound(texts.size()));
        const std::size_t size =
            ZSTD_compress2(packer, scratch.data(), scratch.size(), texts.data(), texts.size());
        if (ZSTD_isError(size) != 0) {
            return {};
        }
        packed.assign(scratch.data(), size);
        if (scratch.capacity() > kLargestKeptBuffer) {
            std::string().swap(scratch);
        }
        std::string spare;
        spare.swap(texts);
        spare.clear();
        return spare.capacity() > kLargestKeptBuffer ? std::string() : spare;
    }
};

/// What the gate keeps for the run.
class Gate {
public:
    /// Never destroyed: a socket's thread may still log while the process ends.
    static Gate& Instance() {
        static Gate* const gate = new Gate();
        return *gate;
    }

    [[gnu::noinline]] void Append(LogKind kind, std::string text, Mask mask, Priority priority) {
        text = engine::Log::Prepare(std::move(text));
        Kept entry{kind, mask, priority, static_cast<std::uint32_t>(text.size()),
                   engine::StackTrace::Capture(kOwnFrames)};
        const std::lock_guard lock(mMutex);
        if (mBlocks.empty() || mBlocks.back().entries.size() == kEntriesPerBlock) {
            // The packer and the buffers are kept, so that packing a block takes no memory of its own.
            std::string texts;
            if (!mBlocks.empty()) {
                if (mPacker == nullptr) {
                    mPacker = ZSTD_createCCtx();
                    ZSTD_CCtx_setParameter(mPacker, ZSTD_c_compressionLevel, kPackingLevel);
                    ZSTD_CCtx_setParameter(mPacker, ZSTD_c_windowLog, kPackingWindowLog);
                }
                texts = mBlocks.back().Pack(mPacker, mScratch);
            }
            Block& block = mBlocks.emplace_back();
            block.entries.reserve(kEntriesPerBlock);
            block.texts = std::move(texts);
        }
        mBlocks.back().entries.push_back(std::move(entry));
        mBlocks.back().texts += text;
        ++mCount;
        mBytes += text.size();
        while (mCount > QzDebug::mMaxLogCount || mBytes > QzDebug::mMaxLogBytes) {
            DropOldest();
        }
    }

    void AddAreas(std::string_view list, int (*parse)(std::string_view), std::string_view operation) {
        try {
            for (const std::string& piece : Strings::Split(list, ',')) {
                mDebugMask |= parse(piece);
            }
        } catch (const FormatError& error) {
            Append(LogKind::Error, Concat(operation, ":: Failed to Add mask : ", error), Mask::None,
                   Priority::High);
        }
    }

    void AddNamedAreas(std::string_view names) {
        const auto parse = [](std::string_view name) {
            return static_cast<int>(EnumText::Parse<Mask>(name, true));
        };
        AddAreas(names, parse, "AddMask");
    }

    std::vector<QzDebug::DebugLog> Entries() {
        const std::lock_guard lock(mMutex);
        std::vector<QzDebug::DebugLog> entries;
        entries.reserve(mCount);
        std::size_t skip = mDropped;
        for (const Block& block : mBlocks) {
            const std::string texts = block.Texts();
            std::size_t start = 0;
            for (const Kept& kept : block.entries) {
                if (skip > 0) {
                    --skip;
                } else {
                    entries.push_back(
                        {kept.kind, texts.substr(start, kept.length), kept.stack, kept.mask, kept.priority});
                }
                start += kept.length;
            }
        }
        return entries;
    }

    void Clear() {
        const std::lock_guard lock(mMutex);
        mBlocks.clear();
        mDropped = 0;
        mCount = 0;
        mBytes = 0;
    }

    std::atomic<int> mDebugMask = 0;

private:
    Gate() {
        if (engine::Preferences::HasKey(GameConfig::Mask)) {
            AddNamedAreas(engine::Preferences::GetString(GameConfig::Mask));
        }
    }

    /// The first entry kept is gone; its text stays in its block until the block goes.
    void DropOldest() {
        Block& oldest = mBlocks.front();
        mBytes -= oldest.entries[mDropped].length;
        --mCount;
        if (++mDropped == oldest.entries.size()) {
            mBlocks.pop_front();
            mDropped = 0;
        }
    }

    std::mutex mMutex;
    /// Kept for the run, as the gate is.
    ZSTD_CCtx* mPacker = nullptr;
    std::string mScratch;
    std::deque<Block> mBlocks;
    /// Of the first block's entries, those no longer kept.
    std::size_t mDropped = 0;
    std::size_t mCount = 0;
    std::size_t mBytes = 0;  ///< Of the entries' texts.
};

std::string WithItems(std::string message, const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        message += item + ", ";
    }
    return message;
}

}  // namespace

std::span<const engine::EnumEntry> DescribeEnum(Mask) {
    static constexpr engine::EnumEntry kEntries[] = {{"None", 0},
                                                     {"Resources", 1},
                                                     {"Prefetching", 2},
                                                     {"UpdateManager", 4},
                                                     {"Facebook", 8},
                                                     {"WebService", 16},
                                                     {"Sound", 32},
                                                     {"Purchasing", 64},
                                                     {"Game", 128},
                                                     {"Optimization", 256},
                                                     {"UI", 512},
                                                     {"Tutorials", 1024},
                                                     {"Notifications", 2048},
                                                     {"Networking", 4096},
                                                     {"Video", 8192},
                                                     {"Ads", 16384},
                                                     {"Analytics", 32768},
                                                     {"IOC", 65536}};
    return kEntries;
}

std::span<const engine::EnumEntry> DescribeEnum(Priority) {
    static constexpr engine::EnumEntry kEntries[] = {
        {"Always", 0}, {"Low", 10}, {"Mid", 50}, {"High", 100}, {"None", 1000}};
    return kEntries;
}

std::string QzDebug::DebugLog::ToString() const {
    return Format("{0}:{1}\n\n{2}\n", KindName(logType), logString, stack.Text()) +
           std::string(kRuleLength, '-');
}

bool QzDebug::CanLog(Mask mask) {
    return SharesFlag(mask, pMask()) || mLogPriority == Priority::Always;
}

bool QzDebug::CanLog(Mask mask, Priority priority) {
    return SharesFlag(mask, pMask()) || priority >= mLogPriority;
}

void QzDebug::Log(std::string text, Mask mask, Priority priority) {
    Gate::Instance().Append(LogKind::Info, std::move(text), mask, priority);
}

void QzDebug::LogWarning(std::string text, Mask mask, Priority priority) {
    Gate::Instance().Append(LogKind::Warning, std::move(text), mask, priority);
}

void QzDebug::LogError(std::string text, Mask mask, Priority priority) {
    Gate::Instance().Append(LogKind::Error, std::move(text), mask, priority);
}

void QzDebug::Log(std::string message, const std::vector<std::string>& items, Mask mask, Priority priority) {
    if (CanLog(mask, priority)) {
        Gate::Instance().Append(LogKind::Info, WithItems(std::move(message), items), mask, priority);
    }
}

void QzDebug::LogError(std::string message, const std::vector<std::string>& items, Mask mask,
                       Priority priority) {
    if (CanLog(mask, priority)) {
        Gate::Instance().Append(LogKind::Error, WithItems(std::move(message), items), mask, priority);
    }
}

void QzDebug::LogException(const std::exception& exception, Priority priority) {
    Gate::Instance().Append(LogKind::Exception, exception.what(), Mask::None, priority);
    engine::Log::Exception(exception);
}

void QzDebug::LogException(const std::string& message, Priority priority) {
    Gate::Instance().Append(LogKind::Exception, message, Mask::None, priority);
    engine::Log::Exception("Exception: " + message);
}

Mask QzDebug::pMask() {
    return static_cast<Mask>(Gate::Instance().mDebugMask.load());
}

void QzDebug::AddMask(Mask mask) {
    Gate::Instance().mDebugMask |= static_cast<int>(mask);
}

void QzDebug::AddMask(std::string_view names) {
    Gate::Instance().AddNamedAreas(names);
}

void QzDebug::AddMaskFromArray(std::string_view numbers) {
    if (!numbers.empty()) {
        Gate::Instance().AddAreas(numbers, Strings::Parse<int>, "AddMaskFromArray");
    }
}

void QzDebug::RemoveMask(Mask mask) {
    Gate::Instance().mDebugMask &= ~static_cast<int>(mask);
}

void QzDebug::ClearMask() {
    Gate::Instance().mDebugMask = 0;
}

std::vector<QzDebug::DebugLog> QzDebug::mDebugLogs() {
    return Gate::Instance().Entries();
}

std::vector<std::string> QzDebug::GetLogs() {
    std::vector<std::string> texts;
    for (const DebugLog& entry : mDebugLogs()) {
        texts.push_back(entry.ToString());
    }
    return texts;
}

std::string QzDebug::GetLogString() {
    // From the newest back, as an entry's text form with its stack is known only when it is written.
    const std::vector<DebugLog> entries = mDebugLogs();
    std::vector<std::string> texts;
    std::size_t bytes = 0;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        std::string text = '\n' + entry->ToString();
        if (bytes + text.size() > mMaxLogStringBytes) {
            break;
        }
        bytes += text.size();
        texts.push_back(std::move(text));
    }
    std::string log;
    log.reserve(bytes);
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
        log += *text;
    }
    // An entry may hold a secret that was learnt after it was written.
    return engine::Log::Concealed(std::move(log));
}

void QzDebug::ClearLogs() {
    Gate::Instance().Clear();
}

std::string_view QzDebug::KindName(LogKind kind) {
    return kind == LogKind::Info ? "Log" : engine::EnumName(kind);
}

}  // namespace QuivaneGames
