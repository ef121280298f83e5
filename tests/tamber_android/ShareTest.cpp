// Sharing on Android: text through the share sheet; an image saved to the gallery once per name and granted to the
// receiving app for reading only; a failed save shares nothing.

#include <string>
#include <vector>

#include "Tamber/Android/SocialMediaManagerAndroid.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Kovrin::Tamber::Core::Internal::SocialMediaManagerAndroid;
using Kovrin::Tamber::Tools::NativeGallery;
using Kovrin::Tamber::Tools::Internal::NativeGalleryAndroid;

// The device knobs are shared with the fake Java side, so a test can change what Java answers
// between two shares without installing the device again.
class ShareTest : public AndroidTest {
protected:
    ShareTest() : device(Presets::InstallDevice(jvm)) {
        // The gallery instance is process-wide. It is replaced before a share runs, and the
        // destructor resets it so that the next test does not inherit this one.
        NativeGallery::SetInstanceForTesting(std::make_shared<NativeGalleryAndroid>());
    }
    ~ShareTest() override { NativeGallery::ResetForTesting(); }

    Java::JValue Field(const Java::JRef& object, const std::string& name) { return jvm.GetField(object, name); }
    // The intent inside the latest chooser started.
    Java::JRef Shared() { return std::get<Java::JRef>(Field(core->startedIntents.back(), "chooserOf")); }

    std::shared_ptr<Presets::DeviceKnobs> device;
    SocialMediaManagerAndroid share;
};

TEST_F(ShareTest, TextGoesToTheShareSheet) {
    share.Share(std::string("Play with me"));
    // An assertion that stops the test, because Shared() calls back() on this list and that is
    // undefined when the list is empty.
    ASSERT_EQ(core->startedIntents.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Field(core->startedIntents.back(), "title")), "Share to");
    EXPECT_EQ(std::get<std::string>(Field(Shared(), "type")), "text/plain");
    EXPECT_EQ(std::get<std::string>(Field(Shared(), "extra.android.intent.extra.TEXT")), "Play with me");
}

TEST_F(ShareTest, AnImageIsSavedOncePerNameAndGrantedReadOnly) {
    share.Share(std::vector<std::uint8_t>{1, 2, 3}, "board.png");
    // From here a new save would return the URI ending in 2. The checks below still expect 1, so a
    // second save under the same name would show up.
    device->savedImageUri = "content://media/external/images/media/2";
    share.Share(std::vector<std::uint8_t>{1, 2, 3}, "board.png");
    ASSERT_EQ(core->startedIntents.size(), 2u);
    EXPECT_EQ(share.savedImages.at("board.png"), "content://media/external/images/media/1") << "saved once";
    EXPECT_EQ(std::get<std::string>(Field(core->startedIntents.back(), "title")), "Share Image");
    const Java::JRef intent = Shared();
    EXPECT_EQ(std::get<std::string>(Field(intent, "type")), "image/png");
    const auto uri = std::get<Java::JRef>(Field(intent, "extra.android.intent.extra.STREAM"));
    EXPECT_EQ(std::get<std::string>(Field(uri, "text")), "content://media/external/images/media/1");
    // The whole flags word is compared: with the write permission bit (2) added it would be 3 and
    // the check would fail.
    EXPECT_EQ(std::get<std::int32_t>(Field(intent, "flags")), 1) << "read permission only, never write";

    // With no URI to return the save fails. The name has to be new, since board.png is already in
    // savedImages and would be shared without a save.
    device->savedImageUri.reset();
    share.Share(std::vector<std::uint8_t>{4}, "other.png");
    EXPECT_EQ(core->startedIntents.size(), 2u);
    EXPECT_TRUE(log.Contains("Failed to save image to gallery"));
    EXPECT_FALSE(share.savedImages.contains("other.png"));
}

}  // namespace
}  // namespace AndroidTesting
