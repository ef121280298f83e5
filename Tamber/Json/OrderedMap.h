#pragma once
// A map that iterates in insertion order, like the runtime's hash map as long as nothing is removed. Parsed JSON
// objects and the record fields that the game declares as plain dictionaries use it. Assigning to an existing key
// keeps its position. Look-ups are linear for small maps and go through an open-addressed index of positions once the
// map grows, so no key is stored twice. Both lists take their memory from the per-thread block cache.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tamber/Json/BlockCache.h"

namespace Kovrin::Tamber::Tools {

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using Entries = std::vector<value_type, BlockAllocator<value_type>>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;
    // Look-ups of text keys take any text view.
    using KeyArg = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) InsertOrAssign(item.first, item.second);
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    iterator find(KeyArg key) {
        std::size_t at = IndexOf(key);
        return at == npos ? _entries.end() : _entries.begin() + static_cast<std::ptrdiff_t>(at);
    }
    const_iterator find(KeyArg key) const {
        std::size_t at = IndexOf(key);
        return at == npos ? _entries.end() : _entries.begin() + static_cast<std::ptrdiff_t>(at);
    }
    bool contains(KeyArg key) const { return IndexOf(key) != npos; }
    std::size_t count(KeyArg key) const { return contains(key) ? 1 : 0; }

    // The value under key, added with a default value when absent.
    V& operator[](KeyArg key) {
        std::size_t at = IndexOf(key);
        if (at != npos) return _entries[at].second;
        return Append(key, V{});
    }
    // Replaces the value of an existing key in place, or appends the pair.
    template <class KK, class VV>
    V& InsertOrAssign(KK&& key, VV&& value) {
        std::size_t at = IndexOf(KeyArg(key));
        if (at != npos) {
            _entries[at].second = std::forward<VV>(value);
            return _entries[at].second;
        }
        return Append(std::forward<KK>(key), std::forward<VV>(value));
    }
    // Appends without looking for the key first: only for keys known to be new.
    template <class KK, class VV>
    V& AppendNew(KK&& key, VV&& value) {
        return Append(std::forward<KK>(key), std::forward<VV>(value));
    }
    // Appends the pair when the key is not there yet, looking for the key and placing it with one hash; false, with
    // nothing changed, when it is there.
    template <class VV>
    bool TryAppend(KeyArg key, VV&& value) {
        if (_slots.empty()) {
            if (IndexOf(key) != npos) return false;
            Append(key, std::forward<VV>(value));
            return true;
        }
        const std::size_t mask = _slots.size() - 1;
        std::size_t s = Hash(key) & mask;
        for (; _slots[s] != EmptySlot; s = (s + 1) & mask) {
            if (KeyArg(_entries[_slots[s]].first) == key) return false;
        }
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<VV>(value)));
        const std::size_t n = _entries.size();
        if (_slots.size() < n * 2) {
            Rebuild();
        } else {
            _slots[s] = static_cast<std::uint32_t>(n - 1);
        }
        return true;
    }
    // A map of these entries in their order, taken as they are: only for entries whose keys are known to differ.
    static OrderedMap FromDistinct(Entries&& entries) {
        OrderedMap map;
        map._entries = std::move(entries);
        map.Rebuild();
        return map;
    }

    bool erase(KeyArg key) {
        std::size_t at = IndexOf(key);
        if (at == npos) return false;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
        Rebuild();
        return true;
    }
    void clear() {
        _entries.clear();
        _slots.clear();
    }
    // Room for n entries, in the list and, for a map that large, in the index.
    void reserve(std::size_t n) {
        _entries.reserve(n);
        if (n > LinearLimit && _slots.size() < n * 2) Rebuild(n);
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t LinearLimit = 8;
    static constexpr std::uint32_t EmptySlot = 0xFFFFFFFFu;

    static std::size_t Hash(KeyArg key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return std::hash<std::string_view>{}(key);
        } else {
            return std::hash<K>{}(key);
        }
    }

    std::size_t IndexOf(KeyArg key) const {
        if (_slots.empty()) {
            for (std::size_t i = 0; i < _entries.size(); ++i) {
                if (KeyArg(_entries[i].first) == key) return i;
            }
            return npos;
        }
        std::size_t mask = _slots.size() - 1;
        for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
            std::uint32_t at = _slots[s];
            if (at == EmptySlot) return npos;
            if (KeyArg(_entries[at].first) == key) return at;
        }
    }

    // The pair is made in its place from what the caller gave (a moved short text would be copied twice).
    template <class KK, class VV>
    V& Append(KK&& key, VV&& value) {
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                              std::forward_as_tuple(std::forward<VV>(value)));
        std::size_t n = _entries.size();
        if (n > LinearLimit || !_slots.empty()) {
            if (_slots.size() < n * 2) {
                Rebuild();
            } else {
                Place(n - 1);
            }
        }
        return _entries.back().second;
    }

    void Place(std::size_t at) {
        std::size_t mask = _slots.size() - 1;
        std::size_t s = Hash(KeyArg(_entries[at].first)) & mask;
        while (_slots[s] != EmptySlot) s = (s + 1) & mask;
        _slots[s] = static_cast<std::uint32_t>(at);
    }

    // The index made anew for the entries, with room for `room` of them; none while they are few enough to be
    // searched in order.
    void Rebuild(std::size_t room = 0) {
        _slots.clear();
        room = std::max(room, _entries.size());
        if (room <= LinearLimit) return;
        std::size_t cap = 16;
        while (cap < room * 4) cap *= 2;
        _slots.assign(cap, EmptySlot);
        for (std::size_t i = 0; i < _entries.size(); ++i) Place(i);
    }

    Entries _entries;
    std::vector<std::uint32_t, BlockAllocator<std::uint32_t>> _slots;
};

}  // namespace Kovrin::Tamber::Tools
