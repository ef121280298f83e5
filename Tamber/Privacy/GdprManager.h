#pragma once
// The US-privacy (CCPA) consent of users located in California. The answer is kept twice in the preferences: as the
// SDK's consent status ("TBP.GDPRStatus", a ConsentStatus) and as the IAB US Privacy String ("IABUSPrivacy_String":
// "1YNN" consented, "1NYN" opted out) that ad networks read. The TCF manager marks the status TCFHandled when it
// shows its form.
//
// A first consent request opens the panel when the platform service says the popup applies to the location found by
// the early lookup and no "yes" (or TCF form) is on record; a revisit (forced) opens it whatever the status. The
// waiting routine ends with an answer, or when the panel goes without one (destroyed by its own back button in
// privacy mode counts as cancelled), so a consent flow never waits for a panel that is gone.
//
//   co_await GdprManager::AskConsentIEnumerator(false);
//
// BaseGdprManager is the platform service (placeholder: never applicable); it opens and closes the panel made from
// the settings records' template (DeveloperData.CustomPrivacyTemplate, else ResourceData.PrivacyPanel). Main thread
// only. Log tag "ADS".

#include <memory>
#include <string>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/OnlineServices/GeoLocationAnswer.h"
#include "Tamber/Privacy/ConsentTypes.h"
#include "Tamber/Tools/PlatformFacade.h"

namespace Kovrin::Tamber::Privacy {

namespace Internal {

// The platform service. Its virtual operations are all inline (no key function) and the pure destructor keeps the
// base abstract; this module enters it into the SDK core locator's table (PlatformServiceEntry); every class derived
// from it is concrete.
class BaseGdprManager {
public:
    virtual ~BaseGdprManager() = 0;
    // The popup applies: country exactly "US" and region exactly "CA".
    virtual bool IsGDPRApplicable(const Tools::LocationData& locationData) {
        return locationData.CountryCode == "US" && locationData.Region == "CA";
    }
    virtual void OpenPopup() { OpenPanel(); }
    virtual void ClosePopup() { ClosePanel(); }

protected:
    // The base behaviour: the panel from the settings records' template, and its deferred removal.
    static void OpenPanel();
    static void ClosePanel();
};

inline BaseGdprManager::~BaseGdprManager() = default;

class GdprManagerPlaceholder : public BaseGdprManager {
public:
    bool IsGDPRApplicable(const Tools::LocationData&) override { return false; }
};

}  // namespace Internal

class GdprManager : public Tools::PlatformFacade<Internal::BaseGdprManager> {
public:
    static constexpr const char* GDPR_STATUS_KEY = "TBP.GDPRStatus";
    static constexpr const char* CCPA_STRING_KEY = "IABUSPrivacy_String";
    static constexpr const char* CONSENTED_STRING = "1YNN";
    static constexpr const char* OPTED_OUT_STRING = "1NYN";

    // Early start-up step: asks for the location (4 s at most) and keeps what it delivers.
    static void Init();
    // The popup applies to the known location and no "yes" or TCF form is on record.
    static bool ConsentShouldBeRequested();
    static Engine::RoutineHandle AskConsentAsync(bool forced = false);
    // Opens the panel unless `forced` is false and consent need not be requested; ends with an answer or when the
    // panel is gone without one.
    static Engine::Routine AskConsentIEnumerator(bool forced = false);
    static void OpenPopup();
    static void ApplyConsent();
    static void RevokeConsent();
    static bool HasBeenShownBefore();
    // The US-privacy term of the start-up hold.
    static bool LoaderHoldRequired();
    static ConsentStatus GetStatus();
    static void SetStatus(ConsentStatus status);
    static void SetCCPAString(const std::string& text);

    // The open panel, or null.
    static Engine::GameObject* PrivacyPanel();
    // The location the early lookup delivered (empty before).
    static const Tools::LocationData& LocationData();
    static void ResetForTesting();

private:
    friend class Internal::BaseGdprManager;
    static void OnLocation(const Tools::LocationData& location);
    static void SetPanel(Engine::GameObject* panel);
};

}  // namespace Kovrin::Tamber::Privacy
