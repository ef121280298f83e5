/*
 * Rebuilds a texture from its drawn pixels as a new RGBA32 texture that keeps the source's name.
 */
#include "Tamber/Graphics/TextureDecompressor.h"

#include <vector>

namespace Kovrin::Tamber::Core {

Engine::Texture2DPtr TextureDecompressor::DecompressTexture(const Engine::Texture2DPtr& source) {
    if (!source) return nullptr;
    const int w = source->Width(), h = source->Height();
    const std::uint8_t* drawn = source->DrawnPixels();
    // Four bytes per pixel, so 2 x 3 pixels copy 24 bytes; the casts widen before multiplying,
    // which avoids int overflow.
    std::vector<std::uint8_t> pixels(drawn, drawn + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    Engine::Texture2DPtr copy = Engine::Texture2D::FromRgba(w, h, std::move(pixels), Engine::TextureFormat::RGBA32);
    copy->SetName(source->Name());
    copy->Apply();
    return copy;
}

}  // namespace Kovrin::Tamber::Core
