#pragma once
// The second-level prompt: on the first home visit after the first level was won, a title and a subtitle on a themed
// background invite the player to level 2, once per installation ("play_second_level_shown" in "Default").
//
// ViewController::Initialize follows LanguageChanged, HideMainMenuUi and ShowMainMenuUi; when the player data reports
// the first level just won it clears that fact (whether the prompt then opens or not) and, without the stored flag,
// stores it and opens the prompt (forced). While open, the prompt swaps its texts on a language change and fades with
// the home interface (a show starts from alpha 0). A tap on the prompt closes it (CloseView). Main thread.

#include <memory>

#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/CommunicationAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/MainMenuContracts/HomeRowLink.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::MainMenu::PlaySecondLevel {

inline constexpr const char* TitleKey = "lexaline_playsecondlevel_title";
inline constexpr const char* SubtitleKey = "lexaline_playsecondlevel_subtitle";
inline constexpr const char* ShownKey = "play_second_level_shown";

class IView {
public:
    virtual ~IView() = default;
    virtual void OnOpen() = 0;
    virtual void UpdateLocalizedText() = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void FadeIn(float duration) = 0;
};

class View : public Engine::Component, public IView, public Engine::IPointerClickHandler {
public:
    struct Fields {
        std::shared_ptr<Art::PlaceIndexColorDict> titleSubtitleColors;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* subtitleText = nullptr;
        Engine::Image* bgImage = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    void OnOpen() override;
    void UpdateLocalizedText() override;
    void FadeOut(float duration) override;
    void FadeIn(float duration) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // Raised by a tap on the prompt.
    Engine::Notification<> OnTapped;
    float Alpha() const;
    BetterComponents::MyText* Title() const { return _fields.titleText; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Fields _fields;
    AnimationConstants::CommunicationAnimationConstants* _animationConstants = nullptr;
    Engine::Tween _titleFadeTween, _subtitleFadeTween, _rootFadeTween;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public UI::HomeRowController<IView> {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_playerLevelDataProvider);
        UI::HomeRowController<IView>::Resolve(in);
    }

    void Initialize() override;
    void Build() override;
    void TryShowPlaySecondLevel();
    void CloseView() { Close(); }

private:
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
};

class PlaySecondLevelInstaller : public UI::HomeRowInstaller<ViewController> {};

class PlaySecondLevelComponentInstaller : public UI::HomeViewInstaller<View, ViewFactory, IView> {
public:
    using HomeViewInstaller::HomeViewInstaller;
};

Engine::TemplatePtr PlaySecondLevelViewTemplate();

}  // namespace Lexaline::MainMenu::PlaySecondLevel
