#include "Tamber/Json/JsonParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Json/JsonFormat.h"

namespace Kovrin::Tamber::Tools {

namespace {

// Decrements the nesting depth when a container's reading ends.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
    ~DepthGuard() { --_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& _depth;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Collects UTF-16 code units from \u escapes into UTF-8: a high surrogate followed by a low one gives their code
// point; a surrogate without its partner gives U+FFFD.
class Utf16Joiner {
public:
    explicit Utf16Joiner(std::string& out) : _out(out) {}
    void Unit(std::uint32_t unit) {
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            Flush();
            _high = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (_high) {
                JsonFormat::AppendUtf8(_out, 0x10000 + ((_high - 0xD800) << 10) + (unit - 0xDC00));
                _high = 0;
            } else {
                JsonFormat::AppendUtf8(_out, 0xFFFD);
            }
        } else {
            Flush();
            JsonFormat::AppendUtf8(_out, unit);
        }
    }
    void Flush() {
        if (_high) {
            JsonFormat::AppendUtf8(_out, 0xFFFD);
            _high = 0;
        }
    }

private:
    std::string& _out;
    std::uint32_t _high = 0;
};

}  // namespace

JsonObject SafeParser::Execute(std::string_view json) {
    if (json.empty()) return {};
    SafeParser parser(json);
    JsonObject value = parser.ParseByToken(parser.NextToken());
    switch (parser._failure) {
        case Failure::None: return value;
        case Failure::EndOfText: throw Engine::FormatException("The JSON text ends before its value is complete.");
        case Failure::TooDeep:
            throw Engine::FormatException("The JSON text nests deeper than " + std::to_string(MaxDepth) + " levels.");
        case Failure::BadEscape: throw Engine::FormatException("Could not read a \\u escape of the JSON text.");
    }
    return value;
}

void SafeParser::Fail(Failure failure) {
    if (_failure == Failure::None) _failure = failure;
}

bool SafeParser::IsWordBreak(char c) {
    switch (c) {
        case '{':
        case '}':
        case '[':
        case ']':
        case ',':
        case ':':
        case '"': return true;
        default: return false;
    }
}

namespace {
// Byte classes of the reader, looked up once per character: word breaks, ASCII white space and bytes that start a
// longer (possibly white-space) character.
enum : unsigned char { kBreak = 1, kSpace = 2, kHigh = 4 };

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    for (char c : SafeParser::WORD_BREAK) classes[static_cast<unsigned char>(c)] |= kBreak;
    for (unsigned c = 0x09; c <= 0x0D; ++c) classes[c] |= kSpace;
    classes[0x20] |= kSpace;
    for (unsigned c = 0x80; c < 0x100; ++c) classes[c] |= kHigh;
    return classes;
}
constexpr std::array<unsigned char, 256> Classes = MakeClasses();

inline unsigned char ClassOf(char c) { return Classes[static_cast<unsigned char>(c)]; }

// White space at `at`, with the common case of a plain printable character decided inline.
inline std::size_t SpaceAt(std::string_view text, std::size_t at) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    if (c > 0x20 && c < 0x80) return 0;
    return JsonFormat::WhiteSpaceAt(text, at);
}

// Whether a word that has reached `at` ends there: the end of the text, a word break or white space.
inline bool WordEndsAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return true;
    unsigned char k = ClassOf(text[at]);
    if (k & (kBreak | kSpace)) return true;
    return (k & kHigh) && JsonFormat::WhiteSpaceAt(text, at) != 0;
}
}  // namespace

void SafeParser::EatWhitespace() {
    for (;;) {
        if (_pos >= _json.size()) return Fail(Failure::EndOfText);
        std::size_t w = SpaceAt(_json, _pos);
        if (w == 0) return;
        _pos += w;
        if (_pos >= _json.size()) return;
    }
}

std::string_view SafeParser::NextWord() {
    std::size_t start = _pos;
    const std::size_t n = _json.size();
    while (_pos < n) {
        unsigned char k = ClassOf(_json[_pos]);
        if (k & (kBreak | kSpace)) break;
        if ((k & kHigh) && JsonFormat::WhiteSpaceAt(_json, _pos) != 0) break;
        ++_pos;
    }
    return _json.substr(start, _pos - start);
}

SafeParser::Token SafeParser::NextTokenSlow() {
    // Most tokens follow the previous one directly: white space is looked for only when the next byte may be some.
    if (_pos >= _json.size() || static_cast<unsigned char>(_json[_pos] - 0x21) >= 0x5F) EatWhitespace();
    if (_pos >= _json.size() || _failure != Failure::None) return Token::None;
    if (const Token token = ByteToken(); token != Token::None) return token;
    std::string_view word = NextWord();
    if (word == "false" || word == "False") return Token::False;
    if (word == "true" || word == "True") return Token::True;
    if (word == "null" || word == "Null") return Token::Null;
    return Token::None;
}

JsonObject SafeParser::ParseByToken(Token token) {
    JsonObject value;
    ReadValue(token, [&](auto&&... made) { value = JsonObject(std::forward<decltype(made)>(made)...); });
    return value;
}

