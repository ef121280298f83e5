#pragma once
// The core of every pool: it knows the objects the pool made, keeps the inactive ones in a first-in, first-out queue
// and takes objects back.
//
// Every object the pool made is either in use or waiting in the queue, never both and never twice: a second
// take-back of an object that already waits is ignored, and an engine object destroyed from outside (or marked for
// destruction) is dropped from the pool instead of being handed out again. Taking back an own object that has been
// destroyed meanwhile only drops it: the pool finds it by address and does not touch it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Object.h"
#include "Quillon/Factories/FactoryItem.h"
#include "Quillon/Kernel/SafeListenerExtensions.h"
#include "Quillon/Pools/ISpawnable.h"
#include "Quillon/Pools/PoolModels.h"

namespace Kovrin::Quillon::Pool {

namespace detail {

// How the pool keeps one of its objects: plain objects by shared pointer (the pool owns them while they wait),
// engine objects by weak handle (the engine owns them).
template <class T, bool = Factory::IsEngineObject<T>>
struct Slot;

template <class T>
struct Slot<T, false> {
    using Item = std::shared_ptr<T>;
    using Key = const void*;

    Item item;

    static Slot Of(const Item& obj) { return Slot{obj}; }
    Item Get() const { return item; }
    bool Alive() const { return item != nullptr; }
    static Key KeyOf(const Item& obj) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(obj.get());
        } else {
            return static_cast<const void*>(obj.get());
        }
    }
};

template <class T>
struct Slot<T, true> {
    using Item = T*;
    // The address alone, so that an own object destroyed meanwhile is found without being read.
    using Key = const void*;

    Engine::WeakHandle<T> item;

    static Slot Of(T* obj) { return Slot{Engine::WeakHandle<T>(obj)}; }
    Item Get() const { return Alive() ? item.Get() : nullptr; }
    bool Alive() const { return !Factory::IsGone(item.Get()); }
    static Key KeyOf(T* obj) { return static_cast<const void*>(obj); }
};

// Calls a pooled object's hook (OnSpawn, OnDespawn) when its class has it, under guard: a failure is reported under
// the object's class and `method` and, outside development builds, the pool carries on.
template <class THook, class TItem>
void CallHook(TItem* obj, void (THook::*hook)(), const char* method) {
    THook* target = Factory::HookOf<THook>(obj);
    if (!target) return;
    try {
        (target->*hook)();
    } catch (...) {
        SafeListenerExtensions::OnCatch(std::current_exception(), &Engine::RuntimeTypeOf(*obj), method);
    }
}

}  // namespace detail

template <class TItem, class TCollectorModel>
class Collector {
    static_assert(std::is_base_of_v<Models::CollectorModel, TCollectorModel>,
                  "a collector is built from a CollectorModel");

public:
    using Item = Factory::ItemPtr<TItem>;

    Collector() = default;
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;
    virtual ~Collector() = default;

    // Called once by the pool's builder.
    virtual void Build(const TCollectorModel& model) {
        minimumCount = model.MinimumCount;
        _autoShrinkPeriod = model.AutoShrinkPeriod;
        ownerContext = model.OwnerContext;
        allObjects.clear();
        inactiveItems.clear();
    }

    // Takes an object back. An object this pool did not make is disposed of instead.
    void Despawn(const Item& obj) {
        if (!obj) return;
        auto found = allObjects.find(SlotType::KeyOf(obj));
        if (found == allObjects.end()) {
            Dispose(obj);
            return;
        }
        Entry& entry = found->second;
        if (!entry.slot.Alive()) {
            allObjects.erase(found);
            return;
        }
        if (entry.inactive) return;  // already waiting: a second queue entry would hand it out twice
        entry.inactive = true;
        inactiveItems.push_back(Waiting{found->first, entry.serial});
        Deactivate(obj);
        detail::CallHook(Factory::RawOf<TItem>(obj), &IDespawnable::OnDespawn, "Despawn");
    }

