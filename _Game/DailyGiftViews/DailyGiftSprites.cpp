/*
 * Paints small pictures pixel by pixel from signed distances. The shape builders return functions
 * that give the distance from a point to an outline, Painter turns distances into edge coverage
 * and blends each fill over the earlier ones, and Finish copies the result into a texture and
 * wraps it in a sprite. The order of the fills is therefore the order of the layers. The public
 * functions keep each finished sprite in a static, so the cost of painting falls on the first
 * call.
 */
#include "_Game/DailyGiftViews/DailyGiftSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Texture.h"

namespace Lexaline::Economy::DailyGift::Sprites {

namespace {

using Engine::Color;
using Engine::Vector2;

// Must stay a multiple of Block, since Fill walks whole blocks: 128 / 8 gives 16 each way, while a
// remainder would index past the row or the pixels.
constexpr int Size = 128;
constexpr int Block = 8;  // pixels a side of the blocks a fill passes over when its shape is far
constexpr float Pi = 3.14159265f;

// Signed distances in picture units (0..1 across, y up): negative inside.
using Shape = std::function<float(Vector2)>;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Shape Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return Length({p.x - centre.x, p.y - centre.y}) - radius; };
}

// A box of half size `half` with rounded corners of `radius`.
Shape Box(Vector2 centre, Vector2 half, float radius) {
    return [=](Vector2 p) {
        // Folding by abs makes one quarter stand for all four. With half 0.32 by 0.26 and radius
        // 0.05, a point 0.4 to the right of the centre gives qx 0.13 and qy -0.21, so the distance
        // is 0.13 - 0.05 = 0.08.
        const float qx = std::abs(p.x - centre.x) - half.x + radius, qy = std::abs(p.y - centre.y) - half.y + radius;
        const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

float SegmentDistance(Vector2 a, Vector2 b, float halfWidth, Vector2 p) {
    const Vector2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    // The share of the way from a to b that lies nearest to p, held to the ends, which makes them
    // round. The two points must differ, as equal ones divide 0 by 0.
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    return Length({ap.x - ab.x * t, ap.y - ab.y * t}) - halfWidth;
}

// A stroke of half width `halfWidth` from a to b, with round ends.
Shape Segment(Vector2 a, Vector2 b, float halfWidth) {
    return [=](Vector2 p) { return SegmentDistance(a, b, halfWidth, p); };
}

// A ring of radius `radius` and half width `halfWidth`, kept where the angle (degrees, 0 to the right,
// counter-clockwise) lies in [from, to].
Shape Arc(Vector2 centre, float radius, float halfWidth, float from = 0, float to = 360) {
    return [=](Vector2 p) {
        const Vector2 d{p.x - centre.x, p.y - centre.y};
        float angle = std::atan2(d.y, d.x) * 180.0f / Pi;
        // atan2 gives -180 to 180, so the lower half is shifted: straight down is -90 and becomes
        // 270, on the same 0 to 360 scale as the limits. An arc cannot run across 0, since the
        // test needs from to be no greater than to.
        if (angle < 0) angle += 360;
        const float ring = std::abs(Length(d) - radius) - halfWidth;
        if (angle >= from && angle <= to) return ring;
        // Outside the arc: the distance to the nearer round end.
        auto end = [&](float degrees) {
            const float r = degrees * Pi / 180.0f;
            return Length({d.x - radius * std::cos(r), d.y - radius * std::sin(r)}) - halfWidth;
        };
        return std::min(end(from), end(to));
    };
}

// A triangle (any winding).
Shape Triangle(Vector2 a, Vector2 b, Vector2 c) {
    return [=](Vector2 p) {
        const Vector2 v[3] = {a, b, c};
        // The sign of twice the area tells the winding, and multiplying by it makes the distances
        // below negative inside for either order of the corners.
        const float winding = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
        float inside = -1e9f, edge = 1e9f;
        for (int i = 0; i < 3; ++i) {
            const Vector2 e0 = v[i], e1 = v[(i + 1) % 3];
            const Vector2 e{e1.x - e0.x, e1.y - e0.y};
            const float len = Length(e);
            // Distance to the edge line, positive outside.
            inside = std::max(inside, -winding * (e.x * (p.y - e0.y) - e.y * (p.x - e0.x)) / len);
            edge = std::min(edge, SegmentDistance(e0, e1, 0, p));
        }
        // Beyond a corner the largest line distance falls short of the true one, so outside points
        // use the nearest edge segment instead.
        return inside > 0 ? edge : inside;
    };
}

class Painter {
public:
    Painter() : _pixels(static_cast<std::size_t>(Size * Size), Color::Clear()) {}

    // Lays `color` over what is painted, where `shape` covers. Every shape is a distance that changes by at most the
    // distance moved, so a block whose centre lies farther out than its half diagonal plus the half-pixel edge (and
    // a pixel to spare) has no covered pixel and is passed over.
    Painter& Fill(const Shape& shape, Color color) {
        // With Block at 8 this is 5.66 + 0.5 + 1, about 7.16 pixels.
        constexpr float BlockReach = (Block / 2.0f) * 1.4143f + 0.5f + 1.0f;  // pixels
        for (int by = 0; by < Size; by += Block) {
            for (int bx = 0; bx < Size; bx += Block) {
                const Vector2 centre{static_cast<float>(bx + Block / 2) / Size, static_cast<float>(by + Block / 2) / Size};
                if (shape(centre) * Size > BlockReach) continue;
                for (int y = by; y < by + Block; ++y) {
                    for (int x = bx; x < bx + Block; ++x) {
                        const Vector2 p{(static_cast<float>(x) + 0.5f) / Size, (static_cast<float>(y) + 0.5f) / Size};
                        // The edge is one pixel wide: a distance of -0.5 pixel or less covers
                        // fully, 0 covers half, and 0.5 or more covers nothing.
                        const float coverage = std::clamp(0.5f - shape(p) * Size, 0.0f, 1.0f);
                        if (coverage > 0) Over(_pixels[static_cast<std::size_t>(y * Size + x)], color, coverage);
                    }
                }
            }
        }
        return *this;
    }

    Engine::SpritePtr Finish(const std::string& name) const {
        auto texture = std::make_shared<Engine::Texture2D>(Size, Size);
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) texture->SetPixel(x, y, _pixels[static_cast<std::size_t>(y * Size + x)]);
        }
        texture->SetName("DailyGift/" + name);
        texture->Apply();
        Engine::SpritePtr sprite = Engine::Sprite::Create(texture, {0, 0, Size, Size});
        sprite->SetName("DailyGift/" + name);
        return sprite;
    }

private:
    static void Over(Color& dst, Color src, float coverage) {
        // Colours are not premultiplied, so the sum is divided by the new alpha. An opaque colour
        // at coverage 0.5 over a clear pixel gives a = 0.5, rest = 0 and out = 0.5, and keeps its
        // full red, green and blue, so soft edges do not darken.
        const float a = src.a * coverage, rest = dst.a * (1 - a), out = a + rest;
        // A clear colour over a clear pixel would divide by zero below.
        if (out <= 0) return;
        dst = {(src.r * a + dst.r * rest) / out, (src.g * a + dst.g * rest) / out, (src.b * a + dst.b * rest) / out,
               out};
    }

    std::vector<Color> _pixels;
};

