// The interstitial and rewarded base controllers under a hand-driven adapter: the show gate in its order, show and
// load bookkeeping, retries, display failures, the background interstitial, the reward handshake, and callbacks that
// arrive out of order. Real time is the manual clock; the network is the engine's reachability.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Application.h"
#include "Tamber/Ads/AdFlowServices.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Ads/FullscreenAdConfig.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "tests/tamber_ads/AdsFixture.h"

namespace {

using namespace AdsTesting;
using Ad::AdAttemptResult;
using Ad::AdConditionModifier;
using Ad::RewardedAttemptResult;
using AdI::ScreenInternal;

// What the adapter was asked, and the load it has (tests report the network's events themselves).
struct Network {
    // asks counts each call of RequestInternal and requests just the accepted ones, so a test can
    // tell "the controller tried" from "a new load was started".
    int requests = 0, shows = 0, asks = 0;
    // outstanding goes up with an accepted request and comes down when the test reports a result;
    // ready goes up with a fill and down with a show. Either one blocks a further request.
    bool outstanding = false, ready = false, requestEvents = false;
};

// The network operations both test adapters share: a load is outstanding until the test reports its result.
template <class Base>
class HandDrivenNetwork : public Base {
public:
    // Public so that a test can put the network in a state no callback has announced, such as a
    // second ad that is ready while the first one plays.
    Network net;
    void RefreshAdUnitIds() override {}

protected:
    bool InitializedInternal() const override { return true; }
    // Runs the callback at once, so no test has to report the end of the network's initialisation.
    void SetInitializationEventInternal(std::function<void()> f) override { f(); }
    // Records just whether the load events are subscribed; the retry test reads the flag to see
    // that they outlive a deactivation until the pending result arrives.
    void SetRequestEventsInternal() override { net.requestEvents = true; }
    void SetEventsInternal() override {}
    void UnsetRequestEventsInternal() override { net.requestEvents = false; }
    void UnsetEventsInternal() override {}
    // Refuses while a load is pending or an ad is held, and counts the call in asks first. With
    // the first request pending, a second call leaves requests at 1 but takes asks to 2.
    bool RequestInternal() override {
        ++net.asks;
        if (net.outstanding || net.ready) return false;
        net.outstanding = true;
        ++net.requests;
        return true;
    }
    bool IsReadyInternal() const override { return net.ready; }
    // A show uses up the load at its start, not at its close. A failed display therefore finds no
    // ad ready unless the test sets ready again, and that decides between a second attempt and the
    // end of the show.
    void ShowInternal() override {
        ++net.shows;
        net.ready = false;
    }
    void SetCeilingInternal(double) override {}
    void SetFloorInternal(double) override {}
};

class TestInterstitial : public HandDrivenNetwork<AdI::BaseInterstitialController> {
public:
    // Gives each load of one controller its own id: i1, i2 and so on.
    int serial = 0;
    // A load result of the outstanding request.
    void Fill(double revenue) {
        // The network's state changes before the callback, so a handler that asks whether an ad is
        // ready, or requests another, sees the load as finished.
        net.outstanding = false;
        net.ready = true;
        OnInterstitialLoaded("i" + std::to_string(++serial), "net", revenue, 10, "c", true, "ok");
    }
    // Leaves ready alone and clears just the pending load, so the controller's next request is
    // accepted.
    void Fail() {
        net.outstanding = false;
        OnInterstitialFailedToLoad(true, "no fill");
    }

protected:
    void DelayedCloseInternal(int) override {}
};

// Has no way to report a failed load: the rewarded tests either fill the request or leave it
// pending.
class TestRewarded : public HandDrivenNetwork<AdI::BaseRewardedController> {
public:
    void Fill(double revenue) {
        net.outstanding = false;
        net.ready = true;
        OnRewardedVideoLoaded("r", "net", revenue, 10, "c", true, "ok");
    }
};

// Puts counters in place of the two static ad-flow hooks, turns the background interstitial off
// and starts online. Each test then builds its own controller, so loads and show state don't pass
// from one controller to the next.
class FullscreenTest : public AdsTest {
protected:
    FullscreenTest() {
        watched = missed = 0;
        // The hooks are plain function pointers, so the lambdas can't capture the fixture; that is
        // why the two counters are static and have to be zeroed here for each test.
        AdI::AdFlowServices::InterstitialWatched = [] { ++watched; };
        AdI::AdFlowServices::InterstitialMissed = [] { ++missed; };
        // No background interstitial unless a test asks for one.
        BackgroundRecord(R"({"timeout":1})");
        SetOnline(true);
    }
    // The hooks are static and outlive the fixture. Without this they would go on counting into
    // this class during later tests.
    ~FullscreenTest() override {
        AdI::AdFlowServices::InterstitialWatched = savedWatched;
        AdI::AdFlowServices::InterstitialMissed = savedMissed;
    }
    // The reachability has to change before Init, which makes the listener take up the new state.
    // A controller that follows the connection has reacted by the time this returns.
    void SetOnline(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                             : Engine::NetworkReachability::NotReachable);
        Sdk::ConnectionListener::Init();
    }
    static void InterRecord(const std::string& json) {
        Sdk::RemoteConfigManager::Values[Ad::InterConfig::RC_KEY] = json;
    }
    static void BackgroundRecord(const std::string& json) {
        Sdk::RemoteConfigManager::Values[Ad::BGInterConfig::RC_KEY] = json;
    }
    // A started interstitial controller with one ad loaded.
    std::unique_ptr<TestInterstitial> Inter(double revenue = 0.002) {
        auto inter = std::make_unique<TestInterstitial>();
        inter->Initialize();
        // Initialize has already made the first request. With revenue 0 it stays pending, so the
        // test starts at net.requests 1 with no ad and can report the result itself.
        if (revenue > 0) inter->Fill(revenue);
        return inter;
    }
    // Shows and lets the adapter report the display and the close.
    static void ShowAndClose(TestInterstitial& inter, const AdConditionModifier* modifier = nullptr) {
        // The order is that of a real display: show, shown, dismissed. The dismissal ends the
        // show, and since the load is used up a test needs another Fill before the gate can pass
        // again.
        inter.Show(ScreenInternal("game"), "level_end", nullptr, modifier);
        inter.OnInterstitialShown("i", true, "");
        inter.OnInterstitialDismissed("");
    }
    // Keeps the order of the events and takes both Inter_Attempt and Rewarded_Attempt lines, so a
    // test that wants just its own attempts clears events first.
    std::vector<std::string> Attempts() const {
        std::vector<std::string> out;
        for (const std::string& e : events) {
            if (e.find("_Attempt(") != std::string::npos) out.push_back(e);
        }
        return out;
    }

