#pragma once
// The daily-gift popup as the controller drives it: a dimming layer over the home screen and a panel holding stage A
// (the first free gift with its claim button), stage B (the window of reward rows, the countdown to midnight), the
// all-claimed panel and the information balloon of locked rows.
//
// The window lays its rows out in slots from the top of the slots container: slot s at
// y = -s * (row height + spacing) - row height / 2, rows anchored at the container's top centre and pivoted at their
// centre. Its advance after a claim lifts and shrinks the top row away (destroyed when its move ends), slides the
// others up one slot one after another, turns the new top row active when it lands, and brings the next entry in at
// the bottom; the completion call runs when the last of these ends. A row still on its way out when the window is
// rebuilt or advanced again is destroyed at once rather than left where its stopped move put it.
//
// The balloon of a locked row opens at the row's left edge plus its padding, grows in and hides again by itself, at
// the next pointer press in a later frame, or when the popup disappears. The countdown shows the time provider's text
// at StartTimer and at every second tick, and stops following the tick (raising OnTimerExpired once) when the
// provider says the time is up, at Dismiss and at destruction.
//
// Every part is optional and skipped when missing. Without the animation constants their code defaults apply.
// Colours follow the current meta place and are set again at every place change. Every tween and delayed call is
// killed with the view. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/AnimationConstants/DailyGiftAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/DailyGift/DailyGiftViews.h"
#include "_Game/DailyGiftViews/DailyGiftRewardButton.h"
#include "_Game/EntryAnimations/StaggeredEntryAnimator.h"

namespace Lexaline::Economy::DailyGift {

// The picture of each currency.
class CollectibleSpriteDict
    : public Art::SerializableDict<GameplayContracts::Economy::CollectibleType, Engine::SpritePtr> {
public:
    using SerializableDict::SerializableDict;
    // The mapped picture, or none.
    Engine::SpritePtr Get(GameplayContracts::Economy::CollectibleType type) const {
        const Engine::SpritePtr* sprite = Find(type);
        return sprite ? *sprite : nullptr;
    }
};

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* STAGE_B_TITLE_KEY = "lexaline_daily_gift_stage_b_title";
    static constexpr const char* STAGE_B_DESCRIPTION_KEY = "lexaline_daily_gift_stage_b_description";
    static constexpr const char* STAGE_B_OTHER_OFFERS_KEY = "lexaline_daily_gift_stage_b_other_offers";
    static constexpr const char* STAGE_A_BUTTON_KEY = "lexaline_daily_gift_stage_a_button";
    static constexpr const char* LOCKED_INFO_KEY = "lexaline_daily_gift_locked_info";
    static constexpr const char* ALL_CLAIMED_TITLE_KEY = "lexaline_daily_gift_all_claimed_title";
    static constexpr const char* ALL_CLAIMED_DESCRIPTION_KEY = "lexaline_daily_gift_all_claimed_description";
    static constexpr const char* ALL_CLAIMED_BUTTON_KEY = "lexaline_daily_gift_all_claimed_button";
    static constexpr float REWARD_ROW_HEIGHT_FALLBACK = 50.0f;
    // Share of the new bottom row's entrance over which it fades in.
    static constexpr float BOTTOM_ENTRANCE_FADE_SHARE = 0.7f;

