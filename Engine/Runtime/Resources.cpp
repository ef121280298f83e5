/*
 * Turns resource names into text files, templates and records, and runs template builders to make
 * game objects. Text and record loads look in the current player's maps first, then read a file or
 * run a loader, and keep only a successful result. FindFile checks the name, lists the folders to
 * search and probes the extensions in each. Loaders for a whole type share one process-wide map;
 * texts, templates, records and per-name loaders belong to CurrentState().
 */
#include "Engine/Runtime/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Internal/PlayerState.h"

namespace Engine {

namespace fs = std::filesystem;

std::string DefaultResourceDirectory() {
    // Taken as given, without checking that the folder exists.
    if (const char* override = std::getenv("LEXALINE_RESOURCE_DIR"); override && *override) return override;
#ifdef LEXALINE_INSTALLED_RESOURCE_DIR
    // An installed program: the resources beside it, at the same place relative to the program as installed.
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // A program at /opt/app/bin/game with "../share/lexaline" gives /opt/app/share/lexaline.
        // The normalising is textual only, so the next line still has to ask the disk.
        const fs::path installed = (program.parent_path() / LEXALINE_INSTALLED_RESOURCE_DIR).lexically_normal();
        if (fs::is_directory(installed, error)) return installed.string();
    }
#endif
#ifdef LEXALINE_RESOURCE_DIR
    return LEXALINE_RESOURCE_DIR;
#else
    return "resources";
#endif
}

namespace {
// A resource name is a relative path of plain components: no root, no "..", no backslash, no NUL.
bool SafeName(const std::string& name) {
    if (name.empty() || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    const fs::path path(name);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    // Whole components are compared, so "a/../b" is refused but "a/..b" passes.
    for (const auto& part : path) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& TypeLoaders() {
    // Built on first use, so a static initialiser in another source file can register a loader
    // whatever the initialisation order.
    static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    return loaders;
}

std::vector<fs::path> SearchRoots(const std::string& root) {
    std::vector<fs::path> roots{fs::path(root)};
    std::error_code error;
    std::vector<fs::path> packs;
    // A missing or unreadable root sets error and ends the loop, leaving the root itself as the
    // only place to search.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) packs.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting makes the same pack win on every machine
    // when two hold the same name.
    std::sort(packs.begin(), packs.end());
    roots.insert(roots.end(), packs.begin(), packs.end());
    return roots;
}
}  // namespace

std::string Resources::FindFile(const std::string& name, const std::vector<std::string>& extensions) {
    if (!SafeName(name)) return {};
    // Folders are the outer loop, so X.csv in the root wins over X.txt in a pack, even when ".txt"
    // is listed first.
    for (const fs::path& root : SearchRoots(CurrentState().resourceRoot)) {
        for (const std::string& ext : extensions) {
            const fs::path file = root / (name + ext);
            std::error_code error;
            if (fs::is_regular_file(file, error)) return file.string();
        }
    }
    return {};
}

std::shared_ptr<const TextAsset> Resources::LoadText(const std::string& name) {
    PlayerState& s = CurrentState();
    // The key is the name as asked: "a" and "a.txt" can read the same file yet are kept as two
    // assets.
    if (auto it = s.texts.find(name); it != s.texts.end()) return it->second;
    const std::string file = FindFile(name, {".txt", ".json", ".bytes", ".csv", ".xml", ""});
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    // An empty file inserts nothing and only sets the fail bit on this stream, so the result is an
    // asset with empty text, not null.
    text << in.rdbuf();
    auto asset = std::make_shared<const TextAsset>(TextAsset{name, text.str()});
    s.texts[name] = asset;
    return asset;
}

TemplatePtr Resources::LoadTemplate(const std::string& name) {
    PlayerState& s = CurrentState();
    auto it = s.templates.find(name);
    return it == s.templates.end() ? nullptr : it->second;
}

void Resources::RegisterTemplate(TemplatePtr templ) {
    if (!templ) return;
    CurrentState().templates[templ->Name()] = std::move(templ);
}

void Resources::RegisterRecordLoader(const std::string& name, std::type_index type,
                                     std::function<std::shared_ptr<void>()> loader) {
    PlayerState& s = CurrentState();
    const PlayerState::RecordKey key{name, type};
    // Without this, a record kept from the previous loader would still be given out.
    s.records.erase(key);
    s.recordLoaders[key] = std::move(loader);
}

std::shared_ptr<void> Resources::LoadRecord(const std::string& name, std::type_index type) {
    PlayerState& s = CurrentState();
    const PlayerState::RecordKey key{name, type};
    if (auto it = s.records.find(key); it != s.records.end()) return it->second;
    auto loader = s.recordLoaders.find(key);
    std::function<std::shared_ptr<void>()> load;
    if (loader != s.recordLoaders.end()) {
        // A copy, so a loader that registers its own name again does not replace the function
        // being run.
        load = loader->second;
    } else if (auto byType = TypeLoaders().find(type); byType != TypeLoaders().end()) {
        // Capturing by reference is enough because load runs before this call returns.
        load = [&name, &fn = byType->second] { return fn(name); };
    }
    if (!load) return nullptr;
    std::shared_ptr<void> record;
    try {
        record = load();
    } catch (...) {
        Debug::LogException(std::current_exception());
        return nullptr;
    }
    if (record) s.records[key] = record;
    return record;
}

void Resources::RegisterTypeLoader(std::type_index type,
                                   std::function<std::shared_ptr<void>(const std::string&)> loader) {
    TypeLoaders()[type] = std::move(loader);
}

void Resources::UnloadUnused() {
    PlayerState& s = CurrentState();
    // Drops the maps' references whether or not the objects are in use; holders of a shared
    // pointer keep theirs.
    s.texts.clear();
    s.records.clear();
}

std::string Resources::Root() { return CurrentState().resourceRoot; }

// Template

GameObject* Template::Instantiate(GameObject* parent) const {
    if (!_builder) throw InvalidOperationException("The template '" + _name + "' has no builder.");
    GameObject* made = nullptr;
    try {
        made = _builder(parent);
    } catch (...) {
        throw InvalidOperationException("The template '" + _name + "' failed to build.", std::current_exception());
    }
    if (!made) throw InvalidOperationException("The template '" + _name + "' built nothing.");
    // Covers a builder that ignored the parent it was given.
    if (made->Parent() != parent) made->SetParent(parent);
    return made;
}

GameObject* Template::Instantiate(GameObject* parent, Vector3 localPosition, Quaternion localRotation) const {
    GameObject* made = Instantiate(parent);
    // Set after parenting, so the pose is relative to the final parent.
    made->GetTransform().localPosition = localPosition;
    made->GetTransform().localRotation = localRotation;
    return made;
}

}  // namespace Engine
