#pragma once
// One row of the daily-gift window: the reward's picture and amount ("3x" for hints, "50" for coins) and an action
// pill whose variant and badge say what a tap does (the gift text on a free row, the watch-ad text with an ad badge on
// a rewarded row whose ad is ready, the loading text with a turning spinner while it is not, a lock on every row below
// the top). The top row is active: a tap raises OnClicked with the entry index. The others are locked: the tap
// target stays enabled and raises OnLockedInfoRequested, so that the view can show its balloon.
//
// Colours follow the current meta place and are applied again at every place change: the row and pill backgrounds
// and the amount at opacity 0.6 on a locked row and 1 on an active one, the icon in the colour the template gave it
// at that opacity (a hint row takes the place's hint picture when there is one), the border in the place's locked
// border colour on a locked row and white on an active one, the pill border white at 0.3 or 1. A place change while
// the row is turning active stops the colour tweens and puts the new place's colours in at once, so the tweens never
// finish on the colours of the place they started in.
//
// AnimateToActive turns a locked row active while the window advances: the pill crossfades from the locked variant
// to the row's own and the colours tween to their active values; on an already active row it only applies the state
// again. An active rewarded row polls the ad every frame (ready, and the device online by the engine's cached
// reachability: no call to the system) and switches between the watch-ad and loading looks by itself, unless its
// badge updates are suppressed (SetActiveInteractable with showLoadingWhenBlocked false, while a claim's ad runs).
// Tweens are killed when the row is destroyed. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/GameplayContracts/EconomyContracts/CollectibleType.h"

namespace Lexaline::Economy::DailyGift {

enum class DailyGiftRewardButtonState : int { Active = 0, Locked = 1 };
enum class DailyGiftActionPillVariant : int { Free = 0, Rewarded = 1, Locked = 2 };
enum class DailyGiftActionBadgeVariant : int { None = 0, Ads = 1, Loading = 2, Lock = 3 };

class DailyGiftRewardButton : public Engine::Component {
public:
    using State = DailyGiftRewardButtonState;
    using Pill = DailyGiftActionPillVariant;
    using Badge = DailyGiftActionBadgeVariant;
    using RewardType = Controller::RewardType;
    using CollectibleType = GameplayContracts::Economy::CollectibleType;

    static constexpr const char* KEY_FREE = "lexaline_daily_gift_gift";
    static constexpr const char* KEY_REWARDED = "lexaline_daily_gift_watch_ad";
    static constexpr const char* KEY_LOADING = "lexaline_daily_gift_loading";
    static constexpr Engine::Color ACTIVE_BORDER_COLOR{1, 1, 1, 1};
    static constexpr float ACTIVE_ACTION_PILL_BORDER_ALPHA = 1.0f;
    static constexpr float LOCKED_ACTION_PILL_BORDER_ALPHA = 0.3f;
    static constexpr float ACTIVE_ALPHA = 1.0f;
    static constexpr float LOCKED_ALPHA = 0.6f;
    static constexpr const char* HINT_AMOUNT_SUFFIX = "x";
    static constexpr float FULL_ROTATION_DEGREES = 360.0f;

    // The parts set with the row template; every one may be missing.
    struct Fields {
        BetterComponents::MyButton* claimButton = nullptr;
        Engine::CanvasGroup* interactiveCanvasGroup = nullptr;
        Engine::Image* backgroundImage = nullptr;
        Engine::Image* borderImage = nullptr;
        Engine::Image* rewardIconImage = nullptr;
        BetterComponents::MyText* amountText = nullptr;
        std::shared_ptr<Art::PlaceIndexSpriteDict> hintIconSprites;
        Engine::Image* actionBackgroundImage = nullptr;
        Engine::Image* actionPillBorderImage = nullptr;
        Engine::GameObject* freeActionVariant = nullptr;
        Engine::GameObject* rewardedActionVariant = nullptr;
        Engine::GameObject* lockedActionVariant = nullptr;
        BetterComponents::MyText* freeActionLabelText = nullptr;
        BetterComponents::MyText* rewardedActionLabelText = nullptr;
        BetterComponents::MyText* lockedActionLabelText = nullptr;
        Engine::GameObject* adsIcon = nullptr;
        Engine::GameObject* loadingIcon = nullptr;
        Engine::GameObject* lockIcon = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> activeBackgroundColors, activeActionPillColors, amountTextColors,
            lockedBorderColors;
    };

    DailyGiftRewardButton() = default;
    explicit DailyGiftRewardButton(Fields fields) : _fields(std::move(fields)) {}

    // A tap on an active row, with Index().
    std::function<void(int)> OnClicked;
    // A tap on a locked row.
    std::function<void(DailyGiftRewardButton&)> OnLockedInfoRequested;

    int Index() const { return _index; }
    State GetState() const { return _state; }

    void Setup(int index, int amount, RewardType type, CollectibleType currency, Engine::SpritePtr rewardSprite,
               State initialState);
    void SetState(State state);
    void ConfigureLoadingSpin(float secondsPerRotation, bool clockwise);
    void SetActiveInteractable(bool interactable, bool showLoadingWhenBlocked);
    void AnimateToActive(float contentFadeOutDuration, float contentFadeInDuration, Engine::Ease contentFadeEase,
                         float baseColorDuration, Engine::Ease baseColorEase);
    void HandleClick();

    // The rewarded-or-interstitial ad is ready and the device is online.
    static bool IsRewardedReady();

    // The choice tables.
    static const char* LabelKey(RewardType type);
    static const char* LabelKey(RewardType type, Badge badge);
    static Pill PillFor(State state, RewardType type);
    static Badge BadgeFor(State state, RewardType type, bool interactable, bool showLoading);

    const Fields& Parts() const { return _fields; }
    bool Interactable() const { return _interactable; }
    bool BadgeUpdatesSuppressed() const { return _badgeUpdatesSuppressed; }
    bool IsSpinning() const { return _spin.IsActive(); }
    // A colour tween or a pill fade of the turn to active is running.
    bool IsTransitioning() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyVisualState();
    void ApplyPillVariant();
    void ApplyBadges(bool showLoading);
    void RunSpinner(bool run);
    void ApplyPlaceColors();
    void KillColorTweens();
    void KillStateTweens();
    void SetClaimEnabled(bool enabled);
    float StateAlpha() const { return _state == State::Locked ? LOCKED_ALPHA : ACTIVE_ALPHA; }
    Engine::GameObject* VariantObject(Pill pill) const;
    BetterComponents::MyText* VariantLabel(Pill pill) const;
    Engine::GameObject* BadgeObject(Badge badge) const;

    Fields _fields;
    int _index = 0;
    State _state = State::Locked;
    RewardType _rewardType = RewardType::Free;
    CollectibleType _rewardCurrency = CollectibleType::None;
    Engine::SpritePtr _currentRewardSprite;
    bool _interactable = true;
    bool _badgeUpdatesSuppressed = false;
    bool _authoredContentColorsCaptured = false;
    Engine::Color _authoredRewardIconColor = Engine::Color::White();
    float _loadingSpinDuration = 1.0f;
    bool _loadingSpinClockwise = true;

    Engine::Tween _spin;
    Engine::Tween _backgroundTween, _pillBackgroundTween, _borderTween, _pillBorderTween, _iconTween;
    Engine::Tween _lockedContentFade, _targetContentFade;
};

}  // namespace Lexaline::Economy::DailyGift
