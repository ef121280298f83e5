#pragma once
// Reading a text straight into a typed value in one pass, without building its tree first: objects go into records
// and text-keyed maps, arrays into vectors, texts into strings, and a member that the record does not have is passed
// over without being kept. Every other value (a number, a word, an enumeration, a variant, a shared record...) is read
// by the tree reader's own steps and converted by the tree converter, so it becomes exactly what it becomes there.
//
// Where one pass could give another result than the tree followed by the converter — a repeated member or map key,
// a member named by its alias and then by its name, a name that several fields answer to, text that the tree reader
// reads as none or fails on, a conversion that throws — Read gives up and returns false; the caller then reads the
// text through the tree, which gives the value or the error it always gave. Read only fills a fresh value that the
// caller drops when it gives up.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Tamber/Json/JsonConverter.h"
#include "Tamber/Json/JsonParser.h"

namespace Kovrin::Tamber::Tools {

namespace detail {
template <class T>
struct IsStdVector : std::false_type {};
template <class E, class A>
struct IsStdVector<std::vector<E, A>> : std::true_type {};

// Maps whose entries one pass can append: text keys, in a map that starts empty.
template <class T>
concept DirectMap = MapLike<T> && std::is_same_v<typename T::key_type, std::string>;
// Records filled member by member as their object is read.
template <class T>
concept DirectRecord = JsonRecord<T> && !JsonCustomConstructed<T> && !MapLike<T> && !ListLike<T>;
}  // namespace detail

class DirectReader {
public:
    DirectReader(std::string_view json, UnsafeConverter& converter) : _parser(json), _converter(converter) {}

    // Reads the first value of the text into `target`, which holds the value a new T starts from; false when the
    // text must be read through the tree instead (`target` is then left half-read).
    template <class T>
    bool Read(T& target) {
        try {
            ReadValue(_parser.NextToken(), target, nullptr);
            return _parser._failure == SafeParser::Failure::None;
        } catch (...) {
            // Giving up, a failed conversion or a failure to allocate: the tree reader decides what the text gives.
            return false;
        }
    }

private:
    using Token = SafeParser::Token;
    struct GiveUp {};

    // The largest number of members of a record read in one pass (one bit each per object).
    static constexpr std::size_t kMaxFields = 64;
    // The most elements or entries a vector or map read into a member makes room for before its first.
    static constexpr std::size_t kMemberRoomLimit = 4096;

    // Reads the value starting with `token` into `target`. `room`, when given, is the number of elements or entries
    // that the last value read at this place held, which a vector or map makes room for and then updates.
    template <class T>
    void ReadValue(Token token, T& target, const FieldMeta* field, std::size_t* room = nullptr);
    // The names and aliases of a record's members, in the order the converter visits them.
    struct FieldKeys {
        std::string_view name;
        std::string_view alias;
        bool hasAlias = false;
        bool ignore = false;
        // Reads the value into the member of a record (skips it for a constant member).
        void (*read)(DirectReader& reader, Token token, void* record, FieldKeys& field) = nullptr;
        // The member's descriptor, which lives as long as the program.
        const void* desc = nullptr;
        // The length of the vector or map read into the member last (on this thread).
        std::size_t room = 0;
    };
    struct RecordKeys {
        int mask = 0;
        std::vector<FieldKeys> fields;
        // No name or alias of a member that is read is the name or alias of another.
        bool distinct = true;
    };
    static constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

