#include <gtest/gtest.h>

#include "Engine/Core/Callback.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Lifecycle/PeriodicUpdater.h"
#include "Tamber/Settings/BackButtonHelper.h"
#include "Tamber/Startup/Initializer.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

using namespace Kovrin::Tamber::Core;

struct Listener {
    void OnTick(float) {}
    void OnBack() {}
};

using StaticStateTest = StartupTesting::StartupTest;

// Each service registers its own reset, so the one call reaches the start-up, the lifecycle services and the settings
// alike; none of them is named by a fixture.
TEST_F(StaticStateTest, OneCallResetsTheServicesOfEveryModule) {
    Listener listener;
    Initializer::SetMaxInitialWaitTime(9);
    Initializer::IsDebug = true;
    PeriodicUpdater::AddPeriodicUpdateListener(ENGINE_CALLBACK(&listener, Listener, OnTick), 1, false,
                                               PauseReason::None);
    BackButtonHelper::SetBackButtonListener(ENGINE_CALLBACK(&listener, Listener, OnBack));
    ASSERT_FLOAT_EQ(Initializer::MaxInitialWaitTime(), 9);
    ASSERT_EQ(PeriodicUpdater::Count(), 1u);
    ASSERT_TRUE(BackButtonHelper::IsListening());

    StaticState::ResetAllForTesting();

    EXPECT_FLOAT_EQ(Initializer::MaxInitialWaitTime(), 6);
    EXPECT_FALSE(Initializer::IsDebug);
    EXPECT_EQ(PeriodicUpdater::Count(), 0u);
    EXPECT_FALSE(BackButtonHelper::IsListening());
}

}  // namespace
