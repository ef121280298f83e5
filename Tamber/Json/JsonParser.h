#pragma once
// The lenient JSON reader: text into a tree of JsonObject values. It reads everything the writer produces
// (capitalised True and False, no white space) and more: optional and trailing commas, capitalised Null, unknown words
// read as none. Outside input reaches it (remote configuration, cloud data), so it never reads past the text, every
// step consumes input, and nesting deeper than MaxDepth fails the parse instead of exhausting the stack.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::Tools {

class SafeParser {
public:
    enum class Token {
        None = 0,
        CurlyOpen = 1,
        CurlyClose = 2,
        SquaredOpen = 3,
        SquaredClose = 4,
        Colon = 5,
        Comma = 6,
        String = 7,
        Number = 8,
        True = 9,
        False = 10,
        Null = 11,
    };

    // Arrays and objects nested deeper than this fail the parse.
    static constexpr int MaxDepth = 256;
    // The seven word-break characters.
    static constexpr std::string_view WORD_BREAK = "{}[],:\"";

    // None for an empty text; else the first complete value of the text (what follows it is ignored). Throws
    // FormatException when the text ends inside an open array, object or \u escape, for a \u escape that is not four
    // hex digits, and for nesting beyond MaxDepth.
    static JsonObject Execute(std::string_view json);

private:
    // The one-pass reader of typed values walks the text with this reader's own steps.
    friend class DirectReader;

    // Why a parse failed. A failure is recorded where it is found and every level returns at once; Execute throws it,
    // so an error costs one throw however deep the text nests.
    enum class Failure { None, EndOfText, TooDeep, BadEscape };

    explicit SafeParser(std::string_view json) : _json(json), _rooms(ThreadRooms()) {}

    // The next token; brackets, commas and the first byte of strings and numbers are decided here, inline, the rest
    // (white space, words, the end of the text) by NextTokenSlow. Opening brackets, colons, strings and numbers are
    // left for their readers; closing brackets and commas are consumed.
    Token NextToken() {
        if (_pos < _json.size() && _failure == Failure::None) {
            if (const Token token = ByteToken(); token != Token::None) return token;
        }
        return NextTokenSlow();
    }
    // The token that the byte at the current position decides on its own; None for any other byte.
    Token ByteToken() {
        switch (_json[_pos]) {
            case '"': return Token::String;
            case ':': return Token::Colon;
            case '[': return Token::SquaredOpen;
            case '{': return Token::CurlyOpen;
            case ',': ++_pos; return Token::Comma;
            case ']': ++_pos; return Token::SquaredClose;
            case '}': ++_pos; return Token::CurlyClose;
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9': return Token::Number;
            default: return Token::None;
        }
    }
    Token NextTokenSlow();
    // The token of a string, number, object or array starting at the current position, from its first byte alone;
    // None for anything else (and after a failure).
    Token ValueTokenHere() const {
        if (_pos >= _json.size() || _failure != Failure::None) return Token::None;
        const char c = _json[_pos];
        if (c == '"') return Token::String;
        if (c == '-' || (c >= '0' && c <= '9')) return Token::Number;
        if (c == '{') return Token::CurlyOpen;
        if (c == '[') return Token::SquaredOpen;
        return Token::None;
    }
    // The value starting with this token.
    JsonObject ParseByToken(Token token);
    // Reads the value starting with this token and makes it through `place(arguments...)`, which constructs the
    // JsonObject in its place from what it is given (nothing for a value that reads as none).
    template <class Place>
    void ReadValue(Token token, Place&& place) {
        switch (token) {
            case Token::String: {
                // A string without escapes is made once, in its place in the value.
                const std::size_t end = PlainStringEnd();
                if (end == std::string_view::npos) return place(ParseString());
                const std::string_view text = _json.substr(_pos + 1, end - _pos - 1);
                _pos = end + 1;
                return place(text);
            }
            case Token::Number: {
                const Number number = ReadNumber();
                if (number.isFloat) return place(number.real);
                return place(number.integer);
            }
            case Token::CurlyOpen: return place(ParseObject());
            case Token::SquaredOpen: return place(ParseArray());
            case Token::True: return place(true);
            case Token::False: return place(false);
            default: return place();
        }
    }
    // The same for the value at the current position, whose first byte decides the common kinds at once.
    template <class Place>
    void ReadValueHere(Place&& place);
    // The object or array opening at the current position; none when it reads as none.
    JsonObject ParseObject();
    JsonObject ParseArray();
    std::string ParseString();
    // Where the string opening at the current position ends (its closing quote) when it holds no escape; npos when it
    // holds one or the text ends first.
    std::size_t PlainStringEnd() const {
        const std::size_t stop = StringStopFrom(_json, _pos + 1);  // past the opening quote
        return stop < _json.size() && _json[stop] == '"' ? stop : std::string_view::npos;
    }
    // The position of the first quote or backslash at or after `from`, or the text's size (or `from`, when beyond it)
    // when there is none. Eight bytes are looked at in one step: a byte equal to the one searched for becomes zero
    // under the exclusive or, and the classic zero-byte test marks it (a false mark can only stand above a true one,
    // so the lowest mark is exact).
    static std::size_t StringStopFrom(std::string_view text, std::size_t from) {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highs = 0x8080808080808080u;
        const std::size_t n = text.size();
        std::size_t at = from;
#if defined(__SSE2__)
        // Sixteen bytes in one step where the machine compares them at once: most names and short texts end in the
        // first.
        const __m128i quotes = _mm_set1_epi8('"');
        const __m128i backslashes = _mm_set1_epi8('\\');
        for (; at + 16 <= n; at += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            const int marks = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(block, quotes), _mm_cmpeq_epi8(block, backslashes)));
            if (marks != 0) return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(marks)));
        }