    static inline int watched = 0, missed = 0;
    // Member initialisers run before the constructor body, so these two hold the hooks as they
    // were before the counters replaced them.
    void (*savedWatched)() = AdI::AdFlowServices::InterstitialWatched;
    void (*savedMissed)() = AdI::AdFlowServices::InterstitialMissed;
};

// Each row builds a new controller and asks the gate once. Rows with two reasons to refuse fix the
// order of the checks: progress 3 under level 5 while offline must give LowLevel, so the level is
// checked before the connection.
TEST_F(FullscreenTest, TheGateRunsItsStepsInOrder) {
    struct Case {
        const char* name;
        const char* record;
        int progress;
        bool online, loaded, noAds;
        AdConditionModifier modifier;
        AdAttemptResult expected;
    };
    AdConditionModifier none;
    AdConditionModifier ignoreNoAds;
    ignoreNoAds.IgnoreNoAds = true;
    // The caller's value wins over the remote record: with min_level 5 and progress 3 the show is
    // refused, but a minimum of 0 from the modifier lets it through.
    AdConditionModifier lowFloor;
    lowFloor.MinimumLevel = 0;
    // The loaded ad brings 0.004 per impression, which is 4 per thousand, so a minimum of 5
    // refuses it and a minimum of 0 does not.
    AdConditionModifier ecpm5;
    ecpm5.MinimumEcpm = 5;
    AdConditionModifier ecpm0;
    ecpm0.MinimumEcpm = 0;
    const Case cases[] = {
        {"defaults at progress 0", "", 0, true, true, false, none, AdAttemptResult::Success},
        {"low level", R"({"min_level":5})", 3, true, true, false, none, AdAttemptResult::LowLevel},
        {"low level lowered", R"({"min_level":5})", 3, true, true, false, lowFloor, AdAttemptResult::Success},
        {"offline with an ad", "", 0, false, true, false, none, AdAttemptResult::NoConnectionWithFill},
        {"offline without", "", 0, false, false, false, none, AdAttemptResult::NoConnection},
        {"never filled", "", 0, true, false, false, none, AdAttemptResult::NoFillFirstRequest},
        {"eCPM 4 under 5", "", 0, true, true, false, ecpm5, AdAttemptResult::LowEcpm},
        {"minimum eCPM 0", "", 0, true, true, false, ecpm0, AdAttemptResult::Success},
        {"low level before offline", R"({"min_level":5})", 3, false, false, false, none, AdAttemptResult::LowLevel},
        // The no-ads right stays once given, so these come last.
        {"no ads", "", 0, true, true, true, none, AdAttemptResult::NoAds},
        {"no ads before not activated", "", 0, true, true, true, none, AdAttemptResult::NoAds},
        {"no ads ignored", "", 0, true, true, true, ignoreNoAds, AdAttemptResult::Success},
    };
    for (const Case& c : cases) {
        InterRecord(c.record);
        SetProgress(c.progress);
        if (c.noAds) Sdk::UserData::SetNoAds();
        // The controller starts and loads while online, and the row's connection is applied
        // afterwards. That is how the "offline with an ad" row gets an ad to hold.
        SetOnline(true);
        auto inter = Inter(c.loaded ? 0.004 : 0);
        SetOnline(c.online);
        // The controller is inactive here and the player has the no-ads right, so two refusals
        // apply; NoAds as the answer shows that it is checked first.
        if (std::string(c.name) == "no ads before not activated") inter->Deactivate();
        EXPECT_EQ(inter->CanShow(&c.modifier), c.expected) << c.name;
    }
}

