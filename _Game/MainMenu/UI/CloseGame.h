#pragma once
// The close-game confirmation of the home screen, in two layers opened by the home interface's view.
//
// CloseGameView is the popup (title, description, a close-game and a cancel button) made from a template the home
// view holds. It takes the current place's colours when it wakes (the dimming layer from PopupScrim). While enabled
// it handles its two buttons: cancel (also RequestClose) unlists CloseGameConfirmation, raises OnClosed and destroys
// its own object; close-game asks the engine to quit, so the quit listeners run and the loop ends after the frame.
//
// CloseGameSafeArea is the safe-area layer with its own close button. Its controller's build hides the home interface
// under its own cover (fade-out from the settings constants) and turns the view's close clicks into OnCloseRequested;
// when the view starts closing it gives the cover back (fade-in from the same constants). The view raises
// OnCloseClicked on its button and on a back-key press that the popup registry grants to the confirmation. Main
// thread.

#include <memory>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Object.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/SettingsAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Utilities/SafeAreaLimiter.h"

namespace Lexaline::MainMenu::UI {

class CloseGameView : public Engine::Component {
public:
    struct Fields {
        BetterComponents::MyButton* cancelNoButton = nullptr;
        BetterComponents::MyButton* closeGameButton = nullptr;
        BetterComponents::MyText* title = nullptr;
        BetterComponents::MyText* description = nullptr;
        Engine::Image* dividerImage = nullptr;
        Engine::Image* yesButtonImage = nullptr;
        BetterComponents::MyText* yesButtonText = nullptr;
        Engine::Image* noButtonBaseImage = nullptr;
        Engine::Image* noButtonBorderImage = nullptr;
        Engine::Image* tintImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> titleDescriptionColors;
        std::shared_ptr<Art::PlaceIndexColorDict> dividerColors;
        std::shared_ptr<Art::PlaceIndexColorDict> yesButtonBackgroundColors;
        std::shared_ptr<Art::PlaceIndexColorDict> yesButtonTextColors;
        std::shared_ptr<Art::PlaceIndexColorDict> noButtonBaseColors;
        std::shared_ptr<Art::PlaceIndexColorDict> noButtonBorderColors;
    };

    CloseGameView() = default;
    explicit CloseGameView(Fields fields) : _fields(std::move(fields)) {}

    Engine::Notification<> OnClosed;
    // The cancel: unlists the popup, raises OnClosed, destroys the object.
    void RequestClose();
    BetterComponents::MyButton* CancelButton() const { return _fields.cancelNoButton; }
    BetterComponents::MyButton* CloseGameButton() const { return _fields.closeGameButton; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyPlaceColors();
    void OnCloseGameClicked();

    Fields _fields;
    bool _closed = false;
};

namespace CloseGameSafeArea {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnCloseClicked() = 0;
};

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        Engine::Image* closeButtonBackgroundImage = nullptr;
        Engine::Graphic* closeButtonIconImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundPlaceColors;
        std::shared_ptr<Art::PlaceIndexColorDict> foregroundPlaceColors;
        BetterComponents::MyButton* closeButton = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}

    Engine::Notification<>& OnCloseClicked() override { return _closeClicked; }
    void Initialize() override;
    void Dismiss() override;
    BetterComponents::MyButton* CloseButton() const { return _fields.closeButton; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyPlaceColors();
    void RaiseCloseClicked() { _closeClicked.Invoke(); }

    Fields _fields;
    Engine::Notification<> _closeClicked;
    bool _listening = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Utilities::ISafeAreaTopLimited {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_animationConstants);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    bool IsTopPushLimited() const override { return true; }

    void Build() override;

    Engine::Notification<> OnCloseRequested;
    // Expires when the controller goes (its context ended), so a view that outlives it never calls it.
    std::weak_ptr<const void> Liveness() const { return _alive; }

private:
    void RaiseCloseRequested() { OnCloseRequested.Invoke(); }
    void OnStartedClosing();

    AnimationConstants::SettingsAnimationConstants* _animationConstants = nullptr;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace CloseGameSafeArea

}  // namespace Lexaline::MainMenu::UI
