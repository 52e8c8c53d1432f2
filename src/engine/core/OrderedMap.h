#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// A map that keeps its entries in the order of insertion, with the standard containers' vocabulary. It
/// serves headers, forms and JSON objects, some of which come from outside and hold many thousands of
/// entries: a key that std::hash knows is found through an index in constant time, any other by a linear
/// search. An erase costs as much as the entries after it. Change a value through an iterator, never a key.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            insert_or_assign(key, value);
        }
    }

    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }
    std::size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    void clear() {
        mEntries.clear();
        mIndex.clear();
    }

    iterator find(const Key& key) { return begin() + IndexOf(key); }
    const_iterator find(const Key& key) const { return begin() + IndexOf(key); }
    bool contains(const Key& key) const { return find(key) != end(); }

    Value& at(const Key& key) { return mEntries.at(IndexOf(key)).second; }
    const Value& at(const Key& key) const { return mEntries.at(IndexOf(key)).second; }
    Value& operator[](const Key& key) { return emplace(key, Value()).first->second; }

    /// Leaves an existing entry as it is.
    std::pair<iterator, bool> emplace(Key key, Value value) {
        if (const auto found = find(key); found != end()) {
            return {found, false};
        }
        Append(std::move(key), std::move(value));
        return {std::prev(end()), true};
    }

    /// An existing entry keeps its place.
    void insert_or_assign(Key key, Value value) {
        if (const auto found = find(key); found != end()) {
            found->second = std::move(value);
        } else {
            Append(std::move(key), std::move(value));
        }
    }

    iterator erase(const_iterator position) {
        const auto index = static_cast<std::size_t>(position - begin());
        if constexpr (kIndexed) {
            mIndex.erase(position->first);
        }
        const iterator next = mEntries.erase(position);
        if constexpr (kIndexed) {
            for (std::size_t later = index; later < mEntries.size(); ++later) {
                mIndex[mEntries[later].first] = later;
            }
        }
        return next;
    }

    std::size_t erase(const Key& key) {
        const const_iterator found = find(key);
        if (found == end()) {
            return 0;
        }
        erase(found);
        return 1;
    }

    bool operator==(const OrderedMap& other) const { return mEntries == other.mEntries; }

private:
    static constexpr bool kIndexed = requires(const Key& key) { std::hash<Key>{}(key); };
    struct NoIndex {
        void clear() {}
    };
    using Index = std::conditional_t<kIndexed, std::unordered_map<Key, std::size_t>, NoIndex>;

    /// The entry's position, or the size when there is none.
    std::ptrdiff_t IndexOf(const Key& key) const {
        if constexpr (kIndexed) {
            const auto found = mIndex.find(key);
            return static_cast<std::ptrdiff_t>(found != mIndex.end() ? found->second : mEntries.size());
        } else {
            return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; }) -
                   begin();
        }
    }

    void Append(Key key, Value value) {
        mEntries.emplace_back(std::move(key), std::move(value));
        if constexpr (kIndexed) {
            try {
                mIndex.emplace(mEntries.back().first, mEntries.size() - 1);
            } catch (...) {
                mEntries.pop_back();
                throw;
            }
        }
    }

    std::vector<value_type> mEntries;
    [[no_unique_address]] Index mIndex;
};

using StringMap = OrderedMap<std::string, std::string>;

}  // namespace engine
