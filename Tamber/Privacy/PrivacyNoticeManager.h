#pragma once
// The privacy notice of builds without ads: the first consent request shows it once per installation
// ("DUZ.Privacy.InfoPopupSeen" becomes 1 when it is closed) and waits until it is closed; a forced request shows it
// whatever the flag. The notice comes from DeveloperData.CustomPrivacyPopup when set, else ResourceData.PrivacyPopup;
// its component DefaultPrivacyPopup gives the continue button ClosePopup and the privacy-policy button the policy
// page.
//
//   co_await PrivacyNoticeManager::AskConsentIEnumerator(false);
//
// Main thread only.

#include <functional>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Routine.h"

namespace Engine {
class Button;
}

namespace Kovrin::Tamber::Privacy {

class PrivacyNoticeManager {
public:
    static constexpr const char* INFO_POPUP_SEEN_KEY = "DUZ.Privacy.InfoPopupSeen";

    PrivacyNoticeManager() = delete;

    // Ends at once when the notice was seen and not forced; else opens it and ends when it is gone.
    static Engine::Routine AskConsentIEnumerator(bool forced);
    static Engine::RoutineHandle AskConsentAsync(bool forced);
    // Creates the notice unless one is open.
    static void OpenPopup();
    // Marks the notice seen and destroys it on a later frame; nothing when none is open.
    static void ClosePopup();
    static bool InfoPopupSeen();
    static void SetInfoPopupSeen(bool seen);
    // The open notice, or null.
    static Engine::GameObject* InfoPopup();

    static void ResetForTesting();
};

// The notice's component: wires its two buttons when it first becomes active. Each press plays the click sound.
class DefaultPrivacyPopup : public Engine::Component {
public:
    Engine::Button* _continueButton = nullptr;
    Engine::Button* _privacyPolicyButton = nullptr;
    std::function<void()> _clickSound;

    void Start() override;
    void OnContinue();
    void OnPrivacyPolicy();
};

}  // namespace Kovrin::Tamber::Privacy
