// The MAX banner over the simulated SDK: where it is created, the adaptive flag, the forced load on a click, the
// refresh period, its unit and its pre-bid.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/BottomArea/BannerConfig.h"
#include "Tamber/Mediation/MaxBannerController.h"
#include "tests/tamber_mediation/MaxControllersFixture.h"

namespace {

using namespace MaxTesting;
using AdI::Max::MaxBannerController;
using AdI::Max::MaxSdkUtils;
using Kovrin::Tamber::Monetization::BannerConfig;

// The adapter's operations, reachable by the tests.
class OpenBanner : public MaxBannerController {
public:
    using MaxBannerController::CreateInternal;
    using MaxBannerController::MaxBannerController;
};

// The screen values set here are static, and 720 x 1600 pixels at density 2 give the 360 x 800
// area in which the positions below are worked out.
class MaxBannerTest : public MaxControllersTest {
protected:
    MaxBannerTest() {
        // A phone of density 2 whose safe area is 720 x 1600 pixels.
        MaxSdkUtils::Density = 2.0f;
        MaxSdkUtils::Tablet = false;
        Engine::Screen::SetSafeArea({0, 0, 720, 1600});
    }
    // Tests replace the static shift source with a lambda that refers to their own locals. It has
    // to be put back before another banner calls it after those locals are gone.
    ~MaxBannerTest() override { MaxBannerController::Shift = saved; }
    // Starts the banner on an SDK that has started; it is created at once, and the game asks to show it.
    std::shared_ptr<MaxBannerController> Started() {
        SimMaxSdk::CompleteInit();
        auto banner = std::make_shared<MaxBannerController>(max, amazon);
        banner->Initialize();
        banner->Show();
        return banner;
    }
    // Initialized before the constructor body and before the test runs, so it holds the source
    // that was in place beforehand.
    MaxBannerController::ShiftSource saved = MaxBannerController::Shift;
};

// Worked example: the fixed banner starts at x = (360 - 320) / 2 = 20 and y = 800 - 50 = 750. A
// drawn shift of 3 pixels over density 2 is 1.5, rounds to 2 and gives "22,750". The adaptive
// banner fills the width, so x starts at 0; 5 / 2 = 2.5 rounds to 2, and y = 800 - 60 = 740.
TEST_F(MaxBannerTest, TheBannerIsCreatedAtTheBottomCentreOrAtItsShiftedPosition) {
    struct Case {
        const char* what;
        bool shift;
        int range;
        bool adaptive;
        int drawn;
        std::string position;
        int width;  // 0: no width call
    };
    // W 360, H 800; fixed banner 320 x 50, adaptive 360 x 60. The shift over the density goes to the even integer.
    const std::vector<Case> cases = {
        {"3 px: 1.5 goes to 2", true, 5, false, 3, "22,750", 320},
        {"1 px: 0.5 goes to 0", true, 5, false, 1, "20,750", 320},
        {"-3 px: -1.5 goes to -2", true, 5, false, -3, "18,750", 320},
        {"adaptive: the shift alone", true, 5, true, 5, "2,740", 360},
        {"range 0", true, 0, false, 3, "BottomCenter", 0},
        {"shift off", false, 5, false, 3, "BottomCenter", 0},
    };
    MaxSdkUtils::AdaptiveHeight = 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset comes first and the screen values are set again after it, so each case starts
        // from the same phone and with no recorded positions.
        SimMaxSdk::ResetForTesting();
        MaxSdkUtils::Density = 2.0f;
        MaxSdkUtils::Tablet = false;
        MaxSdkUtils::AdaptiveHeight = 60.0f;
        auto& record = BannerConfig::Record();
        record.bannerShift = c.shift;
        record.bannerShiftRange = c.range;
        record.adaptiveBanner = c.adaptive;
        // No case uses -1 as its range, so a matching value later proves that the shift source was
        // really asked.
        int askedRange = -1;
        // Captures the loop's locals by reference, so it is valid only within this pass; the next
        // pass replaces it and the fixture restores the original.
        MaxBannerController::Shift = [&](int range) {
            askedRange = range;
            return c.drawn;
        };
        OpenBanner banner(max, amazon);
        // Called directly to test the creation alone, without starting the SDK or showing the
        // banner.
        banner.CreateInternal();
        EXPECT_EQ(SimMaxSdk::State().bannerPositions["banner-unit"], c.position);
        const auto& widths = SimMaxSdk::State().bannerWidths;
        // A missing width entry is read as 0, the table's mark for no width call. Only a banner
        // placed by coordinates gets an explicit width.
        EXPECT_EQ(widths.count("banner-unit") ? widths.at("banner-unit") : 0, c.width);
        if (c.width) {
            EXPECT_EQ(askedRange, c.range);
        }
    }
}

