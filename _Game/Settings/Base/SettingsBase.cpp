/*
 * Colours the settings widgets for the current place and links a settings view's switches, close
 * button and back key to the notifications its controller follows. Place colours and fades live
 * from Awake to OnDestroy, while the switch and close button subscriptions live from Initialize to
 * Dismiss. A click on a switch travels from its OnToggle through a Raise method to the view's own
 * notification; the view itself stores nothing. The popup name passed at construction ties the
 * view to the registry that grants it the back key.
 */
#include "_Game/Settings/Base/SettingsBase.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Settings::Base {

namespace {

// The registered names are plain text, independent of the C++ namespace: the three below leave out
// Base although their classes live in it.
const Engine::TypeRegistrar<LanguageButton, Engine::Component> languageButtonType{
    "Lexaline.Settings.Base.LanguageButton", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SupportButton, Engine::Component> supportButtonType{"Lexaline.Settings.SupportButton",
                                                                                "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<TermsOfServiceButton, Engine::Component> termsButtonType{
    "Lexaline.Settings.TermsOfServiceButton", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<VersionText, Engine::Component> versionTextType{"Lexaline.Settings.VersionText", "Lexaline",
                                                                            Engine::TypeFlags::Component};

// A missing widget or colour map leaves the colour as it is, which is what makes a themed button's
// border optional.
void Paint(Engine::Graphic* graphic, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    if (graphic && colors) graphic->SetColor((*colors)[place]);
}

void Paint(BetterComponents::MyText* text, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    if (text && colors) text->SetColor((*colors)[place], 0);
}

}  // namespace

// ---- small components ----

void ThemedButton::Awake() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, ThemedButton, ApplyPlaceColors));
    ApplyPlaceColors();
}

void ThemedButton::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, ThemedButton, ApplyPlaceColors));
    MyButton::OnDestroy();
}

void ThemedButton::ApplyPlaceColors() {
    // The place is read afresh on each run because the notification carries no value, so one
    // handler serves both creation and later changes.
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Paint(_fields.buttonImage, _fields.buttonBackgroundColors, place);
    Paint(_fields.iconImage, _fields.iconAndTextColors, place);
    Paint(_fields.buttonText, _fields.iconAndTextColors, place);
    Paint(_fields.borderImage, _fields.borderColors, place);
}

void TermsOfServiceButton::HandleClick() {
    MyButton::HandleClick();
    Utilities::MyLog::Log("Terms of Service Button Clicked");
    Kovrin::Tamber::Privacy::PrivacyManager::OpenPrivacyPolicyURL();
}

// Only the first placeholder is replaced: "Build <version>" with "1.2" gives "Build 1.2". A
// localised text without the placeholder comes back unchanged, with no version in it.
std::string VersionText::Compose(const std::string& version) {
    std::string text = Core::LocalizationController::GetLocalizedText(LOCALIZATION_KEY);
    const std::string placeholder = REPLACEMENT_KEY;
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), version);
    return text;
}

void VersionText::Awake() { SetText(Compose(Engine::Application::Version())); }

// ---- view ----

void View::Awake() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, OnPlaceChanged));
    // The fade gets its layers here, so a fade played before Awake would find none and a close
    // would complete at once.
    _fade.SetLayers(_base.tintCanvasGroup, _base.contentCanvasGroup);
    ApplyMeta();
}

void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, OnPlaceChanged));
    _fade.Kill();
    // Unlisting happens here and not in Dismiss, so dismissing the view does not by itself take
    // its popup out of the registry.
    Core::OpenedPopups::PopupClosed(_popupName);
}

