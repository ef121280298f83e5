// The offline-play penalty: the session lists across runs, the level while offline, purchases, forced levels, the
// remote record, and the banners the bottom area switches.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Penalty/PenaltyManager.h"
#include "Tamber/Penalty/PenaltySkin.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "tests/tamber_revenue/RevenueFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Engine::PlayerPrefs;
using Kovrin::Tamber::Core::ConnectionListener;
using RevenueTesting::RevenueTest;

// With no purchase on record and enough sessions and progress, the level follows the watched
// share, watched / (watched + missed). The default thresholds 0.10, 0.25, 0.50 and 0.75 split it
// into bands: 0 gives Black, 3 of 13 Red, 0.3 Yellow, 12 of 22 Green and 1 None.
class PenaltyTest : public RevenueTest {
protected:
    // Each test begins offline, because a calculated level shows only without a network. A test
    // that needs a connected start calls SetOnline(true) before Start.
    PenaltyTest() { SetOnline(false); }

    // Changes only what the engine reports. Nothing reacts until a later check, so a test that
    // expects a new level in a running session uses GoOnline.
    void SetOnline(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
    }
    // The reachability change, seen by the next connectivity check.
    void GoOnline(bool online) {
        SetOnline(online);
        // Six steps of one second give the periodic check time to run. Without them the level
        // would still be the one from before the change.
        driver.Step(6, 1.0);
    }
    // A history of stored sessions (oldest first) and the progress, then the late start-up step. The start of this
    // run is a new session: it adds its own entry and drops the oldest beyond the limit.
    void Start(const std::string& missed, const std::string& watched, int progress) {
        // The lists and the progress must be in the preferences before PenaltyManager::Init reads
        // them. After a Restart they also replace what the pause of the last run stored, so each
        // start has exactly the given history.
        PlayerPrefs::SetString(PenaltyManager::MISSED_INTERSTITIAL_DATA_KEY, missed);
        PlayerPrefs::SetString(PenaltyManager::WATCHED_INTERSTITIAL_DATA_KEY, watched);
        PlayerPrefs::SetInt(Kovrin::Tamber::Core::UserData::PROGRESS_KEY, progress);
        ConnectionListener::Init();
        PenaltyManager::Init();
    }
    // Eleven stored sessions; with the new one, the ten kept hold 7 missed and 3 watched (ratio 0.3).
    static constexpr const char* Missed = "5,1,1,1,1,1,1,1,0,0";
    // The entries pair up with Missed by position. The leading 5 in both lists is the entry that
    // falls out when this run adds its 0, which leaves 7 missed and 3 watched. If it stayed, the
    // ratio would be 8 of 20, or 0.4.
    static constexpr const char* Watched = "5,0,0,0,0,0,0,1,1,1";
};

TEST_F(PenaltyTest, TheWatchedShareSetsTheLevelOnlyWhileOfflineWithEnoughHistory) {
    struct Case {
        std::string missed, watched;
        int progress;
        std::string record;  // empty: the defaults
        Penalty expected;
    };
    // Each row that expects None fails one condition and meets the others. The third row, for
    // example, also has 7 missed and 3 watched, so it would be Yellow if nine sessions were enough
    // for the limit of ten.
    const std::vector<Case> cases{
        {Missed, Watched, 60, "", Penalty::Yellow},
        {Missed, Watched, 40, "", Penalty::None},                       // below the minimum progress
        {"1,1,1,1,1,1,1,0", "0,0,0,0,0,1,1,1", 60, "", Penalty::None},  // nine sessions kept
        {"0,0,0,0,0,0,0,0,0,0", Watched, 60, "", Penalty::None},        // nothing missed: ratio 1
        {Missed, Watched, 60, R"({"session_limit":10,"minimum_progress":50,"thresholds":[75,50,25,10]})",
         Penalty::Yellow},  // unsorted thresholds
        {"9,9,9,9,9,9,9,9,9,9", "0,0,0,0,0,0,0,0,0,0", 60, "", Penalty::Black},
        {Missed, Watched, 60, R"({"session_limit":10,"minimum_progress":50,"thresholds":[]})", Penalty::None},
    };
    for (const Case& c : cases) {
        Restart(3600);  // a new session each time
        // The record has to be set between Restart and Start: Restart empties the remote values,
        // and Start runs the Init that reads them.
        if (!c.record.empty())
            Kovrin::Tamber::Core::RemoteConfigManager::Values[PenaltyManager::REMOTE_CONFIG_KEY] = c.record;
        Start(c.missed, c.watched, c.progress);
        EXPECT_EQ(PenaltyManager::Status(), c.expected) << c.missed << " " << c.progress << " " << c.record;
    }
}