// A range of 3 allows the seven whole numbers from -3 to 3. The map is sorted, so its first and
// last keys are the extremes, and a size of 7 shows there are no gaps between them.
TEST_F(MaxBannerTest, TheSeededShiftStaysWithinTheRangeAndReachesBothEnds) {
    auto shift = MaxBannerController::SeededShift(7);
    std::map<int, int> seen;
    for (int i = 0; i < 500; ++i) ++seen[shift(3)];
    EXPECT_EQ(seen.begin()->first, -3);
    EXPECT_EQ(seen.rbegin()->first, 3);
    EXPECT_EQ(seen.size(), 7u);
    // Two fresh sources with the same seed must give the same first draw.
    EXPECT_EQ(MaxBannerController::SeededShift(7)(3), MaxBannerController::SeededShift(7)(3));
}

TEST_F(MaxBannerTest, TheAdaptiveFlagGoesToTheUnitAndOnlyItsAbsenceIsLogged) {
    for (bool adaptive : {true, false}) {
        SCOPED_TRACE(adaptive);
        SimMaxSdk::ResetForTesting();
        BannerConfig::Record().adaptiveBanner = adaptive;
        // Created inside the loop, so the adaptive case cannot see the message logged by the other
        // one.
        Engine::LogCapture log;
        OpenBanner banner(max, amazon);
        banner.CreateInternal();
        // The flag is sent in both cases, as the text "true" or "false", and is not left out when
        // it is off.
        EXPECT_EQ(SimMaxSdk::State().unitExtras["banner-unit"]["adaptive_banner"], adaptive ? "true" : "false");
        EXPECT_EQ(log.Contains("Adaptive banner disabled"), !adaptive);
    }
}

TEST_F(MaxBannerTest, AClickLoadsOnceInTheManualFlowOnlyWithRefreshOnClick) {
    for (bool refreshOnClick : {true, false}) {
        SCOPED_TRACE(refreshOnClick);
        SimMaxSdk::ResetForTesting();
        BannerConfig::Record().bannerRefreshOnClick = refreshOnClick;
        auto banner = Started();
        ASSERT_EQ(SimMaxSdk::State().bannerPositions.count("banner-unit"), 1u) << "created at the start";
        SimMaxSdk::Fill(Format::Banner, "banner-unit", 0.002);
        ASSERT_TRUE(banner->OnScreen());
        // Marks the end of the calls made by creation and first load, so only those caused by the
        // click are compared.
        const std::size_t before = SimMaxSdk::State().calls.size();
        SimMaxSdk::Click(Format::Banner, "banner-unit");
        // The order is part of the contract: retries, precache and automatic refresh are off
        // before the load is asked for, and come back only after it. The exact comparison also
        // excludes a second load.
        const std::vector<std::string> forced = {
            "SetBannerExtraParameter banner-unit disable_auto_retries=true",
            "SetBannerExtraParameter banner-unit disable_precache=true",
            "SetBannerAutoRefresh banner-unit false",
            "LoadBanner banner-unit",
            "SetBannerExtraParameter banner-unit disable_auto_retries=false",
            "SetBannerExtraParameter banner-unit disable_precache=false",
            "SetBannerAutoRefresh banner-unit true",
        };
        EXPECT_EQ(CallsSince(before), refreshOnClick ? forced : std::vector<std::string>{});
    }
}

TEST_F(MaxBannerTest, TheRefreshPeriodIsPassedOnlyWhenAboveZero) {
    for (int timer : {10, 0, -5}) {
        SCOPED_TRACE(timer);
        SimMaxSdk::ResetForTesting();
        BannerConfig::Record().bannerTimer = timer;
        auto banner = Started();
        // Indexing creates an empty entry if the unit has none, so the reference is valid even
        // when no parameter was sent.
        const auto& extras = SimMaxSdk::State().unitExtras["banner-unit"];
        if (timer > 0) {
            // The period goes out as text. For 0 and -5 the key must be missing altogether, not
            // sent with that value.
            EXPECT_EQ(extras.at("ad_refresh_seconds"), "10");
        } else {
            EXPECT_EQ(extras.count("ad_refresh_seconds"), 0u);
        }
    }
}

