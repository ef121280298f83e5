#include "Tamber/Json/JsonParser.h"

#include <cstdint>
#include <memory>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Json/JsonFormat.h"

namespace Kovrin::Tamber::Tools {

namespace {

[[noreturn]] void EndOfText() { throw Engine::FormatException("The JSON text ends before its value is complete."); }

class DepthGuard {
public:
    explicit DepthGuard(int& depth) : _depth(depth) {
        if (++_depth > SafeParser::MaxDepth) {
            --_depth;
            throw Engine::FormatException("The JSON text nests deeper than " + std::to_string(SafeParser::MaxDepth) +
                                          " levels.");
        }
    }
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
    return parser.ParseByToken(parser.NextToken());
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
// White space at `at`, with the common case of a plain printable character decided inline.
inline std::size_t SpaceAt(std::string_view text, std::size_t at) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    if (c > 0x20 && c < 0x80) return 0;
    return JsonFormat::WhiteSpaceAt(text, at);
}
}  // namespace

char SafeParser::PeekChar() const {
    if (_pos >= _json.size()) EndOfText();
    return _json[_pos];
}

void SafeParser::EatWhitespace() {
    for (;;) {
        PeekChar();
        std::size_t w = SpaceAt(_json, _pos);
        if (w == 0) return;
        _pos += w;
        if (_pos >= _json.size()) return;
    }
}

std::string_view SafeParser::NextWord() {
    std::size_t start = _pos;
    while (_pos < _json.size() && !IsWordBreak(_json[_pos]) && SpaceAt(_json, _pos) == 0) ++_pos;
    return _json.substr(start, _pos - start);
}

SafeParser::Token SafeParser::NextToken() {
    EatWhitespace();
    if (_pos >= _json.size()) return Token::None;
    char c = _json[_pos];
    switch (c) {
        case '"': return Token::String;
        case ':': return Token::Colon;
        case '[': return Token::SquaredOpen;
        case '{': return Token::CurlyOpen;
        case ',': ++_pos; return Token::Comma;
        case ']': ++_pos; return Token::SquaredClose;
        case '}': ++_pos; return Token::CurlyClose;
        default: break;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Token::Number;
    std::string_view word = NextWord();
    if (word == "false" || word == "False") return Token::False;
    if (word == "true" || word == "True") return Token::True;
    if (word == "null" || word == "Null") return Token::Null;
    return Token::None;
}

JsonObject SafeParser::ParseValue() { return ParseByToken(NextToken()); }

JsonObject SafeParser::ParseByToken(Token token) {
    switch (token) {
        case Token::String: return JsonObject(ParseString());
        case Token::Number: return ParseNumber();
        case Token::CurlyOpen: return ParseObject();
        case Token::SquaredOpen: return ParseArray();
        case Token::True: return JsonObject(true);
        case Token::False: return JsonObject(false);
        default: return {};
    }
}

JsonObject SafeParser::ParseObject() {
    DepthGuard guard(_depth);
    ++_pos;  // the "{"
    auto map = std::make_shared<JsonMap>();
    map->reserve(4);
    for (;;) {
        Token token = NextToken();
        if (token == Token::None) return {};
        if (token == Token::Comma) continue;
        if (token == Token::CurlyClose) return JsonObject(std::move(map));
        std::string name = ParseString();
        if (NextToken() != Token::Colon) return {};
        ++_pos;  // the ":"
        JsonObject value = ParseValue();
        map->InsertOrAssign(std::move(name), std::move(value));
    }
}

JsonObject SafeParser::ParseArray() {
    DepthGuard guard(_depth);
    ++_pos;  // the "["
    auto array = std::make_shared<JsonArray>();
    array->reserve(4);
    for (;;) {
        Token token = NextToken();
        if (token == Token::None) return {};
        if (token == Token::Comma) continue;
        if (token == Token::SquaredClose) return JsonObject(std::move(array));
        if (token == Token::Colon) {
            // A colon in element position is ill-formed; the token step does not consume it, so it is consumed here
            // and the array reads as none (reading it as an element would never advance).
            ++_pos;
            return {};
        }
        array->push_back(ParseByToken(token));
    }
}

std::string SafeParser::ParseString() {
    std::string out;
    Utf16Joiner units(out);
    ++_pos;  // the opening quote, whatever character stands there
    const std::size_t n = _json.size();
    while (_pos < n) {
        // Plain characters go in one run.
        std::size_t run = _pos;
        while (run < n && _json[run] != '"' && _json[run] != '\\') ++run;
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
                if (_pos + 4 > n) EndOfText();
                std::uint32_t unit = 0;
                for (int k = 0; k < 4; ++k) {
                    int h = HexValue(_json[_pos + static_cast<std::size_t>(k)]);
                    if (h < 0) throw Engine::FormatException("Could not read a \\u escape of the JSON text.");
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

JsonObject SafeParser::ParseNumber() {
    std::string_view word = NextWord();
    if (word.find_first_of(".eE") == std::string_view::npos) {
        std::int64_t value = 0;
        if (!JsonFormat::ParseWordInteger(word, value)) value = 0;
        return JsonObject(value);
    }
    double value = 0;
    if (!JsonFormat::ParseWordFloat(word, value)) value = 0;
    return JsonObject(value);
}

}  // namespace Kovrin::Tamber::Tools