#endif
        if constexpr (std::endian::native == std::endian::little) {
            for (; at + 8 <= n; at += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, text.data() + at, 8);
                const std::uint64_t quote = word ^ (ones * '"');
                const std::uint64_t backslash = word ^ (ones * '\\');
                const std::uint64_t marks = ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash);
                if (marks & highs) return at + static_cast<std::size_t>(std::countr_zero(marks & highs)) / 8;
            }
        }
        while (at < n && text[at] != '"' && text[at] != '\\') ++at;
        return at;
    }
    std::string ParseEscapedString();
    // A number word as the tree reads it: an integer, or a float when `isFloat`. Sixteen bytes, so it comes back in
    // registers.
    struct Number {
        union {
            std::int64_t integer;
            double real;
        };
        bool isFloat;
        static Number Integer(std::int64_t value) { return Number{{.integer = value}, false}; }
        static Number Real(double value) { return Number{{.real = value}, true}; }
    };
    Number ReadNumber();
    std::string_view NextWord();
    void EatWhitespace();
    void Fail(Failure failure);
    static bool IsWordBreak(char c);
    // The most members or elements made room for before the first is read.
    static constexpr std::size_t kRoomLimit = 16;
    // The most room made for a container grown past kRoomLimit.
    static constexpr std::size_t kLargeRoomLimit = 4096;
    // The room that objects or arrays at one depth make: at their first entry, for as many as recent ones held (the
    // largest, at most kRoomLimit); once one grows past kRoomLimit, for as many as the last one that did held (at
    // most kLargeRoomLimit).
    struct Room {
        std::size_t recent = 1;
        std::size_t large = 0;
        std::size_t Grown() const;
        void Remember(std::size_t size);
    };
    static Room& RoomAt(std::vector<Room>& rooms, std::size_t level);
    // The rooms of objects and arrays at each depth. They are kept per thread from one text to the next, so the
    // large containers of texts read again and again (a level set, a saved record) are made at their size at once;
    // the recent sizes start anew with each text.
    struct Rooms {
        std::vector<Room> members;
        std::vector<Room> elements;
    };
    static Rooms& ThreadRooms();

    std::string_view _json;
    std::size_t _pos = 0;
    int _depth = 0;
    Failure _failure = Failure::None;
    Rooms& _rooms;
};

}  // namespace Kovrin::Tamber::Tools
