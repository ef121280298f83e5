#pragma once
// A cast from a component to a type derived from Component, for loops that test many components against one type
// (the draw-order walk, say): the same answer as dynamic_cast, looked up by the component's dynamic type in a table
// kept per target type and per thread, so the class hierarchy is searched (comparing type names on the way) once per
// dynamic type instead of on every call. The target must derive from Component without a virtual base between them.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Engine/Runtime/Component.h"

namespace Engine {

namespace Detail {

// For each dynamic type met, whether it is the target type: open addressing over the type records' addresses.
class TypeAnswers {
public:
    // 1 or 0 for a type met before, -1 for a new one.
    int Find(const std::type_info* type) const {
        if (_slots.empty()) return -1;
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = Hash(type) & mask;; i = (i + 1) & mask) {
            if (_slots[i].type == type) return _slots[i].isA ? 1 : 0;
            if (!_slots[i].type) return -1;
        }
    }
    void Add(const std::type_info* type, bool isA) {
        if ((_count + 1) * 2 > _slots.size()) Grow();
        Place(type, isA);
        ++_count;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        bool isA = false;
    };
    static std::size_t Hash(const std::type_info* type) {
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        return static_cast<std::size_t>((bits >> 3) ^ (bits >> 11));
    }
    void Place(const std::type_info* type, bool isA) {
        const std::size_t mask = _slots.size() - 1;
        std::size_t i = Hash(type) & mask;
        while (_slots[i].type) i = (i + 1) & mask;
        _slots[i] = {type, isA};
    }
    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        for (const Slot& s : old) {
            if (s.type) Place(s.type, s.isA);
        }
    }
    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

}  // namespace Detail

template <class T>
T* ComponentCast(Component* component) {
    static_assert(std::is_base_of_v<Component, T>, "ComponentCast needs a Component type");
    if (!component) return nullptr;
    thread_local Detail::TypeAnswers answers;
    const std::type_info* type = &typeid(*component);
    int isA = answers.Find(type);
    if (isA < 0) {
        isA = dynamic_cast<T*>(component) ? 1 : 0;
        answers.Add(type, isA == 1);
    }
    return isA ? static_cast<T*>(component) : nullptr;
}

}  // namespace Engine
