/*
 * Asks players who refused tracking to turn it on in the system settings, at moments when a
 * full-screen ad has just been dismissed. Init reads the remote config and subscribes to the
 * dismissal callbacks; each dismissal runs ShowEnableTrackingPopup, which CanShowPopup gates.
 * Choosing the settings adds a pause listener that checks the status on return and, once tracking
 * is authorised, logs the acceptance and unsubscribes. Config and subscription flags live in
 * static state, while the last popup level and the shown and sent flags persist in the
 * preferences.
 */
#include "Tamber/Privacy/NativeConsentBeggar.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/RemoteConfig/ConfigText.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Tools/Localization.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Tools {

using GameData::Analytics;
using GameData::EventParam;
using Privacy::AuthorizationStatus;
using Privacy::NativeConsentManager;

namespace {

// `armed` mirrors whether the two ad callbacks are subscribed, so it changes only together with
// them in SetParamsAndCallbacks and RemoveCallbacks, or on a reset.
struct BeggarState {
    PopupSettings config;
    bool armed = false;
    bool fetchListenerAdded = false;
};

BeggarState& State() {
    static BeggarState state;
    return state;
}

const Engine::TypeRegistrar<Privacy::Internal::BaseNativeConsentBeggar> baseType{
    "Kovrin.Tamber.Privacy.Internal.BaseNativeConsentBeggar", "Tamber"};
const Engine::TypeRegistrar<Privacy::Internal::NativeConsentBeggarPlaceholder, Privacy::Internal::BaseNativeConsentBeggar>
    placeholderType{"Kovrin.Tamber.Privacy.Internal.NativeConsentBeggarPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry nativeConsentBeggarService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::NativeConsentBeggar,
    Engine::TypeOf<Privacy::Internal::BaseNativeConsentBeggar>(),
    Engine::TypeOf<Privacy::Internal::NativeConsentBeggarPlaceholder>()};

// Subscribing and unsubscribing both use these constants, so a removal names the same callback
// that was added.
const auto Dismissed = ENGINE_STATIC_CALLBACK(NativeConsentBeggar::ShowEnableTrackingPopup);
const auto PauseListener = ENGINE_STATIC_CALLBACK(NativeConsentBeggar::TrackAuthorizationStatus);

}  // namespace

// Also runs after a remote-config fetch, which replaces the thresholds that CanShowPopup compares
// against.
void NativeConsentBeggar::ReadConfig() {
    State().config = Core::RemoteConfigManager::GetJsonClass<PopupSettings>(POPUP_PARAM_KEY, PopupSettings{});
}

void NativeConsentBeggar::Init() {
    if (NativeConsentManager::GetAuthorizationStatus() == AuthorizationStatus::Authorized) {
        // An acceptance is credited to the popup only if the popup was shown, and it is logged
        // once. This catches a player who enabled tracking in the settings when the app was
        // restarted before the pause listener could see it.
        if (!IsPopupShown() || IsEventSent()) return;
        LogAccepted();
    }
    SetParamsAndCallbacks();
    BeggarState& s = State();
    // Init can run more than once; the flag keeps the fetch listener from being added again.
    if (!s.fetchListenerAdded) {
        s.fetchListenerAdded = true;
        Core::RemoteConfigManager::AddFetchListener(Listener<>::Function(ENGINE_STATIC_CALLBACK(NativeConsentBeggar::ReadConfig)));
    }
}

void NativeConsentBeggar::SetParamsAndCallbacks() {
    ReadConfig();
    // A negative start_level switches the popup off: -1 unsubscribes and returns, while 0 goes on
    // to subscribe.
    if (State().config.start_level < 0) {
        RemoveCallbacks();
        return;
    }
    RemoveCallbacks();  // armed once, however often this runs
    Monetization::AdCallbacks::OnInterstitialAdDismissedPersistent += Dismissed;
    Monetization::AdCallbacks::OnRewardedInterstitialAdDismissedPersistent += Dismissed;
    State().armed = true;
}

void NativeConsentBeggar::RemoveCallbacks() {
    Monetization::AdCallbacks::OnInterstitialAdDismissedPersistent -= Dismissed;
    Monetization::AdCallbacks::OnRewardedInterstitialAdDismissedPersistent -= Dismissed;
    State().armed = false;
}

// All conditions must hold, and stop_level is exclusive. With start_level 5, interval 3,
// stop_level 20 and the last popup at level 5, progress 7 fails (7 - 5 = 2), 8 passes and 20
// fails. Before the first popup the last level reads as 0, so progress must also reach the
// interval itself.
bool NativeConsentBeggar::CanShowPopup() {
    const PopupSettings& c = State().config;
    const int progress = Core::UserData::GetProgress();
    return NativeConsentManager::GetAuthorizationStatus() == AuthorizationStatus::Denied &&
           NativeConsentManager::IsConsentPopupShownBefore() && progress >= c.start_level &&
           Analytics::GetImpressionCount(GameData::AdType::Inter) >= c.start_inter_count &&
           progress - GetLastPopupLevel() >= c.interval && progress < c.stop_level;
}

