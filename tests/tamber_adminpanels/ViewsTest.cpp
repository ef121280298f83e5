// The admin overlay on the engine: the floating button, the tabbed panel, the home page and the ads page, driven by
// the scripted pointer on the 1080 x 1920 test screen in a development build (admin mode on).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/AdminPanels/AdminPanelViews.h"
#include "Tamber/AdminPanels/AdminTemplates.h"
#include "Tamber/AdminPanels/AdminWidgets.h"
#include "Tamber/AdminPanels/DebugConsole.h"
#include "Tamber/AdminPanels/HomeAdminPanel.h"
#include "Tamber/AdminPanels/MonetizationAdminPanel.h"
#include "Tamber/AdminPanels/RootAdminPanel.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/Penalty/PenaltyManager.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "tests/support/TestDriver.h"

namespace {

namespace Sdk = Kovrin::Tamber::Core;
using namespace Kovrin::Tamber::Admin;
using Tab = RootAdminPanel::Tab;

// Boots the engine with the SDK in admin mode for every test and taps widgets through simulated
// pointer input at their position on screen. `driver` and `log` are members, so they exist before
// the constructor body runs and outlive the destructor body.
class AdminViewsTest : public ::testing::Test {
protected:
    AdminViewsTest() {
        // The SDK keeps its state in statics shared by the whole process. Reset() also turns the
        // debug flag off, so it has to run before the flag is set below.
        Reset();
        Sdk::PersistentData::Configure({});
        Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
        Sdk::DevelopmentFlag::IsDebug = true;  // admin mode on
        // Both scenes bring their own event system, which the scripted pointer needs to reach a
        // button; a scene without one would leave taps without effect after a load.
        Engine::SceneManager::RegisterScene("First", [](const Engine::Scene&) { MakeEventSystem(); });
        Engine::SceneManager::RegisterScene("Second", [](const Engine::Scene&) { MakeEventSystem(); });
        driver.Boot();
        // The templates are registered before the first request for the button or the panel, which
        // are built from them.
        Sdk::UIElements::RegisterBuiltInTemplates();
        AdminTemplates::RegisterBuiltInTemplates();
        Kovrin::Tamber::Monetization::Ads::EarlyInit();
        SuperUser::Init();
        driver.Step(2);
    }
    ~AdminViewsTest() override {
        // The persistent data is closed and configured afresh before the statics are reset, so the
        // next test does not inherit stored flags.
        Sdk::PersistentData::Shutdown();
        Sdk::PersistentData::Configure({});
        Reset();
    }
    static void Reset() {
        Sdk::StaticState::ResetAllForTesting();
        Sdk::RemoteConfigManager::SetBackendFactory(
            [] { return std::make_unique<Sdk::RemoteConfigManagerPlaceholder>(); });
        Sdk::DevelopmentFlag::IsDebug = false;
        // A builder set by one test would otherwise add its content to the panel of the next.
        RootAdminPanel::FrameworkPageBuilder = nullptr;
        Engine::BuildInfo::Current() = Engine::BuildInfo{};
    }
    static void MakeEventSystem() { Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>(); }

