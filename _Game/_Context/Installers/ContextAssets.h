#pragma once
// The asset installers each context template adds to its context: a registry from context template name to named
// asset getters, filled by one namespace-scope registrar beside each asset class. A template that assembles a context
// appends Create(<its name>) to the context's asset installers, so the assets run after the plain and component
// installers, in the order of their registration names. Registrations are made during static initialisation and read
// on the main thread.
//
//   const ContextAssetRegistrar<HomeAnimationConstants> homeAsset{"ProjectContext", "HomeAnimationConstants",
//                                                                 [] { return LoadedHomeAsset(); }};
//   context->AssetInstallers() = ContextAssets::Create("ProjectContext");

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Installers {

class ContextAssets {
public:
    using AssetPtr = std::shared_ptr<Kovrin::Quillon::ServiceLocator::AssetInstaller>;
    using Getter = std::function<AssetPtr()>;

    // Registers (or replaces) the asset `assetName` of the context template `contextName`.
    static void Add(std::string contextName, std::string assetName, Getter getter);
    static void Remove(const std::string& contextName, const std::string& assetName);
    // One asset per registration of the context, by registration name; a getter answering null adds nothing.
    static std::vector<AssetPtr> Create(const std::string& contextName);
    static std::vector<std::string> Names(const std::string& contextName);
};

// Registers T as an asset of a context template; without a getter each assembly makes a new T.
template <class T>
struct ContextAssetRegistrar {
    ContextAssetRegistrar(std::string contextName, std::string assetName, ContextAssets::Getter getter = {}) {
        static_assert(std::is_base_of_v<Kovrin::Quillon::ServiceLocator::AssetInstaller, T>,
                      "a context asset derives from AssetInstaller");
        if (!getter) getter = [] { return std::make_shared<T>(); };
        ContextAssets::Add(std::move(contextName), std::move(assetName), std::move(getter));
    }
};

}  // namespace Lexaline::Installers
