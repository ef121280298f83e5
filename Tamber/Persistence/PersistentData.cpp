#include "Tamber/Persistence/PersistentData.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Runtime/Application.h"
#include "Tamber/Crypto/Base64.h"
#include "Tamber/Crypto/TamberEncryption.h"
#include "Tamber/Crypto/Utf8.h"
#include "Tamber/Persistence/GZip.h"

namespace Kovrin::Tamber::Core {

using Tools::TamberEncryption;
namespace Utf8 = Tools::Utf8;
using Domain = PersistentData::PersistentDataDomain;

namespace Internal {

// The services of one configuration, the save threads started under it and the file locks of its files.
//
// A save thread that has finished its save waits a while for the next one before it ends: saves come in bursts (a
// pause saves every domain, a level end several), and a thread already running starts the next save at once, with
// its stack and its allocator's memory warm, where a new thread costs its start and its first touches every time.
struct PersistentDataEnvironment {
    // How long a save thread without work waits for the next save before it ends.
    static constexpr std::chrono::seconds kIdleLinger{2};

    explicit PersistentDataEnvironment(PersistentDataPlatform p)
        : platform(PersistentDataPlatform::WithDefaults(std::move(p))) {}
    ~PersistentDataEnvironment() {
        WaitIdle();
        std::vector<std::thread> threads;
        {
            const std::lock_guard lock(workersMutex);
            stopping = true;
            threads.swap(workers);
            for (std::thread& thread : ended) threads.push_back(std::move(thread));
            ended.clear();
        }
        workAvailable.notify_all();
        for (std::thread& thread : threads) thread.join();
    }

    // Runs `work` on a save thread: one waiting for work takes it, else a new one starts.
    void Start(std::function<void()> work) {
        std::unique_lock lock(workersMutex);
        JoinEnded();
        ++active;
        queued.push_back(std::move(work));
        if (waiting >= queued.size()) {
            // Woken after the lock is let go, so that the thread does not wake only to wait for it.
            lock.unlock();
            workAvailable.notify_one();
            return;
        }
        workers.emplace_back([this] { Work(); });
    }

    // Waits until no save is running or waiting to run. Threads waiting for work are left waiting.
    void WaitIdle() {
        std::vector<std::thread> threads;
        {
            std::unique_lock lock(workersMutex);
            workersIdle.wait(lock, [&] { return active == 0; });
            threads.swap(ended);
        }
        for (std::thread& thread : threads) thread.join();
    }

    std::shared_ptr<std::mutex> FileLock(const std::string& path) {
        const std::lock_guard lock(fileLocksMutex);
        std::shared_ptr<std::mutex>& entry = fileLocks[path];
        if (!entry) entry = std::make_shared<std::mutex>();
        return entry;
    }

    std::string Folder() const {
        return (std::filesystem::path(platform.persistentDataPath()) / PersistentData::FOLDER_NAME).string();
    }

    const PersistentDataPlatform platform;
    // While true, a save that saw changes arrive during its write leaves the follow-up to Shutdown.
    std::atomic<bool> quitting{false};
    // Guards the save orders between domains (each domain's _saveAfter and _followers). Taken before a domain's
    // save-status lock, never while one is held.
    std::mutex orderMutex;
    // Under orderMutex: the content a domain's save took and put off, with the orders it had to wait for. A later
    // save whose own content must still wait writes this one once its orders are met, so that a domain whose saves
    // keep getting newer orders (the other domain changing all the time) still makes progress.
    struct PutOffContent {
        std::optional<std::string> content;
        std::uint64_t taken = 0;
        std::vector<std::pair<std::weak_ptr<PersistentData::PersistentDataDomain>, std::uint64_t>> orders;
    };
    std::map<const PersistentData::PersistentDataDomain*, PutOffContent> putOff;

private:
    // A save thread: runs the saves handed to it until none comes within kIdleLinger (or the environment ends).
    void Work() {
        std::unique_lock lock(workersMutex);
        for (;;) {
            if (queued.empty()) {
                ++waiting;
                const bool woken =
                    workAvailable.wait_for(lock, kIdleLinger, [&] { return stopping || !queued.empty(); });
                --waiting;
                if (!woken || queued.empty()) break;
            }
            std::function<void()> work = std::move(queued.front());
            queued.pop_front();
            lock.unlock();
            work();
            work = nullptr;  // lets go of the domain before the save counts as ended
            lock.lock();
            if (--active == 0) {
                // The waiters are woken with the lock free (the destructor joins this thread before the
                // condition ends).
                lock.unlock();
                workersIdle.notify_all();
                lock.lock();
            }
        }
        // Ended: the thread is joined by the next Start or WaitIdle, or by the destructor.
        const auto self = std::find_if(workers.begin(), workers.end(),
                                       [](const std::thread& t) { return t.get_id() == std::this_thread::get_id(); });
        if (self != workers.end()) {
            ended.push_back(std::move(*self));
            workers.erase(self);
        }
    }

