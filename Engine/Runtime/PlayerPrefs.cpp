/*
 * Stores named ints, floats and strings in memory and saves them as a JSON file that is replaced
 * as a whole. A PrefsStore loads the file when made, answers reads and writes from its map under a
 * mutex, and marks itself dirty on change; Save writes only when dirty. The helpers above it turn
 * a value into its tagged JSON entry and back, with hex for bytes JSON text cannot hold. The
 * static PlayerPrefs calls pass straight to the current player's store.
 */
#include "Engine/Runtime/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Internal/PlayerState.h"

namespace Engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The file holds one object: {"format": 1, "entries": {key: {"i": int} | {"f": number or "NaN"/"Infinity"/
// "-Infinity"} | {"s": text} | {"x": hex of a text that is not UTF-8}}, "hexKeys": {hex of a key that is not UTF-8:
// entry}}; "hexKeys" is written only when there is such a key.

namespace {
constexpr int FormatVersion = 1;

// Leaves the check to the JSON library, whose dump throws on a string that is not valid UTF-8.
bool IsUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, because a negative char would index outside `digits`. The byte 255 gives 15 and
    // 15, so "ff".
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Accepts the lower-case digits ToHex writes; an upper-case one gives -1, and FromHex then throws.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string FromHex(const std::string& hex) {
    if (hex.size() % 2) throw std::runtime_error("odd hex text");
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]);
        const int lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) throw std::runtime_error("bad hex digit");
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

using Value = std::variant<std::int32_t, float, std::string>;

// Strict on purpose of the format: an entry has exactly one tag and a value of the matching type.
// Anything else throws, and Load then rejects the whole file.
Value ReadEntry(const std::string& key, const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) throw std::runtime_error("bad entry '" + key + "'");
    if (entry.contains("i")) {
        const Json& v = entry["i"];
        if (!v.is_number_integer()) throw std::runtime_error("bad int '" + key + "'");
        // Read at 64 bits so the range can be tested before narrowing: 2147483648 is refused
        // instead of turning into a negative int.
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
            throw std::runtime_error("int out of range '" + key + "'");
        }
        return static_cast<std::int32_t>(n);
    }
    if (entry.contains("f")) {
        const Json& v = entry["f"];
        // Whole numbers are accepted as well, so a hand-written 3 reads as 3.0.
        if (v.is_number()) return v.get<float>();
        if (v == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (v == "Infinity") return std::numeric_limits<float>::infinity();
        if (v == "-Infinity") return -std::numeric_limits<float>::infinity();
        throw std::runtime_error("bad float '" + key + "'");
    }
    if (entry.contains("s") && entry["s"].is_string()) return entry["s"].get<std::string>();
    if (entry.contains("x") && entry["x"].is_string()) return FromHex(entry["x"].get<std::string>());
    throw std::runtime_error("bad entry '" + key + "'");
}

Json EntryJson(const Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return {{"i", *i}};
    if (const auto* f = std::get_if<float>(&value)) {
        // JSON has no NaN or infinity, and the library would write null, which ReadEntry refuses.
        // They are therefore written as names.
        if (std::isnan(*f)) return {{"f", "NaN"}};
        if (std::isinf(*f)) return {{"f", *f > 0 ? "Infinity" : "-Infinity"}};
        return {{"f", *f}};
    }
    const auto& s = std::get<std::string>(value);
    if (IsUtf8(s)) return {{"s", s}};
    return {{"x", ToHex(s)}};
}

// Continues after partial writes and interrupted calls: if 600 of 1000 bytes are taken, the next
// call offers the remaining 400. On false, errno still tells the caller why.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

PrefsStore::PrefsStore(std::string directory) : _directory(std::move(directory)) { Load(); }

std::string PrefsStore::FilePath() const {
    return _directory.empty() ? std::string() : (fs::path(_directory) / FileName).string();
}

// Reads into a local map that replaces the store's only when every entry is good, so a damaged
// file never leaves half its values. No file, or no folder, means an empty store and no error.
void PrefsStore::Load() {
    if (_directory.empty()) return;
    const std::string path = FilePath();
    std::error_code error;
    fs::remove(path + ".tmp", error);  // left by a save that did not finish; the file itself is intact
    if (!fs::exists(path, error)) return;
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            Debug::LogError("PlayerPrefs: could not read '" + path + "'; the preferences start empty.");
            return;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    std::map<std::string, Value> entries;
    try {
        const Json root = Json::parse(text);
        // The version compared as a number: read as an int first, a value beyond every int was undefined.
        const auto format = root.is_object() ? root.find("format") : root.end();
        if (!root.is_object() || format == root.end() || !format->is_number() || *format != FormatVersion ||
            !root.contains("entries") || !root["entries"].is_object()) {
            throw std::runtime_error("not a preferences file");
        }
        for (const auto& [key, entry] : root["entries"].items()) entries[key] = ReadEntry(key, entry);
        if (root.contains("hexKeys")) {
            const Json& hexKeys = root["hexKeys"];
            if (!hexKeys.is_object()) throw std::runtime_error("bad hexKeys");
            for (const auto& [key, entry] : hexKeys.items()) entries[FromHex(key)] = ReadEntry(key, entry);
        }
    } catch (const std::exception& e) {
        // Moved away so that the next Save cannot overwrite the only copy of the data. A file set
        // aside earlier under this name is replaced.
        const std::string aside = path + ".corrupted";
        fs::rename(path, aside, error);
        Debug::LogError("PlayerPrefs: the preferences file '" + path + "' is damaged (" + e.what() +
                        "); it was kept as '" + aside + "' and the preferences start empty.");
        return;
    }
    std::lock_guard lock(_mutex);
    // _dirty is not touched: the map now matches the file, so a Save without changes writes
    // nothing.
    _entries = std::move(entries);
}

// Replaces an earlier value of any type. Setting an equal value also marks the store dirty.
void PrefsStore::Set(const std::string& key, Value value) {
    std::lock_guard lock(_mutex);
    _entries[key] = std::move(value);
    _dirty = true;
}

// Does not convert between types: after SetInt("a", 5), GetFloat("a", 1.5) returns 1.5, just as
// for a missing key.
template <class T>
T PrefsStore::Get(const std::string& key, T defaultValue) const {
    std::lock_guard lock(_mutex);
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    const auto* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

void PrefsStore::SetInt(const std::string& key, std::int32_t value) { Set(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::int32_t PrefsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}
float PrefsStore::GetFloat(const std::string& key, float defaultValue) const { return Get<float>(key, defaultValue); }
std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get<std::string>(key, defaultValue);
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _entries.count(key) > 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (_entries.erase(key) > 0) _dirty = true;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    // Copies, in the map's sorted order, so the caller may delete keys while going through them.
    for (const auto& [key, value] : _entries) keys.push_back(key);
    return keys;
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    if (!_entries.empty()) _dirty = true;
    _entries.clear();
}

// True means nothing is left to write, also when there was nothing to do. On failure the store
// stays dirty and the old file stays in place, so a later call tries again. The lock is held
// through the disk work, so other threads' reads and writes wait for it.
bool PrefsStore::Save() {
    std::lock_guard lock(_mutex);
    if (!_dirty) return true;
    if (_directory.empty() || Application::DataFolderClosed()) {
        // With nowhere to write, the values stay in memory and count as saved.
        _dirty = false;
        return true;
    }
    Json entries = Json::object();
    Json hexKeys = Json::object();
    for (const auto& [key, value] : _entries) {
        // A key that is not UTF-8 would make the dump below throw and cost the whole save, so it
        // goes to hexKeys.
        if (IsUtf8(key)) {
            entries[key] = EntryJson(value);
        } else {
            hexKeys[ToHex(key)] = EntryJson(value);
        }
    }
    Json root = {{"format", FormatVersion}, {"entries", std::move(entries)}};
    if (!hexKeys.empty()) root["hexKeys"] = std::move(hexKeys);
    std::string text;
    try {
        text = root.dump(1, '\t');
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PlayerPrefs: could not write the preferences: ") + e.what());
        return false;
    }
    text.push_back('\n');

    const std::string path = FilePath();
    const std::string temp = path + ".tmp";
    std::error_code error;
    fs::create_directories(_directory, error);
    // Written beside the real file, so the rename stays within one file system and swaps the file
    // in one step: a reader finds the old contents or the new, not a part. Only the owner may read
    // or write it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Debug::LogError("PlayerPrefs: could not write '" + temp + "': " + std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename; otherwise a power loss could leave the real name
    // pointing at an incomplete file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Kept because close may change errno before the message is built.
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        Debug::LogError("PlayerPrefs: could not write '" + path + "': " + std::strerror(written ? errno : savedErrno));
        fs::remove(temp, error);
        return false;
    }
    // The rename is durable once the folder itself is on disk.
    const int dir = ::open(_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened does not fail the save, since the new file is already in
    // place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    _dirty = false;
    return true;
}

// PlayerPrefs

PrefsStore& PlayerPrefs::Store() { return *CurrentState().prefs; }
// Like the calls below, looks the store up anew each time through CurrentState, so it throws
// InvalidOperationException when there is no player and follows a change of the current one.
void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace Engine
