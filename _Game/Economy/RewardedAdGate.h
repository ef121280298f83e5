#pragma once
// The game's one door to rewarded ads: whether the SDK's rewarded-or-interstitial ad is ready, and showing it. The
// gate keeps no state, checks no readiness before Show and logs nothing; each caller tests IsRewardedReady() first
// and logs its own outcome. The SDK calls the callback once with the outcome: SUCCESS (1) when the reward is earned,
// a negative reason otherwise.
//
// The ad back-end is reached through two hooks, ReadinessHook and ShowHook, which the ad flow sets when it starts
// (tests set them directly). Without them no ad is ready, and Show answers NOT_READY at once.

#include <functional>
#include <string>
#include <string_view>

namespace Lexaline::Economy {

class RewardedAdGate {
public:
    using Callback = std::function<void(int result)>;
    static constexpr int SUCCESS = 1;
    static constexpr int NOT_READY = -1;

    static bool IsReady() { return IsRewardedReady(); }
    static bool IsRewardedReady() { return ReadinessHook ? ReadinessHook() : false; }
    static void Show(std::string_view screenName, std::string_view reason, const Callback& callback) {
        ShowRewarded(screenName, reason, callback);
    }
    static void ShowRewarded(std::string_view screenName, std::string_view reason, const Callback& callback);

    static inline std::function<bool()> ReadinessHook;
    static inline std::function<void(const std::string& screenName, const std::string& reason, Callback callback)>
        ShowHook;
};

}  // namespace Lexaline::Economy
