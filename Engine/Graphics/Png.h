#pragma once
// PNG files: encoding 8-bit RGBA pixels (zlib, no filter, one IDAT chunk) and decoding any image file the image
// library reads (PNG above all) into 8-bit RGBA. Rows are top row first in both directions. Thread-safe: no state.
//
//   std::vector<std::uint8_t> png = EncodePng(w, h, rgba);     // empty on failure
//   std::optional<DecodedImage> img = DecodeImageFile(path, error);

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// The PNG bytes of `width` x `height` RGBA pixels; empty when the size is not positive or compression fails.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::uint8_t* rgba);
// Writes the PNG file; false with `error` set on failure.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error);

// Decodes an image file (or image bytes) to RGBA; none with `error` set when it cannot be read.
std::optional<DecodedImage> DecodeImageFile(const std::string& path, std::string& error);
std::optional<DecodedImage> DecodeImageBytes(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace Engine
