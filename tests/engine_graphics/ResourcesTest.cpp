// Sprites and textures by name from PNG files of the resources folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Resources.h"
#include "tests/support/TestDriver.h"

using namespace Engine;

namespace {

// Writes one-colour PNG files into a temporary resources folder and loads them back by name, then
// checks pixel edits and PNG encoding on textures made in memory. WriteImage makes the parent
// folders first, so a test can use a subfolder that does not exist yet. Its ASSERT_TRUE returns
// only from the helper, so after a failed write the test itself goes on. The images are written
// after the driver is built, so loading has to find files that appeared later.
void WriteImage(const std::filesystem::path& file, int w, int h, Color32 c) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    std::string error;
    ASSERT_TRUE(WritePng(file.string(), w, h, rgba.data(), error)) << error;
}

TEST(ImageResources, SpritesAndTexturesLoadByNameAndAMissingOneIsReportedNotFatal) {
    // Declared before the driver, so the folder is destroyed after it.
    Testing::TempDir resources;
    Testing::TestDriver::Options options;
    options.resourceDirectory = resources.String();
    Testing::TestDriver driver(options);
    WriteImage(resources.Path() / "Backgrounds" / "forest.png", 6, 4, {10, 200, 30, 255});
    WriteImage(resources.Path() / "pack" / "Icons" / "star.png", 2, 2, {255, 255, 0, 128});

    const std::shared_ptr<Sprite> forest = Resources::Load<Sprite>("Backgrounds/forest");
    ASSERT_TRUE(forest);
    EXPECT_EQ(forest->GetRect(), (Rect{0, 0, 6, 4}));
    EXPECT_EQ(forest->Texture()->Width(), 6);
    // (5, 3) is the last pixel of a 6 by 4 image. Byte channels come back as fractions of 255.
    EXPECT_EQ(forest->Texture()->GetPixel(5, 3), (Color{10 / 255.0f, 200 / 255.0f, 30 / 255.0f, 1}));
    EXPECT_EQ(Resources::Load<Sprite>("Backgrounds/forest"), forest) << "kept once loaded";
    // The name leaves out the "pack" folder that holds Icons/star.png.
    const std::shared_ptr<Texture2D> star = Resources::Load<Texture2D>("Icons/star");
    ASSERT_TRUE(star) << "found in a pack";
    // Red and green stay 255 beside an alpha of 128: the colour is not multiplied by its alpha.
    EXPECT_EQ(star->GetPixels32()[0], (Color32{255, 255, 0, 128}));

    LogCapture log;
    EXPECT_FALSE(Resources::Load<Sprite>("Backgrounds/desert"));
    EXPECT_FALSE(Resources::Load<Sprite>("../escape"));
    EXPECT_TRUE(log.Contains("Sprite 'Backgrounds/desert' not found.")) << "reported as a warning";
    WriteImage(resources.Path() / "Backgrounds" / "desert.png", 1, 1, {0, 0, 0, 255});
    EXPECT_TRUE(Resources::Load<Sprite>("Backgrounds/desert")) << "a missing image is not remembered as missing";

    std::filesystem::create_directories(resources.Path() / "Broken");
    { std::FILE* f = std::fopen((resources.Path() / "Broken" / "bad.png").c_str(), "wb"); std::fputs("not a png", f); std::fclose(f); }
    // The file exists but does not decode, so the message differs from that of a missing one.
    EXPECT_FALSE(Resources::Load<Texture2D>("Broken/bad"));
    EXPECT_TRUE(log.Contains("Texture 'Broken/bad' could not be read"));
}

TEST(ImageResources, TexturePixelsRoundTripThroughPngAndCompressedOnesCannotBeRead) {
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, {1, 0, 0, 1});
    texture.SetPixel(2, 1, {0, 0, 1, 0.5f});
    EXPECT_EQ(texture.GetPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture.DrawnPixels()[(1 * 3 + 0) * 4 + 1], 255) << "not drawn before Apply";
    texture.Apply();
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(texture.EncodeToPNG()));
    EXPECT_EQ(back.Width(), 3);
    // Compared as bytes on both sides, so the rounding of alpha 0.5 does not matter.
    EXPECT_EQ(back.GetPixels32(), texture.GetPixels32());
    EXPECT_FALSE(back.LoadImage({1, 2, 3}));

    Texture2DPtr packed = Texture2D::FromRgba(1, 1, {1, 2, 3, 4}, TextureFormat::ETC2_RGBA8);
    EXPECT_FALSE(packed->IsReadable());
    // Encoding an unreadable texture gives an empty result, while reading its pixels throws.
    EXPECT_TRUE(packed->EncodeToPNG().empty());
    EXPECT_THROW(packed->GetPixels32(), InvalidOperationException);
}

}  // namespace
