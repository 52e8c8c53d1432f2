/*
 * Drives the debug log through its gate, its storage and its masking. Messages pass an area mask
 * and a priority before being kept; tests read them back as entries, as texts or as one joined
 * string. Some measure the heap to hold the log to its size, and one compares recorded stacks call
 * by call. Conceal registers secrets by owner, and masking is checked both on what is kept and on
 * what leaves.
 */
#include <malloc.h>

#include <map>
#include <random>
#include <thread>

#include "engine/device/Preferences.h"
#include "foundation/QzDebug.h"
#include "foundation/text/Format.h"
#include "support/EngineTest.h"

// Under the address sanitizer, which keeps its own heap.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace QuivaneGames {
namespace {

std::size_t HeapInUse() {
    // A weak function that nothing defines has a null address, so this tells whether the sanitizer
    // is linked in.
    if (__sanitizer_get_current_allocated_bytes != nullptr) {
        return __sanitizer_get_current_allocated_bytes();
    }
    const auto heap = mallinfo2();
    // Large blocks that malloc maps on their own are counted apart from the heap's, so the two are
    // added.
    return heap.uordblks + heap.hblkhd;
}

using Mask = QzDebug::Mask;
using Priority = QzDebug::Priority;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

using LoggingGate = test::EngineTest;

TEST_F(LoggingGate, AClosedAreaCostsNoText) {
    int evaluations = 0;
    // The macro must test the area before it touches its arguments: the counter stays 0 here and
    // is 1 after the area opens.
    QZ_LOG(Game, "{0}", ++evaluations);
    QzDebug::Log("items", {"a", "b"});
    EXPECT_EQ(evaluations, 0);
    EXPECT_TRUE(QzDebug::GetLogs().empty());

    QzDebug::AddMask(Mask::Game);
    QZ_LOG(Game, "{0}", ++evaluations);
    QZ_LOG_WARNING(Game, R"({"json":1})");
    QZ_LOG(UI, "still closed");
    QzDebug::LogError("items ", {"a", "b"});
    EXPECT_THAT(QzDebug::GetLogs(),
                ElementsAre(StartsWith("Log:1\n\n"), StartsWith("Warning:{\"json\":1}\n\n"),
                            StartsWith("Error:items a, b, \n\n")));

    EXPECT_FALSE(QzDebug::CanLog(Mask::None));
    QzDebug::mLogPriority = Priority::Always;
    EXPECT_TRUE(QzDebug::CanLog(Mask::None));
}

TEST_F(LoggingGate, StartsWithTheStoredAreasUpToTheFirstBadOne) {
    // Names match without regard to case, blanks are skipped, and 4096 stands for Networking.
    // Bogus ends the reading with one error, so UI after it stays closed.
    engine::Preferences::SetString("DebugMask", "game, 4096,Bogus,UI");
    EXPECT_EQ(ToText(QzDebug::pMask()), "Game, Networking");
    EXPECT_THAT(QzDebug::GetLogs(), ElementsAre(StartsWith("Error:AddMask:: Failed to Add mask : ")));

    QzDebug::RemoveMask(Mask::Game);
    // Adds to the mask, as Networking stays. This list takes numbers: Game as a name stops it, and
    // the 4 behind it adds nothing.
    QzDebug::AddMaskFromArray("1, 2,Game,4");
    EXPECT_EQ(ToText(QzDebug::pMask()), "Resources, Prefetching, Networking");
}

TEST_F(LoggingGate, OnlyExceptionsReachTheEngineLog) {
    QzDebug::LogError("quiet");
    QzDebug::LogException("loud");
    EXPECT_THAT(mLog.Problems(), ElementsAre(EndsWith("loud")));
    EXPECT_THAT(QzDebug::GetLogString(), StartsWith("\nError:quiet\n\n"));
    EXPECT_THAT(QzDebug::GetLogString(), EndsWith("\n" + std::string(77, '-')));
}

TEST_F(LoggingGate, KeepsTheNewestEntriesOfAllThreads) {
    const auto write = [] {
        for (int entry = 0; entry < 3000; ++entry) {
            QzDebug::Log(std::to_string(entry));
        }
    };
    QzDebug::Log("oldest");
    std::thread other(write);
    write();
    other.join();

    const auto entries = QzDebug::mDebugLogs();
    // 1 + 2 × 3000 makes 6001 entries, of which 5000 are kept. Whichever thread finishes last ends
    // with its 2999, so the last entry is certain although the rest may interleave.
    ASSERT_EQ(entries.size(), 5000U);
    EXPECT_NE(entries.front().logString, "oldest");
    EXPECT_EQ(entries.back().logString, "2999");
}

// Two places that log, each from a frame of its own.
[[gnu::noinline]] void LogHere(int label) {
    QzDebug::Log(std::to_string(label));
    // Gives the function something to do after the call; as a tail call, it could lose its frame
    // from the stack.
    asm volatile("" ::: "memory");
}

[[gnu::noinline]] void LogThere(int label) {
    QzDebug::Log(std::to_string(label));
    asm volatile("" ::: "memory");
}

/// Logs from one of the places, `depth` calls deep.
[[gnu::noinline]] void LogFromDepth(int depth, bool there, int label) {
    if (depth > 0) {
        LogFromDepth(depth - 1, there, label);
    } else if (there) {
        LogThere(label);
    } else {
        LogHere(label);
    }
    // Not a tail call, so that each level keeps its frame.
    asm volatile("" ::: "memory");
}

TEST_F(LoggingGate, EachEntryKeepsTheStackOfItsOwnCallAsCallsRecur) {
    // Within the frames that a trace keeps, with the test's own callers.
    constexpr int kDeepest = 5;
    struct Call {
        int depth;
        bool there;
    };
    // Stacks recur among others of the same depth, in no order.
    std::vector<Call> calls;
    // 2 places at 6 depths in 8 rounds: 96 calls with 12 different stacks.
    for (int round = 0; round < 8; ++round) {
        for (int depth = 0; depth <= kDeepest; ++depth) {
            calls.push_back({depth, false});
            calls.push_back({depth, true});
        }
    }
    std::ranges::shuffle(calls, std::mt19937(7));
    for (std::size_t entry = 0; entry < calls.size(); ++entry) {
        LogFromDepth(calls[entry].depth, calls[entry].there, static_cast<int>(entry));
    }

    const auto entries = QzDebug::mDebugLogs();
    ASSERT_EQ(entries.size(), calls.size());
    std::map<std::pair<int, bool>, std::string> stacks;
    for (std::size_t entry = 0; entry < calls.size(); ++entry) {
        // emplace keeps the first stack seen for a place and depth; the later ones are compared
        // with it below.
        stacks.emplace(std::pair(calls[entry].depth, calls[entry].there), entries[entry].stack.Text());
    }
    ASSERT_EQ(stacks.size(), 2U * (kDeepest + 1));
    const auto lines = [](const std::string& text) { return std::ranges::count(text, '\n'); };
    for (int depth = 0; depth <= kDeepest; ++depth) {
        const std::string& here = stacks[std::pair(depth, false)];
        EXPECT_NE(here, stacks[std::pair(depth, true)]) << depth << " calls deep";
        // The text has a line for each frame, so a call 3 deep shows 3 lines more than one made
        // directly.
        EXPECT_EQ(lines(here), lines(stacks[std::pair(0, false)]) + depth);
    }
    for (std::size_t entry = 0; entry < calls.size(); ++entry) {
        const auto call = std::pair(calls[entry].depth, calls[entry].there);
        EXPECT_EQ(entries[entry].stack.Text(), stacks[call]) << "entry " << entry;
    }
}

// The log lives for the run, beside everything else: as it fills with messages such as a match logs, it
// grows by far less than their texts.
TEST_F(LoggingGate, AFullLogTakesLessMemoryThanItsTexts) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> number(0, 99'999);
    std::size_t texts = 0;
    std::size_t before = 0;
    for (int entry = 0; entry < 5000; ++entry) {
        // Once it has packed a block, as it then keeps the means to.
        if (entry == 600) {
            before = HeapInUse();
            // Counted from the same entry as the heap, so 4400 texts are weighed against the
            // growth they cause.
            texts = 0;
        }
        std::string text = Format(
            R"(OnMessage socketId:{0} {{"type":"TurnTimer","data":{{"tableId":{1},"seat":{2},"left":{3}}}}})",
            number(random) % 4, number(random), number(random) % 4, number(random));
        texts += text.size();
        QzDebug::Log(std::move(text), Mask::Networking);
    }
    // As doubles, since the heap may shrink and an unsigned difference would wrap to a huge value.
    EXPECT_LT(static_cast<double>(HeapInUse()) - static_cast<double>(before),
              static_cast<double>(texts) * 2 / 3);
    // Keeps the bound above from passing on too little text: it asks for about 80 bytes an entry.
    EXPECT_GT(texts, 350'000U);

    // Read after the measurement, as these unpacked copies take heap themselves.
    const auto entries = QzDebug::mDebugLogs();
    ASSERT_EQ(entries.size(), 5000U);
    EXPECT_THAT(entries.back().logString, StartsWith("OnMessage socketId:"));
}

// What the log keeps to pack its blocks stays small after a block of the longest texts.
TEST_F(LoggingGate, PackingABlockOfLongTextsLeavesLittleBehind) {
    for (int entry = 0; entry < 300; ++entry) {
        QzDebug::Log(Concat("short ", entry));
    }
    // Emptied before both measurements, so the difference is what the log holds on to, not its
    // entries. 300 texts of over 4096 bytes pass through in between, and less than 204,800 bytes
    // may stay.
    QzDebug::ClearLogs();
    const std::size_t before = HeapInUse();
    for (int entry = 0; entry < 300; ++entry) {
        QzDebug::Log(Concat(entry, std::string(engine::Log::kLongestEntry, 'x')));
    }
    QzDebug::ClearLogs();
    EXPECT_LT(static_cast<double>(HeapInUse()) - static_cast<double>(before), 200 << 10);
}

TEST_F(LoggingGate, KeepsTheStartOfALongTextAndABoundedNumberOfBytes) {
    std::string euros;
    for (std::size_t count = 0; count < engine::Log::kLongestEntry; ++count) {
        euros += "€";  // three bytes, so the cut falls inside one
    }
    QzDebug::LogError(euros);
    const std::string kept = QzDebug::mDebugLogs().at(0).logString;
    // kLongestEntry is 4096, or 3 × 1365 + 1: a cut there would leave one byte of a euro sign, so
    // it moves back to 4095. The count in the note is of the whole text, 3 × 4096.
    EXPECT_EQ(kept, euros.substr(0, engine::Log::kLongestEntry - 1) + "… [cut: 12288 bytes in all]");

    QzDebug::LogException(std::string(20'000'000, 'x'));
    EXPECT_THAT(mLog.Problems(), ElementsAre(EndsWith("[cut: 20000011 bytes in all]")));
    for (int entry = 0; entry < 2000; ++entry) {
        QzDebug::Log(Concat(entry, std::string(engine::Log::kLongestEntry, ' ')));
    }
    std::size_t bytes = 0;
    for (const auto& entry : QzDebug::mDebugLogs()) {
        bytes += entry.logString.size();
    }
    EXPECT_LE(bytes, QzDebug::mMaxLogBytes);
    // Dropping old entries must not go further than needed: no more than about one longest entry
    // may be free, with 64 bytes allowed for the note on a cut.
    EXPECT_GT(bytes, QzDebug::mMaxLogBytes - engine::Log::kLongestEntry - 64);
    EXPECT_THAT(QzDebug::mDebugLogs().back().logString, StartsWith("1999 "));
}

TEST_F(LoggingGate, TheLogAsUploadedKeepsTheNewestEntriesThatFitTheBoundWithTheirStacks) {
    QzDebug::Log("oldest");
    for (int entry = 0; entry < 4999; ++entry) {
        QzDebug::Log(Concat(entry, std::string(150, ' ')));
    }
    // With all 5000 still in memory, oldest can be missing from the string only because of the
    // string's own bound.
    ASSERT_EQ(QzDebug::mDebugLogs().size(), 5000U) << "the texts alone fit in memory";
    const std::string log = QzDebug::GetLogString();
    EXPECT_LE(log.size(), QzDebug::mMaxLogStringBytes);
    EXPECT_GT(log.size(), QzDebug::mMaxLogStringBytes / 2);
    EXPECT_THAT(log, StartsWith("\nLog:"));
    EXPECT_THAT(log, testing::HasSubstr("\nLog:4998 "));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("oldest")));
}

