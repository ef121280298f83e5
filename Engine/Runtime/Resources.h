#pragma once
// Built-in resources by name: text assets read from the resources folder, registered templates and registered
// records. A missing resource answers none (null), and a later load tries again.
//
// Text assets: the name is a path relative to the resources folder or to one of its direct sub-folders (each
// developer's pack), without extension; ".txt", ".json", ".bytes", ".csv", ".xml" and no extension are tried in
// that order, the resources folder itself first, then the packs in name order. "Levels/EN_Set" finds
// resources/Levels/EN_Set.json and resources/<pack>/Levels/EN_Set.json. A loaded asset is kept and given again.
//
// Records: Register<T>(name, loader) makes Load<T>(name) call the loader (typically reading a text asset), keep a
// non-null answer, and give that same object to later loads. A null answer is not kept. A type may also have one
// loader for every name without a loader of its own (RegisterTypeLoader: images read as sprites and textures).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Engine/Runtime/Template.h"

namespace Engine {

struct TextAsset {
    std::string name;
    std::string text;  // the file's bytes, as read
};

class Resources {
public:
    static std::shared_ptr<const TextAsset> LoadText(const std::string& name);
    static TemplatePtr LoadTemplate(const std::string& name);

    // Registers a template under its name (replacing one of the same name).
    static void RegisterTemplate(TemplatePtr templ);
    static void RegisterTemplate(std::string name, Template::Builder builder) {
        RegisterTemplate(MakeTemplate(std::move(name), std::move(builder)));
    }

    template <class T>
    static void Register(const std::string& name, std::function<std::shared_ptr<T>()> loader) {
        RegisterRecordLoader(name, std::type_index(typeid(T)),
                             [loader = std::move(loader)]() -> std::shared_ptr<void> { return loader(); });
    }
    // Registers a ready object as the record `name`.
    template <class T>
    static void RegisterInstance(const std::string& name, std::shared_ptr<T> record) {
        Register<T>(name, [record] { return record; });
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(LoadRecord(name, std::type_index(typeid(T))));
    }

    // Registers the loader of every name of type T that has no loader of its own. Process-wide (types register
    // theirs beside their class); a later registration for the same type replaces the earlier one.
    template <class T>
    static void RegisterTypeLoader(std::function<std::shared_ptr<T>(const std::string& name)> loader) {
        RegisterTypeLoader(std::type_index(typeid(T)),
                           [loader = std::move(loader)](const std::string& name) -> std::shared_ptr<void> {
                               return loader(name);
                           });
    }
    // The file a resource name stands for with the first of `extensions` (".png") that exists, searched like text
    // assets; empty when there is none or the name is refused.
    static std::string FindFile(const std::string& name, const std::vector<std::string>& extensions);

    // Drops kept text assets and records (registrations stay).
    static void UnloadUnused();
    // The folder text assets are read from.
    static std::string Root();

private:
    static void RegisterRecordLoader(const std::string& name, std::type_index type,
                                     std::function<std::shared_ptr<void>()> loader);
    static std::shared_ptr<void> LoadRecord(const std::string& name, std::type_index type);
    static void RegisterTypeLoader(std::type_index type,
                                   std::function<std::shared_ptr<void>(const std::string&)> loader);
};

// The resources folder: the environment's LEXALINE_RESOURCE_DIR when set and non-empty; else, for an installed
// program, the installed resources at their place relative to the program (bin/../share/lexaline) when that folder
// exists; else the folder compiled into the build (the source tree's resources/), which a program run from its build
// folder uses.
std::string DefaultResourceDirectory();

}  // namespace Engine
