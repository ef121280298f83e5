// Cross promotion over a back-end that says which apps are installed, with its list on a screen; the arcade
// promotion of App Store builds with its cold-start and after-ad triggers.

#include <climits>
#include <set>
#include <string>

#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/CrossPromotion/ArcadePromotionManager.h"
#include "Tamber/CrossPromotion/CrossPromotionManager.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/UserData/UserData.h"
#include "tests/tamber_promotion/PromotionFixture.h"

namespace {

using namespace PromotionTesting;
using Engine::PlayerPrefs;
using Tools::ArcadePromotionManager;
using Tools::CrossPromotionItemStatus;
using Tools::CrossPromotionManager;

// Answers by membership in apps and counts each query in asked, which is how the refresh test sees
// that the list was built again.
struct Installed : Tools::Internal::CrossPromotionManagerPlaceholder {
    std::set<std::string> apps;
    int asked = 0;
    bool IsAppInstalled(const std::string& id) override {
        ++asked;
        return apps.contains(id);
    }
};

class CrossPromotionTest : public PromotionTest {
protected:
    CrossPromotionTest() {
        // The tests install and collect apps by the second field of each entry, so that is the id
        // the back-end is expected to be asked about.
        settings->AllAppRelatedIds = {{"Words", "com.a.words", "com.a.words.android", "1"},
                                      {"Tiles", "com.a.tiles", "com.a.tiles.android", "2"}};
        // The member initializers have run before this body, so backend already exists although it
        // is declared further down.
        CrossPromotionManager::SetInstanceForTesting(backend);
    }
    std::shared_ptr<Installed> backend = std::make_shared<Installed>();
};

TEST_F(CrossPromotionTest, TheListTellsEachAppsStateAndCollectingRewardsOnce) {
    int granted = 0;
    // With a single action each hash leads to index 0, so the reward text and the grant below do
    // not depend on how an id hashes.
    CrossPromotionManager::SetPromotionActions(
        {{"+100 coins", Kovrin::Tamber::Tools::Listener<>::Function::Lambda([&] { ++granted; })}});
    backend->apps = {"com.a.words", "com.a.tiles"};
    // The record is one string in which a comma closes each id, the last one included. Seeding it
    // marks the first app as collected before the list is built.
    PlayerPrefs::SetString("DUZ.CrossPromotionRewards", "com.a.words,");
    auto list = CrossPromotionManager::GetCrossPromotionList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Status, CrossPromotionItemStatus::Collected);
    // Both apps are installed, but this id is not in the record, so only its reward is still open.
    EXPECT_EQ(list[1].Status, CrossPromotionItemStatus::InstalledButNotCollected);
    EXPECT_EQ(list[1].RewardText, "+100 coins");

    CrossPromotionManager::CollectReward("com.a.tiles");
    EXPECT_EQ(PlayerPrefs::GetString("DUZ.CrossPromotionRewards"), "com.a.words,com.a.tiles,");
    EXPECT_EQ(granted, 1);
    // The first call has put the id in the record, so this one grants nothing, leaves the counter
    // at 1 and logs the reason.
    CrossPromotionManager::CollectReward("com.a.tiles");
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(log.Contains("TAMBER/CROSSPROMO: Reward already collected for com.a.tiles"));
    // "com.a" is the start of both stored ids. A plain substring search of the record would find
    // it, so the lookup has to compare whole entries.
    EXPECT_FALSE(Tools::Internal::BaseCrossPromotionManager::IsRewardCollected("com.a"));

    settings->AllAppRelatedIds.clear();
    EXPECT_TRUE(CrossPromotionManager::GetCrossPromotionList().empty());
    EXPECT_TRUE(log.Contains("TAMBER/CROSSPROMO: App related ids are not set"));
}

TEST_F(CrossPromotionTest, AnActionIsChosenByTheHashsMagnitude) {
    struct Case {
        std::int32_t hash;
        std::size_t count;
        std::size_t index;
    };
    // The index is the absolute hash modulo the count: -4 among 3 gives 4 mod 3 = 1, where a
    // floored modulo would give 2. INT_MIN is the edge case, because its magnitude 2^31 does not
    // fit in 32 signed bits and must be taken in a wider or unsigned type.
    const Case cases[] = {
        {-1, 3, 1},      {-2, 3, 2},      {-3, 3, 0},       {-4, 3, 1},      {1, 3, 1},
        {7, 3, 1},       {0, 3, 0},       {INT_MAX, 3, 1},  {INT_MIN, 3, 2},  // 2^31 mod 3
        {INT_MIN, 7, 2}, {-7, 5, 2},      {-5, 1, 0},       {INT_MIN + 1, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tools::Internal::BaseCrossPromotionManager::ActionIndex(c.hash, c.count), c.index)
            << c.hash << " among " << c.count;
    }
}

