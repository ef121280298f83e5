// The ad callback lists: plain lists emptied at scene unload, last-occurrence removal, duplicates, raise order.

#include <string>
#include <vector>

#include "tests/tamber_ads/AdsFixture.h"

namespace {

using namespace AdsTesting;
using Ad::AdCallbacks;
using Revenue = AdCallbacks::RevenueFunction;
using Dismiss = AdCallbacks::DismissFunction;

// Adds listeners to the static lists of AdCallbacks, raises events and compares what ran, and in
// which order. There are plain lists, which a scene unload empties, and persistent ones, which
// stay until their listeners are removed. Named makes a revenue listener that appends "name:value"
// to `calls`, with the six decimals of std::to_string, so one vector shows the order across
// several lists.
class CallbacksTest : public AdsTest {
protected:
    Revenue Named(const char* name) {
        return Revenue::Lambda([this, name](float r) { calls.push_back(std::string(name) + ":" + std::to_string(r)); },
                               name);
    }
    std::vector<std::string> calls;
};

TEST_F(CallbacksTest, PlainListsAreEmptiedAtSceneUnloadAndPersistentOnesStay) {
    int plain = 0, persistent = 0;
    AdCallbacks::AddRewardedAdDismissedListener(Dismiss::Lambda([&] { ++plain; }));
    AdCallbacks::AddPersistentRewardedAdDismissedListener(Dismiss::Lambda([&] { ++persistent; }));
    AdCallbacks::AddRewardedAdLoadListener(Named("plainLoad"));
    AdCallbacks::RaiseRewardedAdDismissed();
    EXPECT_EQ(plain, 1);

    Engine::SceneManager::LoadScene("B");
    // LoadScene only asks for the change; these frames let the old scene unload, which is what
    // empties the plain lists.
    driver.Step(2);
    AdCallbacks::RaiseRewardedAdDismissed();
    AdCallbacks::RaiseRewardedAdLoaded(0.5f);
    EXPECT_EQ(plain, 1) << "the plain listener went with the scene";
    EXPECT_EQ(persistent, 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(CallbacksTest, DuplicatesRunTwiceAndRemovalTakesTheLastOccurrence) {
    const Revenue a = Named("a"), b = Named("b");
    AdCallbacks::AddPersistentRewardedAdLoadListener(a);
    AdCallbacks::AddPersistentRewardedAdLoadListener(b);
    AdCallbacks::AddPersistentRewardedAdLoadListener(a);
    // Removing a listener that is not in the list does nothing, so the count stays at 3.
    AdCallbacks::RemovePersistentRewardedAdLoadListener(Named("never added"));
    EXPECT_EQ(AdCallbacks::OnRewardedAdLoadPersistent.Count(), 3u);
    // From a, b, a the last entry goes and a, b is left. Taking the first one instead would leave
    // b, a, and the order checked below would differ.
    AdCallbacks::RemovePersistentRewardedAdLoadListener(a);
    AdCallbacks::RaiseRewardedAdLoaded(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1.000000", "b:1.000000"}));
    AdCallbacks::RemovePersistentRewardedAdLoadListener(a);
    AdCallbacks::RemovePersistentRewardedAdLoadListener(b);
    EXPECT_FALSE(AdCallbacks::OnRewardedAdLoadPersistent) << "an emptied list is no list";
}

TEST_F(CallbacksTest, LoadsAlsoRaiseTheRewardedOrInterstitialListsInOrderAndAFailureDoesNotStopThem) {
    AdCallbacks::AddPersistentRewardedInterAdLoadListener(Named("riPersistent"));
    AdCallbacks::AddRewardedInterAdLoadListener(Named("riPlain"));
    // Placed ahead of "inter" in the same list, so its exception would keep that listener and both
    // rewarded-inter lists from running if it were not caught for each listener.
    AdCallbacks::AddPersistentInterstitialAdLoadListener(
        Revenue::Lambda([](float) { throw std::runtime_error("listener failed"); }, "Failing"));
    AdCallbacks::AddPersistentInterstitialAdLoadListener(Named("inter"));
    AdCallbacks::RaiseInterstitialAdLoaded(0.25f);
    // The ad's own list runs first, then the plain rewarded-inter list, then the persistent one.
    // The persistent listener was added first, so the order comes from the lists and not from the
    // time of adding.
    EXPECT_EQ(calls, (std::vector<std::string>{"inter:0.250000", "riPlain:0.250000", "riPersistent:0.250000"}));
    calls.clear();
    AdCallbacks::RaiseRewardedAdLoaded(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"riPlain:0.500000", "riPersistent:0.500000"}));
}

}  // namespace
