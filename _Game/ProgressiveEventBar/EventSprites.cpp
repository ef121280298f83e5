/*
 * Paints pictures pixel by pixel: a shape function gives the signed distance to an outline, Cover
 * turns it into coverage, and Over blends a colour by that coverage. Draw runs such a pixel
 * function over a texture and wraps it in a sprite. Shapes combine through min (union) and max
 * (intersection), and y grows upwards. The public functions keep their sprite in a function-local
 * static, so the first call draws it and later callers share it.
 */
#include "_Game/ProgressiveEventBar/EventSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "Engine/Graphics/Texture.h"

namespace Lexaline::ProgressiveEvent::EventSprites {

namespace {

using Engine::Color;

// Coverage of a pixel (0..1) from a signed distance in pixels (negative inside).
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A diamond's distance: |dx| + |dy| - r, scaled to pixels.
float DiamondDistance(float x, float y, float cx, float cy, float r) {
    // One pixel along x or y moves only 0.7071 (1/√2) pixels away from a slanted edge; without the
    // factor the soft edge would be narrower than one pixel.
    return (std::abs(x - cx) + std::abs(y - cy) - r) * 0.7071f;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// Works in straight (not premultiplied) alpha, so the mix is divided by the resulting alpha. White
// at coverage 0.5 over None gives outA 0.5 and (1 * 0.5 + 0) / 0.5 = 1: still pure white, at half
// opacity.
Color Over(Color below, Color above, float coverage) {
    const float a = above.a * coverage;
    const float outA = a + below.a * (1 - a);
    if (outA <= 0) return {0, 0, 0, 0};
    auto mix = [&](float b, float t) { return (t * a + b * below.a * (1 - a)) / outA; };
    return {mix(below.r, above.r), mix(below.g, above.g), mix(below.b, above.b), outA};
}

Engine::SpritePtr Draw(const std::string& name, int width, int height, const std::function<Color(float, float)>& pixel,
                       Engine::Vector4 border = {}) {
    auto texture = std::make_shared<Engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sampling at the pixel's centre keeps a shape centred on 48 in a 96-pixel picture
            // symmetrical.
            texture->SetPixel(x, y, pixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        }
    }
    texture->Apply();
    Engine::SpritePtr sprite = Engine::Sprite::Create(
        texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f}, 100.0f, border);
    sprite->SetName("ProgressiveEvent/" + name);
    return sprite;
}

const Color White{1, 1, 1, 1};
const Color None{1, 1, 1, 0};

// The rail strip is this many pixels wide; an end cap's diamond sits `Cap` pixels from its end.
constexpr int RailWidth = 36;
constexpr int RailHeight = 120;
constexpr float RailHalfLine = 5;
constexpr float CapRadius = 17;
constexpr float Cap = 18;

Color RailPixel(float x, float y, bool capTop, bool capBottom) {
    const float cx = RailWidth / 2.0f;
    float d = std::abs(x - cx) - RailHalfLine;
    // max cuts the line off above y = 102, then min joins a diamond centred there; it reaches from
    // y 85 to 119 and so fits the 120-pixel strip.
    if (capTop) d = std::min(std::max(d, y - (RailHeight - Cap)), DiamondDistance(x, y, cx, RailHeight - Cap, CapRadius));
    if (capBottom) d = std::min(std::max(d, Cap - y), DiamondDistance(x, y, cx, Cap, CapRadius));
    return Over(None, White, Cover(d));
}

}  // namespace

Engine::SpritePtr Coin() {
    static const Engine::SpritePtr sprite = Draw("Coin", 96, 96, [](float x, float y) {
        const Color rim{0.86f, 0.58f, 0.12f, 1}, face{1.0f, 0.80f, 0.24f, 1}, shine{1.0f, 0.92f, 0.55f, 1};
        Color c = Over(None, rim, Cover(Circle(x, y, 48, 48, 44)));
        c = Over(c, face, Cover(Circle(x, y, 48, 48, 36)));
        // abs turns the disc's outline into a ring from radius 23 to 29 (26, with 3 to each side).
        c = Over(c, rim, Cover(std::abs(Circle(x, y, 48, 48, 26)) - 3));
        c = Over(c, shine, Cover(Circle(x, y, 38, 60, 7)) * 0.8f);
        return c;
    });
    return sprite;
}

Engine::SpritePtr Hint() {
    static const Engine::SpritePtr sprite = Draw("Hint", 96, 96, [](float x, float y) {
        float d = Circle(x, y, 48, 58, 28);
        // The base spans y 16 to 36 and the bulb starts at y 30, so the two overlap and join
        // without a gap.
        d = std::min(d, std::max(std::abs(x - 48) - 14, std::abs(y - 26) - 10));
        Color c = Over(None, White, Cover(d));
        // The screw thread and the filament are cut out.
        c.a *= 1 - Cover(std::abs(y - 24) - 1.5f) * Cover(std::abs(x - 48) - 16);
        c.a *= 1 - Cover(Segment(x, y, 40, 50, 48, 62, 2.5f)) * 0.9f;
        c.a *= 1 - Cover(Segment(x, y, 56, 50, 48, 62, 2.5f)) * 0.9f;
        return c;
    });
    return sprite;
}

