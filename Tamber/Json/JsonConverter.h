/*
 * Turns a parsed JSON tree into C++ values by choosing, at compile time, one conversion for the
 * target's type. ConvertTo works into an existing value and ConvertNew makes a new one, and both
 * recurse through containers, optionals, shared pointers and records down to plain values.
 * FillRecord walks a record's field table and looks each member up in the source map, while
 * ConvertClassPointer lets a "__type" entry pick a registered derived class. The converter's own
 * state is just the member mask, so results depend on source, target and mask. Misfitting plain
 * values become defaults, but non-string map keys, a "__type" that contradicts an existing object
 * and an unusable custom construction throw.
 */
#pragma once
// Parsed trees into typed values. A value that does not fit never fails: it becomes the target's default value, and
// members that the text does not mention keep the values the object already has.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Json/JsonFormat.h"
#include "Tamber/Json/JsonObject.h"
#include "Tamber/Json/JsonTypes.h"

namespace Kovrin::Tamber::Tools {

// Names of an enumeration's members for reading them from text, given by specialising this template:
//   template <> struct JsonEnumNames<Suit> {
//       static constexpr std::pair<std::string_view, Suit> Values[] = {{"Hearts", Suit::Hearts}, ...};
//   };
// Without it an enumeration reads from numbers only. The writer always writes numbers.
template <class E>
struct JsonEnumNames {};

// The test looks for a reachable JsonConstruction, so a class derived from such a record satisfies
// it by inheritance as well. ConstructCustom then looks the names up in the table found through
// the derived class, and a name missing there stops compilation.
template <class T>
concept JsonCustomConstructed = JsonRecord<T> && requires { T::JsonConstruction.fieldNames; };

namespace detail {

// The position of the own field of record T named `name`, or the field count when there is none.
template <class T>
constexpr std::size_t OwnFieldIndex(std::string_view name) {
    // Runs at compile time, because ConstructCustom uses the result as a tuple index. With fields
    // _a and _b, "_b" gives 1 and an unknown name gives 2, the field count, which
    // ConstructCustom's static_assert rejects.
    constexpr auto fields = T::JsonFields();
    constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
    std::size_t found = count;
    std::size_t at = 0;
    std::apply(
        [&](const auto&... desc) {
            (
                [&] {
                    // The count doubles as the mark for not found yet, so the first field of that
                    // name wins and later ones leave the result alone.
                    if (found == count && std::string_view(desc.meta.name) == name) found = at;
                    ++at;
                }(),
                ...);
        },
        fields);
    return found;
}

// The general JsonEnumNames is empty, so this holds just for enumerations with a specialisation
// that has Values; ConvertEnum compiles its name lookup for those alone.
template <class E>
concept NamedEnum = requires { JsonEnumNames<E>::Values; };

// Types with `static bool TryParse(std::string_view, T&)` read from the text that their ToString() writes.
template <class T>
concept ParsesFromText = requires(std::string_view s, T& v) {
    { T::TryParse(s, v) } -> std::convertible_to<bool>;
};

// The compact text of a tree.
std::string CompactText(const JsonObject& value);
Engine::Quaternion EulerToQuaternion(float x, float y, float z);

// The member of `dict` named `name`, else the one named `alias` (when there is one). Records are mostly read from
// the text the writer made, whose members stand in declaration order: the entry at `hint` is tried first, and `hint`
// moves past the entry found.
inline JsonMap::const_iterator FindMember(const JsonMap& dict, std::size_t& hint, std::string_view name,
                                          const char* alias) {
    // The field name takes precedence over the alias wherever the two stand. With entries "d",
    // "days" and hint 0, a member named days with alias "d" meets "d" first, but since the map
    // also contains "days" the short cut is refused; the lookup below finds position 1 and sets
    // hint to 2.
    if (hint < dict.size()) {
        const auto at = dict.begin() + static_cast<std::ptrdiff_t>(hint);
        if (at->first == name || (alias && at->first == alias && !dict.contains(name))) {
            ++hint;
            return at;
        }
    }
    // When nothing is found, hint stays where it was. A member that was left out of the text
    // therefore does not spoil the guess for the next one, which still finds its entry at the same
    // position.
    auto found = dict.find(name);
    if (found == dict.end() && alias) found = dict.find(alias);
    if (found != dict.end()) hint = static_cast<std::size_t>(found - dict.begin()) + 1;
    return found;
}

}  // namespace detail

class UnsafeConverter {
public:
    explicit UnsafeConverter(int bindingFlags) : _bindingFlags(bindingFlags) {}

    int Flags() const { return _bindingFlags; }

    // Converts `source` into `target`: `target` holds the existing value, which records and maps are filled from in
    // place; other kinds are replaced. `field` is the member being read, when there is one.
    template <class T>
    void ConvertTo(const JsonObject& source, T& target, const FieldMeta* field = nullptr);

