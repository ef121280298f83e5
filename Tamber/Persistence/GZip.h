#pragma once
// gzip (RFC 1952) in memory.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Core::GZip {

using Bytes = std::vector<std::uint8_t>;

// At least two bytes, the first two 0x1F 0x8B.
bool IsGZip(const Bytes& bytes);
// One gzip member at the default ("optimal") level. Throws Engine::InvalidOperationException on failure.
Bytes Compress(std::string_view data);

// Compress kept for many uses: its state (about 256 KB) is made once and reset between members, which gives the same
// bytes as a new one. Not shared between threads.
class Compressor {
public:
    Compressor();
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // The bytes of Compress(data), into `out` (its old content replaced, its room kept). Throws as Compress does;
    // `out` is then unspecified.
    void Compress(std::string_view data, Bytes& out);

private:
    struct State;
    std::unique_ptr<State> _state;
};

// Inflates the first gzip member; bytes after its end are ignored. Throws Engine::FormatException when the data
// is not a whole gzip member.
Bytes Decompress(const Bytes& bytes);

}  // namespace Kovrin::Tamber::Core::GZip
