/*
 * Checks small services of the SDK core while no server has answered: remote configuration hands
 * back the caller's default, a time request completes inside the call, and admin mode follows the
 * build flags. The tests write static state directly and read it back through the services; the
 * fixture resets the build flags before and after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Tamber/Neighbours/OnlineServices.h"
#include "Tamber/Neighbours/RemoteConfig.h"
#include "Tamber/Neighbours/SuperUser.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Core;
namespace Tools = Kovrin::Tamber::Tools;

class NeighboursTest : public Testing::SdkTest {};

struct Params {
    int interval = 5;
};

TEST_F(NeighboursTest, RemoteConfigurationAnswersDefaultsAndItsFetchHasEnded) {
    RemoteConfigManager::EarlyInit();
    ASSERT_TRUE(RemoteConfigManager::FetchStatus.has_value());  // the start-up hold does not wait for a fetch
    EXPECT_FALSE(*RemoteConfigManager::FetchStatus);
    EXPECT_EQ(RemoteConfigManager::GetJsonClass<Params>("DUZ_network_connectivity", Params{7}).interval, 7);
}

TEST_F(NeighboursTest, AServerTimeRequestCallsBackAtOnceUnderGuard) {
    int calls = 0;
    DateTimeAPI::RequestDateTimeInfoAsync(Tools::Listener<>::Function::Lambda([&] { ++calls; }, "OnTime"), 4);
    // No frame is run in between: the listener has been called before the request returns.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(DateTimeAPI::IsServerBased());
    // The exception must stay inside the request: if it escaped, the test would end here and never
    // reach the log check.
    DateTimeAPI::RequestDateTimeInfoAsync(
        Tools::Listener<>::Function::Lambda([] { throw std::runtime_error("late"); }, "OnTime"), 4);
    EXPECT_TRUE(log.Contains("TAMBER/EXEC: OnTime method is broken."));
    EXPECT_EQ(DateTimeAPI::UtcNow(), driver.Clock().UtcNow());
}

TEST_F(NeighboursTest, AdminModeIsOnInTheEditorAndInDevelopmentBuilds) {
    struct Case {
        bool editor;
        bool debug;
        bool active;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        Engine::BuildInfo::Current().isEditor = c.editor;
        Initializer::IsDebug = c.debug;
        EXPECT_EQ(SuperUser::IsActive(), c.active) << c.editor << c.debug;
    }
}

}  // namespace