// Passing no modifier must mean the same as passing one whose fields were left untouched. The
// second half keeps the loaded ad, so NotReady comes from the deactivation and not from a missing
// ad.
TEST_F(FullscreenTest, ANullModifierAndAllMinusOneModifierAgreeAndADeactivatedControllerIsNotReady) {
    auto inter = Inter();
    const AdConditionModifier allDefault;
    EXPECT_EQ(inter->CanShow(nullptr), inter->CanShow(&allDefault));
    inter->Deactivate();
    EXPECT_EQ(inter->CanShow(), AdAttemptResult::NotReady);
}

// Offline refusals go to the missed hook and a refusal for lack of fill goes to the watched hook.
// In each row the caller gets its result exactly once, during the call to Show.
TEST_F(FullscreenTest, RefusedShowsCountForThePenaltyAndAskForAnAd) {
    struct Case {
        bool online, loaded;
        AdAttemptResult result;
        int watched, missed, requests;
    };
    for (const Case& c : {Case{false, true, AdAttemptResult::NoConnectionWithFill, 0, 1, 1},
                          Case{false, false, AdAttemptResult::NoConnection, 0, 1, 1},
                          Case{true, false, AdAttemptResult::NoFillFirstRequest, 1, 0, 1}}) {
        // The counters are shared by the rows, so each row starts them again at 0.
        watched = missed = 0;
        SetOnline(true);
        auto inter = Inter(c.loaded ? 0.002 : 0);
        if (!c.loaded) inter->Fail();  // the first request failed; a show asks again at once
        SetOnline(c.online);
        std::vector<AdAttemptResult> results;
        inter->Show(ScreenInternal("game"), "level_end", [&](AdAttemptResult r) { results.push_back(r); });
        EXPECT_EQ(results, (std::vector<AdAttemptResult>{c.result}));
        EXPECT_EQ(watched, c.watched);
        EXPECT_EQ(missed, c.missed);
        // The first request always counts 1. A held ad blocks another one, and offline none is
        // made, so those rows stay at 1; online after a failed load, the refused show asks again
        // and the total is 1 + 1 = 2.
        EXPECT_EQ(inter->net.requests, c.loaded ? c.requests : c.requests + (c.online ? 1 : 0));
    }
}

