/*
 * Checks that the static share calls reach whichever back end is installed, using one that writes
 * each request down as text, and that the placeholder takes the same requests without throwing.
 */
#include <gtest/gtest.h>

#include "Tamber/Social/SocialMediaManager.h"

namespace {

using Kovrin::Tamber::Core::Internal::BaseSocialMediaManager;
using Kovrin::Tamber::Core::Internal::SocialMediaManagerPlaceholder;
using Kovrin::Tamber::Tools::SocialMediaManager;

class RecordingShare : public BaseSocialMediaManager {
public:
    void Share(const std::string& text) override { shared.push_back("text " + text); }
    // Notes the number of bytes, not the image itself, so three bytes named level_5 become "image
    // level_5 3".
    void Share(const std::vector<std::uint8_t>& png, const std::string& name) override {
        shared.push_back("image " + name + " " + std::to_string(png.size()));
    }
    std::vector<std::string> shared;
};

TEST(SocialMediaManagerTest, RequestsReachTheBackEndAndThePlaceholderIgnoresThem) {
    auto recording = std::make_shared<RecordingShare>();
    SocialMediaManager::SetInstanceForTesting(recording);
    SocialMediaManager::Share("hello");
    SocialMediaManager::Share({1, 2, 3}, "level_5");
    EXPECT_EQ(recording->shared, (std::vector<std::string>{"text hello", "image level_5 3"}));

    SocialMediaManager::SetInstanceForTesting(std::make_shared<SocialMediaManagerPlaceholder>());
    EXPECT_NO_THROW(SocialMediaManager::Share("ignored"));
    EXPECT_NO_THROW(SocialMediaManager::Share({}, "ignored"));
    // The installed back end is shared by the whole process, so it is taken out again.
    SocialMediaManager::ResetForTesting();
}

}  // namespace
