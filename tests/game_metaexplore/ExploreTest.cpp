// The explore screen's own rules and its grid, outside the home screen: the levels-left text, the compact layout,
// the tiles and fillers for a number of stories, the cover a tile shows and the fades of the four transitions, over
// a provider of stories made in the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/MetaExplore/Explore.h"
#include "tests/support/CanvasFixture.h"

namespace {

namespace Explore = Lexaline::Meta::Explore;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;
using Lexaline::MetaContracts::PlaceDefinition;
using Lexaline::MetaContracts::StoryDefinition;
using Lexaline::MetaContracts::StoryProgressData;

// Stories of four places each (story 0 the placeholder); place p needs 10 x p levels and shows "harbour_<1..4>".
class StoriesProvider : public Lexaline::MetaContracts::IMetaPlaceProvider {
public:
    // storyCount includes the placeholder, so 4 makes three real stories and 13 places, numbered 0
    // to 12.
    StoriesProvider(int storyCount, int levelIndex, int currentPlace) : _level(levelIndex), _current(currentPlace) {
        auto placeholder = std::make_shared<StoryDefinition>();
        placeholder->Places.emplace();
        placeholder->Places->push_back(std::make_shared<PlaceDefinition>());
        _places.push_back(placeholder->Places->front());
        _stories.push_back(placeholder);
        for (int s = 1; s < storyCount; ++s) {
            auto story = std::make_shared<StoryDefinition>();
            story->Index = s;
            story->TitleLocalizationKey = "story_" + std::to_string(s);
            story->Places.emplace();
            for (int i = 0; i < 4; ++i) {
                auto place = std::make_shared<PlaceDefinition>();
                // Read before the place is added, so the index equals its position in _places and
                // runs on across stories: story 2 starts at place 5, which needs 50 levels.
                place->Index = static_cast<int>(_places.size());
                place->RequiredLevelCount = 10 * place->Index;
                place->BackgroundName = "harbour_" + std::to_string(i + 1);
                story->Places->push_back(place);
                _places.push_back(place);
            }
            _stories.push_back(story);
        }
    }
    int CurrentPlaceIndex() const override { return _current; }
    int PlaceCount() const override { return static_cast<int>(_places.size()); }
    const PlaceDefinition& CurrentPlace() const override { return GetPlace(_current); }
    // Throws on an index out of range, so a wrong index from the code under test shows up instead
    // of being answered with some other place.
    const PlaceDefinition& GetPlace(int index) const override { return *_places.at(static_cast<std::size_t>(index)); }
    // Strictly below, so level 25 opens places 1 and 2 (10 and 20 levels) but not place 3 (30),
    // and level 30 would not open it either.
    bool IsPlaceUnlocked(int p) const override { return p >= 0 && p < PlaceCount() && GetPlace(p).RequiredLevelCount < _level; }
    int PendingUnlockIndex() const override { return -1; }
    void RefreshPlace() override {}
    void SetPlace(int) override {}
    void ConsumePendingUnlock() override {}
    void ClaimPendingUnlock(int) override {}
    bool IsPlaceholderActive() const override { return _current == 0; }
    int DisplayPlaceCount() const override { return PlaceCount() - 1; }
    int ToDisplayIndex(int p) const override { return p - 1; }
    int ToPlaceIndex(int d) const override { return d + 1; }
    bool TryGetPendingClaimCommunication(std::string&, std::string&) const override { return false; }
    void ConsumePendingClaimCommunication() override {}
    int StoryCount() const override { return static_cast<int>(_stories.size()); }
    int CurrentStoryIndex() const override { return GetStoryIndexForPlace(_current); }
    const StoryDefinition* GetStory(int s) const override {
        return s >= 0 && s < StoryCount() ? _stories[static_cast<std::size_t>(s)].get() : nullptr;
    }
    // Place 0 stands alone in story 0, hence the shift by one before dividing by the four places a
    // story has: place 4 gives 3 / 4 + 1 = 1 and place 5 gives 4 / 4 + 1 = 2.
    // GetStoryStartPlaceIndex is the reverse, with story 2 starting at 1 + 4 = 5.
    int GetStoryIndexForPlace(int p) const override { return p <= 0 ? 0 : (p - 1) / 4 + 1; }
    int GetStoryStartPlaceIndex(int s) const override { return s <= 0 ? 0 : 1 + 4 * (s - 1); }
    int GetActiveStoryPlaceCount() const override { return 4; }
    int ToStoryLocalDisplayIndex(int p) const override { return p - GetStoryStartPlaceIndex(CurrentStoryIndex()); }
    int FromStoryLocalDisplayIndex(int i) const override { return i + GetStoryStartPlaceIndex(CurrentStoryIndex()); }
    // Derives the progress from IsPlaceUnlocked on each place of the story. At level 25 story 1
    // has two of its four places unlocked, so its progress is 0.5 and it is neither locked nor
    // completed. An index without a story returns the default data.
    StoryProgressData GetStoryProgress(int s) const override {
        StoryProgressData progress;
        const StoryDefinition* story = GetStory(s);
        if (!story) return progress;
        progress.StoryListIndex = s;
        progress.Story = story;
        progress.FirstPlaceIndex = GetStoryStartPlaceIndex(s);
        progress.TotalPlaceCount = static_cast<int>(story->Places->size());
        for (int i = 0; i < progress.TotalPlaceCount; ++i) progress.UnlockedPlaceCount += IsPlaceUnlocked(progress.FirstPlaceIndex + i);
        progress.NormalizedProgress = static_cast<float>(progress.UnlockedPlaceCount) / static_cast<float>(progress.TotalPlaceCount);
        // Requirements rise with the place index, so a locked first place means that the whole
        // story is locked.
        progress.IsLocked = !IsPlaceUnlocked(progress.FirstPlaceIndex);
        progress.IsCompleted = progress.UnlockedPlaceCount == progress.TotalPlaceCount;
        return progress;
    }
    float CalculateProgressForCompletedLevels(int) const override { return 0; }
    int FindFirstLockedPlaceIndexForCompletedLevels(int) const override { return -1; }
    void AdminSetPendingUnlock(int) override {}

private:
    std::vector<std::shared_ptr<StoryDefinition>> _stories;
    // The places of all stories in one run, sharing their definitions with _stories; the position
    // is the place index.
    std::vector<std::shared_ptr<PlaceDefinition>> _places;
    int _level, _current;
};

// OpenedPopups keeps its list outside the view, so it is cleared before and after each test to
// keep one test's opened popup from showing in the next.
class ExploreViewTest : public Engine::Testing::CanvasFixture {
protected:
    ExploreViewTest() { OpenedPopups::ResetForTesting(); }
    ~ExploreViewTest() override {
        OpenedPopups::ResetForTesting();
        Lexaline::MetaContracts::MetaPlaceData::ResetForTesting();
    }