void View::ApplyMeta() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    // The colours come through the virtual StaticTextColors, so a derived view can recolour its
    // texts without replacing ApplyMeta.
    for (BetterComponents::MyText* text : _base.staticTexts) Paint(text, StaticTextColors(), place);
    const CloseButtonParts& close = _base.closeButton;
    if (close.button && close.button->GetGameObject()->ActiveSelf()) {
        // The icon always takes the base text colours, whatever StaticTextColors a view gives.
        Paint(close.FgImage, _base.staticTextColors, place);
        Paint(close.BgImage, _base.closeButtonBackgroundColors, place);
    }
}

void View::Initialize() {
    // A repeated call must not subscribe the handlers twice, or one click would be reported twice.
    // Dismiss clears the flag, so the view can be initialised again.
    if (_initialized) return;
    _initialized = true;
    // Without a preferences provider all three switches start as on.
    const bool music = _preferences ? _preferences->IsMusicEnabled() : true;
    const bool sfx = _preferences ? _preferences->IsSfxEnabled() : true;
    const bool haptics = _preferences ? _preferences->IsHapticsEnabled() : true;
    if (_base.musicToggleButton) _base.musicToggleButton->InitializeButton(music, _base.toggleButtonColors);
    if (_base.sfxToggleButton) _base.sfxToggleButton->InitializeButton(sfx, _base.toggleButtonColors);
    if (_base.hapticsToggleButton) _base.hapticsToggleButton->InitializeButton(haptics, _base.toggleButtonColors);
    // The switches are followed only after they have their starting state, so setting them up
    // cannot reach the controller as a change to be saved.
    if (_base.musicToggleButton) _base.musicToggleButton->OnToggle.Add(ENGINE_CALLBACK(this, View, RaiseMusic));
    if (_base.sfxToggleButton) _base.sfxToggleButton->OnToggle.Add(ENGINE_CALLBACK(this, View, RaiseSfx));
    if (_base.hapticsToggleButton) _base.hapticsToggleButton->OnToggle.Add(ENGINE_CALLBACK(this, View, RaiseHaptics));
    SubscribeCloseButton();
    Core::OpenedPopups::PopupOpened(_popupName, GetGameObject());
}

void View::Dismiss() {
    if (!_initialized) return;
    _initialized = false;
    if (_base.musicToggleButton) _base.musicToggleButton->OnToggle.Remove(ENGINE_CALLBACK(this, View, RaiseMusic));
    if (_base.sfxToggleButton) _base.sfxToggleButton->OnToggle.Remove(ENGINE_CALLBACK(this, View, RaiseSfx));
    if (_base.hapticsToggleButton) {
        _base.hapticsToggleButton->OnToggle.Remove(ENGINE_CALLBACK(this, View, RaiseHaptics));
    }
    UnsubscribeCloseButton();
}

// Virtual together with UnsubscribeCloseButton: a view that hooks its close button elsewhere has
// to override both, so that each Add keeps its matching Remove.
void View::SubscribeCloseButton() {
    if (_base.closeButton.button) {
        _base.closeButton.button->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseCloseButtonClicked));
    }
}

void View::UnsubscribeCloseButton() {
    if (_base.closeButton.button) {
        _base.closeButton.button->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseCloseButtonClicked));
    }
}

void View::Update() {
    // The order of the tests matters: the registry is asked last, so a view that ignores the key,
    // or a frame without a press, never uses up the back key. A granted press then takes the same
    // path as a click on the close button.
    if (HandlesEscapeKey() && Engine::Input::BackKeyDown() && Core::OpenedPopups::TryConsumeBackKey(_popupName)) {
        RaiseCloseButtonClicked();
    }
}

// The constants are dereferenced unchecked, so injection through Resolve must come before either
// fade. They are read again for each fade.
void View::PlayOpenFade(bool playTintFade) { _fade.PlayOpen(playTintFade, PopupFadeTiming::Of(*_animationConstants)); }

void View::PlayCloseFade(bool playTintFade, std::function<void()> onComplete) {
    _fade.PlayClose(playTintFade, PopupFadeTiming::Of(*_animationConstants), std::move(onComplete));
}

}  // namespace Lexaline::Settings::Base
