#include "Tamber/Persistence/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Persistence/Cancellation.h"

namespace Kovrin::Tamber::Core {

namespace {
[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
    const int error = errno;
    throw Engine::IOException(what + " '" + path + "': " + std::strerror(error));
}

// Closes the descriptor when the scope ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    // Closes now, reporting a failure of the close.
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

void SyncDirectoryOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) ThrowErrno("Could not open directory", folder);
    if (::fsync(dir.Get()) != 0) ThrowErrno("Could not flush directory", folder);
}
}  // namespace

bool PosixFileSystem::FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFileSystem::DirectoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void PosixFileSystem::CreateDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw Engine::IOException("Could not create directory '" + path + "': " + error.message());
}

void PosixFileSystem::DeleteDirectory(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) throw Engine::IOException("Could not delete directory '" + path + "': " + error.message());
}

IPersistentFileSystem::Bytes PosixFileSystem::ReadAllBytes(const std::string& path) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) ThrowErrno("Could not open file", path);
    const auto readInto = [&](std::uint8_t* into, std::size_t room) {
        for (;;) {
            const ssize_t count = ::read(file.Get(), into, room);
            if (count >= 0) return static_cast<std::size_t>(count);
            if (errno != EINTR) ThrowErrno("Could not read file", path);
        }
    };
    // Straight into the result, sized by the file's length; a file that changes length meanwhile is read to its end.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) ThrowErrno("Could not read file", path);
    Bytes bytes(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const std::size_t count = readInto(bytes.data() + filled, bytes.size() - filled);
        if (count == 0) break;
        filled += count;
    }
    bytes.resize(filled);
    std::uint8_t more[4096];
    while (const std::size_t count = readInto(more, sizeof more)) bytes.insert(bytes.end(), more, more + count);
    return bytes;
}

void PosixFileSystem::WriteAllBytes(const std::string& path, const Bytes& bytes, const CancelCheck& cancelled) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) ThrowErrno("Could not open file", path);
    std::size_t written = 0;
    while (written < bytes.size()) {
        if (cancelled && cancelled()) throw OperationCanceledException();
        const std::size_t chunk = std::min(kChunkSize, bytes.size() - written);
        const ssize_t count = ::write(file.Get(), bytes.data() + written, chunk);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("Could not write file", path);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(file.Get()) != 0) ThrowErrno("Could not flush file", path);
    if (!file.Close()) ThrowErrno("Could not close file", path);
}

void PosixFileSystem::DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno("Could not delete file", path);
}

void PosixFileSystem::Replace(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno("Could not move file", from);
    SyncDirectoryOf(to);
}

}  // namespace Kovrin::Tamber::Core
