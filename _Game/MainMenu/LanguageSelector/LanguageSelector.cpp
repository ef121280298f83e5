/*
 * Runs the language popup of the home screen: the controller decides when it opens and what a
 * choice does, while the view builds and paints the list. It opens by itself when no language was
 * ever confirmed and the first-launch check finds no match (forced, without a back button), or
 * through OpenView. View::Initialize takes the current language before OnOpen orders the buttons
 * around it. Clicks change only the view's selection and preview texts; Continue passes the
 * selection to the controller, which stores it and closes or hands over to the welcome.
 * `_isClosing` stops a second answer during the closing.
 */
#include "_Game/MainMenu/LanguageSelector/LanguageSelector.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Tween/UiTweens.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/Core/SceneController.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/MainMenu/Welcome/Welcome.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Settings/Base/HomeUiGate.h"

namespace Lexaline::MainMenu::LanguageSelector {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Quendrel::LanguageHandler::LanguageHandler;
using Settings::Base::HomeUiGate;

// These registrars look unused but work through their constructors, which register the types by
// text name during static initialisation. Removing one drops that type's registration without a
// compile error.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.LanguageSelector.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SafeArea::View, Engine::Component> safeAreaViewType{
    "Lexaline.MainMenu.LanguageSelector.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Components::LanguageButton, Engine::Component> languageButtonType{
    "Lexaline.MainMenu.LanguageSelector.Components.LanguageButton", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Components::ContinueButton, Engine::Component> continueButtonType{
    "Lexaline.MainMenu.LanguageSelector.Components.ContinueButton", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Components::OtherLanguagesButton, Engine::Component> otherLanguagesButtonType{
    "Lexaline.MainMenu.LanguageSelector.Components.OtherLanguagesButton", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<LanguageSelectorInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.LanguageSelector.LanguageSelectorInstaller", "Lexaline"};
const Engine::TypeRegistrar<LanguageSelectorComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.LanguageSelector.LanguageSelectorComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// The progress count up to which Continue goes on through the first-run welcome.
constexpr int WelcomeMaxProgress = 1;
// More buttons than this make the list scroll.
constexpr std::size_t ScrollFromButtons = 4;
// Time for the list to glide back to its start when the other languages are folded away.
constexpr float ScrollBackDuration = 0.1f;

// The colour of `place` in `overrides` when it has one, else in `colors`; none without either.
std::optional<Engine::Color> Pick(const std::shared_ptr<Art::PlaceIndexColorDict>& overrides,
                                  const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    if (overrides && overrides->ContainsKey(place)) return (*overrides)[place];
    if (colors) return (*colors)[place];
    return std::nullopt;
}

// For colours that have a single plain value instead of a table: a place without an override entry
// gets `fallback`, so there is always a colour to set.
Engine::Color PickOr(const std::shared_ptr<Art::PlaceIndexColorDict>& overrides, Engine::Color fallback, int place) {
    if (overrides && overrides->ContainsKey(place)) return (*overrides)[place];
    return fallback;
}

// Without a colour the text keeps the one it has, which lets callers pass the result of Pick
// unchecked.
void PaintText(BetterComponents::MyText* text, std::optional<Engine::Color> color) {
    if (text && color) text->SetColor(*color, 0);
}

}  // namespace

// ---- components ----

namespace Components {

void LanguageButton::InitializeButton(Language language,
                                      const AnimationConstants::LanguageSelectorAnimationConstants* constants) {
    _language = language;
    _animationConstants = constants;
    if (_fields.buttonText) _fields.buttonText->SetText(LanguageNamesUtility::GetLanguageName(language));
}

// The button's own signal carries its language, so the view can use one handler for the whole
// list.
void LanguageButton::HandleClick() {
    MyButton::HandleClick();
    LanguageButtonClicked.Invoke(_language);
}

// The place is read at each call, so a repaint takes the colours of the place current at that
// moment. An unselected background or text without a table keeps its present colour, whereas the
// borders fall back to a plain colour.
void LanguageButton::SetSelected(bool selected) {
    _selected = selected;
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (selected) {
        if (_fields.buttonImage) {
            _fields.buttonImage->SetColor(PickOr(_fields.selectedBaseColorOverrides, _fields.selectedBaseColor, place));
        }
        if (_fields.borderImage) {
            _fields.borderImage->SetColor(PickOr(_fields.selectedBorderColorOverrides, _fields.selectedBorderColor, place));
        }
        if (_fields.buttonText) _fields.buttonText->SetColor(_fields.selectedFgColor, 0);
    } else {
        if (_fields.buttonImage) {
            if (const auto color = Pick(_fields.unselectedBackgroundColorOverrides, _fields.unselectedBackgroundColors, place)) {
                _fields.buttonImage->SetColor(*color);
            }
        }
        if (_fields.borderImage) {
            _fields.borderImage->SetColor(PickOr(_fields.unselectedBorderColorOverrides, _fields.unselectedBorderColor, place));
        }
        PaintText(_fields.buttonText, Pick(_fields.unselectedTextColorOverrides, _fields.unselectedTextColors, place));
    }
    if (_fields.checkmarkObject) _fields.checkmarkObject->SetActive(selected);
}

// Immediate form used while the list is built. Alpha alone would leave an invisible button that
// still catches touches, so interaction and raycasts go off as well.
void LanguageButton::Hide() {
    _fadeTween.Kill();
    if (Engine::CanvasGroup* group = _fields.canvasGroup) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

// Input is enabled at once, before the delayed fade begins. The delay grows with the index: with a
// multiplier of 0.05, the button at index 3 starts after 0.15 seconds. The old fade is killed
// first so that two tweens never drive the same alpha.
void LanguageButton::ShowWithAnimation(int index) {
    _fadeTween.Kill();
    Engine::CanvasGroup* group = _fields.canvasGroup;
    if (!group || !_animationConstants) return;
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    _fadeTween = Engine::TweenAlpha(group, 1, _animationConstants->ShowButtonsDuration())
                     .SetDelay(_animationConstants->ShowDelayMultiplier() * static_cast<float>(index))
                     .SetEase(_animationConstants->ShowButtonsEase());
}

void LanguageButton::HideWithAnimation(int index) {
    _fadeTween.Kill();
    Engine::CanvasGroup* group = _fields.canvasGroup;
    if (!group || !_animationConstants) return;
    // Switched off before the fade, so a button that is still visible while it waits for its delay
    // can no longer be chosen.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    _fadeTween = Engine::TweenAlpha(group, 0, _animationConstants->HideButtonsDuration())
                     .SetDelay(_animationConstants->HideDelayMultiplier() * static_cast<float>(index))
                     .SetEase(_animationConstants->HideButtonsEase());
}

void LanguageButton::OnDestroy() {
    _fadeTween.Kill();
    MyButton::OnDestroy();
}

void ContinueButton::Awake() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.continueButtonImage && _fields.buttonBackgroundColors) {
        _fields.continueButtonImage->SetColor((*_fields.buttonBackgroundColors)[place]);
    }
    PaintText(_fields.continueButtonText, Pick(nullptr, _fields.buttonTextColors, place));
    // There is no plain border colour here: a place missing from the override table leaves the
    // border untouched.
    if (_fields.borderImage && _fields.borderColorOverrides) {
        if (_fields.borderColorOverrides->ContainsKey(place)) _fields.borderImage->SetColor((*_fields.borderColorOverrides)[place]);
    }
}

void ContinueButton::TemporaryLocalize(Language language) {
    if (_fields.continueButtonText) _fields.continueButtonText->SetTextWithLanguage(language);
}

void OtherLanguagesButton::Awake() {
    const std::optional<Engine::Color> color =
        Pick(_fields.foregroundColorOverrides, _fields.foregroundColors, MetaContracts::MetaPlaceData::CurrentPlaceIndex);
    PaintText(_fields.buttonText, color);
    if (_fields.arrowGraphic && color) _fields.arrowGraphic->SetColor(*color);
}

// Puts the arrow in its collapsed position without a tween. The rotation still running is killed
// first, as it would otherwise overwrite the angle.
void OtherLanguagesButton::SetAnimationConstants(const AnimationConstants::LanguageSelectorAnimationConstants* constants) {
    _animationConstants = constants;
    _arrowRotationTween.Kill();
    if (_fields.arrowImage && constants) _fields.arrowImage->SetLocalAngleZ(constants->ArrowCollapsedRotation());
}

void OtherLanguagesButton::TemporaryLocalize(Language language) {
    if (_fields.buttonText) _fields.buttonText->SetTextWithLanguage(language);
}

void OtherLanguagesButton::HandleClick() {
    // The view disables this button while the panel slides. Leaving here in that time keeps
    // `_isExpanded` in step with the view's own flag, which flips on the same clicks.
    if (!ButtonEnabled()) return;
    MyButton::HandleClick();
    _isExpanded = !_isExpanded;
    if (!_fields.arrowImage || !_animationConstants) return;
    // A new turn starts from the present angle, so the arrow does not jump when an earlier
    // rotation is cut short.
    _arrowRotationTween.Kill();
    const float target =
        _isExpanded ? _animationConstants->ArrowExpandedRotation() : _animationConstants->ArrowCollapsedRotation();
    _arrowRotationTween = Engine::TweenLocalAngleZ(_fields.arrowImage, target, _animationConstants->ArrowRotationDuration())
                              .SetEase(_animationConstants->ArrowRotationEase());
}

void OtherLanguagesButton::OnDestroy() {
    _arrowRotationTween.Kill();
    MyButton::OnDestroy();
}

}  // namespace Components

// ---- view ----

void View::Awake() {
    _fade.SetLayers(_fields.tintCanvasGroup, _fields.contentCanvasGroup);
    // The event reports only later changes of place, hence the direct ApplyMeta call after it for
    // the first colours. OnDestroy removes the same callback, so no event reaches a destroyed
    // view.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyMeta));
    ApplyMeta();
}

void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyMeta));
    _fade.Kill();
    _slideTween.Kill();
    _scrollTween.Kill();
}

