#pragma once
// The front of the consent flow: when consent is asked, which form the user sees, and when the post-consent
// start-up step runs. A first request (one per run, plus the level-based repeat) shows, in a build with ads, the TCF
// form when the consent platform asks for it, else the US-privacy popup where it applies; in a build without ads the
// privacy notice. It ends with the post-consent step (once per run), whatever the answer. A revisit opens the form
// the user answered before, or the privacy-policy page.
//
// A first request starts at the first of: the start-up hold routine seeing the privacy term false; the launch scene
// unloading (at once once 5 s have passed since Init or when the term is false, else when the 5 s are up); the
// player reaching the remote progress "DUZ_privacy_required_progress" (default 5) without ever having answered a
// form. A consent routine started while another runs ends at once.
//
//   co_await PrivacyManager::AskConsentAsync();         // the start-up hold routine
//   if (!PrivacyManager::LoaderHoldRequired()) { ... }
//
// Also keeps the last advertising id ("DUZ.LastIDFA") and opens the privacy-policy page. Main thread only; routines
// on the SDK routine host. Log tag "PRV".

#include <functional>
#include <string>

#include "Engine/Runtime/Routine.h"
#include "Tamber/Privacy/ConsentTypes.h"

namespace Engine {
struct Scene;
}

namespace Kovrin::Tamber::Privacy {

class PrivacyManager {
public:
    static constexpr const char* LAST_IDFA_KEY = "DUZ.LastIDFA";
    static constexpr const char* REQUIRED_PROGRESS_KEY = "DUZ_privacy_required_progress";

    PrivacyManager() = delete;

    // Early start-up step.
    static void Init();
    // Starts the consent routine as a first request; the handle ends with it.
    static Engine::RoutineHandle AskConsentAsync();
    // Starts the consent routine as a revisit (a privacy-settings button's entry point).
    static void ReopenPrivacyView();
    // The privacy term of the start-up hold.
    static bool LoaderHoldRequired();
    // True until a first request starts; true again through the level-based request.
    static inline bool IsFirstRequest = true;
    static AuthorizationStatus GetAuthorizationStatus();
    // Opens TamberData.PrivacyPolicy with the URL opener.
    static void OpenPrivacyPolicyURL();
    static std::string GetIDFA();
    static void SetIDFA(const std::string& value);

    // Opens a web page on the platform. Set by the program; unset, the address is only logged. Tests record it.
    static inline std::function<void(const std::string&)> UrlOpener;
    // A consent routine is under way.
    static bool ConsentFlowRunning();

    static void ResetForTesting();

private:
    static void OnUserProgress(int progress);
    static void OnSceneUnloaded(const Engine::Scene& scene);
    static void AskConsentInternal(bool isRevisiting);
    static Engine::Routine AskConsentIEnumerator(bool isRevisiting);
    static Engine::Routine FirstRequest();
    static Engine::Routine Revisit();
};

}  // namespace Kovrin::Tamber::Privacy
