#pragma once
// Shared helpers of the graphics tests: procedural sprites, pixel reads of a drawn surface and image comparison
// within a per-channel tolerance (scene building in SceneBuilding.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Render/Surface.h"
#include "tests/engine_graphics/SceneBuilding.h"

namespace GraphicsTests {

using namespace Engine;

// A square sprite of `size` pixels: `edge` colour within `border` pixels of its sides, `centre` colour inside,
// with the nine-slice borders set to `border`.
inline SpritePtr FramedSprite(int size, int border, Color32 edge, Color32 centre) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool inside = x >= border && y >= border && x < size - border && y < size - border;
            const Color32 c = inside ? centre : edge;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    const float b = static_cast<float>(border);
    return Sprite::Create(Texture2D::FromRgba(size, size, std::move(rgba)),
                          {0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f}, 100, {b, b, b, b});
}

// The pixel at (x, y) with y from the bottom, as canvases count.
inline Color32 PixelAt(const Render::Surface& s, int x, int y) {
    const std::uint8_t* p = s.Pixel(x, s.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

inline ::testing::AssertionResult Near(Color32 a, Color32 b, int tolerance = 2) {
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
        std::abs(a.a - b.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ", "
                                         << int(a.a) << ") is not (" << int(b.r) << ", " << int(b.g) << ", "
                                         << int(b.b) << ", " << int(b.a) << ")";
}

// Compares two RGBA pictures of one size (rows of `width` pixels), channel by channel within `tolerance`.
inline ::testing::AssertionResult SamePicture(const std::vector<std::uint8_t>& rgba,
                                              const std::vector<std::uint8_t>& expected, int width, int tolerance) {
    if (rgba.size() != expected.size()) return ::testing::AssertionFailure() << "the sizes differ";
    int worst = 0;
    std::size_t worstAt = 0, outside = 0;
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        const int d = std::abs(rgba[i] - expected[i]);
        if (d > tolerance) ++outside;
        if (d > worst) {
            worst = d;
            worstAt = i / 4;
        }
    }
    if (outside == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << outside << " channel values differ by more than " << tolerance
                                         << "; the largest difference is " << worst << " at pixel ("
                                         << worstAt % static_cast<std::size_t>(width) << ", "
                                         << worstAt / static_cast<std::size_t>(width) << ") from the top left";
}

// Compares an RGBA picture with a PNG file, channel by channel within `tolerance`. When the environment variable
// LEXALINE_UPDATE_GOLDEN is set, writes the picture as the new golden file instead.
inline ::testing::AssertionResult MatchesGolden(int width, int height, const std::vector<std::uint8_t>& rgba,
                                                const std::string& goldenPath, int tolerance) {
    std::string error;
    if (std::getenv("LEXALINE_UPDATE_GOLDEN")) {
        if (!WritePng(goldenPath, width, height, rgba.data(), error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "golden written";
    }
    std::optional<DecodedImage> golden = DecodeImageFile(goldenPath, error);
    if (!golden) return ::testing::AssertionFailure() << "no golden picture: " << error;
    if (golden->width != width || golden->height != height) {
        return ::testing::AssertionFailure() << "size " << width << "x" << height << ", golden " << golden->width
                                             << "x" << golden->height;
    }
    return SamePicture(rgba, golden->rgba, width, tolerance);
}

}  // namespace GraphicsTests