    // Fills the members of record T that `source` (a map) mentions, by field name or else by alias: each converted
    // into the member's current value, or, when `fresh`, into a new value that then replaces it.
    template <class T>
    void FillRecord(const JsonObject& source, T& record, bool fresh = false);

    // Fills a shared record in place with the members of its run-time class (when that class is registered).
    template <class E>
    void FillShared(const JsonObject& source, std::shared_ptr<E>& target);

    // A new T read from `source`: built by its custom construction when it has one, else from its default value.
    // `field` is the member being read, when there is one.
    template <class T>
    T ConvertNew(const JsonObject& source, const FieldMeta* field = nullptr);

    // The value a type has when the text gives none: zero, false, empty, none; colours and rotations all zero.
    template <class T>
    static T GetDefaultValue() {
        // Spelled out so that a none source gives all zeros whatever the default constructors of
        // these two types do. ConvertVector differs for rotations: an array of unsuitable length
        // gives 0, 0, 0, 1 there.
        if constexpr (std::is_same_v<T, Engine::Color>) {
            return Engine::Color{0, 0, 0, 0};
        } else if constexpr (std::is_same_v<T, Engine::Quaternion>) {
            return Engine::Quaternion{0, 0, 0, 0};
        } else {
            return T{};
        }
    }

    // A parsed boolean, integer or float into a boolean, integer or float target, as ConvertTo converts it.
    template <class T>
    static void FromBool(bool value, T& target) {
        if constexpr (std::is_same_v<T, bool>) {
            target = value;
        } else {
            target = value ? T(1) : T(0);
        }
    }
    template <class T>
    static void FromInteger(std::int64_t value, T& target) {
        if constexpr (std::is_same_v<T, bool>) {
            target = value != 0;
        } else if constexpr (detail::Floating<T>) {
            target = static_cast<T>(value);
        } else {
            using L = std::numeric_limits<T>;
            // A value out of range becomes 0 and is neither wrapped nor clamped: 300 into an 8-bit
            // unsigned target gives 0, not 44, and -1 into an unsigned one gives 0. The signed and
            // unsigned cases are split so that no comparison mixes signs.
            bool fits = false;
            if constexpr (std::is_signed_v<T>) {
                fits = value >= static_cast<std::int64_t>(L::min()) && value <= static_cast<std::int64_t>(L::max());
            } else {
                fits = value >= 0 && static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(L::max());
            }
            target = fits ? static_cast<T>(value) : T(0);
        }
    }
    template <class T>
    static void FromFloat(double value, T& target) {
        if constexpr (std::is_same_v<T, bool>) {
            target = value != 0.0;
        } else if constexpr (detail::Floating<T>) {
            target = static_cast<T>(value);
        } else {
            using L = std::numeric_limits<T>;
            // Rounding comes before the range test, so 2.5 gives 2, 3.5 gives 4, and 255.4 still
            // fits an 8-bit unsigned target as 255.
            const double r = std::nearbyint(value);  // halves to even
            // The upper bound is exclusive and one above the maximum because the largest 64-bit
            // integers have no exact double: their maximum already rounds up to the next power of
            // two, and a test with <= would let that power through to an undefined cast. NaN fails
            // both comparisons and gives 0.
            const bool fits = r >= static_cast<double>(L::min()) && r < static_cast<double>(L::max()) + 1.0;
            target = fits ? static_cast<T>(r) : T(0);
        }
    }

private:
    template <class T>
    void ConvertPrimitive(const JsonObject& source, T& target);
    template <class E>
    void ConvertEnum(const JsonObject& source, E& target);
    void ConvertDateTime(const JsonObject& source, Engine::DateTime& target, const FieldMeta* field);
    void ConvertColor(const JsonObject& source, Engine::Color& target);
    template <class V>
    void ConvertVector(const JsonObject& source, V& target);
    template <class C>
    void ConvertEnumerable(const JsonObject& source, C& target);
    template <class M>
    void ConvertDictionary(const JsonObject& source, M& target);
    template <class T>
    void ConvertTuple(const JsonObject& source, T& target);
    template <class V>
    void ConvertVariant(const JsonObject& source, V& target);
    template <class T>
    T ConstructCustom(const JsonObject& source);
    template <class E>
    void ConvertClassPointer(const JsonObject& source, std::shared_ptr<E>& target);
    // The class named by the source's "__type" member when it may stand for E; `none` is set when it has no name.
    template <class E>
    const Engine::TypeInfo* ResolveType(const JsonObject& source, bool& none);