void View::OnEnable() { Core::OpenedPopups::PopupOpened(Core::PopupNames::LanguageSelection, GetGameObject()); }

void View::OnDisable() { Core::OpenedPopups::PopupClosed(Core::PopupNames::LanguageSelection); }

void View::ApplyMeta() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    if (_fields.baseImage) _fields.baseImage->SetColor(Core::PopupScrim::Resolve());
    const std::optional<Engine::Color> text = Pick(nullptr, _fields.textColors, place);
    PaintText(_fields.ftueTitleText, text);
    PaintText(_fields.ftueSubTitleText, text);
    if (_fields.dividerImage && _fields.dividerColors) _fields.dividerImage->SetColor((*_fields.dividerColors)[place]);
    PaintText(_fields.titleText, Pick(_fields.titleColorOverrides, _fields.titleColors, place));
}

// Has to run before OnOpen, which uses `_selectedLanguage` for the order and the highlighted
// button. `_listening` keeps a repeated call from adding the click handlers twice; Dismiss clears
// it, so the next call subscribes again.
void View::Initialize() {
    _otherLanguageButtons.clear();
    _selectedLanguage = Core::LocalizationController::GetLanguage();
    if (_fields.otherLanguagesButton) _fields.otherLanguagesButton->SetAnimationConstants(_animationConstants);
    if (_listening) return;
    _listening = true;
    if (_fields.continueButton) _fields.continueButton->OnClick.Add(ENGINE_CALLBACK(this, View, OnContinueClicked));
    if (_fields.otherLanguagesButton) {
        _fields.otherLanguagesButton->OnClick.Add(ENGINE_CALLBACK(this, View, OnOtherLanguagesClicked));
    }
}