TEST_F(PenaltyTest, TheNetworkReturningClearsTheLevelAndLosingItAgainRestoresIt) {
    Start(Missed, Watched, 60);
    EXPECT_EQ(PenaltyManager::MissedInterstitialData(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(PenaltyManager::GetWatchedInterstitialRatio(), 0.3f);
    struct Heard {
        std::vector<Penalty> levels;
        void On(Penalty level) { levels.push_back(level); }
    } heard;
    // The listener joins after Start has already set Yellow. The list expected below starts with
    // None, so adding a listener does not replay the current level.
    PenaltyManager::AddPersistentListener(ENGINE_CALLBACK(&heard, Heard, On));
    GoOnline(true);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);
    GoOnline(false);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Yellow);
    EXPECT_EQ(heard.levels, (std::vector<Penalty>{Penalty::None, Penalty::Yellow}));
}

TEST_F(PenaltyTest, InterstitialsCountInTheCurrentSessionAndReEvaluate) {
    Start(Missed, Watched, 60);
    // The first miss gives 3 of 11, about 0.27. The second gives exactly 0.25, which still counts
    // as Yellow, so a threshold belongs to the milder level above it.
    PenaltyManager::RegisterInterstitialMissed();
    PenaltyManager::RegisterInterstitialMissed();  // 3 of 12: ratio 0.25
    EXPECT_EQ(PenaltyManager::MissedInterstitialData().back(), 2);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Yellow);
    PenaltyManager::RegisterInterstitialMissed();  // 3 of 13: below 0.25
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Red);
    // Misses now total 10 (7 from before and 3 here) and watched ones 3 + 9 = 12. The share of
    // about 0.55 lies between 0.50 and 0.75.
    for (int i = 0; i < 9; ++i) PenaltyManager::RegisterInterstitialWatched();  // 12 of 22
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Green);

    // Written at the pause, read at the next start; the next session gets its own entry.
    Restart(3600);
    EXPECT_EQ(PlayerPrefs::GetString(PenaltyManager::MISSED_INTERSTITIAL_DATA_KEY), "1,1,1,1,1,1,1,0,0,3");
    EXPECT_EQ(PlayerPrefs::GetString(PenaltyManager::WATCHED_INTERSTITIAL_DATA_KEY), "0,0,0,0,0,0,1,1,1,9");
    // Init is called directly instead of through Start, which would overwrite the very strings the
    // pause has just stored. The ten entries lose their oldest 1 and gain a 0 at the end, so the 3
    // moves to the place before last.
    ConnectionListener::Init();
    PenaltyManager::Init();
    EXPECT_EQ(PenaltyManager::MissedInterstitialData(), (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0, 3, 0}));
}

TEST_F(PenaltyTest, OnlyANewSessionStartsANewEntry) {
    Start(Missed, Watched, 60);
    // The history is already at its limit of ten here, so a new session must replace the oldest
    // entry and leave the size as it is.
    const std::size_t sessions = PenaltyManager::MissedInterstitialData().size();
    PenaltyManager::RegisterInterstitialWatched();
    Background(60);  // a short stay away: the same session
    EXPECT_EQ(PenaltyManager::WatchedInterstitialData().back(), 1);
    Background(1801);  // a new session
    EXPECT_EQ(PenaltyManager::WatchedInterstitialData().back(), 0);
    EXPECT_EQ(PenaltyManager::WatchedInterstitialData().size(), sessions);
    // The interstitial watched before the long stay keeps its count in the entry before the last
    // one, and counting goes on in the new 0.
    EXPECT_EQ(PenaltyManager::WatchedInterstitialData()[sessions - 2], 1);
}