    // Under workersMutex: joins the threads that have ended (they hold no lock any more, or are about to let go of it).
    void JoinEnded() {
        for (std::thread& thread : ended) thread.join();
        ended.clear();
    }

    std::mutex workersMutex;
    std::condition_variable workersIdle;    // active became 0
    std::condition_variable workAvailable;  // a save was queued, or the environment ends
    int active = 0;                         // saves queued or running
    std::size_t waiting = 0;                // threads waiting for work
    bool stopping = false;
    std::deque<std::function<void()>> queued;
    std::vector<std::thread> workers;  // threads running or waiting for work
    std::vector<std::thread> ended;    // threads that have left Work, not joined yet
    std::mutex fileLocksMutex;
    std::map<std::string, std::shared_ptr<std::mutex>> fileLocks;
};

}  // namespace Internal

namespace {

using Environment = Internal::PersistentDataEnvironment;

struct Registry {
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    // At the end of the process (the quit has saved already): saves still under way are dropped and their threads
    // joined here, so that no thread is left holding the last reference to a domain or its environment.
    ~Registry() {
        for (const auto& [name, domain] : domains) domain->Retire();
        if (environment) environment->WaitIdle();
    }

    std::mutex mutex;
    std::shared_ptr<Environment> environment;
    std::map<std::string, std::shared_ptr<Domain>, std::less<>> domains;

    // Under `mutex`.
    const std::shared_ptr<Environment>& CurrentEnvironment() {
        if (!environment) environment = std::make_shared<Environment>(PersistentDataPlatform{});
        return environment;
    }
    // Under `mutex`.
    std::shared_ptr<Domain> LookupOrCreate(const std::string& name) {
        const auto it = domains.find(name);
        if (it != domains.end()) return it->second;
        auto domain = std::make_shared<Domain>(name, CurrentEnvironment());
        domains.emplace(name, domain);
        return domain;
    }
    std::vector<std::shared_ptr<Domain>> All() {
        const std::lock_guard lock(mutex);
        std::vector<std::shared_ptr<Domain>> all;
        for (const auto& [name, domain] : domains) all.push_back(domain);
        return all;
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string ErrorMessage() { return Engine::ExceptionMessage(std::current_exception()); }

std::string Format(const char* pattern, const std::string& a, const std::string& b, const std::string& c = {}) {
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '2' && p[2] == '}') {
            out += p[1] == '0' ? a : p[1] == '1' ? b : c;
            p += 2;
        } else {
            out += *p;
        }
    }
    return out;
}

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool IsTrimmedWhiteSpace(char16_t u) {
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x1680 ||
           (u >= 0x2000 && u <= 0x200A) || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000;
}

using Bytes = std::vector<std::uint8_t>;

// Equality of stored values: of the same type and equal as that type, where a floating NaN equals itself (storing
// NaN again is no change to save).
bool SameValue(const PersistentValue& a, const PersistentValue& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& x) {
            using V = std::decay_t<decltype(x)>;
            const V& y = std::get<V>(b);
            if constexpr (std::is_floating_point_v<V>) {
                if (std::isnan(x) && std::isnan(y)) return true;
            }
            return x == y;
        },
        a);
}

}  // namespace

// ----- PersistentData -----

std::string PersistentData::DomainName(std::string_view domain) {
    // Names that make the same file name are one domain: two objects on one file would each overwrite the other's
    // content, and under keys of their own they could not read it either.
    return FormatFileName(domain.empty() ? std::string_view(DEFAULT_DOMAIN) : domain);
}