// Counterpart of Initialize and OnOpen. The tweens stop even when nothing is subscribed, while the
// handlers are removed only if `_listening` shows that they were added.
void View::Dismiss() {
    _slideTween.Kill();
    _scrollTween.Kill();
    _fade.Kill();
    if (!_listening) return;
    _listening = false;
    if (_fields.continueButton) _fields.continueButton->OnClick.Remove(ENGINE_CALLBACK(this, View, OnContinueClicked));
    if (_fields.otherLanguagesButton) {
        _fields.otherLanguagesButton->OnClick.Remove(ENGINE_CALLBACK(this, View, OnOtherLanguagesClicked));
    }
    for (Components::LanguageButton* button : _languageButtons) {
        button->LanguageButtonClicked.Remove(ENGINE_CALLBACK(this, View, OnLanguageButtonClicked));
    }
}

// Null means either that the language already has a button or that none could be created. OnOpen
// relies on this to put only newly made buttons into the foldable group.
Components::LanguageButton* View::AddButton(Language language) {
    for (Components::LanguageButton* button : _languageButtons) {
        if (button->GetLanguage() == language) return nullptr;
    }
    if (!_fields.languageButtonTemplate || !_fields.languageButtonsContainer) return nullptr;
    Components::LanguageButton* button = _fields.languageButtonTemplate(_fields.languageButtonsContainer->GetGameObject());
    if (!button) return nullptr;
    button->InitializeButton(language, _animationConstants);
    _languageButtons.push_back(button);
    return button;
}

