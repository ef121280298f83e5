/*
 * Keeps bundle payloads on disk, one folder per version, and reports file errors as false or an
 * empty optional. Each operation on a single version gets its folder from VersionFolder, which is
 * where names are checked, so a new operation should start there too. Storing goes through a
 * temporary file that takes the final name only after its bytes are flushed and closed.
 */
#include "Engine/AssetCache/AssetBundleCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "Engine/Runtime/Application.h"

namespace Engine {

namespace {

constexpr const char* PayloadName = "payload";

// An empty path means that no override is set, and Root then asks the application for its data
// path on each call.
std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

// write may accept fewer bytes than it was offered, so the loop drops the accepted part and offers
// the rest; with no bytes at all it succeeds at once.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool AssetBundleCache::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Plain range tests keep the answer independent of the locale, which isalnum would not.
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-' || c == '.';
        if (!safe) return false;
    }
    return true;
}

std::filesystem::path AssetBundleCache::Root() {
    if (!RootOverride().empty()) return RootOverride();
    return std::filesystem::path(Application::PersistentDataPath()) / "bundles";
}

void AssetBundleCache::SetRootForTesting(std::filesystem::path root) { RootOverride() = std::move(root); }

std::optional<std::filesystem::path> AssetBundleCache::VersionFolder(std::string_view cacheKey,
                                                                     std::string_view hash) {
    // Both names must pass before they are joined: an absolute right-hand path would replace the
    // root, and ".." would climb out of it.
    if (!IsSafeName(cacheKey) || !IsSafeName(hash)) return std::nullopt;
    return Root() / std::string(cacheKey) / std::string(hash);
}

bool AssetBundleCache::IsCached(std::string_view cacheKey, std::string_view hash) {
    const auto folder = VersionFolder(cacheKey, hash);
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into false rather than an
    // exception.
    return folder && std::filesystem::is_regular_file(*folder / PayloadName, error);
}

bool AssetBundleCache::Store(std::string_view cacheKey, std::string_view hash, std::string_view bytes) {
    const auto folder = VersionFolder(cacheKey, hash);
    if (!folder) return false;
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error) return false;
    // Sits in the same folder as the payload because rename cannot move a file across file
    // systems.
    const std::filesystem::path temporary = *folder / (std::string(PayloadName) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The flush comes before the rename, so that the name "payload" does not point at data that
    // has yet to reach the disk.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Runs after a failed write as well, so the descriptor is released either way; an error
    // reported only at close also counts as failure.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, *folder / PayloadName, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// An empty payload file gives an empty string, which differs from the nullopt of a missing one.
std::optional<std::string> AssetBundleCache::Read(std::string_view cacheKey, std::string_view hash) {
    const auto folder = VersionFolder(cacheKey, hash);
    if (!folder) return std::nullopt;
    std::ifstream in(*folder / PayloadName, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool AssetBundleCache::Remove(std::string_view cacheKey, std::string_view hash) {
    const auto folder = VersionFolder(cacheKey, hash);
    if (!folder) return false;
    if (RemoveFailsForTesting && RemoveFailsForTesting(cacheKey, hash)) return false;
    std::error_code error;
    // A missing folder is not an error for remove_all, so removing a version that was never stored
    // returns true.
    std::filesystem::remove_all(*folder, error);
    if (error) return false;
    const std::filesystem::path keyFolder = folder->parent_path();
    // Other versions of the key keep the folder alive. A failure here does not change the answer,
    // since the version itself is gone.
    if (std::filesystem::is_empty(keyFolder, error) && !error) std::filesystem::remove(keyFolder, error);
    return true;
}

bool AssetBundleCache::ClearAll() {
    std::error_code error;
    std::filesystem::remove_all(Root(), error);
    return !error;
}

}  // namespace Engine
