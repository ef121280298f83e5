#pragma once
// A map that iterates in insertion order, like the runtime's hash map as long as nothing is removed. Parsed JSON
// objects and the record fields that the game declares as plain dictionaries use it. Assigning to an existing key
// keeps its position. Look-ups are linear for small maps and go through an open-addressed index of positions once the
// map grows, so no key is stored twice. Both lists take their memory from the per-thread block cache.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
        const Location found = Locate(key);
        if (found.at != npos) return _entries[found.at].second;
        return AppendAt(found.slot, key, V{});
    }
    // Replaces the value of an existing key in place, or appends the pair.
    template <class KK, class VV>
    V& InsertOrAssign(KK&& key, VV&& value) {
        const Location found = Locate(KeyArg(key));
        if (found.at != npos) {
            _entries[found.at].second = std::forward<VV>(value);
            return _entries[found.at].second;
        }
        return AppendAt(found.slot, std::forward<KK>(key), std::forward<VV>(value));
    }
    // Appends without looking for the key first: only for keys known to be new.
    template <class KK, class... A>
    V& AppendNew(KK&& key, A&&... args) {
        return Append(std::forward<KK>(key), std::forward<A>(args)...);
    }
    // Appends the key with a value made from `args` when the key is not there yet, looking for the key and placing
    // it with one hash; false, with nothing changed and nothing taken from `args`, when it is there.
    template <class... A>
    bool TryEmplace(KeyArg key, A&&... args) {
        const Location found = Locate(key);
        if (found.at != npos) return false;
        AppendAt(found.slot, key, std::forward<A>(args)...);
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
            // Eight bytes at a time, each mixed in by a multiplication; the sum mixed once more at the end, since the
            // index takes the low bits.
            std::uint64_t h = 0x9E3779B97F4A7C15u ^ key.size();
            std::size_t i = 0;
            for (; i + 8 <= key.size(); i += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, key.data() + i, 8);
                h = (h ^ word) * 0xBF58476D1CE4E5B9u;
                h ^= h >> 32;
            }
            std::uint64_t tail = 0;
            if (const std::size_t rest = key.size() - i; rest > 0 && key.size() >= 8 &&
                                                         std::endian::native == std::endian::little) {
                // The last bytes, taken with the eight bytes that end the key.
                std::memcpy(&tail, key.data() + key.size() - 8, 8);
                tail >>= 8 * (8 - rest);
            } else {
                for (std::size_t k = 0; i + k < key.size(); ++k) {
                    tail |= std::uint64_t{static_cast<unsigned char>(key[i + k])} << (8 * k);
                }
            }
            h = (h ^ tail) * 0x94D049BB133111EBu;
            return static_cast<std::size_t>(h ^ (h >> 29));
        } else {
            return std::hash<K>{}(key);
        }
    }

    static bool SameKey(const K& stored, KeyArg key) {
        if constexpr (std::is_same_v<K, std::string>) {
            // Names are mostly short and differ in their first byte: that is compared before the rest.
            return stored.size() == key.size() && (key.empty() || stored[0] == key[0]) && KeyArg(stored) == key;
        } else {
            return stored == key;
        }
    }

    // Where a key stands: its entry's position (npos when it has none) and, in an indexed map, the slot that holds
    // it or the free slot where it would go.
    struct Location {
        std::size_t at;
        std::size_t slot;
    };
    Location Locate(KeyArg key) const {
        if (_slots.empty()) {
            for (std::size_t i = 0; i < _entries.size(); ++i) {
                if (SameKey(_entries[i].first, key)) return {i, 0};
            }
            return {npos, 0};
        }
        std::size_t mask = _slots.size() - 1;
        for (std::size_t s = Hash(key) & mask;; s = (s + 1) & mask) {
            std::uint32_t at = _slots[s];
            if (at == EmptySlot) return {npos, s};
            if (SameKey(_entries[at].first, key)) return {at, s};
        }
    }
    std::size_t IndexOf(KeyArg key) const { return Locate(key).at; }

    // The pair is made in its place from what the caller gave (a moved short text would be copied twice).
    template <class KK, class... A>
    V& Append(KK&& key, A&&... args) {
        Emplace(std::forward<KK>(key), std::forward<A>(args)...);
        const std::size_t n = _entries.size();
        if (n > LinearLimit || !_slots.empty()) {
            if (_slots.size() < n * 2) {
                Rebuild();
            } else {
                Place(n - 1);
            }
        }
        return _entries.back().second;
    }
    // The same for a key that Locate did not find, at the free slot it found.
    template <class KK, class... A>
    V& AppendAt(std::size_t slot, KK&& key, A&&... args) {
        Emplace(std::forward<KK>(key), std::forward<A>(args)...);
        const std::size_t n = _entries.size();
        if (_slots.empty() ? n > LinearLimit : _slots.size() < n * 2) {
            Rebuild();
        } else if (!_slots.empty()) {
            _slots[slot] = static_cast<std::uint32_t>(n - 1);
        }
        return _entries.back().second;
    }
    template <class KK, class... A>
    void Emplace(KK&& key, A&&... args) {
        _entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                              std::forward_as_tuple(std::forward<A>(args)...));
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