void View::OnOpen(Language systemLanguage, const std::vector<Language>& countryLanguages,
                  const std::vector<Language>& availableLanguages) {
    if (_fields.languageScrollRect) _fields.languageScrollRect->SetEnabled(false);
    const ButtonOrder order = BuildButtonOrder(_selectedLanguage, systemLanguage, countryLanguages, availableLanguages);
    // The top languages are added before the others, so `_languageButtons` holds them first.
    // PlaceButtons depends on that order to find where the foldable group begins.
    for (Language language : order.top) AddButton(language);
    for (Language language : order.others) {
        if (Components::LanguageButton* button = AddButton(language)) _otherLanguageButtons.push_back(button);
    }
    // The others start invisible and without input, yet they keep their slots, so unfolding needs
    // only a fade and no new layout.
    for (Components::LanguageButton* button : _otherLanguageButtons) button->Hide();
    for (Components::LanguageButton* button : _languageButtons) {
        button->LanguageButtonClicked.Add(ENGINE_CALLBACK(this, View, OnLanguageButtonClicked));
    }
    PlaceButtons();
    PaintButtons();
}

void View::PlaceButtons() {
    // A toggle inside the list takes the slot between the top buttons and the others.
    Engine::RectTransform* toggle =
        _fields.otherLanguagesButton ? Engine::RectTransform::Of(_fields.otherLanguagesButton->GetGameObject()) : nullptr;
    const bool toggleInList = toggle && _fields.languageButtonsContainer &&
                              toggle->GetGameObject()->Parent() == _fields.languageButtonsContainer->GetGameObject();
    // Index of the first foldable button. With three top buttons, a spacing of 100 and the toggle
    // in the list, the top ones sit at 0, -100 and -200, the toggle at -300 and the others from
    // -400 on. With the toggle elsewhere, the others start at -300.
    const std::size_t top = _languageButtons.size() - _otherLanguageButtons.size();
    for (std::size_t i = 0; i < _languageButtons.size(); ++i) {
        Engine::RectTransform* rect = Engine::RectTransform::Of(_languageButtons[i]->GetGameObject());
        if (!rect) continue;
        const std::size_t slot = toggleInList && i >= top ? i + 1 : i;
        rect->SetSiblingIndex(i);
        rect->SetAnchoredPositionY(-_fields.buttonSpacing * static_cast<float>(slot));
    }
    if (toggleInList) toggle->SetAnchoredPositionY(-_fields.buttonSpacing * static_cast<float>(top));
}

void View::PaintButtons() {
    for (Components::LanguageButton* button : _languageButtons) button->SetSelected(button->GetLanguage() == _selectedLanguage);
}

// A preview only: the popup's own texts switch to the clicked language, while the game's language
// stays as it is until Continue is pressed.
void View::OnLanguageButtonClicked(Language language) {
    _selectedLanguage = language;
    PaintButtons();
    if (_fields.continueButton) _fields.continueButton->TemporaryLocalize(language);
    if (_fields.otherLanguagesButton) _fields.otherLanguagesButton->TemporaryLocalize(language);
    for (BetterComponents::MyText* text : {_fields.titleText, _fields.ftueTitleText, _fields.ftueSubTitleText}) {
        if (text) text->SetTextWithLanguage(language);
    }
}

void View::OnContinueClicked() { _continueClicked.Invoke(_selectedLanguage); }

void View::OnOtherLanguagesClicked() {
    if (_isOtherLanguagesVisible) {
        HideOtherLanguages();
    } else {
        ShowOtherLanguages();
    }
}

