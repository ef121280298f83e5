#pragma once
// The generic core of the event, stream and timer buses. Per registered payload type the bus keeps a two-way Map from
// position to follower. A follower's position is its invocation order times GAP_FACTOR, plus 1 until the position is
// free, so delivery in ascending position runs lower orders first and, within one order, followers in the order in
// which they followed (a position freed by an unfollow goes to the next follower of that order).
//
// A type registered with its interfaces is also reachable through every link interface it implements (an interface
// deriving from TInterface, other than TInterface itself): following a link interface follows every type linked to it.
// Interfaces are found through the type registry, so payload types and link interfaces are registered there with
// their bases.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Bus/BusSupport.h"
#include "Quillon/Bus/Follower.h"
#include "Quillon/Bus/Map.h"

namespace Kovrin::Quillon::ServiceLocator {

template <class TBase, class TInterface>
class Bus {
public:
    using FollowerType = Follower<TBase>;
    using CallbackMap = Map<std::int64_t, FollowerType, std::hash<std::int64_t>, typename FollowerType::HashOf>;
    struct Entry {
        std::int64_t position;
        FollowerType follower;
    };
    // Followers of one type sorted by position, as they were when it was taken.
    using Snapshot = std::shared_ptr<const std::vector<Entry>>;

    static constexpr std::int64_t GAP_FACTOR = 2147483649LL;  // 2^31 + 1

    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    virtual ~Bus() = default;

    // Registers payload type T. Throws BusAlreadyRegisteredException when T or one of its link interfaces is known.
    template <class T>
    void Register(bool includeInterfaces = false) {
        Register(Engine::TypeOf<T>(), includeInterfaces);
    }
    void Register(const Engine::TypeInfo& type, bool includeInterfaces = false) {
        if (HasType(type)) detail::ThrowBusAlreadyRegistered(type);
        if (includeInterfaces) {
            const Engine::TypeInfo& marker = Engine::TypeOf<TInterface>();
            const Engine::TypeInfo& base = Engine::TypeOf<TBase>();
            for (const Engine::TypeInfo* candidate : type.AllBases()) {
                if (candidate == &marker || !candidate->IsAssignableTo(marker)) continue;
                if (candidate->IsAssignableTo(base)) continue;  // a base class, not an interface
                _typeLinkDict[candidate].push_back(&type);
            }
        }
        _typeDelegateMapDict.emplace(&type, Followers{});
    }

    template <class T>
    [[nodiscard]] bool HasType() const {
        return HasType(Engine::TypeOf<T>());
    }
    [[nodiscard]] bool HasType(const Engine::TypeInfo& type) const {
        // The type whose followers were looked up last is registered (Reset forgets it with the types): a context's
        // repeated send finds its bus without a look-up.
        if (_lastType == &type) return true;
        return _typeDelegateMapDict.contains(&type) || _typeLinkDict.contains(&type);
    }

    // Adds a follower of T: a callback taking T (const or not) or nothing. Following twice with the same callback
    // throws DuplicateKeyException and leaves the first, unless the first one's lifetime has ended.
    template <class T, class Sig>
    void Follow(const Engine::Callback<Sig>& callback, int invocationOrder = 0) {
        Follow(Engine::TypeOf<T>(), FollowerType::Of(callback), invocationOrder);
    }
    // The same, tied to a lifetime: once `live` has expired the follower is no longer called (and is dropped).
    template <class T, class Sig>
    void Follow(const Engine::Callback<Sig>& callback, int invocationOrder, Liveness live) {
        Follow(Engine::TypeOf<T>(), FollowerType::Of(callback, std::move(live)), invocationOrder);
    }
    void Follow(const Engine::TypeInfo& type, const FollowerType& follower, int invocationOrder = 0) {
        if (!follower) throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'callback')");
        auto found = _typeDelegateMapDict.find(&type);
        if (found != _typeDelegateMapDict.end()) {
            if (follower.IsDirect() && !type.IsAssignableTo(*follower.ParameterType())) {
                throw Engine::ArgumentException("A follower of '" + type.FullName() + "' cannot take '" +
                                                follower.ParameterType()->FullName() + "'.");
            }
            Followers& followers = found->second;
            // The same callback left behind by an ended lifetime (an object now at the address of one that has
            // gone) is not a second follow: the dead entry gives way.
            std::int64_t earlier = 0;
            if (followers.map.TryGetKey(follower, earlier) && !followers.map[earlier].IsAlive()) {
                followers.map.Remove(earlier);
                Retire(followers);
            }
            std::int64_t position = static_cast<std::int64_t>(invocationOrder) * GAP_FACTOR;
            while (followers.map.ContainsKey(position)) ++position;
            followers.map.Add(position, follower);
            Retire(followers);
            return;
        }
        ForEachLinked(type, [&](const Engine::TypeInfo& target) { Follow(target, follower, invocationOrder); });
    }

