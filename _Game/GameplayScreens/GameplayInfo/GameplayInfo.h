#pragma once
// The gameplay info banner (the contract and its five ways of showing: _Game/GameplayContracts/GameplayInfo.h).
//
// View: one banner made fresh at each opening and destroyed at each closing. Its opening fade (at initialisation)
// fades the banner's group to 1 over openingDuration after openAnimationStartDelay and, unless in conditional mode,
// then runs the closing fade: the group to 0 over closingDuration after closeAnimationStartDelay, then
// OnAnimationComplete. The quick fade-out goes to 0 over 0.3 × closingDuration without delay (nothing else fades
// meanwhile). A message is put up with SetMessage (text, text colour by type and meta place, base fill at 1, size
// and background colour) or cross-faded: text and base fill to 0 in 0.2 s, the new message set, both back in 0.2 s,
// and for the timed form a hold of displayDuration before its completion. Every part of the template may be missing;
// the steps that need it are skipped (without a text element a timed cross-fade completes at once).
//
// Controller: the state machine of the contract over that view, driven by the framework's view operator (Open
// forced at priority 0; a finished closing fade closes the screen). Chain holds run as routines on the game's
// routine runner; without one a chain stays on its first item. The win (LevelCompleted at 0) drops chain, suspended
// and conditional messages and starts the quick fade-out. Dismiss stops the hold and unfollows. Main thread.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/LevelNotCompleteCheckAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/GameplayContracts/GameplayInfo.h"

namespace Lexaline::Gameplay::Feedback::GameplayInfo {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnAnimationComplete() = 0;
    virtual void SetMessage(const std::string& message, InfoSize size, InfoType type) = 0;
    virtual void TransitionMessage(const std::string& message, InfoSize size, InfoType type) = 0;
    virtual void TransitionMessageWithCallback(const std::string& message, InfoSize size, InfoType type,
                                               float displayDuration, std::function<void()> onComplete) = 0;
    virtual void SetConditionalMode(bool isConditional) = 0;
    virtual void TriggerClose() = 0;
    virtual void TriggerCloseImmediate() = 0;
    virtual void CloseForOverride(std::function<void()> onComplete) = 0;
};

class View : public Engine::Component, public IView, public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    static constexpr float TEXT_TRANSITION_DURATION = 0.2f;
    static constexpr float ImmediateCloseShare = 0.3f;
    static constexpr float OverrideFadeDuration = 0.15f;

    // The editor fields.
    struct Fields {
        Engine::Image* backgroundImage = nullptr;
        Engine::RectTransform* layoutRect = nullptr;
        BetterComponents::MyText* messageText = nullptr;
        Engine::Vector2 smallSize{240, 44};
        Engine::Vector2 mediumSize{320, BannerBandHeight};
        Engine::Vector2 largeSize{340, 84};
        std::shared_ptr<Art::PlaceIndexColorDict> messageTextColors, warningTextColors, correctTextColors,
            backgroundColors;
        Engine::CanvasGroup* bannerGroup = nullptr;
        Engine::CanvasGroup* baseFillGroup = nullptr;
    };

    View() = default;
    explicit View(Fields fields);

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_animationConstants); }
    // The timings the container would inject (tests).
    void SetAnimationConstants(AnimationConstants::LevelNotCompleteCheckAnimationConstants* constants) {
        _animationConstants = constants;
    }
    void Initialize() override { OpenAnimation(); }

    Engine::Notification<>& OnAnimationComplete() override { return _onAnimationComplete; }
    void SetMessage(const std::string& message, InfoSize size, InfoType type) override;
    void TransitionMessage(const std::string& message, InfoSize size, InfoType type) override;
    void TransitionMessageWithCallback(const std::string& message, InfoSize size, InfoType type, float displayDuration,
                                       std::function<void()> onComplete) override;
    void SetConditionalMode(bool isConditional) override { _isConditionalMode = isConditional; }
    void TriggerClose() override;
    void TriggerCloseImmediate() override;
    void CloseForOverride(std::function<void()> onComplete) override;

    // What the screen shows (tests and screenshots).
    std::string MessageText() const;
    float BannerOpacity() const;
    bool IsConditionalMode() const { return _isConditionalMode; }

    // The banner template: a rounded strip near the top of the screen, coloured from the shipped art data.
    static Engine::TemplatePtr CreateTemplate();