    template <class T>
    static RecordKeys& KeysOf(int mask);
    template <class T, class Desc>
    static void ReadField(DirectReader& reader, Token token, void* record, FieldKeys& keys) {
        if constexpr (std::is_const_v<typename Desc::MemberType>) {
            (void)record;
            (void)keys;
            reader.Skip(token);
        } else {
            const Desc& field = *static_cast<const Desc*>(keys.desc);
            reader.ReadValue(token, MemberRef(field, *static_cast<T*>(record)), &field.meta, &keys.room);
        }
    }
    static bool KeysDistinct(const std::vector<FieldKeys>& fields);
    // Whether the member answers to `key`, by its name (byName set) or its alias. Names are short: compared byte by
    // byte after their lengths.
    static bool Answers(const FieldKeys& field, std::string_view key, bool& byName) {
        if (field.ignore) return false;
        if (SameKey(key, field.name)) {
            byName = true;
            return true;
        }
        if (field.hasAlias && SameKey(key, field.alias)) {
            byName = false;
            return true;
        }
        return false;
    }
    static bool SameKey(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    // The member that `key` names (the one at `hint` tried first), kNoField for none; gives up when several answer
    // to it.
    static std::size_t FindField(const RecordKeys& keys, std::string_view key, std::size_t hint, bool& byName) {
        if (keys.distinct && hint < keys.fields.size() && Answers(keys.fields[hint], key, byName)) return hint;
        return SearchField(keys, key, byName);
    }
    static std::size_t SearchField(const RecordKeys& keys, std::string_view key, bool& byName);

    template <class T>
    void ReadRecord(T& record);
    template <class V>
    void ReadVector(V& target, std::size_t* room);
    template <class M>
    void ReadMap(M& target, std::size_t* room);
    template <class V>
    void ReadVariantText(V& target);
    template <class V>
    void ReadVariantNumber(V& target, const FieldMeta* field);
    // A new E read from the value, as the converter makes a new element.
    template <class E>
    E ReadNew(Token token);
    // The same, read in its place at the end of the vector.
    template <class V>
    void ReadElement(V& target, Token token);
    // The value read by the tree reader and converted into `target`.
    template <class T>
    void ReadGeneral(Token token, T& target, const FieldMeta* field) {
        _parser.ReadValue(token, [&](auto&&... made) {
            const JsonObject value(std::forward<decltype(made)>(made)...);
            CheckFailure();
            ConvertValue(value, target, field);
        });
    }
    template <class T>
    void ConvertValue(const JsonObject& value, T& target, const FieldMeta* field) {
        _converter.ConvertTo(value, target, field);
    }
    // The index of the variant's first alternative that `Kind` holds for (the size of the variant when none does).
    template <class V, template <class> class Kind>
    static constexpr std::size_t FirstAlternative() {
        return []<std::size_t... I>(std::index_sequence<I...>) {
            std::size_t found = sizeof...(I);
            ((found == sizeof...(I) && Kind<std::variant_alternative_t<I, V>>::value ? found = I : 0), ...);
            return found;
        }(std::make_index_sequence<std::variant_size_v<V>>{});
    }
    // The kinds of alternative that the converter gives a text, a boolean, an integer and a float.
    template <class A>
    struct IsText : std::is_same<A, std::string> {};
    template <class A>
    struct IsBoolean : std::is_same<A, bool> {};
    template <class A>
    struct IsInteger : std::bool_constant<detail::Integer<A>> {};
    template <class A>
    struct IsFloating : std::bool_constant<detail::Floating<A>> {};
    template <class V>
    static constexpr std::size_t TextAlternative() {
        return FirstAlternative<V, IsText>();
    }

    // Whether the value starting with this token, read into the optional's value, is never none: a string, a number
    // or a boolean (unless the text fails, which gives up); an object or array only where this reader's own steps
    // read it into the value, since they give up wherever the tree reader reads an ill-formed container as none.
    template <class O>
    static bool NeverNone(Token token, const O& target) {
        using U = typename O::value_type;
        if (token == Token::String || token == Token::Number || token == Token::True || token == Token::False)
            return true;
        if (token == Token::CurlyOpen) {
            if constexpr (detail::DirectRecord<U>) return true;
            if constexpr (detail::DirectMap<U>) return !target || target->empty();
        }
        if constexpr (detail::IsStdVector<U>::value) return token == Token::SquaredOpen;
        return false;
    }

    void ReadString(std::string& target) {
        if (const std::size_t end = _parser.PlainStringEnd(); end != std::string_view::npos) {
            target.assign(_parser._json.data() + _parser._pos + 1, end - _parser._pos - 1);
            _parser._pos = end + 1;
            return;
        }
        target = _parser.ParseString();
        CheckFailure();
    }
    // A member name at the current position: a view of the text, or of `escaped` when it holds escapes.
    std::string_view ReadKey(std::string& escaped) {
        if (const std::size_t end = _parser.PlainStringEnd(); end != std::string_view::npos) {
            const std::string_view key = _parser._json.substr(_parser._pos + 1, end - _parser._pos - 1);
            _parser._pos = end + 1;
            return key;
        }
        escaped = _parser.ParseString();
        CheckFailure();
        return escaped;
    }
    // The colon after a member name, and the token of the member's value.
    Token ReadColon() {
        if (_parser._pos >= _parser._json.size() || _parser._json[_parser._pos] != ':') {
            if (_parser.NextToken() != Token::Colon) throw GiveUp{};
        }
        ++_parser._pos;
        return ValueToken();
    }
    // The token of a value, its common first bytes tested one by one before the token step.
    Token ValueToken() {
        const Token token = _parser.ValueTokenHere();
        return token == Token::None ? _parser.NextToken() : token;
    }
    // The next token within an object or an array, as the token step gives it. The bytes that stand there in a
    // well-formed text are tested one by one, in the order in which they are most often met: each test is a branch of
    // its own, which follows the regular shape of records better than one jump on the byte.
    Token MemberToken() {
        if (_parser._pos < _parser._json.size() && _parser._failure == SafeParser::Failure::None) {
            const char c = _parser._json[_parser._pos];
            if (c == '"') return Token::String;
            if (c == ',') {
                ++_parser._pos;
                return Token::Comma;
            }
            if (c == '}') {
                ++_parser._pos;
                return Token::CurlyClose;
            }
        }
        return _parser.NextToken();
    }
    Token ElementToken() {
        if (_parser._pos < _parser._json.size() && _parser._failure == SafeParser::Failure::None) {
            const char c = _parser._json[_parser._pos];
            if (c == ',') {
                ++_parser._pos;
                return Token::Comma;
            }
            if (c == ']') {
                ++_parser._pos;
                return Token::SquaredClose;
            }
        }
        return ValueToken();
    }
    // Reads an object, calling member(name, token of the value) for each member, which reads or skips the value.
    template <class F>
    void ReadMembers(F&& member);
    // Reads an array, calling element(token) for each element, which reads or skips it.
    template <class F>
    void ReadElements(F&& element);
    // Enters an object or array (past its opening bracket); gives up where the tree reader would nest too deep.
    void Enter();
    void Leave() { --_parser._depth; }
    void Skip(Token token);
    void SkipObject();
    void SkipArray();
    void CheckFailure() const {
        if (_parser._failure != SafeParser::Failure::None) throw GiveUp{};
    }

    SafeParser _parser;
    UnsafeConverter& _converter;
    // The room vectors read at each depth make.
    std::vector<SafeParser::Room> _elementRooms;
};

template <class T>
void DirectReader::ReadValue(Token token, T& target, const FieldMeta* field, std::size_t* room) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (token == Token::String) return ReadString(target);
    } else if constexpr (std::is_same_v<T, bool> || detail::Integer<T> || detail::Floating<T>) {
        // Numbers and booleans converted as they are read, without a tree value between.
        if (token == Token::Number) {
            const SafeParser::Number number = _parser.ReadNumber();
            if (number.isFloat) return UnsafeConverter::FromFloat(number.real, target);
            return UnsafeConverter::FromInteger(number.integer, target);
        }
        if (token == Token::True || token == Token::False) return UnsafeConverter::FromBool(token == Token::True, target);
    } else if constexpr (detail::Enumeration<T>) {
        // An integer names the member of that value when it is in the range of the underlying type, else the first.
        using U = std::underlying_type_t<T>;
        if constexpr (detail::Integer<U>) {
            if (token == Token::Number) {
                const SafeParser::Number number = _parser.ReadNumber();
                if (number.isFloat) {
                    ConvertValue(JsonObject(number.real), target, field);
                    return;
                }
                U value = 0;
                UnsafeConverter::FromInteger(number.integer, value);
                target = static_cast<T>(value);
                return;
            }
        }
    } else if constexpr (detail::Optional<T>) {
        using U = typename T::value_type;
        if constexpr (!JsonCustomConstructed<U>) {
            // A value that may read as none empties the optional: it goes through the tree reader and the converter.
            if (NeverNone(token, target)) {
                if (target) return ReadValue(token, *target, field, room);
                U value = UnsafeConverter::GetDefaultValue<U>();
                ReadValue(token, value, field, room);
                target.emplace(std::move(value));
                return;
            }
        }
    } else if constexpr (detail::Variant<T>) {
        if (token == Token::String) {
            if constexpr (TextAlternative<T>() < std::variant_size_v<T>) return ReadVariantText(target);
        } else if (token == Token::Number) {
            return ReadVariantNumber(target, field);
        } else if (token == Token::True || token == Token::False) {
            constexpr std::size_t index = FirstAlternative<T, IsBoolean>();
            if constexpr (index < std::variant_size_v<T>) {
                target.template emplace<index>(token == Token::True);
                return;
            }
        }
    } else if constexpr (detail::IsStdVector<T>::value) {
        if (token == Token::SquaredOpen) return ReadVector(target, room);
    } else if constexpr (detail::DirectMap<T>) {
        if (token == Token::CurlyOpen && target.empty()) return ReadMap(target, room);
    } else if constexpr (detail::DirectRecord<T>) {
        if (token == Token::CurlyOpen) return ReadRecord(target);
    }
    ReadGeneral(token, target, field);
}