template <class Place>
void SafeParser::ReadValueHere(Place&& place) {
    // The byte at the current position decides the common values at once; the token step the rest.
    const Token token = ValueTokenHere();
    ReadValue(token == Token::None ? NextToken() : token, place);
}

std::size_t SafeParser::Room::Grown() const { return std::max(2 * kRoomLimit, std::min(large, kLargeRoomLimit)); }

void SafeParser::Room::Remember(std::size_t size) {
    // Objects and arrays of several kinds often alternate at one depth: the largest recent size is kept, within
    // bounds.
    recent = std::min(std::max(recent, size), kRoomLimit);
    if (size > kRoomLimit) large = size;
}

SafeParser::Rooms& SafeParser::ThreadRooms() {
    thread_local Rooms rooms;
    for (Room& room : rooms.members) room.recent = 1;
    for (Room& room : rooms.elements) room.recent = 1;
    return rooms;
}

SafeParser::Room& SafeParser::RoomAt(std::vector<Room>& rooms, std::size_t level) {
    if (rooms.size() <= level) rooms.resize(level + 1);
    return rooms[level];
}

namespace {
// One of 64 marks for a member name, from its length and its last byte: the members of a record mostly differ in
// either.
std::uint64_t NameMark(std::string_view name) {
    const unsigned last = name.empty() ? 0u : static_cast<unsigned char>(name.back());
    return std::uint64_t{1} << ((last + name.size() * 7) & 63);
}
}  // namespace

JsonObject SafeParser::ParseObject() {
    if (_depth >= MaxDepth) {
        Fail(Failure::TooDeep);
        return {};
    }
    DepthGuard guard(_depth);
    ++_pos;  // the "{"
    // Members go straight into the map, made at their first member for as many members as recent objects at this
    // depth had: the objects at one depth are mostly records of one kind. Each value is made in its place in the
    // map; a repeated name gets its new value in its first place.
    const auto level = static_cast<std::size_t>(_depth);
    JsonObject made = JsonObject::NewMap();
    JsonMap* map = &made.OwnMapValue();
    std::string escapedName;
    std::uint64_t marks = 0;
    const std::size_t n = _json.size();
    for (;;) {
        // Most names follow the opening bracket or a comma directly.
        if (_pos >= n || _failure != Failure::None || _json[_pos] != '"') {
            const Token token = NextToken();
            if (token == Token::None) return {};
            if (token == Token::Comma) continue;
            if (token == Token::CurlyClose) break;
        }
        // A name is kept as a view (of the text, or of its unescaped form) until its member is made, so each name is
        // copied once, into its map.
        std::string_view name;
        if (const std::size_t end = PlainStringEnd(); end != std::string_view::npos) {
            name = _json.substr(_pos + 1, end - _pos - 1);
            _pos = end + 1;
        } else {
            escapedName = ParseString();
            name = escapedName;
        }
        if (_failure != Failure::None) return {};
        if (_pos < n && _json[_pos] == ':') {
            ++_pos;
        } else {
            if (NextToken() != Token::Colon) return {};
            ++_pos;
        }
        if (map->empty()) {
            map->reserve(RoomAt(_rooms.members, level).recent);
        } else if (map->size() == kRoomLimit) {
            map->reserve(RoomAt(_rooms.members, level).Grown());
        }
        // A name whose mark is not among the marks of the names read so far is new to the map: it is appended
        // without being looked for.
        const std::uint64_t mark = NameMark(name);
        const bool surelyNew = (marks & mark) == 0;
        marks |= mark;
        ReadValueHere([&](auto&&... made) {
            if (surelyNew) {
                map->AppendNew(name, std::forward<decltype(made)>(made)...);
            } else if (!map->TryEmplace(name, std::forward<decltype(made)>(made)...)) {
                map->find(name)->second = JsonObject(std::forward<decltype(made)>(made)...);
            }
        });
        if (_failure != Failure::None) return {};
        if (_pos < n && _json[_pos] == ',') ++_pos;
    }
    RoomAt(_rooms.members, level).Remember(map->size());
    return made;
}

JsonObject SafeParser::ParseArray() {
    if (_depth >= MaxDepth) {
        Fail(Failure::TooDeep);
        return {};
    }
    DepthGuard guard(_depth);
    ++_pos;  // the "["
    // Elements are made in their place in the array, made at the first element for as many as recent arrays at this
    // depth had.
    const auto level = static_cast<std::size_t>(_depth);
    JsonObject made = JsonObject::NewArray();
    JsonArray* array = &made.OwnArrayValue();
    auto element = [&](auto&&... made) { array->emplace_back(std::forward<decltype(made)>(made)...); };
    const std::size_t n = _json.size();
    for (;;) {
        Token token = ValueTokenHere();
        if (token == Token::None) {
            token = NextToken();
            if (token == Token::None) return {};
            if (token == Token::Comma) continue;
            if (token == Token::SquaredClose) break;
            if (token == Token::Colon) {
                // A colon in element position is ill-formed; the token step does not consume it, so it is consumed
                // here and the array reads as none (reading it as an element would never advance).
                ++_pos;
                return {};
            }
        }
        if (array->empty()) {
            array->reserve(RoomAt(_rooms.elements, level).recent);
        } else if (array->size() == kRoomLimit) {
            array->reserve(RoomAt(_rooms.elements, level).Grown());
        }
        ReadValue(token, element);
        if (_failure != Failure::None) return {};
        if (_pos < n && _json[_pos] == ',') ++_pos;
    }
    RoomAt(_rooms.elements, level).Remember(array->size());
    return made;
}

