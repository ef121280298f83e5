#pragma once
// The level's settings: the three switches, the current level number, a button back to the home screen and
// support.
//
// ViewController::OpenView(playTintFade) opens the popup forced at priority 0. Its build clears the closing flag,
// runs the base build, follows back-to-menu and support and plays the open fade; the home interface's gate is not
// touched and there is no close overlay. The close button or the back key closes the popup at once (repeated
// requests during one closing do nothing). Back to menu sends the level's BackToMenuButtonClicked, whose follower
// leaves the level; the popup is not closed first. Support opens the support topics without tint fade and closes
// this popup with its fade.
//
// The view shows "lexaline_settings_level" with "<number>" replaced by the next level's index, and themes its base
// image, level text and scrim per meta place (the scrim with its own gameplay map). Main thread.

#include <memory>

#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Settings/Base/SettingsBase.h"

namespace Lexaline::Settings::Gameplay {

class IView : public virtual Base::IView {
public:
    virtual Engine::Notification<>& BackToMenuButtonClicked() = 0;
    virtual Engine::Notification<>& SupportButtonClicked() = 0;
};

class View : public Base::View, public IView {
public:
    static constexpr const char* LOCALIZATION_KEY = "lexaline_settings_level";
    static constexpr const char* REPLACEMENT_KEY = "<number>";

    struct Fields {
        Base::View::Fields base;
        Engine::Image* baseImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> baseImageColors;
        BetterComponents::MyText* levelIndexText = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> levelIndexTextColors;
        Engine::Image* tintImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> gameplayTintColors;
        BetterComponents::MyButton* backToMenuButton = nullptr;
        BetterComponents::MyButton* supportButton = nullptr;
    };

    explicit View(Fields fields);

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_playerLevelDataProvider);
        Base::View::Resolve(in);
    }

    Engine::Notification<>& BackToMenuButtonClicked() override { return _backToMenuClicked; }
    Engine::Notification<>& SupportButtonClicked() override { return _supportClicked; }

    void Initialize() override;
    void Dismiss() override;

    BetterComponents::MyText* LevelText() const { return _fields.levelIndexText; }
    BetterComponents::MyButton* BackToMenuButton() const { return _fields.backToMenuButton; }
    BetterComponents::MyButton* SupportButtonWidget() const { return _fields.supportButton; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyGameplayMeta();
    void RaiseBackToMenu() { _backToMenuClicked.Invoke(); }
    void RaiseSupport() { _supportClicked.Invoke(); }

    Fields _fields;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    Engine::Notification<> _backToMenuClicked;
    Engine::Notification<> _supportClicked;
    bool _listening = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Base::ViewController<IView> {
public:
    void OpenView(bool playTintFade) override;
    void Build() override;
    bool IsClosing() const { return _isClosing; }

protected:
    void OnCloseButtonClicked() override;

private:
    void OnBackToMenuButtonClicked();
    void OnSupportButtonClicked();
    void OnGameplaySettingsClosing();
    void CloseWithFade(bool playTintFade);

    bool _isClosing = false;
};

}  // namespace Lexaline::Settings::Gameplay
