// The admin mode's states across runs: the development build, the key-change check, deactivation and the admin
// switches other services obey.

#include <string>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/UserData/UserData.h"
#include "tests/tamber_superuser/SuperUserFixture.h"

namespace {

using namespace SuperUserTesting;

// Adds a helper that reaches admin mode the way a release build does, through the drawn key and
// the digest it leaves in storage.
class ModeTest : public SuperUserTest {
protected:
    // A run in which the key "7" was drawn, followed by a new start: active through the stored digest.
    void StartActiveByGesture() {
        // The helper returns void because a failing ASSERT macro leaves the function with a plain
        // return.
        SetRemote(SuperUser::ADMIN_KEY, "7");
        SuperUser::Init();
        driver.Step();
        Play(Tap(1.0f / 6, 1.0f / 6));
        ASSERT_TRUE(SuperUser::IsActive());
        // Drops the state of the run but not the stored digest. Init then finds that the digest
        // fits the key "7" and is active without a new gesture.
        Restart();
        SuperUser::Init();
        ASSERT_TRUE(SuperUser::IsActive());
        ASSERT_FALSE(SuperUser::IsListening()) << "a start in admin mode does not listen";
    }
};

// Here admin mode rests on IsDebug and not on a stored digest, which is why neither Activate nor
// Deactivate changes the outcome. The flag is set before Init.
TEST_F(ModeTest, ADevelopmentBuildIsAlwaysActiveStoresNoDigestAndListensOnlyAfterAKeyChange) {
    Sdk::Initializer::IsDebug = true;
    SetRemote(SuperUser::ADMIN_KEY, "7");
    SuperUser::Init();
    EXPECT_TRUE(SuperUser::IsActive());
    EXPECT_FALSE(SuperUser::IsListening());
    SuperUser::Activate();
    EXPECT_FALSE(Stored(SuperUser::CODE));
    SuperUser::Deactivate();
    EXPECT_TRUE(SuperUser::IsActive()) << "a development build stays in admin mode";

    // The key differs from the one Init saw. Once the fetch is announced the listener starts
    // although the mode is still active, so the new key can be drawn.
    SetRemote(SuperUser::ADMIN_KEY, "8");
    AnnounceFetch();
    EXPECT_TRUE(SuperUser::IsListening());
}

TEST_F(ModeTest, AReleaseBuildWithTheShippedKeyIsNotInAdminMode) {
    SetRemote(SuperUser::ADMIN_KEY, SuperUser::LOCKED_KEY);
    SuperUser::Init();
    EXPECT_FALSE(SuperUser::IsActive());
    EXPECT_FALSE(SuperUser::IsListening());
    EXPECT_EQ(Sdk::Internal::LogPlaceholder::StartingLevel(), Sdk::LogLevel::Suppress);
}

// Both rows lose admin mode and the digest, and differ in what follows. The locked key leaves the
// blocking flag stored and no listener; "123" leaves no flag and a listener waiting for the new
// key.
TEST_F(ModeTest, AKeyChangeWhileActiveDeactivatesAndUnblocksUnlessTheNewKeyLocks) {
    struct Case {
        const char* newKey;
        bool blocked;
        bool listening;
    };
    for (const Case c : {Case{SuperUser::LOCKED_KEY, true, false}, Case{"123", false, true}}) {
        SCOPED_TRACE(c.newKey);
        Restart();
        // The first row ends with the blocking flag stored. Left there, it would keep the "7"
        // drawn for the second row from activating.
        Sdk::PersistentData::DeleteDomain(SuperUser::PD_DOMAIN);
        int activations = 0;
        StartActiveByGesture();
        // Added after the helper, whose own activation is not meant to count; the total of 0
        // covers just the key change.
        SuperUser::AddAdminActivatedListener(
            Kovrin::Tamber::Tools::Listener<>::Function::Lambda([&] { ++activations; }, "Counted"));

        SetRemote(SuperUser::ADMIN_KEY, c.newKey);
        AnnounceFetch();
        EXPECT_FALSE(SuperUser::IsActive());
        EXPECT_FALSE(Stored(SuperUser::CODE));
        EXPECT_EQ(Stored(SuperUser::FULLY_BLOCKED), c.blocked);
        EXPECT_EQ(SuperUser::IsListening(), c.listening);
        EXPECT_EQ(activations, 0);
        EXPECT_EQ(Sdk::Log::Level(), Sdk::LogLevel::Suppress);
    }
}

// The stored digest is that of "7", so it does not fit "8" at the next start. Unlike an explicit
// Deactivate, this leaves no block, and the new key can be drawn.
TEST_F(ModeTest, AStartWithAChangedKeyIsNoLongerActiveAndNotBlocked) {
    StartActiveByGesture();
    Restart();
    SetRemote(SuperUser::ADMIN_KEY, "8");
    SuperUser::Init();
    EXPECT_FALSE(SuperUser::IsActive());
    EXPECT_FALSE(Stored(SuperUser::FULLY_BLOCKED));
    EXPECT_TRUE(SuperUser::IsListening());
}

// The switch has three states: absent, where the purchase decides; 0, which gives the no-ads right
// without a purchase; and FORCED_ADS_ON, which withholds it despite one.
TEST_F(ModeTest, TheForcedAdsSwitchDecidesTheNoAdsRightBeforeEveryOtherRuleAndOutlivesDeactivation) {
    struct Case {
        const char* name;
        int stored;  // -1: no switch
        bool purchased;
        bool noAds;
    };
    const Case cases[] = {
        {"no switch, nothing bought", -1, false, false},
        {"no switch, no-ads bought", -1, true, true},
        {"switch stored as 0", 0, false, true},
        {"switch stored as 9999, no-ads bought", SuperUser::FORCED_ADS_ON, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the switch and the player prefs so that a row begins without what the row before
        // it set.
        Sdk::PersistentData::Delete(SuperUser::FORCED_ADS, SuperUser::PD_DOMAIN);
        Engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) Sdk::PersistentData::Set(SuperUser::FORCED_ADS, c.stored, SuperUser::PD_DOMAIN);
        if (c.purchased) Sdk::UserData::SetNoAds();
        EXPECT_EQ(Sdk::UserData::HasNoAds(), c.noAds);
        EXPECT_EQ(SuperUser::HasForcedAdsStatus(), c.stored >= 0);
    }

    StartActiveByGesture();
    // Static, so that the lambda below can count without a capture. It is set to 0 separately
    // because a static keeps its value when the test is repeated in one process.
    static int reloads = 0;
    reloads = 0;
    // The hook is shared by the whole process, so it is saved and put back right after the one
    // call that is counted.
    const auto adFlowHook = SuperUser::ForcedAdsChangedHook;
    SuperUser::ForcedAdsChangedHook = [] { ++reloads; };
    SuperUser::ForceAds(false);
    SuperUser::ForcedAdsChangedHook = adFlowHook;
    EXPECT_EQ(reloads, 1) << "the ad flow is asked to reload its components";
    SuperUser::SetForcedMediation("max");
    SuperUser::SetScreenshotActive(true);
    SuperUser::SetModifiedRemoteConfigString("deck_type" + Sep + "2");
    // Deactivation is selective: the forced mediation and the stored overrides go, while the
    // forced-ads switch and the screenshot setting stay. It also blocks, so the Activate at the
    // end has no effect.
    SuperUser::Deactivate();

    EXPECT_FALSE(SuperUser::IsActive());
    EXPECT_EQ(Sdk::Log::Level(), Sdk::LogLevel::Suppress);
    EXPECT_TRUE(Sdk::UserData::HasNoAds()) << "the forced-ads switch still decides after deactivation";
    EXPECT_FALSE(SuperUser::HasForcedMediation());
    EXPECT_EQ(SuperUser::GetModifiedRemoteConfigString(), "");
    EXPECT_TRUE(SuperUser::GetScreenshotActive());
    SuperUser::Activate();
    EXPECT_FALSE(SuperUser::IsActive()) << "blocked";
}

// Runs without Init, so admin mode is off. Verbose is applied even then, since it turns on its own
// switch; Error turns that switch off, and the level falls back to Suppress.
TEST_F(ModeTest, TheLogLevelFollowsTheVerboseSwitchAndTheMode) {
    SuperUser::SetLogLevel(Sdk::LogLevel::Verbose);
    EXPECT_EQ(Sdk::Log::Level(), Sdk::LogLevel::Verbose);
    EXPECT_TRUE(SuperUser::VerboseModeActive());
    EXPECT_TRUE(log.Contains("TAMBER/ADMIN: Verbose mode activated"));
    SuperUser::SetLogLevel(Sdk::LogLevel::Error);
    EXPECT_FALSE(SuperUser::VerboseModeActive());
    EXPECT_EQ(Sdk::Log::Level(), Sdk::LogLevel::Suppress) << "not active: the level passed is not applied";
    // The switch is off at this point, so the product name alone makes verbose mode count as
    // active.
    Engine::BuildInfo::Current().productName = "Tamber Sample";
    EXPECT_TRUE(SuperUser::VerboseModeActive());
}

}  // namespace