    struct Fields {
        // Stage A.
        BetterComponents::MyText* stageATitleText = nullptr;
        BetterComponents::MyText* stageADescriptionText = nullptr;
        Engine::Image* stageAClaimButtonBackground = nullptr;
        Engine::Image* dimmingImage = nullptr;
        Engine::Image* stageARewardIconImage = nullptr;
        BetterComponents::MyText* stageAAmountText = nullptr;
        BetterComponents::MyButton* stageAClaimButton = nullptr;
        BetterComponents::MyText* stageAClaimButtonText = nullptr;
        // Stage B.
        BetterComponents::MyText* stageBTitleText = nullptr;
        BetterComponents::MyText* stageBDescriptionText = nullptr;
        BetterComponents::MyText* stageBOtherOffersText = nullptr;
        Engine::Image* dividerImage = nullptr;
        Engine::Image* timerBackgroundImage = nullptr;
        Engine::Image* clockIconImage = nullptr;
        BetterComponents::MyText* timerText = nullptr;
        // The information balloon: its image's object is the balloon.
        Engine::Image* balloonImage = nullptr;
        BetterComponents::MyText* balloonText = nullptr;
        // The all-claimed panel.
        BetterComponents::MyText* allClaimedTitleText = nullptr;
        BetterComponents::MyText* allClaimedDescriptionText = nullptr;
        BetterComponents::MyText* allClaimedButtonText = nullptr;
        Engine::Image* allClaimedTickImage = nullptr;
        Engine::Image* allClaimedButtonBackground = nullptr;
        Engine::CanvasGroup* allClaimedCanvasGroup = nullptr;
        BetterComponents::MyButton* allClaimedBackButton = nullptr;
        // Pictures and colours.
        std::shared_ptr<CollectibleSpriteDict> rewardSpriteDict;
        std::shared_ptr<Art::PlaceIndexColorDict> titleDescriptionColors, dividerTimerBaseColors, timerColors,
            stageAClaimButtonBackgroundColors, stageAClaimButtonTextColors;
        // The window: the rows' container, the row template and the height of its rectangle.
        Engine::RectTransform* rewardSlotsContainer = nullptr;
        Engine::TemplatePtr rewardButtonTemplate;
        float rewardButtonTemplateHeight = REWARD_ROW_HEIGHT_FALLBACK;
        // Fade groups.
        Engine::CanvasGroup* dimmingCanvasGroup = nullptr;
        Engine::CanvasGroup* popupCanvasGroup = nullptr;
        Engine::CanvasGroup* stageACanvasGroup = nullptr;
        Engine::CanvasGroup* stageBCanvasGroup = nullptr;
        AnimationConstants::StaggeredEntryAnimator* stageBRewardEntryAnimator = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_animationConstants);
        in(_timeProvider);
    }
    // What Resolve fills, for a view made outside a context.
    void Bind(AnimationConstants::DailyGiftAnimationConstants* constants, IDailyGiftTimeProvider* timeProvider) {
        _animationConstants = constants;
        _timeProvider = timeProvider;
    }

    Engine::Notification<int>& OnRewardClaimClicked() override { return _rewardClaimClicked; }
    Engine::Notification<>& OnFirstFreeClaimClicked() override { return _firstFreeClaimClicked; }
    Engine::Notification<>& OnAllClaimedBackClicked() override { return _allClaimedBackClicked; }
    Engine::Notification<>& OnTimerExpired() override { return _timerExpired; }

    int WindowVisibleCount() const override;
    int ActiveRewardIndex() const override;

    void OnOpen() override;
    void StartTimer() override;
    void SetStageAGreeting(const std::string& title, const std::string& description) override;
    void SetInitialStage(bool startWithStageA, int firstFreeAmount, Engine::SpritePtr firstFreeSprite,
                         const std::string& firstFreeCurrencyName) override;
    void PlayInitialFadeIn(float startDelay, bool playTintFade) override;
    void HideTintInstant() override;
    void BuildVisibleWindow(const std::vector<WindowEntry>& entries) override;
    void PlayRewardItemsEntry() override;
    void AnimateClaimAndAdvance(std::optional<Controller::RewardEntry> newEntry, int newEntryIndex,
                                Engine::Callback<void()> onComplete) override;
    void SetActiveRewardInteractable(bool interactable, bool showLoadingWhenBlocked) override;
    void PlayStageTransition(Engine::Callback<void()> onStageBStarted) override;
    void ShowAllClaimed(bool animate) override;
    void Disappear() override;
    Engine::SpritePtr GetRewardSprite(GameplayContracts::Economy::CollectibleType type) override;

    void Initialize() override;
    void Dismiss() override;

    // The window's geometry.
    float RowHeight() const;
    float RowSpacing() const;
    float SlotY(int slot) const;
    float SlotAlpha(int slot) const;

    const Fields& Parts() const { return _fields; }
    // The rows of the window, top first (rows on their way out are no longer listed).
    std::vector<DailyGiftRewardButton*> Rows() const;
    bool IsBalloonVisible() const { return _balloonVisible; }
    bool IsTimerSubscribed() const { return _isTimerSubscribed; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Row {
        Engine::WeakHandle<DailyGiftRewardButton> button;
        Engine::WeakHandle<Engine::CanvasGroup> group;
    };

    const AnimationConstants::DailyGiftAnimationConstants& Constants() const;
    void ApplyPlaceColors();
    void HandleStageAClaimClicked() { _firstFreeClaimClicked.Invoke(); }
    void HandleAllClaimedBackClicked() { _allClaimedBackClicked.Invoke(); }
    void OnSecondTick();
    void RefreshTimerText();
    void StopTimer();
    Row CreateRow(const Controller::RewardEntry& entry, int index, DailyGiftRewardButtonState state);
    void KillAdvanceTweens();
    void DestroyExitingRows();
    void HideAllClaimed();
    void ShowBalloon(DailyGiftRewardButton& row);
    void HideBalloon();
    void KillBalloonTweens();
    static bool PointerWentDown();

    Fields _fields;
    AnimationConstants::DailyGiftAnimationConstants* _animationConstants = nullptr;
    IDailyGiftTimeProvider* _timeProvider = nullptr;

    Engine::Notification<int> _rewardClaimClicked;
    Engine::Notification<> _firstFreeClaimClicked, _timerExpired, _allClaimedBackClicked;
    bool _isTimerSubscribed = false;
    bool _listening = false;

    std::vector<Row> _visibleRewardButtons;
    std::vector<Engine::WeakHandle<Engine::GameObject>> _exitingRows;
    std::vector<Engine::Tween> _windowAdvanceTweens;

    Engine::Tween _dimmingFadeIn, _panelFadeIn, _dimmingFadeOut, _panelFadeOut, _stageAFadeOut, _stageBStartCall,
        _allClaimedFade;
    std::vector<Engine::Tween> _stageBTweens;

    bool _balloonVisible = false;
    std::int64_t _balloonShownFrame = -1;
    Engine::Tween _balloonShow, _balloonHide, _balloonAutoDismiss;
};

}  // namespace Lexaline::Economy::DailyGift