TEST_F(LoggingGate, AConcealedSecretIsMaskedWhereverItStandsAndBeforeACut) {
    const std::string secret = "session=SECRET";
    engine::Log::Conceal("cookie", {secret, "7", ""});
    engine::Log::Conceal("cookie", {secret, "7"});  // the same again, as a host's second Init
    EXPECT_THAT(
        mLog.Texts(engine::LogKind::Warning),
        ElementsAre("1 of the secrets of cookie are shorter than 6 bytes and are not concealed in the log"));
    // 4091 bytes and a 14-byte secret cross the limit of 4096. Masked first, they come to 4094 and
    // need no cut; cut first, a piece of the secret would stay and match nothing.
    const std::string padding(engine::Log::kLongestEntry - 5, '.');
    QzDebug::LogError("a " + secret + " and " + secret + "7");
    QzDebug::LogError(padding + secret);
    QzDebug::LogException("bad \"" + secret + "\"");
    EXPECT_THAT(QzDebug::GetLogs(),
                ElementsAre(StartsWith("Error:a *** and ***7\n"), StartsWith("Error:" + padding + "***\n"),
                            StartsWith("Exception:bad \"***\"\n")));
    EXPECT_THAT(mLog.Problems(), ElementsAre(EndsWith("bad \"***\"")));
}

