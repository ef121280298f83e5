// The home screen's meta-progress strip: its set-up from the player's next level over the shipped places, the
// first-place look and the tone of the most recently unlocked place, the entry, hide and show, the admin replay and
// the click that asks for the explore screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/MainMenu/MetaProgress/MetaProgress.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/Core/OpenedPopups.h"
#include "Engine/Render/DrawPass.h"
#include "tests/game_home/HomeFixture.h"
#include "tests/support/GoldenLook.h"

namespace {

using namespace Lexaline;
namespace Bar = MainMenu::UI::MetaProgress;
using GlobalSignals::MainMenu::HideMainMenuUi;
using GlobalSignals::MainMenu::ShowMainMenuUi;
using MainMenu::UI::MetaProgressBar;

// Drives the home screen's progress strip on a stepped clock and reads back its text, fill,
// colours and alphas. The first fixture boots a returning player, stores the next level and only
// then loads the home screen, because the strip does its arithmetic on loading. Its readers find
// the view by name on each call, so they keep working after a reload. A second fixture reuses all
// that on another screen size for a pixel comparison, and a third builds a bare strip by hand to
// test its look for given set-up values.
constexpr const char* LanguageChosenKey = "language_ever_selected";

class MetaProgressBarTest : public HomeTesting::HomeTest {
protected:
    using HomeTesting::HomeTest::HomeTest;
    // The project context of a returning player who has chosen a language (no first-run popup covers the home
    // screen).
    void BootReturningPlayer() {
        // Comes before the rest, since the helpers below resolve their services from the
        // ProjectContext object. Both values are in place before a test loads the home screen.
        BootToProject();
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Engine::PlayerPrefs::SetInt(LanguageChosenKey, 1);
    }
    // The home screen with the player's next level at `level`.
    void BootToHomeAtLevel(int level) {
        BootReturningPlayer();
        // Set before loading: a level changed while the screen is up leaves the strip's text as it
        // was, as the replay test shows.
        Setter()->SetCurrentLevelIndex(level);
        LoadHome();
    }
    static Player::IPlayerLevelDataSetter* Setter() {
        return Child("ProjectContext")->Resolve<Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true);
    }
    // Resolved from the project context and not from the home scene, so a test can read the places
    // before any home screen exists.
    static MetaContracts::IMetaPlaceProvider* Places() {
        return Child("ProjectContext")->Resolve<MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true);
    }
    // Null when the object or its component is absent. Strip() and the readers built on it
    // dereference the result unchecked, so assert View() first where the screen may not have
    // loaded.
    static Bar::View* View() {
        Engine::GameObject* object = Engine::GameObject::Find("MetaProgressView");
        return object ? object->GetComponent<Bar::View>() : nullptr;
    }
    static MetaProgressBar* Strip() { return View()->GetFields().metaProgressBar; }
    static std::string Text() { return Strip()->GetFields().remainingText->Text(); }
    static float Progress() { return Strip()->GetFields().progressBar->Progress(); }
    static float ViewAlpha() { return View()->GetFields().group->Alpha(); }
    // The strip's own fade group, separate from the view's group read by ViewAlpha(). The entry
    // replay resets both, so the tests check them side by side.
    static float StripAlpha() { return Strip()->FadeGroup()->Alpha(); }
    static bool BorderShown() { return Strip()->GetFields().progressBarBorderImage->Enabled(); }
};

TEST_F(MetaProgressBarTest, TheStripCountsTheLevelsToTheNextPlaceFromTheNextLevel) {
    BootReturningPlayer();
    const int first = Places()->GetPlace(1).RequiredLevelCount;
    const int second = Places()->GetPlace(2).RequiredLevelCount;
    // Place indices start at 0, so the last place is at the count less one.
    const int last = Places()->GetPlace(Places()->PlaceCount() - 1).RequiredLevelCount;
    // The first-card wording needs place 1 to start story 1. If the place data changed that, the
    // text expected at level 1 below would no longer hold.
    ASSERT_EQ(Places()->GetStoryStartPlaceIndex(1), 1);
    struct Case {
        int level;
        std::string text;
        float progress;
        int colorPlace;
    };
    // The next level is one more than the levels completed. With required counts of 5 and 12,
    // level 12 means 11 completed: 1 level remains and the progress is (12 - 1 - 5) / (12 - 5) =
    // 6/7. The first text is built with the plural, so it holds while place 1 needs more than one
    // level.
    const Case cases[] = {
        {1, std::to_string(first) + " levels to your first card", 0.0f, 0},
        // One level before place 2: "level", and the colours of place 1, the last one unlocked.
        {second, "1 level to the next place", static_cast<float>(second - 1 - first) / static_cast<float>(second - first),
         1},
        {last + 1, "Every place collected!", 1.0f, Places()->PlaceCount() - 1},
    };
    // The places stay the same while the level changes, so each case loads the home screen anew to
    // make the strip count again. The trace names the level in a failure message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Setter()->SetCurrentLevelIndex(c.level);
        LoadHome();
        ASSERT_NE(View(), nullptr);
        EXPECT_EQ(Text(), c.text);
        EXPECT_FLOAT_EQ(Progress(), c.progress);
        EXPECT_EQ(Strip()->ColorPlaceIndex(), c.colorPlace);
        // The first-place look goes with colour place 0 and hides the border; the other two cases
        // show it.
        EXPECT_EQ(Strip()->FirstPlaceLook(), c.colorPlace == 0);
        EXPECT_EQ(BorderShown(), c.colorPlace != 0);
    }
}

