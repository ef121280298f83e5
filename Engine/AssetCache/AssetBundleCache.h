#pragma once
// The versioned asset-bundle cache on disk: each version of a bundle is one file
// `<root>/<cache key>/<version hash>/payload`. The root is "<persistent data path>/bundles" unless a test sets one.
//
//   if (!AssetBundleCache::IsCached(key, hash)) AssetBundleCache::Store(key, hash, bytes);
//   AssetBundleCache::Remove(key, hash);   // false when the version could not be removed
//
// Cache keys and version hashes become folder names, so each is refused (nothing read, written or removed) unless
// IsSafeName holds: not empty, not "." or "..", and only ASCII letters, digits and "_", "-", "." (no "/" or "\").
// A version is written to a temporary file in its folder, flushed to disk and renamed over "payload", so a reader
// sees the whole old file or the whole new one. Main thread only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AssetBundleCache {
public:
    AssetBundleCache() = delete;

    static bool IsSafeName(std::string_view name);

    static std::filesystem::path Root();
    // Empty: back to the default root.
    static void SetRootForTesting(std::filesystem::path root);

    static bool IsCached(std::string_view cacheKey, std::string_view hash);
    // Writes the version atomically; false when a name is refused or the file could not be written.
    static bool Store(std::string_view cacheKey, std::string_view hash, std::string_view bytes);
    static std::optional<std::string> Read(std::string_view cacheKey, std::string_view hash);
    // Removes one version (and the key's folder once it is empty); false when it could not be removed.
    static bool Remove(std::string_view cacheKey, std::string_view hash);
    // Removes every cached version; false when something was left.
    static bool ClearAll();

    // When set and answering true, Remove fails for that version (as it does for a version in use).
    static inline std::function<bool(std::string_view cacheKey, std::string_view hash)> RemoveFailsForTesting;

private:
    static std::optional<std::filesystem::path> VersionFolder(std::string_view cacheKey, std::string_view hash);
};

}  // namespace Engine
