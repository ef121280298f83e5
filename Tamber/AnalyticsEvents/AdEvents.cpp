/*
 * Turns the chooser's readiness into 1 or -1, never 0, while the record is constructed.
 */
#include "Tamber/AnalyticsEvents/AdEvents.h"

#include "Tamber/Ads/Ads.h"

namespace Kovrin::Tamber::GameData {

WheelMissedEvent::WheelMissedEvent() : isRewardedReady(Monetization::Ads::RewardedInter().IsReady() ? 1 : -1) {}

}  // namespace Kovrin::Tamber::GameData
