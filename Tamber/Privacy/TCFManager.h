#pragma once
// IAB TCF v2 consent through a consent-management platform (CMP, CMP.h). The CMP starts loading in the early
// start-up phase, once the location lookup has answered (at most 4 s); the TCF term of the start-up hold is on while
// it loads and no form was ever closed. A first consent request waits for the load (6 s of unpaused time at most,
// counted from the request and also ended by the start-up hold's own limit), shows the form when it is needed, and
// ends when the form closes or fails; a revisit waits at most 3 s behind the loading blocker and opens the
// platform's privacy-options form. Every outcome is logged as the event "tcf_status" {status (number), value (show
// count), type (CMP name)[, dur, reason]}; closed forms are counted in "DUZ.TCF.ShowCount".
//
// The CMP is GoogleCMP when the remote key "DUZ_consent_manager" is "google", the store is not Arcade, the program
// runs outside the editor and a consent-platform client is installed; otherwise CMPPlaceholder, which needs no form.
//
//   co_await TCFManager::AskConsentAsync(false);
//   if (TCFManager::Status() == TCFStatus::NotNeeded) { ... }
//
// Main thread only; routines run on the SDK routine host. Log tag "PRV".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Privacy/CMP.h"
#include "Tamber/Privacy/ConsentTypes.h"

namespace Kovrin::Tamber::Tools {
struct LocationData;
}

namespace Kovrin::Tamber::Privacy {

class TCFManager {
public:
    using Action = Tools::Listener<>::Function;

    static constexpr float MAX_FORCED_WAIT_TIME = 3.0f;
    static constexpr const char* SHOW_COUNT_KEY = "DUZ.TCF.ShowCount";
    static constexpr const char* CONSENT_MANAGER_KEY = "DUZ_consent_manager";
    static constexpr const char* STATUS_EVENT = "tcf_status";
    static constexpr const char* DEVICE_ID_HASH_EVENT = "device_id_hash";

    TCFManager() = delete;

    // Early start-up step: asks for the location (4 s at most), then loads the CMP.
    static void Init();
    static void LoadCMP();
    // A CMP object exists (not whether its form has loaded).
    static bool IsLoaded();
    // Loads the CMP first when none exists, then starts the forced (revisit) or plain (first request) routine.
    static Engine::RoutineHandle AskConsentAsync(bool forced);
    // The TCF term of the start-up hold: the CMP is loading (or has not answered) and no form was ever closed.
    static bool LoaderHoldRequired();
    static bool HasBeenShownBefore();
    static TCFStatus Status();
    static int GetShowCount();

    static void AddConsentChangeListener(const Action& listener);
    static void RemoveConsentChangeListener(const Action& listener);
    // At once (guarded) when the CMP's form is loaded; otherwise when the CMP reports Loaded.
    static void AddCMPLoadedListener(const Action& listener);
    static void RemoveCMPLoadedListener(const Action& listener);
    // The country of a fresh stored location, else the device region, is in the TCF area.
    static bool IsUserInTCFCountry();
    // The TCF area's country codes ("GB" and "UK" both).
    static const std::vector<std::string>& TCFCountries();

    // The engine's device unique identifier, hashed into "device_id_hash". Settable by the program and by tests;
    // by default the machine id of the Linux host ("/etc/machine-id"), empty when unreadable.
    static inline std::function<std::string()> DeviceUniqueIdentifier;

    // The CMP of the run, or null.
    static BaseCMP* CurrentCMP();
    // Called by the CMP when a form changed the TC string.
    static void RaiseConsentChanged();

    static void ResetForTesting();

private:
    static Engine::Routine AskConsentIEnumerator();
    static Engine::Routine AskForcedConsentIEnumerator();
    static void OnLocation(const Tools::LocationData& location);
    static void Show(float loadTime);
    static void ForcedShow(float loadTime);
    static void OnLoadCompleted(TCFStatus status);
    static void OnFailedToShow();
    static void OnClosed();
    static void AddShowCount();
    static void LogStatusEvent();
    static void LogShownEvent(float loadTime, const char* reason);
    static bool WaitingForForm();
    static void SetLoadingBlocker(bool active);
};

}  // namespace Kovrin::Tamber::Privacy
