#pragma once
// The 128-bit version hash of an asset bundle, written as 32 hexadecimal digits. Text that is not exactly 32
// hexadecimal digits parses to the all-zero hash, which counts as invalid. ToString always gives lower-case digits,
// so a parsed hash is safe to use as a folder name.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

struct Hash128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    static Hash128 Parse(std::string_view text);
    bool IsValid() const { return high != 0 || low != 0; }
    std::string ToString() const;
    friend bool operator==(const Hash128&, const Hash128&) = default;
};

}  // namespace Engine
