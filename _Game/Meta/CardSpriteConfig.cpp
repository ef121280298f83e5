/*
 * Turns a JSON text into lists of card backs and icons with their sprites loaded up front, then
 * answers look-ups by scanning those lists. Each Get look-up asks its Find counterpart for the
 * wanted palette first and for the default palette second. The static resolver functions go
 * through Config(), which fills one shared cache on demand, so callers need no set-up step.
 */
#include "_Game/Meta/CardSpriteConfig.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Json/TamberJson.h"

namespace Lexaline::Meta {

namespace {

// The function-local static is built on the first call, so the cache does not depend on the
// initialization order of other statics. It is returned by reference because Config() and
// ResetForTesting() change the pointer in place.
std::shared_ptr<const CardSpriteConfig>& Cached() {
    static std::shared_ptr<const CardSpriteConfig> config;
    return config;
}

Engine::SpritePtr LoadSprite(const std::string& name) {
    return name.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(name);
}

}  // namespace

CardSpriteConfig::CardSpriteConfig(int defaultPaletteIndex, std::vector<CardBackEntry> cardBacks,
                                   std::vector<CardIconEntry> cardIcons)
    : _defaultPaletteIndex(defaultPaletteIndex), _cardBacks(std::move(cardBacks)), _cardIcons(std::move(cardIcons)) {}

std::shared_ptr<CardSpriteConfig> CardSpriteConfig::FromText(const std::string& text) {
    FileRecord record;
    try {
        record = Kovrin::Tamber::Tools::TamberJson::Deserialize<FileRecord>(text);
    } catch (const std::exception& failure) {
        Engine::Debug::LogError(std::string("[Meta] the card sprite configuration cannot be read: ") + failure.what());
        return nullptr;
    }
    std::vector<CardBackEntry> backs;
    for (const auto& back : record.cardBacks.value_or(std::vector<FileRecord::Back>{})) {
        // An entry is kept even when its sprite is null: it still counts for PaletteCount() and
        // HasPalette(), while look-ups fall back to the default palette.
        backs.push_back({back.palette, LoadSprite(back.sprite)});
    }
    std::vector<CardIconEntry> icons;
    for (const auto& icon : record.cardIcons.value_or(std::vector<FileRecord::Icon>{})) {
        icons.push_back({icon.key, icon.palette, LoadSprite(icon.sprite)});
    }
    return std::make_shared<CardSpriteConfig>(record.defaultPalette, std::move(backs), std::move(icons));
}

Engine::SpritePtr CardSpriteConfig::FindCardBackSprite(int paletteIndex) const {
    for (const CardBackEntry& entry : _cardBacks) {
        // The first match ends the search even when its sprite is null, so a later duplicate of
        // the palette is not reached.
        if (entry.PaletteIndex == paletteIndex) return entry.Sprite;
    }
    return nullptr;
}

Engine::SpritePtr CardSpriteConfig::GetCardBackSprite(int paletteIndex) const {
    if (Engine::SpritePtr sprite = FindCardBackSprite(paletteIndex)) return sprite;
    // Also reached when the palette has an entry without a sprite. With default 1 and art for 1
    // and 2 only, palette 3 gets the back of palette 1.
    return FindCardBackSprite(_defaultPaletteIndex);
}

Engine::SpritePtr CardSpriteConfig::FindCardIconSprite(const std::string& iconKey, int paletteIndex) const {
    for (const CardIconEntry& entry : _cardIcons) {
        if (entry.PaletteIndex == paletteIndex && entry.IconKey == iconKey) return entry.Sprite;
    }
    return nullptr;
}

Engine::SpritePtr CardSpriteConfig::GetCardIconSprite(const std::string& iconKey, int paletteIndex) const {
    if (iconKey.empty()) return nullptr;
    if (Engine::SpritePtr sprite = FindCardIconSprite(iconKey, paletteIndex)) return sprite;
    return FindCardIconSprite(iconKey, _defaultPaletteIndex);
}

bool CardSpriteConfig::HasPalette(int paletteIndex) const {
    for (const CardBackEntry& entry : _cardBacks) {
        if (entry.PaletteIndex == paletteIndex) return true;
    }
    return false;
}

std::shared_ptr<const CardSpriteConfig> CardSpriteResolver::Config() {
    auto& cached = Cached();
    if (!cached) {
        // A failed load leaves the cache null, so the next call reads the resource again, and an
        // unreadable text logs its error each time.
        if (const auto text = Engine::Resources::LoadText(CONFIG_PATH)) cached = CardSpriteConfig::FromText(text->text);
    }
    return cached;
}

int CardSpriteResolver::PaletteCount() {
    const auto config = Config();
    return config ? config->PaletteCount() : 0;
}

Engine::SpritePtr CardSpriteResolver::GetCardBackSprite(int paletteIndex) {
    const auto config = Config();
    return config ? config->GetCardBackSprite(paletteIndex) : nullptr;
}

Engine::SpritePtr CardSpriteResolver::GetCardIconSprite(const std::string& iconName, int paletteIndex) {
    const auto config = Config();
    return config ? config->GetCardIconSprite(iconName, paletteIndex) : nullptr;
}

bool CardSpriteResolver::HasPalette(int paletteIndex) {
    const auto config = Config();
    return config && config->HasPalette(paletteIndex);
}

void CardSpriteResolver::ResetForTesting() { Cached().reset(); }

}  // namespace Lexaline::Meta