protected:
    void OnDestroy() override;

private:
    void OpenAnimation();
    void ApplyMessage(const std::string& message, InfoSize size, InfoType type, bool transparentText);
    Engine::Sequence CrossFade(const std::string& message, InfoSize size, InfoType type);
    void SetGroupTouchable(bool touchable);
    Engine::Color TextColor(InfoType type) const;

    AnimationConstants::LevelNotCompleteCheckAnimationConstants* _animationConstants = nullptr;
    Fields _fields;
    Engine::WeakHandle<Engine::Image> _backgroundImage;
    Engine::WeakHandle<Engine::RectTransform> _layoutRect;
    Engine::WeakHandle<BetterComponents::MyText> _messageText;
    Engine::WeakHandle<Engine::CanvasGroup> _bannerGroup;
    Engine::WeakHandle<Engine::CanvasGroup> _baseFillGroup;
    Engine::Notification<> _onAnimationComplete;
    Engine::Tween _openCloseTween;
    Engine::Sequence _textTween;
    bool _isConditionalMode = false;
    bool _isImmediateClosing = false;
};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public IGameplayInfo,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct ChainItem {
        std::string Message;
        InfoSize Size = InfoSize::Small;
        InfoType Type = InfoType::Info;
        float HoldDuration = 0;
    };

    ViewController() = default;
    ~ViewController() override;

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Dismiss() override;
    void Build() override;

    void OpenWithCustomMessage(const std::string& message, InfoSize size, InfoType type,
                               float displayDuration) override;
    void EnqueueChainedMessage(const std::string& message, InfoSize size, InfoType type, float holdDuration) override;
    std::function<void()> OpenWithConditionalClose(const std::string& message, InfoSize size, InfoType type,
                                                   ConditionCheck isConditionMet) override;
    void UpdateMessage(const std::string& message, InfoSize size, InfoType type) override;
    void ShowTemporaryMessage(const std::string& message, InfoSize size, InfoType type, float displayDuration,
                              std::function<void()> onComplete) override;
    void SetSuspendablePopup(const std::string& message, InfoSize size, InfoType type,
                             ConditionCheck isConditionMet) override;
    void CloseImmediate() override;
    Engine::Notification<>& InfoOpened() override { return _infoOpened; }
    Engine::Notification<>& InfoClosed() override { return _infoClosed; }

    bool IsChainActive() const { return _chainActive; }
    std::size_t QueuedChainItems() const { return _chainQueue.size(); }
    bool HasSuspendedPopup() const { return _hasSuspendedPopup; }
    bool IsCurrentConditional() const { return _isCurrentConditional; }

private:
    void OpenBanner();
    void ShowNextChainItem();
    Engine::Routine HoldRoutine(float seconds);
    void CancelChain();
    bool TryRestoreSuspendedPopup();
    void ClearSuspendedPopup();
    void OnViewAnimationComplete();
    void OnViewStartedClosing();
    void OnLevelCompleted();

    Engine::Notification<> _infoOpened, _infoClosed;
    bool _hasSuspendedPopup = false;
    std::string _suspendedMessage;
    InfoSize _suspendedSize = InfoSize::Small;
    InfoType _suspendedType = InfoType::Info;
    ConditionCheck _suspendedConditionCheck;
    bool _isCurrentConditional = false;
    ConditionCheck _currentConditionCheck;
    std::deque<ChainItem> _chainQueue;
    bool _chainActive = false;
    Engine::RoutineHandle _holdRoutine;
    // Held while the controller lives; completions of view tweens hold it weakly.
    std::shared_ptr<ViewController*> _self = std::make_shared<ViewController*>(this);
    Kovrin::Quillon::ServiceLocator::ScopedFollow _levelCompleted;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace Lexaline::Gameplay::Feedback::GameplayInfo

namespace Lexaline::Gameplay::Feedback::Installers {

class FeedbackInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class FeedbackComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    FeedbackComponentInstaller() = default;
    explicit FeedbackComponentInstaller(Engine::TemplatePtr view) : _gameplayInfoView(std::move(view)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _gameplayInfoView;
};

}  // namespace Lexaline::Gameplay::Feedback::Installers