    // Corners 0 and 2 are the lower-left and the upper-right, so their mean is the middle: (0, 0)
    // and (200, 40) give (100, 20). The result serves directly as a pointer position, which relies
    // on one world unit being one pixel on the test screen.
    static Engine::Vector2 Centre(const Engine::Component* c) {
        const auto corners = Engine::RectTransform::Of(c->GetGameObject())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Tap(const Engine::Component* c) {
        // A null target fails the test but returns from Tap alone; the calling test carries on
        // with its next line.
        ASSERT_TRUE(c);
        // Press and release happen at one point, with a frame stepped as the script runs, so
        // widgets see the tap as real input. Whatever lies on top at that point receives it.
        Engine::PointerScript().Press(Centre(c)).Release().Run([this] { driver.Step(); });
    }
    // Opens the panel and gives its root.
    RootAdminPanel* OpenPanel() {
        // The panel is switched on directly, without the floating button, and gets two frames
        // before a test reads or taps it.
        Engine::GameObject* panel = Sdk::UIElements::AdminPanel();
        panel->SetActive(true);
        driver.Step(2);
        return panel->GetComponent<RootAdminPanel>();
    }
    static AdminPanelButton* Button() {
        return Sdk::UIElements::AdminPanelButton()->GetComponentInChildren<AdminPanelButton>();
    }
    // Searches depth first and returns the first button with exactly this label, or null. A child
    // is checked before its own descendants, and `root` itself is not considered.
    static Engine::Button* Find(const Engine::GameObject* root, const std::string& label) {
        for (Engine::GameObject* child : root->Children()) {
            if (auto* button = child->GetComponent<Engine::Button>()) {
                const Engine::Text* text = AdminButtonLabel(button);
                if (text && text->GetText() == label) return button;
            }
            if (Engine::Button* found = Find(child, label)) return found;
        }
        return nullptr;
    }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

TEST_F(AdminViewsTest, TheButtonTapTogglesThePanelADragMovesItAndAHoldSwitchesToTheTopStrip) {
    AdminPanelButton* button = Button();
    ASSERT_TRUE(button);
    ASSERT_TRUE(Sdk::UIElements::AdminPanelButton()->ActiveInHierarchy());
    Engine::GameObject* panel = Sdk::UIElements::AdminPanel();
    EXPECT_FALSE(panel->ActiveSelf());  // made hidden

    // The panel has to be open after the first tap and closed after the second, so a button hidden
    // beneath the open panel would fail here.
    Tap(button);
    EXPECT_TRUE(panel->ActiveSelf());
    Tap(button);
    EXPECT_FALSE(panel->ActiveSelf());

    // A drag moves the button with the pointer (1080 units over 1080 pixels) and does not toggle; the end is stored.
    const Engine::Vector2 from = Centre(button);
    Engine::PointerScript().Press(from).MoveTo({from.x + 200, from.y + 100}, 10).Release().Run([this] { driver.Step(); });
    EXPECT_FALSE(panel->ActiveSelf());
    // The position after the drag equals the distance dragged, so the button must have started at
    // about (0, 0).
    const Engine::Vector2 moved = Engine::RectTransform::Of(button->GetGameObject())->AnchoredPosition();
    EXPECT_NEAR(moved.x, 200, 0.5f);
    EXPECT_NEAR(moved.y, 100, 0.5f);
    // Reading the stored text back must give exactly the position on screen, so nothing may be
    // lost in writing it.
    EXPECT_EQ(AdminPanelButtonLogic::ParsePosition(Engine::PlayerPrefs::GetString(AdminPanelButtonLogic::POSITION_KEY)),
              std::optional<Engine::Vector2>(moved));

    // Held over a second of real time: the transparent strip along the top edge, stored at (0, 0).
    Engine::PointerScript().Press(Centre(button)).Wait(70).Release().Run([this] { driver.Step(); });
    const Engine::RectTransform* rect = Engine::RectTransform::Of(button->GetGameObject());
    // With the anchors on the two top corners, a width of 0 means the full width of the parent,
    // and 40 is the height of the strip.
    EXPECT_EQ(rect->SizeDelta(), (Engine::Vector2{0, 40}));
    EXPECT_EQ(rect->AnchorMin(), (Engine::Vector2{0, 1}));
    EXPECT_EQ(rect->AnchorMax(), (Engine::Vector2{1, 1}));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdminPanelButtonLogic::POSITION_KEY), "0,0");
    EXPECT_FALSE(panel->ActiveSelf());
    // A tap on the strip toggles the panel.
    Tap(button);
    EXPECT_TRUE(panel->ActiveSelf());
}

// The button starts in the lower-left corner of the safe area, where it covers the least, and no drag takes it out of
// the safe area.
TEST_F(AdminViewsTest, TheButtonSitsInACornerOfTheSafeAreaAndADragKeepsItInside) {
    // Leaves 120 units free at the bottom and at the top: the area runs from y = 120 to y = 1800
    // on a screen 1920 high.
    const Engine::Rect safe{0, 120, 1080, 1680};
    Engine::Screen::SetSafeArea(safe);
    // The fixture's button was placed under the old safe area. It is destroyed, a frame passes,
    // and the next request makes a new one that starts under the new area.
    Engine::Object::Destroy(Sdk::UIElements::AdminPanelButton());
    driver.Step();
    Sdk::UIElements::AdminPanelButton();
    driver.Step(2);
    AdminPanelButton* button = Button();
    ASSERT_TRUE(button);
    // Half a unit of tolerance absorbs rounding in the corner positions.
    const auto inside = [&safe](const AdminPanelButton* b) {
        const auto corners = Engine::RectTransform::Of(b->GetGameObject())->GetWorldCorners();
        return corners[0].x >= safe.x - 0.5f && corners[0].y >= safe.y - 0.5f &&
               corners[2].x <= safe.xMax() + 0.5f && corners[2].y <= safe.yMax() + 0.5f;
    };
    const auto corners = Engine::RectTransform::Of(button->GetGameObject())->GetWorldCorners();
    EXPECT_TRUE(inside(button));
    // In numbers: the left edge must lie below x = 40 and the lower edge below y = 160.
    EXPECT_LT(corners[0].x, safe.x + 40);
    EXPECT_LT(corners[0].y, safe.y + 40) << "the lower-left corner";
    EXPECT_LT(corners[2].x - corners[0].x, 150) << "a small button";

    // Both targets lie far outside the screen, one past the upper right and one past the lower
    // left. The start is measured again for each drag, since the first one leaves the button
    // elsewhere.
    for (const Engine::Vector2 far : {Engine::Vector2{5000, 5000}, Engine::Vector2{-5000, -5000}}) {
        const Engine::Vector2 from = Centre(button);
        Engine::PointerScript().Press(from).MoveTo(from + far, 10).Release().Run([this] { driver.Step(); });
        EXPECT_TRUE(inside(button)) << far.x;
    }
}

TEST_F(AdminViewsTest, TabsOpenAndCloseTheirPagesAndASceneLoadClosesThePanel) {
    // Set before the panel is opened, because the panel calls it while building the framework
    // page; the single child checked below is what it created.
    RootAdminPanel::FrameworkPageBuilder = [](Engine::GameObject* page) {
        Engine::GameObject::Create("FrameworkContent", page);
    };
    RootAdminPanel* root = OpenPanel();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->MainPage()->ActiveSelf());
    // No game panel template in the developer settings, and no monitoring tab on Linux.
    EXPECT_FALSE(root->TabButton(Tab::Game));
    // The two missing tabs differ: the game tab has no button at all and gives null, while the
    // monitoring button exists but is inactive.
    EXPECT_FALSE(root->TabButton(Tab::Monitoring)->GetGameObject()->ActiveSelf());
    EXPECT_EQ(root->Page(Tab::Framework)->Children().size(), 1u);

