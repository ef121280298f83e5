#pragma once
// The language selector of the home screen: the player picks one of the seven offered languages, for the interface
// texts and the level sets.
//
// ViewController (non-lazy) runs the first-launch check when it initialises, at every start of the home scene: with
// "language_ever_selected" absent from the key-value preferences and no first-launch match between the player's
// country (IP geolocation) and the device language, it opens forced: the home interface vanishes at once (gate set,
// HideMainMenuUi {0}), there is no close overlay and the view shows its first-run title and subtitle. With a match
// nothing opens or is stored, so the check runs again at the next start. OpenView(playTintFade) (the home settings'
// language button) opens it unforced with a close overlay whose button or the back key leads back to the home
// settings (which then own the home interface's gate).
//
// Opening plays the open fade and hands the view the mapped device language, the country's offered languages and the
// available list; it logs "language_selector_opened" {is_forced}. Continue stores "language_ever_selected" = 1; the
// current language confirmed in an unforced selector only closes it (nothing logged); otherwise a new language is set,
// "language_selected" {language_id, is_forced} is logged, LanguageChanged is sent (its followers reload the level set,
// reset the hint data and refresh the home texts) and "InLevelData" is deleted. A player whose progress count is 0 or
// 1 then goes through the first-run welcome into the first level (the selector closes at once once the welcome has
// faded in); everyone else sees the selector fade out. Closing gives the home interface back (ShowMainMenuUi
// {MainMenuFadeInDuration}) unless it goes back to the settings or hands a forced opening over to the welcome.
//
// The view lists the buttons of BuildButtonOrder: the top ones visible, the rest hidden behind the other-languages
// toggle, which slides the list up or down and fades the hidden buttons in or out in a stagger; the toggle is disabled
// until its slide completes. A language tap selects it and previews the view's texts in that language; nothing is
// stored until Continue. While enabled the view lists LanguageSelection in the popup registry. Main thread.

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/LanguageSelectorAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/MainMenu/LanguageSelector/LanguageHandler.h"
#include "_Game/Settings/Base/CloseOverlay.h"
#include "_Game/Settings/Base/PopupFade.h"
#include "_Game/SettingsContracts/SettingsContracts.h"

namespace Lexaline::MainMenu::LanguageSelector {

inline constexpr short LanguageSelectorSortingOrder = 28;

namespace Components {

// One language of the list.
class LanguageButton : public BetterComponents::MyButton {
public:
    struct Fields {
        Engine::CanvasGroup* canvasGroup = nullptr;
        Engine::Image* buttonImage = nullptr;
        Engine::Image* borderImage = nullptr;  // optional
        BetterComponents::MyText* buttonText = nullptr;
        Engine::GameObject* checkmarkObject = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> selectedBaseColorOverrides;
        Engine::Color selectedBaseColor{30 / 255.0f, 168 / 255.0f, 60 / 255.0f, 1};
        std::shared_ptr<Art::PlaceIndexColorDict> selectedBorderColorOverrides;
        Engine::Color selectedBorderColor{85 / 255.0f, 187 / 255.0f, 129 / 255.0f, 1};
        Engine::Color selectedFgColor = Engine::Color::White();
        std::shared_ptr<Art::PlaceIndexColorDict> unselectedBackgroundColorOverrides;
        std::shared_ptr<Art::PlaceIndexColorDict> unselectedBackgroundColors;
        std::shared_ptr<Art::PlaceIndexColorDict> unselectedBorderColorOverrides;
        Engine::Color unselectedBorderColor = Engine::Color::White();
        std::shared_ptr<Art::PlaceIndexColorDict> unselectedTextColorOverrides;
        std::shared_ptr<Art::PlaceIndexColorDict> unselectedTextColors;
    };

    LanguageButton(Engine::Button* button, Fields fields) : MyButton(button), _fields(std::move(fields)) {}

    void InitializeButton(Language language, const AnimationConstants::LanguageSelectorAnimationConstants* constants);
    void SetSelected(bool selected);
    void Hide();
    void ShowWithAnimation(int index);
    void HideWithAnimation(int index);

    Language GetLanguage() const { return _language; }
    bool IsSelected() const { return _selected; }
    std::string Label() const { return _fields.buttonText ? _fields.buttonText->Text() : ""; }
    Engine::CanvasGroup* Group() const { return _fields.canvasGroup; }

