/*
 * Supplies what the persistence tests use to steer a running store and see what it did. Platform()
 * wires the fixture's fault-injecting file system, gathering gate, manual queue and recorder into
 * the store as callbacks. Calls that no fault claims reach a real file system in a temporary
 * folder, so a test can also read or plant files without the store. Held saves and queued
 * follow-ups need releasing in order: open the gates, wait for saves, drain the queue, then wait
 * again.
 */
#include "PersistenceTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Persistence/GZip.h"

namespace PersistenceTest {

using Kovrin::Tamber::Tools::TamberEncryption;

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexaline-persist-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer, which
    // then holds the folder's real name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempDir::~TempDir() {
    // With an error code a failed removal is reported rather than thrown; an exception leaving a
    // destructor would end the test process.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

void Gate::Open() {
    {
        const std::lock_guard lock(_mutex);
        _open = true;
    }
    _changed.notify_all();
}

void Gate::Close() {
    const std::lock_guard lock(_mutex);
    _open = false;
}

void Gate::Wait(const std::function<bool()>& cancelled) {
    // Counted before the lock is taken, so a nonzero Waiting() means a caller has reached the
    // gate, not yet that it sleeps. Passing an open gate counts briefly too.
    ++_waiting;
    std::unique_lock lock(_mutex);
    while (!_open) {
        // The check runs with _mutex held, so it must not open or close this same gate.
        if (cancelled && cancelled()) break;
        // A cancellation does not notify _changed, so the short timeout is what brings the loop
        // back to poll for it.
        _changed.wait_for(lock, std::chrono::milliseconds(1));
    }
    --_waiting;
}

bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

namespace {
// The length test also keeps size() - 4 from wrapping around on shorter paths; a path that is just
// ".tmp" does not count.
bool IsStaging(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".tmp") == 0; }

// Claims one unit of a fault counter, safely across threads. A failed exchange reloads value, so
// the loop tests it against zero again and the counter never drops below zero: from 2, three calls
// give true, true, false.
bool Take(std::atomic<int>& counter) {
    int value = counter.load();
    while (value > 0) {
        if (counter.compare_exchange_weak(value, value - 1)) return true;
    }
    return false;
}
}  // namespace

void FaultyFileSystem::CreateDirectory(const std::string& path) {
    if (Take(failCreateDirectory)) throw Engine::IOException("injected create-directory failure");
    _real.CreateDirectory(path);
}

void FaultyFileSystem::DeleteDirectory(const std::string& path) {
    if (Take(failDeleteDirectory)) throw Engine::IOException("injected delete-directory failure");
    _real.DeleteDirectory(path);
}

Bytes FaultyFileSystem::ReadAllBytes(const std::string& path) {
    if (IsStaging(path)) {
        // Reads of other files are never faulted. With both counters set, the throw is used up
        // first and the garbage waits for a later read.
        if (Take(failStagingReads)) throw Engine::IOException("injected read failure");
        if (Take(garbageStagingReads)) return stagingGarbage;
    }
    return _real.ReadAllBytes(path);
}

void FaultyFileSystem::WriteAllBytes(const std::string& path, const Bytes& bytes, const CancelCheck& cancelled) {
    // Raised before the gate, so a test can close writeGate and wait for this count to know that a
    // write is being held.
    ++writesStarted;
    // No cancellation check is passed here, so a cancelled write still stays until the gate opens.
    writeGate.Wait();
    if (Take(failWrites)) throw Engine::IOException("injected write failure");
    // A write counts as asynchronous when it carries a cancellation check. A held one raises
    // asyncWrites but not writes, since nothing reaches the disk, and it gives up after
    // WaitUntil's 20 seconds even if never cancelled.
    if (cancelled && holdAsyncWritesUntilCancelled) {
        ++asyncWrites;
        WaitUntil(cancelled);
        throw OperationCanceledException();
    }
    _real.WriteAllBytes(path, bytes, cancelled);
    ++writes;
    ++(cancelled ? asyncWrites : syncWrites);
}

void FaultyFileSystem::DeleteFile(const std::string& path) {
    if (Take(failDeletes)) throw Engine::IOException("injected delete failure");
    _real.DeleteFile(path);
}

void FaultyFileSystem::Replace(const std::string& from, const std::string& to) {
    if (Take(failReplaces)) throw Engine::IOException("injected move failure");
    _real.Replace(from, to);
    ++replaces;
    const std::lock_guard lock(_replacedMutex);
    _replaced.push_back(std::filesystem::path(to).filename().string());
}

std::vector<std::string> FaultyFileSystem::Replaced() const {
    const std::lock_guard lock(_replacedMutex);
    return _replaced;
}

void ManualQueue::Enqueue(std::function<void()> action) {
    const std::lock_guard lock(_mutex);
    _actions.push_back(std::move(action));
}

int ManualQueue::Drain() {
    const std::lock_guard lock(_mutex);
    int count = 0;
    // Actions may enqueue more on this thread, which the recursive mutex permits, so the size is
    // read again on each pass. One action that queues another gives a count of 2.
    for (std::size_t i = 0; i < _actions.size(); ++i, ++count) {
        // Runs a copy, because an enqueue during the call can reallocate _actions and destroy the
        // function being executed.
        auto action = _actions[i];
        action();
    }
    _actions.clear();
    return count;
}

std::size_t ManualQueue::Size() const {
    const std::lock_guard lock(_mutex);
    return _actions.size();
}