// The toggle stays disabled until the slide ends because both directions compute their target from
// the present position. With a move of 200 the panel goes from 0 to 200 and back to 0; folding it
// at 80 would send it to -120 and leave it displaced.
void View::ShowOtherLanguages() {
    Components::OtherLanguagesButton* toggle = _fields.otherLanguagesButton;
    if (toggle) toggle->SetButtonEnabled(false);
    _isOtherLanguagesVisible = true;
    if (_fields.buttonsBackgroundImage) _fields.buttonsBackgroundImage->SetEnabled(true);
    // The count covers the top buttons as well as the unfolded ones, since they share one
    // container.
    if (_fields.languageScrollRect && _languageButtons.size() > ScrollFromButtons) _fields.languageScrollRect->SetEnabled(true);
    _slideTween.Kill();
    if (Engine::RectTransform* parent = _fields.viewParent) {
        _slideTween = Engine::TweenAnchoredPositionY(parent, parent->AnchoredPosition().y + _animationConstants->MoveAmount(),
                                                     _animationConstants->ShowMoveDuration())
                          .SetEase(_animationConstants->ShowMoveEase())
                          .OnComplete([toggle] {
                              if (toggle) toggle->SetButtonEnabled(true);
                          });
    } else if (toggle) {
        // Without a panel to slide there is no completion callback, so the toggle has to be
        // enabled again here.
        toggle->SetButtonEnabled(true);
    }
    for (std::size_t i = 0; i < _otherLanguageButtons.size(); ++i) _otherLanguageButtons[i]->ShowWithAnimation(static_cast<int>(i));
}

void View::HideOtherLanguages() {
    Components::OtherLanguagesButton* toggle = _fields.otherLanguagesButton;
    if (toggle) toggle->SetButtonEnabled(false);
    _isOtherLanguagesVisible = false;
    if (_fields.languageScrollRect) _fields.languageScrollRect->SetEnabled(false);
    if (_fields.buttonsBackgroundImage) _fields.buttonsBackgroundImage->SetEnabled(false);
    _slideTween.Kill();
    if (Engine::RectTransform* parent = _fields.viewParent) {
        _slideTween = Engine::TweenAnchoredPositionY(parent, parent->AnchoredPosition().y - _animationConstants->MoveAmount(),
                                                     _animationConstants->HideMoveDuration())
                          .SetEase(_animationConstants->HideMoveEase())
                          .OnComplete([toggle] {
                              if (toggle) toggle->SetButtonEnabled(true);
                          });
    } else if (toggle) {
        toggle->SetButtonEnabled(true);
    }
    _scrollTween.Kill();
    // The player may have scrolled the list, and scrolling has just been switched off. Without
    // this return to 0 the top buttons could stay out of sight with no way to bring them back.
    if (Engine::RectTransform* container = _fields.languageButtonsContainer) {
        _scrollTween = Engine::TweenAnchoredPositionY(container, 0, ScrollBackDuration).SetEase(Engine::Ease::OutSine);
    }
    for (std::size_t i = 0; i < _otherLanguageButtons.size(); ++i) _otherLanguageButtons[i]->HideWithAnimation(static_cast<int>(i));
}

// The first-run title and subtitle take the place of the ordinary title; the controller calls this
// only for the forced opening.
void View::SetFtueMode() {
    if (_fields.ftueTitleText) _fields.ftueTitleText->GetGameObject()->SetActive(true);
    if (_fields.ftueSubTitleText) _fields.ftueSubTitleText->GetGameObject()->SetActive(true);
    if (_fields.titleText) _fields.titleText->GetGameObject()->SetActive(false);
}

void View::PlayOpenFade(bool playTintFade) {
    _fade.PlayOpen(playTintFade, Settings::Base::PopupFadeTiming::Of(*_animationConstants, true));
}

void View::PlayCloseFade(bool playTintFade, std::function<void()> onComplete) {
    _fade.PlayClose(playTintFade, Settings::Base::PopupFadeTiming::Of(*_animationConstants, true), std::move(onComplete));
}

// ---- controller ----

Language ViewController::DeviceLanguage() {
    using Kovrin::Tamber::Tools::Localization;
    // A language already set in Localization wins over the device's. value_or evaluates its
    // argument either way, so the device is asked even when the answer is not used.
    return Localization::SystemLanguage.value_or(Kovrin::Tamber::Tools::SystemLanguageOfDevice());
}