    Engine::Notification<Language> LanguageButtonClicked;

protected:
    void HandleClick() override;
    void OnDestroy() override;

private:
    Fields _fields;
    Language _language = Language::English;
    const AnimationConstants::LanguageSelectorAnimationConstants* _animationConstants = nullptr;
    Engine::Tween _fadeTween;
    bool _selected = false;
};

class ContinueButton : public BetterComponents::MyButton {
public:
    struct Fields {
        Engine::Image* continueButtonImage = nullptr;
        BetterComponents::MyText* continueButtonText = nullptr;
        Engine::Image* borderImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> buttonBackgroundColors;
        std::shared_ptr<Art::PlaceIndexColorDict> buttonTextColors;
        std::shared_ptr<Art::PlaceIndexColorDict> borderColorOverrides;
    };

    ContinueButton(Engine::Button* button, Fields fields) : MyButton(button), _fields(std::move(fields)) {}
    void TemporaryLocalize(Language language);

protected:
    void Awake() override;

private:
    Fields _fields;
};

class OtherLanguagesButton : public BetterComponents::MyButton {
public:
    struct Fields {
        Engine::RectTransform* arrowImage = nullptr;
        Engine::Graphic* arrowGraphic = nullptr;
        BetterComponents::MyText* buttonText = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> foregroundColors;
        std::shared_ptr<Art::PlaceIndexColorDict> foregroundColorOverrides;
    };

    OtherLanguagesButton(Engine::Button* button, Fields fields) : MyButton(button), _fields(std::move(fields)) {}
    void SetAnimationConstants(const AnimationConstants::LanguageSelectorAnimationConstants* constants);
    void TemporaryLocalize(Language language);
    bool IsExpanded() const { return _isExpanded; }

protected:
    void Awake() override;
    void HandleClick() override;
    void OnDestroy() override;

private:
    Fields _fields;
    bool _isExpanded = false;
    const AnimationConstants::LanguageSelectorAnimationConstants* _animationConstants = nullptr;
    Engine::Tween _arrowRotationTween;
};

}  // namespace Components

namespace SafeArea {

class IView : public virtual Settings::Base::ICloseOverlayView {};

class View : public Settings::Base::CloseOverlayViewWith<AnimationConstants::LanguageSelectorAnimationConstants>,
             public IView {
public:
    explicit View(Fields fields)
        : CloseOverlayViewWith<AnimationConstants::LanguageSelectorAnimationConstants>(
              std::move(fields), Core::PopupNames::LanguageSelection) {}
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Settings::Base::CloseOverlayController<IView> {};

}  // namespace SafeArea

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<Language>& ContinueButtonClicked() = 0;
    virtual void OnOpen(Language systemLanguage, const std::vector<Language>& countryLanguages,
                        const std::vector<Language>& availableLanguages) = 0;
    virtual void SetFtueMode() = 0;
    virtual void PlayOpenFade(bool playTintFade) = 0;
    virtual void PlayCloseFade(bool playTintFade, std::function<void()> onComplete) = 0;
};

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    // Builds one language button under the container.
    using ButtonBuilder = std::function<Components::LanguageButton*(Engine::GameObject* container)>;

    struct Fields {
        Engine::CanvasGroup* tintCanvasGroup = nullptr;
        Engine::CanvasGroup* contentCanvasGroup = nullptr;
        Engine::Image* baseImage = nullptr;
        Engine::Image* dividerImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> dividerColors;
        std::shared_ptr<Art::PlaceIndexColorDict> textColors;
        std::shared_ptr<Art::PlaceIndexColorDict> titleColors;
        std::shared_ptr<Art::PlaceIndexColorDict> titleColorOverrides;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* ftueTitleText = nullptr;
        BetterComponents::MyText* ftueSubTitleText = nullptr;
        Components::ContinueButton* continueButton = nullptr;
        Components::OtherLanguagesButton* otherLanguagesButton = nullptr;
        Engine::Image* buttonsBackgroundImage = nullptr;
        Engine::ScrollRect* languageScrollRect = nullptr;
        Engine::RectTransform* viewParent = nullptr;
        Engine::RectTransform* languageButtonsContainer = nullptr;
        ButtonBuilder languageButtonTemplate;
        // The height of one list entry, for placing the buttons in list order.
        float buttonSpacing = 0;
    };