TEST_F(MetaProgressBarTest, TheStripFadesInWithItsEntryAndTheReplayPlaysItAgainWithoutNewArithmetic) {
    BootToHomeAtLevel(1);
    // Straight after loading, the entry is still under way; 60 steps, one second of the clock, are
    // enough to finish it.
    EXPECT_LT(StripAlpha(), 1);
    driver.Step(60);
    EXPECT_EQ(StripAlpha(), 1);
    EXPECT_EQ(ViewAlpha(), 1);
    const std::string before = Text();

    // Moves the level so that a fresh count would change the text to one level remaining. The
    // unchanged text at the end then proves that the replay reruns the animation alone.
    Setter()->SetCurrentLevelIndex(Places()->GetPlace(2).RequiredLevelCount);
    HomeTesting::HomeTest::Send(GlobalSignals::Animations::ReplayEntryAnimationsAdmin{});
    // Read before any step: the replay drops both alphas to 0 at once, then fades in from there.
    EXPECT_EQ(StripAlpha(), 0);
    EXPECT_EQ(ViewAlpha(), 0);
    driver.Step(60);
    EXPECT_EQ(StripAlpha(), 1);
    EXPECT_EQ(Text(), before);
}

TEST_F(MetaProgressBarTest, TheStripFollowsTheHomeInterfacesHideAndShow) {
    BootToHomeAtLevel(1);
    driver.Step(60);
    HideMainMenuUi hide;
    hide.Duration = 0.1f;
    Send(hide);
    // At 60 steps a second the 0.1 s hide takes about 6 steps, so 3 land partway through the fade
    // and the 6 after them go past its end.
    driver.Step(3);
    EXPECT_GT(ViewAlpha(), 0);
    EXPECT_LT(ViewAlpha(), 1);
    driver.Step(6);
    EXPECT_EQ(ViewAlpha(), 0);
    ShowMainMenuUi show;
    show.Duration = 0.3f;
    Send(show);
    EXPECT_EQ(ViewAlpha(), 1);  // at once, whatever the duration
}

TEST_F(MetaProgressBarTest, AStripOpenedUnderACoverStaysFadedOut) {
    BootToProject();
    int cover = 0;
    // Loads the scene directly so that the hide below comes before the clock is first stepped.
    // Stepping in between would let the entry begin uncovered.
    Core::SceneController::LoadMainMenu();
    Core::MainMenuAnimationGate::HideUi(&cover);  // a cover opening on entry, as the forced language selector does
    driver.Step(2);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(ViewAlpha(), 0);
    // Long enough for an uncovered entry to finish, so an alpha still at 0 shows that the entry
    // did not run under the cover.
    driver.Step(60);
    EXPECT_EQ(ViewAlpha(), 0);
}

TEST_F(MetaProgressBarTest, AClickAsksForTheExploreScreen) {
    BootToHomeAtLevel(1);
    // Lets the entry finish first, so the click meets a strip that is fully shown.
    driver.Step(60);
    Click(Strip()->GetGameObject());
    EXPECT_TRUE(Core::OpenedPopups::IsPopupOpened(Core::PopupNames::MetaExplore));
}

// The strip's three icons are glyphs of the icon font (a star either side of the explore compass), toned like the
// strip's text; no plain tile stands in for them.
TEST_F(MetaProgressBarTest, TheStripsIconsAreIconFontGlyphsInTheTone) {
    BootToHomeAtLevel(1);
    driver.Step(60);
    const MetaProgressBar::Fields& f = Strip()->GetFields();
    // The strip can hold its icons as images or as glyphs. The home screen fills just the glyph
    // list, while the hand-built strip further down uses images.
    EXPECT_TRUE(f.iconImages.empty());
    // Stops the test on a wrong count, since the loop indexes three glyphs.
    ASSERT_EQ(f.iconGlyphs.size(), 3u);
    const Engine::Icon expected[] = {Engine::Icon::Star, Engine::Icon::Explore, Engine::Icon::Star};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(f.iconGlyphs[i], nullptr);
        EXPECT_EQ(f.iconGlyphs[i]->GetFont(), Engine::Icons::IconFont()) << i;
        EXPECT_EQ(f.iconGlyphs[i]->GetText(), Engine::Icons::Glyph(expected[i])) << i;
        EXPECT_EQ(f.iconGlyphs[i]->GetColor(), f.remainingText->Color()) << i;
    }
}