void NativeConsentBeggar::ShowEnableTrackingPopup() {
    if (!CanShowPopup()) return;
    // The level and the shown flag are stored before the dialog opens, so a popup still counts if
    // the app is closed without a choice. The stored level also starts the next interval.
    SetLastPopupLevel(Core::UserData::GetProgress());
    SetPopupShown();
    LogPopupEvent(TrackingPopupStatus::Shown);
    const std::string title = Core::ConfigText::ToUpper(Internal::InternalLocalization::GetText("EnableTrackingTitle"));
    const std::string message = Internal::InternalLocalization::GetText("EnableTrackingText");
    Instance().ShowEnableTrackingPopup(title, message, &NativeConsentBeggar::OnGoToSettings,
                                       &NativeConsentBeggar::OnAskLater);
}

void NativeConsentBeggar::OnGoToSettings() {
    LogPopupEvent(TrackingPopupStatus::GoToSettings);
    // The pause reason must be set before the app returns, because TrackAuthorizationStatus
    // ignores a resume that does not carry it.
    Core::AppPauseTracker::NotifyPause(Core::PauseReason::SettingsOpened);
    Core::BaseCallbackHost::AddPauseListener(PauseListener);
}

void NativeConsentBeggar::OnAskLater() { LogPopupEvent(TrackingPopupStatus::AskLater); }

// Acts on the resume that follows a trip to the settings. A pause, or a resume without the
// SettingsOpened reason, leaves the listener in place to wait.
void NativeConsentBeggar::TrackAuthorizationStatus(bool isPaused) {
    if (isPaused) return;
    if (!Core::HasAny(Core::AppPauseTracker::GetPauseReason(), Core::PauseReason::SettingsOpened)) return;
    // Removed before the status is checked, so one trip gives one check whatever its result. If
    // tracking is still refused, the ad callbacks stay subscribed and the popup can return after
    // the interval.
    Core::BaseCallbackHost::RemovePauseListener(PauseListener);
    Core::AppPauseTracker::NotifyResume(Core::PauseReason::SettingsOpened);
    if (NativeConsentManager::GetAuthorizationStatus() == AuthorizationStatus::Authorized) {
        LogAccepted();
        RemoveCallbacks();
    }
}

void NativeConsentBeggar::LogPopupEvent(TrackingPopupStatus status) {
    Analytics::LogEvent(POPUP_EVENT, {EventParam("status", static_cast<std::int32_t>(status))});
}

// The sent flag is kept in the preferences, so Init in a later session does not log the same
// acceptance again.
void NativeConsentBeggar::LogAccepted() {
    Analytics::LogEvent(ACCEPTED_EVENT);
    SetEventSent();
}

int NativeConsentBeggar::GetLastPopupLevel() { return Engine::PlayerPrefs::GetInt(LAST_POPUP_LEVEL_KEY, 0); }
void NativeConsentBeggar::SetLastPopupLevel(int level) { Engine::PlayerPrefs::SetInt(LAST_POPUP_LEVEL_KEY, level); }
// A missing key reads as 0, so both flags start out false; only the value 1 counts as set.
bool NativeConsentBeggar::IsPopupShown() { return Engine::PlayerPrefs::GetInt(POPUP_SHOWN_KEY, 0) == 1; }
void NativeConsentBeggar::SetPopupShown() { Engine::PlayerPrefs::SetInt(POPUP_SHOWN_KEY, 1); }
bool NativeConsentBeggar::IsEventSent() { return Engine::PlayerPrefs::GetInt(EVENT_SENT_KEY, 0) == 1; }
void NativeConsentBeggar::SetEventSent() { Engine::PlayerPrefs::SetInt(EVENT_SENT_KEY, 1); }

const PopupSettings& NativeConsentBeggar::Config() { return State().config; }
bool NativeConsentBeggar::IsArmed() { return State().armed; }

// The callbacks are removed explicitly because replacing the state would leave them subscribed.
// The values in the preferences survive this reset.
void NativeConsentBeggar::ResetForTesting() {
    RemoveCallbacks();
    State() = BeggarState{};
    PlatformFacade<Privacy::Internal::BaseNativeConsentBeggar>::ResetForTesting();
}

namespace {
const Core::StaticStateReset resetForTesting{&NativeConsentBeggar::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Tools
