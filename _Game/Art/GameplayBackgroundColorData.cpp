/*
 * Makes the background colours available to the gameplay scene. A static registrar offers a
 * factory under the context name, and Install later binds the object that factory returned.
 */
#include "_Game/Art/GameplayBackgroundColorData.h"

#include <memory>

#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Art/ArtData.h"
#include "_Game/_Context/Installers/ContextAssets.h"

namespace Lexaline::Art {

namespace {

// The gameplay scene's context installs the one instance made from the art data.
const Installers::ContextAssetRegistrar<GameplayBackgroundColorData> gameplayBackgroundColors{
    "GameplayContext", "GameplayBackgroundColorData", [] {
        // Being local to the lambda, the instance is built on the first call rather than during
        // static initialisation, and later calls share it.
        static const auto shipped =
            std::make_shared<GameplayBackgroundColorData>(ArtData::Shipped().GameplayBackgroundColors());
        return shipped;
    }};

}  // namespace

void GameplayBackgroundColorData::Install(Kovrin::Quillon::ServiceLocator::Context& context) {
    context.Register<GameplayBackgroundColorData>()
        .FromInstance(this)
        .ToSelf()
        .To<IGameplayBackgroundColorProvider>();
}

}  // namespace Lexaline::Art
