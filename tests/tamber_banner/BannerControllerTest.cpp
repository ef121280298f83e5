// The banner controller's blockers and execute steps over a recording network: what reaches the network, what the
// bottom area does, and the exact lines of the blocked steps.

#include <gmock/gmock.h>

#include "tests/tamber_banner/BannerFixture.h"

namespace {

using namespace BannerTesting;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(BannerTest, ANewControllerIsCreatedHiddenAndShowsOnItsFirstBannerAfterShow) {
    RecordingBanner& b = Make();
    // Take hands over the calls recorded since the last Take, so each check covers just the steps
    // in between. The refresh interval and the event subscription must come before the create.
    EXPECT_THAT(b.Take(), ElementsAre("refresh 10", "events", "create")) << "created, still hidden";
    EXPECT_EQ(b.BlockerStatus(), Blocker::ManualHide);
    EXPECT_TRUE(Ad::BottomArea::IsActive()) << "the strip is reserved while the banner is hidden";
    EXPECT_EQ(Ad::BottomArea::RelativeBannerHeight(), 0.0f) << "with an empty banner part";

    // Show before any banner has loaded: remembered through the cleared flag only.
    b.Show();
    EXPECT_TRUE(Logged("Couldn't invoke show. Reason: loaded(false)"));
    EXPECT_FALSE(b.OnScreen());
    EXPECT_THAT(b.Take(), IsEmpty());
    b.Fill();
    EXPECT_THAT(b.Take(), ElementsAre("show"));
    EXPECT_TRUE(b.OnScreen());
    // The eCPM is the revenue per thousand impressions: 0.002 * 1000 = 2.0.
    EXPECT_DOUBLE_EQ(b.LoadedAdEcpm(), 2.0);

    // Hide twice, then Show once: one flag, not a counter.
    b.Hide();
    b.Hide();
    b.Show();
    // The second Hide reaches the network no more than a repeated wish should, and one Show is
    // enough to undo both.
    EXPECT_THAT(b.Take(), ElementsAre("hide", "show"));
    EXPECT_EQ(b.BlockerStatus(), Blocker::None);
    EXPECT_TRUE(b.OnScreen()) << "a hide does not clear OnScreen, a show sets it again";
}

TEST_F(BannerTest, LosingTheConnectionDestroysTheBannerButKeepsTheStrip) {
    RecordingBanner& b = Make();
    b.Show();
    b.Fill();
    b.Take();
    Connection(false);
    EXPECT_THAT(b.Take(), ElementsAre("destroy"));
    EXPECT_FALSE(b.OnScreen());
    EXPECT_EQ(b.LoadedAdEcpm(), 0.0) << "no eCPM while destroyed";
    // IsLoaded alone therefore does not tell whether a banner exists; after a destroy it still
    // speaks of the old one.
    EXPECT_TRUE(b.IsLoaded()) << "a destroy leaves the loaded flag as it was";
    EXPECT_TRUE(Ad::BottomArea::IsActive()) << "Network alone keeps the space reserved";

    Connection(true);
    EXPECT_THAT(b.Take(), ElementsAre("create"));
    EXPECT_FALSE(b.IsLoaded()) << "a create clears it";
    EXPECT_FALSE(b.OnScreen());
    // Show is not called again: the manual hide was lifted before the connection was lost and
    // stays lifted, so the new banner appears as soon as it has loaded.
    b.Fill();
    EXPECT_THAT(b.Take(), ElementsAre("show"));
    EXPECT_TRUE(b.OnScreen());
}

TEST_F(BannerTest, RotationDestroysOnlyWhenTheRecordSaysSo) {
    // Holds the network calls expected on turning to landscape and back to portrait, and whether
    // the strip survives landscape. With the setting on, the banner is destroyed and created again
    // and the strip goes; with it off, a rotation causes no calls at all.
    struct Case {
        bool destroyOnRotate;
        std::vector<std::string> landscape, portrait;
        bool stripInLandscape;
    };
    const Case cases[] = {{true, {"destroy"}, {"create"}, false}, {false, {}, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyOnRotate);
        // Set before Make, so that the new controller already works under this setting.
        Ad::BannerConfig::Record().destroyOnRotate = c.destroyOnRotate;
        RecordingBanner& b = Make();
        b.Show();
        b.Fill();
        b.Take();
        Rotate(false);
        EXPECT_EQ(b.Take(), c.landscape);
        EXPECT_EQ(Ad::BottomArea::IsActive(), c.stripInLandscape);
        EXPECT_EQ(Blocked(Blocker::Orientation), c.destroyOnRotate);
        Rotate(true);
        EXPECT_EQ(b.Take(), c.portrait);
        EXPECT_TRUE(Ad::BottomArea::IsActive());
        Forget();
    }
}

TEST_F(BannerTest, AWishMadeWhileDeactivatedIsAppliedAtActivation) {
    RecordingBanner& b = Make();
    b.Take();
    b.Deactivate();
    EXPECT_THAT(b.Take(), ElementsAre("destroy", "no events"));
    EXPECT_FALSE(Ad::BottomArea::IsActive());
    b.Destroy();  // the game's wish, recorded in the shared flag
    // The flag lives outside the controller, which is how a wish made while it is deactivated can
    // still be found at activation.
    EXPECT_TRUE(AdI::BannerPlaceholder::ManualDestroy);
    EXPECT_THAT(b.Take(), ElementsAre("destroy")) << "harmless: no banner view exists";
    b.Activate();
    EXPECT_THAT(b.Take(), ElementsAre("events"));
    EXPECT_TRUE(Blocked(Blocker::ManualDestroy));
    // The line lists the blockers in force, not just the deciding one. ManualHide is there because
    // Show was never called, but it does not prevent a create, as the explicit Create below
    // proves.
    EXPECT_TRUE(Logged("Couldn't invoke create. Reason: ManualDestroy, ManualHide"));
    EXPECT_FALSE(Ad::BottomArea::IsActive()) << "a manual destroy also removes the strip";
    b.Create();
    EXPECT_THAT(b.Take(), ElementsAre("create"));
    // An explicit Create withdraws the earlier wish, so a later activation will not find it again.
    EXPECT_FALSE(AdI::BannerPlaceholder::ManualDestroy);
}

TEST_F(BannerTest, AClickReloadsOnlyWhenConfiguredAndNotWhileARequestIsOutstanding) {
    Ad::BannerConfig::Record().bannerRefreshOnClick = true;
    RecordingBanner& b = Make();
    b.Take();
    // Creating the banner already starts a request, so the first click meets one that is still
    // outstanding.
    EXPECT_TRUE(b.IsRequesting());
    b.OnBannerClicked("Net", "bottom", "cr", 0.002);
    EXPECT_TRUE(Logged("Couldn't invoke load. Reason: requesting(True) destroyed(False)"));
    // This line appears although the load was refused, so it does not prove that a load took
    // place.
    EXPECT_TRUE(Logged("Refreshed on click"));
    EXPECT_THAT(b.Take(), IsEmpty());

    // The fill ends the outstanding request, so the same click now gets through, as a forced load.
    b.Fill();
    b.OnBannerClicked("Net", "bottom", "cr", 0.002);
    EXPECT_THAT(b.Take(), ElementsAre("load(force)"));
    EXPECT_FALSE(b.IsLoaded()) << "a load clears it";

    Ad::BannerConfig::Record().bannerRefreshOnClick = false;
    // Ends the request started by the forced load; otherwise that request, and not the setting,
    // could explain why the next click does nothing.
    b.Fill();
    b.OnBannerClicked("Net", "bottom", "cr", 0.002);
    EXPECT_THAT(b.Take(), IsEmpty());
}

TEST_F(BannerTest, FailuresCountUpAndTheRetryIntervalFollowsThem) {
    RecordingBanner& b = Make();
    // Before any failure the wait is 2^0 + 5 = 6.
    EXPECT_FLOAT_EQ(b.GetRetryIntervalInternal(), 6.0f);
    // Nine failures go past the cap on purpose: without it the wait would be 2^9 + 5 = 517.
    for (int i = 0; i < 9; ++i) b.OnBannerFailedToLoad(false, "no fill");
    // A failure ends the request, just as a fill does, so the next attempt is not refused as still
    // requesting.
    EXPECT_FALSE(b.IsRequesting());
    EXPECT_EQ(b.RequestCount(), 9);
    EXPECT_FLOAT_EQ(b.GetRetryIntervalInternal(), 133.0f) << "capped at 2^7 + 5";
    EXPECT_TRUE(Logged("Failed to load: no fill"));
    b.Fill();
    // A single successful load wipes out the whole run of failures.
    EXPECT_EQ(b.RequestCount(), 0);
    EXPECT_TRUE(Logged("Loaded: ok | Network: Net | Revenue: 0.002"));
}

TEST_F(BannerTest, TheRecordsTimerReachesTheNetworkOnlyWhenPositive) {
    // A timer of 0 must leave out the refresh call altogether, not send "refresh 0"; 25 is passed
    // on unchanged, ahead of the other steps.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"({"timer":0})", {"events", "create"}},
        {R"({"timer":25})", {"refresh 25", "events", "create"}},
    };
    for (const auto& [record, calls] : cases) {
        SCOPED_TRACE(record);
        Sdk::RemoteConfigManager::Values[Ad::BannerConfig::RC_KEY] = record;
        // Changing the remote value has no effect on the record until Refresh reads it, so this
        // must come before Make.
        Ad::BannerConfig::Refresh();
        RecordingBanner& b = Make();
        EXPECT_EQ(b.Take(), calls);
        Forget();
    }
}