TEST_F(LoggingGate, AConcealedSecretIsMaskedHoweverAJsonReaderWouldSpellIt) {
    engine::Log::Conceal("cookie", {"sid=Zq/x\"y", "na\xC3\xAFve\xF0\x9F\x98\x80"});
    const std::pair<std::string, std::string> spellings[] = {
        {R"(\u0073\u0069\u0064\u003d\u005a\u0071\u002f\u0078\u0022\u0079)", "***"},
        {R"(\u0073\u0069\u0064\u003D\u005A\u0071\u002F\u0078\u0022\u0079)", "***"},
        {R"(sid=Zq\/x\"y)", "***"},
        {R"({\"a\":\"sid=\\u005aq\\/x\\\"y\"})", R"({\"a\":\"***\"})"},
        {R"(\\\\\\\\u0073id=Zq/x\"y)", "***"},
        {R"(\\\u0073id=Zq/x\"y)", "***"},
        {R"(sid=Zq/x\"y and sid=Zq/x\"y)", "*** and ***"},
        {R"(na\u00efve\ud83d\ude00 and na\u00EFve\uD83D\uDE00)", "*** and ***"},
        {"na\xC3\xAFve\\ud83d\\ude00", "***"},
        {R"(\u0073id=Zq/x\"\u007)", R"(\u0073id=Zq/x\"\u007)"},
        {R"(sid=Zq/x\"\u0078)", R"(sid=Zq/x\"\u0078)"},
        {R"(\u0073id=Zq/x\ny)", R"(\u0073id=Zq/x\ny)"},
        {R"(sid=Zq/\x\"y)", R"(sid=Zq/\x\"y)"},
        {"\\", "\\"},
    };
    for (const auto& [spelt, shown] : spellings) {
        QzDebug::ClearLogs();
        QzDebug::LogError("<" + spelt + ">");
        EXPECT_THAT(QzDebug::GetLogs(), ElementsAre(StartsWith("Error:<" + shown + ">\n"))) << spelt;
    }
}

