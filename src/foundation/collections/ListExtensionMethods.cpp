/*
 * Holds the non-template parts behind the list and array templates: their warnings, and a shuffle
 * that reaches elements only through a swap callback.
 */
#include "foundation/collections/ListExtensionMethods.h"

#include <random>

#include "foundation/QzDebug.h"

namespace QuivaneGames {

void ListExtensionMethods::WarnNothingToShuffle(std::string_view kind) {
    QzDebug::LogWarning(Concat("Trying to shuffle an empty ", kind));
}

void ListExtensionMethods::ShuffleBySwapping(std::size_t count,
                                             const std::function<void(std::size_t, std::size_t)>& swap) {
    std::mt19937 generator(std::random_device{}());
    // Fisher-Yates from the back: of 4 elements, position 3 swaps with one of 0 to 3, then
    // position 2 with one of 0 to 2.
    for (std::size_t remaining = count; remaining > 1; --remaining) {
        swap(std::uniform_int_distribution<std::size_t>(0, remaining - 1)(generator), remaining - 1);
    }
}

void ArrayHelper::WarnInvalidIndex(int index) {
    engine::Log::Warning(Concat("invalid index in DeleteArrayElement: ", index));
}

}  // namespace QuivaneGames
