#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A small map that keeps its entries in the order of insertion, with the standard containers'
/// vocabulary. Look-ups are linear: it is meant for headers, forms and JSON objects.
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
    void clear() { mEntries.clear(); }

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
        mEntries.emplace_back(std::move(key), std::move(value));
        return {std::prev(end()), true};
    }

    /// An existing entry keeps its place.
    void insert_or_assign(Key key, Value value) {
        if (const auto found = find(key); found != end()) {
            found->second = std::move(value);
        } else {
            mEntries.emplace_back(std::move(key), std::move(value));
        }
    }

    iterator erase(const_iterator position) { return mEntries.erase(position); }
    std::size_t erase(const Key& key) {
        return std::erase_if(mEntries, [key](const value_type& entry) { return entry.first == key; });
    }

    bool operator==(const OrderedMap& other) const { return mEntries == other.mEntries; }

private:
    std::ptrdiff_t IndexOf(const Key& key) const {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; }) -
               begin();
    }

    std::vector<value_type> mEntries;
};

using StringMap = OrderedMap<std::string, std::string>;

}  // namespace engine
