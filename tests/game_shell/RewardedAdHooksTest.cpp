// The game's rewarded-ad gate after the program's start-up: its hooks reach the SDK's rewarded-or-interstitial
// chooser, which on the offline desktop start-up stands on the placeholder components.

#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Tamber/Ads/Ads.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using Kovrin::Tamber::Monetization::Ads;
using Lexaline::Economy::RewardedAdGate;

class RewardedAdHooksTest : public ShellTesting::ShellTest {
protected:
    // The hooks are static and outlive the fixture, so they are emptied here; otherwise later
    // tests in the same process would still find the ones set by this start-up.
    ~RewardedAdHooksTest() override {
        RewardedAdGate::ReadinessHook = nullptr;
        RewardedAdGate::ShowHook = nullptr;
    }
};

TEST_F(RewardedAdHooksTest, TheProjectStartUpPointsTheGateAtTheRewardedOrInterstitialChooser) {
    // Emptied before the boot, so the two assertions on the hooks pass only if this start-up
    // filled them.
    RewardedAdGate::ReadinessHook = nullptr;
    RewardedAdGate::ShowHook = nullptr;
    Lexaline::Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();
    driver.Step();
    ASSERT_NE(Engine::GameObject::Find("ProjectContext"), nullptr);
    ASSERT_TRUE(RewardedAdGate::ReadinessHook);
    ASSERT_TRUE(RewardedAdGate::ShowHook);
    EXPECT_EQ(RewardedAdGate::IsRewardedReady(), Ads::RewardedInter().IsReady());

    std::vector<int> viaGate, direct;
    // Unknown first, so the RewardedInter value checked below has to come from the gate's call.
    // The direct call follows that check because it could set the same value.
    Ads::LastShownFullscreenAdType = Kovrin::Tamber::GameData::AdType::Unknown;
    RewardedAdGate::Show("Game", "hint", [&](int result) { viaGate.push_back(result); });
    EXPECT_EQ(Ads::LastShownFullscreenAdType, Kovrin::Tamber::GameData::AdType::RewardedInter);
    // The same request without the gate; the cast brings its result to the gate's int so the two
    // lists can be compared.
    Ads::RewardedInter().Show(Kovrin::Tamber::GameData::ScreenInternal("Game"), "hint",
                              [&](Kovrin::Tamber::Monetization::RewardedAttemptResult r) {
                                  direct.push_back(static_cast<int>(r));
                              });
    // Asserted before front() is read, which is undefined on an empty vector.
    ASSERT_EQ(viaGate.size(), 1u) << "the placeholder answers at once";
    EXPECT_EQ(viaGate, direct);
    EXPECT_NE(viaGate.front(), RewardedAdGate::SUCCESS) << "no ad on the offline placeholders";
}

}  // namespace
