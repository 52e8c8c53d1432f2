/*
 * Builds lists of distinct random integers in one of three ways: shuffling the whole range,
 * drawing until enough new values turn up or a limit is hit, or drawing around exclusions after
 * checking that enough values exist.
 */
#include "foundation/collections/RandomSequence.h"

#include <numeric>
#include <set>

#include "engine/core/Log.h"
#include "foundation/collections/ListExtensionMethods.h"

namespace QuivaneGames {
namespace {

constexpr int kMaxDraws = 1001;

bool CheckRange(int min, int max) {
    if (min >= max) {
        engine::Log::Error("min has to be less than max");
    }
    return min < max;
}

}  // namespace

std::optional<RandomSequence::List> RandomSequence::GetList(int min, int max) {
    if (!CheckRange(min, max)) {
        return std::nullopt;
    }
    // Widened first, because max - min can overflow an int when min is negative.
    List values(static_cast<std::size_t>(std::int64_t{max} - min));
    std::iota(values.begin(), values.end(), min);
    ListExtensionMethods::Shuffle(values);
    return values;
}

std::optional<RandomSequence::List> RandomSequence::GetList(int min, int max, int count) {
    if (!CheckRange(min, max)) {
        return std::nullopt;
    }
    List values;
    // The draw limit ends the loop when count exceeds the range: for 0 to 3 and a count of 5, at
    // most 3 values come back.
    for (int draw = 0; draw < kMaxDraws && std::ssize(values) < count; ++draw) {
        ListExtensionMethods::AddItemOnce(values, engine::Random::Range(min, max));
    }
    return values;
}

std::optional<RandomSequence::List> RandomSequence::GetList(int min, int max, int count,
                                                            const List& excludeList) {
    if (!CheckRange(min, max)) {
        return std::nullopt;
    }
    // A set, so that repeated exclusions count once. For 0 to 5 without {2, 2, 9}, only the 2 lies
    // in range, which leaves 4 allowed values.
    std::set<int> taken(excludeList.begin(), excludeList.end());
    const auto allowed =
        std::int64_t{max} - min - std::distance(taken.lower_bound(min), taken.lower_bound(max));
    if (count > allowed) {
        throw std::invalid_argument(
            Format("Cannot draw {0} values where only {1} are allowed.", count, allowed));
    }
    List values;
    // Ends only because of the check above; drawn values join the exclusions, which keeps them
    // distinct.
    while (std::ssize(values) < count) {
        const int value = engine::Random::Range(min, max);
        if (taken.insert(value).second) {
            values.push_back(value);
        }
    }
    return values;
}

int RandomSequence::Get(int min, int max, const List& excludeList) {
    const auto values = GetList(min, max, 1, excludeList);
    // A list that exists holds one value here, so front() is valid.
    return values ? values->front() : min;
}

}  // namespace QuivaneGames