template <class V>
void DirectReader::ReadVariantText(V& target) {
    // The converter gives a text the variant's first text alternative: read into it in its place.
    constexpr std::size_t index = TextAlternative<V>();
    ReadString(target.template emplace<index>());
}

template <class V>
void DirectReader::ReadVariantNumber(V& target, const FieldMeta* field) {
    // The converter gives an integer the first integer alternative, a float the first floating one; a number that
    // none takes is converted as the tree converts it.
    const SafeParser::Number number = _parser.ReadNumber();
    if (number.isFloat) {
        constexpr std::size_t index = FirstAlternative<V, IsFloating>();
        if constexpr (index < std::variant_size_v<V>) {
            return UnsafeConverter::FromFloat(number.real, target.template emplace<index>());
        } else {
            return ConvertValue(JsonObject(number.real), target, field);
        }
    }
    constexpr std::size_t index = FirstAlternative<V, IsInteger>();
    if constexpr (index < std::variant_size_v<V>) {
        UnsafeConverter::FromInteger(number.integer, target.template emplace<index>());
    } else {
        ConvertValue(JsonObject(number.integer), target, field);
    }
}

template <class V>
void DirectReader::ReadElement(V& target, Token token) {
    using E = typename V::value_type;
    if constexpr (detail::DirectRecord<E>) {
        // A record is made from its default value in its place (the conversion's result initialises the element
        // itself) and read there, so it is neither moved nor destroyed once more.
        struct Default {
            operator E() const { return UnsafeConverter::GetDefaultValue<E>(); }
        };
        ReadValue(token, target.emplace_back(Default{}), nullptr);
    } else {
        target.push_back(ReadNew<E>(token));
    }
}