std::string PersistentData::FormatFileName(std::string_view name) {
    std::u16string units;
    for (const char16_t u : Utf8::ToUtf16(name)) {
        // The characters this platform forbids in file names.
        if (u != u'\0' && u != u'/') units += u;
    }
    std::size_t begin = 0, end = units.size();
    while (begin < end && IsTrimmedWhiteSpace(units[begin])) ++begin;
    while (end > begin && IsTrimmedWhiteSpace(units[end - 1])) --end;
    units = units.substr(begin, end - begin);
    if (units.size() > MAX_FILE_NAME_LENGTH) {
        std::size_t cut = MAX_FILE_NAME_LENGTH;
        // A surrogate pair is not split: its first half would be an unreadable character.
        if (units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
        units.resize(cut);
    }
    const std::string file = Utf8::FromUtf16(units);
    // "." and ".." would name the folder itself or its parent.
    if (file.empty() || file == "." || file == "..") return DEFAULT_DOMAIN;
    return file;
}

std::string PersistentData::KeyFor(std::string_view name, std::string_view salt) {
    std::string bytes = Utf8::Decode(name);
    bytes += salt;
    return Tools::Base64::Encode(bytes);
}

void PersistentData::Configure(PersistentDataPlatform platform) {
    Registry& registry = TheRegistry();
    std::shared_ptr<Environment> previous;
    std::map<std::string, std::shared_ptr<Domain>, std::less<>> forgotten;
    {
        const std::lock_guard lock(registry.mutex);
        forgotten.swap(registry.domains);
        for (const auto& [name, domain] : forgotten) domain->Retire();
        previous = std::move(registry.environment);
        registry.environment = std::make_shared<Environment>(std::move(platform));
    }
    if (previous) previous->WaitIdle();
}

void PersistentData::Init() {
    std::shared_ptr<Environment> environment;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard lock(registry.mutex);
        environment = registry.CurrentEnvironment();
    }
    environment->platform.addPersistentPauseListener([](bool paused) {
        if (paused) SaveAll();
    });
    environment->platform.addQuitListener([] { Shutdown(); });
}

void PersistentData::Shutdown() {
    Registry& registry = TheRegistry();
    std::shared_ptr<Environment> environment;
    {
        const std::lock_guard lock(registry.mutex);
        environment = registry.environment;
    }
    if (!environment) return;
    environment->quitting = true;
    // A change that arrives while a save writes is saved by the next round; a failing disk ends the rounds.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        const auto domains = registry.All();
        for (const auto& domain : domains) domain->SaveImmediate();
        environment->WaitIdle();
        bool unsaved = false;
        for (const auto& domain : domains) unsaved = unsaved || domain->HasUnsavedChanges();
        if (!unsaved) break;
    }
    environment->quitting = false;
}

void PersistentData::WaitForSaves() {
    std::shared_ptr<Environment> environment;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard lock(registry.mutex);
        environment = registry.environment;
    }
    if (environment) environment->WaitIdle();
}

std::shared_ptr<Domain> PersistentData::GetDomainData(std::string_view domain) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.LookupOrCreate(DomainName(domain));
}

bool PersistentData::Has(std::string_view key, std::string_view domain) { return GetDomainData(domain)->Has(key); }

void PersistentData::Delete(std::string_view key, std::string_view domain) { GetDomainData(domain)->Delete(key); }

void PersistentData::DeleteDomain(std::string_view domain) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const std::string name = DomainName(domain);
    const std::shared_ptr<Domain> data = registry.LookupOrCreate(name);
    data->Clear();
    data->SaveImmediate();
    registry.domains.erase(name);
    // The forgotten object writes nothing more, and its files go now: a save of it still under way can neither
    // bring the deleted content back nor delete what a new object of the same name writes later.
    data->Retire();
    data->DeleteFiles();
    data->WakeFollowers();  // saves put off for it have nothing to follow now
}