TEST_F(PenaltyTest, APurchaseEndsThePenaltyForTheRunAndLaterRunsDoNotTrack) {
    Start(Missed, Watched, 60);
    ASSERT_EQ(PenaltyManager::Status(), Penalty::Yellow);
    PenaltyManager::RegisterInAppPurchase();
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);
    // Another miss and a full change of connection are the two events that otherwise recalculate
    // the level. Neither may bring Yellow back after the purchase.
    PenaltyManager::RegisterInterstitialMissed();
    GoOnline(true);
    GoOnline(false);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);

    // Puts a purchase into the stored revenue totals, which outlive the restart. Start then writes
    // the full Yellow history again, so the None and the zero sessions below cannot come from an
    // empty history.
    Kovrin::Tamber::GameData::RevenueTracker::AddIAPRevenue(0.99f);
    Restart(3600);
    Start(Missed, Watched, 60);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);
    EXPECT_EQ(PenaltyManager::SessionCount(), 0);
    PenaltyManager::RegisterInterstitialMissed();
    EXPECT_TRUE(PenaltyManager::MissedInterstitialData().empty());
}

TEST_F(PenaltyTest, AForcedLevelShowsOnlineUntilTheNextChangeToOnline) {
    SetOnline(true);
    Start(Missed, Watched, 60);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);
    // The history alone would give Yellow when offline. Red therefore shows whether the forced
    // level or the calculated one is in use at each step below.
    PenaltyManager::ForcePenaltyStatus(Penalty::Red);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Red);
    GoOnline(false);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Red);
    GoOnline(true);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);
    GoOnline(false);
    // Going online only hid the forced level. It is back with the next loss of the network, in
    // place of the calculated Yellow.
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Red);
}

TEST_F(PenaltyTest, BrokenStoredItemsAreSkippedAndMissingRecordKeysTakeTheirDefaults) {
    // An item counts only if it is a whole number: "x", the empty item and "2.5" are dropped,
    // while the space before 4 and the minus sign are accepted. Dropping shortens the list, so
    // later items move forward.
    EXPECT_EQ(PenaltyManager::ParseList("3,x, 4,,2.5,-1"), (std::vector<int>{3, 4, -1}));
    EXPECT_TRUE(PenaltyManager::ParseList("").empty());
    EXPECT_EQ(PenaltyManager::JoinList({0, 2, 1}), "0,2,1");

    Kovrin::Tamber::Core::RemoteConfigManager::Values[PenaltyManager::REMOTE_CONFIG_KEY] = R"({"session_limit":3})";
    Start("3,x", "1,y", 60);
    EXPECT_TRUE(PenaltyManager::Initialized());
    // The stored "3,x" yields one entry and the new session adds the 0. Two sessions are below the
    // limit of 3, so no level would apply yet.
    EXPECT_EQ(PenaltyManager::MissedInterstitialData(), (std::vector<int>{3, 0}));
    EXPECT_EQ(PenaltyManager::MinimumProgress(), 50);
    EXPECT_EQ(PenaltyManager::Thresholds(), (std::vector<float>{0.10f, 0.25f, 0.50f, 0.75f}));
    PenaltyManager::RegisterInterstitialMissed();  // three sessions kept now: 4 missed, 1 watched
    EXPECT_EQ(PenaltyManager::MissedInterstitialData(), (std::vector<int>{3, 1}));
    // The third session brings the history up to the limit. Missed is now 3, 1, 0 and watched 1,
    // 0, 0, and the interstitial below makes the last watched entry 1.
    Background(1801);
    PenaltyManager::RegisterInterstitialWatched();
    EXPECT_EQ(PenaltyManager::MissedInterstitialData().size(), 3u);
    EXPECT_EQ(PenaltyManager::Status(), Penalty::Yellow);  // 2 of 6 watched
}

TEST_F(PenaltyTest, ASessionLimitOfZeroIgnoresInterstitialsAndEmptiesTheLists) {
    Kovrin::Tamber::Core::RemoteConfigManager::Values[PenaltyManager::REMOTE_CONFIG_KEY] =
        R"({"session_limit":0,"minimum_progress":0,"thresholds":[10,25,50,75]})";
    // The record also sets the minimum progress to 0, so the limit alone accounts for the empty
    // lists and the missing level. Even the entry for the new session is not kept.
    Start(Missed, Watched, 60);
    EXPECT_TRUE(PenaltyManager::MissedInterstitialData().empty());
    PenaltyManager::RegisterInterstitialMissed();
    EXPECT_TRUE(PenaltyManager::MissedInterstitialData().empty());
    EXPECT_EQ(PenaltyManager::Status(), Penalty::None);
}

