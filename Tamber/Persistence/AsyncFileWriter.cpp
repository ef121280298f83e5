#include "Tamber/Persistence/AsyncFileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Engine/Core/Exceptions.h"

namespace Kovrin::Tamber::Core {

std::future<void> AsyncFileWriter::WriteAllBytesAsync(std::string path, std::vector<std::uint8_t> bytes) {
    return std::async(std::launch::async, [path = std::move(path), bytes = std::move(bytes)] {
        // Truncated only once the file is ours alone: a file another writer holds keeps its bytes.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) throw Engine::IOException("Could not open file '" + path + "': " + std::strerror(errno));
        auto fail = [&](const char* what) {
            const int error = errno;
            ::close(fd);
            throw Engine::IOException(std::string(what) + " '" + path + "': " + std::strerror(error));
        };
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) fail("Could not lock file");
        if (::ftruncate(fd, 0) != 0) fail("Could not truncate file");
        std::size_t written = 0;
        while (written < bytes.size()) {
            const std::size_t chunk = std::min(BUFFER_SIZE, bytes.size() - written);
            const ssize_t n = ::write(fd, bytes.data() + written, chunk);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("Could not write file");
            }
            written += static_cast<std::size_t>(n);
        }
        if (::close(fd) != 0) throw Engine::IOException("Could not close file '" + path + "': " + std::strerror(errno));
    });
}

}  // namespace Kovrin::Tamber::Core
