#pragma once
// How a record class tells the JSON writer and reader its members: one compile-time table beside its fields, in
// declaration order, with the markers of each field.
//
//   struct PendingGrant {
//       float days = 0;
//       std::optional<std::string> note;            // none while unset
//       static int s_version;                       // class-wide members are written and read like the others
//       static constexpr int Limit = 5;             // named constants are marked JsonIgnore
//       TAMBER_JSON_RECORD(PendingGrant,
//           TAMBER_JSON_FIELD(days, JsonAlias("d")),
//           TAMBER_JSON_FIELD(note, JsonAlias("n"), JsonIgnoreIfDefaultValue()),
//           TAMBER_JSON_FIELD(s_version),
//           TAMBER_JSON_FIELD(Limit, JsonIgnore()))
//   };
//   struct SpecialGrant : PendingGrant {
//       int bonus = 0;
//       TAMBER_JSON_DERIVED_RECORD(SpecialGrant, PendingGrant, TAMBER_JSON_FIELD(bonus, JsonAlias("b")))
//   };
//
// The table macro ends with the access at `public`; put it last in the class. Fields that are not public say so with
// FieldAccess::Protected or FieldAccess::Private: a base's private fields and class-wide fields are not members of a
// derived record. A record class held through std::shared_ptr<Base> whose run-time class differs from Base is written
// with a "__type" member; for the reader to rebuild it, the derived class is registered beside its definition with
// `const JsonRecordRegistrar<SpecialGrant, PendingGrant> reg{"Ns.SpecialGrant", "Module"};` in a .cpp that includes
// "Tamber/Json/TamberJson.h" (the registrar's body needs the writer and the reader).

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "Engine/Core/DateTime.h"
#include "Engine/Core/TypeRegistry.h"

namespace Kovrin::Tamber::Tools {

class Serializer;
class UnsafeConverter;
class JsonObject;

// Member-selection mask: which fields are members (the bits of the runtime's member-lookup flags).
namespace BindingFlags {
inline constexpr int Instance = 4;
inline constexpr int Static = 8;
inline constexpr int Public = 16;
inline constexpr int NonPublic = 32;
}  // namespace BindingFlags

// --- markers -------------------------------------------------------------------------------------------------------

// The member is written and read under this key instead of the field name.
class JsonAlias {
public:
    constexpr explicit JsonAlias(const char* replacement) : _replacement(replacement) {}
    constexpr const char* GetReplacementName() const { return _replacement; }

private:
    const char* _replacement;
};

// The member is never written and never read.
struct JsonIgnore {};

// The member is left out when its value is none and no default is given, or when it equals the default (same type
// and value). The default must have the member's type (a text default may be given as a literal).
template <class V = void>
struct JsonIgnoreIfDefaultValue {
    constexpr explicit JsonIgnoreIfDefaultValue(V value) : DefaultValue(value) {}
    V DefaultValue;
};
template <>
struct JsonIgnoreIfDefaultValue<void> {
    constexpr JsonIgnoreIfDefaultValue() = default;
};
JsonIgnoreIfDefaultValue() -> JsonIgnoreIfDefaultValue<void>;
template <class V>
JsonIgnoreIfDefaultValue(V) -> JsonIgnoreIfDefaultValue<V>;

// A date member written and read in this pattern instead of the packed date number.
class JsonDate {
public:
    constexpr JsonDate() = default;
    constexpr explicit JsonDate(const char* format) : _format(format) {}
    constexpr const char* GetFormat() const { return _format; }
    // The text read exactly with the pattern; the default date when it does not match.
    Engine::DateTime Parse(std::string_view dateTimeStr) const;

private:
    const char* _format = nullptr;
};

// Reading only: a class built by its constructor from the members of these field names, in this order, instead of
// by its parameterless constructor. Declared in the class with TAMBER_JSON_CUSTOM_CONSTRUCTION("_a", "_b"); the names
// are the class's own fields, and a public constructor must take their types in that order.
template <std::size_t N>
struct JsonCustomConstruction {
    template <class... S>
    constexpr explicit JsonCustomConstruction(S... names) : fieldNames{std::string_view(names)...} {}
    std::array<std::string_view, N> fieldNames;
};
template <class... S>
JsonCustomConstruction(S...) -> JsonCustomConstruction<sizeof...(S)>;

#define TAMBER_JSON_CUSTOM_CONSTRUCTION(...) \
    static constexpr ::Kovrin::Tamber::Tools::JsonCustomConstruction JsonConstruction { __VA_ARGS__ }

// How a field is declared, where it is not public.
enum class FieldAccess { Public, Protected, Private };

// --- field descriptors ---------------------------------------------------------------------------------------------

namespace detail {

struct NoDefault {};

template <class... M>
struct DefaultMarkerOf {
    using type = NoDefault;
};
template <class First, class... Rest>
struct DefaultMarkerOf<First, Rest...> {
    using type = typename DefaultMarkerOf<Rest...>::type;
};
template <class V, class... Rest>
struct DefaultMarkerOf<JsonIgnoreIfDefaultValue<V>, Rest...> {
    using type = JsonIgnoreIfDefaultValue<V>;
};

template <class P>
struct PointerTraits;
template <class M, class C>
struct PointerTraits<M C::*> {
    using Member = M;
    static constexpr bool IsStatic = false;
};
template <class M>
struct PointerTraits<M*> {
    using Member = M;
    static constexpr bool IsStatic = true;
};

}  // namespace detail

// What the reader needs to know of the member it converts into.
struct FieldMeta {
    const char* name = nullptr;
    const char* alias = nullptr;
    const char* dateFormat = nullptr;
    bool hasDate = false;
};

template <class Class, class Pointer, class Default>
struct JsonFieldDesc {
    using ClassType = Class;
    using MemberType = typename detail::PointerTraits<Pointer>::Member;
    using ValueType = std::remove_cv_t<MemberType>;
    using DefaultMarker = Default;
    static constexpr bool IsStatic = detail::PointerTraits<Pointer>::IsStatic;
    static constexpr bool HasDefaultMarker = !std::is_same_v<Default, detail::NoDefault>;

