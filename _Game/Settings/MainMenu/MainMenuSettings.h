#pragma once
// The home settings: the three switches, the privacy-policy link, support, language choice, restore purchases and
// the version line, with the close button in a close overlay inside the safe area.
//
// ViewController::OpenView(playTintFade) opens the popup forced at priority 0. Its build clears the closing flag,
// hides the home interface (HomeUiGate: the gate set and HideMainMenuUi {MainMenuFadeOutDuration} sent, unless it is
// set already, as when support or the language selector hand back), runs the base build, follows the privacy,
// support, language and restore buttons, applies the top-push limit, plays the open fade with the stored
// playTintFade, and opens the close overlay (not forced, priority 0) with its fade.
//
// Close paths: the overlay's close button or the back key (through the overlay) closes the overlay and the popup at
// once; support and language hand over: they keep the home interface hidden, open the next screen without tint fade,
// and close this popup with its fades (the overlay fades out and closes, then the popup). When the popup starts
// closing, the overlay is closed unless it is fading out, and the home interface is given back (ShowMainMenuUi
// {MainMenuFadeInDuration}) unless a hand-over keeps it hidden for the screen that takes over. Repeated close
// requests during one closing do nothing.
//
// Restore purchases does nothing until the purchaser is initialised; otherwise it asks the purchaser to restore and
// logs the outcome ("Restore purchases successful" or "Restore purchases failed"). The player sees no message and
// the popup stays open. Main thread.

#include <memory>

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Tamber/Purchasing/PurchaseTypes.h"
#include "_Game/AnimationConstants/SettingsAnimationConstants.h"
#include "_Game/Settings/Base/CloseOverlay.h"
#include "_Game/Settings/Base/SettingsBase.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::Settings::MainMenu {

namespace SafeArea {

class IView : public virtual Base::ICloseOverlayView {};

class View : public Base::CloseOverlayViewWith<AnimationConstants::SettingsAnimationConstants>, public IView {
public:
    explicit View(Fields fields)
        : CloseOverlayViewWith<AnimationConstants::SettingsAnimationConstants>(std::move(fields),
                                                                               Core::PopupNames::MainMenuSettings) {}
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Base::CloseOverlayController<IView> {};

}  // namespace SafeArea

class IView : public virtual Base::IView {
public:
    virtual Engine::Notification<>& TermsAndConditionsButtonClicked() = 0;
    virtual Engine::Notification<>& LanguageButtonClicked() = 0;
    virtual Engine::Notification<>& SupportButtonClicked() = 0;
    virtual Engine::Notification<>& RestorePurchasesButtonClicked() = 0;
};

class View : public Base::View, public IView {
public:
    struct Fields {
        Base::View::Fields base;
        Engine::Image* dividerImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> dividerColors;
        Engine::Image* tintImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> titleDescriptionColors;
        Base::TermsOfServiceButton* termsAndConditionsButton = nullptr;
        Base::LanguageButton* languageButton = nullptr;
        BetterComponents::MyButton* supportButton = nullptr;
        BetterComponents::MyButton* restorePurchasesButton = nullptr;
    };

    explicit View(Fields fields);

    Engine::Notification<>& TermsAndConditionsButtonClicked() override { return _termsClicked; }
    Engine::Notification<>& LanguageButtonClicked() override { return _languageClicked; }
    Engine::Notification<>& SupportButtonClicked() override { return _supportClicked; }
    Engine::Notification<>& RestorePurchasesButtonClicked() override { return _restoreClicked; }

    void Initialize() override;
    void Dismiss() override;

    BetterComponents::MyButton* TermsButton() const { return _fields.termsAndConditionsButton; }
    BetterComponents::MyButton* LanguageButtonWidget() const { return _fields.languageButton; }
    BetterComponents::MyButton* SupportButtonWidget() const { return _fields.supportButton; }
    BetterComponents::MyButton* RestoreButton() const { return _fields.restorePurchasesButton; }

protected:
    const std::shared_ptr<Art::PlaceIndexColorDict>& StaticTextColors() const override {
        return _fields.titleDescriptionColors;
    }
    void ApplyMeta() override;
    // The close button lives in the close overlay.
    void SubscribeCloseButton() override {}
    void UnsubscribeCloseButton() override {}
    bool HandlesEscapeKey() const override { return false; }

private:
    void RaiseTerms() { _termsClicked.Invoke(); }
    void RaiseLanguage() { _languageClicked.Invoke(); }
    void RaiseSupport() { _supportClicked.Invoke(); }
    void RaiseRestore() { _restoreClicked.Invoke(); }

    Fields _fields;
    Engine::Notification<> _termsClicked;
    Engine::Notification<> _languageClicked;
    Engine::Notification<> _supportClicked;
    Engine::Notification<> _restoreClicked;
    bool _listening = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Base::ViewController<IView>, public Utilities::ISafeAreaTopLimited {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_animationConstants);
        in(_safeAreaViewController);
        Settings::Base::ViewController<IView>::Resolve(in);
    }

    bool IsTopPushLimited() const override { return true; }

    void OpenView(bool playTintFade) override;
    void Build() override;

    bool IsClosing() const { return _isClosing; }
    bool IsSafeAreaOpen() const { return _safeArea.IsOpen(); }

protected:
    void OnCloseButtonClicked() override { OnSafeAreaCloseRequested(); }

private:
    void OnMainMenuSettingsClosing();
    void OnSafeAreaCloseRequested();
    void CloseWithFade(bool playTintFade);
    void OnTermsAndConditionsButtonClicked() {}
    void OnSupportButtonClicked();
    void OnLanguageButtonClicked();
    void OnRestorePurchasesButtonClicked();
    static void OnRestoreResult(Kovrin::Tamber::IAP::RestorePurchasesResult result);

    AnimationConstants::SettingsAnimationConstants* _animationConstants = nullptr;
    SafeArea::ViewController* _safeAreaViewController = nullptr;
    bool _keepMainMenuHiddenOnClose = false;
    Settings::Base::CloseOverlaySlot<SafeArea::IView> _safeArea;
    bool _isClosing = false;
};

}  // namespace Lexaline::Settings::MainMenu
