#pragma once
// The key-value preferences store: int, float and text entries kept in one file, "prefs.json", in the data folder.
// A read with a missing key, or of an entry of another kind, answers the default. Save writes the file crash-safely
// (a temporary file beside it, flushed to disk, then renamed over the old one); the player also saves on pause and
// on quit. A damaged file is reported to the log, kept aside as "prefs.json.corrupted", and the store starts empty.
//
// PlayerPrefs is the facade over the current player's store; PrefsStore can be used on its own.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class PrefsStore {
public:
    static constexpr const char* FileName = "prefs.json";

    // Loads `directory`/prefs.json if present. An empty directory gives a store that never touches the disk.
    explicit PrefsStore(std::string directory);

    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key, in key order.
    std::vector<std::string> Keys() const;
    // Writes the file when anything changed since the last save; false (and an error in the log) when it could not.
    bool Save();

    std::string FilePath() const;

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    void Load();
    void Set(const std::string& key, Value value);
    template <class T>
    T Get(const std::string& key, T defaultValue) const;

    std::string _directory;
    mutable std::mutex _mutex;
    std::map<std::string, Value> _entries;
    bool _dirty = false;
};

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
    static PrefsStore& Store();
};

}  // namespace Engine
