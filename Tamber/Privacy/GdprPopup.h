#pragma once
// The US-privacy panel's behaviour. GdprPopupPresenter holds it without drawing: the two consents (both start on,
// except on the tracking-prompt platform outside the launch scene when tracking was refused), the current page of
// three (0 consent, 1 learn more, 2 settings), the privacy mode (opened outside the launch scene: it starts on the
// settings page and its back button closes the panel without an answer), and the buttons' actions. The view it
// drives shows pages and ticks and destroys the panel.
//
// DefaultGdprPopup is the panel's component: it builds the presenter when it first becomes active and gives every
// button its action and the click sound. BasePrivacyCaller serves a developer's own panel: its consent button
// applies the consent, its optional revoke button revokes it.
//
//   GdprPopupPresenter presenter(view, /*privacyMode=*/false, /*consentsStartOff=*/false);
//   presenter.ChangeBothConsents(); presenter.ContinueToGame();
//
// Main thread only.

#include <array>
#include <functional>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"

namespace Engine {
class Button;
}

namespace Kovrin::Tamber::Privacy {

class IGdprPopupView {
public:
    virtual ~IGdprPopupView() = default;
    virtual void SetPageShown(int page, bool shown) = 0;
    // tick0: either consent; tick1, tick2: each consent.
    virtual void SetTicks(bool tick0, bool tick1, bool tick2) = 0;
    // Removes the panel without an answer.
    virtual void DestroyPanel() = 0;
};

class GdprPopupPresenter {
public:
    static constexpr int PageCount = 3;
    static constexpr const char* STATUS_EVENT = "gdpr_status";

    // Shows the first page (settings in privacy mode; else the consent page, logging "gdpr_status" {status: 0}).
    GdprPopupPresenter(IGdprPopupView& view, bool privacyMode, bool consentsStartOff);

    // The master toggle: both on when both are off, else both off.
    void ChangeBothConsents();
    void ToggleConsent1();
    void ToggleConsent2();
    // Both on, then the consent page.
    void ConsentBothAndAskConfirmation();
    // Applies the consent when either is on, else revokes it.
    void ContinueToGame();
    void GoToPage(int page);
    // Privacy mode: the panel goes without an answer; otherwise the consent page.
    void CheckPrivacyModeAndGoBack();
    void IUnderstand();
    void OpenPrivacyPolicy();

    bool Consent1() const { return _consent1Value; }
    bool Consent2() const { return _consent2Value; }
    int CurrentPage() const { return _currentPageIndex; }
    bool PrivacyMode() const { return _privacyMode; }

private:
    void RefreshTicks();

    IGdprPopupView& _view;
    bool _consent1Value = true;
    bool _consent2Value = true;
    int _currentPageIndex = 0;
    bool _privacyMode = false;
};

class DefaultGdprPopup : public Engine::Component, public IGdprPopupView {
public:
    std::array<Engine::GameObject*, GdprPopupPresenter::PageCount> _pages{};
    std::function<void()> _clickSound;
    Engine::Button* _consentButton0 = nullptr;
    Engine::GameObject* _consentTick0 = nullptr;
    Engine::Button* _consentButton1 = nullptr;
    Engine::GameObject* _consentTick1 = nullptr;
    Engine::Button* _consentButton2 = nullptr;
    Engine::GameObject* _consentTick2 = nullptr;
    Engine::Button* _supportButton = nullptr;
    Engine::Button* _playButton = nullptr;
    Engine::Button* _saveButton = nullptr;
    Engine::Button* _learnMoreButton = nullptr;
    Engine::Button* _settingsButton = nullptr;
    Engine::Button* _changeButton = nullptr;
    Engine::Button* _page3BackButton = nullptr;
    Engine::Button* _iUnderstandButton = nullptr;
    Engine::Button* _privacyPolicyButton = nullptr;

    void Start() override;
    // The presenter, made in Start; null before.
    GdprPopupPresenter* Presenter() { return _presenter.get(); }

    void SetPageShown(int page, bool shown) override;
    void SetTicks(bool tick0, bool tick1, bool tick2) override;
    void DestroyPanel() override;

private:
    void Wire(Engine::Button* button, void (GdprPopupPresenter::*action)());

    std::unique_ptr<GdprPopupPresenter> _presenter;
};

class BasePrivacyCaller : public Engine::Component {
public:
    Engine::Button* _consentButton = nullptr;
    Engine::Button* _revokeButton = nullptr;

    void Start() override;
};

}  // namespace Kovrin::Tamber::Privacy
