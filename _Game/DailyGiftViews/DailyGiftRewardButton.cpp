/*
 * Turns the row's state (active or locked, reward type, claim allowed, badge updates suppressed)
 * into what it shows. The static tables choose the pill, badge and text, and the Apply methods put
 * the choice on the parts that exist. Setup stores the entry and calls SetState, which draws the
 * row at once, while AnimateToActive reaches the active look through tweens. On an active rewarded
 * row Update then compares the ad's readiness with the stored flag and calls SetActiveInteractable
 * when they differ.
 */
#include "_Game/DailyGiftViews/DailyGiftRewardButton.h"

#include <string>

#include "Engine/Runtime/Application.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/DailyGiftViews/ViewSupport.h"
#include "_Game/Economy/RewardedAdGate.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Economy::DailyGift {

namespace {

// Replaces the opacity rather than multiplying it: a colour of opacity 0.5 with 0.6 asked for
// comes out at 0.6.
Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

using Support::GroupOf;

// Active at opacity 1, or inactive at opacity 0.
void ShowBadge(Engine::GameObject* object, bool shown) {
    if (!object) return;
    object->SetActive(shown);
    GroupOf(object)->SetAlpha(shown ? 1.0f : 0.0f);
}

void SetLabelEnabled(BetterComponents::MyText* label, bool enabled) {
    if (!label) return;
    if (enabled) {
        label->Enable();
    } else {
        label->Disable();
    }
}

Engine::Color PlaceColor(const std::shared_ptr<Art::PlaceIndexColorDict>& colors) {
    return colors ? (*colors)[MetaContracts::MetaPlaceData::CurrentPlaceIndex] : Engine::Color::White();
}

}  // namespace

// ---- the tables ----

const char* DailyGiftRewardButton::LabelKey(RewardType type) {
    return type == RewardType::Rewarded ? KEY_REWARDED : KEY_FREE;
}

// Only a rewarded row has a loading text; a free row keeps the gift text whatever the badge.
const char* DailyGiftRewardButton::LabelKey(RewardType type, Badge badge) {
    return type == RewardType::Rewarded && badge == Badge::Loading ? KEY_LOADING : LabelKey(type);
}

DailyGiftActionPillVariant DailyGiftRewardButton::PillFor(State state, RewardType type) {
    if (state == State::Locked) return Pill::Locked;
    return type == RewardType::Rewarded ? Pill::Rewarded : Pill::Free;
}

// The first matching check wins. A locked free row gives Lock; an active rewarded one gives Ads
// when interactable, Loading when it is not, and None when the block is not to be shown as
// loading.
DailyGiftActionBadgeVariant DailyGiftRewardButton::BadgeFor(State state, RewardType type, bool interactable,
                                                            bool showLoading) {
    if (state == State::Locked) return Badge::Lock;
    if (type != RewardType::Rewarded) return Badge::None;
    if (interactable) return Badge::Ads;
    return showLoading ? Badge::Loading : Badge::None;
}

bool DailyGiftRewardButton::IsRewardedReady() {
    return RewardedAdGate::IsRewardedReady() &&
           Engine::Application::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

// ---- life ----

void DailyGiftRewardButton::Awake() {
    if (_fields.claimButton) {
        _fields.claimButton->OnClick.Add(ENGINE_CALLBACK(this, DailyGiftRewardButton, HandleClick));
    }
    ApplyPlaceColors();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, DailyGiftRewardButton, ApplyPlaceColors));
}

void DailyGiftRewardButton::OnDestroy() {
    if (_fields.claimButton) {
        _fields.claimButton->OnClick.Remove(ENGINE_CALLBACK(this, DailyGiftRewardButton, HandleClick));
    }
    // OnPlaceChanged is static and outlives the row, so the callback has to come off or a later
    // place change would call into a destroyed row.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, DailyGiftRewardButton, ApplyPlaceColors));
    _spin.Kill();
    KillStateTweens();
}

void DailyGiftRewardButton::Update() {
    if (_badgeUpdatesSuppressed || _state == State::Locked || _rewardType != RewardType::Rewarded) return;
    const bool ready = IsRewardedReady();
    // Acts on a change alone, so the label is not set and the spinner not restarted every frame.
    if (ready != _interactable) SetActiveInteractable(ready, true);
}

// ---- set-up and state ----

