#pragma once
// The game's stand-in art, all of it procedural and described by one data file, the text resource "art/ArtData"
// (resources/art/ArtData.json): colour tables per meta place (loading text, gameplay background), per view theme (logo
// letters, dots), the launch screen's plain background and tint, and the gradient backgrounds of the meta places.
// Pictures are made from those colours: a vertical two-colour gradient for a background, an anti-aliased disc for a
// dot. RegisterSprites() makes each background loadable as the sprite "Backgrounds/<name>" (Resources::Load<Sprite>),
// so the screens look pictures up by name as they would look up drawn art.
//
// A missing or unreadable data file, or a colour that is not "#RRGGBB" / "#RRGGBBAA", is logged and leaves the
// built-in defaults (white text, black tint, grey background, no place colours, no backgrounds). Main thread.
//
//   const ArtData& art = ArtData::Shipped();
//   loadingText->SetColor(art.LoadingTextColors()[placeIndex], 0);

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Sprite.h"
#include "_Game/Art/LookupMaps.h"

namespace Lexaline::Art {

class ArtData {
public:
    static constexpr const char* ResourceName = "art/ArtData";
    static constexpr const char* BackgroundFolder = "Backgrounds";

    struct Gradient {
        Engine::Color top = Engine::Color::White();
        Engine::Color bottom = Engine::Color::White();
    };

    // The data file's content, read once per resources folder.
    static const ArtData& Shipped();
    // Reads a data text; problems are logged and leave the defaults.
    static ArtData Parse(std::string_view text);
    // "#RRGGBB" or "#RRGGBBAA"; none for anything else.
    static std::optional<Engine::Color> ParseColor(std::string_view text);
    // Registers the sprites "Backgrounds/<name>" of the shipped data (once per process).
    static void RegisterSprites();

    // Pictures made from colours: a `width` x `height` vertical gradient, a disc of `size` pixels.
    static Engine::SpritePtr GradientSprite(const Gradient& gradient, int width = 8, int height = 256);
    static Engine::SpritePtr DotSprite(Engine::Color color, int size = 64);

    const PlaceIndexColorDict& LoadingTextColors() const { return _loadingTextColors; }
    const PlaceIndexColorDict& GameplayBackgroundColors() const { return _gameplayBackgroundColors; }
    // The gameplay background's second image (coloured like the main menu's background) and the camera clear colour.
    const PlaceIndexColorDict& GameplayMainMenuBackgroundColors() const { return _gameplayMainMenuBackgroundColors; }
    const PlaceIndexColorDict& GameplayCameraBackgroundColors() const { return _gameplayCameraBackgroundColors; }
    const ViewTypeColorDict& LogoLetterColors() const { return _logoLetterColors; }
    const ViewTypeColorDict& DotColors() const { return _dotColors; }
    // A dot picture per theme, made from DotColors (made once per ArtData).
    const ViewTypeSpriteDict& DotSprites() const;
    const Gradient& LaunchBackground() const { return _launchBackground; }
    Engine::Color LaunchTint() const { return _launchTint; }
    // The rounded tile behind each logo cell: fill and border.
    Engine::Color LogoTileFill() const { return _logoTileFill; }
    Engine::Color LogoTileBorder() const { return _logoTileBorder; }
    const std::map<std::string, Gradient>& Backgrounds() const { return _backgrounds; }

private:
    PlaceIndexColorDict _loadingTextColors;
    PlaceIndexColorDict _gameplayBackgroundColors;
    PlaceIndexColorDict _gameplayMainMenuBackgroundColors;
    PlaceIndexColorDict _gameplayCameraBackgroundColors;
    ViewTypeColorDict _logoLetterColors{{ViewType::Light, Engine::Color::White()}, {ViewType::Warm, Engine::Color::White()}};
    ViewTypeColorDict _dotColors{{ViewType::Light, Engine::Color::White()}, {ViewType::Warm, Engine::Color::White()}};
    Gradient _launchBackground{{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}};
    Engine::Color _launchTint = Engine::Color::Black();
    Engine::Color _logoTileFill = Engine::Color::Clear();
    Engine::Color _logoTileBorder = Engine::Color::Clear();
    std::map<std::string, Gradient> _backgrounds;
    mutable std::optional<ViewTypeSpriteDict> _dotSprites;
};

}  // namespace Lexaline::Art
