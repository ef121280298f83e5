#pragma once
// The store behind every saved state: a key-value store split into named domains. Each domain lives in memory and is
// saved whole to one file in the folder "DUZ.Preferences" of the app's persistent-data directory: the compact
// TamberJson text of its map, as UTF-8, gzipped and enciphered with XXTEA under a key derived from the domain's name.
// Reads are served from memory. A change schedules a save; a save gathers changes for 100 ms, writes a staging file
// (the file name followed by ".tmp"), reads it back (it must give back exactly the bytes written), and only then
// moves it over the domain's file.
//
//   PersistentData::Set("coins", 120);
//   int coins = PersistentData::Get<int>("coins", 0);
//   PersistentData::Set("level", levelRecordText, "InLevelData");
//
// Callers use the store from the main thread; saves run on worker threads. Each domain has two locks, always taken in
// the order values lock, then save-status lock.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Tamber/Persistence/Cancellation.h"
#include "Tamber/Persistence/PersistentDataCodec.h"
#include "Tamber/Persistence/PersistentDataPlatform.h"
#include "Tamber/Persistence/PersistentValue.h"

namespace Kovrin::Tamber::Core {

namespace Internal {
struct PersistentDataEnvironment;

template <class T>
struct IsOptionalValue : std::false_type {};
template <class T>
struct IsOptionalValue<std::optional<T>> : std::true_type {};

// The stored alternative an integer type of the platform is held as (long long and long are distinct types of the
// same width).
template <class T>
using SizedInteger = std::conditional_t<
    std::is_signed_v<T>,
    std::conditional_t<sizeof(T) == 1, std::int8_t,
                       std::conditional_t<sizeof(T) == 2, std::int16_t,
                                          std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>>>,
    std::conditional_t<sizeof(T) == 1, std::uint8_t,
                       std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                          std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>>;

template <class T>
inline constexpr bool IsOtherInteger = std::is_integral_v<T> && !IsPersistentPrimitive<T> && !std::is_same_v<T, char>;

}  // namespace Internal

// Domain names that make the same file name (see FormatFileName) name one domain.
class PersistentData {
public:
    static constexpr const char* DEFAULT_DOMAIN = "Default";
    static constexpr const char* FOLDER_NAME = "DUZ.Preferences";
    static constexpr const char* TMP_SUFFIX = ".tmp";
    static constexpr const char* CORRUPTED_SUFFIX = ".corrupted";
    static constexpr int SAVE_ATTEMPTS = 3;
    static constexpr std::size_t MAX_FILE_NAME_LENGTH = 100;

    // Every load, save and delete failure, as handed to the analytics exception report.
    class RAVEDException : public Engine::Exception {
    public:
        using Engine::Exception::Exception;
    };

    class PersistentDataDomain;

    // Replaces the services persistent data uses. Every domain is forgotten and the next access reads its file again;
    // changes not saved yet are dropped (call Shutdown first to keep them). Returns once the saves under way have
    // ended. Main thread.
    static void Configure(PersistentDataPlatform platform);
    // Registers the pause listener (every save is hurried when the app pauses) and the quit listener (Shutdown).
    static void Init();
    // At quit: saves every domain that has changes, hurried, and waits until every save has ended, so that no change
    // is lost and no writer outlives the store. Must not be called from inside a main-thread queue action.
    static void Shutdown();
    // Waits until every save thread has ended, without hurrying any (a save still gathering waits out its time).
    static void WaitForSaves();

    // Stores the value; an empty optional deletes the key. Booleans, characters, numbers and texts are stored as they
    // are; records, enumerations and other values as their compact TamberJson text.
    template <class T>
    static void Set(std::string_view key, const T& value, std::string_view domain = {});
    static void Set(std::string_view key, std::nullopt_t, std::string_view domain = {}) { Delete(key, domain); }

    // The stored value converted to T, or the default when the domain has no such key.
    template <class T>
    static T Get(std::string_view key, T defaultValue, std::string_view domain = {});
    // The same; the getter is called only when the key is absent.
    template <class T, class F>
        requires std::is_invocable_r_v<T, F&>
    static T Get(std::string_view key, F&& defaultValueGetter, std::string_view domain = {});
    // True with the converted value when the key exists; false with T's empty value otherwise.
    template <class T>
    static bool TryGet(std::string_view key, T& value, std::string_view domain = {});