void DailyGiftRewardButton::Setup(int index, int amount, RewardType type, CollectibleType currency,
                                  Engine::SpritePtr rewardSprite, State initialState) {
    // The entry is stored before SetState, which reads it. The interactable flag is not touched: a
    // new row starts as allowed, and a rewarded one whose ad is not ready is corrected by the next
    // Update once it is active.
    _currentRewardSprite = std::move(rewardSprite);
    _index = index;
    _rewardType = type;
    _rewardCurrency = currency;
    if (_fields.amountText) {
        _fields.amountText->SetText(std::to_string(amount) +
                                    (currency == CollectibleType::Hint ? HINT_AMOUNT_SUFFIX : ""));
    }
    if (_fields.rewardIconImage && _currentRewardSprite) _fields.rewardIconImage->SetSprite(_currentRewardSprite);
    SetState(initialState);
}

void DailyGiftRewardButton::SetState(State state) {
    _state = state;
    // The order matters for hints: ApplyVisualState puts the entry's own picture back, and
    // ApplyPlaceColors may then replace it with the place's.
    ApplyVisualState();
    ApplyPlaceColors();
}

void DailyGiftRewardButton::ConfigureLoadingSpin(float secondsPerRotation, bool clockwise) {
    _loadingSpinDuration = secondsPerRotation;
    _loadingSpinClockwise = clockwise;
}

void DailyGiftRewardButton::SetActiveInteractable(bool interactable, bool showLoadingWhenBlocked) {
    // Stored even on a locked row, whose look stays as it is; AnimateToActive uses the flag later.
    // With false and false on an active rewarded row the badge becomes None, the spinner stops and
    // Update stays out until a call passes true as the second argument.
    _interactable = interactable;
    _badgeUpdatesSuppressed = !showLoadingWhenBlocked;
    if (_state == State::Locked) return;
    SetClaimEnabled(interactable);
    ApplyBadges(showLoadingWhenBlocked);
}

void DailyGiftRewardButton::HandleClick() {
    if (_state == State::Locked) {
        // Either callback may be unset, and calling an empty std::function throws.
        if (OnLockedInfoRequested) OnLockedInfoRequested(*this);
    } else if (OnClicked) {
        OnClicked(_index);
    }
}

void DailyGiftRewardButton::SetClaimEnabled(bool enabled) {
    if (_fields.claimButton) _fields.claimButton->SetButtonEnabled(enabled);
}

Engine::GameObject* DailyGiftRewardButton::VariantObject(Pill pill) const {
    switch (pill) {
        case Pill::Free:
            return _fields.freeActionVariant;
        case Pill::Rewarded:
            return _fields.rewardedActionVariant;
        case Pill::Locked:
            return _fields.lockedActionVariant;
    }
    return nullptr;
}

BetterComponents::MyText* DailyGiftRewardButton::VariantLabel(Pill pill) const {
    switch (pill) {
        case Pill::Free:
            return _fields.freeActionLabelText;
        case Pill::Rewarded:
            return _fields.rewardedActionLabelText;
        case Pill::Locked:
            return _fields.lockedActionLabelText;
    }
    return nullptr;
}

Engine::GameObject* DailyGiftRewardButton::BadgeObject(Badge badge) const {
    switch (badge) {
        case Badge::Ads:
            return _fields.adsIcon;
        case Badge::Loading:
            return _fields.loadingIcon;
        case Badge::Lock:
            return _fields.lockIcon;
        case Badge::None:
            break;
    }
    return nullptr;
}

void DailyGiftRewardButton::ApplyVisualState() {
    if (_fields.rewardIconImage && _currentRewardSprite) _fields.rewardIconImage->SetSprite(_currentRewardSprite);
    if (_fields.interactiveCanvasGroup) _fields.interactiveCanvasGroup->SetAlpha(1);
    // A locked row stays tappable, so that a tap can show the balloon.
    SetClaimEnabled(_state == State::Locked || _interactable);
    // The pill comes before the badges because it gives each label its plain text; ApplyBadges may
    // then put the loading text on the rewarded label.
    ApplyPillVariant();
    ApplyBadges(true);
}

void DailyGiftRewardButton::ApplyPillVariant() {
    const Pill shown = PillFor(_state, _rewardType);
    for (Pill pill : {Pill::Free, Pill::Rewarded, Pill::Locked}) {
        if (Engine::GameObject* object = VariantObject(pill)) object->SetActive(pill == shown);
        BetterComponents::MyText* label = VariantLabel(pill);
        // All three labels get the text of the reward type, so a locked rewarded row already reads
        // as watch-ad.
        Support::SetLocalized(label, LabelKey(_rewardType));
        SetLabelEnabled(label, pill == shown);
    }
}

