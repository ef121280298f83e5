#pragma once
// The gameplay background colour per meta place, an asset installer of the gameplay scene's context: it registers
// itself as its own class and as IGameplayBackgroundColorProvider, through which the gameplay background view
// receives it. A place without a colour gets the pink fallback of PlaceIndexColorDict. The shipped instance takes its
// colours from the art data file (ArtData.h).

#include "Quillon/ServiceLocator/Installer.h"
#include "_Game/Art/LookupMaps.h"

namespace Lexaline::Art {

class IGameplayBackgroundColorProvider {
public:
    virtual ~IGameplayBackgroundColorProvider() = default;
    virtual Engine::Color GetBackgroundColor(int placeIndex) const = 0;
};

class GameplayBackgroundColorData : public Kovrin::Quillon::ServiceLocator::AssetInstaller,
                                    public IGameplayBackgroundColorProvider {
public:
    GameplayBackgroundColorData() = default;
    explicit GameplayBackgroundColorData(PlaceIndexColorDict backgroundColors)
        : _backgroundColors(std::move(backgroundColors)) {}

    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
    Engine::Color GetBackgroundColor(int placeIndex) const override { return _backgroundColors[placeIndex]; }

private:
    PlaceIndexColorDict _backgroundColors;
};

}  // namespace Lexaline::Art