TEST_F(FullscreenTest, SessionCapCooldownAndLevelGap) {
    // Session cap 2: the third show of a session is refused; a new session allows it again.
    InterRecord(R"({"max_inter_per_session":2})");
    auto inter = Inter();
    ShowAndClose(*inter);
    inter->Fill(0.002);
    ShowAndClose(*inter);
    // An ad is loaded again before the gate is asked, so the refusal can come from the cap of 2
    // and not from an empty network.
    inter->Fill(0.002);
    EXPECT_EQ(inter->CanShow(), AdAttemptResult::SessionLimit);
    driver.Pause(true);
    // The clock moves while the app is paused and passes the session reset time by 10 s. The
    // return then starts a new session, and the steps after it let that take effect before the
    // count is read.
    driver.Clock().Advance(Sdk::SessionTracker::SESSION_RESET_TIME_SECONDS + 10.0);
    driver.Pause(false);
    driver.Step(2);
    EXPECT_EQ(inter->SessionInterCount(), 0);
    EXPECT_EQ(inter->CanShow(), AdAttemptResult::Success);

    // Cooldown: 60 + (23 / 5) x 10 = 100 s at progress 23; with change -20 the minimum 30 s.
    struct Case {
        const char* record;
        double seconds;
        AdAttemptResult expected;
    };
    // The division is whole-number: 23 / 5 = 4. With change -20 that gives 60 - 80 = -20, below
    // the minimum, so 30 s applies. The last row has an interval of 0 levels, where a plain
    // division would fail; at 89 s it is still inside its minimum of 90.
    for (const Case& c :
         {Case{R"({"default":60,"change":10,"every_x_levels":5,"minimum":30})", 99, AdAttemptResult::Cooldown},
          Case{R"({"default":60,"change":10,"every_x_levels":5,"minimum":30})", 101, AdAttemptResult::Success},
          Case{R"({"default":60,"change":-20,"every_x_levels":5,"minimum":30})", 29, AdAttemptResult::Cooldown},
          Case{R"({"default":60,"change":-20,"every_x_levels":5,"minimum":30})", 31, AdAttemptResult::Success},
          Case{R"({"default":60,"change":10,"every_x_levels":0,"minimum":90})", 89, AdAttemptResult::Cooldown}}) {
        InterRecord(c.record);
        SetProgress(23);
        auto timed = Inter();
        ShowAndClose(*timed);
        // The ad is loaded before the clock moves, so the elapsed time alone decides each row.
        timed->Fill(0.002);
        driver.Clock().Advance(c.seconds);
        EXPECT_EQ(timed->CanShow(), c.expected) << c.record << " after " << c.seconds;
    }

    // Level gap 3 after a show at progress 30: progress 32 is refused even with the cooldown lifted.
    InterRecord(R"({"level_interval":3})");
    SetProgress(30);
    auto gapped = Inter();
    ShowAndClose(*gapped);
    gapped->Fill(0.002);
    SetProgress(32);
    AdConditionModifier noCooldown;
    // No time passes between the show and the check, so the time cooldown is overridden to leave
    // just the level gap: 32 - 30 = 2 is under 3 and refused, 33 - 30 = 3 passes.
    noCooldown.Cooldown = 0;
    EXPECT_EQ(gapped->CanShow(&noCooldown), AdAttemptResult::LevelCooldown);
    SetProgress(33);
    EXPECT_EQ(gapped->CanShow(&noCooldown), AdAttemptResult::Success);
}

