/*
 * Computes OpenSSL digests and writes them as hexadecimal text. The named hashes fetch their
 * algorithm for each call and pass it to GetHash, which borrows it and owns only the digest
 * context. Failures surface as exceptions, never as an empty or partial digest.
 */
#include "Tamber/Crypto/Hash.h"

#include <openssl/evp.h>

#include <memory>

#include "Engine/Core/Exceptions.h"

namespace Kovrin::Tamber::Tools {

namespace {
// Lets unique_ptr release the context on every path, including the throw after a failed step.
struct MdContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct MdFree {
    void operator()(EVP_MD* algorithm) const { EVP_MD_free(algorithm); }
};

// A freshly fetched algorithm object, released when the hash is done.
std::string HashWithFreshAlgorithm(const char* name, std::string_view input) {
    // A fetched algorithm is owned by the caller and must be freed; it lives here until GetHash
    // has returned.
    const std::unique_ptr<EVP_MD, MdFree> algorithm(EVP_MD_fetch(nullptr, name, nullptr));
    if (!algorithm) throw Engine::InvalidOperationException(std::string("Hash algorithm unavailable: ") + name);
    return Hash::GetHash(algorithm.get(), input);
}
}  // namespace

std::string Hash::GetHash(const EVP_MD* algorithm, std::string_view input) {
    if (algorithm == nullptr) throw Engine::ArgumentNullException("algorithm");
    const std::unique_ptr<EVP_MD_CTX, MdContextFree> context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The steps must run in this order, and the chain stops at the first failure. The last one
    // sets size, which is the digest's real length within the larger buffer.
    if (!context || EVP_DigestInit_ex(context.get(), algorithm, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), input.data(), input.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &size) != 1) {
        throw Engine::InvalidOperationException("Hash computation failed.");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half first: byte 0xAF becomes "af".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

std::string Hash::GetSHA256Hash(std::string_view input) { return HashWithFreshAlgorithm("SHA256", input); }

std::string Hash::GetSHA512Hash(std::string_view input) { return HashWithFreshAlgorithm("SHA512", input); }

}  // namespace Kovrin::Tamber::Tools