void PersistentData::DeleteAll() {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    std::vector<std::shared_ptr<Domain>> forgotten;
    for (const auto& [name, domain] : registry.domains) {
        domain->Clear();
        domain->SaveImmediate();
        forgotten.push_back(domain);
    }
    registry.domains.clear();
    for (const auto& domain : forgotten) domain->Retire();
    for (const auto& domain : forgotten) domain->DeleteFiles();
    for (const auto& domain : forgotten) domain->WakeFollowers();
    const std::shared_ptr<Environment>& environment = registry.CurrentEnvironment();
    const std::string folder = environment->Folder();
    try {
        if (environment->platform.files->DirectoryExists(folder)) environment->platform.files->DeleteDirectory(folder);
    } catch (...) {
        environment->platform.reportException(
            std::make_exception_ptr(RAVEDException("Failed to delete directory '" + folder + "': " + ErrorMessage())));
    }
}

void PersistentData::Save(std::string_view domain) { GetDomainData(domain)->SaveImmediate(); }

void PersistentData::SaveAll() {
    for (const auto& domain : TheRegistry().All()) domain->SaveImmediate();
}

void PersistentData::SaveInOrder(std::string_view first, std::string_view then) {
    const std::shared_ptr<Domain> earlier = GetDomainData(first);
    const std::shared_ptr<Domain> later = GetDomainData(then);
    if (earlier == later) return;
    later->SaveAfter(earlier);
    earlier->SaveImmediate();
}

void PersistentData::ReloadDomain(std::string_view domain) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const std::string name = DomainName(domain);
    const auto it = registry.domains.find(name);
    if (it != registry.domains.end()) {
        // The forgotten object's unsaved changes are dropped for good: they must not reach the file after the new
        // object has read it.
        const std::shared_ptr<Domain> forgotten = it->second;
        forgotten->Retire();
        registry.domains.erase(it);
        forgotten->WakeFollowers();
    }
    registry.LookupOrCreate(name);
}

// ----- PersistentDataDomain -----

Domain::PersistentDataDomain(std::string name, std::shared_ptr<Internal::PersistentDataEnvironment> environment)
    : _name(std::move(name)),
      _environment(std::move(environment)),
      _key(PersistentData::KeyFor(_name, _environment->platform.keySalt)),
      _folder(_environment->Folder()),
      // The registry names a domain by its file name already; formatting it again could change it (a cut that
      // leaves white space at the end would now be trimmed) and put two domain objects on one file.
      _filePath((std::filesystem::path(_folder) / _name).string()),
      _tmpFilePath(_filePath + PersistentData::TMP_SUFFIX),
      _delayCts(std::make_shared<CancellationSource>()),
      _fileLock(_environment->FileLock(_filePath)) {
    Load();
}

Domain::~PersistentDataDomain() {
    const std::lock_guard order(_environment->orderMutex);
    _environment->putOff.erase(this);
}

void Domain::Report(const std::string& message) const {
    _environment->platform.reportException(std::make_exception_ptr(PersistentData::RAVEDException(message)));
}

void Domain::Warn(const std::string& message) const { _environment->platform.logWarning(message); }

void Domain::ReportWriteFailure(const std::string& reason) {
    if (_writeFailureReported.exchange(true)) return;
    _environment->platform.logError("Could not save the domain '" + _name + "' to '" + _filePath + "': " + reason);
}

void Domain::Load() {
    IPersistentFileSystem& files = *_environment->platform.files;
    const std::lock_guard fileLock(*_fileLock);
    try {
        if (!files.DirectoryExists(_folder) && !Engine::Application::DataFolderClosed()) files.CreateDirectory(_folder);
    } catch (...) {
        Report("Failed to create directory '" + _folder + "' for loading domain '" + _name + "': " + ErrorMessage());
        return;
    }
    std::optional<PersistentValueMap> content;
    if (files.FileExists(_tmpFilePath)) {
        content = TryLoadFile(_tmpFilePath);
        if (content) {
            // The staging file is the newer content: an interrupted save had validated or was writing it.
            Warn("Recovered PersistentData domain from tmp file: " + _name);
            try {
                files.Replace(_tmpFilePath, _filePath);
            } catch (...) {
                Report("Failed to finalize recovery (tmp: '" + _tmpFilePath + "', target: '" + _filePath +
                       "'): " + ErrorMessage());
            }
        } else {
            BackupCorruptedFile(_tmpFilePath);
        }
    }
    if (!content) {
        content = TryLoadFile(_filePath);
        if (!content) BackupCorruptedFile(_filePath);
    }
    if (content) _values = std::move(*content);
}

