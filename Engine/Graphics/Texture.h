#pragma once
// Textures: pixel images the graphics draw from. A Texture2D keeps two copies of its pixels, the one scripts read and
// write (GetPixel/SetPixel, GetPixels32/SetPixels32) and the one that is drawn, which follows the first only at
// Apply(), as a texture uploaded to a graphics card would. Pixel (0, 0) is the bottom-left one; GetPixels32 lists
// rows from the bottom up. Textures in a compressed format draw like any other but their pixels cannot be read:
// reading them throws an InvalidOperationException and EncodeToPNG gives nothing (copy them to RGBA32 first, as
// the SDK's texture decompressor does). Main thread only.
//
// RenderTexture is an inert stand-in: a size and a name, never drawn into (the game makes 1x1 ones to warm shaders).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

enum class TextureFormat { Alpha8, RGB24, RGBA32, ETC2_RGBA8 };

// True for the block-compressed formats, whose pixels are not readable.
bool IsCompressedFormat(TextureFormat format);

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // A texture of 8-bit RGBA pixels given top row first (as decoded from a file), drawn as given.
    static std::shared_ptr<Texture2D> FromRgba(int width, int height, std::vector<std::uint8_t> rgbaTopFirst,
                                               TextureFormat format = TextureFormat::RGBA32);
    // A shared 1x1 opaque white texture: what a graphic without a texture draws with.
    static const std::shared_ptr<Texture2D>& WhiteTexture();

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    bool IsReadable() const { return !IsCompressedFormat(_format); }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::vector<Color32> GetPixels32() const;
    // Sets every pixel (rows from the bottom up); an ArgumentException when the count is not width * height.
    void SetPixels32(const std::vector<Color32>& pixels);
    // Makes the drawn pixels follow the written ones.
    void Apply();

    // The PNG bytes of the drawn pixels; empty for a compressed format.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size and pixels by those of PNG (or other image) bytes, as RGBA32; false when they do not decode.
    bool LoadImage(const std::vector<std::uint8_t>& bytes);

    // The drawn pixels, RGBA top row first; valid until the next Apply or LoadImage.
    const std::uint8_t* DrawnPixels() const { return _drawn.data(); }
    // Changes whenever the drawn pixels change.
    std::uint64_t Version() const { return _version; }

private:
    void RequireReadable() const;
    std::size_t Offset(int x, int y) const;  // x, y from the bottom left, clamped

    int _width;
    int _height;
    TextureFormat _format;
    std::string _name;
    std::vector<std::uint8_t> _written;
    std::vector<std::uint8_t> _drawn;
    std::uint64_t _version = 0;
};

using Texture2DPtr = std::shared_ptr<Texture2D>;

class RenderTexture {
public:
    RenderTexture(int width, int height, int depth = 0) : _width(width), _height(height), _depth(depth) {}
    int Width() const { return _width; }
    int Height() const { return _height; }
    int Depth() const { return _depth; }
    bool Create() { return _created = true; }
    bool IsCreated() const { return _created; }
    void Release() { _created = false; }

private:
    int _width, _height, _depth;
    bool _created = false;
};

}  // namespace Engine