    // Builds a new view under the canvas root without opening it. Tests that make several views in
    // a loop destroy each one before the next.
    Explore::View& MakeView() {
        Engine::GameObject* object = Explore::ExploreViewTemplate()->Instantiate(root->GetGameObject());
        return *object->GetComponent<Explore::View>();
    }
    // Gives null when the picture cannot be loaded, which the cover test uses to decide whether to
    // skip.
    static Engine::SpritePtr Background(const std::string& name) {
        return Engine::Resources::Load<Engine::Sprite>("Backgrounds/" + name);
    }
    static bool Shown(Engine::Component* c) { return c && c->GetGameObject()->ActiveSelf(); }
    // A missing group reads as -1, which no fade ends on, so the equality checks fail instead of
    // dereferencing null.
    static float Alpha(Engine::CanvasGroup* group) { return group ? group->Alpha() : -1; }
};

// The expected count is required - levelIndex + 1, held at 1 or more: 40 - 36 + 1 = 5, while 40 -
// 45 + 1 = -4 becomes 1. The extra one matches the strict unlock rule, by which a place needing 40
// opens at level 41.
TEST(ExploreRules, LevelsLeftCountsFromTheCurrentLevelIndexAndIsAtLeastOne) {
    struct Case {
        int required, levelIndex, left;
        const char* text;
    };
    const Case cases[] = {
        {40, 36, 5, "5 levels to the next place"},
        {40, 40, 1, "1 level to the next place"},
        {40, 45, 1, "1 level to the next place"},
        {4, 1, 4, "4 levels to the next place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.required) + " at " + std::to_string(c.levelIndex));
        EXPECT_EQ(Explore::LevelsLeft(c.required, c.levelIndex), c.left);
        // Takes the expected count rather than the computed one, so a wrong count does not also
        // fail the text check. A count of 1 must turn "levels" into "level".
        EXPECT_EQ(Explore::LevelsLeftText("<number> levels to the next place", c.left), c.text);
    }
}

TEST(ExploreRules, TheCompactLayoutIsForScreensLessThanTwiceAsHighAsWide) {
    EXPECT_FALSE(Explore::IsCompactLayout(1080, 2400));  // 2.22
    EXPECT_FALSE(Explore::IsCompactLayout(1000, 2000));  // exactly 2
    EXPECT_TRUE(Explore::IsCompactLayout(1080, 1920));   // 1.78
    EXPECT_FALSE(Explore::IsCompactLayout(0, 1920)) << "no width: never compact, no division";
    // Fillers make up the difference to six tiles and never go negative: 3 stories need 3, while 6
    // and 7 need none.
    EXPECT_EQ(Explore::FillerCount(3), 3);
    EXPECT_EQ(Explore::FillerCount(6), 0);
    EXPECT_EQ(Explore::FillerCount(7), 0);
    EXPECT_EQ(Explore::FillerCount(0), 6);
}

TEST_F(ExploreViewTest, TheGridShowsEveryStoryButThePlaceholderPaddedToSixAndScrollsOnlyBeyondSix) {
    struct Case {
        int stories, tiles, fillers;
        bool scrolls;
    };
    // The first number includes the placeholder, which gets no tile: 8 stories give 7 tiles, one
    // more than the six that fit without scrolling.
    for (const Case& c : {Case{4, 3, 3, false}, Case{7, 6, 0, false}, Case{8, 7, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.stories) + " stories");
        StoriesProvider provider(c.stories, 1, 0);
        Explore::View& view = MakeView();
        std::vector<int> selected;
        view.OnStorySelected().AddLambda([&](int s) { selected.push_back(s); });
        view.Open(provider);
        ASSERT_EQ(static_cast<int>(view.StoryItems().size()), c.tiles + c.fillers);
        EXPECT_EQ(view.Parts().scrollRect->Enabled(), c.scrolls);
        int disabled = 0;
        // Fillers are counted too, so they must carry a button that is disabled just like that of
        // a locked story.
        for (Explore::StoryItemView* item : view.StoryItems()) disabled += !item->Parts().button->ButtonEnabled();
        EXPECT_EQ(disabled, static_cast<int>(view.StoryItems().size())) << "at level 1 every story is locked";
        EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::MetaExplore));
        // No frame is stepped before the next check, so a view that left the list only at the end
        // of its fade would fail.
        view.PlayCloseTransition({});
        EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::MetaExplore)) << "unlisted when the close starts";
        // Destroyed within the pass because its handler refers to the local selected, and the next
        // pass makes a view of its own.
        Engine::Object::DestroyImmediate(view.GetGameObject());
    }
}

