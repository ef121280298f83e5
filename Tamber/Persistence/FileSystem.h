#pragma once
// The file operations persistent data needs, behind an interface so that tests can put faults in their way. Every
// operation reports failure by throwing (Engine::IOException with the system's message, unless stated otherwise).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kovrin::Tamber::Core {

class IPersistentFileSystem {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Asked between the chunks of a write; true stops the write with OperationCanceledException.
    using CancelCheck = std::function<bool()>;

    virtual ~IPersistentFileSystem() = default;

    virtual bool FileExists(const std::string& path) = 0;
    virtual bool DirectoryExists(const std::string& path) = 0;
    // Creates the directory and any missing parents.
    virtual void CreateDirectory(const std::string& path) = 0;
    // Deletes the directory with everything in it.
    virtual void DeleteDirectory(const std::string& path) = 0;
    virtual Bytes ReadAllBytes(const std::string& path) = 0;
    // Creates or truncates the file, writes all the bytes, flushes them to the disk and closes the file. With a
    // cancel check, the bytes are written in chunks and the check is asked before each.
    virtual void WriteAllBytes(const std::string& path, const Bytes& bytes, const CancelCheck& cancelled) = 0;
    // Deleting a missing file is not an error.
    virtual void DeleteFile(const std::string& path) = 0;
    // Moves `from` onto `to` in one step, replacing `to` when it exists, and makes the move durable.
    virtual void Replace(const std::string& from, const std::string& to) = 0;
};

// The machine's file system (POSIX).
class PosixFileSystem final : public IPersistentFileSystem {
public:
    // The most one system call writes or reads: a domain file goes in one call, and a cancel check is asked before
    // each chunk of a larger one.
    static constexpr std::size_t kChunkSize = 64 * 1024;

    bool FileExists(const std::string& path) override;
    bool DirectoryExists(const std::string& path) override;
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
    Bytes ReadAllBytes(const std::string& path) override;
    void WriteAllBytes(const std::string& path, const Bytes& bytes, const CancelCheck& cancelled) override;
    void DeleteFile(const std::string& path) override;
    void Replace(const std::string& from, const std::string& to) override;
};

}  // namespace Kovrin::Tamber::Core
