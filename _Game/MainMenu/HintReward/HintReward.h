#pragma once
// The hint-reward popup of the home screen: at each entry to the home screen it announces at most one hint reward,
// the day-6 bonus first (its amount), else the end of the hint tutorial (the whole hint balance); the flag shown is
// cleared when the popup opens, so leaving meanwhile never shows it again, and the other flag waits for the next
// entry. While open the popup is listed as HintReward and hides the home interface (MainMenuAnimationGate's plain
// flag); a tap anywhere plays the close fade, then the popup closes, is unlisted, sends HintRewardClosed (on which
// the daily gift tries its automatic opening) and gives the home interface back unless the daily gift is open by then.
//
// The view's amount label reads "<amount> <hint label>", or the amount alone when the label's text is empty; the
// dimmed background is off while the meta placeholder is active. A tap during the close fade restarts it from where
// it stands, and only the last one completes. Main thread.

#include <memory>

#include "Engine/Core/Callback.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/HintRewardAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/MainMenuContracts/HomeRowLink.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"

namespace Lexaline::MainMenu::HintReward {

enum class HintRewardReason : int { D6Milestone = 0, TutorialComplete = 1 };

inline constexpr const char* TitleD6Key = "hint_reward_title_d6";
inline constexpr const char* TitleTutorialKey = "hint_reward_title_tutorial";
inline constexpr const char* DescriptionD6Key = "hint_reward_description_d6";
inline constexpr const char* DescriptionTutorialKey = "hint_reward_description_tutorial";
inline constexpr const char* HintLabelKey = "hint_reward_hint_label";
inline constexpr const char* TapToContinueKey = "hint_reward_tap_to_continue";

// "<amount> <label>", or the amount alone for an empty label.
std::string AmountText(int amount, const std::string& label);

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnTapToContinue() = 0;
    virtual void SetHintAmount(int amount) = 0;
    virtual void SetReason(HintRewardReason reason) = 0;
    virtual void SetBackgroundEnabled(bool enabled) = 0;
    virtual void OnOpen() = 0;
    virtual void PlayCloseAnimation(Engine::Callback<void()> onComplete) = 0;
};

class View : public Engine::Component, public IView, public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    // Every part may be missing; a step skips what is not there.
    struct Fields {
        Engine::Image* hintIcon = nullptr;
        Engine::Image* hintBadge = nullptr;
        Engine::Image* claimButtonBase = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> placeholderTextColors, primaryTextColors, hintBadgeColors,
            claimButtonBackgroundColors, claimButtonTextColors, titleDescriptionColors;
        std::shared_ptr<Art::PlaceIndexSpriteDict> hintIconSprites;
        BetterComponents::MyText* title = nullptr;
        BetterComponents::MyText* description = nullptr;
        BetterComponents::MyText* hintAmount = nullptr;
        BetterComponents::MyText* hintLabel = nullptr;
        BetterComponents::MyText* tapToContinue = nullptr;
        BetterComponents::MyButton* fullScreenButton = nullptr;
        Engine::CanvasGroup* foreground = nullptr;
        Engine::Image* background = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    Engine::Notification<>& OnTapToContinue() override { return _tapToContinue; }
    void SetHintAmount(int amount) override;
    void SetReason(HintRewardReason reason) override;
    void SetBackgroundEnabled(bool enabled) override { _isBackgroundEnabled = enabled; }
    void OnOpen() override;
    void PlayCloseAnimation(Engine::Callback<void()> onComplete) override;
    void Dismiss() override { StopTweens(); }

    const Fields& Parts() const { return _fields; }
    HintRewardReason Reason() const { return _reason; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopTweens();
    void WriteAmount();
    void RaiseTap() { _tapToContinue.Invoke(); }

    Fields _fields;
    AnimationConstants::HintRewardAnimationConstants* _animationConstants = nullptr;
    Engine::Notification<> _tapToContinue;
    Engine::Tween _foregroundTween, _backgroundTween;
    HintRewardReason _reason = HintRewardReason::D6Milestone;
    bool _isBackgroundEnabled = true;
    float _backgroundTargetAlpha = 1;
    int _hintAmount = 0;
    bool _listening = false;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public UI::HomeRowController<IView> {
public:
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_hintData);
        in(_metaPlaceProvider);
        in(_animationConstants);
        UI::HomeRowController<IView>::Resolve(in);
    }

    void Initialize() override;
    void Dismiss() override;
    void Build() override;
    void OpenWithHintAmount(int hintAmount, HintRewardReason reason);

private:
    void OnTapToContinue();
    void OnCloseAnimationEnded();
    void OnViewClosing();

    GameplayContracts::Hint::IHintData* _hintData = nullptr;
    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
    AnimationConstants::HintRewardAnimationConstants* _animationConstants = nullptr;
    bool _shouldShowUiOnClose = false;
    bool _listed = false;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class HintRewardInstaller : public UI::HomeRowInstaller<ViewController> {};

class HintRewardComponentInstaller : public UI::HomeViewInstaller<View, ViewFactory, IView> {
public:
    using UI::HomeViewInstaller<View, ViewFactory, IView>::HomeViewInstaller;
};

// The shipped popup: a dimmed full-screen background, the hint bulb with its amount badge, title, description and a
// "tap to continue" line, laid out at the 375x812 reference.
Engine::TemplatePtr HintRewardViewTemplate();

}  // namespace Lexaline::MainMenu::HintReward
