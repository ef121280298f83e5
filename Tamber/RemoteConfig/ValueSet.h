#pragma once
// The value-set text: the one form in which the local defaults, the stored values of the last fetch and the admin
// overrides are kept. Each entry is the key, the separator U+222B and the value; entries are joined by a line feed,
// with none after the last. A key holds neither a line feed nor U+222B; a value holds no U+222B but may hold line
// feeds (the reader takes the text after the last line feed before a separator as the next key). The empty text is
// the empty set. The writer leaves out, with a warning, any entry the format cannot hold.
//
//   ValueSet values = ValueSetText::Read(text);     // FormatException / DuplicateKeyException on a broken text
//   std::string text = ValueSetText::Write(values);
//
// Reading is strict about the two ways a text can break the format, a piece between two separators without a line
// feed and a key given twice: the read fails as a whole and the caller's guard decides what follows.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Core {

// Key -> value text; looked up by text views without copies.
using ValueSet = std::map<std::string, std::string, std::less<>>;

class ValueSetText {
public:
    static constexpr std::string_view KEY_VALUE_SEPARATOR = "\xE2\x88\xAB";  // U+222B, UTF-8
    static constexpr char CONFIG_SEPARATOR = '\n';

    // The set written in the text. The text is trimmed of white space at both ends first.
    static ValueSet Read(std::string_view text);
    // The set as text, entries in key order. An entry the text cannot hold (a key holding a line feed or U+222B, a
    // value holding U+222B) is left out with a warning, so that the text always reads back as the rest of the set.
    static std::string Write(const ValueSet& values);
    // Whether Write keeps the entry.
    static bool CanWrite(std::string_view key, std::string_view value);
};

}  // namespace Kovrin::Tamber::Core
