// Pictures of the daily-gift popup for the documentation, drawn by the frame renderer on a screen twice the reference
// size over a plain stand-in for the home screen: stage A, stage B with four rows and the top bar, and the
// all-claimed panel. Runs only when LEXALINE_DAILYGIFT_PICTURES names a folder to write them to.

#include <cstdlib>
#include <string>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "_Game/DailyGiftViews/DailyGiftSafeAreaView.h"
#include "_Game/DailyGiftViews/DailyGiftSprites.h"
#include "_Game/DailyGiftViews/DailyGiftTemplates.h"
#include "_Game/DailyGiftViews/DailyGiftView.h"
#include "_Game/Coins/ViewParts.h"
#include "tests/game_dailygiftviews/DailyGiftViewsFixture.h"

namespace DailyGiftViewsTest {
namespace {

using namespace Lexaline::Economy::DailyGift;

// A fixed text keeps the pictures the same from run to run, and a timer that never expires cannot
// start a new day while one is drawn.
class Countdown : public IDailyGiftTimeProvider {
public:
    std::string TimerText() override { return "07:42:18"; }
    bool IsTimerExpired() override { return false; }
};

Controller::RewardEntry Entry(const char* type, const char* currency, int amount) {
    return {std::string(type), std::string(currency), amount};
}

// The popup is built in the constructor, so this happens for skipped tests too. The factor 2 gives
// a screen of 750 x 1624 pixels.
class PicturesTest : public DailyGiftViewsFixture {
protected:
    PicturesTest() : DailyGiftViewsFixture(2) {
        // getenv returns null for an unset variable, which must not be assigned to a string. Unset
        // and empty both leave the folder empty, and the tests then skip.
        const char* folder = std::getenv("LEXALINE_DAILYGIFT_PICTURES");
        if (folder) _folder = folder;
        // A themed place, so that the popup's dimming layer shows.
        MetaPlaceData::CurrentPlaceIndex = 1;
        // Created first under the root, so that the popup and the bar, added later, are drawn over
        // it.
        Engine::GameObject* home = Lexaline::Coins::Parts::Fill("HomeStandIn", root->GetGameObject())->GetGameObject();
        Lexaline::Coins::Parts::Tile(home, {0.55f, 0.78f, 0.93f, 1}, 0);
        Engine::GameObject* viewObject = DailyGiftViewTemplate()->Instantiate(root->GetGameObject());
        view = viewObject->GetComponent<View>();
        // Bind hands over the addresses of this fixture's members, and comes before Initialize so
        // that the view has them when it sets itself up.
        view->Bind(&constants, &countdown);
        view->Initialize();
        Engine::GameObject* barObject = DailyGiftSafeAreaViewTemplate()->Instantiate(root->GetGameObject());
        bar = barObject->GetComponent<SafeArea::View>();
        bar->Bind(&constants, nullptr);
        bar->Initialize();
        // Opened last, once both the view and the bar are bound and initialized.
        view->OnOpen();
    }

    bool Wanted() const { return !_folder.empty(); }
    // Runs 100 frames of 0.01 s first, so that the fades started by the test are over when the
    // frame is drawn.
    void Write(const std::string& name) {
        Seconds(1.0);
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(_folder + "/" + name, frame.width, frame.height, frame.rgba.data(), error))
            << error;
    }
    // False selects stage B, so the gift amount, picture and unit of stage A are passed empty. The
    // caller fills the window afterwards.
    void OpenStageB() {
        view->SetInitialStage(false, 0, nullptr, "");
        view->StartTimer();
        bar->SetCoinBalance(250);
        bar->SetTopElementsVisible(true);
        view->PlayInitialFadeIn(0, false);
    }

    DailyGiftAnimationConstants constants;
    Countdown countdown;
    View* view = nullptr;
    SafeArea::View* bar = nullptr;

private:
    std::string _folder;
};

TEST_F(PicturesTest, StageA) {
    if (!Wanted()) GTEST_SKIP() << "set LEXALINE_DAILYGIFT_PICTURES to a folder";
    view->SetStageAGreeting("Good morning!", "Here is your first gift of the day");
    view->SetInitialStage(true, 50, Sprites::Coin(), "coins");
    bar->SetTopElementsVisible(false);
    view->PlayInitialFadeIn(0, false);
    Write("daily-gift-stage-a.png");
}

TEST_F(PicturesTest, StageBWithFourRows) {
    if (!Wanted()) GTEST_SKIP() << "set LEXALINE_DAILYGIFT_PICTURES to a folder";
    OpenStageB();
    // The rows start at index 1, as they do after index 0 has been claimed in stage A.
    view->BuildVisibleWindow({{1, Entry("rewarded", "hint", 3)},
                              {2, Entry("free", "coin", 100)},
                              {3, Entry("rewarded", "coin", 150)},
                              {4, Entry("rewarded", "hint", 5)}});
    Write("daily-gift-stage-b.png");
}

TEST_F(PicturesTest, AllClaimed) {
    if (!Wanted()) GTEST_SKIP() << "set LEXALINE_DAILYGIFT_PICTURES to a folder";
    OpenStageB();
    // An empty window comes first, so that no rows are left when the panel is shown.
    view->BuildVisibleWindow({});
    view->ShowAllClaimed(false);
    Write("daily-gift-all-claimed.png");
}

}  // namespace
}  // namespace DailyGiftViewsTest