const Color Gold{0.98f, 0.76f, 0.2f, 1};
const Color DarkGold{0.85f, 0.55f, 0.1f, 1};
const Color White = Color::White();

// The ribbon is filled after the box and the lid so that it crosses both, and it runs from 0.07 up
// to 0.83 to reach the two loops, which overlap at the middle.
Engine::SpritePtr PaintGift() {
    const Color box{0.93f, 0.33f, 0.42f, 1}, lid{0.98f, 0.42f, 0.5f, 1};
    return Painter()
        .Fill(Box({0.5f, 0.36f}, {0.32f, 0.26f}, 0.05f), box)
        .Fill(Box({0.5f, 0.64f}, {0.4f, 0.09f}, 0.04f), lid)
        .Fill(Box({0.5f, 0.45f}, {0.06f, 0.38f}, 0.01f), Gold)
        .Fill(Arc({0.39f, 0.8f}, 0.09f, 0.035f), Gold)
        .Fill(Arc({0.61f, 0.8f}, 0.09f, 0.035f), Gold)
        .Finish("Gift");
}

Engine::SpritePtr PaintCoin() {
    return Painter()
        .Fill(Circle({0.5f, 0.5f}, 0.44f), DarkGold)
        .Fill(Circle({0.5f, 0.5f}, 0.37f), Gold)
        .Fill(Arc({0.5f, 0.5f}, 0.27f, 0.025f), DarkGold)
        .Fill(Box({0.5f, 0.5f}, {0.05f, 0.15f}, 0.04f), DarkGold)
        .Finish("Coin");
}