// A fullscreen ad that is not shown says why, in one line at Info, whoever decided it, and the admin ads page keeps
// the last such line.
TEST_F(FullscreenTest, AnAdNotShownSaysWhyOnceAndTheAdsPageKeepsIt) {
    Sdk::Log::SetLogRate(Sdk::LogLevel::Info);
    Engine::LogCapture log;
    // Counts Info entries that contain the text, so an expected 1 fails both when the line is
    // missing and when two layers each log it.
    const auto lines = [&log](const std::string& fragment) {
        int n = 0;
        for (const Engine::LogEntry& e : log.Entries()) n += e.type == Engine::LogType::Info &&
                                                             e.text.find(fragment) != std::string::npos;
        return n;
    };
    // With change 0 the cooldown is 60 s at every level. The clock does not move after the first
    // show, so the second one is refused for that reason.
    InterRecord(R"({"default":60,"change":0,"every_x_levels":5,"minimum":30})");
    auto inter = Inter();
    ShowAndClose(*inter);
    inter->Fill(0.002);
    inter->Show(ScreenInternal("game"), "level_end", nullptr);
    EXPECT_EQ(lines("Interstitial not shown at game: the cooldown has not passed"), 1);
    EXPECT_EQ(Kovrin::Tamber::Admin::SuperUser::LastFullscreenNotShown,
              "Interstitial not shown at game: the cooldown has not passed");

    // A caller that asked the gate first reports its own decision.
    Ad::Ads::ReportNotShown(Ad::AdType::Inter, "Game", inter->CanShow());
    // The search is case-sensitive, so the capital in "Game" keeps this line apart from the "game"
    // line counted above.
    EXPECT_EQ(lines("Interstitial not shown at Game: the cooldown has not passed"), 1);

    TestRewarded rewarded;
    // Initialize has asked for an ad and nothing has been reported, so the refusal names the first
    // request as its reason.
    rewarded.Initialize();
    rewarded.Show(ScreenInternal("shop"), "coins", nullptr);
    EXPECT_EQ(lines("Rewarded ad not shown at shop: no ad is loaded yet (the first request)"), 1);
    EXPECT_EQ(Kovrin::Tamber::Admin::SuperUser::LastFullscreenNotShown,
              "Rewarded ad not shown at shop: no ad is loaded yet (the first request)");
}

// The interval runs from the reported failure, and each pair of steps closes in on it from both
// sides: 6.9 s is too early and 7.1 s is enough, then 8.9 s and 9.1 s for the second retry.
TEST_F(FullscreenTest, FailedLoadsAreRetriedAfterAGrowingIntervalUntilAFill) {
    auto inter = Inter(0);
    ASSERT_EQ(inter->net.requests, 1);
    inter->Fail();
    driver.Step(1, 6.9);
    EXPECT_EQ(inter->net.requests, 1);
    driver.Step(1, 0.2);
    EXPECT_EQ(inter->net.requests, 2) << "first retry after 7 s";
    inter->Fail();
    driver.Step(1, 8.9);
    EXPECT_EQ(inter->net.requests, 2);
    driver.Step(1, 0.2);
    EXPECT_EQ(inter->net.requests, 3) << "second retry after 9 s";
    inter->Fill(0.001);
    // Three requests were made by now; the fill puts the count back to 0.
    EXPECT_EQ(inter->RequestCount(), 0);
    // A load result after Deactivate: the load events stay subscribed until it arrives, and it is not retried.
    inter->net.ready = false;
    // With no ad held, going inactive and active again makes a fourth request. It is still pending
    // at the next Deactivate, which is the state the rest of the test needs.
    inter->Deactivate();
    inter->Activate();
    EXPECT_EQ(inter->net.requests, 4);
    inter->Deactivate();
    EXPECT_TRUE(inter->net.requestEvents) << "kept while the request is outstanding";
    inter->Fail();
    EXPECT_FALSE(inter->net.requestEvents) << "the late result unsubscribes them";
    // 200 s is far beyond the 7 s and 9 s waits seen above, so a retry that was still scheduled
    // would show up in the count.
    driver.Step(1, 200);
    EXPECT_EQ(inter->net.requests, 4) << "no retry while inactive";
}

// Separates what the network does from what the caller hears: two displays are started for one
// call to Show, and the callback runs once, with the outcome of the second.
TEST_F(FullscreenTest, AFailedShowIsRetriedOnceWithAReadySecondAdAndOnlyItsEndIsReported) {
    auto inter = Inter();
    std::vector<AdAttemptResult> results;
    inter->Show(ScreenInternal("game"), "level_end", [&](AdAttemptResult r) { results.push_back(r); });
    inter->net.ready = true;  // a second ad is ready at once
    // The failure finds an ad ready and starts it within this same call, so shows is already 2 on
    // the next line.
    inter->OnInterstitialFailedToPlay("i1", true, "boom");
    EXPECT_EQ(inter->net.shows, 2);
    EXPECT_TRUE(results.empty()) << "the caller is not told of the re-show";
    inter->OnInterstitialDismissed("");
    EXPECT_EQ(results, (std::vector<AdAttemptResult>{AdAttemptResult::Success}));
    // The next failure of a later show, with no ad ready, ends that show.
    inter->Fill(0.002);
    inter->Show(ScreenInternal("game"), "level_end", [&](AdAttemptResult r) { results.push_back(r); });
    // The show used up the only load and ready was not set again, so there is nothing to fall back
    // on and the failure goes to the caller.
    inter->OnInterstitialFailedToPlay("i2", true, "boom");
    EXPECT_EQ(results.back(), AdAttemptResult::FailedToPlay);
    // A show that fails gets no close report, so the failure itself has to lift the pause;
    // otherwise the app would stay paused.
    EXPECT_FALSE(Sdk::AppPauseTracker::IsPaused());
}