    // Removes the follower with this callback; nothing when it does not follow.
    template <class T, class Sig>
    void Unfollow(const Engine::Callback<Sig>& callback) {
        Unfollow(Engine::TypeOf<T>(), FollowerType::Of(callback));
    }
    void Unfollow(const Engine::TypeInfo& type, const FollowerType& follower) {
        auto found = _typeDelegateMapDict.find(&type);
        if (found != _typeDelegateMapDict.end()) {
            if (found->second.map.Remove(follower)) Retire(found->second);
            return;
        }
        ForEachLinked(type, [&](const Engine::TypeInfo& target) { Unfollow(target, follower); });
    }

    template <class T>
    void RemoveAllListeners() {
        RemoveAllListeners(Engine::TypeOf<T>());
    }
    void RemoveAllListeners(const Engine::TypeInfo& type) {
        auto found = _typeDelegateMapDict.find(&type);
        if (found == _typeDelegateMapDict.end()) return;
        found->second.map.Clear();
        Retire(found->second);
    }

    // Forgets every registered type, link and follower.
    void Reset() {
        RetireAll();
        _lastType = nullptr;
        _lastFollowers = nullptr;
        _lastSorted = SortedRange{};
        _typeDelegateMapDict.clear();
        _typeLinkDict.clear();
    }

    // The followers of a registered type, or null.
    [[nodiscard]] const CallbackMap* GetCallbackMap(const Engine::TypeInfo& type) const {
        auto found = _typeDelegateMapDict.find(&type);
        return found == _typeDelegateMapDict.end() ? nullptr : &found->second.map;
    }

protected:
    // The deliveries under way on this bus. They nest (a follower may send at once) and iterate a sorted list
    // without holding it: while one is under way, a list that the bus lets go of (its followers change, Reset) is
    // kept (HasRetired) until the last of them has ended, when the bus drops it (DropRetired). A derived bus may
    // also mark a delivery of its own without counting it (DeliversUncounted). EndDelivery is true when the
    // counted delivery ending was the last counted one.
    void BeginDelivery() { ++_deliveries; }
    bool EndDelivery() { return --_deliveries == 0; }
    [[nodiscard]] bool Counting() const { return _deliveries != 0; }
    [[nodiscard]] bool Delivering() const { return _deliveries != 0 || DeliversUncounted(); }
    // Asked only when followers change or the bus is let go of, never on a delivery's way.
    [[nodiscard]] virtual bool DeliversUncounted() const { return false; }
    [[nodiscard]] bool HasRetired() const { return !_retired.empty(); }

    // The followers of a type sorted by ascending position. The snapshot is not touched by later changes.
    const Snapshot& SortedFollowers(const Engine::TypeInfo& type) {
        // The common case, a repeated send of one type with no change since, stays inline.
        if (_lastType == &type && _lastFollowers->sorted) return _lastFollowers->sorted;
        return SortFollowers(type);
    }

    // The same list unshared, as the range of its entries: the bus holds it, and keeps it while deliveries are under
    // way once it lets go of it (BeginDelivery). A repeated send of one type with no change since finds the range in
    // the bus itself, with no look-up and no walk through the cache to the list.
    struct SortedRange {
        const std::vector<Entry>* list = nullptr;
        const Entry* first = nullptr;
        const Entry* last = nullptr;
    };
    SortedRange SortedEntries(const Engine::TypeInfo& type) {
        // Field by field, so that the range stays in registers.
        if (_lastType == &type && _lastSorted.list) return SortedRange{_lastSorted.list, _lastSorted.first, _lastSorted.last};
        const std::vector<Entry>& sorted = *SortFollowers(type);
        return SortedRange{&sorted, sorted.data(), sorted.data() + sorted.size()};
    }

    // Calls each follower of the snapshot in order, under guard, with the payload. Followers whose lifetime has ended
    // are skipped and dropped from the type's map.
    void InvokeAll(const Engine::TypeInfo& type, const std::vector<Entry>& sorted, TBase& payload) {
        if (InvokeAlive(sorted, payload)) DropDeadFollowers(type);
    }
    // The calls alone; true when a follower whose lifetime has ended was skipped.
    static bool InvokeAlive(const std::vector<Entry>& sorted, TBase& payload) {
        return InvokeAlive(sorted.data(), sorted.data() + sorted.size(), payload);
    }
    [[gnu::always_inline]] static bool InvokeAlive(const Entry* first, const Entry* last, TBase& payload) {
        bool sawDead = false;
        for (const Entry* entry = first; entry != last; ++entry) {
            if (!entry->follower.IsAlive()) {
                sawDead = true;
                continue;
            }
            detail::InvokeGuarded(entry->follower, payload);
        }
        return sawDead;
    }

