#pragma once
// UTF-8 helpers for texts that cross a byte boundary: decoding bytes the way the runtime's UTF-8 decoder does
// (every ill-formed sequence becomes U+FFFD) and moving between UTF-8 and UTF-16 code units, which is what
// "characters" count in the SDK's text operations.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Tools::Utf8 {

// The bytes as well-formed UTF-8: valid sequences are kept, each maximal ill-formed subpart becomes U+FFFD.
std::string Decode(std::string_view bytes);
std::string Decode(const std::vector<std::uint8_t>& bytes);
// UTF-16 code units of a UTF-8 text (ill-formed parts read as U+FFFD).
std::u16string ToUtf16(std::string_view text);
// UTF-8 of UTF-16 code units; a lone surrogate becomes U+FFFD.
std::string FromUtf16(std::u16string_view units);

}  // namespace Kovrin::Tamber::Tools::Utf8
