#pragma once
// Writing a whole file off the calling thread.

#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace Kovrin::Tamber::Core {

class AsyncFileWriter {
public:
    static constexpr std::size_t BUFFER_SIZE = 4096;

    // Creates or truncates the file for exclusive writing, writes all the bytes through a 4096-byte buffer and closes
    // the file, on a thread of its own. The future fails with Engine::IOException when the file cannot be written.
    static std::future<void> WriteAllBytesAsync(std::string path, std::vector<std::uint8_t> bytes);
};

}  // namespace Kovrin::Tamber::Core
