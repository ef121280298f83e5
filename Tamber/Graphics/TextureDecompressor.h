#pragma once
// An uncompressed copy of a texture: a new RGBA32 texture of the same width and height holding the given texture's
// drawn pixels, applied, so that it can be read and encoded as PNG even when the source cannot (a compressed
// format). The copy is made from the pixels as drawn, the way a copy through a render target would be, so pixels
// written to the source but not yet applied are not in it. A null texture gives null. Main thread only.
//
//   std::vector<std::uint8_t> png = TextureDecompressor::DecompressTexture(icon)->EncodeToPNG();

#include "Engine/Graphics/Texture.h"

namespace Kovrin::Tamber::Core {

class TextureDecompressor {
public:
    static Engine::Texture2DPtr DecompressTexture(const Engine::Texture2DPtr& source);
};

}  // namespace Kovrin::Tamber::Core