    // Reads the colour anew at each call, so the checks see the state after the latest tap.
    const auto colour = [&](Tab tab) { return root->TabButton(tab)->TargetGraphic()->GetColor(); };
    Tap(root->TabButton(Tab::Ads));
    EXPECT_TRUE(root->Page(Tab::Ads)->ActiveSelf());
    EXPECT_FALSE(root->MainPage()->ActiveSelf());
    EXPECT_EQ(colour(Tab::Ads), RootAdminPanel::_ActiveColor);

    Tap(root->TabButton(Tab::RemoteConfig));
    EXPECT_TRUE(root->Page(Tab::RemoteConfig)->ActiveSelf());
    EXPECT_FALSE(root->Page(Tab::Ads)->ActiveSelf());
    EXPECT_EQ(colour(Tab::Ads), RootAdminPanel::_InactiveColor);
    EXPECT_EQ(colour(Tab::RemoteConfig), RootAdminPanel::_ActiveColor);

    Tap(root->TabButton(Tab::RemoteConfig));  // the open page's button closes it
    EXPECT_FALSE(root->Page(Tab::RemoteConfig)->ActiveSelf());
    EXPECT_TRUE(root->MainPage()->ActiveSelf());
    EXPECT_EQ(colour(Tab::RemoteConfig), RootAdminPanel::_InactiveColor);

