#pragma once
// Remote asset bundles: loads content packages from a download server chosen by the player's country, keeps each
// downloaded version in the engine's versioned cache (Engine/AssetCache) and records per bundle its version hash and
// the days of last use and last refresh (domain "DUZ.AssetBundle", entry "Hashtable"). At start-up it checks the
// recorded bundles against the server, refreshes changed ones, deletes long-unused ones and honours the remote
// forced-refresh and the developer forced-wipe values. Inactive unless the developer setting AssetBundleManagerActive
// is on (it is off by default).
//
//   AssetBundleManager::LoadAsync("b", "skins", ENGINE_CALLBACK(this, Shop, OnBundle), /*retryCount*/ 3);
//   std::optional<Engine::BundleText> text = AssetBundleManager::GetAsset<Engine::TextAsset>("title", "b", "skins");
//
// Safety: bundle names and folders become cache folder names, so a path component that is empty, "." or "..", or
// that holds a character other than ASCII letters, digits, "_", "-" and "." is refused (ArgumentException), like a
// name holding "/". Server addresses come from remote configuration and are used only when ServiceUrl::IsAllowed
// accepts them (https to an allowed host). The manifest hash only names the version; when the remote value
// "DUZ_asset_bundle_sha256" (a JSON object path -> 64 hexadecimal digits) pins a bundle, its bytes must have that
// SHA-256, else the download is refused and reported. Bundles are data only.
//
// Main thread only. One fetch per path at a time; later requests for the path wait for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/AssetCache/AssetBundle.h"
#include "Engine/Core/Callback.h"
#include "Tamber/AssetBundles/AssetBundleTypes.h"
#include "Tamber/AssetBundles/ManifestReader.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/OrderedMap.h"

namespace Kovrin::Tamber::Tools {

class AssetBundleManager {
public:
    using Bundle = std::shared_ptr<Engine::AssetBundle>;
    using BundleCallback = Engine::Callback<void(const Bundle&)>;
    using Hashtable = OrderedMap<std::string, Internal::BundleData>;

    enum class LogAssetBundleResult : int { None = 0, Error = 1, Verbose = 2 };

    static constexpr const char* DOMAIN = "DUZ.AssetBundle";
    static constexpr const char* HASHTABLE_PD = "Hashtable";
    static constexpr const char* UNCLEARED_CACHE_PD = "UnclearedCache";
    static constexpr const char* FORCE_REFRESH_PD = "ForceRefresh";
    static constexpr const char* FORCE_INVALIDATE_PD = "ForceInvalidate";
    static constexpr int RETRY_WAIT_INTERVAL = 10;
    static constexpr int HASH_PARSE_ERROR_CODE = 990;
    static constexpr int BUNDLE_EXTRACTION_ERROR_CODE = 991;
    static constexpr const char* ASSET_BUNDLE_RESPONSE_ANALYTICS_EVENT_KEY = "asset_bundle_download_response";
    static constexpr const char* CONFIG_KEY = "DUZ_asset_bundle";
    static constexpr const char* SHA256_CONFIG_KEY = "DUZ_asset_bundle_sha256";

    AssetBundleManager() = delete;

    static void Init();

    static void LoadAsync(const std::string& bundleName, const std::string& folder = {},
                          const BundleCallback& callback = {}, int retryCount = 0, int timeout = 0);

    template <Engine::BundleAsset T>
    static std::optional<T> GetAsset(const std::string& assetName, const std::string& bundleName,
                                     const std::string& folder = {}, bool onlyFromCache = false, int retryCount = 0) {
        const std::string path = GetPath(bundleName, folder);
        const std::string* data = FindAsset(path, assetName, T::TypeName, onlyFromCache, retryCount);
        if (!data) return std::nullopt;
        return T::FromBytes(*data);
    }

    static bool IsBundleDownloaded(const std::string& bundleName, const std::string& folder = {});
    static void SetBundlePersistent(const std::string& bundleName, const std::string& folder = {});
    static void SetBundleNonPersistent(const std::string& bundleName, const std::string& folder = {});
    static void ClearCachedBundle(const std::string& bundleName, const std::string& folder = {});
    static std::string GetServiceLog();

    // The bundle's path; throws ArgumentException for a name with "/" or a refused path component.
    static std::string GetPath(const std::string& bundleName, const std::string& folder);
    static std::string GetCacheKey(const std::string& path);
    static std::string GetServerURL();

    // Read-only views for the admin text and tests.
    static const AssetBundleConfig& Config();
    static const Hashtable& BundleHashtable();
    static const std::string& CountryCode();
    static bool IsDownloading(const std::string& path);
    static bool IsLoaded(const std::string& path);

    static void ResetForTesting();

private:
    static const std::string* FindAsset(const std::string& path, const std::string& assetName,
                                        std::string_view typeName, bool onlyFromCache, int retryCount);
};

}  // namespace Kovrin::Tamber::Tools