void ViewController::Initialize() {
    // Continue writes this key, so a player who leaves the forced selector without confirming goes
    // through the check again at the next start.
    if (Engine::PlayerPrefs::HasKey(LANGUAGE_EVER_SELECTED_KEY)) return;
    LanguageHandler::ParseCountryCodeData();
    LanguageHandler::ParseLangData();
    const auto location = Kovrin::Tamber::Tools::GeoLocation::GetLocationData();
    const Quendrel::LanguageHandler::Country* country = LanguageHandler::FindCountry(location.CountryCode);
    // The device language goes in unmapped. One outside the offered set has no id and cannot
    // match, so the selector opens, although OpenViewInternal then lists that device as English.
    if (HasFirstLaunchMatch(country, DeviceLanguage(), LanguageHandler::AvailableLanguages())) return;
    _isForced = true;
    HomeUiGate::Hide(this, 0);
    OpenViewInternal();
    if (IView* shown = view()) shown->SetFtueMode();
}

void ViewController::OpenView(bool playTintFade) {
    _isForced = false;
    _playTintFadeOnOpen = playTintFade;
    // A selector caught in its fade-out is resumed instead of opened again. The flag is cleared
    // because a preceding back press may have set it, and the next close would then leave the home
    // interface hidden.
    if (Settings::Base::ResumeDuringFadeOut(*this, _isClosing, _safeArea, playTintFade)) {
        _keepMainMenuHiddenOnClose = false;
        return;
    }
    OpenViewInternal();
}

void ViewController::OpenViewInternal() {
    // An open selector already lists its languages.
    if (isOpen()) return;
    Open(true, 0);
    IView* shown = view();
    if (!shown) return;
    shown->PlayOpenFade(_playTintFadeOnOpen);
    // Needed here too: Initialize returns before parsing once a language has been confirmed.
    // Parsing twice costs nothing, as a loaded list is kept. The language file is not needed,
    // since the buttons come from the fixed offered list.
    LanguageHandler::ParseCountryCodeData();
    const Quendrel::LanguageHandler::Country* country =
        LanguageHandler::FindCountry(Kovrin::Tamber::Tools::GeoLocation::GetLocationData().CountryCode);
    shown->OnOpen(MapToOffered(DeviceLanguage()), CountryLanguages(country), LanguageNamesUtility::GetAvailableLanguages());
    // A forced selector gets no back button, so Continue is its way out. The IsOpen test avoids
    // opening the safe area a second time.
    if (!_isForced && !_safeArea.IsOpen()) {
        _safeArea.Open(_safeAreaViewController, ENGINE_CALLBACK(this, ViewController, OnBackButtonClicked));
    }
    Kovrin::Tamber::GameData::Analytics::LogEvent(OPENED_VIEW_EVENT_KEY, {{IS_FORCED_PARAM_KEY, _isForced}});
}

// Prepares a newly built view: `_isClosing` left over from the previous closing would make
// Continue do nothing. OnViewClosing removes both handlers added here, so they do not pile up over
// several openings.
void ViewController::Build() {
    _isClosing = false;
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    if (IView* shown = view()) {
        shown->ContinueButtonClicked().Add(ENGINE_CALLBACK(this, ViewController, OnContinueButtonClicked));
    }
}

void ViewController::OnContinueButtonClicked(Language selected) {
    if (_isClosing) return;
    // Written before the choice is compared with the current language, so confirming the language
    // already in use also counts as a selection.
    Engine::PlayerPrefs::SetInt(LANGUAGE_EVER_SELECTED_KEY, 1);
    Engine::PlayerPrefs::Save();
    const std::string id = LanguageNamesUtility::IdOf(selected).value_or("");
    if (selected == Core::LocalizationController::GetLanguage()) {
        // Opened by the player and left unchanged: nothing to log, no welcome, just a close. A
        // forced opening goes on, because confirming the present language is still the player's
        // first choice.
        if (!_isForced) {
            CloseWithFade(true);
            return;
        }
        Kovrin::Tamber::GameData::Analytics::LogEvent(LANGUAGE_SELECTED_EVENT_KEY,
                                                  {{LANGUAGE_ID_PARAM_KEY, id}, {IS_FORCED_PARAM_KEY, true}});
    } else {
        // The language is set before LanguageChanged is sent, so receivers that ask for the
        // current language get the new one. Saved in-level data is deleted only on a real change.
        Core::LocalizationController::SetLanguage(selected);
        Kovrin::Tamber::GameData::Analytics::LogEvent(LANGUAGE_SELECTED_EVENT_KEY,
                                                  {{LANGUAGE_ID_PARAM_KEY, id}, {IS_FORCED_PARAM_KEY, _isForced}});
        SL::ContextExtensions::SendEvent<GlobalSignals::Setting::LanguageChanged>(this,
                                                                                 GlobalSignals::Setting::LanguageChanged{});
        Core::PersistentDataService::DeleteDomainData(Core::PersistentDataService::InLevelDataDomain);
    }
    const int progress = Kovrin::Tamber::Core::UserData::GetProgress();
    // Progress 0 and 1 lead to the welcome, whether the opening was forced or not; any other value
    // closes the selector.
    if (progress == 0 || progress == WelcomeMaxProgress) {
        HandOverToWelcome();
    } else {
        CloseWithFade(true);
    }
}

