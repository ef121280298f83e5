// The shipped daily-gift views driven by the popup controller on the home screen: the stage A claim by a tap, the
// window of the remaining entries, a free and a rewarded claim moving the window on, the all-claimed panel and the
// close button. With LEXALINE_DAILYGIFT_PICTURES naming a folder, it also draws stage A, stage B with four rows and
// the all-claimed panel over the home screen there.

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Core/DateUtilities/DeviceTimeZone.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/DailyGift/DailyGift.h"
#include "_Game/DailyGiftViews/DailyGiftSafeAreaView.h"
#include "_Game/DailyGiftViews/DailyGiftTemplates.h"
#include "_Game/DailyGiftViews/DailyGiftView.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_home/HomeFixture.h"

namespace {

namespace DG = Lexaline::Economy::DailyGift;
using Lexaline::Economy::RewardedAdGate;
using State = DG::DailyGiftRewardButton::State;

// Every test goes through Start, which builds the popup over a booted home screen, then clicks or
// presses back and calls Settle before it checks anything. Views and rows are looked up in the
// live scene. A rewarded ad never ends by itself here: its callback waits in pendingAd until the
// test calls it.
class HomePopupTest : public HomeTesting::HomeTest {
protected:
    // The hooks are static and the show hook captures this fixture, so both must be cleared before
    // the object goes away. This body runs before the base fixture's destructor, so the gift is
    // destroyed while the home scene is still up. The gift is still null if Start stopped early.
    ~HomePopupTest() override {
        if (gift) Engine::Object::DestroyImmediate(gift);
        RewardedAdGate::ReadinessHook = nullptr;
        RewardedAdGate::ShowHook = nullptr;
        Kovrin::Tamber::Core::RemoteConfigManager::Values.erase("daily_gift_config");
    }

    // The home screen on a Monday morning with the day's list `rewards` (the home fixture stores today's gift as
    // claimed, so the scene's own row opens nothing), then, with no claim stored and the player at level 5, a daily
    // gift of its own built from the shipped views under the scene (the scene's row stays: the side buttons follow
    // it).
    void Start(const std::string& rewards) {
        // The rewards text is pasted as it is between the square brackets, so it must be JSON
        // objects separated by commas, with no trailing comma.
        Kovrin::Tamber::Core::RemoteConfigManager::Values["daily_gift_config"] =
            R"({"enabled":true,"minLevel":2,"showPopupAuto":true,"showStageB":true,"defaultRewards":[)" + rewards +
            "]}";
        // Configuration and clock are set before the boot, so the home screen already starts with
        // them. Both offsets are zero, which makes 10:30 UTC also 10:30 local time; the countdown
        // check in stage B depends on that.
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver.Clock().SetUtcNow(Engine::DateTime(2024, 5, 6, 10, 30, 0, 0, Engine::DateTimeKind::Utc));
        Lexaline::Core::DeviceTimeZone::SetOffset(Engine::TimeSpan(0));
        BootToHome(2);
        // A fatal assertion in a helper leaves only the helper, not the test. The tests therefore
        // check the view for null themselves after Start.
        ASSERT_EQ(Engine::GameObject::Find("DailyGiftView"), nullptr);
        // These resets must follow the boot, since the boot stores the claim and may leave popup
        // and animation state behind that would keep the second daily gift from opening.
        Kovrin::Tamber::Core::PersistentData::Delete("daily_gift_data", "Default");
        Lexaline::Core::OpenedPopups::ResetForTesting();
        Lexaline::Core::MainMenuAnimationGate::ResetAll();
        Scene()
            ->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)
            ->SetCurrentLevelIndex(5);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        RewardedAdGate::ReadinessHook = [] { return true; };
        // The hook only stores the callback, so the ad counts as running until the test calls it,
        // and the state in between can be checked.
        RewardedAdGate::ShowHook = [this](const std::string&, const std::string&, RewardedAdGate::Callback cb) {
            pendingAd = std::move(cb);
        };
        // Fills in a finished fetch only where there is no status yet; a status set during the
        // boot is kept.
        if (!Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus.has_value()) {
            Kovrin::Tamber::Core::RemoteConfigManager::FetchStatus = true;
        }
        gift = DG::DailyGiftContextTemplate("TestDailyGiftContext",
                                            DG::ViewSourcesOf<DG::View, DG::SafeArea::View>(
                                                DG::DailyGiftViewTemplate(), DG::DailyGiftSafeAreaViewTemplate()))
                   ->Instantiate(Scene()->GetGameObject());
        auto* context = gift->GetComponent<Kovrin::Quillon::ServiceLocator::Context>();
        // The scene is registered before Initialize, so that what the context resolves while it
        // starts can be found there.
        context->Register(Scene());
        context->Initialize();
        // Gives the popup time to open by itself and finish its fade, so tests start from a
        // settled stage A.
        Settle();
    }
    // Runs whole frames of 1/60 s: the default 1.5 s gives 90. The cast drops a part of a frame,
    // so 0.99 s gives 59 frames.
    void Settle(double seconds = 1.5) { driver.Step(static_cast<int>(seconds * 60), 1.0 / 60.0); }