Engine::SpritePtr Check() {
    static const Engine::SpritePtr sprite = Draw("Check", 64, 64, [](float x, float y) {
        const float d = std::min(Segment(x, y, 14, 34, 27, 20, 5), Segment(x, y, 27, 20, 51, 46, 5));
        return Over(None, White, Cover(d));
    });
    return sprite;
}

Engine::SpritePtr Diamond() {
    static const Engine::SpritePtr sprite =
        Draw("Diamond", 72, 72, [](float x, float y) { return Over(None, White, Cover(DiamondDistance(x, y, 36, 36, 33))); });
    return sprite;
}

Engine::SpritePtr Clock() {
    static const Engine::SpritePtr sprite = Draw("Clock", 64, 64, [](float x, float y) {
        float d = std::abs(Circle(x, y, 32, 32, 25)) - 4;
        d = std::min(d, Segment(x, y, 32, 32, 32, 48, 3));
        d = std::min(d, Segment(x, y, 32, 32, 43, 32, 3));
        return Over(None, White, Cover(d));
    });
    return sprite;
}

namespace {

// The 22-pixel borders hold the whole 20-pixel corner curve, so slicing stretches only the 4
// pixels in the middle and the corners stay round.
Engine::SpritePtr RoundedIn(const std::string& name, Color color) {
    return Draw(
        name, 48, 48,
        [color](float x, float y) {
            // qx and qy are the distances beyond the inner 8-pixel square, 0 within its span, so
            // only the corners curve. The added 0.5 pulls the outline in by half a pixel: at (0.5,
            // 24) qx is 19.5, the distance 0 and the coverage 0.5, which softens the straight
            // sides too.
            const float r = 20, qx = std::max(std::abs(x - 24) - (24 - r), 0.0f), qy = std::max(std::abs(y - 24) - (24 - r), 0.0f);
            return Over(None, color, Cover(std::hypot(qx, qy) - r + 0.5f));
        },
        {22, 22, 22, 22});
}

// The face covers all but a band of the larger rim diamond, (34 - 28) * 0.7071 or about 4.2 pixels
// wide.
Engine::SpritePtr DiamondIn(const std::string& name, Color color, Color rim) {
    return Draw(name, 72, 72, [color, rim](float x, float y) {
        Color c = Over(None, rim, Cover(DiamondDistance(x, y, 36, 36, 34)));
        return Over(c, color, Cover(DiamondDistance(x, y, 36, 36, 28)));
    });
}

const Color Green{0.30f, 0.69f, 0.42f, 1};
const Color LightGreen{0.80f, 0.93f, 0.80f, 1};

}  // namespace

Engine::SpritePtr Rounded() {
    static const Engine::SpritePtr sprite = RoundedIn("Rounded", White);
    return sprite;
}

Engine::SpritePtr CardGreen() {
    static const Engine::SpritePtr sprite = RoundedIn("CardGreen", Green);
    return sprite;
}

Engine::SpritePtr CardLightGreen() {
    static const Engine::SpritePtr sprite = RoundedIn("CardLightGreen", LightGreen);
    return sprite;
}

Engine::SpritePtr DiamondGreen() {
    static const Engine::SpritePtr sprite = DiamondIn("DiamondGreen", Green, White);
    return sprite;
}

Engine::SpritePtr DiamondLightGreen() {
    static const Engine::SpritePtr sprite = DiamondIn("DiamondLightGreen", LightGreen, Green);
    return sprite;
}


Engine::SpritePtr RailTop() {
    // The 40-pixel border at the capped end holds the diamond, which reaches 35 pixels in (120 -
    // 85), so stretching lengthens the plain line and leaves the diamond's shape alone.
    static const Engine::SpritePtr sprite = Draw(
        "RailTop", RailWidth, RailHeight, [](float x, float y) { return RailPixel(x, y, true, false); }, {0, 4, 0, 40});
    return sprite;
}

Engine::SpritePtr RailBottom() {
    static const Engine::SpritePtr sprite = Draw(
        "RailBottom", RailWidth, RailHeight, [](float x, float y) { return RailPixel(x, y, false, true); }, {0, 40, 0, 4});
    return sprite;
}

Engine::SpritePtr RailMiddle() {
    static const Engine::SpritePtr sprite = Draw(
        "RailMiddle", RailWidth, RailHeight, [](float x, float y) { return RailPixel(x, y, false, false); }, {0, 4, 0, 4});
    return sprite;
}

Engine::SpritePtr RailSingle() {
    static const Engine::SpritePtr sprite = Draw("RailSingle", RailWidth * 2, RailWidth * 2, [](float x, float y) {
        return Over(None, White, Cover(DiamondDistance(x, y, RailWidth, RailWidth, RailWidth - 2.0f)));
    });
    return sprite;
}

}  // namespace Lexaline::ProgressiveEvent::EventSprites
