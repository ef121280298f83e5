/*
 * Runs the US-privacy panel: a presenter keeps the two consents and the current page, while the
 * component turns button clicks into presenter calls and the presenter's view calls into SetActive
 * on game objects. Toggling changes only the presenter's values. The answer is stored when a
 * button reaches GdprManager::ApplyConsent or RevokeConsent, which also close the panel.
 */
#include "Tamber/Privacy/GdprPopup.h"

#include <memory>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/Privacy/PrivacyManager.h"

namespace Kovrin::Tamber::Privacy {

namespace {
const Engine::TypeRegistrar<DefaultGdprPopup, Engine::Component> popupType{
    "Kovrin.Tamber.Privacy.Internal.DefaultGdprPopup", "Tamber", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<BasePrivacyCaller, Engine::Component> callerType{
    "Kovrin.Tamber.Privacy.BasePrivacyCaller", "Tamber", Engine::TypeFlags::Component};
}  // namespace

// Calls the view while still under construction, so the view must be ready beforehand. For
// DefaultGdprPopup this means that SetPageShown and SetTicks run while its _presenter is still
// null, and they must not use it.
GdprPopupPresenter::GdprPopupPresenter(IGdprPopupView& view, bool privacyMode, bool consentsStartOff)
    : _view(view), _consent1Value(!consentsStartOff), _consent2Value(!consentsStartOff), _privacyMode(privacyMode) {
    RefreshTicks();
    // A template may arrive with several pages active, so all are hidden before the first one is
    // shown.
    for (int page = 0; page < PageCount; ++page) _view.SetPageShown(page, false);
    _currentPageIndex = privacyMode ? 2 : 0;
    _view.SetPageShown(_currentPageIndex, true);
    if (!privacyMode) GameData::Analytics::LogEvent(STATUS_EVENT, {GameData::EventParam("status", 0)});
}

void GdprPopupPresenter::RefreshTicks() {
    _view.SetTicks(_consent1Value || _consent2Value, _consent1Value, _consent2Value);
}

// A mixed state counts as on: with consent 1 on and consent 2 off, one press turns both off and
// the next turns both on.
void GdprPopupPresenter::ChangeBothConsents() {
    const bool both = !_consent1Value && !_consent2Value;
    _consent1Value = both;
    _consent2Value = both;
    RefreshTicks();
}

void GdprPopupPresenter::ToggleConsent1() {
    _consent1Value = !_consent1Value;
    RefreshTicks();
}

void GdprPopupPresenter::ToggleConsent2() {
    _consent2Value = !_consent2Value;
    RefreshTicks();
}

void GdprPopupPresenter::ConsentBothAndAskConfirmation() {
    _consent1Value = true;
    _consent2Value = true;
    RefreshTicks();
    GoToPage(0);
}

// One consent is enough: true and false still store Consented and "1YNN". Which of the two was on
// is not recorded.
void GdprPopupPresenter::ContinueToGame() {
    if (_consent1Value || _consent2Value) {
        GdprManager::ApplyConsent();
    } else {
        GdprManager::RevokeConsent();
    }
}

// An index outside 0 to 2 leaves the current page in place. Hiding comes before showing, so going
// to the page already open ends with it visible; the other order would leave the panel blank.
void GdprPopupPresenter::GoToPage(int page) {
    if (page < 0 || page >= PageCount) return;
    _view.SetPageShown(_currentPageIndex, false);
    _view.SetPageShown(page, true);
    _currentPageIndex = page;
}

// Leaving in privacy mode writes no status, so an earlier answer stays on record. The routine
// waiting in GdprManager ends because the panel is gone.
void GdprPopupPresenter::CheckPrivacyModeAndGoBack() {
    if (_privacyMode) {
        _view.DestroyPanel();
    } else {
        GoToPage(0);
    }
}

// Records the opt-out whatever the two toggles show.
void GdprPopupPresenter::IUnderstand() { GdprManager::RevokeConsent(); }

void GdprPopupPresenter::OpenPrivacyPolicy() { PrivacyManager::OpenPrivacyPolicyURL(); }

void DefaultGdprPopup::Start() {
    const bool privacyMode = Engine::SceneManager::GetActiveScene().buildIndex != 0;
    const AuthorizationStatus tracking = NativeConsentManager::GetAuthorizationStatus();
    // All three conditions must hold. On an iPhone with tracking Denied, scene 2 starts both
    // consents off, while scene 0 starts them on; DeniedFromSettings also leaves them on.
    const bool consentsStartOff = Engine::Application::Platform() == Engine::RuntimePlatform::IPhonePlayer &&
                                  privacyMode &&
                                  (tracking == AuthorizationStatus::Restricted || tracking == AuthorizationStatus::Denied);
    // Built before any button is wired, because the click handlers dereference _presenter without
    // a null check.
    _presenter = std::make_unique<GdprPopupPresenter>(*this, privacyMode, consentsStartOff);
    Wire(_consentButton0, &GdprPopupPresenter::ChangeBothConsents);
    Wire(_consentButton1, &GdprPopupPresenter::ToggleConsent1);
    Wire(_consentButton2, &GdprPopupPresenter::ToggleConsent2);
    Wire(_supportButton, &GdprPopupPresenter::ConsentBothAndAskConfirmation);
    Wire(_playButton, &GdprPopupPresenter::ContinueToGame);
    Wire(_saveButton, &GdprPopupPresenter::ContinueToGame);
    // GoToPage takes an argument and so does not fit Wire, which accepts actions without
    // parameters; these handlers repeat its null check and click sound by hand.
    if (_learnMoreButton) {
        _learnMoreButton->onClick.AddLambda([this] {
            if (_clickSound) _clickSound();
            _presenter->GoToPage(1);
        });
    }
    for (Engine::Button* button : {_settingsButton, _changeButton}) {
        if (!button) continue;
        button->onClick.AddLambda([this] {
            if (_clickSound) _clickSound();
            _presenter->GoToPage(2);
        });
    }
    Wire(_page3BackButton, &GdprPopupPresenter::CheckPrivacyModeAndGoBack);
    Wire(_iUnderstandButton, &GdprPopupPresenter::IUnderstand);
    Wire(_privacyPolicyButton, &GdprPopupPresenter::OpenPrivacyPolicy);
}

// A null button is skipped, so a panel may leave out buttons it does not use. The click sound is
// looked up at each click, so it can be assigned after Start.
void DefaultGdprPopup::Wire(Engine::Button* button, void (GdprPopupPresenter::*action)()) {
    if (!button) return;
    button->onClick.AddLambda([this, action] {
        if (_clickSound) _clickSound();
        ((*_presenter).*action)();
    });
}

void DefaultGdprPopup::SetPageShown(int page, bool shown) {
    if (page < 0 || page >= GdprPopupPresenter::PageCount) return;
    if (Engine::GameObject* object = _pages[static_cast<std::size_t>(page)]) object->SetActive(shown);
}

void DefaultGdprPopup::SetTicks(bool tick0, bool tick1, bool tick2) {
    if (_consentTick0) _consentTick0->SetActive(tick0);
    if (_consentTick1) _consentTick1->SetActive(tick1);
    if (_consentTick2) _consentTick2->SetActive(tick2);
}

// Bypasses GdprManager::ClosePanel; the manager learns of it through its weak handle.
void DefaultGdprPopup::DestroyPanel() { Engine::Object::Destroy(GetGameObject()); }

// Goes straight to GdprManager without a presenter, so there are no toggles and one click is the
// answer.
void BasePrivacyCaller::Start() {
    if (_consentButton) _consentButton->onClick.AddLambda([] { GdprManager::ApplyConsent(); });
    if (_revokeButton) _revokeButton->onClick.AddLambda([] { GdprManager::RevokeConsent(); });
}

}  // namespace Kovrin::Tamber::Privacy