    // The mask that FillRecord hands to ForEachMember. A field needs both its kind bit and its
    // access bit: 4 + 16 = 20 selects public instance fields, while 4 alone selects nothing.
    int _bindingFlags;
};

template <class T>
void UnsafeConverter::ConvertTo(const JsonObject& source, T& target, const FieldMeta* field) {
    using V = T;
    // An explicit none resets the target, unlike a member the text does not mention: a record goes
    // back to its default value instead of being filled, and an optional or shared pointer becomes
    // empty. The branches below can therefore count on a source that holds something.
    if (source.IsNone()) {
        target = GetDefaultValue<V>();
        return;
    }
    // The first test that holds decides, so the order matters for a type that meets several. A
    // record that also has a TryParse is filled as a record, because the test for parsing from
    // text comes last.
    if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, bool> || detail::Integer<V> ||
                  detail::Floating<V> || detail::Character<V>) {
        ConvertPrimitive(source, target);
    } else if constexpr (detail::Optional<V>) {
        // An empty optional has no value to merge into, so its content is made by ConvertNew,
        // which also honours a custom construction. A filled one is converted where it stands, and
        // a record inside it keeps the members the text leaves out.
        if (!target) {
            target.emplace(ConvertNew<typename V::value_type>(source, field));
        } else {
            ConvertTo(source, *target, field);
        }
    } else if constexpr (detail::Enumeration<V>) {
        ConvertEnum(source, target);
    } else if constexpr (std::is_same_v<V, const Engine::TypeInfo*>) {
        std::optional<std::string> name = source.StringValue();
        target = name ? Engine::TypeRegistry::Instance().FindByName(*name) : nullptr;
    } else if constexpr (std::is_same_v<V, Engine::DateTime>) {
        ConvertDateTime(source, target, field);
    } else if constexpr (detail::StdArray<V> || detail::ListLike<V> || detail::SetLike<V> || detail::StackLike<V> ||
                         detail::QueueLike<V>) {
        ConvertEnumerable(source, target);
    } else if constexpr (detail::MapLike<V>) {
        ConvertDictionary(source, target);
    } else if constexpr (detail::TupleLike<V>) {
        ConvertTuple(source, target);
    } else if constexpr (detail::SharedPtr<V>) {
        using E = typename V::element_type;
        // Records take their own path because the object behind the pointer may be of a class
        // derived from E, which the source can name.
        if constexpr (JsonRecord<E>) {
            ConvertClassPointer(source, target);
        } else if constexpr (detail::MapLike<E>) {
            // Like a record, an existing map is filled in place.
            if (!target) target = std::make_shared<E>();
            ConvertTo(source, *target, field);
        } else {
            // Other values are replaced, never changed where they stand: the old one may be shared with a copy.
            target = std::make_shared<std::remove_cv_t<E>>(ConvertNew<std::remove_cv_t<E>>(source, field));
        }
    } else if constexpr (JsonRecord<V>) {
        FillRecord(source, target);
    } else if constexpr (detail::VectorValue<V>) {
        ConvertVector(source, target);
    } else if constexpr (std::is_same_v<V, Engine::Color>) {
        ConvertColor(source, target);
    } else if constexpr (std::is_same_v<V, JsonObject>) {
        target = source;
    } else if constexpr (detail::Variant<V>) {
        ConvertVariant(source, target);
    } else if constexpr (detail::ParsesFromText<V>) {
        std::optional<std::string> text = source.StringValue();
        V parsed{};
        // TryParse may have written part of a value before it failed, so a failure starts again
        // from V{}. The old target value is not kept in either case.
        if (!text || !V::TryParse(*text, parsed)) parsed = V{};
        target = std::move(parsed);
    } else {
        // The condition depends on V, so it fails when this branch is instantiated for an
        // unsupported type and not when the header is merely included.
        static_assert(sizeof(V) == 0, "this type cannot be read from JSON");
    }
}