std::optional<PersistentValueMap> Domain::TryLoadFile(const std::string& path) {
    IPersistentFileSystem& files = *_environment->platform.files;
    try {
        if (!files.FileExists(path)) return std::nullopt;
        return PersistentDataCodec::ReadFile(files.ReadAllBytes(path), _key, [this](const std::string& m) { Warn(m); });
    } catch (...) {
        Report("Failed to load PersistentData file '" + path + "': " + ErrorMessage());
        return std::nullopt;
    }
}

void Domain::Encode(const std::string& content, Bytes& bytes) {
    // The save thread's compressor, kept from one save to the next: a warm thread neither makes nor frees its state.
    thread_local GZip::Compressor compressor;
    try {
        compressor.Compress(content, bytes);
    } catch (...) {
        Warn("GZip compression failed, saving uncompressed: " + ErrorMessage());
        bytes.assign(content.begin(), content.end());
    }
    TamberEncryption::EncryptInPlace(bytes, _key);
}

void Domain::BackupCorruptedFile(const std::string& path) {
    IPersistentFileSystem& files = *_environment->platform.files;
    try {
        if (!files.FileExists(path)) return;
        const std::string backup = path + PersistentData::CORRUPTED_SUFFIX;
        if (files.FileExists(backup)) files.DeleteFile(backup);
        files.Replace(path, backup);
        Warn("PersistentData domain '" + _name + "' could not be read; its file was moved to '" + backup + "'");
    } catch (...) {
        Report("Failed to backup corrupted file '" + path + "': " + ErrorMessage());
    }
}

void Domain::Set(const std::string& key, PersistentValue value) {
    const std::lock_guard valuesLock(_valuesLock);
    {
        const std::unique_lock map(_valuesMapMutex);
        const auto it = _values.find(key);
        if (it != _values.end()) {
            if (SameValue(it->second, value)) return;
            it->second = std::move(value);
        } else {
            _values.emplace(key, std::move(value));
        }
    }
    ++_changeCount;
    ScheduleSave();
}

PersistentValue Domain::Get(std::string_view key) const {
    std::optional<PersistentValue> value = Find(key);
    if (!value) throw Engine::KeyNotFoundException("The given key '" + std::string(key) + "' was not present.");
    return std::move(*value);
}