    // Disposes of inactive objects, the longest inactive first: all of them, or only those above the minimum count.
    // Objects in use are not touched.
    void Clear(bool ignoreMinimumCount = true) {
        DropGoneInactive();
        std::ptrdiff_t count = static_cast<std::ptrdiff_t>(inactiveItems.size());
        if (!ignoreMinimumCount) count -= minimumCount;
        for (std::ptrdiff_t i = 0; i < count && !inactiveItems.empty(); ++i) {
            auto found = FindLive(inactiveItems.front());
            inactiveItems.pop_front();
            if (found == allObjects.end()) continue;
            const Item obj = found->second.slot.Get();
            allObjects.erase(found);
            Dispose(obj);
        }
    }

    // Read-outs for the framework and derived pools.
    int MinimumCount() const { return minimumCount; }
    int AutoShrinkPeriod() const { return _autoShrinkPeriod; }
    ServiceLocator::Context* OwnerContext() const { return ownerContext; }
    // Objects the pool knows (in use or inactive), and those waiting in the queue.
    std::size_t Count() const { return allObjects.size(); }
    std::size_t InactiveCount() const {
        const auto waitsAlive = [this](const Waiting& waiting) {
            auto found = FindWaiting(*this, waiting);
            return found != allObjects.end() && found->second.slot.Alive();
        };
        return static_cast<std::size_t>(std::count_if(inactiveItems.begin(), inactiveItems.end(), waitsAlive));
    }
    bool Contains(const Item& obj) const { return obj && allObjects.contains(SlotType::KeyOf(obj)); }
    bool IsInactive(const Item& obj) const {
        if (!obj) return false;
        auto found = allObjects.find(SlotType::KeyOf(obj));
        return found != allObjects.end() && found->second.inactive;
    }

protected:
    using SlotType = detail::Slot<TItem>;
    using Key = typename SlotType::Key;
    struct Entry {
        SlotType slot;
        bool inactive = false;
        // Tells this entry apart from an earlier one at the same address.
        std::uint64_t serial = 0;
    };
    // A place in the queue.
    struct Waiting {
        Key key;
        std::uint64_t serial;
    };

    // Switches a taken-back (or made ahead) object off; nothing for plain classes.
    virtual void Deactivate(const Item& obj) { (void)obj; }
    // Gets rid of an object: a cleared one, or one the pool did not make; nothing for plain classes.
    virtual void Dispose(const Item& obj) { (void)obj; }

    // Enters a newly made object, in use or (made ahead of time) at the end of the queue.
    void AddObject(const Item& obj, bool inactive) {
        const Key key = SlotType::KeyOf(obj);
        const std::uint64_t serial = ++_lastSerial;
        allObjects.insert_or_assign(key, Entry{SlotType::Of(obj), inactive, serial});
        if (inactive) inactiveItems.push_back(Waiting{key, serial});
    }

    // The object that has waited longest, now in use; null when none is left. Objects destroyed meanwhile are
    // dropped on the way.
    Item TakeInactive() {
        while (!inactiveItems.empty()) {
            auto found = FindLive(inactiveItems.front());
            inactiveItems.pop_front();
            if (found == allObjects.end()) continue;
            found->second.inactive = false;
            return found->second.slot.Get();
        }
        return Item{};
    }

    int _autoShrinkPeriod = 0;
    int minimumCount = 0;
    std::unordered_map<Key, Entry> allObjects;
    std::deque<Waiting> inactiveItems;
    ServiceLocator::Context* ownerContext = nullptr;

private:
    // The waiting entry a queue place stands for; end() when that entry has left the pool or is in use.
    template <class Self>
    static auto FindWaiting(Self& self, const Waiting& waiting) -> decltype(self.allObjects.end()) {
        auto found = self.allObjects.find(waiting.key);
        const bool waits = found != self.allObjects.end() && found->second.inactive &&
                           found->second.serial == waiting.serial;
        return waits ? found : self.allObjects.end();
    }
    // The same for a live object only: an entry whose object has been destroyed leaves the pool here.
    auto FindLive(const Waiting& waiting) {
        auto found = FindWaiting(*this, waiting);
        if (found != allObjects.end() && !found->second.slot.Alive()) {
            allObjects.erase(found);
            return allObjects.end();
        }
        return found;
    }

    void DropGoneInactive() {
        std::erase_if(inactiveItems, [this](const Waiting& waiting) { return FindLive(waiting) == allObjects.end(); });
    }

    std::uint64_t _lastSerial = 0;
};

}  // namespace Kovrin::Quillon::Pool