template <class T>
void UnsafeConverter::ConvertPrimitive(const JsonObject& source, T& target) {
    if constexpr (std::is_same_v<T, std::string>) {
        // These conditions ask whether the source holds that kind, not whether the value is true
        // or nonzero, so a parsed false still takes this branch and gives "False".
        if (auto b = source.BoolIf()) {
            target = *b ? "True" : "False";
        } else if (auto i = source.IntegerIf()) {
            target.clear();
            JsonFormat::AppendInteger(target, *i);
        } else if (auto d = source.FloatIf()) {
            target = JsonFormat::General(*d, 15);
        } else if (auto s = source.TextIf()) {
            target = *s;
        } else {
            // Arrays and maps end here and are kept as their JSON text. A none source does not
            // arrive: ConvertTo and the lookup in ResolveType both deal with it beforehand.
            target = detail::CompactText(source);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto b = source.BoolIf()) {
            FromBool(*b, target);
        } else if (auto i = source.IntegerIf()) {
            FromInteger(*i, target);
        } else if (auto d = source.FloatIf()) {
            FromFloat(*d, target);
        } else if (auto s = source.TextIf()) {
            bool parsed = false;
            // Both parts are needed: text that is no boolean gives false, and so does text that
            // parses as false.
            target = JsonFormat::ParseBoolText(*s, parsed) && parsed;
        } else {
            target = false;
        }
    } else if constexpr (detail::Integer<T>) {
        using L = std::numeric_limits<T>;
        // Set first so that every path that stores nothing, such as an array, unreadable text or a
        // number out of range, leaves 0 and not the old value.
        target = 0;
        if (auto b = source.BoolIf()) {
            FromBool(*b, target);
        } else if (auto i = source.IntegerIf()) {
            FromInteger(*i, target);
        } else if (auto d = source.FloatIf()) {
            FromFloat(*d, target);
        } else if (auto s = source.TextIf()) {
            if constexpr (std::is_signed_v<T>) {
                // The text is parsed at 64 bits and then checked against T, so "300" for an 8-bit
                // target gives 0 instead of a cut-off value.
                std::int64_t parsed = 0;
                if (JsonFormat::ParseIntegerText(*s, parsed) && parsed >= static_cast<std::int64_t>(L::min()) &&
                    parsed <= static_cast<std::int64_t>(L::max()))
                    target = static_cast<T>(parsed);
            } else {
                // Unsigned targets need their own parse, since the upper half of the 64-bit
                // unsigned range does not fit std::int64_t.
                std::uint64_t parsed = 0;
                if (JsonFormat::ParseUnsignedText(*s, parsed) && parsed <= static_cast<std::uint64_t>(L::max()))
                    target = static_cast<T>(parsed);
            }
        }
    } else if constexpr (detail::Floating<T>) {
        target = 0;
        if (auto b = source.BoolIf()) {
            FromBool(*b, target);
        } else if (auto i = source.IntegerIf()) {
            FromInteger(*i, target);
        } else if (auto d = source.FloatIf()) {
            FromFloat(*d, target);
        } else if (auto s = source.TextIf()) {
            double parsed = 0;
            if (JsonFormat::ParseFloatText(*s, parsed)) target = static_cast<T>(parsed);
        }
    } else if constexpr (detail::Character<T>) {
        // A text of exactly one UTF-16 code unit, or an integer in the character range.
        constexpr std::uint32_t limit = std::is_same_v<T, char> ? 0xFF : 0xFFFF;
        // Stays 0 for booleans, floats, arrays, empty text and anything longer than one character.
        target = 0;
        if (auto i = source.IntegerIf()) {
            if (*i >= 0 && *i <= static_cast<std::int64_t>(limit)) target = static_cast<T>(*i);
        } else if (auto s = source.TextIf(); s && !s->empty()) {
            std::size_t end = 0;
            char32_t unit = JsonFormat::NextCodePoint(*s, end);
            // NextCodePoint moves end past what it read, so end equal to the size means nothing
            // follows. For "ab" end is 1 and the size 2, and the target stays 0; a character above
            // the limit is refused as well, not cut down.
            if (end == s->size() && unit <= limit) target = static_cast<T>(unit);
        }
    }
}

template <class E>
void UnsafeConverter::ConvertEnum(const JsonObject& source, E& target) {
    using U = std::underlying_type_t<E>;
    // Every early return below leaves this zero value, so a text that cannot be read also clears
    // what the target held.
    target = E{};
    std::optional<std::string> text = source.StringValue();
    if (!text) return;
    std::string_view s = *text;
    auto trim = [](std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r'))) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || (t.back() >= '\t' && t.back() <= '\r'))) t.remove_suffix(1);
        return t;
    };
    s = trim(s);
    if (s.empty()) return;
    if ((s.front() >= '0' && s.front() <= '9') || s.front() == '-' || s.front() == '+') {
        // The number is checked against the range of the underlying type, not against the declared
        // members. A 7 is stored as 7 even when no member has that value, which keeps combined
        // flags readable without names.
        if constexpr (std::is_signed_v<U>) {
            std::int64_t n = 0;
            if (JsonFormat::ParseIntegerText(s, n) && n >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
                n <= static_cast<std::int64_t>(std::numeric_limits<U>::max()))
                target = static_cast<E>(static_cast<U>(n));
        } else {
            std::uint64_t n = 0;
            if (JsonFormat::ParseUnsignedText(s, n) && n <= static_cast<std::uint64_t>(std::numeric_limits<U>::max()))
                target = static_cast<E>(static_cast<U>(n));
        }
        // Text that starts like a number is never tried as a name, so "12abc" is not looked up
        // among the members.
        return;
    }
    if constexpr (detail::NamedEnum<E>) {
        U combined = 0;
        std::size_t at = 0;
        // Names separated by commas are combined bit by bit: "A, B" with values 1 and 2 gives 3.
        // The <= lets an empty part after a trailing comma be examined too, so "A," fails on its
        // empty second part unless a member has an empty name.
        while (at <= s.size()) {
            std::size_t comma = s.find(',', at);
            std::string_view part = trim(s.substr(at, comma == std::string_view::npos ? std::string_view::npos
                                                                                        : comma - at));
            bool found = false;
            for (const auto& [name, value] : JsonEnumNames<E>::Values) {
                if (JsonFormat::EqualsIgnoreCase(name, part)) {
                    combined = static_cast<U>(combined | static_cast<U>(value));
                    found = true;
                    break;
                }
            }
            // One unknown name discards the whole list. The target is assigned only after the
            // loop, so no partial combination is left behind.
            if (!found) return;
            if (comma == std::string_view::npos) break;
            at = comma + 1;
        }
        target = static_cast<E>(combined);
    }
}

