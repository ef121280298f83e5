// The place card as a player sees it on a 540 x 1170 screen: the popup opened on the first place, its front card
// cut out with its glow and compared with its golden picture, and the card's corners outside its rounded outline
// left to what lies behind the card. With LEXALINE_PLACE_CARD_PICTURES naming a folder, every place's card is
// written there as a picture of the popup.

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaPopup/PopupView.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_home/HomeFixture.h"
#include "tests/support/GoldenLook.h"

namespace {

namespace Popup = Lexaline::Meta::Popup;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;

class PlaceCardLookTest : public HomeTesting::HomeTest {
protected:
    PlaceCardLookTest() : HomeTest(GoldenLook::Screen()) {}

    const Engine::Render::Surface& Draw() {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        return renderer.Frame();
    }
    static void SetLevel(int level) {
        Child("ProjectContext")
            ->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)
            ->SetCurrentLevelIndex(level);
        Child("ProjectContext")
            ->Resolve<Lexaline::MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true)
            ->RefreshPlace();
    }
    // A returning player at `level` on the home screen, the popup opened on the current place and settled.
    void OpenPopupAt(int level) {
        BootToProject();
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Engine::PlayerPrefs::SetInt("language_ever_selected", 1);
        SetLevel(level);
        LoadHome(2);
        OpenOnCurrentPlace();
    }
    void OpenOnCurrentPlace() {
        Send(Lexaline::GlobalSignals::Meta::MetaCurrentPlaceOpenRequested{});
        driver.Step(90);
        ASSERT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::MetaPopup));
    }
    static Popup::View* PopupView() {
        Engine::GameObject* object = Engine::GameObject::Find("MetaPopupView");
        return object ? object->GetComponent<Popup::View>() : nullptr;
    }
    static Popup::PlaceCard* FrontCard() {
        Popup::View* view = PopupView();
        return view ? view->FindCardByDataIndex(view->CurrentPage()) : nullptr;
    }
    static GoldenLook::PixelRect CardOnScreen(const Popup::PlaceCard* card, int margin = 0) {
        return GoldenLook::OnScreen(Engine::RectTransform::Of(card->GetGameObject()), GoldenLook::ScreenHeight, margin);
    }
};

TEST_F(PlaceCardLookTest, TheFrontCardWithItsInlineBorderAsDrawn) {
    OpenPopupAt(5);  // the lighthouse unlocked, the next place still locked
    Popup::PlaceCard* card = FrontCard();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->IsUnlocked());
    // The glow reaches 12 canvas units past the card.
    EXPECT_TRUE(GoldenLook::MatchesGolden(Draw(), CardOnScreen(card, 20), "place-card.png"));
}

// A block of pixels at each corner of the card's rectangle lies outside its rounded outline (a corner radius of about
// 50 pixels leaves some 14 pixels along each edge): drawn with the card and with only what lies behind it (the popup
// and the card's own glow), they are the same, so no square of the border or the artwork stands out of the card.
TEST_F(PlaceCardLookTest, TheCornersOutsideTheRoundedCardShowWhatLiesBehindIt) {
    OpenPopupAt(5);
    Popup::PlaceCard* card = FrontCard();
    ASSERT_NE(card, nullptr);
    const GoldenLook::PixelRect r = CardOnScreen(card);
    ASSERT_GT(r.width, 300) << "the card as shown on a 540-wide screen";
    const Engine::Render::Surface withCard = Draw();
    Engine::GameObject* object = card->GetGameObject();
    for (std::size_t i = 0; i < object->ChildCount(); ++i)
        if (object->GetChild(i)->Name() != "Glow") object->GetChild(i)->SetActive(false);
    const Engine::Render::Surface& behind = Draw();

    constexpr int Block = 8;
    const struct {
        const char* name;
        int x, y;
    } corners[] = {{"top left", r.x, r.y},
                   {"top right", r.x + r.width - Block, r.y},
                   {"bottom left", r.x, r.y + r.height - Block},
                   {"bottom right", r.x + r.width - Block, r.y + r.height - Block}};
    for (const auto& corner : corners) {
        int changed = 0;
        for (int y = corner.y; y < corner.y + Block; ++y) {
            for (int x = corner.x; x < corner.x + Block; ++x) {
                const std::uint8_t* a = withCard.Pixel(x, y);
                const std::uint8_t* b = behind.Pixel(x, y);
                if (std::abs(a[0] - b[0]) > 2 || std::abs(a[1] - b[1]) > 2 || std::abs(a[2] - b[2]) > 2) ++changed;
            }
        }
        EXPECT_EQ(changed, 0) << corner.name << " corner";
    }
    // The card itself is drawn: its middle and its border's band differ from what lies behind.
    const auto differs = [&](int x, int y) {
        const std::uint8_t* a = withCard.Pixel(x, y);
        const std::uint8_t* b = behind.Pixel(x, y);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    };
    EXPECT_TRUE(differs(r.x + r.width / 2, r.y + r.height / 2));
    EXPECT_TRUE(differs(r.x + 12, r.y + r.height / 2)) << "the left side of the border's band";
}

// Each story with its last place just reached, so that all its cards are unlocked, and the first story at its first
// place, its other cards locked: the level, the story's first place and the pictures' name.
struct PicturesCase {
    int level, firstPlace;
    const char* name;
};

class PlaceCardPicturesTest : public PlaceCardLookTest, public ::testing::WithParamInterface<PicturesCase> {};

TEST_P(PlaceCardPicturesTest, PicturesOfEveryPlacesCard) {
    const char* folder = std::getenv("LEXALINE_PLACE_CARD_PICTURES");
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_PLACE_CARD_PICTURES to a folder";
    const auto [level, firstPlace, name] = GetParam();
    OpenPopupAt(level);
    Popup::View* view = PopupView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->StoryStartPlaceIndex(), firstPlace);
    for (int page = 0; page < view->PlaceCount(); ++page) {
        view->SnapToPage(page, false);
        driver.Step(30);
        const Engine::Render::Surface& frame = Draw();
        std::string error;
        const std::string path = std::string(folder) + "/" + name + std::to_string(firstPlace + page) + ".png";
        EXPECT_TRUE(Engine::WritePng(path, frame.width, frame.height, frame.rgba.data(), error)) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, PlaceCardPicturesTest,
                         ::testing::Values(PicturesCase{29, 1, "place-card-"}, PicturesCase{89, 5, "place-card-"},
                                           PicturesCase{186, 9, "place-card-"},
                                           PicturesCase{5, 1, "place-card-locked-"}));

}  // namespace