TEST_F(FullscreenTest, ASecondShowWhileOneIsUnderWayIsRefusedAndTheFirstCallerStillHearsItsEnd) {
    auto inter = Inter();
    std::vector<AdAttemptResult> first, second;
    // Lifts the cooldown for both calls, so the second one can't be refused for coming too soon
    // after the first.
    const AdConditionModifier noCooldown = [] {
        AdConditionModifier m;
        m.Cooldown = 0;
        return m;
    }();
    inter->Show(ScreenInternal("a"), "r", [&](AdAttemptResult r) { first.push_back(r); }, &noCooldown);
    // An ad is ready for the second call as well, which leaves the show under way as the reason
    // for NotReady.
    inter->net.ready = true;
    inter->Show(ScreenInternal("b"), "r", [&](AdAttemptResult r) { second.push_back(r); }, &noCooldown);
    EXPECT_EQ(second, (std::vector<AdAttemptResult>{AdAttemptResult::NotReady}));
    inter->OnInterstitialDismissed("");
    EXPECT_EQ(first, (std::vector<AdAttemptResult>{AdAttemptResult::Success}));
    inter->OnInterstitialDismissed("");  // a second close report reaches nobody
    EXPECT_EQ(first.size(), 1u);
}

class BackgroundTest : public FullscreenTest {
protected:
    // The base constructor has already written the record that turns the background interstitial
    // off; this runs after it and replaces that record.
    BackgroundTest() { BackgroundRecord(""); }
    // The user leaves the app for `seconds` and comes back.
    void Away(double seconds) {
        // Time has to pass between the two pause calls to count as time away. The steps after the
        // return let the controller act on it before the test reads the events.
        driver.Pause(true);
        driver.Clock().Advance(seconds);
        driver.Pause(false);
        driver.Step(2);
    }
};

TEST_F(BackgroundTest, AReturnEarnsAnInterstitialByTheRequiredTimeAway) {
    struct Case {
        const char* record;
        double away;
        std::vector<std::string> attempts;
    };
    const std::string shown = "Inter_Attempt(screen=Background,reason=background,status=1)";
    // An absence too short leaves no attempt at all, not a refused one. Without a maximum, 5 s
    // away is enough even though the required time is 60. The 5000 s absence against a timeout of
    // 3600 does leave an attempt, but with a refusal status in place of 1.
    for (const Case& c : {Case{R"({"required_time":100,"maximum_required_time":100})", 70, {}},
                          Case{R"({"required_time":100,"maximum_required_time":100})", 80, {shown}},
                          Case{R"({"required_time":60})", 5, {shown}},
                          Case{R"({"timeout":3600})", 5000,
                               // the reason is that of the last interstitial
                               {"Inter_Attempt(screen=background,reason=background,status=-922)"}}}) {
        BackgroundRecord(c.record);
        auto inter = Inter();
        // Drops what starting and loading the controller reported, so the list holds just what the
        // return caused.
        events.clear();
        Away(c.away);
        EXPECT_EQ(Attempts(), c.attempts) << c.record << " away " << c.away;
        if (!c.attempts.empty()) inter->OnInterstitialDismissed("");  // ends the show and its pause
        inter.reset();
    }
}