template <class V>
void UnsafeConverter::ConvertVector(const JsonObject& source, V& target) {
    const JsonArray& a = source.ArrayValue();
    std::size_t n = a.size();
    // Neither helper checks its index, so each call below stands behind a test of n.
    auto f = [&](std::size_t i) { return a[i].FloatValue(); };
    auto k = [&](std::size_t i) { return a[i].IntValue(); };
    // Lengths that no branch accepts leave this value. For a Vector3, two numbers 1, 2 give (1, 2,
    // 0), while four numbers give the default and not the first three.
    target = GetDefaultValue<V>();
    if constexpr (std::is_same_v<V, Engine::Vector2>) {
        if (n == 2) target = {f(0), f(1)};
    } else if constexpr (std::is_same_v<V, Engine::Vector3>) {
        if (n == 3) target = {f(0), f(1), f(2)};
        else if (n == 2) target = {f(0), f(1), 0};
    } else if constexpr (std::is_same_v<V, Engine::Vector4>) {
        if (n == 4) target = {f(0), f(1), f(2), f(3)};
        else if (n == 3) target = {f(0), f(1), f(2), 0};
        else if (n == 2) target = {f(0), f(1), 0, 0};
    } else if constexpr (std::is_same_v<V, Engine::Rect>) {
        if (n == 4) target = {f(0), f(1), f(2), f(3)};
    } else if constexpr (std::is_same_v<V, Engine::Vector2Int>) {
        if (n == 2) target = {k(0), k(1)};
    } else if constexpr (std::is_same_v<V, Engine::Vector3Int>) {
        if (n == 3) target = {k(0), k(1), k(2)};
    } else if constexpr (std::is_same_v<V, Engine::Quaternion>) {
        // Three numbers are taken as Euler angles. Other lengths give the rotation 0, 0, 0, 1,
        // which replaces the all-zero default set above.
        if (n == 4) target = {f(0), f(1), f(2), f(3)};
        else if (n == 3) target = detail::EulerToQuaternion(f(0), f(1), f(2));
        else target = Engine::Quaternion{0, 0, 0, 1};
    }
}

template <class C>
void UnsafeConverter::ConvertEnumerable(const JsonObject& source, C& target) {
    const JsonArray& items = source.ArrayValue();
    if constexpr (detail::StdArray<C>) {
        // Cleared first because the array's size is fixed: [1, 2] into three integers gives 1, 2,
        // 0, and items beyond the size are ignored.
        target = C{};
        for (std::size_t i = 0; i < items.size() && i < target.size(); ++i) ConvertTo(items[i], target[i]);
    } else {
        using E = typename C::value_type;
        // The container is built aside and moved in at the end. Old elements are never merged with
        // new ones, and when converting an item throws, the target keeps its former content.
        C fresh{};
        if constexpr (detail::IsSpecialization<C, std::vector>::value) fresh.reserve(items.size());
        for (const JsonObject& item : items) {
            E value = ConvertNew<E>(item);
            if constexpr (detail::ListLike<C>) {
                fresh.push_back(std::move(value));
            } else if constexpr (detail::SetLike<C>) {
                fresh.insert(std::move(value));
            } else {
                // Items are pushed in the order of the text, so the last one ends on top of a
                // stack and the first at the head of a queue.
                fresh.push(std::move(value));
            }
        }
        target = std::move(fresh);
    }
}

