// libFuzzer entry for the engine's preferences file "prefs.json": the input is the file in a data folder and a store
// is opened on it, as the player opens it at start. Properties: no text makes the opening fail; a file that is not
// read is kept aside as "prefs.json.corrupted" and the store starts empty, a file that is read stays in place; the
// store then written and opened again holds the same entries, each of the same kind and value.

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Internal/PlayerState.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "fuzz/FuzzEntry.h"

// The store's source is compiled in without the player: its facade over the current player is never used here, and
// the data folder is never closed to writes (the admin tools' clearing does that).
namespace Engine {
PlayerState& CurrentState() { std::abort(); }
bool Application::DataFolderClosed() { return false; }
}  // namespace Engine

namespace {

using Entry = std::variant<std::int32_t, float, std::string>;

// Every entry of the store with its kind, in key order.
std::vector<std::pair<std::string, Entry>> Entries(const Engine::PrefsStore& store) {
    std::vector<std::pair<std::string, Entry>> entries;
    for (const std::string& key : store.Keys()) {
        if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
            entries.emplace_back(key, store.GetInt(key));
        } else if (store.GetString(key, "a") == store.GetString(key, "b")) {
            entries.emplace_back(key, store.GetString(key));
        } else {
            entries.emplace_back(key, store.GetFloat(key));
        }
    }
    return entries;
}

bool Same(const Entry& a, const Entry& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        return (std::isnan(*f) && std::isnan(g)) || *f == g;
    }
    return a == b;
}

}  // namespace

LEXALINE_FUZZ_ENTRY(text) {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        const char* base = fs::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/lexaline-prefs-fuzz-XXXXXX";
        const fs::path made = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path(base) / "lexaline-prefs-fuzz";
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        });
        return made;
    }();
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder);
    const fs::path file = folder / Engine::PrefsStore::FileName;
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));

    std::vector<std::pair<std::string, Entry>> read;
    try {
        Engine::PrefsStore store(folder.string());
        read = Entries(store);
        const bool kept = fs::exists(file);
        const bool aside = fs::exists(folder / (std::string(Engine::PrefsStore::FileName) + ".corrupted"));
        if (kept == aside) Fail("the file is neither read in place nor kept aside");
        if (aside && !read.empty()) Fail("a file kept aside as damaged still gave entries");
        if (aside) return;
        // The first entry set again to its own value: a change, so that the save writes the file anew.
        if (!read.empty()) {
            const auto& [key, value] = read.front();
            if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
            if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            if (const auto* t = std::get_if<std::string>(&value)) store.SetString(key, *t);
        }
        if (!store.Save()) Fail("the store read from the file could not be written");
    } catch (const std::exception& failure) {
        Fail(std::string("opening the preferences failed: ") + failure.what());
    }
    const Engine::PrefsStore again(folder.string());
    const auto reread = Entries(again);
    if (fs::exists(folder / (std::string(Engine::PrefsStore::FileName) + ".corrupted"))) {
        Fail("the written file does not read back");
    }
    if (reread.size() != read.size()) Fail("the written file reads back with another number of entries");
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (reread[i].first != read[i].first || !Same(reread[i].second, read[i].second)) {
            Fail("an entry changed in writing: " + read[i].first);
        }
    }
}