TEST_F(BackgroundTest, TheShippedRemoteDefaultsCapTheRequiredTimeAwayAndSetACooldown) {
    // The fixture's own record has to go first, so that the value read below is the built-in
    // default and not the test's.
    Sdk::RemoteConfigManager::Values.erase(Ad::BGInterConfig::RC_KEY);
    Sdk::RemoteConfigManager::EarlyInit();  // the built-in defaults
    auto inter = Inter();
    const Ad::BGInterConfig& background = Ad::FullscreenAdConfig::BackgroundInterConfig();
    EXPECT_GT(background.MaximumRequiredTime(), 0) << "without a cap every return would earn an interstitial";
    EXPECT_GT(Ad::FullscreenAdConfig::InterstitialConfig().DefaultInterval(), 0);
    EXPECT_FLOAT_EQ(Sdk::RemoteConfigManager::GetFloatValue(AdI::RewardedInterController::RC_KEY, 0), 999);
    events.clear();
    Away(10);
    EXPECT_TRUE(Attempts().empty()) << "a short absence earns nothing";
    // Events are not cleared between the two absences, so a size of 1 also confirms that the 10 s
    // one added nothing.
    Away(background.RequiredTime() + 10.0);
    EXPECT_EQ(Attempts().size(), 1u);
}

TEST_F(BackgroundTest, NoBackgroundInterstitialRightAfterAnInternalPauseOrWhenSkippedOnce) {
    BackgroundRecord(R"({"required_time":5,"maximum_required_time":5})");
    auto inter = Inter();
    events.clear();
    Sdk::AppPauseTracker::NotifyPause(Sdk::PauseReason::Purchase);
    Sdk::AppPauseTracker::NotifyResume(Sdk::PauseReason::Purchase);
    driver.Step(1, 1.0);
    Away(1.0);  // back 2 s after the purchase dialog closed
    EXPECT_TRUE(Attempts().empty());
    // Lets the purchase pause fall well into the past, so that the next return is held back by the
    // skip alone.
    driver.Step(1, 5.0);
    // The skip covers one return: the first absence of 10 s uses it up, and the second, equally
    // long, earns the single attempt.
    inter->SkipNextBgInter(true);
    Away(10);
    EXPECT_TRUE(Attempts().empty()) << "skipped once";
    Away(10);
    EXPECT_EQ(Attempts().size(), 1u);
}

// After a close without a reward the controller waits about 1 s. A reward at 0.5 s still makes it
// a Success; with none, nothing is due at 0.9 s and Aborted follows by 1.1 s. A reward at 1.5 s
// comes after the result was given and changes nothing.
TEST_F(FullscreenTest, RewardedHandshakeGivesExactlyOneResultPerShow) {
    struct Step {
        const char* what;
        double after;  // seconds of real time before it
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<RewardedAttemptResult> results;
    };
    const RewardedAttemptResult ok = RewardedAttemptResult::Success, aborted = RewardedAttemptResult::Aborted;
    for (const Case& c : {Case{"reward then close", {{"reward", 0}, {"close", 0}}, {ok}},
                          Case{"close then reward 0.5 s later", {{"close", 0}, {"reward", 0.5}, {"wait", 2}}, {ok}},
                          Case{"close without reward", {{"close", 0}, {"wait", 0.9}, {"wait", 0.2}, {"wait", 3}},
                               {aborted}},
                          Case{"reward 1.5 s after close", {{"close", 0}, {"reward", 1.5}}, {aborted}},
                          Case{"double close", {{"close", 0}, {"close", 0.2}, {"wait", 3}}, {aborted}}}) {
        TestRewarded rewarded;
        rewarded.Initialize();
        rewarded.Fill(0.01);
        std::vector<RewardedAttemptResult> results;
        events.clear();
        rewarded.Show(ScreenInternal("shop"), "coins", [&](RewardedAttemptResult r) { results.push_back(r); });
        for (const Step& s : c.steps) {
            // The time passes before the step's own event, so an abort that falls due in between
            // is given first. A "wait" step matches neither name below and just lets time pass.
            if (s.after > 0) driver.Step(1, s.after);
            if (std::string(s.what) == "reward") rewarded.OnRewardedVideoReceivedReward();
            if (std::string(s.what) == "close") rewarded.OnRewardedVideoClosed("");
        }
        EXPECT_EQ(results, c.results) << c.name;
        if (c.results.front() == aborted) {
            EXPECT_EQ(Attempts().back(), "Rewarded_Attempt(screen=shop,reason=coins,status=-1)") << c.name;
        }
        // A late reward never carries over: the next show closed without one is aborted too.
        rewarded.Fill(0.01);
        // The first show's callback refers to this same list, so a stray second result from that
        // show would also break the check below.
        results.clear();
        rewarded.Show(ScreenInternal("shop"), "coins", [&](RewardedAttemptResult r) { results.push_back(r); });
        rewarded.OnRewardedVideoClosed("");
        driver.Step(1, 1.1);
        EXPECT_EQ(results, (std::vector<RewardedAttemptResult>{aborted})) << c.name << ", next show";
    }
}