    static bool Has(std::string_view key, std::string_view domain = {});
    static void Delete(std::string_view key, std::string_view domain = {});
    // Empties the domain, deletes its files and forgets the domain object; a later access makes a new one.
    static void DeleteDomain(std::string_view domain = {});
    // Empties and forgets every domain, then deletes the "DUZ.Preferences" folder with everything in it.
    static void DeleteAll();
    // Hurries the domain's save under way. A domain with nothing to save is left alone.
    static void Save(std::string_view domain = {});
    // Orders two domains' saves without waiting for either: the changes of `then` made from now on reach its file only
    // once the changes `first` holds now have reached first's file (first's save is hurried). A crash between the two
    // writes can leave first's change without then's, never the other way round. A save of `then` that would come too
    // early is put off and starts again when first's save has reached the disk; while first's saves fail, then's
    // later changes stay off the disk too. Orders must not form a cycle (each domain's saves would wait for the other).
    static void SaveInOrder(std::string_view first, std::string_view then);
    static void SaveAll();
    // Forgets the domain object and reads the domain again from its file; changes not written yet are dropped.
    static void ReloadDomain(std::string_view domain = {});

    // The registry's lookup-or-create: the first access by a name loads the domain.
    static std::shared_ptr<PersistentDataDomain> GetDomainData(std::string_view domain = {});

    // The file name of a domain: forbidden characters removed, trimmed, cut to 100 characters; a name that ends up
    // empty, "." or ".." is "Default".
    static std::string FormatFileName(std::string_view name);
    // The cipher key text of a domain: Base64 of the UTF-8 name followed by the salt.
    static std::string KeyFor(std::string_view name, std::string_view salt);

    // Conversion of a stored value to T, as Get and TryGet do it.
    template <class T>
    static T ConvertTo(const PersistentValue& value);
    // The value that Set stores for `value`.
    template <class T>
    static PersistentValue ToStoredValue(const T& value);

private:
    static std::string DomainName(std::string_view domain);
};

class PersistentData::PersistentDataDomain : public std::enable_shared_from_this<PersistentDataDomain> {
public:
    enum class WriteStatus { Idle = 0, Collecting = 1, Writing = 2, Pending = 3 };