// The strip's icon row as drawn on a 540 x 1170 screen: the star, compass and star glyphs, compared with their golden
// picture.
class MetaProgressBarGoldenTest : public MetaProgressBarTest {
protected:
    // Passes the golden screen through the constructor inherited from HomeTest, so the boot
    // helpers run unchanged at that size.
    MetaProgressBarGoldenTest() : MetaProgressBarTest(GoldenLook::Screen()) {}
};

TEST_F(MetaProgressBarGoldenTest, TheIconRowAsDrawn) {
    BootToHomeAtLevel(2);
    // Four seconds, well past the entry, so that the compared pixels are no longer fading.
    driver.Step(240);
    const MetaProgressBar::Fields& f = Strip()->GetFields();
    ASSERT_EQ(f.iconGlyphs.size(), 3u);
    GoldenLook::PixelRect row = GoldenLook::OnScreen(Engine::RectTransform::Of(f.iconGlyphs[0]->GetGameObject()),
                                                     GoldenLook::ScreenHeight, 4);
    const GoldenLook::PixelRect last = GoldenLook::OnScreen(
        Engine::RectTransform::Of(f.iconGlyphs[2]->GetGameObject()), GoldenLook::ScreenHeight, 4);
    // Stretches the first glyph's rectangle to the right edge of the third. With x at 100, and the
    // last at 180 and 30 wide, the width becomes 180 + 30 - 100 = 110. The top and height stay
    // those of the first glyph.
    row.width = last.x + last.width - row.x;
    auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    // Draws the current state now, so that Frame() holds the picture to compare.
    renderer.RenderNow();
    EXPECT_TRUE(GoldenLook::MatchesGolden(renderer.Frame(), row, "home-progress-strip-icons.png"));
}

// A strip of two icons with its own colours per place, outside any screen.
class MetaProgressBarLookTest : public ShellTesting::ShellTest {
protected:
    // The pictures and materials declared at the end of the class have default initialisers, which
    // run before this body, so they can be used here. The images get their sprites and materials
    // before the strip is set up, as those are the look it must later return to.
    MetaProgressBarLookTest() {
        Engine::GameObject* root = Engine::RectTransform::Create("Strip")->GetGameObject();
        MetaProgressBar::Fields f;
        for (int i = 0; i < 2; ++i) {
            auto* icon = Engine::RectTransform::Create("Icon", root)->GetGameObject()->AddComponent<Engine::Image>();
            icon->SetSprite(defaultIcons[i]);
            f.iconImages.push_back(icon);
        }
        f.firstPlaceIconSprites = {firstIcon, nullptr};  // the second icon has no first-place sprite
        f.firstPlaceBarMaterial = firstMaterial;
        Engine::RectTransform* track = Engine::RectTransform::Create("Track", root);
        track->SetSizeDelta({200, 20});
        Engine::RectTransform* fill = Engine::RectTransform::Create("Fill", track);
        f.progressBarBackgroundImage = track->GetGameObject()->AddComponent<Engine::Image>();
        f.progressBarBackgroundImage->SetSprite(trackSprite);
        f.progressBarBackgroundImage->SetMaterial(trackMaterial);
        f.progressBarFillImage = fill->GetGameObject()->AddComponent<Engine::Image>();
        f.progressBarBorderImage = Engine::RectTransform::Create("Border", root)->GetGameObject()->AddComponent<Engine::Image>();
        f.progressBarShadowImage = Engine::RectTransform::Create("Shadow", root)->GetGameObject()->AddComponent<Engine::Image>();
        f.progressBar = track->GetGameObject()->AddComponent<CommonComponents::ProgressBar>(track, fill);
        // Each table has its own green, so a part coloured from the wrong table fails the colour
        // checks.
        f.iconColors = Colors(0.1f);
        f.fillColors = Colors(0.2f);
        f.backgroundColors = Colors(0.3f);
        f.textColors = Colors(0.4f);
        // The fields move into the component; from here on tests read them through F().
        bar = root->AddComponent<MetaProgressBar>(std::move(f));
    }
    // Place p's colour has red p / 10 and the given green.
    static std::shared_ptr<Art::PlaceIndexColorDict> Colors(float green) {
        auto colors = std::make_shared<Art::PlaceIndexColorDict>();
        for (int p = 0; p < 4; ++p) colors->Set(p, {p / 10.0f, green, 0, 1});
        return colors;
    }
    // Makes a new sprite on each call, so comparing pointers tells the default, first-place and
    // track pictures apart.
    static Engine::SpritePtr Picture() { return Engine::Sprite::Create(nullptr, {0, 0, 1, 1}); }
    const MetaProgressBar::Fields& F() const { return bar->GetFields(); }

