/*
 * Runs the home settings popup together with a separate overlay that carries its close button. The
 * build hides the home interface, hooks the view's buttons and opens the overlay; the
 * started-closing handler undoes this. Two flags steer the end: one stops repeated close requests,
 * the other tells the closing handler to leave the home interface hidden because another screen is
 * taking over. The second must therefore be set before the close begins, and it counts for one
 * closing only.
 */
#include "_Game/Settings/MainMenu/MainMenuSettings.h"

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Purchasing/Purchaser.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Settings/Base/HomeUiGate.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Settings::MainMenu {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Kovrin::Tamber::IAP::RestorePurchasesResult;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Settings.MainMenu.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SafeArea::View, Engine::Component> safeAreaViewType{
    "Lexaline.Settings.MainMenu.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

// ---- view ----

View::View(Fields fields) : Base::View(fields.base, Core::PopupNames::MainMenuSettings), _fields(std::move(fields)) {}

void View::ApplyMeta() {
    Base::View::ApplyMeta();
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.dividerImage && _fields.dividerColors) _fields.dividerImage->SetColor((*_fields.dividerColors)[place]);
    // The tint comes from the shared popup scrim and not from a map of this view, so it needs no
    // place index.
    if (_fields.tintImage) _fields.tintImage->SetColor(Core::PopupScrim::Resolve());
}

void View::Initialize() {
    Base::View::Initialize();
    // Guards against hooking the buttons twice when Initialize runs again without a Dismiss in
    // between; a doubled hook would raise each notification twice per click.
    if (_listening) return;
    _listening = true;
    if (_fields.termsAndConditionsButton) _fields.termsAndConditionsButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseTerms));
    if (_fields.languageButton) _fields.languageButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseLanguage));
    if (_fields.supportButton) _fields.supportButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseSupport));
    if (_fields.restorePurchasesButton) _fields.restorePurchasesButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseRestore));
}

void View::Dismiss() {
    Base::View::Dismiss();
    // The base part is dismissed in either case; only the button hooks depend on the flag, which
    // is cleared so that a later Initialize can add them again.
    if (!_listening) return;
    _listening = false;
    if (_fields.termsAndConditionsButton) {
        _fields.termsAndConditionsButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseTerms));
    }
    if (_fields.languageButton) _fields.languageButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseLanguage));
    if (_fields.supportButton) _fields.supportButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseSupport));
    if (_fields.restorePurchasesButton) {
        _fields.restorePurchasesButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseRestore));
    }
}

// ---- controller ----

void ViewController::OpenView(bool playTintFade) {
    // Stored before Open because Build reads it when it starts the fade.
    _playTintFadeOnOpen = playTintFade;
    if (Settings::Base::ResumeDuringFadeOut(*this, _isClosing, _safeArea, playTintFade)) {
        // The screen it handed over to came straight back: the popup keeps the home interface's cover.
        _keepMainMenuHiddenOnClose = false;
        return;
    }
    Open(true, 0);
}

void ViewController::Build() {
    _isClosing = false;
    Settings::Base::HomeUiGate::Hide(this, _animationConstants->MainMenuFadeOutDuration());
    BuildBase();
    if (IView* shown = view()) {
        shown->TermsAndConditionsButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnTermsAndConditionsButtonClicked));
        shown->SupportButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnSupportButtonClicked));
        shown->LanguageButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnLanguageButtonClicked));
        shown->RestorePurchasesButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnRestorePurchasesButtonClicked));
        Utilities::SafeAreaLimiter::TryApplyTopLimit(this, shown);
        shown->PlayOpenFade(_playTintFadeOnOpen);
    }
    // Opened even when there is no view, since the popup's own close button hooks are empty and
    // the close request comes through this overlay.
    _safeArea.Open(_safeAreaViewController, ENGINE_CALLBACK(this, ViewController, OnSafeAreaCloseRequested));
    // Also hooked without a view, so that closing still gives back the home interface hidden at
    // the start of the build.
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnMainMenuSettingsClosing));
}

void ViewController::OnMainMenuSettingsClosing() {
    viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnMainMenuSettingsClosing));
    _safeArea.Unhook();
    if (IView* shown = view()) {
        shown->TermsAndConditionsButtonClicked().Remove(
            ENGINE_CALLBACK(this, ViewController, OnTermsAndConditionsButtonClicked));
        shown->SupportButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnSupportButtonClicked));
        shown->LanguageButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnLanguageButtonClicked));
        shown->RestorePurchasesButtonClicked().Remove(
            ENGINE_CALLBACK(this, ViewController, OnRestorePurchasesButtonClicked));
    }
    // An overlay that is already fading closes at the end of its own fade; closing it here would
    // cut that fade short.
    if (!_safeArea.IsClosing()) _safeArea.Close();
    if (!_keepMainMenuHiddenOnClose) {
        Settings::Base::HomeUiGate::Show(this, _animationConstants->MainMenuFadeInDuration());
    } else {
        // The request to stay hidden is used up here. After a hand-over to support sets it, this
        // closing skips Show and clears it, so the next ordinary closing shows the home interface
        // again.
        _keepMainMenuHiddenOnClose = false;
    }
}

void ViewController::OnSafeAreaCloseRequested() {
    // Reached from the overlay and from OnCloseButtonClicked, so both routes share one guard and
    // the second request of a closing is dropped.
    if (_isClosing) return;
    _isClosing = true;
    _safeArea.Close();
    Close();
}

void ViewController::CloseWithFade(bool playTintFade) {
    // The closing flag is handed to the helper and not set here, so callers must not set it
    // themselves beforehand. The view passed along may be null.
    Settings::Base::CloseWithFades(_isClosing, _safeArea, view(), playTintFade, [this] { Close(); });
}

void ViewController::OnSupportButtonClicked() {
    if (_isClosing) return;
    // Set only after the closing check: a tap during an ordinary close would otherwise keep the
    // home interface hidden with no screen taking over. It has to precede CloseWithFade, whose
    // close leads to the handler that reads it.
    _keepMainMenuHiddenOnClose = true;
    SL::ContextExtensions::Resolve<ISupportViewer>(this)->OpenView(SupportSource::MainMenu, false);
    CloseWithFade(false);
}

void ViewController::OnLanguageButtonClicked() {
    if (_isClosing) return;
    // Same order as in OnSupportButtonClicked: check, keep the home interface hidden, open the
    // next screen, then fade out.
    _keepMainMenuHiddenOnClose = true;
    SL::ContextExtensions::Resolve<ILanguageSelectorViewer>(this)->OpenView(false);
    CloseWithFade(false);
}

void ViewController::OnRestorePurchasesButtonClicked() {
    if (!Kovrin::Tamber::IAP::Purchaser::Initialized()) return;
    // The callback captures nothing and calls a static method, so a result that arrives after the
    // popup has closed does not touch this controller.
    Kovrin::Tamber::IAP::Purchaser::RestorePurchases(
        Kovrin::Tamber::IAP::RestoreCallback::Lambda([](RestorePurchasesResult result) { OnRestoreResult(result); },
                                                     "OnRestorePurchasesResult"));
}

void ViewController::OnRestoreResult(RestorePurchasesResult result) {
    switch (result) {
        case RestorePurchasesResult::Succeeded: Utilities::MyLog::Log("Restore purchases successful"); break;
        // A missing connection and an empty restore share one log line, so the log does not tell
        // them apart.
        case RestorePurchasesResult::NoConnection:
        case RestorePurchasesResult::NothingToRestore: Utilities::MyLog::Log("Restore purchases failed"); break;
    }
}

}  // namespace Lexaline::Settings::MainMenu
