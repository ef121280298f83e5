/*
 * Shows the support topics, sends the chosen topic to the help centre and leads back to the
 * settings popup the player came from. The stored source drives two things: the colour behind the
 * popup and which settings popup reopens on close. Opening stores it, the build passes it to the
 * view before the fade, and the close handler reads it again. The popup is registered as opened
 * during the build and taken off the register when closing starts, so those two calls must stay
 * paired.
 */
#include "_Game/Settings/Support/Support.h"

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Settings::Support {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Settings.Support.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SafeArea::View, Engine::Component> safeAreaViewType{
    "Lexaline.Settings.Support.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

// ---- view ----

void View::Awake() {
    // The fade gets its two layers here, before PlayOpen or PlayClose can use them.
    _fade.SetLayers(_fields.tintCanvasGroup, _fields.contentCanvasGroup);
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyMeta));
    // The first painting uses the source the view holds by default; SetSource repaints once the
    // controller passes the real one.
    ApplyMeta();
}

void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyMeta));
    // Ends a running fade so that it does not go on working on the layers of a destroyed view.
    _fade.Kill();
}

// Each hook added here has its removal in OnDisable. A button added to only one of the two would
// either stay hooked and raise its notification twice after the next enable, or never raise it.
void View::OnEnable() {
    if (_fields.stuckOnLevelButton) _fields.stuckOnLevelButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseStuck));
    if (_fields.reportBugButton) _fields.reportBugButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseBug));
    if (_fields.haveIdeaButton) _fields.haveIdeaButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseIdea));
    if (_fields.otherSupportButton) _fields.otherSupportButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseOther));
}

void View::OnDisable() {
    if (_fields.stuckOnLevelButton) _fields.stuckOnLevelButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseStuck));
    if (_fields.reportBugButton) _fields.reportBugButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseBug));
    if (_fields.haveIdeaButton) _fields.haveIdeaButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseIdea));
    if (_fields.otherSupportButton) _fields.otherSupportButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseOther));
}

void View::SetSource(SupportSource source) {
    _source = source;
    // The overlay colour depends on the source, so a new source needs a repaint even though the
    // place is unchanged.
    ApplyMeta();
}

void View::ApplyMeta() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.overlayImage) {
        // Switched on from code, so the overlay shows even if the image component was left
        // disabled.
        _fields.overlayImage->SetEnabled(true);
        // The level's tint is used only when the source is not the main menu and a map is present;
        // a missing map falls back to the shared scrim instead of being dereferenced.
        if (_source == SupportSource::MainMenu || !_fields.gameplayTintColors) {
            _fields.overlayImage->SetColor(Core::PopupScrim::Resolve());
        } else {
            _fields.overlayImage->SetColor((*_fields.gameplayTintColors)[place]);
        }
    }
    if (_fields.textColor) {
        const Engine::Color text = (*_fields.textColor)[place];
        if (_fields.titleText) _fields.titleText->SetColor(text, 0);
        if (_fields.subtitleText) _fields.subtitleText->SetColor(text, 0);
        // The mail icon follows the text colour so that it matches the title and subtitle.
        if (_fields.mailIconImage) _fields.mailIconImage->SetColor(text);
    }
    if (_fields.buttonBaseColors) {
        for (Engine::Image* image : _fields.buttonImages) {
            // Empty entries in the list are skipped, so a missing image does not stop the others
            // from being painted.
            if (image) image->SetColor((*_fields.buttonBaseColors)[place]);
        }
    }
    if (_fields.buttonTextColors) {
        for (BetterComponents::MyText* text : _fields.buttonTexts) {
            if (text) text->SetColor((*_fields.buttonTextColors)[place], 0);
        }
    }
}

void View::PlayOpenFade(bool playTintFade) {
    // The timing is read from the constants at each call. They are dereferenced without a check,
    // so they must be set before the first fade.
    _fade.PlayOpen(playTintFade, Base::PopupFadeTiming::Of(*_animationConstants));
}

void View::PlayCloseFade(bool playTintFade, std::function<void()> onComplete) {
    _fade.PlayClose(playTintFade, Base::PopupFadeTiming::Of(*_animationConstants), std::move(onComplete));
}

// ---- controller ----