    // The panel is still open on its main page here, so it is the scene load that has to hide it.
    Engine::SceneManager::LoadScene("Second");
    driver.Step(2);
    EXPECT_FALSE(Sdk::UIElements::AdminPanel()->ActiveSelf());
}

TEST_F(AdminViewsTest, HomePageShowsTheFactsAndItsActionsReachTheirServices) {
    // Stored in lower case and before the panel opens; the page shows it in capitals as "AB-12".
    Engine::PlayerPrefs::SetString("DUZ.LastIDFA", "ab-12");
    RootAdminPanel* root = OpenPanel();
    auto* home = root->MainPage()->GetComponent<HomeAdminPanel>();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->_userGroupText->GetText(), "100");
    EXPECT_EQ(home->_sdkVersionText->GetText(), "1 (0)");
    EXPECT_EQ(home->_levelText->GetText(), "0");
    EXPECT_EQ(home->_socialIdText->GetText(), "not logged in");
    EXPECT_EQ(home->_advertisingIdText->GetText(), "AB-12");
    EXPECT_TRUE(log.Contains("Built for store: "));

    // Drops what booting and opening the panel logged, so the lines collected below come from this
    // tap.
    log.Clear();
    Tap(home->_logStatusButton);
    const std::vector<std::string> titles{"FIREBASE", "REMOTE CONFIG", "SESSION TRACKER", "SESSION SUMMARIZER",
                                          "REVENUE TRACKER", "USER CLASSIFICATION", "APP PAUSE TRACKER",
                                          "FPS TRACKER", "ASSET BUNDLE MANAGER"};
    std::vector<std::string> logged;
    for (const std::string& line : log.AllTexts()) {
        // The line break after the title makes the match exact, so a longer title with the same
        // beginning does not count. Comparing the whole list then checks the order and that no
        // title is logged twice.
        for (const std::string& title : titles)
            if (line.rfind("TAMBER/DATA: " + title + "\n", 0) == 0) logged.push_back(title);
    }
    EXPECT_EQ(logged, titles);
    // The console shows them above the panel.
    DebugConsole* console = DebugConsole::Current();
    // Nothing in the test opened the console, so the tap on the log button must have done it.
    ASSERT_TRUE(console);
    driver.Step();
    EXPECT_NE(console->LogText()->GetText().find("ASSET BUNDLE MANAGER"), std::string::npos);

    // The console lies over the panel and would be in the way of the next taps, which go by screen
    // position.
    DebugConsole::Hide();
    driver.Step();
    Tap(home->_idfaMailButton);
    ASSERT_EQ(Kovrin::Tamber::Support::MailLinkOpener::Opened.size(), 1u);
    // The link is percent-encoded with lower-case hex digits: "%3a" is the colon and "%20" a
    // space, so the subject reads "Topic: Copy the IDFA from here".
    EXPECT_NE(Kovrin::Tamber::Support::MailLinkOpener::Opened[0].find("Topic%3a%20Copy%20the%20IDFA%20from%20here"),
              std::string::npos);
    Tap(Find(home->GetGameObject(), "Red"));
    EXPECT_EQ(Kovrin::Tamber::Tools::PenaltyManager::ForcedStatus(),
              Kovrin::Tamber::Tools::Penalty::Red);

    Tap(home->_disableAdminButton);
    // Asks whether the entry exists, not which value it holds.
    EXPECT_TRUE(Sdk::PersistentData::Has(SuperUser::FULLY_BLOCKED, SuperUser::PD_DOMAIN));
}