template <class M>
void UnsafeConverter::ConvertDictionary(const JsonObject& source, M& target) {
    using K = typename M::key_type;
    using E = typename M::mapped_type;
    if constexpr (!std::is_same_v<K, std::string>) {
        (void)source;
        (void)target;
        // Thrown when such a map is read, not at compile time, so a record with a map of this kind
        // still compiles. A none source does not get this far and simply empties the map.
        throw Engine::Exception("Only dictionaries with string keys are supported.");
    } else {
        for (const auto& [key, item] : source.DictValue()) {
            // Maps are merged, not replaced: a target of a = 1, b = 2 read from b = 5, c = 7 ends
            // as a = 1, b = 5, c = 7. A record under an existing key likewise keeps the members
            // the text leaves out.
            auto found = target.find(key);
            if (found != target.end()) {
                ConvertTo(item, found->second);
            } else {
                E value = ConvertNew<E>(item);
                if constexpr (detail::IsSpecialization<M, OrderedMap>::value) {
                    // The lookup above has just shown that the key is absent, which AppendNew
                    // relies on; do not call it without that check.
                    target.AppendNew(key, std::move(value));
                } else {
                    target.emplace(key, std::move(value));
                }
            }
        }
    }
}

template <class T>
void UnsafeConverter::ConvertTuple(const JsonObject& source, T& target) {
    const JsonArray& items = source.ArrayValue();
    std::size_t i = 0;
    std::apply(
        [&](auto&... parts) {
            (
                [&] {
                    using P = std::remove_cvref_t<decltype(parts)>;
                    // Each part is reset before its item is read, so parts beyond the end of the
                    // array take their default and no old value shows through. Surplus items are
                    // ignored.
                    parts = GetDefaultValue<P>();
                    if (i < items.size()) ConvertTo(items[i], parts);
                    ++i;
                }(),
                ...);
        },
        target);
}

template <class V>
void UnsafeConverter::ConvertVariant(const JsonObject& source, V& target) {
    // The first alternative that fits the parsed kind; else the first alternative.
    auto fits = [&]<class A>() {
        // The match is strict for each kind. An integer 5 for a variant of std::string and double
        // fits neither, so the fallback converts it into the first alternative and gives the text
        // "5". Arrays and maps fit a JsonObject alternative alone.
        if (source.IsBool()) return std::is_same_v<A, bool>;
        if (source.IsInteger()) return detail::Integer<A>;
        if (source.IsFloat()) return detail::Floating<A>;
        if (source.IsString()) return std::is_same_v<A, std::string>;
        return std::is_same_v<A, JsonObject>;
    };
    bool done = false;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                using A = std::variant_alternative_t<I, V>;
                // The fold visits every alternative, so done is what makes the first fitting one
                // win.
                if (!done && fits.template operator()<A>()) {
                    A value = GetDefaultValue<A>();
                    ConvertTo(source, value);
                    // Built by index and not by type, since a variant may list the same type
                    // twice.
                    target = V(std::in_place_index<I>, std::move(value));
                    done = true;
                }
            }(),
            ...);
    }(std::make_index_sequence<std::variant_size_v<V>>{});
    if (!done) {
        using A = std::variant_alternative_t<0, V>;
        A value = GetDefaultValue<A>();
        ConvertTo(source, value);
        target = V(std::in_place_index<0>, std::move(value));
    }
}

template <class T>
void UnsafeConverter::FillRecord(const JsonObject& source, T& record, bool fresh) {
    const JsonMap& dict = source.DictValue();
    const std::size_t total = dict.size();
    if (total == 0) return;
    std::size_t read = 0;
    std::size_t hint = 0;
    ForEachMember<T>(_bindingFlags, [&](const auto& desc) {
        using Desc = std::remove_cvref_t<decltype(desc)>;
        // The walk over the members cannot be stopped from here, so once as many members have been
        // found as the source has entries, the remaining ones return at once without a lookup.
        if (read >= total || desc.ignore) return;
        const auto found = detail::FindMember(dict, hint, desc.meta.name, desc.meta.alias);
        if (found == dict.end()) return;
        ++read;
        // A constant member cannot be assigned. Its entry has still been counted and the hint
        // moved past it, so the members after it are found as usual.
        if constexpr (!std::is_const_v<typename Desc::MemberType>) {
            if (fresh) {
                MemberRef(desc, record) = ConvertNew<typename Desc::ValueType>(found->second, &desc.meta);
            } else {
                // For a class-wide member MemberRef yields the one shared variable, so reading any
                // record that mentions it changes it for the whole class. The field's meta goes
                // along to carry its date pattern.
                ConvertTo(found->second, MemberRef(desc, record), &desc.meta);
            }
        }
    });
}

