#pragma once
// A one-to-one map that answers in both directions: the value of a key and the key of a value. Every key and every
// value occurs at most once; an Add that would pair either side twice is refused and changes nothing. The buses keep
// the followers of each payload type in one Map from position to callback. The map keeps no order of its own.

#include <concepts>
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Exceptions.h"

namespace Kovrin::Quillon::ServiceLocator {

template <class TKey, class TValue, class KeyHash = std::hash<TKey>, class ValueHash = std::hash<TValue>>
class Map {
    using Forward = std::unordered_map<TKey, TValue, KeyHash>;
    using Reverse = std::unordered_map<TValue, TKey, ValueHash>;

public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = typename Forward::value_type;
    using Pair = std::pair<TKey, TValue>;
    using const_iterator = typename Forward::const_iterator;

    Map() = default;

    std::size_t Count() const { return _forward.size(); }
    bool IsReadOnly() const { return false; }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(_forward.size());
        for (const auto& [key, value] : _forward) keys.push_back(key);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(_reverse.size());
        for (const auto& [value, key] : _reverse) values.push_back(value);
        return values;
    }

    // Reading by key or by value; an absent entry throws KeyNotFoundException.
    const TValue& operator[](const TKey& key) const { return PartnerIn(_forward, key); }
    const TKey& operator[](const TValue& value) const
        requires(!std::same_as<TKey, TValue>)
    {
        return PartnerIn(_reverse, value);
    }

    // Pairs key with value. Whatever the key and the value were paired with before is gone from both directions.
    void SetValue(const TKey& key, const TValue& value) {
        RemoveKey(key);
        RemoveValue(value);
        Insert(key, value);
    }
    void SetKey(const TValue& value, const TKey& key) { SetValue(key, value); }

    // Enters a new pair; a key or a value already present throws DuplicateKeyException and nothing changes.
    void Add(const TKey& key, const TValue& value) {
        if (_forward.contains(key) || _reverse.contains(value)) throw Engine::DuplicateKeyException();
        Insert(key, value);
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    bool Remove(const TKey& key) { return RemoveKey(key); }
    bool Remove(const TValue& value)
        requires(!std::same_as<TKey, TValue>)
    {
        return RemoveValue(value);
    }
    // Only the key of the pair is looked at.
    bool Remove(const Pair& pair) { return RemoveKey(pair.first); }

    bool ContainsKey(const TKey& key) const { return _forward.contains(key); }
    bool ContainsValue(const TValue& value) const { return _reverse.contains(value); }
    // Only the key of the pair is looked at.
    bool Contains(const Pair& pair) const { return _forward.contains(pair.first); }

    bool TryGetValue(const TKey& key, TValue& value) const { return TryPartnerIn(_forward, key, value); }
    bool TryGetKey(const TValue& value, TKey& key) const { return TryPartnerIn(_reverse, value, key); }

    void Clear() {
        _forward.clear();
        _reverse.clear();
    }

    // The (key, value) pairs, in no defined order. The map must not change while it is enumerated.
    const_iterator begin() const { return _forward.begin(); }
    const_iterator end() const { return _forward.end(); }

private:
    void Insert(const TKey& key, const TValue& value) {
        auto [it, inserted] = _forward.emplace(key, value);
        try {
            _reverse.emplace(value, key);
        } catch (...) {
            _forward.erase(it);
            throw;
        }
        (void)inserted;
    }
    bool RemoveKey(const TKey& key) { return RemoveFrom(_forward, _reverse, key); }
    bool RemoveValue(const TValue& value) { return RemoveFrom(_reverse, _forward, value); }

    // The same steps for either direction: `side` is looked up by `entry`, `other` is its mirror.
    template <class Side, class Entry>
    static const typename Side::mapped_type& PartnerIn(const Side& side, const Entry& entry) {
        auto it = side.find(entry);
        if (it == side.end()) throw Engine::KeyNotFoundException();
        return it->second;
    }
    template <class Side, class Entry>
    static bool TryPartnerIn(const Side& side, const Entry& entry, typename Side::mapped_type& partner) {
        auto it = side.find(entry);
        partner = it == side.end() ? typename Side::mapped_type{} : it->second;
        return it != side.end();
    }
    template <class Side, class Other, class Entry>
    static bool RemoveFrom(Side& side, Other& other, const Entry& entry) {
        auto it = side.find(entry);
        if (it == side.end()) return false;
        other.erase(it->second);
        side.erase(it);
        return true;
    }

    Forward _forward;
    Reverse _reverse;
};

}  // namespace Kovrin::Quillon::ServiceLocator