TEST_F(LoggingGate, ASecretLearntAfterItWasLoggedIsConcealedInTheLogAsItLeaves) {
    // As a host's damaged message may hold the cookie that a later one names as such.
    QzDebug::LogError("echo of \"session=LATER\"");
    engine::Log::Conceal("cookie", {"session=LATER"});
    // The entry was logged before its secret was known, so masking has to happen again as the
    // string is put together.
    EXPECT_THAT(QzDebug::GetLogString(), testing::AllOf(testing::HasSubstr("echo of \"***\""),
                                                        testing::Not(testing::HasSubstr("LATER"))));
}

TEST_F(LoggingGate, AReplacedSecretStaysConcealedForItsOwnersNextFewSets) {
    // As after a sign-out and a sign-in: the first session's cookie may still open it.
    engine::Log::Conceal("cookie", {"first=SECRET"});
    engine::Log::Conceal("token", {"TOKEN123"});
    engine::Log::Conceal("cookie", {"second=SECRET"});
    engine::Log::Conceal("cookie", {"a=b", "b", ""});
    engine::Log::Conceal("cookie", {});
    QzDebug::LogError("first=SECRET second=SECRET TOKEN123");

    // A set given again is the newest, and outlasts those given between.
    engine::Log::Conceal("cookie", {"first=SECRET"});
    // Gives one set fewer than are kept. With first=SECRET that fills the cookie's places and
    // pushes second=SECRET out; the token has an owner of its own and is not counted.
    for (std::size_t set = 1; set < engine::Log::kKeptSecretSets; ++set) {
        engine::Log::Conceal("cookie", {fmt::format("later={:03}", set)});
    }
    QzDebug::LogError("first=SECRET second=SECRET later=001 TOKEN123");
    // One more set drops first=SECRET, by now the oldest, and leaves later=001.
    engine::Log::Conceal("cookie", {"newest=SECRET"});
    QzDebug::LogError("first=SECRET later=001 later=002 TOKEN123");
    EXPECT_THAT(QzDebug::GetLogs(), ElementsAre(StartsWith("Error:*** *** ***\n"),
                                                StartsWith("Error:*** second=SECRET *** ***\n"),
                                                StartsWith("Error:first=SECRET *** *** ***\n")));
}

}  // namespace
}  // namespace QuivaneGames