template <class E>
const Engine::TypeInfo* UnsafeConverter::ResolveType(const JsonObject& source, bool& none) {
    // There are three outcomes: a class; null with none false, when there is no "__type" or its
    // class is not accepted, and the declared class is used; null with none true, when "__type"
    // gives no name, and the pointer becomes null.
    none = false;
    const JsonMap& dict = source.DictValue();
    auto typeEntry = dict.find("__type");
    if (typeEntry == dict.end()) return nullptr;
    const JsonMap& typeData = typeEntry->second.DictValue();
    auto text = [&](const char* name, const char* alias) -> std::optional<std::string> {
        auto at = typeData.find(name);
        if (at == typeData.end()) at = typeData.find(alias);
        if (at == typeData.end() || at->second.IsNone()) return std::nullopt;
        std::string out;
        ConvertPrimitive(at->second, out);
        return out;
    };
    std::optional<std::string> name = text("Name", "n");
    if (!name) {
        none = true;
        return nullptr;
    }
    std::optional<std::string> module = text("AssemblyName", "a");
    // The registry is asked for name and module joined by a comma: "Ns.SpecialGrant" and "Module"
    // give "Ns.SpecialGrant, Module". Without a module the bare name is looked up.
    std::string qualified = module ? *name + ", " + *module : *name;
    const Engine::TypeInfo* found = Engine::TypeRegistry::Instance().FindByName(qualified);
    // Outside text chooses the class here: only registered records that may stand at this place are made.
    if (!found || !found->IsRegistered() || !found->IsAssignableTo(Engine::TypeOf<E>()) ||
        !JsonRecordRegistry::Find(found->Index()))
        return nullptr;
    // A class returned here has an entry in JsonRecordRegistry; ConvertClassPointer depends on
    // that and uses the result of Find without testing it.
    return found;
}

template <class E>
void UnsafeConverter::ConvertClassPointer(const JsonObject& source, std::shared_ptr<E>& target) {
    const Engine::TypeInfo& declared = Engine::TypeOf<E>();
    bool none = false;
    const Engine::TypeInfo* resolved = ResolveType<E>(source, none);
    if (none) {
        target = nullptr;
        return;
    }
    // Naming the declared class itself counts as naming none, so E is handled directly by its
    // static type.
    if (resolved == &declared) resolved = nullptr;
    if (target) {
        if (!resolved) {
            FillRecord(source, *target);
            return;
        }
        const Engine::TypeInfo& runtime = Engine::RuntimeTypeOf(*target);
        void* object = nullptr;
        if constexpr (std::is_polymorphic_v<E>) {
            // The cast to void* yields the address of the complete object, which is where CastTo
            // must start from when it is given the run-time class. It needs a polymorphic E;
            // otherwise object stays null and the named class is refused below.
            object = dynamic_cast<void*>(const_cast<std::remove_cv_t<E>*>(target.get()));
        }
        void* part = object && runtime.IsAssignableTo(*resolved) ? runtime.CastTo(object, *resolved) : nullptr;
        // An existing object is not exchanged for one of the named class. If it is neither of that
        // class nor derived from it, the call throws before any member has been changed.
        if (!part) {
            throw Engine::ArgumentException("The members of '" + resolved->FullName() +
                                            "' cannot be stored into an object of type '" + runtime.FullName() +
                                            "'.");
        }
        // fill casts its void pointer straight to the resolved class, so it must get part, the
        // address of that class within the object, and not target.get().
        JsonRecordRegistry::Find(resolved->Index())->fill(*this, source, part);
        return;
    }
    if (!resolved) {
        if constexpr (JsonCustomConstructed<E>) {
            target = std::make_shared<std::remove_cv_t<E>>(ConstructCustom<std::remove_cv_t<E>>(source));
        } else if constexpr (std::is_default_constructible_v<E> && !std::is_abstract_v<E>) {
            auto made = std::make_shared<std::remove_cv_t<E>>();
            FillRecord(source, *made);
            target = std::move(made);
        } else {
            // An abstract class, or one without a parameterless or custom construction, cannot be
            // made from its declared type alone, so the pointer becomes null.
            target = nullptr;
        }
        return;
    }
    const JsonRecordOps* ops = JsonRecordRegistry::Find(resolved->Index());
    std::shared_ptr<void> made = ops->make(*this, source);
    void* base = made ? resolved->CastTo(made.get(), declared) : nullptr;
    // The new pointer shares ownership with made but points at its E part, whose address may
    // differ from the start of the object. The object is therefore destroyed as the class it was
    // made as, even if E has no virtual destructor.
    target = base ? std::shared_ptr<E>(made, static_cast<E*>(base)) : nullptr;
}

template <class T>
T UnsafeConverter::ConvertNew(const JsonObject& source, const FieldMeta* field) {
    // Kept apart from the default path because a class with a custom construction need not have a
    // parameterless constructor, and T{} would then not compile.
    if constexpr (JsonCustomConstructed<T>) {
        return ConstructCustom<T>(source);
    } else {
        T value = GetDefaultValue<T>();
        ConvertTo(source, value, field);
        return value;
    }
}