    // Searches by name on each call, so null means that the popup is not there; the tests use this
    // to check that it has closed.
    static DG::View* View() {
        Engine::GameObject* object = Engine::GameObject::Find("DailyGiftView");
        return object ? object->GetComponent<DG::View>() : nullptr;
    }
    static DG::SafeArea::View* Bar() {
        Engine::GameObject* object = Engine::GameObject::Find("DailyGiftSafeAreaView");
        return object ? object->GetComponent<DG::SafeArea::View>() : nullptr;
    }
    // Reads the balance from the scene's coin service and not from a label, so the tests check
    // what was really paid out.
    static int Coins() {
        return Scene()
            ->Resolve<Lexaline::GameplayContracts::Coin::ICoinData>(nullptr, std::nullopt, true)
            ->CoinAmount();
    }
    // The entries' positions in the day's list, in row order. The popup must be open, as the view
    // is used without a null check.
    static std::vector<int> Indices() {
        std::vector<int> indices;
        for (DG::DailyGiftRewardButton* row : View()->Rows()) indices.push_back(row->Index());
        return indices;
    }
    // Does nothing when the variable is unset or empty, so the calls can stay in the tests.
    // RenderNow comes before Frame so that the picture shows the current state.
    void Picture(const std::string& name) {
        const char* folder = std::getenv("LEXALINE_DAILYGIFT_PICTURES");
        if (!folder || !*folder) return;
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(
            Engine::WritePng(std::string(folder) + "/" + name, frame.width, frame.height, frame.rgba.data(), error))
            << error;
    }

    Engine::GameObject* gift = nullptr;
    // Empty until an ad is requested, so testing it also tells whether a click reached the ad
    // gate.
    RewardedAdGate::Callback pendingAd;
};

// Indices 0 to 4: 50 coins, 3 hints for an ad, 100 coins, 150 coins for an ad, 5 hints for an ad.
// The entries without a type are claimed without an ad.
const char* FiveEntries = R"({"currency":"coin","amount":50},{"type":"rewarded","currency":"hint","amount":3},)"
                          R"({"currency":"coin","amount":100},{"type":"rewarded","currency":"coin","amount":150},)"
                          R"({"type":"rewarded","currency":"hint","amount":5})";