TEST_F(FullscreenTest, ANewRewardedShowNeverDropsTheEarlierCallersResult) {
    TestRewarded rewarded;
    rewarded.Initialize();
    rewarded.Fill(0.01);
    std::vector<RewardedAttemptResult> first, second, third;
    rewarded.Show(ScreenInternal("a"), "r", [&](RewardedAttemptResult r) { first.push_back(r); });
    // While the first ad plays, another Show is refused.
    rewarded.Fill(0.01);
    // The second ad is loaded, so the refusal comes from the show under way. It leaves that ad in
    // place for the show that follows the close.
    rewarded.Show(ScreenInternal("b"), "r", [&](RewardedAttemptResult r) { third.push_back(r); });
    EXPECT_EQ(third, (std::vector<RewardedAttemptResult>{RewardedAttemptResult::NotReady}));
    rewarded.OnRewardedVideoClosed("");
    ASSERT_TRUE(rewarded.AbortPending());
    // With the abort pending, a new show tells the earlier caller Aborted first.
    rewarded.Show(ScreenInternal("b"), "r", [&](RewardedAttemptResult r) { second.push_back(r); });
    // No time has passed since the close: the new show itself settles the earlier one, before its
    // wait runs out.
    EXPECT_EQ(first, (std::vector<RewardedAttemptResult>{RewardedAttemptResult::Aborted}));
    EXPECT_FALSE(rewarded.AbortPending());
    // This reward belongs to the second show. The 2 s afterwards are longer than the abort wait,
    // so a leftover abort from the first show would add a second result to either list.
    rewarded.OnRewardedVideoReceivedReward();
    rewarded.OnRewardedVideoClosed("");
    driver.Step(1, 2);
    EXPECT_EQ(second, (std::vector<RewardedAttemptResult>{RewardedAttemptResult::Success}));
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(FullscreenTest, RewardedRefusalsAndOneConnectionListenerAcrossActivations) {
    struct Case {
        bool online, activated, everFilled;
        RewardedAttemptResult result;
        int requests;
    };
    for (const Case& c : {Case{false, true, true, RewardedAttemptResult::NoConnectionWithFill, 0},
                          Case{true, true, false, RewardedAttemptResult::NoFillFirstRequest, 1},
                          Case{true, false, true, RewardedAttemptResult::NotReady, 0}}) {
        SetOnline(true);
        TestRewarded rewarded;
        rewarded.Initialize();
        if (c.everFilled) rewarded.Fill(0.01);
        if (!c.activated) rewarded.Deactivate();
        SetOnline(c.online);
        // Frees the network from the first request. In the row without a fill it would still be
        // pending and the request made by the refused show would not be counted.
        rewarded.net.outstanding = false;
        // Taken after the connection change, so the difference holds just what Show itself asked
        // for.
        const int afterConnectionChange = rewarded.net.requests;
        std::vector<RewardedAttemptResult> results;
        rewarded.Show(ScreenInternal("shop"), "coins", [&](RewardedAttemptResult r) { results.push_back(r); });
        EXPECT_EQ(results, (std::vector<RewardedAttemptResult>{c.result}));
        EXPECT_EQ(rewarded.net.requests - afterConnectionChange, c.requests);
    }

    // Three activations follow the connection once: a regained connection requests once; none while inactive.
    SetOnline(true);
    TestRewarded rewarded;
    rewarded.Initialize();
    rewarded.Deactivate();
    rewarded.Activate();
    rewarded.Deactivate();
    rewarded.Activate();
    // Measures asks and not requests: the first request is still pending, so the network refuses
    // the new one and requests would not move. A listener added once per activation would raise
    // the difference above 1.
    const int before = rewarded.net.asks;
    SetOnline(false);
    SetOnline(true);
    EXPECT_EQ(rewarded.net.asks - before, 1) << "one request per regained connection";
    rewarded.Deactivate();
    SetOnline(false);
    SetOnline(true);
    EXPECT_EQ(rewarded.net.asks - before, 1) << "none while inactive";
}

}  // namespace
