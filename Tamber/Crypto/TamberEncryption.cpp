/*
 * Encrypts bytes and texts with a key, using the XXTEA block scheme over little-endian 32-bit
 * words. The in-place pair does the work; the byte overloads run it on a copy, and the text
 * overloads add UTF-8 and Base64 around those. The original length is not stored, so decrypted
 * bytes keep the zeros that encryption added. An empty input or key returns the data unchanged.
 */
#include "Tamber/Crypto/TamberEncryption.h"

#include <algorithm>

#include "Tamber/Crypto/Base64.h"
#include "Tamber/Crypto/Utf8.h"

namespace Kovrin::Tamber::Tools {

namespace {
constexpr std::uint32_t kDelta = 0x9E3779B9u;

std::uint32_t Mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e,
                 const std::uint32_t* k) {
    // Since e lies in 0 to 3, (p & 3) ^ e does too and stays within the four key words.
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Short data gets more rounds: 2 words give 32, 52 give 7, and longer data 6. Both directions must
// use the same count, and n must not be zero.
std::uint32_t Rounds(std::size_t n) { return static_cast<std::uint32_t>(6 + 52 / n); }

// Word `i` of the bytes, little-endian (one load on little-endian machines).
std::uint32_t Load(const std::uint8_t* v, std::size_t i) {
    const std::uint8_t* b = v + 4 * i;
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

// Writes bytes in the order Load reads them, so the result does not depend on the machine's byte
// order.
void Store(std::uint8_t* v, std::size_t i, std::uint32_t word) {
    std::uint8_t* b = v + 4 * i;
    b[0] = static_cast<std::uint8_t>(word);
    b[1] = static_cast<std::uint8_t>(word >> 8);
    b[2] = static_cast<std::uint8_t>(word >> 16);
    b[3] = static_cast<std::uint8_t>(word >> 24);
}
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

// Doubles the key until it has at least 16 UTF-16 units, then cuts it: "abc" grows to 24 units and
// becomes "abcabcabcabcabca".
std::vector<std::uint32_t> TamberEncryption::PrepareKey(std::string_view key) {
    std::u16string units = Utf8::ToUtf16(key);
    while (!units.empty() && units.size() < 16) units += units;
    const std::string first16 = Utf8::FromUtf16(std::u16string_view(units).substr(0, 16));
    std::vector<std::uint32_t> words =
        ToLongs(reinterpret_cast<const std::uint8_t*>(first16.data()), first16.size());
    // Characters outside ASCII take several bytes in UTF-8, so 16 units may fill more than four
    // words; the excess is dropped.
    words.resize(4, 0);
    return words;
}

void TamberEncryption::EncryptInPlace(Bytes& bytes, std::string_view key) {
    if (bytes.empty() || key.empty()) return;
    const std::vector<std::uint32_t> k = PrepareKey(key);
    // Pads with zeros to whole words, and to at least two, since each word is mixed with its
    // neighbours: 3 bytes become 8, and 9 become 12.
    bytes.resize(std::max<std::size_t>(8, (bytes.size() + 3) / 4 * 4), 0);
    std::uint8_t* const v = bytes.data();
    const std::size_t n = bytes.size() / 4;
    std::uint32_t rounds = Rounds(n);
    std::uint32_t sum = 0;
    std::uint32_t z = Load(v, n - 1);
    while (rounds-- > 0) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        // The last word's successor is the first: that step is taken apart, so no index wraps.
        std::uint32_t word = Load(v, 0);
        for (std::size_t p = 0; p + 1 < n; ++p) {
            const std::uint32_t next = Load(v, p + 1);
            z = word + Mx(sum, next, z, p, e, k.data());
            Store(v, p, z);
            word = next;
        }
        // The first word is read again because this round has already changed it; decryption
        // starts from that changed value.
        z = word + Mx(sum, Load(v, 0), z, n - 1, e, k.data());
        Store(v, n - 1, z);
    }
}

void TamberEncryption::DecryptInPlace(Bytes& bytes, std::string_view key) {
    if (bytes.empty() || key.empty()) return;
    const std::vector<std::uint32_t> k = PrepareKey(key);
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    std::uint8_t* const v = bytes.data();
    const std::size_t n = bytes.size() / 4;
    // Starts at the sum encryption ended with, modulo 2^32. As kDelta is odd, counting down
    // reaches zero after exactly Rounds(n) steps.
    std::uint32_t sum = Rounds(n) * kDelta;
    std::uint32_t y = Load(v, 0);
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        // Undoes a round from the last word to the first, so y is the following word already
        // restored and word p - 1 is still as encryption left it, the same neighbours encryption
        // used.
        for (std::size_t p = n - 1; p > 0; --p) {
            y = Load(v, p) - Mx(sum, y, Load(v, p - 1), p, e, k.data());
            Store(v, p, y);
        }
        y = Load(v, 0) - Mx(sum, y, Load(v, n - 1), 0, e, k.data());
        Store(v, 0, y);
        sum -= kDelta;
    }
}

TamberEncryption::Bytes TamberEncryption::Encrypt(const Bytes& bytes, std::string_view key) {
    Bytes out = bytes;
    EncryptInPlace(out, key);
    return out;
}

TamberEncryption::Bytes TamberEncryption::Decrypt(const Bytes& bytes, std::string_view key) {
    Bytes out = bytes;
    DecryptInPlace(out, key);
    return out;
}

std::string TamberEncryption::Encrypt(std::string_view text, std::string_view key) {
    // Returned as it is, without Base64; Decrypt has the same test, so such texts still match in
    // both directions.
    if (text.empty() || key.empty()) return std::string(text);
    const std::string utf8 = Utf8::Decode(text);
    return Base64::Encode(Encrypt(Bytes(utf8.begin(), utf8.end()), key));
}

std::string TamberEncryption::Decrypt(std::string_view text, std::string_view key) {
    if (text.empty() || key.empty()) return std::string(text);
    // Text that is not valid Base64 makes Base64::Decode throw before any decryption.
    return Utf8::Decode(Decrypt(Base64::Decode(text), key));
}

}  // namespace Kovrin::Tamber::Tools