    // Loads the domain from its file (made by the registry). `name` is the domain's file name, as FormatFileName
    // gives it.
    PersistentDataDomain(std::string name, std::shared_ptr<Internal::PersistentDataEnvironment> environment);
    ~PersistentDataDomain();
    PersistentDataDomain(const PersistentDataDomain&) = delete;
    PersistentDataDomain& operator=(const PersistentDataDomain&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& FilePath() const { return _filePath; }
    const std::string& TmpFilePath() const { return _tmpFilePath; }

    // Stores the value and schedules a save, unless an equal value of the same type is stored already.
    void Set(const std::string& key, PersistentValue value);
    // The stored value; KeyNotFoundException when there is none.
    PersistentValue Get(std::string_view key) const;
    std::optional<PersistentValue> Find(std::string_view key) const;
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void Clear();
    std::size_t Count() const;
    PersistentValueMap Snapshot() const;

    // Starts a save or marks the save under way to be followed by another.
    void ScheduleSave();
    // Hurries the save under way: its gathering wait ends and its remaining staging writes are synchronous. A domain
    // whose last save failed is saved again.
    void SaveImmediate();

    WriteStatus GetWriteStatus() const;
    // Whether a change has not reached the domain file yet.
    bool HasUnsavedChanges() const;
    // The changes made from now on reach the file only once `first` holds on disk the changes it has now; see
    // PersistentData::SaveInOrder.
    void SaveAfter(const std::shared_ptr<PersistentDataDomain>& first);
    // Marks the object as forgotten by the registry (deleted or reloaded domain): from now on it touches no file, and
    // a save under way ends without writing.
    void Retire();
    bool IsRetired() const;

private:
    friend class PersistentData;
    enum class SaveOutcome { Saved, Failed, FolderFailed, Skipped };

    void Load();
    std::optional<PersistentValueMap> TryLoadFile(const std::string& path);
    // The bytes of the domain file for the content: gzipped (as it stands when that fails) and enciphered.
    void Encode(const std::string& content, std::vector<std::uint8_t>& bytes);
    void BackupCorruptedFile(const std::string& path);
    void SaveContentAsync();
    // Writes the text of the content (none: the domain is empty and has no file), then checks and moves it.
    // `failure` receives why it failed (Failed, FolderFailed).
    SaveOutcome WriteContent(const std::optional<std::string>& content, const CancellationToken& token,
                             std::string& failure);
    // The error line of a save that did not reach the disk: once, until a save of the domain succeeds again.
    void ReportWriteFailure(const std::string& reason);
    // Whether the staging file holds exactly `written`; a failure is reported.
    bool ValidateStaging(const std::vector<std::uint8_t>& written, int attempt);
    // Deletes the domain file and the staging file, waiting for the file work of a save under way.
    void DeleteFiles();
    void Report(const std::string& message) const;
    void Warn(const std::string& message) const;
    // Under the environment's order lock: whether every domain this one must follow has saved what it must; for each
    // one that has not, this domain is noted to be woken by its next save. Orders met (or whose domain is forgotten)
    // are dropped. The domains it looks at join `keepAlive`, to be let go once the lock is released.
    bool OrdersMetOrFollow(std::vector<std::shared_ptr<PersistentDataDomain>>& keepAlive);
    // After a save that reached the disk: the domains whose saves were put off for it start them again.
    void WakeFollowers();

    // A domain whose changes this one's later changes follow, and the change count it must have saved.
    struct SaveOrder {
        std::weak_ptr<PersistentDataDomain> first;
        std::uint64_t count = 0;
    };
    std::vector<SaveOrder> _saveAfter;                         // under the environment's order lock
    std::vector<std::weak_ptr<PersistentDataDomain>> _followers;  // under the environment's order lock
    // A save put off by an order was hurried: the save that follows it is hurried too.
    std::atomic<bool> _putOffHurried{false};

    const std::string _name;
    const std::shared_ptr<Internal::PersistentDataEnvironment> _environment;
    const std::string _key;
    const std::string _folder;
    const std::string _filePath;
    const std::string _tmpFilePath;

    PersistentValueMap _values;
    mutable std::shared_mutex _valuesMapMutex;  // readers of _values take it shared; changes take it exclusively

    WriteStatus _writeStatus = WriteStatus::Idle;
    mutable std::mutex _writeStatusLock;  // guards _writeStatus, _delayCts and _retired
    mutable std::mutex _valuesLock;       // a change and the scheduling of its save are one step
    std::shared_ptr<CancellationSource> _delayCts;
    bool _retired = false;

    // Changes stored so far, and the count of the last content that reached the domain file.
    std::atomic<std::uint64_t> _changeCount{0};
    std::atomic<std::uint64_t> _savedCount{0};
    // A failed save has been reported by its error line, and no save has succeeded since.
    std::atomic<bool> _writeFailureReported{false};
    // Shared by every domain object of the same file: loads, file work of saves and deletions take it.
    const std::shared_ptr<std::mutex> _fileLock;
};

template <class T>
PersistentValue PersistentData::ToStoredValue(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (IsPersistentPrimitive<V>) {
        return PersistentValue(std::in_place_type<V>, value);
    } else if constexpr (std::is_same_v<V, char>) {
        return PersistentValue(static_cast<char16_t>(static_cast<unsigned char>(value)));
    } else if constexpr (Internal::IsOtherInteger<V>) {
        return PersistentValue(static_cast<Internal::SizedInteger<V>>(value));
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return PersistentValue(std::string(std::string_view(value)));
    } else {
        // Records, enumerations and every other value: their compact TamberJson text.
        return PersistentValue(Tools::TamberJson::Serialize(value));
    }
}

template <class T>
T PersistentData::ConvertTo(const PersistentValue& value) {
    if constexpr (IsPersistentPrimitive<T>) {
        return PersistentDataCodec::ConvertTo<T>(value);
    } else if constexpr (std::is_same_v<T, char>) {
        return static_cast<char>(PersistentDataCodec::ConvertTo<char16_t>(value));
    } else if constexpr (Internal::IsOtherInteger<T>) {
        return static_cast<T>(PersistentDataCodec::ConvertTo<Internal::SizedInteger<T>>(value));
    } else {
        // The stored value taken as text, read as a T.
        return Tools::TamberJson::Deserialize<T>(PersistentDataCodec::ConvertTo<std::string>(value));
    }
}

template <class T>
void PersistentData::Set(std::string_view key, const T& value, std::string_view domain) {
    if constexpr (Internal::IsOptionalValue<T>::value) {
        if (!value) {
            Delete(key, domain);
        } else {
            Set(key, *value, domain);
        }
    } else if constexpr (std::is_null_pointer_v<T>) {
        Delete(key, domain);
    } else if constexpr (std::is_pointer_v<T>) {
        // A text given by pointer: a null one is a missing value.
        if (value == nullptr) {
            Delete(key, domain);
        } else {
            GetDomainData(domain)->Set(std::string(key), PersistentValue(std::string(value)));
        }
    } else {
        GetDomainData(domain)->Set(std::string(key), ToStoredValue(value));
    }
}

template <class T>
T PersistentData::Get(std::string_view key, T defaultValue, std::string_view domain) {
    const std::optional<PersistentValue> stored = GetDomainData(domain)->Find(key);
    if (!stored) return defaultValue;
    return ConvertTo<T>(*stored);
}

template <class T, class F>
    requires std::is_invocable_r_v<T, F&>
T PersistentData::Get(std::string_view key, F&& defaultValueGetter, std::string_view domain) {
    const std::optional<PersistentValue> stored = GetDomainData(domain)->Find(key);
    if (!stored) return defaultValueGetter();
    return ConvertTo<T>(*stored);
}

template <class T>
bool PersistentData::TryGet(std::string_view key, T& value, std::string_view domain) {
    const std::optional<PersistentValue> stored = GetDomainData(domain)->Find(key);
    if (!stored) {
        value = T{};
        return false;
    }
    value = ConvertTo<T>(*stored);
    return true;
}

}  // namespace Kovrin::Tamber::Core
