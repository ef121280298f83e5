#include "Tamber/Crypto/TamberEncryption.h"

#include "Tamber/Crypto/Base64.h"
#include "Tamber/Crypto/Utf8.h"

namespace Kovrin::Tamber::Tools {

namespace {
constexpr std::uint32_t kDelta = 0x9E3779B9u;

std::uint32_t Mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e,
                 const std::uint32_t* k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

std::uint32_t Rounds(std::size_t n) { return static_cast<std::uint32_t>(6 + 52 / n); }
}  // namespace

std::vector<std::uint32_t> TamberEncryption::ToLongs(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint32_t> words((size + 3) / 4, 0);
    for (std::size_t i = 0; i < size; ++i) words[i / 4] |= std::uint32_t{data[i]} << (8 * (i % 4));
    return words;
}

TamberEncryption::Bytes TamberEncryption::ToBytes(const std::vector<std::uint32_t>& words) {
    Bytes bytes(words.size() * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    }
    return bytes;
}

std::vector<std::uint32_t> TamberEncryption::PrepareKey(std::string_view key) {
    std::u16string units = Utf8::ToUtf16(key);
    while (!units.empty() && units.size() < 16) units += units;
    const std::string first16 = Utf8::FromUtf16(std::u16string_view(units).substr(0, 16));
    std::vector<std::uint32_t> words =
        ToLongs(reinterpret_cast<const std::uint8_t*>(first16.data()), first16.size());
    words.resize(4, 0);
    return words;
}

TamberEncryption::Bytes TamberEncryption::Encrypt(const Bytes& bytes, std::string_view key) {
    if (bytes.empty() || key.empty()) return bytes;
    const std::vector<std::uint32_t> k = PrepareKey(key);
    std::vector<std::uint32_t> v = ToLongs(bytes);
    if (v.size() == 1) v.push_back(0);
    const std::size_t n = v.size();
    std::uint32_t rounds = Rounds(n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        for (std::size_t p = 0; p < n; ++p) {
            const std::uint32_t y = v[(p + 1) % n];
            v[p] += Mx(sum, y, z, p, e, k.data());
            z = v[p];
        }
    }
    return ToBytes(v);
}

TamberEncryption::Bytes TamberEncryption::Decrypt(const Bytes& bytes, std::string_view key) {
    if (bytes.empty() || key.empty()) return bytes;
    const std::vector<std::uint32_t> k = PrepareKey(key);
    std::vector<std::uint32_t> v = ToLongs(bytes);
    const std::size_t n = v.size();
    std::uint32_t sum = Rounds(n) * kDelta;
    std::uint32_t y = v[0];
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::uint32_t z = 0;
        for (std::size_t p = n - 1; p > 0; --p) {
            z = v[p - 1];
            v[p] -= Mx(sum, y, z, p, e, k.data());
            y = v[p];
        }
        z = v[n - 1];
        v[0] -= Mx(sum, y, z, 0, e, k.data());
        y = v[0];
        sum -= kDelta;
    }
    return ToBytes(v);
}

std::string TamberEncryption::Encrypt(std::string_view text, std::string_view key) {
    if (text.empty() || key.empty()) return std::string(text);
    const std::string utf8 = Utf8::Decode(text);
    return Base64::Encode(Encrypt(Bytes(utf8.begin(), utf8.end()), key));
}

std::string TamberEncryption::Decrypt(std::string_view text, std::string_view key) {
    if (text.empty() || key.empty()) return std::string(text);
    return Utf8::Decode(Decrypt(Base64::Decode(text), key));
}

}  // namespace Kovrin::Tamber::Tools
