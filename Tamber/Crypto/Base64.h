#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding), as the SDK's texts and keys use it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Tools {

class Base64 {
public:
    static std::string Encode(const std::vector<std::uint8_t>& bytes);
    static std::string Encode(std::string_view bytes);
    // Skips white space; a text that is not whole padded Base64 throws Engine::FormatException.
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Kovrin::Tamber::Tools
