/*
 * Turns a JSON text of colours into lookup tables and draws gradient and disc sprites from them.
 * Parse starts from an object holding the defaults, and the Read helpers overwrite only what they
 * could read, so a bad entry costs just itself. Shipped caches one parsed result per resources
 * root, and RegisterSprites feeds its backgrounds to the resource system as sprite factories.
 */
#include "_Game/Art/ArtData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Runtime/Resources.h"

namespace Lexaline::Art {

namespace {

using Json = nlohmann::json;

void Warn(const std::string& message) { Engine::Debug::LogWarning("[Art] " + message); }

// Wrong types and malformed strings share one warning, so callers only need to skip an empty
// result.
std::optional<Engine::Color> ColorOf(const Json& value, const std::string& where) {
    std::optional<Engine::Color> color;
    if (value.is_string()) color = ArtData::ParseColor(value.get<std::string>());
    if (!color) Warn("not a colour at " + where + ": " + value.dump());
    return color;
}

void ReadPlaceColors(const Json& object, const char* key, PlaceIndexColorDict& into) {
    const auto found = object.find(key);
    // An absent table is allowed and silent; only a present but wrong one is logged.
    if (found == object.end()) return;
    if (!found->is_object()) return Warn(std::string(key) + " is not an object");
    for (const auto& [index, value] : found->items()) {
        int place = 0;
        try {
            std::size_t used = 0;
            place = std::stoi(index, &used);
            // stoi stops at the first character it cannot use: "12a" gives 12 with used = 2, which
            // differs from the length 3. The throw sends that case to the same handler as text
            // without a number or a number too large for int.
            if (used != index.size()) throw std::invalid_argument(index);
        } catch (...) {
            Warn(std::string("not a place index in ") + key + ": " + index);
            continue;
        }
        if (auto color = ColorOf(value, std::string(key) + "." + index)) into.Set(place, *color);
    }
}

void ReadThemeColors(const Json& object, const char* key, ViewTypeColorDict& into) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    const std::pair<const char*, ViewType> themes[] = {{"Light", ViewType::Light}, {"Warm", ViewType::Warm}};
    for (const auto& [name, theme] : themes) {
        // Only the two listed names are looked up, so other keys are ignored without a warning. On
        // a value that is not an object, find gives end(), and the theme colours stay as they
        // were.
        const auto entry = found->find(name);
        if (entry == found->end()) continue;
        if (auto color = ColorOf(*entry, std::string(key) + "." + name)) into.Set(theme, *color);
    }
}

bool ReadGradient(const Json& value, const std::string& where, ArtData::Gradient& into) {
    if (!value.is_object() || !value.contains("top") || !value.contains("bottom")) {
        Warn("not a gradient at " + where);
        return false;
    }
    // Both colours are read before either is tested, so two bad ones give two warnings. The target
    // is written only when both are good, which rules out a half-replaced gradient.
    const auto top = ColorOf(value["top"], where + ".top");
    const auto bottom = ColorOf(value["bottom"], where + ".bottom");
    if (!top || !bottom) return false;
    into = {*top, *bottom};
    return true;
}

// t is not clamped; GradientSprite keeps it between 0 and 1.
Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Engine::Color> ArtData::ParseColor(std::string_view text) {
    // The length is settled first, so the loop below always finds complete digit pairs after the
    // '#'.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    // i advances by one digit pair and i / 2 is the channel. "#FF8000" gives 255/255 = 1, 128/255
    // = about 0.502 and 0; the fourth channel is not reached, so alpha keeps its preset 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

ArtData ArtData::Parse(std::string_view text) {
    ArtData data;
    const Json root = Json::parse(text, nullptr, false);
    // Malformed text parses to a discarded value, which is not an object either, so this one test
    // covers both cases.
    if (!root.is_object()) {
        Warn("the art data is not a JSON object");
        return data;
    }
    ReadPlaceColors(root, "loadingTextColors", data._loadingTextColors);
    ReadPlaceColors(root, "gameplayBackgroundColors", data._gameplayBackgroundColors);
    ReadPlaceColors(root, "gameplayMainMenuBackgroundColors", data._gameplayMainMenuBackgroundColors);
    ReadPlaceColors(root, "gameplayCameraBackgroundColors", data._gameplayCameraBackgroundColors);
    ReadThemeColors(root, "logoLetterColors", data._logoLetterColors);
    ReadThemeColors(root, "dotColors", data._dotColors);
    if (root.contains("launchBackground")) ReadGradient(root["launchBackground"], "launchBackground", data._launchBackground);
    // Pairs each key with the member it fills, so a further single colour needs only another row
    // here.
    const std::pair<const char*, Engine::Color*> singles[] = {
        {"launchTint", &data._launchTint}, {"logoTileFill", &data._logoTileFill}, {"logoTileBorder", &data._logoTileBorder}};
    for (const auto& [key, into] : singles) {
        if (!root.contains(key)) continue;
        if (auto color = ColorOf(root[key], key)) *into = *color;
    }
    if (root.contains("backgrounds") && root["backgrounds"].is_object()) {
        for (const auto& [name, value] : root["backgrounds"].items()) {
            Gradient gradient;
            if (ReadGradient(value, "backgrounds." + name, gradient)) data._backgrounds[name] = gradient;
        }
    }
    return data;
}

const ArtData& ArtData::Shipped() {
    // One reading per resources folder (a player with a folder of its own reads its own file).
    static std::map<std::string, ArtData> shipped;
    const std::string root = Engine::Resources::Root();
    auto found = shipped.find(root);
    if (found == shipped.end()) {
        const auto asset = Engine::Resources::LoadText(ResourceName);
        if (!asset) Warn(std::string("no art data \"") + ResourceName + "\"; the built-in defaults apply");
        // A missing file is cached as defaults too, so it is looked up and warned about once per
        // root. Later insertions do not move map elements, so references already handed out stay
        // valid.
        found = shipped.emplace(root, asset ? Parse(asset->text) : ArtData{}).first;
    }
    return found->second;
}

void ArtData::RegisterSprites() {
    // The initialiser of a static local runs once, so later calls do nothing. The names registered
    // are those of the resources root in use at the first call.
    static const bool registered = [] {
        for (const auto& [name, gradient] : Shipped().Backgrounds()) {
            // The factory captures its own copies of the colours and the name, so it does not
            // depend on the loop variables, which are gone when it runs.
            const Gradient colors = gradient;
            const std::string spriteName = std::string(BackgroundFolder) + "/" + name;
            Engine::Resources::Register<Engine::Sprite>(spriteName, [colors, spriteName] {
                Engine::SpritePtr sprite = GradientSprite(colors);
                sprite->SetName(spriteName);
                return sprite;
            });
        }
        return true;
    }();
    (void)registered;
}

Engine::SpritePtr ArtData::GradientSprite(const Gradient& gradient, int width, int height) {
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        // Row 0 takes the bottom colour and the last row the top one: at height 256, t is 0 for y
        // = 0 and 1 for y = 255. A height of 1 would divide by zero, so it uses the bottom colour.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const Engine::Color row = Lerp(gradient.bottom, gradient.top, t);
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, row);
    }
    texture->Apply();
    return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

Engine::SpritePtr ArtData::DotSprite(Engine::Color color, int size) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    // The radius stops one pixel short of the edge, leaving room for the soft rim inside the
    // texture.
    const float centre = static_cast<float>(size) / 2.0f, radius = centre - 1.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
            // Coverage falls from 1 to 0 across one pixel around the radius. At size 64 the radius
            // is 31, so a pixel centre 30.5 away is opaque, one at 31 is half covered and one at
            // 31.5 is clear. Only alpha is scaled, so the rim keeps the dot's colour.
            const float coverage = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {color.r, color.g, color.b, color.a * coverage});
        }
    }
    texture->Apply();
    return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)});
}

const ViewTypeSpriteDict& ArtData::DotSprites() const {
    // Drawn on first request, since many users of the data need only colours. The cache is mutable
    // because Shipped hands out const objects, and it is filled without a lock.
    if (!_dotSprites) {
        _dotSprites.emplace();
        for (const auto& [theme, color] : _dotColors.Entries()) _dotSprites->Set(theme, DotSprite(color));
    }
    return *_dotSprites;
}

}  // namespace Lexaline::Art
