/*
 * Runs both layers of the close-game confirmation, which know nothing of each other here: they
 * report through notifications, and the code that opens them has to connect them. In the popup,
 * cancel goes through RequestClose to OnClosed. In the safe-area layer, a button click or a
 * granted back key raises the view's OnCloseClicked, which the controller forwards as
 * OnCloseRequested without closing anything itself.
 */
#include "_Game/MainMenu/UI/CloseGame.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/MainMenuContracts/HomeRowLink.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::UI {

namespace {

const Engine::TypeRegistrar<CloseGameView, Engine::Component> closeGameViewType{
    "Lexaline.MainMenu.UI.CloseGameView", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CloseGameSafeArea::View, Engine::Component> safeAreaViewType{
    "Lexaline.MainMenu.UI.CloseGameSafeArea.View", "Lexaline", Engine::TypeFlags::Component};

using Templates::Paint;

}  // namespace

// ---- popup ----

void CloseGameView::Awake() { ApplyPlaceColors(); }

void CloseGameView::ApplyPlaceColors() {
    // Read once, on waking: the popup does not listen to OnPlaceChanged, so it keeps these colours
    // until it is destroyed.
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.tintImage) _fields.tintImage->SetColor(Core::PopupScrim::Resolve());
    Paint(_fields.title, _fields.titleDescriptionColors, place);
    Paint(_fields.description, _fields.titleDescriptionColors, place);
    Paint(_fields.dividerImage, _fields.dividerColors, place);
    Paint(_fields.yesButtonImage, _fields.yesButtonBackgroundColors, place);
    Paint(_fields.yesButtonText, _fields.yesButtonTextColors, place);
    Paint(_fields.noButtonBaseImage, _fields.noButtonBaseColors, place);
    Paint(_fields.noButtonBorderImage, _fields.noButtonBorderColors, place);
}

void CloseGameView::OnEnable() {
    // Paired with OnDisable, which must name the same object and method for each button, so that
    // disabling and enabling again leaves one handler per button.
    if (_fields.cancelNoButton) _fields.cancelNoButton->OnClick.Add(ENGINE_CALLBACK(this, CloseGameView, RequestClose));
    if (_fields.closeGameButton) {
        _fields.closeGameButton->OnClick.Add(ENGINE_CALLBACK(this, CloseGameView, OnCloseGameClicked));
    }
}

void CloseGameView::OnDisable() {
    if (_fields.cancelNoButton) {
        _fields.cancelNoButton->OnClick.Remove(ENGINE_CALLBACK(this, CloseGameView, RequestClose));
    }
    if (_fields.closeGameButton) {
        _fields.closeGameButton->OnClick.Remove(ENGINE_CALLBACK(this, CloseGameView, OnCloseGameClicked));
    }
}

void CloseGameView::RequestClose() {
    // The object goes at the end of the frame: a second cancel meanwhile finds it closed already.
    if (_closed) return;
    // Set before the notifications below, so a listener of OnClosed that calls RequestClose again
    // returns at the check instead of recursing.
    _closed = true;
    // Unlisting comes before OnClosed, so listeners run after the registry has been told.
    Core::OpenedPopups::PopupClosed(Core::PopupNames::CloseGameConfirmation);
    OnClosed.Invoke();
    Engine::Object::Destroy(GetGameObject());
}

// Does not pass through RequestClose: OnClosed is not raised and the popup stays listed.
void CloseGameView::OnCloseGameClicked() { Engine::Application::Quit(); }

// ---- safe area ----

namespace CloseGameSafeArea {

void View::Awake() {
    // Held from Awake to OnDestroy, independently of the button handler that Initialize and
    // Dismiss manage.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    ApplyPlaceColors();
}

void View::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Paint(_fields.closeButtonBackgroundImage, _fields.backgroundPlaceColors, place);
    Paint(_fields.closeButtonIconImage, _fields.foregroundPlaceColors, place);
}

void View::Initialize() {
    if (_fields.closeButton && !_listening) {
        _fields.closeButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseCloseClicked));
        // Makes a repeated Initialize harmless: the second call finds the flag set and adds no
        // handler, so one click raises one notification. Dismiss clears it, which lets a later
        // Initialize subscribe again.
        _listening = true;
    }
}

void View::Dismiss() {
    if (_fields.closeButton && _listening) _fields.closeButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseCloseClicked));
    _listening = false;
}

void View::Update() {
    if (HomeRowLink::BackKeyFor(Core::PopupNames::CloseGameConfirmation)) RaiseCloseClicked();
}

void View::OnDestroy() { MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors)); }

void ViewController::Build() {
    // Resolve must have supplied _animationConstants by now, as it is used without a check.
    HomeRowLink::CoverHome(this, _animationConstants->MainMenuFadeOutDuration(),
                           _animationConstants->MainMenuFadeInDuration());
    if (IView* shown = view()) shown->OnCloseClicked().Add(ENGINE_CALLBACK(this, ViewController, RaiseCloseRequested));
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnStartedClosing));
    Utilities::SafeAreaLimiter::TryApplyTopLimit(this, view());
}

void ViewController::OnStartedClosing() {
    // Forwarding ends as closing starts: the view can still raise OnCloseClicked from its button
    // or Update, but that no longer becomes another OnCloseRequested.
    if (IView* shown = view()) shown->OnCloseClicked().Remove(ENGINE_CALLBACK(this, ViewController, RaiseCloseRequested));
}

}  // namespace CloseGameSafeArea

}  // namespace Lexaline::MainMenu::UI