void DailyGiftRewardButton::ApplyBadges(bool showLoading) {
    const Badge badge = BadgeFor(_state, _rewardType, _interactable, showLoading);
    ShowBadge(_fields.adsIcon, badge == Badge::Ads);
    ShowBadge(_fields.loadingIcon, badge == Badge::Loading);
    ShowBadge(_fields.lockIcon, _state == State::Locked);
    RunSpinner(badge == Badge::Loading);
    // With neither badge the rewarded label keeps its last text, so blocking a row without the
    // spinner does not change its words.
    if (badge == Badge::Ads || badge == Badge::Loading) {
        Support::SetLocalized(_fields.rewardedActionLabelText, LabelKey(_rewardType, badge));
    }
}

void DailyGiftRewardButton::RunSpinner(bool run) {
    _spin.Kill();
    if (!run || !_fields.loadingIcon) return;
    Engine::RectTransform* icon = Engine::RectTransform::Of(_fields.loadingIcon);
    if (!icon) return;
    icon->SetLocalAngleZ(0);
    // Negative angles turn clockwise. Each loop adds a full turn to where the last one ended, so
    // at 1 second per rotation the angle passes -360, -720 and so on, and the linear ease keeps
    // the speed even across loops.
    const float turn = _loadingSpinClockwise ? -FULL_ROTATION_DEGREES : FULL_ROTATION_DEGREES;
    _spin = Engine::TweenLocalAngleZ(icon, turn, _loadingSpinDuration)
                .SetRelative()
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Incremental);
}

// ---- colours ----

void DailyGiftRewardButton::ApplyPlaceColors() {
    // Tweens still heading for another place's colours would undo what is put in here.
    KillColorTweens();
    const float a = StateAlpha();
    // Read once, before this method first tints the icon: a later read would return the locked
    // opacity or a colour halfway through a tween.
    if (!_authoredContentColorsCaptured) {
        _authoredContentColorsCaptured = true;
        if (_fields.rewardIconImage) _authoredRewardIconColor = _fields.rewardIconImage->GetColor();
    }
    if (_fields.backgroundImage) {
        _fields.backgroundImage->SetColor(WithAlpha(PlaceColor(_fields.activeBackgroundColors), a));
    }
    if (_fields.actionBackgroundImage) {
        _fields.actionBackgroundImage->SetColor(WithAlpha(PlaceColor(_fields.activeActionPillColors), a));
    }
    if (_fields.amountText) _fields.amountText->SetColor(WithAlpha(PlaceColor(_fields.amountTextColors), a), 0);
    if (_fields.rewardIconImage) {
        if (_rewardCurrency == CollectibleType::Hint && _fields.hintIconSprites) {
            // A place without a hint picture leaves the current one on the icon.
            if (Engine::SpritePtr sprite =
                    (*_fields.hintIconSprites)[MetaContracts::MetaPlaceData::CurrentPlaceIndex]) {
                _fields.rewardIconImage->SetSprite(std::move(sprite));
            }
        }
        _fields.rewardIconImage->SetColor(WithAlpha(_authoredRewardIconColor, a));
    }
    // The locked border takes its table colour with that colour's own opacity; the row's 0.6 is
    // not applied to it.
    if (_fields.borderImage) {
        _fields.borderImage->SetColor(_state == State::Locked ? PlaceColor(_fields.lockedBorderColors)
                                                              : ACTIVE_BORDER_COLOR);
    }
    if (_fields.actionPillBorderImage) {
        _fields.actionPillBorderImage->SetColor(
            WithAlpha(Engine::Color::White(),
                      _state == State::Locked ? LOCKED_ACTION_PILL_BORDER_ALPHA : ACTIVE_ACTION_PILL_BORDER_ALPHA));
    }
}

// Kept apart from the pill fades: a place change in the middle of an advance stops the colours but
// lets the crossfade finish.
void DailyGiftRewardButton::KillColorTweens() {
    for (Engine::Tween* tween :
         {&_backgroundTween, &_pillBackgroundTween, &_borderTween, &_pillBorderTween, &_iconTween}) {
        tween->Kill();
    }
}

void DailyGiftRewardButton::KillStateTweens() {
    KillColorTweens();
    _lockedContentFade.Kill();
    _targetContentFade.Kill();
}

