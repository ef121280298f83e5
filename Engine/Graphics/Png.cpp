/*
 * Turns RGBA pixels into PNG bytes or a PNG file, and image files or bytes back into RGBA pixels.
 * Encoding puts a filter byte before each row, compresses the lot with zlib and wraps it in
 * chunks; WritePng stores that result on disk. Both decoders let SDL_image produce a surface and
 * hand it to FromSurface, which converts it, copies it out and frees it.
 */
#include "Engine/Graphics/Png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace Engine {

namespace {
// Writes the high byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because a PNG checksum covers the type and the data but
    // not the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

// Takes ownership of the loaded surface and frees it whether or not the conversion works; null
// means that loading failed.
std::optional<DecodedImage> FromSurface(SDL_Surface* loaded, std::string& error) {
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t stride = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(stride * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface's pitch may be larger than width * 4, while
    // the result is tightly packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + stride * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y,
                    stride);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}
}  // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    // One extra byte per row holds the filter type: a 2 x 2 picture takes (8 + 1) * 2 = 18 bytes.
    raw.reserve((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const std::uint8_t* row = rgba + stride * static_cast<std::size_t>(y);
        raw.insert(raw.end(), row, row + stride);
    }
    // compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
    // replaces packedSize with the real length, to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter choice, no interlace
    // IHDR has to be the first chunk and IEND, which carries no data, the last.
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error) {
    const std::vector<std::uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty()) {
        error = width <= 0 || height <= 0 ? "empty picture" : "could not compress the picture";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "could not write '" + path + "'";
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closed even after a short write, and checked too, since buffered bytes may reach the disk
    // only now and fail there.
    const bool closed = std::fclose(file) == 0;
    if (!ok || !closed) {
        error = "could not write '" + path + "'";
        return false;
    }
    return true;
}

std::optional<DecodedImage> DecodeImageFile(const std::string& path, std::string& error) {
    return FromSurface(IMG_Load(path.c_str()), error);
}

std::optional<DecodedImage> DecodeImageBytes(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return std::nullopt;
    }
    // The stream reads the caller's bytes without copying them, which works because decoding ends
    // before this returns. The 1 passed to IMG_Load_RW makes it close the stream, on failure as
    // well.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(IMG_Load_RW(rw, 1), error);
}

}  // namespace Engine