template <class E>
E DirectReader::ReadNew(Token token) {
    if constexpr (JsonCustomConstructed<E>) {
        JsonObject value = _parser.ParseByToken(token);
        CheckFailure();
        return _converter.ConvertNew<E>(value);
    } else {
        E value = UnsafeConverter::GetDefaultValue<E>();
        ReadValue(token, value, nullptr);
        return value;
    }
}

template <class T>
DirectReader::RecordKeys& DirectReader::KeysOf(int mask) {
    // Made once per thread and mask (one mask in practice); tables are never dropped, so a table in use stays valid
    // while a nested reading makes another.
    thread_local std::vector<std::unique_ptr<RecordKeys>> tables;
    for (const auto& table : tables) {
        if (table->mask == mask) return *table;
    }
    auto keys = std::make_unique<RecordKeys>();
    keys->mask = mask;
    ForEachMember<T>(mask, [&](const auto& desc) {
        using Desc = std::remove_cvref_t<decltype(desc)>;
        keys->fields.push_back(FieldKeys{std::string_view(desc.meta.name),
                                         desc.meta.alias ? std::string_view(desc.meta.alias) : std::string_view(),
                                         desc.meta.alias != nullptr, desc.ignore, &ReadField<T, Desc>, &desc, 0});
    });
    keys->distinct = KeysDistinct(keys->fields);
    return *tables.emplace_back(std::move(keys));
}