std::string SafeParser::ParseString() {
    // The common string has no escape and is taken in one piece. The opening quote is passed over whatever character
    // stands there; a key read after a word that ended the text starts past its end, and nothing is read.
    if (const std::size_t end = PlainStringEnd(); end != std::string_view::npos) {
        std::string out(_json.data() + _pos + 1, end - _pos - 1);
        _pos = end + 1;
        return out;
    }
    ++_pos;
    return ParseEscapedString();
}

std::string SafeParser::ParseEscapedString() {
    std::string out;
    Utf16Joiner units(out);
    const std::size_t n = _json.size();
    while (_pos < n) {
        // Plain characters go in one run.
        const std::size_t run = StringStopFrom(_json, _pos);
        if (run > _pos) {
            units.Flush();
            out.append(_json.data() + _pos, run - _pos);
            _pos = run;
            if (_pos >= n) break;
        }
        char c = _json[_pos++];
        if (c == '"') break;
        // A backslash.
        if (_pos >= n) break;
        char e = _json[_pos++];
        switch (e) {
            case '"':
            case '\\':
            case '/': units.Flush(); out += e; break;
            case 'b': units.Flush(); out += '\b'; break;
            case 'f': units.Flush(); out += '\f'; break;
            case 'n': units.Flush(); out += '\n'; break;
            case 'r': units.Flush(); out += '\r'; break;
            case 't': units.Flush(); out += '\t'; break;
            case 'u': {
                if (_pos + 4 > n) {
                    Fail(Failure::EndOfText);
                    return {};
                }
                std::uint32_t unit = 0;
                for (int k = 0; k < 4; ++k) {
                    int h = HexValue(_json[_pos + static_cast<std::size_t>(k)]);
                    if (h < 0) {
                        Fail(Failure::BadEscape);
                        return {};
                    }
                    unit = unit * 16 + static_cast<std::uint32_t>(h);
                }
                _pos += 4;
                units.Unit(unit);
                break;
            }
            default: break;  // an unknown escape drops both characters
        }
    }
    units.Flush();
    return out;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowers = [] {
    std::array<double, 23> powers{};
    double p = 1;
    for (double& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();
}  // namespace

SafeParser::Number SafeParser::ReadNumber() {
    // The forms the writer produces (an optional minus, digits, and a point with digits) are read on the spot; any
    // other word goes through the general number readers.
    const std::size_t start = _pos;
    const std::size_t n = _json.size();
    const bool negative = _json[start] == '-';
    std::size_t at = negative ? start + 1 : start;
    const std::size_t digitsFrom = at;
    std::uint64_t magnitude = 0;
    while (at < n && IsDigit(_json[at]) && at - digitsFrom < 18) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(_json[at] - '0');
        ++at;
    }
    if (at > digitsFrom) {
        if (WordEndsAt(_json, at)) {
            _pos = at;
            const auto value = static_cast<std::int64_t>(magnitude);
            return Number::Integer(negative ? -value : value);
        }
        if (_json[at] == '.') {
            std::size_t end = at + 1;
            while (end < n && IsDigit(_json[end])) ++end;
            const std::size_t fraction = end - at - 1;
            if (fraction > 0 && WordEndsAt(_json, end)) {
                // Digits that make an integer a double holds exactly, over a power of ten it holds exactly: one
                // division, correctly rounded, gives the correctly rounded value of the text, as the general
                // reader does.
                if ((at - digitsFrom) + fraction <= 19 && fraction < kExactPowers.size()) {
                    std::uint64_t mantissa = magnitude;
                    for (std::size_t k = at + 1; k < end; ++k)
                        mantissa = mantissa * 10 + static_cast<std::uint64_t>(_json[k] - '0');
                    if (mantissa <= (std::uint64_t{1} << 53)) {
                        _pos = end;
                        const double value = static_cast<double>(mantissa) / kExactPowers[fraction];
                        return Number::Real(negative ? -value : value);
                    }
                }
                double value = 0;
                auto [stop, ec] = std::from_chars(_json.data() + start, _json.data() + end, value);
                if (ec == std::errc() && stop == _json.data() + end) {
                    _pos = end;
                    return Number::Real(value);
                }
            }
        }
    }
    std::string_view word = NextWord();
    if (word.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t value = 0;
        if (!JsonFormat::ParseWordInteger(word, value)) value = 0;
        return Number::Integer(value);
    }
    double value = 0;
    if (!JsonFormat::ParseWordFloat(word, value)) value = 0;
    return Number::Real(value);
}

}  // namespace Kovrin::Tamber::Tools