TEST_F(AdminViewsTest, AdsPageCyclesForcedAdsAndForcesAMediationByTheOverride) {
    RootAdminPanel* root = OpenPanel();
    Tap(root->TabButton(Tab::Ads));
    auto* ads = root->Page(Tab::Ads)->GetComponent<MonetizationAdminPanel>();
    ASSERT_TRUE(ads);

    std::vector<std::string> words;
    for (int i = 0; i < 3; ++i) {
        Tap(ads->_adStatusButton);
        words.push_back(ads->_adStatusText->GetText());
    }
    EXPECT_EQ(words, (std::vector<std::string>{"ON", "OFF", "-"}));
    EXPECT_FALSE(SuperUser::HasForcedAdsStatus());

    using Kovrin::Tamber::Monetization::Ads;
    const auto overrideText = [] {
        const auto found = Sdk::RemoteConfigManager::Values.find(MediationOverride::KEY);
        return found == Sdk::RemoteConfigManager::Values.end() ? std::string("<none>") : found->second;
    };
    // Ad units for both networks' interstitials, so that the two-network set is kept when the managers are rebuilt.
    auto units = std::make_shared<Sdk::TamberData>(Sdk::TamberData::Require());
    for (std::string* id : {&units->ApplovinAndroidInterstitialMultiMediationAdUnitId,
                            &units->ApplovinIOSInterstitialMultiMediationAdUnitId,
                            &units->ApplovinGalaxyInterstitialAdUnitId,
                            &units->AdMobAndroidInterstitialMultiMediationAdUnitId,
                            &units->AdMobIOSInterstitialMultiMediationAdUnitId})
        *id = "unit";
    // `units` is an edited copy, so it takes effect once installed here. That must precede the
    // first mediation tap, whose rebuild reads the unit ids.
    Sdk::TamberData::SetInstance(units);

    Tap(ads->MediationButtonOf(MediationButton::Max));
    EXPECT_EQ(ads->Overlays(), (MediationOverlays{true, false, false}));
    // The expected text comes from the page's own rules: a press on Max with no overlay showing
    // yields the override to store.
    EXPECT_EQ(overrideText(), MonetizationAdminPanel::Mediations().Press(MediationButton::Max, {}).overrideText);
    EXPECT_EQ(Ads::InterstitialAlternatives().size(), 1u);

    Tap(ads->MediationButtonOf(MediationButton::Both));  // replaces the override and rebuilds
    EXPECT_EQ(ads->Overlays(), (MediationOverlays{false, false, true}));
    EXPECT_EQ(Ads::InterstitialAlternatives().size(), 5u);  // MAX, then AdMob by level range

    Tap(ads->MediationButtonOf(MediationButton::Both));  // removes it; the managers stay as they are
    EXPECT_EQ(ads->Overlays(), (MediationOverlays{false, false, false}));
    EXPECT_EQ(overrideText(), "<none>");
    // Still five, the same as before the override went away, which shows that the removal did not
    // rebuild the managers.
    EXPECT_EQ(Ads::InterstitialAlternatives().size(), 5u);

    std::vector<std::string> labels;
    for (Engine::Button* b : ads->TestSuiteButtons()) labels.push_back(AdminButtonLabel(b)->GetText());
    // Four names are enough for the short suffix but still leave room for five letters, hence
    // "ADMOB DBG" in full.
    EXPECT_EQ(labels, (std::vector<std::string>{"MAX DBG", "DMAX DBG", "DXMAX DBG", "ADMOB DBG"}));

    // The simulated purchase outcome flips between BUY and FAIL, and the statistics name it.
    Engine::Button* purchase = Find(ads->GetGameObject(), "Purchase result");
    ASSERT_TRUE(purchase);
    EXPECT_EQ(ads->_purchaseResultText->GetText(), "BUY");
    Tap(purchase);
    // FAIL is stored as the Unknown result in a static that outlives the page; the second tap
    // below brings back Succeeded.
    EXPECT_EQ(SuperUser::PurchaseResult, Kovrin::Tamber::IAP::IAPAttemptResult::Unknown);
    EXPECT_EQ(ads->_purchaseResultText->GetText(), "FAIL");
    EXPECT_NE(ads->_statisticsText->GetText().find("Purchase result: FAIL"), std::string::npos);
    Tap(purchase);
    EXPECT_EQ(SuperUser::PurchaseResult, Kovrin::Tamber::IAP::IAPAttemptResult::Succeeded);
}

}  // namespace
