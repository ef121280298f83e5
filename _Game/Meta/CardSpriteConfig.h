#pragma once
// The card art of the meta places per palette: one card back per palette and card icons per icon key and palette,
// with a default palette (1 unless the configuration says otherwise) that answers when the asked palette has no art.
//
// CardSpriteConfig is read from the built-in resource "CardSpriteConfig", a JSON record of this project's own:
//   {"defaultPalette": 1,
//    "cardBacks": [{"palette": 1, "sprite": "CardBacks/back_1"}, ...],
//    "cardIcons": [{"key": "harbour", "palette": 1, "sprite": "CardIcons/harbour_1"}, ...]}
// where each "sprite" is a sprite resource name (a missing one leaves that entry without art). Look-ups take the first
// matching entry; icon keys compare exactly (ordinal, case-sensitive). CardSpriteResolver keeps the process's one
// configuration, loaded on first use and again after a failed load. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Graphics/Fwd.h"
#include "Tamber/Json/JsonAttributes.h"

namespace Lexaline::Meta {

class CardSpriteConfig {
public:
    static constexpr int DEFAULT_PALETTE_INDEX = 1;

    struct CardBackEntry {
        int PaletteIndex = 0;
        Engine::SpritePtr Sprite;
    };
    struct CardIconEntry {
        std::string IconKey;
        int PaletteIndex = 0;
        Engine::SpritePtr Sprite;
    };

    // The stored form of the configuration (sprite names instead of sprites).
    struct FileRecord {
        struct Back {
            int palette = 0;
            std::string sprite;
            TAMBER_JSON_RECORD(Back, TAMBER_JSON_FIELD(palette), TAMBER_JSON_FIELD(sprite))
        };
        struct Icon {
            std::string key;
            int palette = 0;
            std::string sprite;
            TAMBER_JSON_RECORD(Icon, TAMBER_JSON_FIELD(key), TAMBER_JSON_FIELD(palette), TAMBER_JSON_FIELD(sprite))
        };
        int defaultPalette = DEFAULT_PALETTE_INDEX;
        std::optional<std::vector<Back>> cardBacks;
        std::optional<std::vector<Icon>> cardIcons;
        TAMBER_JSON_RECORD(FileRecord, TAMBER_JSON_FIELD(defaultPalette), TAMBER_JSON_FIELD(cardBacks),
                           TAMBER_JSON_FIELD(cardIcons))
    };

    CardSpriteConfig() = default;
    CardSpriteConfig(int defaultPaletteIndex, std::vector<CardBackEntry> cardBacks,
                     std::vector<CardIconEntry> cardIcons);
    // The configuration of a stored text, its sprites loaded by name; none when the text cannot be read.
    static std::shared_ptr<CardSpriteConfig> FromText(const std::string& text);

    int DefaultPaletteIndex() const { return _defaultPaletteIndex; }
    int PaletteCount() const { return static_cast<int>(_cardBacks.size()); }
    // The card back of the palette, else of the default palette, else none.
    Engine::SpritePtr GetCardBackSprite(int paletteIndex) const;
    Engine::SpritePtr FindCardBackSprite(int paletteIndex) const;
    // None for an empty key; else the icon of the key and palette, else of the key and the default palette, else none.
    Engine::SpritePtr GetCardIconSprite(const std::string& iconKey, int paletteIndex) const;
    Engine::SpritePtr FindCardIconSprite(const std::string& iconKey, int paletteIndex) const;
    // Some card back has the palette (icons do not count).
    bool HasPalette(int paletteIndex) const;

    const std::vector<CardBackEntry>& CardBacks() const { return _cardBacks; }
    const std::vector<CardIconEntry>& CardIcons() const { return _cardIcons; }

private:
    int _defaultPaletteIndex = DEFAULT_PALETTE_INDEX;
    std::vector<CardBackEntry> _cardBacks;
    std::vector<CardIconEntry> _cardIcons;
};

// The process's card sprite configuration from the resource "CardSpriteConfig"; every look-up answers none, 0 or false
// while it cannot be loaded.
class CardSpriteResolver {
public:
    static constexpr const char* CONFIG_PATH = "CardSpriteConfig";

    static std::shared_ptr<const CardSpriteConfig> Config();
    static int PaletteCount();
    static Engine::SpritePtr GetCardBackSprite(int paletteIndex);
    static Engine::SpritePtr GetCardIconSprite(const std::string& iconName, int paletteIndex);
    static bool HasPalette(int paletteIndex);

    // Forgets the loaded configuration (tests).
    static void ResetForTesting();
};

}  // namespace Lexaline::Meta
