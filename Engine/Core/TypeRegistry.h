#pragma once
// The process's registry of types: managed-style full names ("Kovrin.Quillon.ServiceLocator.Context", nested classes
// joined with "+"), declared bases and interfaces, kind flags, and creation by the parameterless constructor.
// Every name shown to a user or written to a file (exception and guard messages, "__type" records, look-ups by name)
// comes from here; nothing else formats type names.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Exceptions.h"

namespace Engine {

enum class TypeFlags : std::uint32_t {
    None = 0,
    Interface = 1,
    Component = 2,
    Context = 4,
    ValueType = 8,
};
constexpr TypeFlags operator|(TypeFlags a, TypeFlags b) {
    return static_cast<TypeFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(TypeFlags value, TypeFlags flag) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(flag)) != 0;
}

class TypeInfo {
public:
    explicit TypeInfo(std::type_index index);

    const std::string& FullName() const { return _fullName; }
    // The last segment of the full name (after the last '.' or '+').
    std::string Name() const;
    const std::string& Module() const { return _module; }
    // "Full.Name, Module": what look-up by qualified name matches (version and culture suffixes are ignored).
    std::string QualifiedName() const;
    std::type_index Index() const { return _index; }
    // Declared bases: the base class first, then interfaces, as registered.
    const std::vector<const TypeInfo*>& Bases() const { return _bases; }
    bool IsRegistered() const { return _registered; }
    bool IsInterface() const { return HasFlag(_flags, TypeFlags::Interface); }
    bool IsComponent() const { return HasFlag(_flags, TypeFlags::Component) || InheritsFlag(TypeFlags::Component); }
    bool IsContext() const { return HasFlag(_flags, TypeFlags::Context) || InheritsFlag(TypeFlags::Context); }
    bool IsValueType() const { return HasFlag(_flags, TypeFlags::ValueType); }
    bool IsAbstract() const { return _abstract; }

    // True when this type is `other` or derives from it through registered bases, transitively.
    bool IsAssignableTo(const TypeInfo& other) const;
    // Every registered ancestor (bases and their bases), nearest first, without duplicates; not the type itself.
    std::vector<const TypeInfo*> AllBases() const;

    bool CanCreate() const { return static_cast<bool>(_create); }
    // A new instance by the parameterless constructor, pointing at the most-derived object; null when not creatable.
    std::shared_ptr<void> CreateRaw() const;
    // Converts a pointer to an object of exactly this type into a pointer to `target`; null when not assignable.
    void* CastTo(void* self, const TypeInfo& target) const;

    // Creates an instance and views it as I. Throws InvalidCastException when the type does not derive from I, and
    // InvalidOperationException when it has no parameterless constructor.
    template <class I>
    std::shared_ptr<I> CreateAs() const;

private:
    template <class T, class... B>
    friend struct TypeRegistrar;
    friend class TypeRegistry;
    template <class T>
    friend const TypeInfo& TypeOf();

    bool InheritsFlag(TypeFlags flag) const;

    std::type_index _index;
    std::string _fullName;
    std::string _module;
    TypeFlags _flags = TypeFlags::None;
    bool _registered = false;
    bool _abstract = false;
    std::vector<const TypeInfo*> _bases;
    std::vector<void* (*)(void*)> _upcasts;  // parallel to _bases
    std::shared_ptr<void> (*_create)() = nullptr;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // The entry of a C++ type, made on first request with the demangled name ("a::b::C" as "a.b.C").
    TypeInfo& Ensure(const std::type_info& type);
    const TypeInfo* Find(std::type_index index) const;
    // Look-up by full name ("Ns.Type") or by qualified name ("Ns.Type, Module[, Version=..., ...]"): a qualified
    // name matches only a type registered with that module.
    const TypeInfo* FindByName(std::string_view name) const;
    void SetName(TypeInfo& info, std::string fullName, std::string module);

private:
    TypeRegistry() = default;
    mutable std::recursive_mutex _mutex;
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> _byIndex;
    std::unordered_map<std::string, TypeInfo*> _byName;
};

std::string DemangledName(const std::type_info& type);

namespace detail {
template <class T>
std::shared_ptr<void> CreateDefault() {
    return std::static_pointer_cast<void>(std::make_shared<T>());
}
template <class T, class B>
void* Upcast(void* p) {
    return static_cast<void*>(static_cast<B*>(static_cast<T*>(p)));
}
}  // namespace detail

// The registry entry of T. Also records whether T can be made by its parameterless constructor.
template <class T>
const TypeInfo& TypeOf() {
    using U = std::remove_cv_t<T>;
    static TypeInfo* info = [] {
        TypeInfo& entry = TypeRegistry::Instance().Ensure(typeid(U));
        if constexpr (std::is_abstract_v<U>) {
            entry._abstract = true;
        } else if constexpr (std::is_default_constructible_v<U> && std::is_destructible_v<U>) {
            if (!entry._create) entry._create = &detail::CreateDefault<U>;
        }
        return &entry;
    }();
    return *info;
}

// The registry entry of the run-time class of a polymorphic object (its static type for other objects).
template <class T>
const TypeInfo& RuntimeTypeOf(const T& object) {
    if constexpr (std::is_polymorphic_v<T>) {
        const TypeInfo* found = TypeRegistry::Instance().Find(std::type_index(typeid(object)));
        if (found) return *found;
        return TypeRegistry::Instance().Ensure(typeid(object));
    } else {
        return TypeOf<T>();
    }
}

// Registers T with its full name, module and declared bases (base class first, then interfaces). Used as a
// namespace-scope object beside the class: `static const Engine::TypeRegistrar<Foo, Base, IBar> reg{"Ns.Foo", "Mod"};`
template <class T, class... B>
struct TypeRegistrar {
    static_assert((std::is_base_of_v<B, T> && ...), "a declared base must be a base of the registered type");
    explicit TypeRegistrar(std::string fullName, std::string module = "Lexaline",
                           TypeFlags flags = TypeFlags::None) {
        TypeInfo& entry = const_cast<TypeInfo&>(TypeOf<T>());
        entry._flags = flags;
        if constexpr (std::is_abstract_v<T>) entry._abstract = true;
        entry._bases = {&TypeOf<B>()...};
        entry._upcasts = {&detail::Upcast<T, B>...};
        entry._registered = true;
        TypeRegistry::Instance().SetName(entry, std::move(fullName), std::move(module));
    }
};

template <class I>
std::shared_ptr<I> TypeInfo::CreateAs() const {
    const TypeInfo& target = TypeOf<I>();
    if (!IsAssignableTo(target)) {
        throw InvalidCastException("Unable to cast object of type '" + _fullName + "' to type '" +
                                   target.FullName() + "'.");
    }
    std::shared_ptr<void> object = CreateRaw();
    if (!object) throw InvalidOperationException("No parameterless constructor defined for type '" + _fullName + "'.");
    return std::shared_ptr<I>(object, static_cast<I*>(CastTo(object.get(), target)));
}

}  // namespace Engine
