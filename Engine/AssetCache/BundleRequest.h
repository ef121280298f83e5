#pragma once
// A request for one version of a bundle, identified by (cache key, version hash): the cached version when there is
// one, read at once; otherwise a GET of the address, polled once per frame, whose answer is kept in the cache when it
// is a bundle.
//
//   auto request = BundleRequest::Get(url, "skins__b", hash, std::chrono::seconds(0));
//   co_await Engine::WaitUntil(done);            // done = [request] { return request->IsDone(); }
//   if (request->Result().Succeeded() && request->Bundle()) Use(request->Bundle());
//
// A successful answer that is not a bundle succeeds without a bundle and is not cached. When `expectedSha256` (64
// hexadecimal digits, from a trusted source) is given, bytes whose SHA-256 differs are refused, cached or
// downloaded: the request fails with DataProcessingError and nothing is cached. A version that cannot be written to
// the cache is still handed out for this run. IsDone and the accessors: main thread only.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/AssetCache/AssetBundle.h"
#include "Engine/Http/HttpRequest.h"

namespace Engine {

class BundleRequest {
public:
    static std::shared_ptr<BundleRequest> Get(std::string url, std::string cacheKey, std::string hash,
                                              std::chrono::milliseconds timeout, std::string expectedSha256 = {});

    bool IsDone();
    const HttpResult& Result() const { return _result; }
    const std::shared_ptr<AssetBundle>& Bundle() const { return _bundle; }
    bool FromCache() const { return _fromCache; }

    // Lower-case hexadecimal SHA-256 of the bytes.
    static std::string Sha256(std::string_view bytes);

private:
    void Finish(std::string bytes, bool fromCache);

    std::string _cacheKey;
    std::string _hash;
    std::string _expectedSha256;
    std::shared_ptr<HttpRequest> _download;
    HttpResult _result;
    std::shared_ptr<AssetBundle> _bundle;
    bool _done = false;
    bool _fromCache = false;
};

}  // namespace Engine