template <class T>
T UnsafeConverter::ConstructCustom(const JsonObject& source) {
    const auto& fields = detail::FieldsOf<T>();
    using Fields = std::remove_cvref_t<decltype(fields)>;
    constexpr std::size_t argumentCount = T::JsonConstruction.fieldNames.size();
    const JsonMap& dict = source.DictValue();
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> T {
        // Maps each constructor argument to the position of its field: with fields _a, _b and
        // construction names "_b", "_a" it holds 1, 0 and the closing 0. That last element is
        // never used as an argument; it keeps the array from having length zero when no names are
        // given.
        constexpr std::size_t indices[] = {detail::OwnFieldIndex<T>(T::JsonConstruction.fieldNames[I])..., 0};
        static_assert(((indices[I] < std::tuple_size_v<Fields>) && ...),
                      "a construction field name names no own field of the record");
        using Args = std::tuple<typename std::tuple_element_t<indices[I], Fields>::ValueType...>;
        // Each argument: its member's entry converted, or the member type's default when the text has none.
        auto argument = [&]<std::size_t K>() {
            const auto& desc = std::get<indices[K]>(fields);
            using M = std::tuple_element_t<K, Args>;
            // The same precedence as in FindMember, field name before alias, but without a hint,
            // since the constructor's order need not follow the text.
            auto found = dict.find(desc.meta.name);
            if (found == dict.end() && desc.meta.alias) found = dict.find(desc.meta.alias);
            if (found == dict.end()) return GetDefaultValue<M>();
            return ConvertNew<M>(found->second, &desc.meta);
        };
        if constexpr (std::is_constructible_v<T, std::tuple_element_t<I, Args>...>) {
            T made(argument.template operator()<I>()...);
            // Every member the text names then takes its value as read from the text alone, not merged into what
            // the constructor left there.
            FillRecord(source, made, true);
            return made;
        } else {
            // Whether a constructor fits is known at compile time, yet the error is raised when
            // such a record is read, so registering or merely mentioning the class still compiles.
            throw Engine::InvalidOperationException("No constructor of '" + Engine::TypeOf<T>().FullName() +
                                                    "' takes the members named for its construction.");
        }
    }(std::make_index_sequence<argumentCount>{});
}

template <class E>
void UnsafeConverter::FillShared(const JsonObject& source, std::shared_ptr<E>& target) {
    if constexpr (JsonRecord<E> && std::is_polymorphic_v<E>) {
        // Applies when the object's class is more derived than E and the text does not name a
        // class. ConvertTo would then fill just the members visible through E; a null target or a
        // "__type" entry is left to ConvertTo.
        if (target && !source.DictValue().contains("__type") && typeid(*target) != typeid(E)) {
            if (const JsonRecordOps* ops = JsonRecordRegistry::Find(std::type_index(typeid(*target)))) {
                // fill expects the address of the complete object, which this cast gives; passing
                // target.get() would be wrong wherever E is not at the object's start.
                ops->fill(*this, source, dynamic_cast<void*>(const_cast<std::remove_cv_t<E>*>(target.get())));
                return;
            }
        }
    }
    ConvertTo(source, target);
}

namespace detail {
template <class T>
void FillRecordErased(UnsafeConverter& converter, const JsonObject& source, void* object) {
    // A cast from void* adjusts nothing, so object must already be the address of a T, not of one
    // of its bases.
    converter.FillRecord(source, *static_cast<T*>(object));
}

template <class T>
std::shared_ptr<void> MakeRecordErased(UnsafeConverter& converter, const JsonObject& source) {
    if constexpr (JsonCustomConstructed<T>) {
        // The record is built as a value and then moved or copied into shared storage, so T needs
        // a usable move or copy constructor.
        return std::static_pointer_cast<void>(std::make_shared<T>(converter.ConvertNew<T>(source)));
    } else {
        // Null when T cannot be made without arguments; the null is passed on, and
        // ConvertClassPointer then stores a null pointer.
        std::shared_ptr<void> made = CreateRecordErased<T>();
        if (made) converter.FillRecord(source, *static_cast<T*>(made.get()));
        return made;
    }
}
}  // namespace detail

template <class T, class... Bases>
void JsonRecordRegistrar<T, Bases...>::Register() {
    // The key is the class's typeid, the same one FillShared gets from a live object. The create
    // entry is set for every class; for one without a parameterless constructor it is the call
    // that returns null.
    JsonRecordRegistry::Add(std::type_index(typeid(T)),
                            JsonRecordOps{&detail::WriteRecordErased<T>, &detail::FillRecordErased<T>,
                                          &detail::CreateRecordErased<T>, &detail::MakeRecordErased<T>});
}

}  // namespace Kovrin::Tamber::Tools