    Pointer pointer;
    FieldMeta meta;
    bool ignore = false;
    FieldAccess access = FieldAccess::Public;
    Default defaultMarker;

    constexpr const char* Key() const { return meta.alias ? meta.alias : meta.name; }

    // A field is a member for the mask when both its kind and its access are selected.
    constexpr bool Selected(int mask) const {
        int kind = IsStatic ? BindingFlags::Static : BindingFlags::Instance;
        int visibility = access == FieldAccess::Public ? BindingFlags::Public : BindingFlags::NonPublic;
        return (mask & kind) != 0 && (mask & visibility) != 0;
    }
};

namespace detail {
template <class Desc>
constexpr void ApplyMarker(Desc& d, const JsonAlias& m) {
    d.meta.alias = m.GetReplacementName();
}
template <class Desc>
constexpr void ApplyMarker(Desc& d, const JsonIgnore&) {
    d.ignore = true;
}
template <class Desc>
constexpr void ApplyMarker(Desc& d, const JsonDate& m) {
    d.meta.hasDate = true;
    d.meta.dateFormat = m.GetFormat();
}
template <class Desc>
constexpr void ApplyMarker(Desc& d, FieldAccess access) {
    d.access = access;
}
template <class Desc, class V>
constexpr void ApplyMarker(Desc&, const JsonIgnoreIfDefaultValue<V>&) {}  // taken when the descriptor is made
}  // namespace detail

namespace detail {
template <class D>
constexpr D PickDefault() {
    return D{};
}
template <class D, class First, class... Rest>
constexpr D PickDefault(const First& first, const Rest&... rest) {
    if constexpr (std::is_same_v<First, D>) {
        return first;
    } else {
        return PickDefault<D>(rest...);
    }
}
}  // namespace detail

template <class Class, class Pointer, class... Markers>
constexpr auto MakeJsonField(Pointer pointer, const char* name, Markers... markers) {
    using Default = typename detail::DefaultMarkerOf<Markers...>::type;
    JsonFieldDesc<Class, Pointer, Default> desc{pointer, FieldMeta{name, nullptr, nullptr, false}, false,
                                                FieldAccess::Public, detail::PickDefault<Default>(markers...)};
    (detail::ApplyMarker(desc, markers), ...);
    return desc;
}

// --- record tables -------------------------------------------------------------------------------------------------

#define TAMBER_JSON_DERIVED_RECORD(Type, Base, ...)                         \
public:                                                                     \
    using JsonSelf = Type;                                                  \
    using JsonBase = Base;                                                  \
    static constexpr auto JsonFields() {                                    \
        using namespace ::Kovrin::Tamber::Tools;                            \
        return std::make_tuple(__VA_ARGS__);                                \
    }

#define TAMBER_JSON_RECORD(Type, ...) TAMBER_JSON_DERIVED_RECORD(Type, void, __VA_ARGS__)

#define TAMBER_JSON_FIELD(field, ...) \
    ::Kovrin::Tamber::Tools::MakeJsonField<JsonSelf>(&JsonSelf::field, #field __VA_OPT__(, ) __VA_ARGS__)

// A record class: one that declares a table, or derives from one that does.
template <class T>
concept JsonRecord = requires { typename T::JsonSelf; } && std::is_class_v<T>;

namespace detail {

template <class T>
constexpr bool DeclaresOwnTable() {
    if constexpr (JsonRecord<T>) {
        return std::is_same_v<typename T::JsonSelf, T>;
    } else {
        return false;
    }
}

// The nearest record class above T whose members are inherited (void when none).
template <class T>
struct NextRecordBase {
    using type = std::conditional_t<DeclaresOwnTable<T>(), typename T::JsonBase, typename T::JsonSelf>;
};

template <class T>
const auto& FieldsOf() {
    static constexpr auto fields = T::JsonFields();
    return fields;
}

template <class B, class F>
void ForEachBaseField(int mask, F& visit) {
    if constexpr (!std::is_void_v<B>) {
        static_assert(DeclaresOwnTable<B>(), "a record base must declare its own table");
        std::apply(
            [&](const auto&... desc) {
                (
                    [&] {
                        using D = std::remove_cvref_t<decltype(desc)>;
                        if constexpr (!D::IsStatic) {
                            if (desc.access != FieldAccess::Private && desc.Selected(mask)) visit(desc);
                        }
                    }(),
                    ...);
            },
            FieldsOf<B>());
        ForEachBaseField<typename B::JsonBase>(mask, visit);
    }
}

}  // namespace detail

// Visits the members of record T for the mask, in order: T's own fields (instance and class-wide as declared), then
// each base's non-private instance fields, nearest base first. `visit(desc)` receives each field descriptor.
template <class T, class F>
void ForEachMember(int mask, F&& visit) {
    if constexpr (detail::DeclaresOwnTable<T>()) {
        static_assert(std::is_void_v<typename T::JsonBase> || std::is_base_of_v<typename T::JsonBase, T>,
                      "the base named in a record table must be a base class");
        std::apply([&](const auto&... desc) { ((desc.Selected(mask) ? visit(desc) : void()), ...); },
                   detail::FieldsOf<T>());
    }
    detail::ForEachBaseField<typename detail::NextRecordBase<T>::type>(mask, visit);
}

// The value of a member in an object (class-wide members ignore the object).
template <class Desc, class T>
decltype(auto) MemberRef(const Desc& desc, T& object) {
    if constexpr (Desc::IsStatic) {
        (void)object;
        return (*desc.pointer);
    } else {
        return (object.*(desc.pointer));
    }
}

// --- polymorphic records -------------------------------------------------------------------------------------------

// What the writer and reader do with a record whose class is known only at run time. `object` points at an object of
// exactly the registered class.
struct JsonRecordOps {
    void (*write)(Serializer& serializer, const void* object, const Engine::TypeInfo* overridingType) = nullptr;
    void (*fill)(UnsafeConverter& converter, const JsonObject& source, void* object) = nullptr;
    std::shared_ptr<void> (*create)() = nullptr;  // null when the class has no parameterless constructor
    // A new object read from `source` (by its custom construction when it has one); null when it cannot be made.
    std::shared_ptr<void> (*make)(UnsafeConverter& converter, const JsonObject& source) = nullptr;
};

class JsonRecordRegistry {
public:
    static void Add(std::type_index type, JsonRecordOps ops);
    static const JsonRecordOps* Find(std::type_index type);
};

namespace detail {
template <class T>
void WriteRecordErased(Serializer& serializer, const void* object, const Engine::TypeInfo* overridingType);
template <class T>
void FillRecordErased(UnsafeConverter& converter, const JsonObject& source, void* object);
template <class T>
std::shared_ptr<void> MakeRecordErased(UnsafeConverter& converter, const JsonObject& source);
template <class T>
std::shared_ptr<void> CreateRecordErased() {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        return std::static_pointer_cast<void>(std::make_shared<T>());
    } else {
        return nullptr;
    }
}
}  // namespace detail

// Registers record T for polymorphic writing and reading: with a name, also in the engine's type registry (name,
// module, declared bases), which is where "__type" names are taken from and looked up. Without a name, T must be
// registered there elsewhere.
template <class T, class... Bases>
struct JsonRecordRegistrar {
    static_assert(JsonRecord<T>, "only record classes are registered for JSON");
    JsonRecordRegistrar() { Register(); }
    // The engine's default module.
    explicit JsonRecordRegistrar(std::string fullName) {
        static const Engine::TypeRegistrar<T, Bases...> names{std::move(fullName)};
        Register();
    }
    JsonRecordRegistrar(std::string fullName, std::string module) {
        static const Engine::TypeRegistrar<T, Bases...> names{std::move(fullName), std::move(module)};
        Register();
    }

private:
    static void Register();
};

}  // namespace Kovrin::Tamber::Tools
