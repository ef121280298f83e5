// The hint price against the remote value and the fetch timing; the rewarded-ad gate over its hooks.

#include <optional>

#include "_Game/Economy/HintCoinPriceProvider.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "tests/game_economy/EconomyFixture.h"

namespace {

using namespace EconomyTesting;
using Lexaline::Economy::HintCoinPriceProvider;
using Lexaline::Economy::RewardedAdGate;
using Lexaline::GameplayContracts::Economy::IHintCoinPriceProvider;

class HintPriceTest : public EconomyTest {
protected:
    // Returns the price as it stands right after creation, before a pending fetch is completed, so
    // the remote value must be set before this call.
    int StartPrice() {
        Start([](Context& c) {
            c.Register<HintCoinPriceProvider>().To<IHintCoinPriceProvider>().FromNew().NonLazy();
        });
        return Price();
    }
    int Price() { return Get<IHintCoinPriceProvider>()->HintCoinPrice(); }
};

// The provider starts from 80 and takes the remote value once, at creation if the fetch has
// already ended or else when it succeeds.
TEST_F(HintPriceTest, RemoteValueIsAppliedAtTheFetchEndAndNeverNegative) {
    struct Case {
        // An empty optional leaves the key unset, which differs from the "many" row, where the key
        // is set but is no number. Both keep 80.
        std::optional<const char*> remote;
        Fetch fetch;
        int atCreation, afterFetch;
    };
    // A negative price becomes 0 instead of falling back to 80, so "-10" makes the hint free while
    // "many" is ignored.
    const Case cases[] = {
        {std::nullopt, Fetch::EndedBefore, 80, 80}, {"120", Fetch::EndedBefore, 120, 120},
        {"-10", Fetch::EndedBefore, 0, 0},          {"120", Fetch::PendingThenSuccess, 80, 120},
        {"-10", Fetch::PendingThenSuccess, 80, 0},  {"120", Fetch::PendingThenFailure, 80, 80},
        {"many", Fetch::EndedBefore, 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.remote.value_or("none")) + " " + std::to_string(static_cast<int>(c.fetch)));
        RemoteConfigManager::ResetForTesting();
        if (c.remote) RemoteConfigManager::Values["hint_coin_price"] = *c.remote;
        if (c.fetch == Fetch::EndedBefore) RemoteConfigManager::FetchStatus = false;  // failed, yet ended
        EXPECT_EQ(StartPrice(), c.atCreation);
        if (c.fetch != Fetch::EndedBefore) RemoteConfigManager::CompleteFetch(c.fetch == Fetch::PendingThenSuccess);
        EXPECT_EQ(Price(), c.afterFetch);
        // The step ran at most once: a later successful fetch with another value changes nothing once applied.
        RemoteConfigManager::Values["hint_coin_price"] = "55";
        RemoteConfigManager::CompleteFetch(true);
        // A fetch that failed while pending has not used up the step, so the later success applies
        // 55. In the other rows it already ran, even where it ended at 80 for want of a usable
        // value.
        EXPECT_EQ(Price(), c.fetch == Fetch::PendingThenFailure ? 55 : c.afterFetch);
        // The provider goes away before the next row resets the remote state and starts a new one.
        context->Teardown();
        context.reset();
    }
}

// The hooks are static, so the test clears them first to be independent of what ran before.
TEST(RewardedAdGateTest, AsksTheHooksAndAnswersNotReadyWithoutThem) {
    RewardedAdGate::ReadinessHook = nullptr;
    RewardedAdGate::ShowHook = nullptr;
    EXPECT_FALSE(RewardedAdGate::IsReady());
    std::vector<int> results;
    // Without a show hook the callback still runs, at once and with NOT_READY, so a caller waiting
    // for an answer is not left hanging.
    RewardedAdGate::Show("Game", "daily_gift", [&](int result) { results.push_back(result); });
    EXPECT_EQ(results, std::vector<int>{RewardedAdGate::NOT_READY});

    bool ready = true;
    std::vector<std::string> shown;
    // Captured by reference, so flipping the local variable changes the next answer.
    RewardedAdGate::ReadinessHook = [&] { return ready; };
    RewardedAdGate::ShowHook = [&](const std::string& screen, const std::string& reason,
                                   RewardedAdGate::Callback callback) {
        shown.push_back(screen + "/" + reason);
        callback(RewardedAdGate::SUCCESS);
    };
    // Both readiness calls give the hook's answer; neither remembers an earlier one.
    EXPECT_TRUE(RewardedAdGate::IsRewardedReady());
    ready = false;
    EXPECT_FALSE(RewardedAdGate::IsReady());
    // The hook is shown to run although ready is false at this point, so callers must ask for
    // readiness themselves.
    RewardedAdGate::Show("Game", "in_game_rewarded", [&](int result) { results.push_back(result); });
    EXPECT_EQ(shown, std::vector<std::string>{"Game/in_game_rewarded"});  // no readiness check of its own
    EXPECT_EQ(results, (std::vector<int>{RewardedAdGate::NOT_READY, RewardedAdGate::SUCCESS}));
    // The lambdas refer to locals of this test and must be removed before those go out of scope.
    RewardedAdGate::ReadinessHook = nullptr;
    RewardedAdGate::ShowHook = nullptr;
}

}  // namespace
