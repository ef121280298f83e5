// The simulated network's banner: its scripted fills and failures on the simulated clock, the refresh it runs by
// itself, and its stand-in view.

#include <gmock/gmock.h>

#include "Engine/Runtime/GameObject.h"
#include "Tamber/SimAds/SimAds.h"
#include "Tamber/SimAds/SimBanner.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "tests/tamber_banner/BannerFixture.h"

namespace {

using namespace BannerTesting;

class SimBannerTest : public BannerTest {
protected:
    // The clock reads this fixture's own field, so simulated time stands still until a test moves
    // it.
    SimBannerTest() { AdI::SimAds::Now = [this] { return now; }; }
    ~SimBannerTest() override {
        // The banner goes while the test clock is still valid. The clock is then replaced, because
        // the lambda holds a pointer to this fixture.
        sim.reset();
        AdI::SimAds::Now = [] { return Engine::Time::RealtimeSinceStartup(); };
    }
    AdI::SimBanner& MakeSim() {
        sim = std::make_shared<AdI::SimBanner>(script);
        sim->Initialize();
        return *sim;
    }
    // Moving the time does nothing by itself; the poll lets the banner act on it.
    void At(double seconds) {
        now = seconds;
        sim->Poll();
    }

    double now = 0;
    AdI::SimBannerScript script;
    std::shared_ptr<AdI::SimBanner> sim;
};

TEST_F(SimBannerTest, ACreatedBannerFillsAfterItsLatencyAndRefreshesItselfAtTheRecordsInterval) {
    // A fill worth 3.0 eCPM after a latency of 2 seconds.
    script = {true, 3.0, 2.0};
    AdI::SimBanner& b = MakeSim();
    b.Show();
    EXPECT_EQ(b.networkRefreshRate, 10) << "the record's timer";
    At(1.9);
    EXPECT_FALSE(b.OnScreen());
    At(2.0);
    EXPECT_TRUE(b.OnScreen());
    EXPECT_TRUE(b.viewVisible);
    ASSERT_NE(b.View(), nullptr);
    EXPECT_TRUE(b.View()->ActiveSelf());
    EXPECT_DOUBLE_EQ(b.LoadedAdEcpm(), 3.0);
    EXPECT_EQ(Kovrin::Tamber::Admin::SuperUser::BannerStats.ImpressionCount, 1);

    // The fill at 2 plus the interval of 10 puts the reload at 12, and the latency of 2 puts the
    // second impression at 14.
    At(11.9);
    At(12.0);  // the network's own reload starts ...
    At(14.0);  // ... and fills after the latency
    EXPECT_EQ(Kovrin::Tamber::Admin::SuperUser::BannerStats.ImpressionCount, 2);
    EXPECT_EQ(b.creates, 1) << "a refresh is the network's, not a new create";
}

TEST_F(SimBannerTest, AScriptedNoFillIsReportedAndTriedAgainAtTheNextRefresh) {
    // Without latency the failure arrives at the first poll, at 0.1, so the next request is due 10
    // seconds later, at 10.1.
    script = {false, 1.0, 0.0};
    AdI::SimBanner& b = MakeSim();
    b.Show();
    At(0.1);
    EXPECT_EQ(b.RequestCount(), 1);
    EXPECT_EQ(Kovrin::Tamber::Admin::SuperUser::BannerStats.NoFillCount, 1);
    EXPECT_TRUE(Logged("Failed to load: simulated no fill"));
    At(10.1);
    At(10.2);
    EXPECT_EQ(b.RequestCount(), 2);
    EXPECT_FALSE(b.OnScreen());
}

TEST_F(SimBannerTest, ADestroyedBannerAnswersNothingAndItsViewGoes) {
    AdI::SimBanner& b = MakeSim();
    b.Show();
    b.Destroy();
    At(1);
    EXPECT_FALSE(b.IsLoaded());
    EXPECT_FALSE(b.viewExists);
    EXPECT_FALSE(b.View()->ActiveSelf());
    // Creating it again is enough to bring the banner back on screen: the earlier Show still holds
    // after Destroy.
    b.Create();
    At(2);
    EXPECT_TRUE(b.OnScreen());
}

}  // namespace
