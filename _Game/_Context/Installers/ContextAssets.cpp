/*
 * Holds asset getters in nested sorted maps and runs them only when a context is assembled, so
 * each Create call asks the getters afresh.
 */
#include "_Game/_Context/Installers/ContextAssets.h"

#include <map>
#include <utility>

namespace Lexaline::Installers {

namespace {
using Registry = std::map<std::string, std::map<std::string, ContextAssets::Getter>>;
// Built on the first call, so a registrar in another source file can add to it during static
// initialisation, whatever order the files are initialised in.
Registry& Entries() {
    static Registry entries;
    return entries;
}
}  // namespace

void ContextAssets::Add(std::string contextName, std::string assetName, Getter getter) {
    Entries()[std::move(contextName)][std::move(assetName)] = std::move(getter);
}

void ContextAssets::Remove(const std::string& contextName, const std::string& assetName) {
    // Unlike operator[], find leaves no empty entry behind for an unknown context.
    auto context = Entries().find(contextName);
    if (context != Entries().end()) context->second.erase(assetName);
}

std::vector<ContextAssets::AssetPtr> ContextAssets::Create(const std::string& contextName) {
    std::vector<AssetPtr> assets;
    auto context = Entries().find(contextName);
    if (context == Entries().end()) return assets;
    for (const auto& [name, getter] : context->second) {
        // An empty getter is skipped as well, since calling an empty std::function throws.
        if (AssetPtr asset = getter ? getter() : nullptr) assets.push_back(std::move(asset));
    }
    return assets;
}

std::vector<std::string> ContextAssets::Names(const std::string& contextName) {
    std::vector<std::string> names;
    auto context = Entries().find(contextName);
    if (context == Entries().end()) return names;
    for (const auto& entry : context->second) names.push_back(entry.first);
    return names;
}

}  // namespace Lexaline::Installers
