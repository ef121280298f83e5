#pragma once
// The event bar's drawn view and its template (made in code from the project's own sprites, rounded tiles and the
// default font): the strip with the event's emblem, the fill with its fraction text, the reward icon with its count
// badge and the earned icon that flies off it, the time left, and the completed state.
//
// What it guarantees:
// - The fill is a strip anchored from the left whose right anchor is the progress; every fill call kills the running
//   fill tween first. The counting text shows the fraction of the running whole value and the target.
// - The badge shows only for an amount above 1; a fade-out ends hidden at full opacity.
// - The timer shows the time provider's text, its container at the compact or normal place; the view follows the
//   one-second tick from the first active or completed state and leaves it once the cycle has ended (the finished
//   text stays), and when it is destroyed.
// - Colours follow the meta place (base, foreground, border opacity 0.8 on places 6 and 8, 0.7 on 12), applied when
//   the view is made and at every place change. A hint reward takes the place's hint sprite in white when there is
//   one; a coin is always white; any other icon takes the foreground colour.
// - The entry (open fade, move from above, track grow and entry fill) completes its bookkeeping when the home
//   interface hides or shows the bar during the open fade, so the callback after the fade still runs. A newer entry
//   silences the completions of an older one (version number).
// - Destroying the view kills every tween (the grow tweens without completing them), leaves the tick and the place
//   follow. Main thread.

#include <functional>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/ProgressiveEventBar/Bar.h"
#include "_Game/ProgressiveEventBar/RewardIcons.h"

namespace Lexaline::ProgressiveEvent::Bar {

// The intro clip of the bar: enabled once the entry fade and move have both ended, it fades its groups in one after
// another.
class IntroClip : public Engine::Component {
public:
    IntroClip() = default;
    explicit IntroClip(std::vector<Engine::CanvasGroup*> groups) : _groups(std::move(groups)) {}
    const std::vector<Engine::CanvasGroup*>& Groups() const { return _groups; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<Engine::CanvasGroup*> _groups;
    std::vector<Engine::Tween> _tweens;
};

class View : public Engine::Component, public IView {
public:
    struct Fields {
        std::vector<Engine::Image*> baseImages;
        std::vector<Engine::Image*> borderImages;
        Engine::Image* timerClock = nullptr;
        BetterComponents::MyText* timerText = nullptr;
        Engine::RectTransform* timerContainer = nullptr;
        Engine::Image* progressFill = nullptr;
        Engine::Image* progressTrack = nullptr;
        BetterComponents::MyText* progressText = nullptr;
        BetterComponents::MyText* completedText = nullptr;
        Engine::GameObject* activeContent = nullptr;
        Engine::GameObject* completedContent = nullptr;
        Engine::Image* staticRewardIcon = nullptr;
        Engine::GameObject* rewardBadge = nullptr;
        BetterComponents::MyText* rewardCountText = nullptr;
        Engine::Image* earnedRewardIcon = nullptr;
        Engine::CanvasGroup* earnedRewardGroup = nullptr;
        Engine::CanvasGroup* barGroup = nullptr;
        EventIcon* eventIcon = nullptr;
        BetterComponents::MyButton* barButton = nullptr;
        IntroClip* introPlayer = nullptr;
        CollectibleSpriteDict rewardSprites;
        Art::PlaceIndexSpriteDict hintRewardSprites;
        RewardIconLayoutConfig iconLayouts;
        Art::PlaceIndexColorDict baseColors;
        Art::PlaceIndexColorDict foregroundColors;
        float timerNormalAnchoredX = BarRules::TimerNormalAnchoredX;
        float timerCompactAnchoredX = BarRules::TimerCompactAnchoredX;
    };
    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_timeProvider); }

    Engine::Notification<>& OnBarTapped() override { return _tapped; }
    void SetProgress(float normalized) override;
    void PlayOpenFade(float delay, float duration, Engine::Ease ease, std::function<void()> onFadeInCompleted) override;
    void PlayEntryMove(float startOffsetY, float delay, float duration, float introAnimatorStartDelay) override;
    void PlayEntryBarsAnimation(const ProgressiveEventBarEntryAnimationConstants& constants,
                                std::function<void()> onComplete) override;
    void FadeOut(float duration) override;
    void FadeIn(float duration) override;
    void AnimateProgress(float from, float to, float duration, Engine::Ease ease,
                         std::function<void()> onComplete) override;
    void SetProgressText(const std::string& text) override;
    void AnimateProgressText(int from, int to, int target, float duration, Engine::Ease ease) override;
    void StopProgressTextAnimation() override;
    void SetCompletedState() override;
    void SetActiveState() override;
    void SetRewardAmountText(int amount) override;
    void SetRewardType(int rewardType) override;
    void SetStaticRewardVisible(bool visible) override;
    void PlayEarnedRewardAnimation(float moveDistance, float duration, Engine::Ease ease) override;
    void HideRewardBadge() override;
    void FadeOutRewardBadge(float duration) override;

    const Fields& Parts() const { return _fields; }
    float Progress() const;
    bool IsFollowingTick() const { return _followsTick; }
    bool IsEntryFadeCompleted() const { return _entryFadeCompleted; }
    // Tweens of the view still running (fill, counting, earned icon, badge, fade, move, intro delay, grows).
    int RunningTweenCount() const;
    // Applies the timer display as a tick would.
    void ApplyTimerDisplay();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RaiseTapped() { _tapped.Invoke(); }
    void ApplyMetaColors();
    void ApplyRewardIconLook();
    void ApplyBarLayout();
    void FollowTick();
    void LeaveTick();
    void OnTick() { ApplyTimerDisplay(); }
    void PrepareIntro();
    void TryStartIntro();
    void CompleteEntryFade();
    void SetFill(float normalized);
    void ShowBadge(bool shown);
    Engine::CanvasGroup* BadgeGroup();
    Engine::RectTransform* BarRect() const;

    Fields _fields;
    IProgressiveEventTimeProvider* _timeProvider = nullptr;
    Engine::Notification<> _tapped;
    Engine::Vector2 _rewardIconBase{};
    float _barRestY = 0;
    float _trackRestScaleX = 1;
    int _rewardKind = 0;
    bool _followsTick = false;
    bool _followsPlace = false;
    bool _entryFadeCompleted = true;
    bool _entryMoveCompleted = true;
    float _introDelay = 0;
    std::function<void()> _onFadeInCompleted;
    std::function<void()> _onEntryBarsCompleted;
    int _pendingEntryTweens = 0;
    int _entryBarsVersion = 0;
    float _countValue = 0;
    Engine::Tween _fill, _count, _earnedMove, _earnedFade, _badgeFade, _openFade, _entryMove, _introDelayTween;
    std::vector<Engine::Tween> _grows;
};

// The bar as the home screen shows it, under the home interface's top bar.
Engine::TemplatePtr ProgressiveEventBarViewTemplate();

}  // namespace Lexaline::ProgressiveEvent::Bar
