// The SDK's texture decompressor: a readable RGBA32 copy of any texture.

#include <gtest/gtest.h>

#include "Engine/Graphics/Png.h"
#include "Tamber/Graphics/TextureDecompressor.h"

using namespace Engine;
using Kovrin::Tamber::Core::TextureDecompressor;

namespace {

// Compares the pixels of a decompressed copy with those of its source. The first test carries the
// copy on through PNG encoding and decoding, which the compressed source cannot do. The second
// uses the gap between written and applied pixels to show which of the two the copy takes.
TEST(TextureDecompressor, CopiesACompressedTextureIntoAReadableOneThatEncodes) {
    // 2 x 1: red on the left, half-transparent blue on the right (top row first).
    Texture2DPtr packed = Texture2D::FromRgba(2, 1, {255, 0, 0, 255, 0, 0, 255, 128}, TextureFormat::ETC2_RGBA8);
    packed->SetName("Icon");
    ASSERT_TRUE(packed->EncodeToPNG().empty()) << "a compressed texture does not encode";

    const Texture2DPtr copy = TextureDecompressor::DecompressTexture(packed);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, packed);
    EXPECT_EQ(copy->Format(), TextureFormat::RGBA32);
    EXPECT_EQ(copy->Width(), 2);
    EXPECT_EQ(copy->Height(), 1);
    EXPECT_EQ(copy->Name(), "Icon");
    // With a single row, the order in which rows are stored cannot affect the result.
    EXPECT_EQ(copy->GetPixels32(), (std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 255, 128}}));
    std::string error;
    const std::optional<DecodedImage> decoded = DecodeImageBytes(copy->EncodeToPNG(), error);
    ASSERT_TRUE(decoded) << error;
    // Blue stays 255 beside an alpha of 128, so the colours are not multiplied by alpha on the
    // way.
    EXPECT_EQ(decoded->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST(TextureDecompressor, CopiesTheDrawnPixelsAndIgnoresNull) {
    EXPECT_EQ(TextureDecompressor::DecompressTexture(nullptr), nullptr);
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, {0, 1, 0, 1});  // written, not applied
    // Until Apply, a written pixel does not reach the drawn texture, so the copy still shows the
    // white of a new one.
    EXPECT_EQ(TextureDecompressor::DecompressTexture(texture)->GetPixel(0, 0), Color::White());
    texture->Apply();
    EXPECT_EQ(TextureDecompressor::DecompressTexture(texture)->GetPixel(0, 0), (Color{0, 1, 0, 1}));
}

}  // namespace
