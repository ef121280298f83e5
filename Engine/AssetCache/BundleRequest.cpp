/*
 * Gets one bundle version from the cache or over HTTP and ends both routes in Finish, which checks
 * the digest, parses and stores. A cached version or a refused name completes inside Get, while a
 * download completes in the IsDone call that first sees it finished. Callers therefore have to
 * keep polling IsDone, because nothing else moves the answer into the result.
 */
#include "Engine/AssetCache/BundleRequest.h"

#include <openssl/evp.h>

#include <cctype>

#include "Engine/AssetCache/AssetBundleCache.h"

namespace Engine {

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string BundleRequest::Sha256(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The empty string returned on failure cannot equal a non-empty expected digest, so Finish
    // then refuses the bytes.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first: 0x3a becomes "3a".
        text.push_back(Digits[digest[i] >> 4]);
        text.push_back(Digits[digest[i] & 0xF]);
    }
    return text;
}

std::shared_ptr<BundleRequest> BundleRequest::Get(std::string url, std::string cacheKey, std::string hash,
                                                  std::chrono::milliseconds timeout, std::string expectedSha256) {
    auto request = std::make_shared<BundleRequest>();
    request->_cacheKey = std::move(cacheKey);
    request->_hash = std::move(hash);
    // Sha256 gives lower-case digits and Finish compares text exactly, so an upper-case digest has
    // to be folded here.
    request->_expectedSha256 = Lower(expectedSha256);
    if (!AssetBundleCache::IsSafeName(request->_cacheKey) || !AssetBundleCache::IsSafeName(request->_hash)) {
        request->_result.status = HttpResult::Status::DataProcessingError;
        request->_result.error = "Refused cache key or version hash";
        request->_done = true;
        return request;
    }
    if (std::optional<std::string> cached = AssetBundleCache::Read(request->_cacheKey, request->_hash)) {
        request->Finish(std::move(*cached), true);
        return request;
    }
    request->_download = HttpRequest::Get(std::move(url), timeout);
    return request;
}

bool BundleRequest::IsDone() {
    if (_done) return true;
    if (!_download || !_download->IsDone()) return false;
    _result = _download->Result();
    // Takes the body out of the result so that the payload is not held beside the parsed bundle;
    // the clear is needed because a moved-from string has unspecified contents.
    std::string bytes = std::move(_result.body);
    _result.body.clear();
    _download.reset();
    if (_result.Succeeded()) {
        Finish(std::move(bytes), false);
    } else {
        _done = true;
    }
    return true;
}

void BundleRequest::Finish(std::string bytes, bool fromCache) {
    _done = true;
    _fromCache = fromCache;
    // A cached version has no HTTP answer to copy a status from, so success is set here and the
    // checks below may withdraw it.
    _result.status = HttpResult::Status::Success;
    if (!_expectedSha256.empty()) {
        const std::string actual = Sha256(bytes);
        if (actual != _expectedSha256) {
            _result.status = HttpResult::Status::DataProcessingError;
            _result.error = "SHA-256 mismatch: expected " + _expectedSha256 + ", got " + actual;
            return;
        }
    }
    // Parsing comes after the digest check, so bytes that do not match never reach the parser or
    // the cache.
    _bundle = AssetBundle::Read(bytes);
    if (!_bundle) {
        if (fromCache) {
            _result.status = HttpResult::Status::DataProcessingError;
            _result.error = "The cached version is not a bundle";
        }
        return;
    }
    // Reached only with a parsed bundle; cached bytes are already on disk and are not written
    // again.
    if (!fromCache) AssetBundleCache::Store(_cacheKey, _hash, bytes);
}

}  // namespace Engine
