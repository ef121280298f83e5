/*
 * Measures storage and memory for the Linux back-end through std::filesystem, statvfs and sysinfo.
 * File and folder sizes pass through two local helpers that turn a failure into 0 and an error
 * line, so callers can add the results without checking them. The paths start from the base's
 * cached PersistentDataPath, while the sizes are measured anew on each call.
 */
#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace fs = std::filesystem;

namespace {

using Core::Log;
using Core::Internal::Tag;

const Engine::TypeRegistrar<NativeDataLinux, BaseNativeData> linuxDataType{
    "Kovrin.Tamber.Tools.Internal.NativeDataLinux", "Tamber.Linux"};

// An empty folder and one without a value both give 0; only the log line tells them apart.
float FolderSize(const std::string& folder, const char* what) {
    const auto bytes = NativeDataLinux::FolderBytes(folder);
    if (!bytes) {
        Log::Error(Tag::DATA, std::string("Could not read the size of the ") + what + " '" + folder + "'");
        return 0;
    }
    // A float holds whole numbers exactly up to 16,777,216; above that the byte count is rounded,
    // so 16,777,217 becomes 16,777,216.
    return static_cast<float>(*bytes);
}

// The size of a regular file; 0 for a missing one, 0 and an error line for one that cannot be read.
float FileSize(const fs::path& file, const char* what) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    // Tested before the error code, which a missing file can set too; the other order would log a
    // line for preferences not written yet.
    if (status.type() == fs::file_type::not_found) return 0;
    if (!error && fs::is_regular_file(status)) {
        const std::uintmax_t bytes = fs::file_size(file, error);
        if (!error) return static_cast<float>(bytes);
    }
    // A link or a folder also ends here, with the error code clear, so its line carries no reason.
    Log::Error(Tag::DATA, std::string("Could not read the size of the ") + what + " '" + file.string() + "'" +
                              (error ? ": " + error.message() : ""));
    return 0;
}

}  // namespace

std::optional<std::uintmax_t> NativeDataLinux::FolderBytes(const std::string& folder) {
    std::error_code error;
    // The status is that of the path itself, so a path whose last part is a link gives no value.
    if (!fs::is_directory(fs::symlink_status(folder, error))) return std::nullopt;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error) return std::nullopt;
    std::uintmax_t total = 0;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        // Each entry has its own error code, so a file that vanishes during the walk is left out
        // without disturbing the code the loop tests.
        std::error_code entryError;
        // is_regular_file follows links, hence the second test: a 5 MB file and a link to it count
        // 5 MB, not 10.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        const std::uintmax_t bytes = it->file_size(entryError);
        if (!entryError) total += bytes;
    }
    return total;
}

float NativeDataLinux::GetPrefsFileSize() {
    return FileSize(fs::path(PersistentDataPath()) / Engine::PrefsStore::FileName, "preference file");
}

float NativeDataLinux::GetAllPrefsFileSize() {
    // The closing dot keeps the main file out of the match, since GetPrefsFileSize has already
    // counted it: "prefs.json.tmp" matches, "prefs.json" does not.
    const std::string prefix = std::string(Engine::PrefsStore::FileName) + ".";
    float total = GetPrefsFileSize();
    std::error_code error;
    for (fs::directory_iterator it(PersistentDataPath(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) total += FileSize(it->path(), "preference file");
    }
    if (error) Log::Error(Tag::DATA, "Could not list the data folder '" + PersistentDataPath() + "': " + error.message());
    return total;
}

int NativeDataLinux::GetPrefsCount() { return static_cast<int>(Engine::PlayerPrefs::Store().Keys().size()); }

float NativeDataLinux::GetAppSize() {
    std::error_code error;
    // The link has to be resolved first, because FileSize does not follow links and would count it
    // as 0.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const float programSize = error ? 0 : FileSize(program, "program");
    if (error) Log::Error(Tag::DATA, "Could not find the program's file: " + error.message());
    return programSize + FolderSize(Engine::Resources::Root(), "resources folder");
}

float NativeDataLinux::GetDataSize() { return FolderSize(PersistentDataPath(), "data folder"); }

float NativeDataLinux::GetFreeDiskSpace() {
    // The struct keyword is needed because a function has the same name.
    struct statvfs info {};
    if (::statvfs(PersistentDataPath().c_str(), &info) != 0) {
        Log::Error(Tag::DATA, "Could not read the free space of the data folder '" + PersistentDataPath() +
                                  "': " + std::strerror(errno));
        return 0;
    }
    // Blocks are counted in units of f_frsize, and the product is formed in double so that it
    // cannot wrap: 2,000,000 blocks of 4,096 bytes give 8,192,000,000.
    return static_cast<float>(static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize));
}

float NativeDataLinux::GetMemorySize() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0) {
        Log::Error(Tag::DATA, std::string("Could not read the memory size: ") + std::strerror(errno));
        return 0;
    }
    // totalram is counted in units of mem_unit bytes, so 4,194,304 units of 4,096 bytes are 16
    // GiB.
    return static_cast<float>(static_cast<double>(info.totalram) * static_cast<double>(info.mem_unit));
}

}  // namespace Kovrin::Tamber::Tools::Internal
