/*
 * Converts between 32 hexadecimal digits and two 64-bit halves, with the first 16 digits in high
 * and the rest in low.
 */
#include "Engine/AssetCache/Hash128.h"

namespace Engine {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Hash128 Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return {};
    Hash128 hash;
    for (std::size_t i = 0; i < 32; ++i) {
        const int value = HexValue(text[i]);
        // Returns a fresh zero hash, so the digits read so far do not leak out as a partial value.
        if (value < 0) return {};
        std::uint64_t& half = i < 16 ? hash.high : hash.low;
        // Each digit pushes the earlier ones up four bits: "1f" at the start gives 1, then 1 * 16
        // + 15 = 31.
        half = (half << 4) | static_cast<std::uint64_t>(value);
    }
    return hash;
}

std::string Hash128::ToString() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        // The shift runs from 60 down to 0, so the most significant digit is written first.
        text[static_cast<std::size_t>(i)] = Digits[(high >> (60 - 4 * i)) & 0xF];
        text[static_cast<std::size_t>(16 + i)] = Digits[(low >> (60 - 4 * i)) & 0xF];
    }
    return text;
}

}  // namespace Engine