void Recorder::Report(const std::exception_ptr& error) {
    const std::lock_guard lock(_mutex);
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr; error must not be null.
        std::rethrow_exception(error);
    } catch (const PersistentData::RAVEDException& e) {
        _reports.push_back(e.what());
    } catch (const std::exception& e) {
        _foreign.push_back(e.what());
    }
}

void Recorder::Warn(const std::string& message) {
    const std::lock_guard lock(_mutex);
    _warnings.push_back(message);
}

void Recorder::Error(const std::string& message) {
    const std::lock_guard lock(_mutex);
    _errors.push_back(message);
}

std::vector<std::string> Recorder::Errors() const {
    const std::lock_guard lock(_mutex);
    return _errors;
}

std::vector<std::string> Recorder::Reports() const {
    const std::lock_guard lock(_mutex);
    return _reports;
}

std::vector<std::string> Recorder::Warnings() const {
    const std::lock_guard lock(_mutex);
    return _warnings;
}

std::vector<std::string> Recorder::ForeignReports() const {
    const std::lock_guard lock(_mutex);
    return _foreign;
}

void Recorder::Clear() {
    const std::lock_guard lock(_mutex);
    _reports.clear();
    _foreign.clear();
    _warnings.clear();
    _errors.clear();
}

PersistentDataPlatform PersistentDataTest::Platform() {
    PersistentDataPlatform platform;
    platform.files = _files;
    const std::string path = _dir.Path();
    platform.persistentDataPath = [path] { return path; };
    // The callbacks capture shared pointers by value rather than the fixture, so they stay valid
    // if the store keeps them beyond the test.
    platform.enqueueOnMainThread = [queue = _queue](std::function<void()> action) { queue->Enqueue(std::move(action)); };
    platform.reportException = [recorder = _recorder](const std::exception_ptr& e) { recorder->Report(e); };
    platform.logWarning = [recorder = _recorder](const std::string& m) { recorder->Warn(m); };
    platform.logError = [recorder = _recorder](const std::string& m) { recorder->Error(m); };
    // The requested duration is ignored: gathering ends when the test opens the gate or the token
    // is cancelled, which keeps timing out of the tests.
    platform.gatherWait = [gate = _gather](std::chrono::milliseconds, const CancellationToken& token) {
        gate->Wait([token] { return token.IsCancellationRequested(); });
    };
    platform.keySalt = _salt;
    return platform;
}

void PersistentDataTest::SetUp() { PersistentData::Configure(Platform()); }

void PersistentDataTest::TearDown() {
    // Everything that can hold a save is released first; otherwise the wait below could stall on
    // it.
    _gather->Open();
    _files->writeGate.Open();
    _files->holdAsyncWritesUntilCancelled = false;
    PersistentData::WaitForSaves();
    _queue->Drain();
    // Drained actions can start further saves, hence the second wait.
    PersistentData::WaitForSaves();
    // Leaves the store over a folder of its own that nothing reads.
    PersistentDataPlatform idle;
    idle.files = std::make_shared<FaultyFileSystem>();
    const std::string path = _dir.Path() + "/idle";
    idle.persistentDataPath = [path] { return path; };
    PersistentData::Configure(idle);
    // Fails any test that raised an unexpected exception type, even one that never looks at its
    // reports.
    EXPECT_TRUE(_recorder->ForeignReports().empty());
}

void PersistentDataTest::Settle() {
    do {
        // A drain that ran something may have started new saves, so the loop ends only after a
        // drain that found the queue empty.
        PersistentData::WaitForSaves();
    } while (_queue->Drain() > 0);
}

void PersistentDataTest::Restart() {
    // The gate remains open afterwards; a test that wants gathering held must close it again.
    _gather->Open();
    Settle();
    PersistentData::Configure(Platform());
}

std::string PersistentDataTest::Folder() const { return _dir.Path() + "/DUZ.Preferences"; }

std::string PersistentDataTest::FileOf(const std::string& domain) const {
    return Folder() + "/" + PersistentData::FormatFileName(domain);
}

std::vector<std::string> PersistentDataTest::FilesOnDisk() const {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting makes comparisons with a fixed list possible.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<PersistentValueMap> PersistentDataTest::ReadFile(const std::string& path,
                                                               const std::string& domain) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key comes from the domain, not the path, so a staging file or a copy elsewhere can be
    // read under its domain's name.
    bytes = TamberEncryption::Decrypt(bytes, PersistentData::KeyFor(domain, _salt));
    if (GZip::IsGZip(bytes)) bytes = GZip::Decompress(bytes);
    // An empty result means either that the file could not be opened or that its text is not a
    // map; an object cut short throws instead.
    return PersistentDataCodec::ReadMap(std::string(bytes.begin(), bytes.end()));
}

void PersistentDataTest::WriteFile(const std::string& path, const Bytes& bytes) const {
    // Lets a test plant a file before the store has created its folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes PersistentDataTest::FileBytes(const std::string& text, const std::string& domain, bool gzip) const {
    const Bytes plain = gzip ? GZip::Compress(text) : Bytes(text.begin(), text.end());
    // Uses the same domain and salt as ReadFile, so bytes made here read back there, gzipped or
    // not.
    return TamberEncryption::Encrypt(plain, PersistentData::KeyFor(domain, _salt));
}

}  // namespace PersistenceTest
