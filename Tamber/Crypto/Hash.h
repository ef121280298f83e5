#pragma once
// Message digests of texts, written as lower-case hexadecimal (two digits per byte, in byte order).

#include <openssl/types.h>

#include <string>
#include <string_view>

namespace Kovrin::Tamber::Tools {

class Hash {
public:
    // The digest of the UTF-8 bytes of `input` under `algorithm` (an OpenSSL message digest, such as EVP_sha256()).
    // Throws Engine::InvalidOperationException when the digest cannot be computed.
    static std::string GetHash(const EVP_MD* algorithm, std::string_view input);
    // 64 hexadecimal digits.
    static std::string GetSHA256Hash(std::string_view input);
    // 128 hexadecimal digits.
    static std::string GetSHA512Hash(std::string_view input);
};

}  // namespace Kovrin::Tamber::Tools
