#pragma once
// The platform's app-tracking authorisation, run in the early start-up phase. Where no system prompt is needed (the
// platform service says so; always on Android and Linux) it fetches the advertising id and starts the start-up hold
// at once. Where one is needed it shows a pre-prompt of the SDK when the settings record asks for one (a template
// picked at random from the developer's list, else from the SDK's; with no template at all the system prompt is
// requested directly), then the system prompt; the answer logs "att_status_changed" and runs the status listeners,
// each guarded, which fetch the advertising id and start the hold.
//
//   NativeConsentManager::AddAuthorizationStatusChangedListener(ENGINE_CALLBACK(this, Ads, OnTracking));
//
// BaseNativeConsent is the platform service (placeholder: authorised, advertising id "default"). The advertising id
// reaches the log by its first four characters only. Main thread only; log tag "ADS".

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Tamber/Core/Listener.h"
#include "Tamber/Privacy/ConsentTypes.h"
#include "Tamber/Settings/SettingsValues.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Privacy {

namespace Internal {

// Every operation is inline (no key function); this module enters the abstract type into the SDK core locator's
// table (PlatformServiceEntry), so the core never names it.
class BaseNativeConsent {
public:
    using StatusCallback = std::function<void(AuthorizationStatus)>;
    // (advertising id, tracking enabled, error text)
    using AdIdCallback = std::function<void(const std::string&, bool, const std::string&)>;

    virtual ~BaseNativeConsent() = default;
    virtual AuthorizationStatus GetAuthorizationStatus() = 0;
    // The platform's own flow has finished.
    virtual bool FlowCompleted() { return true; }
    virtual void GetAdIdAsync(AdIdCallback callback) = 0;
    virtual void UpdateConversionValue(int value) { (void)value; }
    // The platform needs a system tracking prompt.
    virtual bool PromptRequired() { return false; }
    // Shows the system prompt; calls back with the answer. The base answers Authorized at once (guarded).
    virtual void NativeConsentOptIn(StatusCallback callback) { AnswerAuthorized(std::move(callback)); }
    // The system prompt was shown on an earlier occasion.
    virtual bool IsPopupShownBefore() { return false; }
    virtual void OpenSettings() {}

protected:
    static void AnswerAuthorized(StatusCallback callback);
};

class NativeConsentPlaceholder : public BaseNativeConsent {
public:
    static constexpr const char* PlaceholderAdId = "default";
    AuthorizationStatus GetAuthorizationStatus() override { return AuthorizationStatus::Authorized; }
    void GetAdIdAsync(AdIdCallback callback) override {
        if (callback) callback(PlaceholderAdId, true, "");
    }
};

}  // namespace Internal

class NativeConsentManager : public Tools::PlatformFacade<Internal::BaseNativeConsent> {
public:
    using StatusListener = Tools::Listener<AuthorizationStatus>::Function;

    static constexpr const char* ATT_STATUS_CHANGED_EVENT_KEY = "att_status_changed";
    static constexpr const char* PRE_ATT_SHOWN_EVENT_KEY = "pre_att_shown";

    // Early start-up step (called by PrivacyManager::Init).
    static void Init();
    static AuthorizationStatus GetAuthorizationStatus();
    // Unanswered system prompt: NotDetermined, the platform flow not completed, and not the Arcade store.
    static bool LoaderHoldRequired();
    // Kept until the prompt is answered on a prompt platform; otherwise called at once with the current status
    // (Authorized on the Arcade store).
    static void AddAuthorizationStatusChangedListener(const StatusListener& listener);
    static void RemoveAuthorizationStatusChangedListener(const StatusListener& listener);
    // Logs "att_status_changed" {status, popupId}, then calls the listeners one by one, each guarded.
    static void InvokeAuthorizationStatusChanged(AuthorizationStatus status);
    static void HandleAdvertisingIdentifierCallback(const std::string& advertisingId, bool trackingEnabled,
                                                    const std::string& errorMsg);
    static void UpdateConversionValue(int value);
    static void OpenSettingsIfDeclined();
    static bool IsConsentPopupShownBefore();
    // Shows a pre-prompt whose "continue" runs the callback (guarded) and removes the pre-prompt; without any
    // template the callback runs at once.
    static void ShowPreATTPopup(std::function<void()> callback);
    // A uniformly random template of the list; remembers its name as the pre-prompt id.
    static Core::TemplateRef GetPreATTTemplate(const std::vector<Core::TemplateRef>& templates);
    // The name of the pre-prompt template shown (empty before).
    static const std::string& PreATTTemplateId();

    static void ResetForTesting();

private:
    static void FetchAdId(AuthorizationStatus status);
    static void StartHold(AuthorizationStatus status);
    static void OptIn();
};

}  // namespace Kovrin::Tamber::Privacy