TEST_F(BannerTest, AnUnreadableRecordKeepsThePreviousOne) {
    // Uses values that differ from the defaults, such as 30 where a new controller otherwise sends
    // 10, so that a silent return to the defaults would show up below.
    Sdk::RemoteConfigManager::Values[Ad::BannerConfig::RC_KEY] =
        R"({"timer":30,"min_level":3,"constraint_config":"or","blocker":{"height":0.1,"heightType":3},)"
        R"("background":{"color":"#FF000080","soft_penalty":true},"destroy_on_rotate":false})";
    Ad::BannerConfig::Refresh();
    EXPECT_EQ(Ad::BannerConfig::BannerTimer(), 30);
    EXPECT_EQ(Ad::BannerConfig::BannerMinLevel(), 3);
    EXPECT_EQ(Ad::BannerConfig::ConstraintConfig(), "or");
    EXPECT_EQ(Ad::BannerConfig::BannerBlocker().heightType, Ad::BlockedAreaType::RatioBased);
    EXPECT_FLOAT_EQ(Ad::BannerConfig::BannerBlocker().height, 0.1f);
    EXPECT_TRUE(Ad::BannerConfig::BannerBackground().softPenalty);
    EXPECT_FALSE(Ad::BannerConfig::DestroyOnRotate());
    EXPECT_TRUE(Ad::BannerConfig::AdaptiveBanner()) << "a key left out takes its default";

    // Broken text and the empty string fail to parse, while the array, null, number and string are
    // valid JSON of the wrong kind. Anything but an object must leave the record as it is.
    for (const char* bad : {"{not json", "[1,2]", "null", "", "7", "\"text\""}) {
        SCOPED_TRACE(bad);
        Sdk::RemoteConfigManager::Values[Ad::BannerConfig::RC_KEY] = bad;
        Ad::BannerConfig::Refresh();
        // Checked after each bad value, so the record has to survive all six in a row.
        EXPECT_EQ(Ad::BannerConfig::BannerTimer(), 30);
        EXPECT_EQ(Ad::BannerConfig::BannerMinLevel(), 3);
    }
}

}  // namespace