// The triangle narrows the round glass to a tip at 0.22, which the base, filled later, covers.
Engine::SpritePtr PaintHintBulb() {
    const Color glass{1.0f, 0.86f, 0.3f, 1}, base{0.55f, 0.58f, 0.66f, 1};
    return Painter()
        .Fill(Circle({0.5f, 0.6f}, 0.3f), glass)
        .Fill(Triangle({0.3f, 0.45f}, {0.7f, 0.45f}, {0.5f, 0.22f}), glass)
        .Fill(Box({0.5f, 0.22f}, {0.14f, 0.05f}, 0.03f), base)
        .Fill(Box({0.5f, 0.11f}, {0.1f, 0.04f}, 0.03f), base)
        .Fill(Arc({0.42f, 0.66f}, 0.14f, 0.025f, 100, 190), White)
        .Finish("HintBulb");
}

// The strokes start where the half ring ends, at 0.5 - 0.2 and 0.5 + 0.2, and lead it down into
// the body, whose top is at 0.56.
Engine::SpritePtr PaintLock() {
    return Painter()
        .Fill(Arc({0.5f, 0.56f}, 0.2f, 0.06f, 0, 180), White)
        .Fill(Segment({0.3f, 0.56f}, {0.3f, 0.5f}, 0.06f), White)
        .Fill(Segment({0.7f, 0.56f}, {0.7f, 0.5f}, 0.06f), White)
        .Fill(Box({0.5f, 0.32f}, {0.32f, 0.24f}, 0.07f), White)
        .Fill(Circle({0.5f, 0.35f}, 0.06f), {0.45f, 0.45f, 0.5f, 1})
        .Finish("Lock");
}

Engine::SpritePtr PaintAdBadge() {
    const Color badge{0.3f, 0.55f, 0.98f, 1};
    return Painter()
        .Fill(Box({0.5f, 0.5f}, {0.44f, 0.32f}, 0.1f), badge)
        .Fill(Triangle({0.4f, 0.32f}, {0.4f, 0.68f}, {0.68f, 0.5f}), White)
        .Finish("AdBadge");
}

// Stopping at 270 leaves the lower right quarter open, apart from the round ends.
Engine::SpritePtr PaintSpinner() {
    return Painter().Fill(Arc({0.5f, 0.5f}, 0.34f, 0.07f, 0, 270), White).Finish("Spinner");
}

// The two strokes share the point (0.45, 0.35), where their round ends make a joint without a gap.
Engine::SpritePtr PaintTick() {
    return Painter()
        .Fill(Arc({0.5f, 0.5f}, 0.42f, 0.05f), White)
        .Fill(Segment({0.3f, 0.5f}, {0.45f, 0.35f}, 0.06f), White)
        .Fill(Segment({0.45f, 0.35f}, {0.72f, 0.65f}, 0.06f), White)
        .Finish("Tick");
}

Engine::SpritePtr PaintClose() {
    return Painter()
        .Fill(Segment({0.27f, 0.27f}, {0.73f, 0.73f}, 0.07f), White)
        .Fill(Segment({0.27f, 0.73f}, {0.73f, 0.27f}, 0.07f), White)
        .Finish("Close");
}

Engine::SpritePtr PaintClock() {
    return Painter()
        .Fill(Arc({0.5f, 0.5f}, 0.38f, 0.06f), White)
        .Fill(Segment({0.5f, 0.5f}, {0.5f, 0.74f}, 0.05f), White)
        .Fill(Segment({0.5f, 0.5f}, {0.68f, 0.5f}, 0.05f), White)
        .Finish("Clock");
}

}  // namespace

// Painted once per process: the pictures are never changed after painting.
Engine::SpritePtr Gift() {
    // Initialised by the first call alone; later calls hand out the same picture, so a change by
    // one holder would show for all.
    static const Engine::SpritePtr sprite = PaintGift();
    return sprite;
}

Engine::SpritePtr Coin() {
    static const Engine::SpritePtr sprite = PaintCoin();
    return sprite;
}

Engine::SpritePtr HintBulb() {
    static const Engine::SpritePtr sprite = PaintHintBulb();
    return sprite;
}

Engine::SpritePtr Lock() {
    static const Engine::SpritePtr sprite = PaintLock();
    return sprite;
}

Engine::SpritePtr AdBadge() {
    static const Engine::SpritePtr sprite = PaintAdBadge();
    return sprite;
}

Engine::SpritePtr Spinner() {
    static const Engine::SpritePtr sprite = PaintSpinner();
    return sprite;
}

Engine::SpritePtr Tick() {
    static const Engine::SpritePtr sprite = PaintTick();
    return sprite;
}

Engine::SpritePtr Close() {
    static const Engine::SpritePtr sprite = PaintClose();
    return sprite;
}

Engine::SpritePtr Clock() {
    static const Engine::SpritePtr sprite = PaintClock();
    return sprite;
}

}  // namespace Lexaline::Economy::DailyGift::Sprites