TEST_F(CrossPromotionTest, TheListRefreshesEverySecondUntilItsScreenGoes) {
    Engine::GameObject* screen = Engine::GameObject::Create("Screen");
    auto* setter = screen->AddComponent<Tools::CrossPromotionUISetter>();
    driver.Step();
    EXPECT_EQ(setter->crossPromotionList.size(), 2u);
    // Read after the list has first been filled, so only a later refresh can raise the number.
    const int before = backend->asked;
    driver.Step(2, 1.0);
    EXPECT_GT(backend->asked, before) << "refreshed";

    Engine::Object::Destroy(screen);
    driver.Step();
    // The baseline is read after the step that follows Destroy, so queries made up to then are
    // allowed. From here on a single further query means that the refresh outlived its screen.
    const int afterDestroy = backend->asked;
    driver.Step(3, 1.0);
    EXPECT_EQ(backend->asked, afterDestroy) << "a destroyed list gets no refresh";
}

// Puts in place what the arcade popup needs: an App Store build and a template registered under
// the very name that the resources give for the popup. The two names must stay equal for the popup
// to be found.
class ArcadeTest : public PromotionTest {
protected:
    ArcadeTest() {
        resources->BuildStore = Sdk::Store::AppStore;
        resources->ArcadePromotionPopup = {"ArcadePopup"};
        Engine::Resources::RegisterTemplate("ArcadePopup", [](Engine::GameObject* parent) {
            Engine::GameObject* popup = Engine::GameObject::Create("ArcadePopup", parent);
            popup->AddComponent<Tools::ArcadePromotion>();
            return popup;
        });
    }
    // Stores the settings as the remote config default for the key. Each test calls it before
    // Init, so that the manager starts with them.
    static void Configure(const std::string& json) {
        Sdk::BaseRemoteConfigManager::_Defaults[ArcadePromotionManager::CONFIG_KEY] = json;
    }
    // Raises the scene-unloaded event for the launch scene, which is what the manager takes as a
    // cold open.
    static void ColdOpen() { Engine::SceneManager::SceneUnloaded().Invoke(Engine::Scene{"Launch", 0, 1}); }
    // Closes the popup shown, if any, and says whether there was one.
    bool Shown() {
        // The answer is taken before closing, since closing removes the popup. The step afterwards
        // lets the removal finish, so that the next trigger starts with no popup on screen.
        const bool shown = ArcadePromotionManager::Popup() != nullptr;
        ArcadePromotionManager::ClosePopup();
        driver.Step();
        return shown;
    }
};

TEST_F(ArcadeTest, ABuildForAnotherStoreDoesNothing) {
    resources->BuildStore = Sdk::Store::PlayStore;
    // These settings are active and have no waiting opens, so the store is the one thing that can
    // keep the popup away.
    Configure(R"({"active":true,"cold_start_config":{"frequency":0,"max_show_count":5}})");
    ArcadePromotionManager::Init();
    EXPECT_FALSE(ArcadePromotionManager::IsInitialized());
    ColdOpen();
    EXPECT_FALSE(Shown());
}

TEST_F(ArcadeTest, TheColdStartPopupShowsAtTheFourthColdOpenWithFrequencyThree) {
    Configure(R"({"active":true,"affiliate_links":["https://a.example/cold"],
                 "cold_start_config":{"frequency":3,"min_level":0,"max_show_count":5},
                 "after_ad_config":{"enabled":false}})");
    ArcadePromotionManager::Init();
    ASSERT_TRUE(ArcadePromotionManager::IsInitialized());
    std::vector<bool> shown;
    for (int open = 1; open <= 5; ++open) {
        ColdOpen();
        shown.push_back(Shown());
    }
    // Opens one to three only count up to 3, the fourth shows the popup and sets the count back to
    // 0, and the fifth leaves it at 1.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(ArcadePromotionManager::GetColdStartShowCount(), 1);
    EXPECT_EQ(ArcadePromotionManager::GetColdOpenCount(), 1) << "the count restarted at 0";
}

TEST_F(ArcadeTest, AfterAdPopupsFollowProgressAndNeverExceedTheShowLimitWithinARun) {
    Configure(R"({"active":true,"affiliate_links":["https://a.example/cold"],
                 "cold_start_config":{"enabled":false},
                 "after_ad_config":{"frequency":5,"min_level":0,"max_show_count":2}})");
    ArcadePromotionManager::Init();
    std::vector<bool> shown;
    // With frequency 5 the values 3 and 6 are no multiples and show nothing, while 5 and 10 do. 15
    // and 20 are multiples too, but the limit of 2 is used up by then.
    for (const int progress : {3, 5, 6, 10, 15, 20}) {
        // Progress is set before the ad is dismissed because the dismissal triggers the check; in
        // the other order each round would be judged by the previous value.
        Sdk::UserData::SetProgress(progress);
        Kovrin::Tamber::Monetization::AdCallbacks::RaiseInterstitialAdDismissed();
        const bool popup = ArcadePromotionManager::Popup() != nullptr;
        if (popup) {
            // Must come before Shown, which closes the popup. It runs once for each popup, hence
            // the two equal addresses expected in opened.
            ArcadePromotionManager::RedirectToStore();
        }
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, false}));
    EXPECT_EQ(ArcadePromotionManager::GetAfterAdShowCount(), 2);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/cold", "https://a.example/cold"}))
        << "an after-ad popup with one link opens that link";
}

}  // namespace