TEST_F(ExploreViewTest, ATileRaisesItsStoryOnlyWhenUnlockedAndReopeningRebuildsTheTiles) {
    StoriesProvider provider(4, 25, 2);  // places 1, 2 unlocked: story 1 open, stories 2 and 3 locked
    Explore::View& view = MakeView();
    std::vector<int> selected;
    view.OnStorySelected().AddLambda([&](int s) { selected.push_back(s); });
    view.Open(provider);
    ASSERT_EQ(view.StoryItems().size(), 6u);
    // Tile 0 stands for story 1, since the placeholder has none. The pointer must not be used
    // after the second Open, which destroys this tile.
    Explore::StoryItemView* first = view.StoryItems()[0];
    EXPECT_TRUE(first->Parts().button->ButtonEnabled());
    EXPECT_FALSE(view.StoryItems()[1]->Parts().button->ButtonEnabled());
    EXPECT_EQ(Alpha(view.StoryItems()[1]->Parts().canvasGroup), Explore::StoryItemView::LOCKED_ALPHA);
    EXPECT_TRUE(Shown(view.StoryItems()[1]->Parts().lockedOverlay->GetComponent<Engine::Image>()));
    // Raises the tile's own event rather than pressing the button, which tests that the view
    // passes the click on with the story's index.
    first->OnClicked.Invoke();
    EXPECT_EQ(selected, std::vector<int>{1});
    view.Open(provider);
    EXPECT_EQ(view.StoryItems().size(), 6u) << "the old tiles are destroyed, not kept beside the new ones";
    // Counts through the object tree instead of the view's list, so old tiles dropped from the
    // list but left under the root would be noticed.
    EXPECT_EQ(root->GetGameObject()->GetComponentsInChildren<Explore::StoryItemView>().size(), 6u);
}

