#pragma once
// What the two settings popups (home and level) share: the view interface and view base with the close button and
// the three switches, the base controller, and the small themed components of the popups.
//
// Base::View, when it is set up (created and injected), reads the stored switches from IPreferencesDataProvider,
// initialises the music, sound and haptics switches with them and the shared palette, follows the three switches and
// hooks its close button (SubscribeCloseButton; the home view's close button lives in its close overlay, so its
// version does nothing), and lists its popup in the registry; Dismiss undoes the follows in the same order, and its
// destruction unlists the popup. It themes itself at creation and on every place change (ApplyMeta: the static texts
// with StaticTextColors, the close button's icon with the base text colours and its background with its own map,
// when the button exists and is active). Every frame in which the back key went down and the registry grants it to
// its popup, a view whose HandlesEscapeKey is true raises CloseButtonClicked. The fades are PopupFade's with the
// settings constants (the tint fading out over the content timing).
//
// Base::ViewController<TView> is the settings controller base: OpenView stores playTintFade and opens the background
// and then itself, forced at priority 0 (the two settings controllers replace it and open only themselves). Its build
// step (BuildBase) adds the closing handler (which removes itself, unfollows the view and closes the background) and
// follows the view's close button (OnCloseButtonClicked) and the three switches. The music switch stores the value
// and starts the current scene's music at once (no fade-in) or stops both music sources at once; the sound and
// haptics switches only store theirs. Each setter saves the preferences record. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "_Game/AnimationConstants/SettingsAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Settings/Background/Background.h"
#include "_Game/Settings/Base/PopupFade.h"
#include "_Game/Settings/Base/ToggleButton.h"
#include "_Game/SettingsContracts/SettingsContracts.h"

namespace Lexaline::Settings::Base {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& CloseButtonClicked() = 0;
    virtual Engine::Notification<bool>& MusicToggleChanged() = 0;
    virtual Engine::Notification<bool>& SfxToggleChanged() = 0;
    virtual Engine::Notification<bool>& HapticsToggleChanged() = 0;
    virtual void PlayOpenFade(bool playTintFade) = 0;
    virtual void PlayCloseFade(bool playTintFade, std::function<void()> onComplete) = 0;
};

// A button coloured per place when it is created and on every place change: its background, its icon and its label,
// and an optional border.
class ThemedButton : public BetterComponents::MyButton {
public:
    struct Fields {
        Engine::Image* buttonImage = nullptr;
        Engine::Graphic* iconImage = nullptr;
        BetterComponents::MyText* buttonText = nullptr;
        Engine::Image* borderImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> buttonBackgroundColors;
        std::shared_ptr<Art::PlaceIndexColorDict> iconAndTextColors;
        std::shared_ptr<Art::PlaceIndexColorDict> borderColors;
    };

    ThemedButton(Engine::Button* button, Fields fields) : MyButton(button), _fields(std::move(fields)) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyPlaceColors();
    Fields _fields;
};

// The home settings' language button.
class LanguageButton : public ThemedButton {
public:
    using ThemedButton::ThemedButton;
};

// The support button of both settings popups.
class SupportButton : public ThemedButton {
public:
    using ThemedButton::ThemedButton;
};

// The privacy-policy button: a click raises OnClick, logs "Terms of Service Button Clicked" and opens the
// privacy-policy page (the SDK setting) with the URL opener.
class TermsOfServiceButton : public BetterComponents::MyButton {
public:
    using MyButton::MyButton;

protected:
    void HandleClick() override;
};

// The version line: the localised "lexaline_settings_version" with "<version>" replaced by the application's version
// text, written when the component is created.
class VersionText : public BetterComponents::MyText {
public:
    static constexpr const char* LOCALIZATION_KEY = "lexaline_settings_version";
    static constexpr const char* REPLACEMENT_KEY = "<version>";

    using MyText::MyText;
    // The version line for `version` in the current language.
    static std::string Compose(const std::string& version);

protected:
    void Awake() override;
};