TEST_F(PenaltyTest, TheSkinShowsTheBannerOfTheLevel) {
    Engine::GameObject* area = Engine::GameObject::Create("BannerArea");
    Engine::GameObject* soft = Engine::GameObject::Create("Soft", area);
    Engine::GameObject* hard = Engine::GameObject::Create("Hard", area);
    auto* skin = area->AddComponent<Internal::PenaltySkin>();
    skin->SetBanners(soft, hard);
    struct Case {
        Penalty level;
        bool softOn, hardOn;
        bool area, soft, hard;  // active afterwards (the banners as left when the area is off)
    };
    // Yellow asks for the soft banner, Red and Black for the hard one, None and Green for neither.
    // Black falls back to the soft banner when the hard one is switched off, but Yellow does not
    // fall back to the hard one. The rows share one skin, so each starts from the state the row
    // before it left.
    const std::vector<Case> cases{
        {Penalty::Yellow, true, true, true, true, false},   {Penalty::None, true, true, false, true, false},
        {Penalty::Red, true, true, true, false, true},      {Penalty::Green, true, true, false, false, true},
        {Penalty::Black, true, false, true, true, false},   {Penalty::Red, false, false, false, true, false},
        {Penalty::Yellow, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        skin->Apply(c.level, c.softOn, c.hardOn);
        const std::string label =
            std::string(ToString(c.level)) + (c.softOn ? " soft" : "") + (c.hardOn ? " hard" : "");
        EXPECT_EQ(area->ActiveSelf(), c.area) << label;
        // With the area off its children cannot be seen, so the banner columns of such a row are
        // not checked.
        if (!c.area) continue;
        EXPECT_EQ(soft->ActiveSelf(), c.soft) << label;
        EXPECT_EQ(hard->ActiveSelf(), c.hard) << label;
    }
}

TEST_F(PenaltyTest, TheHardBannerCyclesItsPicturesOnScaledTime) {
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    std::vector<Engine::SpritePtr> pictures;
    for (int i = 0; i < 3; ++i) pictures.push_back(Engine::Sprite::Create(texture, Engine::Rect{0, 0, 2, 2}));
    Engine::GameObject* hard = Engine::GameObject::Create("Hard");
    // The object stays inactive until the image and the pictures are set, because activating it
    // shows the first picture at once.
    hard->SetActive(false);
    auto* image = hard->AddComponent<Engine::Image>();
    auto* banner = hard->AddComponent<Internal::NoConnectionHardBanner>();
    banner->SetBannerImage(image);
    banner->SetHardBannerImages(pictures);

    hard->SetActive(true);
    EXPECT_EQ(image->GetSprite(), pictures[0]);
    // A step slightly longer than one second moves on by one picture. The extra hundredth keeps
    // the result from depending on rounding at the exact second.
    driver.Step(1, 1.01);
    EXPECT_EQ(image->GetSprite(), pictures[1]);
    Engine::Time::SetTimeScale(0);  // the game clock stops
    driver.Step(5, 1.0);
    EXPECT_EQ(image->GetSprite(), pictures[1]);
    Engine::Time::SetTimeScale(1);
    driver.Step(2, 1.01);
    EXPECT_EQ(image->GetSprite(), pictures[0]);  // after the last, the first again
    EXPECT_EQ(banner->CurrentIndex(), 0u);
    // Moves to the second picture before the object is switched off. If it stopped on the first,
    // the restart checked at the end could not be told from simply staying there.
    driver.Step(1, 1.01);
    hard->SetActive(false);
    driver.Step(3, 1.01);
    EXPECT_EQ(image->GetSprite(), pictures[1]);  // inactive: no cycling
    hard->SetActive(true);
    EXPECT_EQ(image->GetSprite(), pictures[0]);  // starts with the first again
}

}  // namespace
