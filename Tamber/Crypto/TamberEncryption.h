#pragma once
// XXTEA (corrected Block TEA) over byte arrays and over Base64 texts. No length is stored: enciphering pads the
// bytes with zeros to whole 32-bit words (at least two), and deciphering gives the padding back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::Tools {

class TamberEncryption {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Empty bytes or an empty key return the bytes unchanged.
    static Bytes Encrypt(const Bytes& bytes, std::string_view key);
    static Bytes Decrypt(const Bytes& bytes, std::string_view key);
    // The same on the bytes themselves, which grow by the padding: no copy is made.
    static void EncryptInPlace(Bytes& bytes, std::string_view key);
    static void DecryptInPlace(Bytes& bytes, std::string_view key);
    // Base64 of Encrypt(UTF-8 of text); an empty text or key returns the text unchanged.
    static std::string Encrypt(std::string_view text, std::string_view key);
    // Decodes Base64 (Engine::FormatException when it is not), deciphers and decodes as UTF-8; the zero padding
    // stays in the text as trailing NUL characters. An empty text or key returns the text unchanged.
    static std::string Decrypt(std::string_view text, std::string_view key);

    // ceil(length / 4) little-endian words, missing bytes as zero.
    static std::vector<std::uint32_t> ToLongs(const std::uint8_t* data, std::size_t size);
    static std::vector<std::uint32_t> ToLongs(const Bytes& bytes) { return ToLongs(bytes.data(), bytes.size()); }
    // Four little-endian bytes per word.
    static Bytes ToBytes(const std::vector<std::uint32_t>& words);

    // The four key words: the key text repeated until it has 16 characters (UTF-16 units), cut to 16, UTF-8,
    // packed; words 0 to 3.
    static std::vector<std::uint32_t> PrepareKey(std::string_view key);
};

}  // namespace Kovrin::Tamber::Tools