TEST_F(MaxBannerTest, TheSdkEventsReachTheBannerBase) {
    auto banner = Started();
    SimMaxSdk::FailLoad(Format::Banner, "banner-unit");
    // A failed load raises the request count to 1 and the fill that follows takes it back to 0.
    EXPECT_EQ(banner->RequestCount(), 1);
    SimMaxSdk::Fill(Format::Banner, "banner-unit", -1);
    EXPECT_EQ(banner->RequestCount(), 0);
    EXPECT_TRUE(banner->OnScreen());
    EXPECT_EQ(banner->LoadedAdEcpm(), 0) << "a revenue below 0 counts as 0";
    EXPECT_EQ(banner->LoadedAdUnitId(), "banner-unit");
    banner->Deactivate();
    EXPECT_EQ(SimMaxSdk::Banner.Loaded.Count(), 0u) << "the listeners go with the deactivation";
}

TEST_F(MaxBannerTest, TheUnitIsTheMultiMediationOneWhenBannersHaveSeveralMediations) {
    for (bool multiple : {false, true}) {
        // Set before the banner is constructed. The unit can be read without any load, so the
        // choice must not wait for an ad.
        Kovrin::Tamber::Monetization::Ads::BannerMultipleMediation = multiple;
        MaxBannerController banner(max, amazon);
        EXPECT_EQ(banner.LoadedAdUnitId(), multiple ? "banner-multi" : "banner-unit");
    }
}

// A pre-bid SDK that never becomes ready: waits of 0 (one frame), 1, 3, 7 and 15 s, then the request anyway.
TEST_F(MaxBannerTest, ThePrebidWaitsForTheSdkThenRequestsOnceAnyway) {
    MaxBannerController banner(max, amazon);
    MaxBannerController again(max, amazon);  // the same unit: no second pre-bid
    // Constructing the banner is enough to begin the pre-bid. The waits add up to 0 + 1 + 3 + 7 +
    // 15 = 26 s, plus up to half a second each for the frame steps, so 40 s covers them all.
    StepTo(40);
    // Expects exactly six readiness checks, one more than the waits. Checks made by the second
    // banner would raise that number, so this also shows that it never asks.
    ExpectWaits({0, 1, 3, 7, 15});
    const auto& requests = AdI::SimAmazonSdk::State().requests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].slotId, "banner-slot");
    EXPECT_EQ(requests[0].width, 320);
    // The answer to the pre-bid has to be attached to the MAX unit; a request alone would not help
    // the next load.
    EXPECT_EQ(SimMaxSdk::State().unitLocalExtras["banner-unit"].count("amazon_ad_response"), 1u);
}

TEST_F(MaxBannerTest, ATabletWithoutALeaderSlotAsksForALeaderboardOnTheBannerSlot) {
    struct Case {
        std::string leaderSlot;
        std::string slot;
    };
    // With an empty leader slot the request falls back to the banner slot, but the size stays 728
    // x 90: the tablet decides the size, the setting only the slot.
    for (const Case& c : {Case{"", "banner-slot"}, Case{"leader-slot", "leader-slot"}}) {
        SCOPED_TRACE(c.slot);
        // Forgets which units already had their pre-bid. Without it the second case, on the same
        // unit, would make no request.
        MaxBannerController::ResetForTesting();
        AdI::SimAmazonSdk::ResetForTesting();
        MaxSdkUtils::Tablet = true;
        settings->AmazonIOSLeaderSlotUUID = c.leaderSlot;
        // The fixture's own pre-bid SDK is not ready at any finite time by default, so this test
        // needs one that has been started.
        auto ready = std::make_shared<AdI::SimAmazonSdk>();
        ready->Initialize("app");
        MaxBannerController banner(max, ready);
        const auto& requests = AdI::SimAmazonSdk::State().requests;
        ASSERT_EQ(requests.size(), 1u) << "a ready pre-bid SDK is asked at once";
        EXPECT_EQ(requests[0].slotId, c.slot);
        EXPECT_EQ(requests[0].width, 728);
        EXPECT_EQ(requests[0].height, 90);
    }
}

}  // namespace