std::optional<PersistentValue> Domain::Find(std::string_view key) const {
    const std::shared_lock map(_valuesMapMutex);
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool Domain::Has(std::string_view key) const {
    const std::shared_lock map(_valuesMapMutex);
    return _values.find(key) != _values.end();
}

void Domain::Delete(std::string_view key) {
    {
        const std::lock_guard valuesLock(_valuesLock);
        const std::unique_lock map(_valuesMapMutex);
        const auto it = _values.find(key);
        if (it == _values.end()) return;
        _values.erase(it);
        ++_changeCount;
    }
    ScheduleSave();
}

void Domain::Clear() {
    {
        const std::lock_guard valuesLock(_valuesLock);
        const std::unique_lock map(_valuesMapMutex);
        if (_values.empty()) return;
        _values.clear();
        ++_changeCount;
    }
    ScheduleSave();
}

std::size_t Domain::Count() const {
    const std::shared_lock map(_valuesMapMutex);
    return _values.size();
}

PersistentValueMap Domain::Snapshot() const {
    const std::shared_lock map(_valuesMapMutex);
    return _values;
}

void Domain::ScheduleSave() {
    bool start = false;
    {
        const std::lock_guard statusLock(_writeStatusLock);
        if (_retired) return;
        switch (_writeStatus) {
            case WriteStatus::Idle:
                _writeStatus = WriteStatus::Collecting;
                start = true;
                break;
            case WriteStatus::Writing: _writeStatus = WriteStatus::Pending; break;
            case WriteStatus::Collecting:
            case WriteStatus::Pending: break;
        }
    }
    if (start) {
        _environment->Start([self = shared_from_this()] { self->SaveContentAsync(); });
    }
}

void Domain::SaveImmediate() {
    std::shared_ptr<CancellationSource> delay;
    bool retry = false;
    {
        const std::lock_guard statusLock(_writeStatusLock);
        if (_writeStatus != WriteStatus::Idle) {
            delay = _delayCts;
        } else {
            // A save that failed is written again at the next hurry (a pause or the quit).
            retry = !_retired && HasUnsavedChanges();
        }
    }
    if (retry) {
        ScheduleSave();
        const std::lock_guard statusLock(_writeStatusLock);
        if (_writeStatus != WriteStatus::Idle) delay = _delayCts;
    }
    if (!delay) return;
    try {
        delay->Cancel();
    } catch (...) {
    }
}

Domain::WriteStatus Domain::GetWriteStatus() const {
    const std::lock_guard statusLock(_writeStatusLock);
    return _writeStatus;
}

bool Domain::HasUnsavedChanges() const { return _changeCount.load() != _savedCount.load(); }

void Domain::Retire() {
    std::shared_ptr<CancellationSource> delay;
    {
        const std::lock_guard statusLock(_writeStatusLock);
        _retired = true;
        delay = _delayCts;
    }
    delay->Cancel();
}

void Domain::SaveAfter(const std::shared_ptr<PersistentDataDomain>& first) {
    const std::uint64_t count = first->_changeCount.load();
    if (first->_savedCount.load() >= count) return;  // nothing of it is waiting for the disk
    const std::lock_guard order(_environment->orderMutex);
    for (SaveOrder& known : _saveAfter) {
        if (known.first.lock() == first) {
            known.count = std::max(known.count, count);
            return;
        }
    }
    _saveAfter.push_back(SaveOrder{first, count});
}

bool Domain::OrdersMetOrFollow(std::vector<std::shared_ptr<Domain>>& keepAlive) {
    bool met = true;
    const auto self = weak_from_this();
    std::erase_if(_saveAfter, [&](const SaveOrder& order) {
        const std::shared_ptr<Domain> first = order.first.lock();
        keepAlive.push_back(first);
        // A forgotten domain's changes never reach its file: there is nothing left to follow.
        if (!first || first->IsRetired() || first->_savedCount.load() >= order.count) return true;
        met = false;
        const bool noted = std::any_of(first->_followers.begin(), first->_followers.end(),
                                       [&](const std::weak_ptr<Domain>& f) { return !f.owner_before(self) &&
                                                                                    !self.owner_before(f); });
        if (!noted) first->_followers.push_back(self);
        return false;
    });
    return met;
}

void Domain::WakeFollowers() {
    std::vector<std::weak_ptr<Domain>> followers;
    {
        const std::lock_guard order(_environment->orderMutex);
        followers.swap(_followers);
    }
    for (const std::weak_ptr<Domain>& weak : followers) {
        if (const std::shared_ptr<Domain> follower = weak.lock()) {
            follower->ScheduleSave();
            if (follower->_putOffHurried.exchange(false) || _environment->quitting) follower->SaveImmediate();
        }
    }
}

bool Domain::IsRetired() const {
    const std::lock_guard statusLock(_writeStatusLock);
    return _retired;
}

void Domain::DeleteFiles() {
    IPersistentFileSystem& files = *_environment->platform.files;
    const std::lock_guard fileLock(*_fileLock);
    try {
        if (files.FileExists(_filePath)) files.DeleteFile(_filePath);
        if (files.FileExists(_tmpFilePath)) files.DeleteFile(_tmpFilePath);
    } catch (...) {
        Report("Failed to delete files in empty content case: " + ErrorMessage());
    }
}

void Domain::SaveContentAsync() {
    CancellationToken token;
    // Renews a cancelled delay source; under _writeStatusLock. The old source is let go after the lock.
    auto renewDelay = [&](std::shared_ptr<CancellationSource>& old) {
        if (token.IsCancellationRequested()) {
            old = std::move(_delayCts);
            _delayCts = std::make_shared<CancellationSource>();
        }
    };
    try {
        {
            const std::lock_guard statusLock(_writeStatusLock);
            token = _delayCts->Token();
        }
        _environment->platform.gatherWait(_environment->platform.gatherTime, token);

        std::optional<std::string> content;
        std::uint64_t taken = 0;
        {
            const std::lock_guard valuesLock(_valuesLock);
            {
                const std::lock_guard statusLock(_writeStatusLock);
                _writeStatus = WriteStatus::Writing;
            }
            // The text is made here, under the lock, instead of from a copy of the map: writing it costs about what
            // the copy did, and the copy is neither made nor freed.
            const std::shared_lock map(_valuesMapMutex);
            if (!_values.empty()) content = PersistentDataCodec::WriteMap(_values);
            taken = _changeCount.load();
        }

        // A content that holds changes ordered after another domain's waits for that domain's save: it is not
        // written now, and the other domain's save starts this one again once it has reached the disk. No thread
        // waits meanwhile.
        bool putOff = false;
        bool olderWritten = false;
        // The domains looked at under the order lock are let go after it: the last reference to a deleted or
        // reloaded domain ends it, and its destructor takes the order lock.
        std::vector<std::shared_ptr<Domain>> keepAlive;
        {
            const std::lock_guard order(_environment->orderMutex);
            auto& putOffs = _environment->putOff;
            if (!_saveAfter.empty()) {
                std::vector<std::pair<std::weak_ptr<Domain>, std::uint64_t>> orders;
                for (const SaveOrder& o : _saveAfter) orders.emplace_back(o.first, o.count);
                if (OrdersMetOrFollow(keepAlive)) {
                    putOffs.erase(this);
                } else if (const auto kept = putOffs.find(this); kept != putOffs.end() &&
                           std::all_of(kept->second.orders.begin(), kept->second.orders.end(), [&](const auto& o) {
                               const std::shared_ptr<Domain> first = o.first.lock();
                               keepAlive.push_back(first);
                               return !first || first->IsRetired() || first->_savedCount.load() >= o.second;
                           })) {
                    // The content put off before may go now; the newer changes follow it.
                    content = std::move(kept->second.content);
                    taken = kept->second.taken;
                    putOffs.erase(kept);
                    olderWritten = true;
                } else {
                    if (kept == putOffs.end()) putOffs[this] = {content, taken, std::move(orders)};
                    putOff = true;
                }
            } else {
                putOffs.erase(this);
            }
        }
        if (putOff) {
            const bool hurried = token.IsCancellationRequested();
            if (hurried) _putOffHurried = true;
            std::shared_ptr<CancellationSource> oldDelay;
            bool again = false;
            {
                // A save asked for meanwhile (a change, or the other domain's save already woke this one) starts
                // now: this save has not taken it.
                const std::lock_guard statusLock(_writeStatusLock);
                again = _writeStatus == WriteStatus::Pending && !_retired;
                _writeStatus = WriteStatus::Idle;
                renewDelay(oldDelay);
            }
            oldDelay.reset();
            if (again) {
                ScheduleSave();
                if (_putOffHurried.exchange(false) || hurried) SaveImmediate();
            }
            return;
        }

        std::string failure;
        const SaveOutcome outcome = WriteContent(content, token, failure);
        if (outcome == SaveOutcome::Saved) _writeFailureReported = false;
        if (outcome == SaveOutcome::Failed) ReportWriteFailure(failure);
        if (outcome == SaveOutcome::FolderFailed) ReportWriteFailure("the folder cannot be made: " + failure);

        std::shared_ptr<CancellationSource> oldDelay;
        bool pending = false;
        {
            const std::lock_guard statusLock(_writeStatusLock);
            pending = outcome != SaveOutcome::FolderFailed &&
                      (_writeStatus == WriteStatus::Pending || olderWritten) && !_retired;
            _writeStatus = WriteStatus::Idle;
            renewDelay(oldDelay);
            if (outcome == SaveOutcome::Saved) {
                std::uint64_t saved = _savedCount.load();
                while (saved < taken && !_savedCount.compare_exchange_weak(saved, taken)) {
                }
            }
        }
        oldDelay.reset();
        if (outcome == SaveOutcome::Saved) WakeFollowers();
        if (outcome == SaveOutcome::FolderFailed) {
            Report("Failed to create directory '" + _folder + "' for saving PersistentData: " + failure);
            return;
        }
        // Posted only now that both locks are free: the main thread may be waiting for one of them in a queued action.
        if (pending && !_environment->quitting) {
            _environment->platform.enqueueOnMainThread([weak = weak_from_this()] {
                if (const auto domain = weak.lock()) domain->ScheduleSave();
            });
        }
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        std::shared_ptr<CancellationSource> oldDelay;
        {
            const std::lock_guard statusLock(_writeStatusLock);
            _writeStatus = WriteStatus::Idle;
            renewDelay(oldDelay);
        }
        oldDelay.reset();
        if (!IsCancellation(error)) {
            _environment->platform.reportException(error);
            ReportWriteFailure(Engine::ExceptionMessage(error));
        }
    }
}

Domain::SaveOutcome Domain::WriteContent(const std::optional<std::string>& content,
                                         const CancellationToken& token, std::string& failure) {
    IPersistentFileSystem& files = *_environment->platform.files;
    const std::lock_guard fileLock(*_fileLock);
    // A domain forgotten, or every domain once all saved data has been deleted for good, writes nothing.
    if (IsRetired() || Engine::Application::DataFolderClosed()) return SaveOutcome::Skipped;
    try {
        if (!files.DirectoryExists(_folder)) files.CreateDirectory(_folder);
    } catch (...) {
        failure = ErrorMessage();
        return SaveOutcome::FolderFailed;
    }

    if (!content) {
        // An empty domain has no file.
        try {
            if (files.FileExists(_filePath)) files.DeleteFile(_filePath);
            if (files.FileExists(_tmpFilePath)) files.DeleteFile(_tmpFilePath);
            return SaveOutcome::Saved;
        } catch (...) {
            failure = ErrorMessage();
            Report("Failed to delete files in empty content case: " + failure);
            return SaveOutcome::Failed;
        }
    }

    // The file's bytes, made in the save thread's own buffer, which keeps its room for the thread's next save.
    thread_local Bytes bytes;
    Encode(*content, bytes);
    for (int attempt = 1; attempt <= PersistentData::SAVE_ATTEMPTS; ++attempt) {
        if (IsRetired()) return SaveOutcome::Skipped;
        const bool hurried = token.IsCancellationRequested();
        try {
            if (hurried) {
                files.WriteAllBytes(_tmpFilePath, bytes, {});
            } else {
                files.WriteAllBytes(_tmpFilePath, bytes, [&token] { return token.IsCancellationRequested(); });
            }
        } catch (...) {
            failure = ErrorMessage();
            Report(Format(hurried ? "Failed to write temp file '{0}' (attempt {1}): {2}"
                                  : "Failed to write temp file async '{0}' (attempt {1}): {2}",
                          _tmpFilePath, std::to_string(attempt), failure));
            continue;
        }
        if (!ValidateStaging(bytes, attempt)) {
            failure = "the staging file '" + _tmpFilePath + "' does not read back as written";
            continue;
        }
        if (IsRetired()) {
            // Forgotten while writing: the staging file must not be taken by the next load.
            try {
                files.DeleteFile(_tmpFilePath);
            } catch (...) {
            }
            return SaveOutcome::Skipped;
        }
        try {
            // One atomic step: there is always either the old or the new domain file.
            files.Replace(_tmpFilePath, _filePath);
            return SaveOutcome::Saved;
        } catch (...) {
            failure = ErrorMessage();
            Report("Failed to finalize save (tmp: '" + _tmpFilePath + "', target: '" + _filePath +
                   "'): " + failure);
            return SaveOutcome::Failed;
        }
    }
    Report("All 3 save attempts failed, keeping original file: " + _filePath);
    if (files.FileExists(_tmpFilePath)) files.DeleteFile(_tmpFilePath);
    return SaveOutcome::Failed;
}

bool Domain::ValidateStaging(const Bytes& written, int attempt) {
    IPersistentFileSystem& files = *_environment->platform.files;
    try {
        // The staging file must give back exactly the bytes written: they are the encoder's own output of the
        // content, so equal bytes read as that content, and any other bytes are a damaged file even when they read.
        const Bytes read = files.ReadAllBytes(_tmpFilePath);
        if (read == written) return true;
        // Other bytes are read as a load would read them only to tell a file that cannot be read (it throws) from
        // one that reads as something else or as nothing; the attempt fails either way.
        PersistentDataCodec::ReadFile(read, _key, [this](const std::string& m) { Warn(m); });
        Report(Format("Temp file validation failed (attempt {0}): {1}", std::to_string(attempt), _tmpFilePath));
    } catch (...) {
        Report(Format("Temp file validation threw (attempt {0}): {1}", std::to_string(attempt), ErrorMessage()));
    }
    return false;
}

}  // namespace Kovrin::Tamber::Core