TEST_F(ExploreViewTest, CoversShowTheCurrentPlaceInTheCurrentStoryAndTheLastPlaceOfACompletedOne) {
    // Level 200: stories 1 and 2 completed; the current place is the second of story 2.
    StoriesProvider provider(3, 200, 6);
    Explore::View& view = MakeView();
    view.Open(provider);
    ASSERT_GE(view.StoryItems().size(), 2u);
    // Both stories are completed, as the highest requirement is 80. Story 1 is not the current one
    // and shows its last place, local index 3. Story 2 holds current place 6 and starts at 5, so
    // being current wins over being completed and gives local index 1.
    EXPECT_EQ(Explore::CoverPlaceLocalIndex(provider, 1, provider.GetStoryProgress(1)), 3);
    EXPECT_EQ(Explore::CoverPlaceLocalIndex(provider, 2, provider.GetStoryProgress(2)), 1);
    // Skips only after the index rules above have been checked. Without the pictures both sides of
    // the comparisons below could be null and agree without showing anything.
    if (!Background("harbour_4") || !Background("harbour_2")) GTEST_SKIP() << "the place pictures are not built";
    EXPECT_EQ(view.StoryItems()[0]->Parts().coverImage->GetSprite(), Background("harbour_4"));
    EXPECT_EQ(view.StoryItems()[1]->Parts().coverImage->GetSprite(), Background("harbour_2"));
    EXPECT_FALSE(Shown(view.StoryItems()[0]->Parts().lockedImage));
}

TEST_F(ExploreViewTest, TheLockedImageSitsLowerOnACompactScreen) {
    StoriesProvider provider(4, 1, 0);
    for (const auto& [w, h, y] : {std::tuple{1080, 2400, 0.0f}, std::tuple{1080, 1920, -1.0f}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        // The size is set before the view is made and opened, so the test covers the layout chosen
        // on opening, not a resize of an open view.
        driver.SetScreen(w, h);
        Explore::View& view = MakeView();
        view.Open(provider);
        // Runs over the three fillers as well as the three stories, so each of them needs a locked
        // image at the same offset.
        for (Explore::StoryItemView* item : view.StoryItems()) {
            EXPECT_EQ(Engine::RectTransform::Of(item->Parts().lockedImage->GetGameObject())->AnchoredPosition().y, y);
        }
        // The cell size is expected to be the same in both layouts; only the locked image moves.
        EXPECT_EQ(view.Parts().storyListContainer->GetGameObject()->GetComponent<Engine::GridLayoutGroup>()->CellSize(),
                  (Engine::Vector2{160, 160}));
        Engine::Object::DestroyImmediate(view.GetGameObject());
    }
}

// Runs the transitions in sequence on one view, each starting from the alphas the last one left,
// so their order matters. done counts the callbacks of both closes.
TEST_F(ExploreViewTest, TheFourTransitionsFadeWhatTheyShould) {
    StoriesProvider provider(4, 1, 0);
    Explore::View& view = MakeView();
    Engine::CanvasGroup* overlay = view.Parts().overlayCanvasGroup;
    Engine::CanvasGroup* content = view.Parts().contentCanvasGroup;
    int done = 0;

    view.Open(provider);  // overlay 0.25 s, then content 0.25 s
    // Checked before any frame is stepped, so Open itself must set both groups to transparent
    // rather than leave that to the first frame of the fade.
    EXPECT_EQ(Alpha(overlay), 0);
    EXPECT_EQ(Alpha(content), 0);
    driver.Step(16);  // 0.25 s
    EXPECT_NEAR(Alpha(overlay), 1, 1e-4);
    // The content may only just have begun here, which shows that the two fades run one after the
    // other and not together.
    EXPECT_LT(Alpha(content), 0.1f);
    // One frame more than the 16 that make 0.25 s, so that the fade is past its end and the alpha
    // can be compared exactly.
    driver.Step(17);
    EXPECT_EQ(Alpha(content), 1);

    view.PlayFrontCloseTransition([&] { ++done; });  // content only, the overlay stays
    driver.Step(17);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Alpha(content), 0);
    EXPECT_EQ(Alpha(overlay), 1);

    view.OpenFrontOnly(provider);  // the overlay opaque at once, the content fades in
    EXPECT_EQ(Alpha(overlay), 1);
    driver.Step(17);
    EXPECT_EQ(Alpha(content), 1);

    view.PlayCloseTransition([&] { ++done; });  // content, then overlay
    driver.Step(17);
    // Still 1 from the front close: the content has faded, but the callback must wait until the
    // overlay has gone too.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Alpha(content), 0);
    driver.Step(17);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Alpha(overlay), 0);
}

TEST_F(ExploreViewTest, DestroyingTheViewDuringAFadeReachesNoCallback) {
    StoriesProvider provider(4, 1, 0);
    Explore::View& view = MakeView();
    int done = 0;
    view.Open(provider);
    view.PlayCloseTransition([&] { ++done; });
    // Four frames are about 0.06 s, so the view is destroyed in the middle of the close.
    driver.Step(4);
    Engine::Object::DestroyImmediate(view.GetGameObject());
    // Far longer than the 0.5 s of both fades, so a fade that outlived the view would have
    // finished and raised done by now.
    driver.Step(60);
    EXPECT_EQ(done, 0);
}

}  // namespace
