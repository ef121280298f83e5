#pragma once
// The lenient JSON reader: text into a tree of JsonObject values. It reads everything the writer produces
// (capitalised True and False, no white space) and more: optional and trailing commas, capitalised Null, unknown words
// read as none. Outside input reaches it (remote configuration, cloud data), so it never reads past the text, every
// step consumes input, and nesting deeper than MaxDepth fails the parse instead of exhausting the stack.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

    explicit SafeParser(std::string_view json) : _json(json) {}

    Token NextToken();
    JsonObject ParseValue();
    JsonObject ParseByToken(Token token);
    JsonObject ParseObject();
    JsonObject ParseArray();
    std::string ParseString();
    // Where the string opening at the current position ends (its closing quote) when it holds no escape; npos when it
    // holds one or the text ends first.
    std::size_t PlainStringEnd() const;
    std::string ParseEscapedString();
    JsonObject ParseNumber();
    std::string_view NextWord();
    void EatWhitespace();
    void Fail(Failure failure);
    static bool IsWordBreak(char c);
    // A member read but not yet in its map: the name is a view of the text or of an entry of _escapedNames.
    using Member = std::pair<std::string_view, JsonObject>;
    static std::shared_ptr<JsonMap> MoveIntoMap(std::vector<Member>& members, std::size_t capacity);

    // Members an object gathers before it moves into its map.
    static constexpr std::size_t kScratchMembers = 16;

    std::string_view _json;
    std::size_t _pos = 0;
    int _depth = 0;
    Failure _failure = Failure::None;
    // Scratch lists of the members and elements read so far, one per nesting level.
    std::vector<std::vector<Member>> _members;
    // The unescaped names of the text read so far (names with escapes are rare); they never move.
    std::deque<std::string> _escapedNames;
    std::vector<std::vector<JsonObject>> _elements;
};

}  // namespace Kovrin::Tamber::Tools
