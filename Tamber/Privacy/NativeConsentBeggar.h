#pragma once
// The tracking re-ask: after an interstitial or a rewarded interstitial is dismissed it asks a user who denied
// tracking (after the system prompt was shown) to enable it in the system settings, within the limits of the remote
// record "DUZ_tracking_enable_popup" {start_level, start_inter_count, interval, stop_level} (absent or unreadable:
// all -1, re-ask off). It is armed by the post-consent start-up step for the rest of the run (not at all when
// start_level is below 0 then) and disarms itself once tracking is found enabled after a visit to the settings.
//
// Events "tracking_enable_popup" {status: 0 shown, 1 go to settings, -1 ask later} and, once per install,
// "tracking_popup_accepted". Preferences "DUZ.TrackingPopup.LastLevel", ".Shown", ".EventSent".
//
// BaseNativeConsentBeggar is the platform's dialog (placeholder: nothing). Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Privacy::Internal {

class BaseNativeConsentBeggar {
public:
    virtual ~BaseNativeConsentBeggar() = default;
    // A dialog with a go-to-settings (positive) and an ask-later (negative) button.
    virtual void ShowEnableTrackingPopup(const std::string& title, const std::string& message,
                                         std::function<void()> positiveCallback,
                                         std::function<void()> negativeCallback) = 0;
};

class NativeConsentBeggarPlaceholder : public BaseNativeConsentBeggar {
public:
    void ShowEnableTrackingPopup(const std::string&, const std::string&, std::function<void()>,
                                 std::function<void()>) override {}
};

}  // namespace Kovrin::Tamber::Privacy::Internal

namespace Kovrin::Tamber::Tools {

enum class TrackingPopupStatus : std::int32_t { AskLater = -1, Shown = 0, GoToSettings = 1, ATTEnabled = 2 };

struct PopupSettings {
    std::int32_t start_level = -1;
    std::int32_t start_inter_count = -1;
    std::int32_t interval = -1;
    std::int32_t stop_level = -1;

    TAMBER_JSON_RECORD(PopupSettings, TAMBER_JSON_FIELD(start_level), TAMBER_JSON_FIELD(start_inter_count),
                       TAMBER_JSON_FIELD(interval), TAMBER_JSON_FIELD(stop_level))
};

class NativeConsentBeggar : public PlatformFacade<Privacy::Internal::BaseNativeConsentBeggar> {
public:
    static constexpr const char* POPUP_PARAM_KEY = "DUZ_tracking_enable_popup";
    static constexpr const char* LAST_POPUP_LEVEL_KEY = "DUZ.TrackingPopup.LastLevel";
    static constexpr const char* POPUP_SHOWN_KEY = "DUZ.TrackingPopup.Shown";
    static constexpr const char* EVENT_SENT_KEY = "DUZ.TrackingPopup.EventSent";
    static constexpr const char* POPUP_EVENT = "tracking_enable_popup";
    static constexpr const char* ACCEPTED_EVENT = "tracking_popup_accepted";

    // Post-consent start-up step.
    static void Init();
    static void SetParamsAndCallbacks();
    static void RemoveCallbacks();
    static bool CanShowPopup();
    // After each dismissed interstitial or rewarded interstitial.
    static void ShowEnableTrackingPopup();
    // The application's own pause listener while the settings are open.
    static void TrackAuthorizationStatus(bool isPaused);

    static int GetLastPopupLevel();
    static void SetLastPopupLevel(int level);
    static bool IsPopupShown();
    static void SetPopupShown();
    static bool IsEventSent();
    static void SetEventSent();

    // The limits in force.
    static const PopupSettings& Config();
    // Whether the dismissal listeners are subscribed.
    static bool IsArmed();

    static void ResetForTesting();

private:
    static void ReadConfig();
    static void OnGoToSettings();
    static void OnAskLater();
    static void LogPopupEvent(TrackingPopupStatus status);
    static void LogAccepted();
};

}  // namespace Kovrin::Tamber::Tools