    explicit View(Fields fields) : _fields(std::move(fields)) {}

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    Engine::Notification<Language>& ContinueButtonClicked() override { return _continueClicked; }
    void OnOpen(Language systemLanguage, const std::vector<Language>& countryLanguages,
                const std::vector<Language>& availableLanguages) override;
    void SetFtueMode() override;
    void PlayOpenFade(bool playTintFade) override;
    void PlayCloseFade(bool playTintFade, std::function<void()> onComplete) override;
    void Initialize() override;
    void Dismiss() override;

    // The language buttons in list order, and those behind the toggle.
    const std::vector<Components::LanguageButton*>& LanguageButtons() const { return _languageButtons; }
    const std::vector<Components::LanguageButton*>& OtherLanguageButtons() const { return _otherLanguageButtons; }
    Language SelectedLanguage() const { return _selectedLanguage; }
    bool IsOtherLanguagesVisible() const { return _isOtherLanguagesVisible; }
    Components::ContinueButton* Continue() const { return _fields.continueButton; }
    Components::OtherLanguagesButton* OtherLanguages() const { return _fields.otherLanguagesButton; }
    BetterComponents::MyText* Title() const { return _fields.titleText; }
    BetterComponents::MyText* FtueTitle() const { return _fields.ftueTitleText; }
    BetterComponents::MyText* FtueSubtitle() const { return _fields.ftueSubTitleText; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyMeta();
    Components::LanguageButton* AddButton(Language language);
    void PlaceButtons();
    void PaintButtons();
    void OnLanguageButtonClicked(Language language);
    void OnContinueClicked();
    void OnOtherLanguagesClicked();
    void ShowOtherLanguages();
    void HideOtherLanguages();

    Fields _fields;
    const AnimationConstants::LanguageSelectorAnimationConstants* _animationConstants = nullptr;
    std::vector<Components::LanguageButton*> _languageButtons;
    std::vector<Components::LanguageButton*> _otherLanguageButtons;
    Language _selectedLanguage = Language::English;
    bool _isOtherLanguagesVisible = false;
    bool _listening = false;
    Settings::Base::PopupFade _fade;
    Engine::Tween _slideTween;
    Engine::Tween _scrollTween;
    Engine::Notification<Language> _continueClicked;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Settings::ILanguageSelectorViewer,
                       public Kovrin::Quillon::ServiceLocator::IInitializable {
    using Controller = Kovrin::Quillon::View::ViewController<IView>;

public:
    static constexpr const char* LANGUAGE_EVER_SELECTED_KEY = "language_ever_selected";
    static constexpr const char* OPENED_VIEW_EVENT_KEY = "language_selector_opened";
    static constexpr const char* LANGUAGE_SELECTED_EVENT_KEY = "language_selected";
    static constexpr const char* LANGUAGE_ID_PARAM_KEY = "language_id";
    static constexpr const char* IS_FORCED_PARAM_KEY = "is_forced";

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_safeAreaViewController);
        in(_animationConstants);
        Controller::Resolve(in);
    }

    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override;
    void OpenView(bool playTintFade) override;

    bool IsForced() const { return _isForced; }
    bool IsClosing() const { return _isClosing; }
    bool IsSafeAreaOpen() const { return _safeArea.IsOpen(); }

    // The device's language as the selector reads it.
    static Language DeviceLanguage();

private:
    void OpenViewInternal();
    void OnContinueButtonClicked(Language selected);
    void HandOverToWelcome();
    void CloseWithFade(bool playTintFade);
    void OnBackButtonClicked();
    void OnViewClosing();

    SafeArea::ViewController* _safeAreaViewController = nullptr;
    AnimationConstants::LanguageSelectorAnimationConstants* _animationConstants = nullptr;
    bool _isForced = false;
    bool _playTintFadeOnOpen = true;
    Settings::Base::CloseOverlaySlot<SafeArea::IView> _safeArea;
    bool _isClosing = false;
    bool _keepMainMenuHiddenOnClose = false;
    // A forced selector that hands over to the welcome gives the home interface to the welcome.
    bool _handedToWelcome = false;
};

class LanguageSelectorInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class LanguageSelectorComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    LanguageSelectorComponentInstaller() = default;
    LanguageSelectorComponentInstaller(Engine::TemplatePtr view, Engine::TemplatePtr safeAreaView)
        : _view(std::move(view)), _safeAreaView(std::move(safeAreaView)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _view, _safeAreaView;
};

Engine::TemplatePtr LanguageSelectorViewTemplate();
Engine::TemplatePtr LanguageSelectorSafeAreaViewTemplate();

}  // namespace Lexaline::MainMenu::LanguageSelector