void ViewController::HandOverToWelcome() {
    if (_isClosing) return;
    auto* welcome = SL::ContextExtensions::Resolve<Welcome::ViewController>(this, false);
    if (!welcome) {
        // No welcome on this home screen (it is offered only while the player has won no level at the scene's start).
        CloseWithFade(true);
        return;
    }
    // Set only once a welcome is found, so the fallback above enters CloseWithFade with the flag
    // still false. From here on Continue and back are ignored until the selector closes.
    _isClosing = true;
    _handedToWelcome = _isForced;
    // The selector is not closed here but from the second callback, so it stays up until the
    // welcome asks for that.
    welcome->TryShowWelcome([] { Core::SceneController::LoadGameplayScene(); }, [this] { Close(); });
}

void ViewController::CloseWithFade(bool playTintFade) {
    Settings::Base::CloseWithFades(_isClosing, _safeArea, view(), playTintFade, [this] { Close(); });
}

void ViewController::OnBackButtonClicked() {
    if (_isForced || _isClosing) return;
    // Set before the fade starts, since OnViewClosing reads it to keep the home interface hidden
    // behind the settings. Both calls below pass false, so the tint is not faded while one popup
    // replaces the other.
    _keepMainMenuHiddenOnClose = true;
    SL::ContextExtensions::Resolve<Settings::ISettingsViewer>(this, Settings::SettingsViewerIds::MAIN_MENU)->OpenView(false);
    CloseWithFade(false);
}

void ViewController::OnViewClosing() {
    viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    if (IView* shown = view()) {
        shown->ContinueButtonClicked().Remove(ENGINE_CALLBACK(this, ViewController, OnContinueButtonClicked));
    }
    _safeArea.Unhook();
    // The fade-out also works on the safe area, which may already be closing by now; the test
    // avoids closing it twice.
    if (!_safeArea.IsClosing()) _safeArea.Close();
    const float fadeIn = _animationConstants->MainMenuFadeInDuration();
    if (_isForced && _handedToWelcome) {
        // The welcome covers the home screen and then starts the first level: the interface stays as it is.
        Core::MainMenuAnimationGate::ShowUi(HomeUiGate::Owner());
    } else if (_isForced || !_keepMainMenuHiddenOnClose) {
        HomeUiGate::Show(this, fadeIn);
    }
    // Both flags describe a single closing. They are cleared after the choice above has used them,
    // so that the next closing starts from the default.
    _keepMainMenuHiddenOnClose = false;
    _handedToWelcome = false;
}

// ---- installers ----

void LanguageSelectorInstaller::Install(SL::Context& context) {
    // One step a statement: gcc 12 at -O2 takes the empty ids of the fully inlined chain for uninitialised.
    auto& registration = context.Register<ViewController>();
    registration.ToSelf();
    registration.To<Settings::ILanguageSelectorViewer>();
    // Not lazy because the first-launch check sits in the controller's Initialize and has to run
    // even if nothing else asks for the controller.
    registration.FromNew().NonLazy();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
}

void LanguageSelectorComponentInstaller::Install(SL::Context& context) {
    // Binds the view to the interface under which its source is looked up, so the controller works
    // with IView and not with the concrete class.
    SL::RegisterFactory<View, ViewFactory>(context, _view).To<Kovrin::Quillon::View::IViewSource<IView>>();
    SL::RegisterFactory<SafeArea::View, SafeArea::ViewFactory>(context, _safeAreaView)
        .To<Kovrin::Quillon::View::IViewSource<SafeArea::IView>>();
}

}  // namespace Lexaline::MainMenu::LanguageSelector