TEST_F(HomePopupTest, StageAClaimOpensTheWindowAndClaimsMoveItOn) {
    Start(FiveEntries);
    DG::View* view = View();
    ASSERT_NE(view, nullptr) << "opens by itself in stage A";
    const auto& p = view->Parts();
    EXPECT_TRUE(p.stageACanvasGroup->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(p.stageBCanvasGroup->GetGameObject()->ActiveSelf());
    // Finding "50" at position 0 means that the text starts with it; whatever follows the number
    // is left open.
    EXPECT_EQ(p.stageAAmountText->Text().rfind("50", 0), 0u);
    EXPECT_FLOAT_EQ(p.popupCanvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(Bar()->Parts().topElementsGroup->Alpha(), 0) << "no close button in stage A";
    Picture("daily-gift-stage-a-window.png");

    const int before = Coins();
    Click(p.stageAClaimButton->GetGameObject());
    Settle();
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_FALSE(p.stageACanvasGroup->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(p.stageBCanvasGroup->GetGameObject()->ActiveSelf());
    // Index 0 was claimed in stage A, so the window starts at 1 and holds the other four entries.
    EXPECT_EQ(Indices(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(view->Rows()[0]->GetState(), State::Active);
    // From 10:30:00 to midnight is 13:30:00. The frames run so far have used up some seconds but
    // less than a minute, hence 13:29 with the seconds left open.
    EXPECT_THAT(p.timerText->Text(), testing::MatchesRegex("13:29:[0-9][0-9]")) << "to midnight, seconds after 10:30";
    EXPECT_FLOAT_EQ(Bar()->Parts().topElementsGroup->Alpha(), 1);
    Picture("daily-gift-stage-b-window.png");

    // The rewarded top row: the ad, then the window moves on.
    Click(view->Rows()[0]->GetGameObject());
    ASSERT_TRUE(pendingAd);
    EXPECT_FALSE(view->Rows()[0]->Parts().claimButton->ButtonEnabled()) << "blocked while the ad runs";
    // The callback is moved out and the member emptied before the call, so a request made during
    // the call would be kept, and the same ad cannot be ended twice.
    auto ad = std::move(pendingAd);
    pendingAd = nullptr;
    ad(RewardedAdGate::SUCCESS);
    Settle();
    EXPECT_EQ(Indices(), (std::vector<int>{2, 3, 4})) << "no entry after the last";
    EXPECT_EQ(view->Rows()[0]->GetState(), State::Active);

    // The free row now on top.
    Click(view->Rows()[0]->GetGameObject());
    Settle();
    // 50 from stage A plus 100 from this row; the ad in between paid hints and so added no coins.
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(Indices(), (std::vector<int>{3, 4}));
}

// With two entries, stage A takes index 0 and the only row left is index 1, so one more claim
// empties the window.
TEST_F(HomePopupTest, LastClaimShowsTheAllClaimedPanelWhoseButtonCloses) {
    Start(R"({"currency":"coin","amount":50},{"currency":"coin","amount":100})");
    DG::View* view = View();
    ASSERT_NE(view, nullptr);
    Click(view->Parts().stageAClaimButton->GetGameObject());
    Settle();
    ASSERT_EQ(Indices(), std::vector<int>{1});
    Click(view->Rows()[0]->GetGameObject());
    Settle();
    EXPECT_TRUE(view->Rows().empty());
    const auto* panel = view->Parts().allClaimedCanvasGroup;
    EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Alpha(), 1);
    Picture("daily-gift-all-claimed-window.png");

    Click(view->Parts().allClaimedBackButton->GetGameObject());
    Settle();
    EXPECT_EQ(View(), nullptr) << "closed and despawned";
    EXPECT_FALSE(Lexaline::Core::OpenedPopups::IsPopupOpened(Lexaline::Core::PopupNames::DailyGift));
}

// The same key is pressed in both stages: the first press must leave the popup open, the second
// must close it.
TEST_F(HomePopupTest, BackKeyInStageBCloses) {
    Start(R"({"currency":"coin","amount":50},{"currency":"coin","amount":100})");
    PressBack();
    Settle();
    ASSERT_NE(View(), nullptr) << "stage A ignores the back key";
    Click(View()->Parts().stageAClaimButton->GetGameObject());
    Settle();
    PressBack();
    Settle();
    EXPECT_EQ(View(), nullptr);
}

}  // namespace