    // Removes the followers of a type whose lifetime has ended. Out of line and cold: deliveries inline their loop,
    // laid out for the path without it.
    [[gnu::noinline, gnu::cold]] void DropDeadFollowers(const Engine::TypeInfo& type) {
        auto found = _typeDelegateMapDict.find(&type);
        if (found == _typeDelegateMapDict.end()) return;
        std::vector<std::int64_t> dead;
        for (const auto& [position, follower] : found->second.map) {
            if (!follower.IsAlive()) dead.push_back(position);
        }
        for (std::int64_t position : dead) found->second.map.Remove(position);
        if (!dead.empty()) Retire(found->second);
    }

    // Out of line and cold: only a change of followers during a delivery leaves lists here. They are destroyed after
    // they have left the bus, since a follower's end (a lambda's captured state) may change the bus.
    [[gnu::noinline, gnu::cold]] void DropRetired() {
        std::vector<Snapshot> retired;
        retired.swap(_retired);
    }

    CallbackMap* FindCallbackMap(const Engine::TypeInfo& type) {
        auto found = _typeDelegateMapDict.find(&type);
        return found == _typeDelegateMapDict.end() ? nullptr : &found->second.map;
    }

private:
    struct Followers {
        CallbackMap map;
        Snapshot sorted;  // cache of the sorted followers; reset by every change
    };

    // Drops the sorted list of a type's followers after a change; kept while a delivery may be iterating it.
    void Retire(Followers& followers) {
        if (!followers.sorted) return;
        if (_lastSorted.list == followers.sorted.get()) _lastSorted = SortedRange{};
        if (Delivering()) _retired.push_back(std::move(followers.sorted));
        followers.sorted.reset();
    }
    void RetireAll() {
        if (!Delivering()) return;
        for (auto& [type, followers] : _typeDelegateMapDict) Retire(followers);
    }

    // The followers of a type looked up and, when they changed, sorted again. Out of line and cold, like
    // DropDeadFollowers: a send takes it only after a change.
    [[gnu::noinline, gnu::cold]] const Snapshot& SortFollowers(const Engine::TypeInfo& type) {
        Followers* cached = _lastType == &type ? _lastFollowers : nullptr;
        if (!cached) {
            auto found = _typeDelegateMapDict.find(&type);
            if (found == _typeDelegateMapDict.end()) return EmptySnapshot();
            // Entries of the map never move (it is node-based), so the last one looked up is remembered until Reset.
            _lastType = &type;
            _lastFollowers = cached = &found->second;
        }
        Followers& followers = *cached;
        if (!followers.sorted) {
            std::vector<Entry> entries;
            entries.reserve(followers.map.Count());
            for (const auto& [position, follower] : followers.map) entries.push_back(Entry{position, follower});
            std::sort(entries.begin(), entries.end(),
                      [](const Entry& a, const Entry& b) { return a.position < b.position; });
            followers.sorted = std::make_shared<const std::vector<Entry>>(std::move(entries));
        }
        const std::vector<Entry>& list = *followers.sorted;
        _lastSorted = SortedRange{&list, list.data(), list.data() + list.size()};
        return followers.sorted;
    }

    // Runs `step` on every type linked to the link interface `type`, in link order (nothing when it is none). The
    // list is copied first, so a step may change the bus.
    template <class Step>
    void ForEachLinked(const Engine::TypeInfo& type, Step step) {
        auto link = _typeLinkDict.find(&type);
        if (link == _typeLinkDict.end()) return;
        const std::vector<const Engine::TypeInfo*> linked = link->second;
        for (const Engine::TypeInfo* target : linked) step(*target);
    }

    static const Snapshot& EmptySnapshot() {
        static const Snapshot empty = std::make_shared<const std::vector<Entry>>();
        return empty;
    }

    std::unordered_map<const Engine::TypeInfo*, Followers> _typeDelegateMapDict;
    std::unordered_map<const Engine::TypeInfo*, std::vector<const Engine::TypeInfo*>> _typeLinkDict;
    // The type whose followers were looked up last, and where they are.
    const Engine::TypeInfo* _lastType = nullptr;
    Followers* _lastFollowers = nullptr;
    // Their sorted list while it is cached (empty otherwise).
    SortedRange _lastSorted;
    // The deliveries under way, and the sorted lists let go of meanwhile.
    int _deliveries = 0;
    std::vector<Snapshot> _retired;
};

// The typed controls that the stream and timer buses share. Each acts on the one payload running for the named type
// on the bus (the stream playing, the timer started) through the bus's own overload taking the type; a bus that
// derives from this brings them in with `using`.
template <class TDerived>
class RunningPayloadControls {
public:
    template <class T>
    void Pause() {
        Self().Pause(Engine::TypeOf<T>());
    }
    template <class T>
    void Unpause() {
        Self().Unpause(Engine::TypeOf<T>());
    }
    template <class T>
    void Stop() {
        Self().Stop(Engine::TypeOf<T>());
    }

private:
    TDerived& Self() { return static_cast<TDerived&>(*this); }
};

}  // namespace Kovrin::Quillon::ServiceLocator
