#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/Errors.h"
#include "foundation/collections/RandomSequence.h"
#include "foundation/text/Format.h"

namespace QuivaneGames {

/// Small operations on lists. Those for which an absent list has a meaning also take a std::optional.
/// A position that does not exist raises std::out_of_range.
class ListExtensionMethods {
public:
    template <class List>
    static int ItemCount(const List& list) {
        return static_cast<int>(list.size());
    }

    template <class List>
    static int ItemCount(const std::optional<List>& list) {
        return list ? ItemCount(*list) : 0;
    }

    template <class List>
    static bool IsNullOrEmpty(const List& list) {
        return ItemCount(list) == 0;
    }

    template <class List>
    static void ClearAll(List& list) {
        list.clear();
    }

    template <class List>
    static void ClearAll(std::optional<List>& list) {
        if (list) {
            list->clear();
        }
    }

    template <class List, class Item>
    static bool ContainsItem(const List& list, const Item& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    template <class List, class Item>
    static bool ContainsItem(const std::optional<List>& list, const Item& item) {
        return list && ContainsItem(*list, item);
    }

    template <class List>
    static void AddItemOnce(List& list, typename List::value_type item) {
        if (!ContainsItem(list, item)) {
            list.push_back(std::move(item));
        }
    }

    template <class List>
    static const auto& First(const List& list) {
        return list.at(0);
    }

    template <class List>
    static const auto& Last(const List& list) {
        return list.at(list.size() - 1);
    }

    template <class List>
    static auto GetItems(const List& list, int index, int count) {
        std::vector<typename List::value_type> items;
        for (int offset = 0; offset < count; ++offset) {
            items.push_back(list.at(static_cast<std::size_t>(index) + static_cast<std::size_t>(offset)));
        }
        return items;
    }

    template <class List>
    static List Merge(List first, const List& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }

    /// The same elements in the same order.
    template <class List>
    static bool CompareTo(const List& first, const List& second) {
        return first == second;
    }

    template <class List>
    static bool HasCommonElements(const List& first, const List& second) {
        return std::find_first_of(first.begin(), first.end(), second.begin(), second.end()) != first.end();
    }

    template <class List>
    static bool HasCommonElements(const std::optional<List>& first, const std::optional<List>& second) {
        return first && second && HasCommonElements(*first, *second);
    }

    /// Both wrap around.
    template <class List>
    static int NextIndex(const List& list, int index) {
        return index + 1 < ItemCount(list) ? index + 1 : 0;
    }

    template <class List>
    static int PreviousIndex(const List& list, int index) {
        return (index > 0 ? index : ItemCount(list)) - 1;
    }

    /// Each element's text followed by the separator; none for an empty list.
    template <class List, class Converter = std::identity>
    static std::optional<std::string> Printable(const List& list, char separator = '\n',
                                                Converter converter = {}) {
        std::optional<std::string> text;
        for (const auto& item : list) {
            (text ? *text : text.emplace()) += ToText(converter(item)) + separator;
        }
        return text;
    }

    /// Raises InvalidDataError for an empty list.
    template <class List>
    static const auto& Random(const List& list) {
        if (list.empty()) {
            throw InvalidDataError("There is no element to pick.");
        }
        return list[static_cast<std::size_t>(engine::Random::Range(0, ItemCount(list)))];
    }

    /// Up to `count` elements of distinct positions. Raises InvalidDataError for an empty list.
    template <class List>
    static auto GetRandomItems(const List& list, int count) {
        const auto positions = RandomSequence::GetList(0, ItemCount(list), count);
        if (!positions) {
            throw InvalidDataError("There are no elements to pick.");
        }
        std::vector<typename List::value_type> items;
        for (const int position : *positions) {
            items.push_back(list[static_cast<std::size_t>(position)]);
        }
        return items;
    }

    /// Uses a fresh generator, so that seeding the engine's does not repeat the order.
    template <class List>
    static void Shuffle(List& list) {
        ShuffleBySwapping(list.size(),
                          [&list](std::size_t a, std::size_t b) { std::swap(list[a], list[b]); });
    }

    template <class List>
    static void Shuffle(std::optional<List>& list) {
        list ? Shuffle(*list) : WarnNothingToShuffle("list");
    }

protected:
    static void WarnNothingToShuffle(std::string_view kind);

private:
    static void ShuffleBySwapping(std::size_t count,
                                  const std::function<void(std::size_t, std::size_t)>& swap);
};

/// The same operations for arrays, which are std::array or std::vector.
class ArrayExtensionMethods : public ListExtensionMethods {
public:
    using ListExtensionMethods::Shuffle;

    /// An empty reference is never found, not even among other empty ones.
    template <class Array, class Element>
    static bool Contains(const Array& array, const Element& element) {
        if constexpr (requires { element.Get(); }) {
            if (!element) {
                return false;
            }
        }
        return ContainsItem(array, element);
    }

    template <class Array>
    static void Shuffle(std::optional<Array>& array) {
        array ? Shuffle(*array) : WarnNothingToShuffle("array");
    }
};

/// Grows and shrinks an array.
class ArrayHelper {
public:
    template <class T>
    static T& AddArrayElement(std::vector<T>& array, std::type_identity_t<T> element = T()) {
        return array.emplace_back(std::move(element));
    }

    /// False, with a warning in the engine's log, for an index outside the array.
    template <class T>
    static bool DeleteArrayElement(std::vector<T>& array, int index) {
        if (index < 0 || index >= std::ssize(array)) {
            WarnInvalidIndex(index);
            return false;
        }
        array.erase(array.begin() + index);
        return true;
    }

private:
    static void WarnInvalidIndex(int index);
};

}  // namespace QuivaneGames
