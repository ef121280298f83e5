#pragma once
// gzip (RFC 1952) in memory.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Core::GZip {

using Bytes = std::vector<std::uint8_t>;

// At least two bytes, the first two 0x1F 0x8B.
bool IsGZip(const Bytes& bytes);
// One gzip member at the default ("optimal") level. Throws Engine::InvalidOperationException on failure.
Bytes Compress(std::string_view data);
// Inflates the first gzip member; bytes after its end are ignored. Throws Engine::FormatException when the data
// is not a whole gzip member.
Bytes Decompress(const Bytes& bytes);

}  // namespace Kovrin::Tamber::Core::GZip
