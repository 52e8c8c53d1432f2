#pragma once

#include <iterator>
#include <stdexcept>

#include "foundation/collections/ListExtensionMethods.h"

namespace QuivaneGames {

/// Small operations on maps of any kind; entries are walked in the map's own order.
class DictionaryExtensionMethods {
public:
    /// Takes a map or an optional one.
    template <class Map>
    static bool IsNullOrEmpty(const Map& map) {
        return ListExtensionMethods::IsNullOrEmpty(map);
    }

    /// False when there are no keys to look for.
    template <class Map, class Keys = std::vector<typename Map::key_type>>
    static bool ContainsKeys(const Map& map, const Keys& keys) {
        return !keys.empty() &&
               std::all_of(keys.begin(), keys.end(), [&](const auto& key) { return map.contains(key); });
    }

    template <class Map>
    static void AddOrUpdate(Map& map, typename Map::key_type key, typename Map::mapped_type value) {
        map.insert_or_assign(std::move(key), std::move(value));
    }

    /// Stops with std::invalid_argument at the first key that the map already holds.
    template <class Map>
    static void Append(Map& map, const Map& other) {
        for (const auto& [key, value] : other) {
            if (!map.emplace(key, value).second) {
                throw std::invalid_argument(Concat("The map already holds the key ", key));
            }
        }
    }

    /// The entries of `map` that `source` lacks or holds with another value.
    template <class Map>
    static Map AddedOrModifiedElements(const Map& map, const Map& source) {
        Map changed;
        for (const auto& [key, value] : map) {
            if (!source.contains(key) || !(value == source.at(key))) {
                changed.emplace(key, value);
            }
        }
        return changed;
    }

    template <class Map>
    static std::optional<typename Map::key_type> KeyByValue(const Map& map,
                                                            const typename Map::mapped_type& wanted) {
        for (const auto& [key, value] : map) {
            if (value == wanted) {
                return key;
            }
        }
        return std::nullopt;
    }

    /// One "key:value" line for each entry; none for an empty map.
    template <class Map>
    static std::optional<std::string> Printable(const Map& map) {
        return Printable(map,
                         [](const auto& key, const auto& value) { return Format("{0}:{1}", key, value); });
    }

    template <class Map, class Converter>
    static std::optional<std::string> Printable(const Map& map, Converter converter) {
        return ListExtensionMethods::Printable(
            map, '\n', [&](const auto& entry) { return converter(entry.first, entry.second); });
    }

    /// Both raise std::out_of_range for an empty map.
    template <class Map>
    static typename Map::key_type RandomKey(const Map& map) {
        if (map.empty()) {
            throw std::out_of_range("There is no key to pick.");
        }
        return std::next(map.begin(), engine::Random::Range(0, static_cast<int>(map.size())))->first;
    }

    template <class Map>
    static typename Map::mapped_type RandomValue(const Map& map) {
        return map.at(RandomKey(map));
    }

    /// The entries, by ascending value.
    template <class Map>
    static auto SortKeysByValue(const Map& map) {
        std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> entries(map.begin(),
                                                                                          map.end());
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        return entries;
    }
};

}  // namespace QuivaneGames