class View : public Engine::Component,
             public virtual IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct CloseButtonParts {
        BetterComponents::MyButton* button = nullptr;
        Engine::Image* BgImage = nullptr;
        Engine::Graphic* FgImage = nullptr;
    };
    struct Fields {
        std::vector<BetterComponents::MyText*> staticTexts;
        std::shared_ptr<Art::PlaceIndexColorDict> staticTextColors;
        std::shared_ptr<Art::PlaceIndexColorDict> closeButtonBackgroundColors;
        std::shared_ptr<const ToggleButton::Palette> toggleButtonColors;
        CloseButtonParts closeButton;
        ToggleButton* musicToggleButton = nullptr;
        ToggleButton* sfxToggleButton = nullptr;
        ToggleButton* hapticsToggleButton = nullptr;
        Engine::CanvasGroup* tintCanvasGroup = nullptr;
        Engine::CanvasGroup* contentCanvasGroup = nullptr;
    };

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_preferences);
        in(_animationConstants);
    }

    Engine::Notification<>& CloseButtonClicked() override { return _closeButtonClicked; }
    Engine::Notification<bool>& MusicToggleChanged() override { return _musicToggleChanged; }
    Engine::Notification<bool>& SfxToggleChanged() override { return _sfxToggleChanged; }
    Engine::Notification<bool>& HapticsToggleChanged() override { return _hapticsToggleChanged; }
    void PlayOpenFade(bool playTintFade) override;
    void PlayCloseFade(bool playTintFade, std::function<void()> onComplete) override;

    void Initialize() override;
    void Dismiss() override;

    ToggleButton* MusicToggle() const { return _base.musicToggleButton; }
    ToggleButton* SfxToggle() const { return _base.sfxToggleButton; }
    ToggleButton* HapticsToggle() const { return _base.hapticsToggleButton; }
    BetterComponents::MyButton* CloseButtonWidget() const { return _base.closeButton.button; }

protected:
    View(Fields fields, Core::PopupNames popupName) : _base(std::move(fields)), _popupName(popupName) {}

    virtual const std::shared_ptr<Art::PlaceIndexColorDict>& StaticTextColors() const { return _base.staticTextColors; }
    virtual void ApplyMeta();
    virtual void SubscribeCloseButton();
    virtual void UnsubscribeCloseButton();
    virtual bool HandlesEscapeKey() const { return true; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    AnimationConstants::SettingsAnimationConstants* _animationConstants = nullptr;

private:
    void OnPlaceChanged() { ApplyMeta(); }
    void RaiseCloseButtonClicked() { _closeButtonClicked.Invoke(); }
    void RaiseMusic(bool isOn) { _musicToggleChanged.Invoke(isOn); }
    void RaiseSfx(bool isOn) { _sfxToggleChanged.Invoke(isOn); }
    void RaiseHaptics(bool isOn) { _hapticsToggleChanged.Invoke(isOn); }

    Fields _base;
    Core::PopupNames _popupName;
    Player::IPreferencesDataProvider* _preferences = nullptr;
    PopupFade _fade;
    Engine::Notification<> _closeButtonClicked;
    Engine::Notification<bool> _musicToggleChanged;
    Engine::Notification<bool> _sfxToggleChanged;
    Engine::Notification<bool> _hapticsToggleChanged;
    bool _initialized = false;
};

template <class TView>
class ViewController : public Kovrin::Quillon::View::ViewController<TView>, public ISettingsViewer {
    using Controller = Kovrin::Quillon::View::ViewController<TView>;

public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_backgroundViewController);
        in(_preferencesSetter);
        Controller::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void OpenView(bool playTintFade) override {
        _playTintFadeOnOpen = playTintFade;
        _backgroundViewController->Open(true, 0);
        this->Open(true, 0);
    }

protected:
    void BuildBase() {
        this->viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnBaseClosing));
        TView* shown = this->view();
        if (!shown) return;
        shown->CloseButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnCloseButtonClicked));
        shown->MusicToggleChanged().Add(ENGINE_CALLBACK(this, ViewController, OnMusicToggleChanged));
        shown->SfxToggleChanged().Add(ENGINE_CALLBACK(this, ViewController, OnSfxToggleChanged));
        shown->HapticsToggleChanged().Add(ENGINE_CALLBACK(this, ViewController, OnHapticsToggleChanged));
    }
    virtual void OnCloseButtonClicked() = 0;

    bool _playTintFadeOnOpen = true;

private:
    void OnBaseClosing() {
        this->viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnBaseClosing));
        if (TView* shown = this->view()) {
            shown->CloseButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnCloseButtonClicked));
            shown->MusicToggleChanged().Remove(ENGINE_CALLBACK(this, ViewController, OnMusicToggleChanged));
            shown->SfxToggleChanged().Remove(ENGINE_CALLBACK(this, ViewController, OnSfxToggleChanged));
            shown->HapticsToggleChanged().Remove(ENGINE_CALLBACK(this, ViewController, OnHapticsToggleChanged));
        }
        if (_backgroundViewController->isOpen()) _backgroundViewController->Close();
    }
    void OnMusicToggleChanged(bool isOn) {
        _preferencesSetter->SetMusicEnabled(isOn);
        Audio::AudioPlayer* player = Audio::AudioPlayer::Instance();
        if (!player) return;
        if (isOn) {
            player->OnMusicEnabled();
        } else {
            player->StopMusic(0);
        }
    }
    void OnSfxToggleChanged(bool isOn) { _preferencesSetter->SetSfxEnabled(isOn); }
    void OnHapticsToggleChanged(bool isOn) { _preferencesSetter->SetHapticsEnabled(isOn); }

    Background::ViewController* _backgroundViewController = nullptr;
    Player::IPreferencesDataSetter* _preferencesSetter = nullptr;
};

}  // namespace Lexaline::Settings::Base
