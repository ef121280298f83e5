// Lists the shipped animation-constants assets in the contexts: every installed class is registered with the
// context-asset registry under the template name of each context that lists it, with a getter that hands out the
// current player's one loaded instance.

#include <memory>
#include <type_traits>

#include "_Game/AnimationConstants/AnimationAssets.h"
#include "_Game/_Context/Installers/ContextAssets.h"

namespace Lexaline::AnimationConstants {
namespace {

using Kovrin::Quillon::ServiceLocator::AssetInstaller;

template <class T>
std::shared_ptr<AssetInstaller> ShippedAsset() {
    std::shared_ptr<AssetInstaller> found;
    ShippedAssets().ForEach([&](const char*, const auto& asset, AssetContexts) {
        if constexpr (std::is_same_v<typename std::decay_t<decltype(asset)>::element_type, T>) found = asset;
    });
    return found;
}

struct ContextRegistration {
    ContextRegistration() {
        AnimationConstantsSet::ForEachClass([](const char* className, auto type, AssetContexts contexts) {
            using T = typename decltype(type)::type;
            if constexpr (std::is_base_of_v<AssetInstaller, T>) {
                for (AssetContexts context : {ProjectContext, LaunchContext, MainMenuContext, GameplayContext}) {
                    if (contexts & context) {
                        Installers::ContextAssets::Add(ContextTemplateName(context), className, &ShippedAsset<T>);
                    }
                }
            }
        });
    }
};

const ContextRegistration registration;

}  // namespace
}  // namespace Lexaline::AnimationConstants
