/*
 * Shows the in-level settings popup and routes its buttons. The view paints itself for the current
 * place, writes the level number and turns button clicks into notifications; the controller
 * follows those from its build until the popup starts closing. Opening stores the tint choice
 * first, because the build reads it later. One closing flag, cleared by each build, keeps the
 * close button and the support hand-over from starting a second close.
 */
#include "_Game/Settings/Gameplay/GameplaySettings.h"

#include <string>

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Settings/Base/CloseOverlay.h"

namespace Lexaline::Settings::Gameplay {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Settings.Gameplay.View", "Lexaline",
                                                              Engine::TypeFlags::Component};

}  // namespace

// ---- view ----

View::View(Fields fields) : Base::View(fields.base, Core::PopupNames::GameplaySettings), _fields(std::move(fields)) {}

void View::Awake() {
    Base::View::Awake();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyGameplayMeta));
    // The event reports only later changes, so the first painting is done by hand.
    ApplyGameplayMeta();
}

void View::OnDestroy() {
    // The event is static and can outlive this view, so a callback left in it would point at a
    // destroyed object.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyGameplayMeta));
    Base::View::OnDestroy();
}

void View::ApplyGameplayMeta() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.baseImage && _fields.baseImageColors) _fields.baseImage->SetColor((*_fields.baseImageColors)[place]);
    if (_fields.levelIndexText && _fields.levelIndexTextColors) {
        _fields.levelIndexText->SetColor((*_fields.levelIndexTextColors)[place], 0);
    }
    if (_fields.tintImage && _fields.gameplayTintColors) {
        _fields.tintImage->SetColor((*_fields.gameplayTintColors)[place]);
    }
}

void View::Initialize() {
    Base::View::Initialize();
    if (_fields.levelIndexText) {
        std::string text = Core::LocalizationController::GetLocalizedText(LOCALIZATION_KEY);
        const std::string placeholder = REPLACEMENT_KEY;
        // Without a level provider the text shows level 1.
        const std::string number = std::to_string(_playerLevelDataProvider ? _playerLevelDataProvider->CurrentLevelIndex() : 1);
        // The search goes on behind the inserted number, so each placeholder is replaced once,
        // whatever its length. In "Level <number>" with level 12 the match is at 6, the text
        // becomes "Level 12" and the next search starts at 8, the end, and finds nothing.
        for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + number.size())) {
            text.replace(at, placeholder.size(), number);
        }
        _fields.levelIndexText->SetText(text);
    }
    // A repeated Initialize refreshes the text above but must not hook the buttons twice, or one
    // click would raise its notification twice. Dismiss clears the flag so that the next
    // Initialize hooks them again.
    if (_listening) return;
    _listening = true;
    if (_fields.backToMenuButton) _fields.backToMenuButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseBackToMenu));
    if (_fields.supportButton) _fields.supportButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseSupport));
}

void View::Dismiss() {
    Base::View::Dismiss();
    if (!_listening) return;
    _listening = false;
    if (_fields.backToMenuButton) _fields.backToMenuButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseBackToMenu));
    if (_fields.supportButton) _fields.supportButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseSupport));
}

// ---- controller ----

void ViewController::OpenView(bool playTintFade) {
    _playTintFadeOnOpen = playTintFade;
    if (Settings::Base::ResumeDuringFadeOut(*this, _isClosing, playTintFade)) return;
    Open(true, 0);
}

void ViewController::Build() {
    // The previous closing left the flag set; without this reset the close button and support
    // would do nothing in the reopened popup.
    _isClosing = false;
    BuildBase();
    IView* shown = view();
    // With no view the closing event is not followed either, so nothing is left to undo.
    if (!shown) return;
    shown->BackToMenuButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnBackToMenuButtonClicked));
    shown->SupportButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnSupportButtonClicked));
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnGameplaySettingsClosing));
    shown->PlayOpenFade(_playTintFadeOnOpen);
}

void ViewController::OnGameplaySettingsClosing() {
    // Removes itself as well, because the next Build adds it again and a leftover would run the
    // clean-up twice.
    viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnGameplaySettingsClosing));
    if (IView* shown = view()) {
        shown->BackToMenuButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnBackToMenuButtonClicked));
        shown->SupportButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnSupportButtonClicked));
    }
}

void ViewController::OnCloseButtonClicked() {
    if (_isClosing) return;
    _isClosing = true;
    Close();
}

void ViewController::OnBackToMenuButtonClicked() {
    // Leaves the closing flag alone, so the close button still works after the event is sent.
    SL::ContextExtensions::SendEvent<::Lexaline::Gameplay::Signals::BackToMenuButtonClicked>(
        this, ::Lexaline::Gameplay::Signals::BackToMenuButtonClicked{});
}

void ViewController::OnSupportButtonClicked() {
    if (_isClosing) return;
    // Support is opened before this popup starts to fade, and both calls pass false so that
    // neither plays its tint fade during the swap. The check above keeps a second tap during the
    // fade from opening support again.
    SL::ContextExtensions::Resolve<ISupportViewer>(this)->OpenView(SupportSource::Gameplay, false);
    CloseWithFade(false);
}

void ViewController::CloseWithFade(bool playTintFade) {
    if (_isClosing) return;
    _isClosing = true;
    if (IView* shown = view()) {
        // Close waits for the end of the fade. The callback holds a bare pointer to this
        // controller, which therefore has to live until the fade completes; without a view there
        // is no fade to wait for and the popup closes directly.
        shown->PlayCloseFade(playTintFade, [this] { Close(); });
    } else {
        Close();
    }
}

}  // namespace Lexaline::Settings::Gameplay