ViewController::Request ViewController::ComposeRequest(const std::string& localizedText, int progress,
                                                       const std::string& tag) {
    const std::string level = std::to_string(progress);
    // The level goes into the visible text and into the extra fields. With text "Hello", progress
    // 12 and tag "bug" the body is "Hello", an empty line and "[Level: 12]", and the extra fields
    // are "L:" with "12" and "R:" with "bug".
    return {localizedText + "\n\n[Level: " + level + "]", {{"L:", level}, {"R:", tag}}};
}

void ViewController::OpenView(SupportSource source, bool playTintFade) {
    // Stored before either branch, since Build and OnCloseClicked both read it. If support is
    // opened from a level after an earlier visit from the home screen, closing must lead back to
    // the level's settings.
    _source = source;
    _playTintFadeOnOpen = playTintFade;
    if (Settings::Base::ResumeDuringFadeOut(*this, _isClosing, _safeArea, playTintFade)) {
        // A resumed popup does not pass through Open, so the view is told the new source here;
        // otherwise it would keep the overlay colour of the previous one.
        if (IView* shown = view()) shown->SetSource(source);
        return;
    }
    Open(true, 0);
}

void ViewController::Build() {
    _isClosing = false;
    Core::OpenedPopups::PopupOpened(Core::PopupNames::Support, Core::OpenedPopups::ObjectOf(view()));
    IView* shown = view();
    if (shown) {
        // The source comes before the fade, so the overlay already has its right colour when it
        // starts to appear.
        shown->SetSource(_source);
        shown->PlayOpenFade(_playTintFadeOnOpen);
    }
    // Followed even without a view, because the handler also closes the overlay and reports the
    // popup as closed.
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    if (shown) {
        shown->StuckOnLevelClicked().Add(ENGINE_CALLBACK(this, ViewController, OnStuckOnLevelClicked));
        shown->ReportBugClicked().Add(ENGINE_CALLBACK(this, ViewController, OnReportBugClicked));
        shown->HaveIdeaClicked().Add(ENGINE_CALLBACK(this, ViewController, OnHaveIdeaClicked));
        shown->OtherSupportClicked().Add(ENGINE_CALLBACK(this, ViewController, OnOtherSupportClicked));
    }
    _safeArea.Open(_safeAreaViewController, ENGINE_CALLBACK(this, ViewController, OnCloseClicked));
}

void ViewController::SendTopic(const char* bodyKey, const char* tag) {
    const int progress = Kovrin::Tamber::Core::UserData::GetProgress();
    // The progress is read once per request, so the body and the extra fields carry the same
    // number.
    Request request = ComposeRequest(Core::LocalizationController::GetLocalizedText(bodyKey), progress, tag);
    Kovrin::Tamber::Support::HelpCenter::GetSupport(request.body, std::move(request.extraInfo));
}

void ViewController::OnCloseClicked() {
    if (_isClosing) return;
    // Every source other than MainMenu leads to the gameplay settings, so a new source value would
    // need its own case here.
    const char* id = _source == SupportSource::MainMenu ? SettingsViewerIds::MAIN_MENU : SettingsViewerIds::GAMEPLAY;
    // The settings are opened before this popup fades, so they are already requested while it
    // disappears. Both calls pass false, which leaves out the tint fade on both sides of the swap.
    SL::ContextExtensions::Resolve<ISettingsViewer>(this, id)->OpenView(false);
    CloseWithFade(false);
}

void ViewController::CloseWithFade(bool playTintFade) {
    Settings::Base::CloseWithFades(_isClosing, _safeArea, view(), playTintFade, [this] { Close(); });
}

void ViewController::OnViewClosing() {
    // The handler takes itself off first; Build adds it anew on each opening, and a leftover would
    // report the popup closed twice.
    viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    if (IView* shown = view()) {
        shown->StuckOnLevelClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnStuckOnLevelClicked));
        shown->ReportBugClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnReportBugClicked));
        shown->HaveIdeaClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnHaveIdeaClicked));
        shown->OtherSupportClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnOtherSupportClicked));
    }
    _safeArea.Unhook();
    // During a hand-over the overlay is already fading and is left to finish; on other routes it
    // is closed together with the popup.
    if (!_safeArea.IsClosing()) _safeArea.Close();
    // Stands outside the view check, so the entry made in Build is removed even when the view is
    // gone.
    Core::OpenedPopups::PopupClosed(Core::PopupNames::Support);
}

}  // namespace Lexaline::Settings::Support