template <class T>
void DirectReader::ReadRecord(T& record) {
    RecordKeys& keys = KeysOf<T>(_converter.Flags());
    if (keys.fields.size() > kMaxFields) throw GiveUp{};
    // Which members were filled from their name and which from their alias.
    std::uint64_t byName = 0;
    std::uint64_t byAlias = 0;
    // The writer puts the members in their order: the one after the last found is tried first.
    std::size_t hint = 0;
    ReadMembers([&](std::string_view key, Token valueToken) {
        bool byItsName = false;
        const std::size_t found = FindField(keys, key, hint, byItsName);
        if (found == kNoField) return Skip(valueToken);
        hint = found + 1;
        const std::uint64_t bit = std::uint64_t{1} << found;
        if (byItsName) {
            // The name after the alias: the converter takes the name's value alone.
            if ((byName | byAlias) & bit) throw GiveUp{};
            byName |= bit;
        } else {
            if (byAlias & bit) throw GiveUp{};
            byAlias |= bit;
            // The alias is read only when the object has no member under the name.
            if (byName & bit) return Skip(valueToken);
        }
        FieldKeys& field = keys.fields[found];
        field.read(*this, valueToken, &record, field);
    });
}

template <class V>
void DirectReader::ReadVector(V& target, std::size_t* room) {
    V fresh{};
    // Room for as many elements as the last vector read into this member held, else as many as vectors read lately
    // at this depth held.
    const auto level = static_cast<std::size_t>(_parser._depth);
    fresh.reserve(room && *room ? std::min(*room, kMemberRoomLimit) : SafeParser::RoomAt(_elementRooms, level).recent);
    ReadElements([&](Token token) {
        if (fresh.size() == SafeParser::kRoomLimit && fresh.capacity() == SafeParser::kRoomLimit) {
            fresh.reserve(SafeParser::RoomAt(_elementRooms, level).Grown());
        }
        ReadElement(fresh, token);
    });
    SafeParser::RoomAt(_elementRooms, level).Remember(fresh.size());
    if (room) *room = fresh.size();
    target = std::move(fresh);
}

template <class M>
void DirectReader::ReadMap(M& target, std::size_t* room) {
    if constexpr (requires { target.reserve(std::size_t{}); }) {
        if (room && *room) target.reserve(std::min(*room, kMemberRoomLimit));
    }
    ReadMembers([&](std::string_view key, Token valueToken) {
        // A repeated key: the tree keeps its first place and its last value.
        auto value = ReadNew<typename M::mapped_type>(valueToken);
        if constexpr (detail::IsSpecialization<M, OrderedMap>::value) {
            if (!target.TryEmplace(key, std::move(value))) throw GiveUp{};
        } else {
            if (!target.try_emplace(std::string(key), std::move(value)).second) throw GiveUp{};
        }
    });
    if (room) *room = target.size();
}

template <class F>
void DirectReader::ReadMembers(F&& member) {
    Enter();
    std::string escaped;
    for (;;) {
        const Token token = MemberToken();
        if (token == Token::Comma) continue;
        if (token == Token::CurlyClose) break;
        // The tree reader takes any other token for the opening quote of a name, or reads the object as none.
        if (token != Token::String) throw GiveUp{};
        const std::string_view key = ReadKey(escaped);
        member(key, ReadColon());
    }
    Leave();
}

template <class F>
void DirectReader::ReadElements(F&& element) {
    Enter();
    for (;;) {
        const Token token = ElementToken();
        if (token == Token::Comma) continue;
        if (token == Token::SquaredClose) break;
        // An unknown word or a colon reads the whole array as none.
        if (token == Token::None || token == Token::Colon) throw GiveUp{};
        element(token);
    }
    Leave();
}

}  // namespace Kovrin::Tamber::Tools