// The amount's colour change is run by the text itself, so it is not counted here, nor is the
// spinner.
bool DailyGiftRewardButton::IsTransitioning() const {
    for (const Engine::Tween* tween : {&_backgroundTween, &_pillBackgroundTween, &_borderTween, &_pillBorderTween,
                                       &_iconTween, &_lockedContentFade, &_targetContentFade}) {
        if (tween->IsActive()) return true;
    }
    return false;
}

// ---- the turn to active ----

void DailyGiftRewardButton::AnimateToActive(float contentFadeOutDuration, float contentFadeInDuration,
                                            Engine::Ease contentFadeEase, float baseColorDuration,
                                            Engine::Ease baseColorEase) {
    if (_state == State::Active) {
        SetState(State::Active);
        return;
    }
    KillStateTweens();

    // The state changes before any tween starts, so a tap during the animation already counts as a
    // claim and a place change uses opacity 1.
    _state = State::Active;
    if (_fields.interactiveCanvasGroup) _fields.interactiveCanvasGroup->SetAlpha(1);
    SetClaimEnabled(_interactable);

    // For a rewarded row with the claim blocked this gives Loading and the rewarded pill, so the
    // pill fades in with the loading text and a turning spinner.
    const Badge badge = BadgeFor(State::Active, _rewardType, _interactable, true);
    const Pill target = PillFor(State::Active, _rewardType);
    if (BetterComponents::MyText* label = VariantLabel(target)) {
        Support::SetLocalized(label, LabelKey(_rewardType, badge));
        label->Enable();
    }

    Engine::GameObject* badgeObject = BadgeObject(badge);
    for (Engine::GameObject* object : {_fields.adsIcon, _fields.loadingIcon}) {
        if (object != badgeObject) ShowBadge(object, false);
    }
    _spin.Kill();
    ShowBadge(_fields.lockIcon, true);
    ShowBadge(badgeObject, true);
    RunSpinner(badge == Badge::Loading);

    Engine::GameObject* locked = _fields.lockedActionVariant;
    Engine::GameObject* shown = VariantObject(target);
    if (locked && locked != shown) {
        locked->SetActive(true);
        Engine::CanvasGroup* group = GroupOf(locked);
        group->SetAlpha(1);
        // The fade may end after the object is destroyed, so its completion goes through a weak
        // handle. The object is switched off only then, as an earlier switch would cut the fade
        // short.
        Engine::WeakHandle<Engine::GameObject> handle(locked);
        _lockedContentFade =
            Engine::TweenAlpha(group, 0, contentFadeOutDuration).SetEase(contentFadeEase).OnComplete([handle] {
                if (Engine::GameObject* object = handle.Get()) object->SetActive(false);
            });
    }
    if (shown) {
        shown->SetActive(true);
        Engine::CanvasGroup* group = GroupOf(shown);
        // Set to 0 at once, as the fade-in waits for the fade-out: with durations of 0.2 and 0.3
        // seconds the pill is unseen until 0.2 and full at 0.5.
        group->SetAlpha(0);
        _targetContentFade = Engine::TweenAlpha(group, 1, contentFadeInDuration)
                                 .SetDelay(contentFadeOutDuration)
                                 .SetEase(contentFadeEase);
    }

    auto colorTween = [&](Engine::Tween& tween, Engine::Image* image, Engine::Color end) {
        if (image) tween = Engine::TweenColor(image, end, baseColorDuration).SetEase(baseColorEase);
    };
    // The end colours are the ones ApplyPlaceColors gives an active row, so a later call to it in
    // the same place makes no visible jump.
    colorTween(_backgroundTween, _fields.backgroundImage, WithAlpha(PlaceColor(_fields.activeBackgroundColors), 1));
    colorTween(_pillBackgroundTween, _fields.actionBackgroundImage,
               WithAlpha(PlaceColor(_fields.activeActionPillColors), 1));
    colorTween(_borderTween, _fields.borderImage, Engine::Color::White());
    colorTween(_pillBorderTween, _fields.actionPillBorderImage,
               WithAlpha(Engine::Color::White(), ACTIVE_ACTION_PILL_BORDER_ALPHA));
    colorTween(_iconTween, _fields.rewardIconImage, WithAlpha(_authoredRewardIconColor, 1));
    if (_fields.amountText) {
        _fields.amountText->SetColor(WithAlpha(PlaceColor(_fields.amountTextColors), 1), baseColorDuration);
    }
}

}  // namespace Lexaline::Economy::DailyGift
