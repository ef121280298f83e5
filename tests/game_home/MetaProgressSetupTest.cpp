// The meta-progress bar's set-up over a small place list (required counts 0, 5 and 12) and its remaining-levels text.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "_Game/MainMenu/MetaProgress/MetaProgressSetup.h"
#include "_Game/Meta/Data.h"
#include "tests/game_home/HomeFixture.h"

namespace {

using namespace Lexaline;
using MainMenu::UI::MetaProgress::ComputeMetaProgressSetup;
using MainMenu::UI::MetaProgress::MetaProgressRemainingText;
using MainMenu::UI::MetaProgress::MetaProgressSetup;

// Places 0, 1, 2 ... with the given required counts; story 1 starts at `storyOneStart` (1 or 2).
Meta::Data Places(std::vector<int> counts, int storyOneStart) {
    Meta::Data::StoryConfig config;
    config.Stories.emplace();
    for (int s = 0; s < 2; ++s) {
        config.Stories->push_back(std::make_shared<MetaContracts::StoryDefinition>());
        config.Stories->back()->Index = s;
        config.Stories->back()->Places.emplace();
    }
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
        auto place = std::make_shared<MetaContracts::PlaceDefinition>();
        place->Index = i;
        place->RequiredLevelCount = counts[static_cast<std::size_t>(i)];
        (*config.Stories)[i < storyOneStart ? 0 : 1]->Places->push_back(std::move(place));
    }
    return Meta::Data(std::move(config));
}

TEST(MetaProgressSetup, ProgressRemainingFirstCardAndColourFromTheCompletedLevels) {
    const Meta::Data places = Places({0, 5, 12}, 1);
    struct Case {
        int level;
        MetaProgressSetup expected;
    };
    const Case cases[] = {
        {1, {0.0f, 5, true, false, 0}},         // nothing completed: the first-place look
        {4, {3.0f / 5, 2, true, false, 0}},
        {6, {0.0f, 7, false, false, 1}},        // place 1 just unlocked
        {12, {6.0f / 7, 1, false, false, 1}},   // 11 completed
        {13, {1.0f, 0, false, true, 2}},        // every place reached: the last place's colours
        {40, {1.0f, 0, false, true, 2}},
    };
    for (const Case& c : cases) {
        const MetaProgressSetup got = ComputeMetaProgressSetup(places, c.level);
        EXPECT_NEAR(got.progress, c.expected.progress, 1e-5) << "level " << c.level;
        EXPECT_EQ(got.remainingLevels, c.expected.remainingLevels) << "level " << c.level;
        EXPECT_EQ(got.isFirstCard, c.expected.isFirstCard) << "level " << c.level;
        EXPECT_EQ(got.isCompleted, c.expected.isCompleted) << "level " << c.level;
        EXPECT_EQ(got.colorPlaceIndex, c.expected.colorPlaceIndex) << "level " << c.level;
    }
    // The first-card text only when place 1 starts story 1.
    EXPECT_FALSE(ComputeMetaProgressSetup(Places({0, 5, 12}, 2), 1).isFirstCard);
    // Equal neighbouring counts: the way is counted from the later of the two, and starts at 0.
    EXPECT_EQ(ComputeMetaProgressSetup(Places({0, 5, 5, 9}, 1), 7).progress, 0.25f);
    EXPECT_EQ(ComputeMetaProgressSetup(Places({0, 5, 5, 9}, 1), 6).progress, 0);
    EXPECT_EQ(ComputeMetaProgressSetup(Places({0, 0, 5}, 1), 1).progress, 0);
}

class MetaProgressTextTest : public HomeTesting::HomeTest {};

TEST_F(MetaProgressTextTest, TheRemainingTextCountsLevelsAndSaysLevelForOne) {
    BootToProject();
    EXPECT_EQ(MetaProgressRemainingText(5, true, false), "5 levels to your first card");
    EXPECT_EQ(MetaProgressRemainingText(1, false, false), "1 level to the next place");
    EXPECT_EQ(MetaProgressRemainingText(7, false, false), "7 levels to the next place");
    EXPECT_EQ(MetaProgressRemainingText(0, false, true), "Every place collected!");
}

}  // namespace
