#pragma once
// The standard analytics record that reports the ad flow's state, for Analytics::LogCommonEvent:
//   WheelMissedEvent "wheel_missed" {isRewardedReady}: 1 when the rewarded-or-interstitial chooser has an ad ready
//     (Ads::RewardedInter().IsReady()), -1 otherwise, read when the record is made.
//
//   Analytics::LogCommonEvent(WheelMissedEvent());

#include <cstdint>

#include "Tamber/Analytics/CommonEvents.h"

namespace Kovrin::Tamber::GameData {

struct WheelMissedEvent : CommonEventBase {
    WheelMissedEvent();
    std::int32_t isRewardedReady;
    const char* eventName() const override { return "wheel_missed"; }
    void Fields(CommonEventFields& w) const override { w("isRewardedReady", isRewardedReady); }
};

}  // namespace Kovrin::Tamber::GameData