    Engine::SpritePtr defaultIcons[2] = {Picture(), Picture()};
    Engine::SpritePtr firstIcon = Picture(), trackSprite = Picture();
    Engine::MaterialPtr firstMaterial = std::make_shared<Engine::Material>();
    Engine::MaterialPtr trackMaterial = std::make_shared<Engine::Material>();
    MetaProgressBar* bar = nullptr;
};

TEST_F(MetaProgressBarLookTest, TheFirstPlaceLookComesAndGoesWithTheColourPlaceAndTheToneFollowsIt) {
    // The arguments are progress, remaining levels, first card, completed and colour place, in the
    // order of MetaProgressSetup. Colour place 0 brings the first-place look.
    bar->Setup(0.25f, 4, true, false, 0);
    EXPECT_EQ(F().iconImages[0]->GetSprite(), firstIcon);
    // A null entry in the first-place sprites leaves that icon with its default picture.
    EXPECT_EQ(F().iconImages[1]->GetSprite(), defaultIcons[1]);
    EXPECT_EQ(F().progressBarBackgroundImage->GetSprite(), nullptr);
    EXPECT_EQ(F().progressBarBackgroundImage->GetMaterial(), firstMaterial);
    EXPECT_EQ(F().progressBarFillImage->GetMaterial(), firstMaterial);
    EXPECT_FALSE(F().progressBarBorderImage->Enabled());
    EXPECT_FALSE(F().progressBarShadowImage->Enabled());
    EXPECT_FLOAT_EQ(F().progressBar->Progress(), 0.25f);

    // Colour place 2 leaves the first-place look, so the sprites, material, border and shadow must
    // all come back.
    bar->Setup(0.5f, 3, false, false, 2);
    EXPECT_EQ(F().iconImages[0]->GetSprite(), defaultIcons[0]);
    EXPECT_EQ(F().progressBarBackgroundImage->GetSprite(), trackSprite);
    EXPECT_EQ(F().progressBarBackgroundImage->GetMaterial(), trackMaterial);
    EXPECT_TRUE(F().progressBarBorderImage->Enabled());
    EXPECT_TRUE(F().progressBarShadowImage->Enabled());
    // Red is 2 / 10 = 0.2 for place 2, and green 0.1 marks the icon table; the fill and background
    // differ in green alone.
    for (Engine::Image* icon : F().iconImages) EXPECT_EQ(icon->GetColor(), (Engine::Color{0.2f, 0.1f, 0, 1}));
    EXPECT_EQ(F().progressBarFillImage->GetColor(), (Engine::Color{0.2f, 0.2f, 0, 1}));
    EXPECT_EQ(F().progressBarBackgroundImage->GetColor(), (Engine::Color{0.2f, 0.3f, 0, 1}));

    // Back to the first place: the look is the captured one again, not the one Setup left.
    bar->Setup(0, 4, true, false, 0);
    EXPECT_EQ(F().iconImages[0]->GetSprite(), firstIcon);
    // Place 1 restores the default look too, after a second round through the first-place one.
    bar->Setup(0, 4, false, false, 1);
    EXPECT_EQ(F().iconImages[0]->GetSprite(), defaultIcons[0]);
    EXPECT_EQ(F().progressBarBackgroundImage->GetSprite(), trackSprite);
}

// This strip has a background image and nothing else, so Setup must also cope with absent icons,
// text, fill, border and colour tables.
TEST_F(MetaProgressBarLookTest, WithoutAFirstPlaceMaterialTheBarKeepsItsOwn) {
    MetaProgressBar::Fields f;
    auto* track = Engine::RectTransform::Create("Track2");
    f.progressBarBackgroundImage = track->GetGameObject()->AddComponent<Engine::Image>();
    f.progressBarBackgroundImage->SetMaterial(trackMaterial);
    auto* plain = track->GetGameObject()->AddComponent<MetaProgressBar>(std::move(f));
    // Colour place 0 asks for the first-place look, but firstPlaceBarMaterial is null, so the
    // background must keep trackMaterial and not be given a null one.
    plain->Setup(0, 1, false, false, 0);
    EXPECT_EQ(plain->GetFields().progressBarBackgroundImage->GetMaterial(), trackMaterial);
    EXPECT_EQ(plain->GetFields().progressBarBackgroundImage->GetSprite(), nullptr);
}

}  // namespace
