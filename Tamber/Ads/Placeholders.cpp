/*
 * Answers banner, interstitial and rewarded calls without touching an ad network: each call logs a
 * line, and a Show of an interstitial or rewarded ad also sends the attempt event and calls back.
 * The base classes hold the flow, while derived placeholders change only the code, the texts and
 * the OnShow hook. Banner calls also set two process-wide flags that outlive the placeholder.
 */
#include "Tamber/Ads/Placeholders.h"

#include "Engine/Runtime/Time.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/SuperUser/SuperUser.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {
using Core::Log;
using Core::Internal::Tag;
const Core::StaticStateReset bannerFlagsReset{&BannerPlaceholder::ResetForTesting};

float SecondsSinceStart() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }
}  // namespace

// Create and Destroy set only ManualDestroy, Show and Hide only ManualHide, so the two wishes are
// kept independently.
void BannerPlaceholder::Create() {
    ManualDestroy = false;
    Log::Info(Tag::BNR, Message());
}
void BannerPlaceholder::Destroy() {
    ManualDestroy = true;
    Log::Info(Tag::BNR, Message());
}
void BannerPlaceholder::Show() {
    ManualHide = false;
    Log::Info(Tag::BNR, Message());
}
void BannerPlaceholder::Hide() {
    ManualHide = true;
    Log::Info(Tag::BNR, Message());
}
void BannerPlaceholder::Activate() { Log::Info(Tag::BNR, "Banner component can not be activated"); }
void BannerPlaceholder::Deactivate() { Log::Info(Tag::BNR, "Banner component is already inactive"); }
void BannerPlaceholder::ResetForTesting() {
    // The same values as the initialisers in the header: not destroyed, but hidden until Show is
    // called.
    ManualDestroy = false;
    ManualHide = true;
}

std::string BannerLLPlaceholder::Message() const {
    return "Banner component is not initialized. (Low Level, Required Level: " +
           std::to_string(Ads::BannerMinimumLevel()) + ")";
}

std::string BannerInsufficientDaysPlaceholder::Message() const {
    // The figure is the number of days still missing: a minimum of 3 with 1 day since first open
    // prints 2.
    return "Banner component is not initialized. (Insufficient days since first open, Required Days: " +
           std::to_string(Ads::BannerMinimumDays() - Ads::User.DaysSinceFirstOpen()) +
           ", Required Level: " + std::to_string(Ads::BannerMinimumLevel()) + ")";
}

AdAttemptResult InterstitialPlaceholder::CanShow(const AdConditionModifier*) { return Code(); }

void InterstitialPlaceholder::Show(const ScreenInternal& screenInternal, const std::string& reason,
                                   InterstitialCallback callback, const AdConditionModifier*) {
    Log::Info(Tag::INT, ShowMessage());
    OnShow();
    GameData::Analytics::LogInterAdAttemptEvent(AdType::Inter, screenInternal.ToString(), reason,
                                                static_cast<std::int32_t>(Code()));
    // The callback comes last and runs before Show returns, so the caller must be ready for it
    // during its own call. It gets the same code as the event.
    if (callback) callback(Code());
}

// The wish is only logged, not stored, so unlike the banner flags it is not carried over to a
// later controller.
void InterstitialPlaceholder::SkipNextBgInter(bool) { Log::Info(Tag::INT, ShortMessage()); }
void InterstitialPlaceholder::SetBGInterScreenActive(bool) { Log::Info(Tag::INT, ShortMessage()); }
float InterstitialPlaceholder::TimeSinceLastImpression() const { return SecondsSinceStart(); }
void InterstitialPlaceholder::Activate() { Log::Info(Tag::INT, "Component can not be activated"); }
void InterstitialPlaceholder::Deactivate() { Log::Info(Tag::INT, "Component is already inactive"); }

std::string InterstitialLLPlaceholder::ShowMessage() const {
    return "Component is not initialized. (Low Level, Required Level: " +
           std::to_string(Ads::InterstitialMinimumLevel()) + ")";
}

// Runs once per Show; CanShow does not count as an attempt.
void InterstitialLLPlaceholder::OnShow() { ++Admin::SuperUser::InterStats.LowLevelCount; }

std::string InterstitialInsufficientDaysPlaceholder::ShowMessage() const {
    return "Component is not initialized. (Insufficient days since first open, Required Days: " +
           std::to_string(Ads::InterstitialMinimumDays() - Ads::User.DaysSinceFirstOpen()) + ")";
}

void RewardedPlaceholder::Show(const ScreenInternal& screenInternal, const std::string& reason,
                               RewardedCallback callback) {
    Log::Info(Tag::RWD, "Component is not initialized");
    GameData::Analytics::LogRewardedAdAttemptEvent(AdType::Rewarded, screenInternal.ToString(), reason,
                                                   static_cast<std::int32_t>(RewardedAttemptResult::NotReady));
    // IsReady returns true here, yet the answer is NotReady, so a caller must grant a reward by
    // this result and not by readiness.
    if (callback) callback(RewardedAttemptResult::NotReady);
}
float RewardedPlaceholder::TimeSinceLastImpression() const { return SecondsSinceStart(); }
void RewardedPlaceholder::Activate() { Log::Info(Tag::RWD, "Component can not be activated"); }
void RewardedPlaceholder::Deactivate() { Log::Info(Tag::RWD, "Component is already inactive"); }

}  // namespace Kovrin::Tamber::Monetization::Internal
