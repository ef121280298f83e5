#pragma once
// Fixtures for the persistent-data tests: a temporary data folder, a file system with injectable faults, a gathering
// wait the test opens by hand, a main-thread queue the test drains by hand, and the reports and warnings raised.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Tamber/Persistence/PersistentData.h"

namespace PersistenceTest {

using namespace Kovrin::Tamber::Core;
using Bytes = std::vector<std::uint8_t>;

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// Blocks until opened; a cancelled token ends the wait too.
class Gate {
public:
    explicit Gate(bool open = true) : _open(open) {}
    void Open();
    void Close();
    // Waits until open; returns early when `cancelled` says so (polled).
    void Wait(const std::function<bool()>& cancelled = {});
    // How many callers wait now.
    int Waiting() const { return _waiting.load(); }

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _open;
    std::atomic<int> _waiting{0};
};

// Waits (bounded) until the condition holds; false when it never did.
bool WaitUntil(const std::function<bool()>& condition);

class FaultyFileSystem final : public IPersistentFileSystem {
public:
    // Each counts the next calls that fail (with Engine::IOException "injected <operation> failure").
    std::atomic<int> failCreateDirectory{0};
    std::atomic<int> failWrites{0};
    std::atomic<int> failReplaces{0};
    std::atomic<int> failDeletes{0};
    std::atomic<int> failDeleteDirectory{0};
    // The next reads of a staging file give these bytes back instead (validation sees garbage) or throw.
    std::atomic<int> garbageStagingReads{0};
    // What those reads give back (set before the domain is used): by default bytes that do not read at all.
    Bytes stagingGarbage{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::atomic<int> failStagingReads{0};
    // An asynchronous (cancellable) write waits for its cancellation and then stops, as a hurried write does.
    std::atomic<bool> holdAsyncWritesUntilCancelled{false};
    // Every write waits at this gate before it writes.
    Gate writeGate{true};

    std::atomic<int> writes{0};
    std::atomic<int> syncWrites{0};
    std::atomic<int> asyncWrites{0};
    std::atomic<int> writesStarted{0};
    std::atomic<int> replaces{0};
    // The file names that staging files were moved onto, in order.
    std::vector<std::string> Replaced() const;

    bool FileExists(const std::string& path) override { return _real.FileExists(path); }
    bool DirectoryExists(const std::string& path) override { return _real.DirectoryExists(path); }
    void CreateDirectory(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
    Bytes ReadAllBytes(const std::string& path) override;
    void WriteAllBytes(const std::string& path, const Bytes& bytes, const CancelCheck& cancelled) override;
    void DeleteFile(const std::string& path) override;
    void Replace(const std::string& from, const std::string& to) override;

private:
    PosixFileSystem _real;
    mutable std::mutex _replacedMutex;
    std::vector<std::string> _replaced;
};

// The main-thread queue: actions are kept until the test drains them. It holds its lock for the whole drain and runs
// what is queued meanwhile in that drain too (the real queue leaves it for the next frame); Settle drains until
// nothing is left either way.
class ManualQueue {
public:
    void Enqueue(std::function<void()> action);
    // Runs every queued action, those queued meanwhile included; gives the count.
    int Drain();
    std::size_t Size() const;
    std::recursive_mutex& Lock() { return _mutex; }

private:
    mutable std::recursive_mutex _mutex;
    std::vector<std::function<void()>> _actions;
};

// Reports (their messages, in order), warnings and error lines.
class Recorder {
public:
    void Report(const std::exception_ptr& error);
    void Warn(const std::string& message);
    void Error(const std::string& message);
    std::vector<std::string> Errors() const;
    std::vector<std::string> Reports() const;
    std::vector<std::string> Warnings() const;
    // Reports whose exception is not a RAVEDException.
    std::vector<std::string> ForeignReports() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _reports, _foreign, _warnings, _errors;
};

class PersistentDataTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Runs saves and their follow-ups (through the main-thread queue) until none is left.
    void Settle();
    // Configures the store afresh over the same folder: every domain is read again from disk, as after a restart.
    void Restart();
    PersistentDataPlatform Platform();

    std::string Folder() const;
    std::string FileOf(const std::string& domain) const;
    // The names in the preferences folder, sorted.
    std::vector<std::string> FilesOnDisk() const;
    // Reads a domain file independently of the store: decipher, gunzip when gzipped, read as a map.
    std::optional<PersistentValueMap> ReadFile(const std::string& path, const std::string& domain) const;
    void WriteFile(const std::string& path, const Bytes& bytes) const;
    // The enciphered bytes of a text as a domain file holds it (gzipped unless told otherwise).
    Bytes FileBytes(const std::string& text, const std::string& domain, bool gzip = true) const;

    TempDir _dir;
    std::shared_ptr<FaultyFileSystem> _files = std::make_shared<FaultyFileSystem>();
    std::shared_ptr<Gate> _gather = std::make_shared<Gate>(true);
    std::shared_ptr<ManualQueue> _queue = std::make_shared<ManualQueue>();
    std::shared_ptr<Recorder> _recorder = std::make_shared<Recorder>();
    std::string _salt = "5281";
};

}  // namespace PersistenceTest
