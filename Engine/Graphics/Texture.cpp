/*
 * Holds a texture's pixels as four bytes each, top row first, whatever the format says. Callers
 * count rows from the bottom, and Offset is the one place that turns their coordinates into a
 * position in the buffer. Pixel access works on the written copy; Apply copies it to the drawn one
 * and raises the version, by which a user of the drawn pixels can tell that they were replaced.
 */
#include "Engine/Graphics/Texture.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Exceptions.h"
#include "Engine/Graphics/Png.h"

namespace Engine {

namespace {
// Clamps before scaling, so values outside 0 to 1 cannot wrap around: 2 gives 255 and 0.5 gives
// 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

bool IsCompressedFormat(TextureFormat format) { return format == TextureFormat::ETC2_RGBA8; }

// Sizes below 1 become 1, so the buffers are never empty and Offset has a pixel to clamp to.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(format) {
    // New textures start opaque white, drawn and written alike.
    _written.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 255);
    _drawn = _written;
}

std::shared_ptr<Texture2D> Texture2D::FromRgba(int width, int height, std::vector<std::uint8_t> rgbaTopFirst,
                                               TextureFormat format) {
    auto texture = std::make_shared<Texture2D>(width, height, format);
    // Pixels whose count does not match the size are ignored without an error, and the texture
    // stays white.
    if (rgbaTopFirst.size() == texture->_written.size()) {
        texture->_written = std::move(rgbaTopFirst);
        texture->_drawn = texture->_written;
    }
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::WhiteTexture() {
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetName("White");
        return t;
    }();
    return white;
}

void Texture2D::RequireReadable() const {
    if (!IsReadable()) {
        throw InvalidOperationException("Texture '" + _name + "' is not readable: its format is compressed.");
    }
}

// In a texture 4 wide and 3 high, pixel (1, 0) lies in row 2 of the buffer, at (2 * 4 + 1) * 4 =
// 36. Coordinates outside give the nearest edge pixel.
std::size_t Texture2D::Offset(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const int row = _height - 1 - y;
    return (static_cast<std::size_t>(row) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
}

Color Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    const std::uint8_t* p = _written.data() + Offset(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color color) {
    RequireReadable();
    // Without this check, Offset's clamping would paint the edge pixel instead.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    std::uint8_t* p = _written.data() + Offset(x, y);
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    RequireReadable();
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const std::uint8_t* p = _written.data() + Offset(x, y);
            out.push_back({p[0], p[1], p[2], p[3]});
        }
    }
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    RequireReadable();
    // Checked before the first write, so a failed call changes nothing.
    if (pixels.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {
        throw ArgumentException("SetPixels32 needs width * height pixels.");
    }
    std::size_t i = 0;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x, ++i) {
            std::uint8_t* p = _written.data() + Offset(x, y);
            p[0] = pixels[i].r;
            p[1] = pixels[i].g;
            p[2] = pixels[i].b;
            p[3] = pixels[i].a;
        }
    }
}

void Texture2D::Apply() {
    _drawn = _written;
    // Rises at every call, even when no pixel differs.
    ++_version;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (!IsReadable()) return {};
    // Pixels written since the last Apply are not in the result.
    return EncodePng(_width, _height, _drawn.data());
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    std::optional<DecodedImage> image = DecodeImageBytes(bytes, error);
    // Returns before any member changes, so bytes that do not decode leave the texture intact.
    if (!image) return false;
    _width = image->width;
    _height = image->height;
    // A texture that had a compressed format becomes readable here.
    _format = TextureFormat::RGBA32;
    _written = std::move(image->rgba);
    _drawn = _written;
    ++_version;
    return true;
}

}  // namespace Engine
