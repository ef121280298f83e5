/*
 * Builds the popup's views out of templates and shows quest data in them. Data comes down from the
 * controller through View, which binds each quest to a row and the tier totals to the completion
 * row; taps go back up as callbacks from the rows to View and from there to the controller. A
 * claim on a quest row runs in a fixed order: a copy of the old content is left to fade out, the
 * row is re-bound while hidden, and the new content then comes in and plays its fill. Rows hold
 * their own tweens, and binding a row again first stops those and resets what they had moved. The
 * template functions at the end lay out the objects, collect the parts in a Fields struct and add
 * the view component last, when its parts exist.
 */
#include "_Game/DailyQuestViews/DailyQuestViews.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/VisualCopy.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/Core/RoutineRunner.h"

namespace Lexaline::DailyQuest::Popup {

namespace {

using namespace Coins::Parts;
using BetterComponents::MyButton;
using BetterComponents::MyText;
using Core::LocalizationController;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;

const Engine::TypeRegistrar<QuestRowView, Engine::Component> rowType{"Lexaline.DailyQuest.Popup.QuestRowView", "Lexaline",
                                                                     Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CompletionRowView, Engine::Component> completionType{
    "Lexaline.DailyQuest.Popup.CompletionRowView", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.DailyQuest.Popup.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SafeArea::View, Engine::Component> layerType{"Lexaline.DailyQuest.Popup.SafeArea.View",
                                                                         "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Info::View, Engine::Component> infoType{"Lexaline.DailyQuest.Popup.Info.View", "Lexaline",
                                                                    Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Info::SafeArea::View, Engine::Component> infoLayerType{
    "Lexaline.DailyQuest.Popup.Info.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};

// Card base and border colours by state; state-text colours.
const Color CardColours[] = {{1, 1, 1, 0.502f}, {1, 0.93f, 0.7f, 0.85f}, {0.69f, 0.9f, 0.72f, 0.85f}};
// Both tables are indexed by the integer value of RowState, so their entries have to stay in the
// order Normal, Claimable, Completed.
const Color BorderColours[] = {{1, 1, 1, 1}, {1, 0.82f, 0.36f, 1}, {0.35f, 0.67f, 0.42f, 1}};
// The tier numeral's backdrop (hidden when completed).
const Color BackdropColours[] = {{1, 1, 1, 0.502f}, {1, 0.82f, 0.36f, 1}};
// The missed rewards' amounts by kind, and the badges behind them.
const Color HintAmount{0.094f, 0.192f, 0.157f, 1};
const Color CoinAmount{1, 0.757f, 0.012f, 1};
const Color HintBadge{0.78f, 0.93f, 0.85f, 1};
const Color CoinBadge{0.2f, 0.24f, 0.38f, 1};
const Color CoinGold{1, 0.76f, 0.1f, 1};
const Color HintAmber{0.96f, 0.62f, 0.1f, 1};
const Color ClaimableText{0.518f, 0.38f, 0.259f, 1};
const Color CompletedText{0.208f, 0.451f, 0.275f, 1};
const Color Ink{0.2f, 0.24f, 0.38f, 1};
const Color Panel{0.99f, 0.96f, 0.9f, 1};
const Color Accent{0.27f, 0.68f, 0.36f, 1};

// The function-local static is built on the first call and lives until the program ends, so a
// reference or pointer to it can be kept by a running tween.
const DailyQuestAnimationConstants& Defaults() {
    static const DailyQuestAnimationConstants constants;
    return constants;
}
// Views work without bound constants: a null pointer gives the default timings instead.
const DailyQuestAnimationConstants& Or(const DailyQuestAnimationConstants* bound) { return bound ? *bound : Defaults(); }

// Switches the whole game object, not just the component, so its children go with it: hiding a
// bar's component also hides the fill under it. Missing parts are skipped, which lets a view be
// built with only some of its fields.
void Show(Engine::Component* part, bool shown) {
    if (part) part->GetGameObject()->SetActive(shown);
}

void SetLocalized(MyText* text, std::string_view key) {
    if (text) text->SetText(LocalizationController::GetLocalizedText(key));
}

// Every kind other than Hint is worded as coins, None included, so a new kind needs its own case
// here before it is shown.
std::string RewardText(int kind, int amount) {
    const auto type = static_cast<Contracts::CollectibleType>(kind);
    return LocalizationController::CountText(
        amount, type == Contracts::CollectibleType::Hint ? "lexaline_count_hint_" : "lexaline_count_coin_");
}

}  // namespace

// --- quest row -------------------------------------------------------------------------------------------------------

void QuestRowView::Awake() {
    // The button stays enabled in every state of the row; HandleTap decides whether a tap counts.
    if (_fields.button) _fields.button->OnClick.Add(ENGINE_CALLBACK(this, QuestRowView, HandleTap));
}

// The tween callbacks capture this row, so they have to be stopped before it goes. The ghost has
// tweens of its own, which DropGhost stops.
void QuestRowView::OnDestroy() {
    KillTweens();
    DropGhost();
}

// The ghost's two tweens are left out here. During a claim, Bind calls this just after SpawnGhost,
// and stopping them at that point would leave the old content standing over the new tier.
void QuestRowView::KillTweens() {
    _slide.Kill();
    _scale.Kill();
    _fade.Kill();
    _pulse.Kill();
    _stateTween.Kill();
}

// The flag is false while a bar is still filling towards a claimable tier, so a tap does nothing
// until the row has changed to Claimable.
void QuestRowView::HandleTap() {
    if (_claimable) OnClaim.Invoke(_index);
}

// Sets only what is seen. Whether a tap claims is held apart in _claimable, which the callers set
// beside this call. The icons depend on _rewardKind, so that has to be stored before the state is
// shown.
void QuestRowView::ShowState(RowState state) {
    _state = state;
    const bool normal = state == RowState::Normal;
    const bool completed = state == RowState::Completed;
    // The title stays while the reward waits, so that the row still says which quest was done.
    Show(_fields.title, !completed);
    // The count and the bar give way to the state text, which stands in the same part of the row.
    Show(_fields.progress, normal);
    Show(_fields.bar, normal);
    Show(_fields.state, !normal);
    Show(_fields.numeral, !completed);
    Show(_fields.numeralBackdrop, !completed);
    // The backdrop has just two colours, 0 for Normal and 1 for Claimable. A completed row hides
    // the backdrop and must not look up a third.
    if (_fields.numeralBackdrop && !completed) _fields.numeralBackdrop->SetColor(BackdropColours[normal ? 0 : 1]);
    Show(_fields.reward, !completed);
    Show(_fields.rewardBadge, !completed);
    const auto kind = static_cast<Contracts::CollectibleType>(_rewardKind);
    // At most one of the two icons is on, since they share one place on the badge; a reward of
    // another kind shows its amount without an icon.
    Show(_fields.coinIcon, !completed && kind == Contracts::CollectibleType::Coin);
    Show(_fields.hintIcon, !completed && kind == Contracts::CollectibleType::Hint);
    Show(_fields.checkMark, completed);
    if (_fields.checkMark) _fields.checkMark->SetColor(CompletedText);
    if (_fields.border) _fields.border->SetColor(BorderColours[static_cast<int>(state)]);
    if (_fields.state && state == RowState::Claimable) {
        SetLocalized(_fields.state, CLAIM_REWARD_KEY);
        _fields.state->SetColor(ClaimableText, 0);
    } else if (_fields.state && state == RowState::Completed) {
        SetLocalized(_fields.state, COMPLETED_KEY);
        _fields.state->SetColor(CompletedText, 0);
    }
    if (_fields.card) _fields.card->SetColor(CardColours[static_cast<int>(state)]);
}

// Resets the row, fills in the texts and then leaves by one of three ways: the fill is put off
// until the claim transition has slid the row in, the row fills up and turns Claimable at the end,
// or it takes its final state at once. With seen 0.4 and fill 1 on a tier newly reached, the bar
// starts at 0.4, runs to 1, and only then does the row accept a tap.
void QuestRowView::Bind(int index, const QuestProgress& quest, bool animateFill,
                        const DailyQuestAnimationConstants& constants) {
    // This has to come first: a delayed state change left from the previous binding would
    // otherwise turn the re-bound row Claimable later on.
    KillTweens();
    // A pulse stopped halfway leaves the row enlarged, so its scale is put back.
    if (RectTransform* self = RectTransform::Of(GetGameObject())) self->SetLocalScale(1);
    if (_fields.content) {
        // A claim transition stopped before its end leaves the content shifted, scaled or fully
        // transparent. Without this reset the row could stay invisible after a refresh.
        RectTransform* content = RectTransform::Of(_fields.content);
        content->SetLocalScale(1);
        content->SetAnchoredPosition({0, 0});
        Group(_fields.content)->SetAlpha(1);
    }
    // A fill still waiting belongs to the earlier quest data and must not play over the new
    // values.
    _pendingFill = {};
    _index = index;
    if (_fields.button) _fields.button->SetButtonEnabled(true);
    if (_fields.numeral) _fields.numeral->SetText(TierNumeral(quest.Level));
    SetLocalized(_fields.title, QuestTitleKey(quest.Type));
    if (_fields.progress) _fields.progress->SetText(std::to_string(quest.Current) + "/" + std::to_string(quest.Target));
    _rewardKind = quest.Reward.rewardType;
    if (_fields.reward) _fields.reward->SetText(std::to_string(quest.Reward.amount));

    const RowBinding binding = BindQuestRow(quest, animateFill);
    // Taken only when PlayClaimTransition binds the next tier. The content is hidden at that
    // moment and a fill started now would run unseen, so the bar is held at the last-seen value
    // and the fill is kept for PlayPendingFill. A finished quest has no next fill and goes on
    // below.
    if (_deferNextFill && animateFill && !quest.IsAllDone) {
        if (_fields.bar) _fields.bar->SetProgress(binding.seen);
        _claimable = false;
        ShowState(RowState::Normal);
        _pendingFill = {true, binding.seen, binding.fill, binding.fillToClaimable};
        return;
    }
    if (_fields.bar) {
        if (animateFill) {
            // The first call puts the bar at the last-seen value and the second animates from
            // there. Without the first, the fill would start from whatever the previous binding
            // left on the bar.
            _fields.bar->SetProgress(binding.seen);
            _fields.bar->SetProgress(binding.fill, true, constants.ProgressFillDuration(), constants.ProgressFillEase(),
                                     constants.OpenFillStartDelay());
        } else {
            _fields.bar->SetProgress(binding.fill);
        }
    }
    // Returns before the claimable flag is set from the quest, because here the flag must stay off
    // until the bar has reached its end.
    if (binding.fillToClaimable) {
        StartFillToClaimable(constants.OpenFillStartDelay(), constants);
        return;
    }
    _claimable = quest.IsClaimable && !quest.IsAllDone;
    ShowState(binding.state);
}

// The row is shown as Normal and cannot be claimed until the fill is over. The delay has to be the
// one the bar's own fill was started with, since the change is timed as fill duration plus delay:
// a fill of 0.5 that starts after 0.2 turns the row Claimable at 0.7.
void QuestRowView::StartFillToClaimable(float delay, const DailyQuestAnimationConstants& constants) {
    _claimable = false;
    ShowState(RowState::Normal);
    // The pulse values are copied into the callbacks, which therefore do not need the constants
    // object to be alive when they run.
    const float pulseScale = constants.ClaimablePulseScale();
    const float pulseDuration = constants.ClaimablePulseDuration();
    const Engine::Ease pulseEase = constants.ClaimablePulseEase();
    _stateTween = Engine::Tweens::DelayedCall(
        constants.ProgressFillDuration() + delay,
        [this, pulseScale, pulseDuration, pulseEase] {
            // The flag and the look change together, so the row accepts a claim from the moment it
            // says so.
            _claimable = true;
            ShowState(RowState::Claimable);
            RectTransform* self = RectTransform::Of(GetGameObject());
            if (!self) return;
            self->SetLocalScale(1);
            // The row grows to the pulse scale and then returns to 1. Both halves are kept in the
            // same handle, one after the other, so KillTweens stops whichever is running. The
            // pulse scales the row itself, while the claim transition works on the content inside
            // it.
            _pulse = Engine::TweenLocalScale(self, pulseScale, pulseDuration)
                         .SetEase(pulseEase)
                         .OnComplete([this, pulseDuration, pulseEase] {
                             if (RectTransform* row = RectTransform::Of(GetGameObject())) {
                                 _pulse = Engine::TweenLocalScale(row, 1.0f, pulseDuration).SetEase(pulseEase);
                             }
                         });
        },
        true);
}

// Runs at the end of the slide-in. The stored fill is copied and cleared before use, so it plays
// once, and a call with nothing stored does nothing.
void QuestRowView::PlayPendingFill(const DailyQuestAnimationConstants& constants) {
    if (!_pendingFill.present) return;
    const PendingFill fill = _pendingFill;
    _pendingFill = {};
    if (_fields.bar) {
        _fields.bar->SetProgress(fill.start);
        _fields.bar->SetProgress(fill.target, true, constants.ProgressFillDuration(), constants.ProgressFillEase(),
                                 constants.PostClaimFillStartDelay());
    }
    // The same start delay goes to the bar and to the state change, which keeps the change at the
    // end of the fill.
    if (fill.claimable) StartFillToClaimable(constants.PostClaimFillStartDelay(), constants);
}

// Swaps the old tier for the next one, or for the completed look. The incoming part waits for the
// outgoing one: with an out duration of 0.25 and a gap of 0.05, it starts at 0.3. Without a
// content object there is nothing to animate, and the row is just re-bound with its fill playing
// in the normal way.
void QuestRowView::PlayClaimTransition(bool completed, const std::function<void()>& bindNextTier,
                                       const DailyQuestAnimationConstants& constants) {
    if (!_fields.content) {
        if (bindNextTier) bindNextTier();
        return;
    }
    // The copy has to be taken before the re-bind, while the content still shows the tier that was
    // claimed.
    SpawnGhost(constants);
    // Bind reads this flag while the callback runs. It is cleared straight afterwards, so that a
    // later ordinary refresh plays its fill at once instead of storing it.
    _deferNextFill = !completed;
    // The re-bind has to come before the tweens below are created, because Bind stops the row's
    // tweens and sets the content back to full alpha, scale 1 and position 0.
    if (bindNextTier) bindNextTier();
    _deferNextFill = false;
    RectTransform* content = RectTransform::Of(_fields.content);
    Engine::CanvasGroup* group = Group(_fields.content);
    // Hides the newly bound content until its delayed fade starts; until then only the ghost is
    // seen.
    group->SetAlpha(0);
    // A finished quest has no next tier to slide in, so the completed look grows and fades in
    // where it stands, and no fill follows.
    if (completed) {
        content->SetLocalScale(constants.CompletedInStartScale());
        _scale = Engine::TweenLocalScale(content, 1.0f, constants.CompletedInScaleDuration())
                     .SetEase(constants.CompletedInScaleEase())
                     .SetDelay(constants.ClaimOutDuration() + constants.ClaimTransitionGap());
        _fade = Engine::TweenAlpha(group, 1, constants.CompletedInFadeDuration())
                    .SetEase(constants.CompletedInFadeEase())
                    .SetDelay(constants.ClaimOutDuration() + constants.ClaimTransitionGap());
        return;
    }
    // The start position and scale are set now although the tweens wait for the delay, so the
    // content is already in place, unseen, when they begin.
    content->SetAnchoredPosition({constants.TierInSlideDistance(), 0});
    content->SetLocalScale(constants.TierInStartScale());
    const float delay = constants.ClaimOutDuration() + constants.ClaimTransitionGap();
    // The slide's callback keeps a pointer to the constants, so they have to outlive the slide. If
    // the row is bound again in the meantime, the slide is stopped and the waiting fill is dropped
    // with it.
    const DailyQuestAnimationConstants* bound = &constants;
    _slide = Engine::TweenAnchoredPositionX(content, 0, constants.TierInSlideDuration())
                 .SetEase(constants.TierInSlideEase())
                 .SetDelay(delay)
                 .OnComplete([this, bound] { PlayPendingFill(*bound); });
    _scale = Engine::TweenLocalScale(content, 1.0f, constants.TierInSlideDuration())
                 .SetEase(constants.TierInSlideEase())
                 .SetDelay(delay);
    _fade = Engine::TweenAlpha(group, 1, constants.TierInFadeDuration()).SetEase(constants.TierInFadeEase()).SetDelay(delay);
}

// A copy of the content as it stands, above it under the same parent, that shrinks and fades out and is then
// destroyed; the content itself is re-bound and hidden at once for the incoming tier.
void QuestRowView::SpawnGhost(const DailyQuestAnimationConstants& constants) {
    // A row has one ghost at a time: a second claim during the fade removes the first copy at
    // once.
    DropGhost();
    GameObject* content = _fields.content;
    GameObject* ghost = Engine::CopyVisual(content, content->Parent());
    // Without a copy the transition still goes on, only with no outgoing part.
    if (!ghost) return;
    ghost->SetName("OutgoingContent");
    ghost->SetSiblingIndex(content->SiblingIndex() + 1);
    Engine::CanvasGroup* group = Group(ghost);
    group->SetAlpha(1);
    // The ghost lies over the content, so it is kept from taking taps while it fades.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    _ghost = ghost;
    _ghostScale = Engine::TweenLocalScale(RectTransform::Of(ghost), constants.ClaimOutScale(), constants.ClaimOutDuration())
                      .SetEase(constants.ClaimOutEase());
    // Shrink and fade last equally long, and the fade's end does the clean-up. The scale tween is
    // stopped before the object it moves is destroyed, and the handle is cleared so that DropGhost
    // does not find the old copy.
    _ghostFade = Engine::TweenAlpha(group, 0, constants.ClaimOutDuration())
                     .SetEase(constants.ClaimOutEase())
                     .OnComplete([this] {
                         _ghostScale.Kill();
                         Engine::Object::Destroy(_ghost.Get());
                         _ghost.Reset();
                     });
}

// Stops both tweens before destroying the object they work on, whose fade would otherwise still
// end in the clean-up above.
void QuestRowView::DropGhost() {
    _ghostScale.Kill();
    _ghostFade.Kill();
    Engine::Object::Destroy(_ghost.Get());
    _ghost.Reset();
}

// --- completion row --------------------------------------------------------------------------------------------------

void CompletionRowView::Awake() {
    if (_fields.button) _fields.button->OnClick.Add(ENGINE_CALLBACK(this, CompletionRowView, HandleTap));
    if (_fields.infoButton) _fields.infoButton->OnClick.Add(ENGINE_CALLBACK(this, CompletionRowView, ToggleBalloon));
    // Set directly, so no visibility event is raised here; the popup view switches its own blocker
    // off in its Awake.
    if (_fields.balloon) _fields.balloon->SetActive(false);
}

// Opening starts a timer that closes the balloon by itself. The delay comes from the constants
// handed over in View::OnOpen, or is 4 when there are none.
void CompletionRowView::ToggleBalloon() {
    if (_balloonOpen) {
        CloseBalloon();
        return;
    }
    _autoClose.Kill();
    const float delay = _constants ? _constants->InfoRewardTooltipAutoCloseDelay() : DEFAULT_BALLOON_AUTO_CLOSE_DELAY;
    _autoClose = Engine::Tweens::DelayedCall(delay, [this] { CloseBalloon(); }, true);
    SetBalloonOpen(true);
}

// The info button, the timer, the popup's blocker and each re-bind all close the balloon through
// here. The timer is stopped every time, so it cannot close a balloon opened later, and the event
// is raised only if the balloon was open.
void CompletionRowView::CloseBalloon() {
    _autoClose.Kill();
    if (_balloonOpen) SetBalloonOpen(false);
}

// Flag, object and event change together here, which keeps the popup's blocker in step with the
// balloon.
void CompletionRowView::SetBalloonOpen(bool open) {
    _balloonOpen = open;
    if (_fields.balloon) _fields.balloon->SetActive(open);
    OnBalloonVisibilityChanged.Invoke(open);
}

// Shows the totals over all quests. With 4 of 12 tiers done and 3 seen, the count reads "4/12" and
// an animated bar runs from 0.25 to about 0.33.
void CompletionRowView::Bind(int completed, int total, int lastSeen, const RewardList& rewards, bool claimable,
                             bool claimed, bool animateFill, const DailyQuestAnimationConstants& constants) {
    const float fill = Fraction(completed, total);
    const float seen = Fraction(lastSeen, total);
    if (_fields.progress) _fields.progress->SetText(std::to_string(completed) + "/" + std::to_string(total));
    if (_fields.rewards) {
        std::string text;
        // Empty entries are skipped without leaving a separator: a list of coins, an empty entry
        // and hints is joined as two texts with one " + " between them.
        for (const auto& reward : rewards) {
            if (!reward) continue;
            text += (text.empty() ? "" : " + ") + RewardText(reward->rewardType, reward->amount);
        }
        _fields.rewards->SetText(text);
        Show(_fields.rewards, !rewards.empty() && !claimed);
    }
    // A list that holds only empty entries counts as no reward, so the button does not open a
    // balloon without chips.
    const bool hasRewards = std::any_of(rewards.begin(), rewards.end(), [](const auto& r) { return r.has_value(); });
    Show(_fields.infoButton, hasRewards && !claimed);
    // Chip and reward share an index, so an empty entry leaves its own chip hidden rather than
    // moving the next one up. Rewards beyond the last chip appear in the text label only.
    for (std::size_t i = 0; i < _fields.chips.size(); ++i) {
        const Chip& chip = _fields.chips[i];
        const bool shown = i < rewards.size() && rewards[i];
        Show(chip.amount, shown);
        if (chip.badge) chip.badge->GetGameObject()->SetActive(shown);
        // None for a hidden chip switches both icons off without reading the missing reward.
        const auto kind = shown ? rewards[i]->RewardTypeEnum() : Contracts::CollectibleType::None;
        Show(chip.coinIcon, kind == Contracts::CollectibleType::Coin);
        Show(chip.hintIcon, kind == Contracts::CollectibleType::Hint);
        if (!shown) continue;
        if (chip.amount) chip.amount->SetText(std::to_string(rewards[i]->amount));
        if (chip.badge) {
            // An amount of 98 keeps the narrow badge and 99 gets the wide one. Only the width
            // changes, the height is taken from the badge as it is.
            const float width = IsWideBadge(rewards[i]->amount) ? WIDE_BADGE_WIDTH : NARROW_BADGE_WIDTH;
            chip.badge->SetSizeDelta({width, chip.badge->SizeDelta().y});
        }
    }
    // A refresh closes an open balloon, because its chips have just been re-bound.
    CloseBalloon();
    if (_fields.button) _fields.button->SetButtonEnabled(true);
    _claimable = claimable;
    // A claimed row counts as Completed even if claimable is passed as true as well, and the parts
    // below follow this state.
    _state = CompletionRowState(claimable, claimed);
    const bool normal = _state == RowState::Normal;
    Show(_fields.title, normal);
    Show(_fields.progress, normal);
    Show(_fields.bar, normal);
    Show(_fields.state, !normal);
    if (_fields.state && !normal) {
        SetLocalized(_fields.state, _state == RowState::Claimable ? COLLECT_ALL_KEY : ALL_DONE_KEY);
        _fields.state->SetColor(_state == RowState::Claimable ? ClaimableText : CompletedText, 0);
    }
    if (_fields.card) _fields.card->SetColor(CardColours[static_cast<int>(_state)]);
    if (_fields.border) _fields.border->SetColor(BorderColours[static_cast<int>(_state)]);
    if (_fields.claimedRoot) _fields.claimedRoot->SetActive(claimed);
    Show(_fields.checkMark, _state == RowState::Completed);
    if (_fields.checkMark) _fields.checkMark->SetColor(CompletedText);
    // Everything that does not need the bar has to stay above this return.
    if (!_fields.bar) return;
    if (animateFill) {
        _fields.bar->SetProgress(seen);
        // Unlike a quest row, this row has already taken its final state, with no wait for the
        // fill. The bar is visible only in the Normal state, so a fill that ends in a claimable
        // row is not seen.
        _fields.bar->SetProgress(fill, true, constants.ProgressFillDuration(), constants.ProgressFillEase());
    } else {
        _fields.bar->SetProgress(fill);
    }
}

// --- missed rewards ----------------------------------------------------------------------------------------------------

void MissedRewardItem::Show(Contracts::CollectibleType kind, int total) const {
    // The same code serves items with one icon and items with both, since a missing icon is
    // skipped. Every kind but Hint gets the coin colours.
    const bool hint = kind == Contracts::CollectibleType::Hint;
    if (coinIcon) coinIcon->GetGameObject()->SetActive(kind == Contracts::CollectibleType::Coin);
    if (hintIcon) hintIcon->GetGameObject()->SetActive(hint);
    if (badge) badge->SetColor(hint ? HintBadge : CoinBadge);
    if (amount) {
        amount->SetText(RewardText(static_cast<int>(kind), total));
        amount->SetColor(hint ? HintAmount : CoinAmount, 0);
    }
}

// --- popup view ------------------------------------------------------------------------------------------------------

const DailyQuestAnimationConstants& View::Constants() const { return Or(_constants); }

// Connects the parts once; the view's own callbacks pass the events on to the controller.
void View::Awake() {
    if (_fields.tint) _fields.tint->SetColor(Core::PopupScrim::Resolve());
    for (QuestRowView* row : _fields.rows) {
        if (row) row->OnClaim.Add(ENGINE_CALLBACK(this, View, RaiseClaim));
    }
    if (_fields.completionRow) {
        _fields.completionRow->OnClaim.Add(ENGINE_CALLBACK(this, View, RaiseCompleteAll));
        _fields.completionRow->OnBalloonVisibilityChanged.Add(ENGINE_CALLBACK(this, View, OnBalloonVisibility));
    }
    if (_fields.balloonBlocker) _fields.balloonBlocker->SetActive(false);
    if (_fields.balloonBlockerButton) _fields.balloonBlockerButton->OnClick.Add(ENGINE_CALLBACK(this, View, CloseBalloon));
    if (_fields.rowsEntry) {
        // The entry animation gets the rect and canvas group of the row object, while a claim
        // transition fades and moves the content object inside it. With separate groups the two do
        // not overwrite each other's alpha.
        std::vector<AnimationConstants::StaggeredEntryAnimator::Element> elements;
        for (QuestRowView* row : _fields.rows) {
            if (row) elements.push_back({RectTransform::Of(row->GetGameObject()), Group(row->GetGameObject())});
        }
        _fields.rowsEntry->SetElements(std::move(elements));
    }
    if (_fields.collectButton) _fields.collectButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseCollect));
}

void View::OnDestroy() {
    // The tick listener is registered with a static runner that does not belong to this view, so
    // without the removal the next tick would call a destroyed view. The flag limits this to a
    // view that did subscribe.
    if (_timerSubscribed) Core::RoutineRunner::RemoveSecondTickListener(ENGINE_CALLBACK(this, View, RaiseTick));
    _timerSubscribed = false;
    _popupFade.Kill();
    _missedFade.Kill();
}

// The constants go to the completion row before the early return, so its balloon gets the right
// delay even when there is no group to fade.
void View::OnOpen() {
    if (_fields.completionRow) _fields.completionRow->SetConstants(_constants);
    if (!_fields.popupGroup) return;
    // The fade may start after a delay, so the panel is made transparent at once instead of
    // showing for that time.
    _fields.popupGroup->SetAlpha(0);
    Fade(_popupFade, _fields.popupGroup, 1, Constants().PopupFadeInDuration(), Constants().PopupFadeInDelay(),
         Constants().PopupFadeInEase());
}

// Rows without a quest are hidden and quests without a row are left out: two quests on three rows
// bind rows 0 and 1 and switch row 2 off.
void View::SetQuests(const std::vector<QuestProgress>& quests, bool animateFill) {
    for (std::size_t i = 0; i < _fields.rows.size(); ++i) {
        QuestRowView* row = _fields.rows[i];
        if (!row) continue;
        const bool shown = i < quests.size();
        row->GetGameObject()->SetActive(shown);
        if (shown) row->Bind(static_cast<int>(i), quests[i], animateFill, Constants());
    }
}

// Leaves the claimed row out, since a Bind there would stop the transition that is playing on it.
// Which rows are visible is not changed here, unlike in SetQuests.
void View::RefreshSiblingRows(int excludedIndex, const std::vector<QuestProgress>& quests, bool animateFill) {
    for (std::size_t i = 0; i < _fields.rows.size() && i < quests.size(); ++i) {
        if (static_cast<int>(i) == excludedIndex || !_fields.rows[i]) continue;
        _fields.rows[i]->Bind(static_cast<int>(i), quests[i], animateFill, Constants());
    }
}

// The quests have to be in their state after the claim: IsAllDone picks between the completed look
// and the next tier, and the row is bound to the same data. An index with no row or quest falls
// back to a full refresh with fills, so the new data is shown in any case.
void View::PlayClaimTransition(int index, const std::vector<QuestProgress>& quests) {
    if (index < 0 || index >= static_cast<int>(_fields.rows.size()) || index >= static_cast<int>(quests.size()) ||
        !_fields.rows[static_cast<std::size_t>(index)]) {
        SetQuests(quests, true);
        return;
    }
    const QuestProgress quest = quests[static_cast<std::size_t>(index)];
    QuestRowView* row = _fields.rows[static_cast<std::size_t>(index)];
    // The row calls this back once it has copied its old content. The quest is captured by value,
    // so the callback does not depend on the caller's list.
    row->PlayClaimTransition(
        quest.IsAllDone, [this, row, index, quest] { row->Bind(index, quest, true, Constants()); }, Constants());
}

// The first text starts the one-second tick. Each tick raises the timer event, whose handler may
// set the text again, so the flag keeps repeated calls from adding further listeners.
void View::SetTimerText(const std::string& text) {
    if (!_timerSubscribed) {
        _timerSubscribed = true;
        Core::RoutineRunner::AddSecondTickListener(ENGINE_CALLBACK(this, View, RaiseTick));
    }
    if (_fields.timer) _fields.timer->SetText(text);
}

void View::SetOverallProgress(int completedTiers, int totalTiers, int lastSeenTiers, const RewardList& rewards,
                              bool claimable, bool claimed, bool animateFill) {
    if (_fields.completionRow) {
        _fields.completionRow->Bind(completedTiers, totalTiers, lastSeenTiers, rewards, claimable, claimed, animateFill,
                                    Constants());
    }
}

// Coins and hints together use the dual layout, a single kind the other one: 70 coins and 2 hints
// give two items and two lines of text, 70 coins alone give one. Without an overlay root it
// returns before the flag is set, so the title stays visible.
void View::ShowMissedRewards(const std::vector<QuestReward>& rewards) {
    if (!_fields.missedRoot) return;
    _fields.missedRoot->SetActive(true);
    _missedVisible = true;
    UpdateTitle();
    const MissedRewardsLayout layout = LayOutMissedRewards(rewards);
    if (_fields.missedDualRoot) _fields.missedDualRoot->SetActive(layout.dual);
    if (_fields.missedSingleRoot) _fields.missedSingleRoot->SetActive(!layout.dual);
    if (layout.dual) {
        for (const MissedRewardItem& item : _fields.missedDualItems) {
            // An item's kind is told by its icons: one with a coin icon takes the coin total, one
            // without takes the hints. An item built with both icons would therefore show coins
            // here.
            if (item.coinIcon) {
                item.Show(Contracts::CollectibleType::Coin, layout.coins);
            } else {
                item.Show(Contracts::CollectibleType::Hint, layout.hints);
            }
        }
    } else {
        _fields.missedSingleItem.Show(layout.singleKind, layout.singleAmount);
    }
    if (_fields.missedText) {
        if (layout.dual) {
            // RewardText casts these bare numbers to CollectibleType, so the second has to equal
            // the value of Hint and the first has to differ from it. They must be changed along
            // with that enum.
            _fields.missedText->SetText(RewardText(2, layout.coins) + "\n" + RewardText(1, layout.hints));
        } else {
            _fields.missedText->SetText(RewardText(static_cast<int>(layout.singleKind), layout.singleAmount));
        }
    }
    if (_fields.missedGroup) {
        _fields.missedGroup->SetAlpha(0);
        Fade(_missedFade, _fields.missedGroup, 1, Constants().MissedOverlayFadeInDuration(), 0, Engine::Ease::Linear);
    }
}

// The title comes back at once while the overlay is still fading. The root is switched off only at
// the end of the fade, or immediately if there is no group to fade.
void View::HideMissedRewards() {
    _missedVisible = false;
    UpdateTitle();
    if (!_fields.missedRoot) return;
    if (!_fields.missedGroup) {
        _fields.missedRoot->SetActive(false);
        return;
    }
    // The callback holds just the root and not the view; OnDestroy stops this fade, so it does not
    // run after the view is gone.
    GameObject* root = _fields.missedRoot;
    Fade(_missedFade, _fields.missedGroup, 0, Constants().MissedOverlayFadeOutDuration(), 0, Engine::Ease::Linear,
         [root] { root->SetActive(false); });
}

void View::SetInfoPopupOpen(bool open) {
    _infoVisible = open;
    UpdateTitle();
}

// Overlay and info popup each have their own flag, so closing one does not bring the title back
// while the other is still open.
void View::UpdateTitle() {
    if (_fields.titleRoot) _fields.titleRoot->SetActive(!_missedVisible && !_infoVisible);
}

void View::PlayQuestRowsEntry() {
    if (_fields.rowsEntry) _fields.rowsEntry->Play();
}

// The blocker is on exactly while the balloon is open, so that a tap outside the balloon can close
// it.
void View::OnBalloonVisibility(bool open) {
    if (_fields.balloonBlocker) _fields.balloonBlocker->SetActive(open);
}

// Goes through the row instead of hiding the blocker directly: the row stops its timer, clears its
// flag and raises the event that switches the blocker off.
void View::CloseBalloon() {
    if (_fields.completionRow) _fields.completionRow->CloseBalloon();
}

// --- close/info layer ------------------------------------------------------------------------------------------------

namespace SafeArea {

// The layer is hidden by its canvas group and its object stays active. Alpha alone would leave
// invisible buttons that still take taps, so input is switched along with it.
void View::SetVisible(bool visible) {
    _visible = visible;
    if (!_fields.root) return;
    _fields.root->SetAlpha(visible ? 1 : 0);
    _fields.root->SetInteractable(visible);
    _fields.root->SetBlocksRaycasts(visible);
}

}  // namespace SafeArea

// --- info popup ------------------------------------------------------------------------------------------------------

namespace Info {

InfoPopup::InfoPanelView::Panel View::PanelOf(const Fields& fields) {
    Panel panel{fields.tint, fields.tintButton, fields.rows, {}};
    for (Engine::CanvasGroup* row : fields.rows) {
        // A missing row adds a null rect, so that rows and rowRects keep the same indices: with
        // the second of three rows missing, the third rect still belongs to the third row.
        panel.rowRects.push_back(row ? RectTransform::Of(row->GetGameObject()) : nullptr);
    }
    return panel;
}

}  // namespace Info

// --- templates -------------------------------------------------------------------------------------------------------

namespace {

GameObject* At(const std::string& name, GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 size,
               Engine::Vector2 offset = {0, 0}) {
    return Place(name, parent, anchor, size, offset)->GetGameObject();
}

MyText* Label(GameObject* parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 size,
              Engine::Vector2 offset, int fontSize, Color color, bool bold = false) {
    MyText* text = Text(At(name, parent, anchor, size, offset), fontSize, bold);
    text->SetColor(color, 0);
    return text;
}

// The fill is 20 high in a background of 24 and starts 2 from the left, which leaves an even rim
// around it. Neither part takes taps, so the button behind the bar gets them.
CommonComponents::ProgressBar* Bar(GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 offset) {
    GameObject* background = At("Bar", parent, anchor, {300, 24}, offset);
    Tile(background, {0.2f, 0.24f, 0.38f, 0.15f}, 0.5f)->SetRaycastTarget(false);
    GameObject* fill = Place("Fill", background, {0, 0.5f}, {24, 20}, {2, 0})->GetGameObject();
    Tile(fill, Accent, 0.5f)->SetRaycastTarget(false);
    return background->AddComponent<CommonComponents::ProgressBar>(RectTransform::Of(background),
                                                                   RectTransform::Of(fill));
}

MyButton* PillButton(GameObject* parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 size,
                     Engine::Vector2 offset, const std::string& caption, Color fill) {
    GameObject* object = At(name, parent, anchor, size, offset);
    Tile(object, fill, 0.5f);
    MyButton* button = Button(object);
    // The name "Caption" is also used to find this label again, for the collect button's localised
    // text, so both places have to be changed together. Buttons that show an icon pass an empty
    // caption.
    Label(object, "Caption", {0.5f, 0.5f}, size, {0, 0}, 28, Color::White(), true)->SetText(caption);
    return button;
}

// A border drawn along the object's rounded edge (the fill left clear), tinted by its colour.
Engine::Image* Border(GameObject* on, Color color, float cornerRadius, float width) {
    GameObject* object = Fill("Border", on)->GetGameObject();
    Engine::Image* image = Tile(object, color, cornerRadius);
    image->GetMaterial()->SetColor("_FillColor", Color::Clear());
    image->GetMaterial()->SetFloat("_BorderWidth", width);
    // The border itself stays white, so the image colour alone decides what is seen and a state
    // change only has to set that colour.
    image->GetMaterial()->SetColor("_BorderColor", Color::White());
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* IconAt(GameObject* parent, const std::string& name, Engine::Vector2 anchor, float size, Engine::Vector2 offset,
                     Engine::Icon icon, Color color) {
    // One size serves as the side of the square and, cut to a whole number, as the size of the
    // icon glyph.
    return Icon(At(name, parent, anchor, {size, size}, offset), icon, static_cast<int>(size), color);
}

QuestRowView* QuestRow(GameObject* parent, int slot) {
    // Rows are 150 high and 170 apart, which leaves gaps of 20: slots 0, 1 and 2 stand at -250,
    // -420 and -590.
    GameObject* row = At("QuestRow" + std::to_string(slot), parent, {0.5f, 1}, {620, 150}, {0, -250.0f - 170.0f * slot});
    QuestRowView::Fields f;
    // Everything visible sits in this child, so that a claim can copy, hide and slide it as one
    // piece while the row object keeps its place in the list.
    GameObject* content = Fill("Content", row)->GetGameObject();
    Group(content);
    f.content = content;
    f.card = Tile(content, CardColours[0], 0.2f);
    f.button = Button(content);
    f.border = Border(content, BorderColours[0], 0.2f, 0.025f);
    f.numeralBackdrop = Tile(At("NumeralBackdrop", content, {0, 0.5f}, {90, 90}, {20, 0}), BackdropColours[0], 0.5f);
    f.numeralBackdrop->SetRaycastTarget(false);
    f.numeral = Label(content, "Numeral", {0, 0.5f}, {90, 90}, {20, 0}, 34, Ink, true);
    f.title = Label(content, "Title", {0, 1}, {330, 50}, {130, -18}, 26, Ink, true);
    f.progress = Label(content, "Progress", {0, 0}, {120, 40}, {440, 22}, 22, Ink);
    f.bar = Bar(content, {0, 0}, {130, 30});
    // Overlaps the bar's place, which works because ShowState shows either the bar or this text.
    f.state = Label(content, "State", {0, 0}, {330, 60}, {130, 18}, 28, ClaimableText, true);
    // The reward: its icon and amount on a badge at the right end; the check mark takes its place when done.
    // The badge stands in the row's upper half, clear of the progress count below it.
    GameObject* badge = At("RewardBadge", content, {1, 0.5f}, {136, 56}, {-16, 18});
    f.rewardBadge = Tile(badge, {1, 1, 1, 0.75f}, 0.5f);
    f.rewardBadge->SetRaycastTarget(false);
    f.coinIcon = IconAt(badge, "CoinIcon", {0, 0.5f}, 44, {10, 0}, Engine::Icon::Coin, CoinGold);
    f.hintIcon = IconAt(badge, "HintIcon", {0, 0.5f}, 44, {10, 0}, Engine::Icon::Hint, HintAmber);
    f.reward = Label(badge, "Reward", {1, 0.5f}, {76, 52}, {-10, 0}, 28, Ink, true);
    f.checkMark = IconAt(content, "CheckMark", {1, 0.5f}, 84, {-40, 0}, Engine::Icon::CheckCircle, CompletedText);
    return row->AddComponent<QuestRowView>(f);
}

// Has no separate content child as a quest row does, since no transition slides or copies this
// row.
CompletionRowView* CompletionRow(GameObject* parent) {
    GameObject* row = At("CompletionRow", parent, {0.5f, 0}, {620, 160}, {0, 150});
    CompletionRowView::Fields f;
    f.card = Tile(row, CardColours[0], 0.2f);
    f.button = Button(row);
    f.border = Border(row, BorderColours[0], 0.2f, 0.025f);
    f.title = Label(row, "Title", {0, 1}, {330, 50}, {30, -18}, 26, Ink, true);
    f.title->SetTextWithLocalizationKey("lexaline_dailyquest_all_quests");
    f.progress = Label(row, "Progress", {0, 0}, {120, 40}, {340, 22}, 22, Ink);
    f.bar = Bar(row, {0, 0}, {30, 30});
    f.state = Label(row, "State", {0, 0.5f}, {330, 60}, {30, 0}, 28, ClaimableText, true);
    f.rewards = Label(row, "Rewards", {1, 0.5f}, {230, 60}, {-70, 0}, 22, Ink, true);
    f.infoButton = PillButton(row, "Info", {1, 0.5f}, {50, 50}, {-14, 0}, "", {0.31f, 0.5f, 0.85f, 1});
    IconAt(f.infoButton->GetGameObject(), "Icon", {0.5f, 0.5f}, 40, {0, 0}, Engine::Icon::Info, Color::White());
    f.claimedRoot = At("Claimed", row, {1, 0.5f}, {90, 90}, {-20, 0});
    f.checkMark = IconAt(f.claimedRoot, "CheckMark", {0.5f, 0.5f}, 84, {0, 0}, Engine::Icon::CheckCircle, CompletedText);
    // The claimed mark stays off until a Bind reports the reward as claimed; the check mark lies
    // under it and needs both to be on.
    f.claimedRoot->SetActive(false);
    f.balloon = At("Balloon", row, {1, 1}, {300, 90}, {-10, 96});
    Tile(f.balloon, {0.16f, 0.19f, 0.3f, 0.95f}, 0.3f)->SetRaycastTarget(false);
    // Two chips fill the balloon: their badges start at 30 and 170, and a third at 310 would lie
    // outside its width of 300.
    for (int i = 0; i < 2; ++i) {
        GameObject* badge = At("Chip" + std::to_string(i), f.balloon, {0, 0.5f}, {CompletionRowView::NARROW_BADGE_WIDTH, 40},
                               {30.0f + 140.0f * i, 0});
        Tile(badge, Accent, 0.5f)->SetRaycastTarget(false);
        CompletionRowView::Chip chip;
        chip.coinIcon = IconAt(badge, "CoinIcon", {0.5f, 0.5f}, 36, {0, 0}, Engine::Icon::Coin, CoinGold);
        chip.hintIcon = IconAt(badge, "HintIcon", {0.5f, 0.5f}, 36, {0, 0}, Engine::Icon::Hint, HintAmber);
        // The amount hangs on the balloon and not on the badge, so hiding the badge does not hide
        // it; Bind switches the two separately.
        chip.amount = Label(f.balloon, "Amount" + std::to_string(i), {0, 0.5f}, {100, 50}, {60.0f + 140.0f * i, 0}, 26,
                            Color::White(), true);
        chip.badge = RectTransform::Of(badge);
        f.chips.push_back(chip);
    }
    return row->AddComponent<CompletionRowView>(std::move(f));
}

// One item of the missed-rewards card: a badge with the coin and the hint icon at its left and the amount.
MissedRewardItem MissedItem(GameObject* parent, const std::string& name, Engine::Vector2 offset, bool coin, bool hint) {
    MissedRewardItem item;
    GameObject* badge = At(name, parent, {0.5f, 0.5f}, {520, 120}, offset);
    item.badge = Tile(badge, CoinBadge, 0.5f);
    item.badge->SetRaycastTarget(false);
    // An icon that is not asked for stays null. Show skips it, and ShowMissedRewards tells the
    // coin item from the hint item by it.
    if (coin) item.coinIcon = IconAt(badge, "CoinIcon", {0, 0.5f}, 88, {20, 0}, Engine::Icon::Coin, CoinGold);
    if (hint) item.hintIcon = IconAt(badge, "HintIcon", {0, 0.5f}, 88, {20, 0}, Engine::Icon::Hint, HintAmber);
    item.amount = Label(badge, "Amount", {0, 0.5f}, {380, 100}, {124, 0}, 40, CoinAmount, true);
    item.amount->Label()->SetAlignment(Engine::TextAnchor::MiddleLeft);
    return item;
}

}  // namespace

Engine::TemplatePtr DailyQuestViewTemplate() {
    return Engine::MakeTemplate("DailyQuestView", [](GameObject* parent) {
        GameObject* root = Fill("DailyQuestView", parent)->GetGameObject();
        View::Fields f;
        // No colour is given here, as the view sets the scrim colour in its Awake.
        f.tint = root->AddComponent<Engine::Image>();
        GameObject* panel = At("Panel", root, {0.5f, 0.5f}, {680, 1180});
        f.popupGroup = Group(panel);
        Tile(panel, Panel, 0.06f);
        f.titleRoot = At("TitleRoot", panel, {0.5f, 1}, {600, 90}, {0, -40});
        Label(f.titleRoot, "Title", {0.5f, 0.5f}, {600, 90}, {0, 0}, 44, Ink, true)
            ->SetTextWithLocalizationKey("lexaline_dailyquest_title");
        f.timer = Label(panel, "Timer", {0.5f, 1}, {400, 50}, {0, -140}, 28, Ink);
        // The slots are assigned by index and not appended, so the rows container must already
        // have room for QUEST_ROW_SLOTS entries.
        for (int i = 0; i < Contracts::QUEST_ROW_SLOTS; ++i) f.rows[static_cast<std::size_t>(i)] = QuestRow(panel, i);
        f.completionRow = CompletionRow(panel);
        f.rowsEntry = panel->AddComponent<AnimationConstants::StaggeredEntryAnimator>(
            std::make_shared<const AnimationConstants::StaggeredEntryAnimationConstants>());
        // Fills the whole view and is created after the panel, so it lies over it. The image is
        // fully transparent and only gives the button an area to be tapped.
        f.balloonBlocker = Fill("BalloonBlocker", root)->GetGameObject();
        f.balloonBlocker->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0});
        f.balloonBlockerButton = Button(f.balloonBlocker);
        // The missed-rewards card: over the popup's panel, a gift, the heading, the rewards (one item, or coins and
        // hints side by side in two rows) and the collect button.
        f.missedRoot = At("MissedRewards", panel, {0.5f, 0.5f}, {680, 1180});
        f.missedGroup = Group(f.missedRoot);
        // Covers the whole panel and, unlike the card on it, is not taken out of raycasts, so the
        // rows underneath are out of reach while the overlay is up.
        Tile(f.missedRoot, {0.16f, 0.19f, 0.3f, 0.96f}, 0.06f);
        GameObject* card = At("Card", f.missedRoot, {0.5f, 0.5f}, {600, 760}, {0, 0});
        Tile(card, Panel, 0.08f)->SetRaycastTarget(false);
        Border(card, Accent, 0.08f, 0.008f);
        GameObject* giftDisc = At("GiftBackdrop", card, {0.5f, 1}, {180, 180}, {0, -40});
        Tile(giftDisc, {1, 0.82f, 0.36f, 1}, 0.5f)->SetRaycastTarget(false);
        IconAt(giftDisc, "Gift", {0.5f, 0.5f}, 120, {0, 0}, Engine::Icon::Gift, Color::White());
        Label(card, "Heading", {0.5f, 1}, {560, 80}, {0, -240}, 38, Ink, true)
            ->SetTextWithLocalizationKey("lexaline_dailyquest_missed");
        f.missedSingleRoot = At("Single", card, {0.5f, 0.5f}, {600, 300}, {0, -10});
        // The single item has both icons because its kind is known only when the rewards are
        // shown.
        f.missedSingleItem = MissedItem(f.missedSingleRoot, "Item", {0, 0}, true, true);
        f.missedDualRoot = At("Dual", card, {0.5f, 0.5f}, {600, 300}, {0, -10});
        f.missedDualItems[0] = MissedItem(f.missedDualRoot, "Coins", {0, 70}, true, false);
        f.missedDualItems[1] = MissedItem(f.missedDualRoot, "Hints", {0, -70}, false, true);
        f.missedDualRoot->SetActive(false);
        f.collectButton = PillButton(card, "Collect", {0.5f, 0}, {320, 100}, {0, 50}, "", Accent);
        f.collectButton->GetGameObject()->FindChild("Caption")->GetComponent<MyText>()->SetTextWithLocalizationKey(
            "lexaline_dailyquest_collect");
        f.missedRoot->SetActive(false);
        // Added last, since the view is given the collected parts as they stand here; a field set
        // after this line would not reach it.
        root->AddComponent<View>(f);
        return root;
    });
}

Engine::TemplatePtr DailyQuestSafeAreaViewTemplate() {
    return Engine::MakeTemplate("DailyQuestSafeAreaView", [](GameObject* parent) {
        GameObject* root = Fill("DailyQuestSafeAreaView", parent)->GetGameObject();
        SafeArea::View::Fields f;
        // The group on the root is what SetVisible works on, so it covers the buttons and the
        // tooltip together.
        f.root = Group(root);
        f.close = PillButton(root, "Close", {1, 1}, {90, 90}, {-24, -24}, "", {0.85f, 0.33f, 0.31f, 1});
        IconAt(f.close->GetGameObject(), "Icon", {0.5f, 0.5f}, 60, {0, 0}, Engine::Icon::Close, Color::White());
        f.info = PillButton(root, "Info", {0, 1}, {90, 90}, {24, -24}, "", {0.31f, 0.5f, 0.85f, 1});
        IconAt(f.info->GetGameObject(), "Icon", {0.5f, 0.5f}, 64, {0, 0}, Engine::Icon::Info, Color::White());
        // Beside the info button, in the top row: below it the tooltip would cover the popup's title.
        GameObject* tooltip = At("Tooltip", root, {0, 1}, {300, 70}, {130, -34});
        // The tooltip starts at 130, which is 16 past the info button's right edge at 114, and
        // both are centred 69 below the top: 34 + 35 and 24 + 45.
        Tile(tooltip, {0.16f, 0.19f, 0.3f, 0.95f}, 0.4f)->SetRaycastTarget(false);
        Label(tooltip, "Text", {0.5f, 0.5f}, {300, 70}, {0, 0}, 24, Color::White())
            ->SetTextWithLocalizationKey("lexaline_dailyquest_how_it_works");
        f.tooltip = Group(tooltip);
        root->AddComponent<SafeArea::View>(f);
        return root;
    });
}

Engine::TemplatePtr DailyQuestInfoViewTemplate() {
    return Engine::MakeTemplate("DailyQuestInfoView", [](GameObject* parent) {
        GameObject* root = Fill("DailyQuestInfoView", parent)->GetGameObject();
        Info::View::Fields f;
        GameObject* tint = Fill("Tint", root)->GetGameObject();
        tint->AddComponent<Engine::Image>()->SetColor(Core::PopupScrim::MainMenuColor);
        // The tint is an object of its own with its own group, so it can be faded independently of
        // the rows on the panel.
        f.tint = Group(tint);
        f.tintButton = Button(tint);
        GameObject* panel = At("Panel", root, {0.5f, 0.5f}, {620, 560});
        // The panel's tile takes no taps, so a tap on its bare area goes on to the tint button
        // behind it.
        Tile(panel, Panel, 0.08f)->SetRaycastTarget(false);
        const char* lines[] = {"lexaline_dailyquest_info_1", "lexaline_dailyquest_info_2",
                               "lexaline_dailyquest_info_3"};
        // The count has to match the lines above. Rows of 140 every 160, starting 40 down, end at
        // 500 and fit the panel's height of 560; a fourth would not.
        for (int i = 0; i < 3; ++i) {
            MyText* text = Label(panel, "Row" + std::to_string(i), {0.5f, 1}, {560, 140}, {0, -40.0f - 160.0f * i}, 26,
                                 Ink);
            text->SetTextWithLocalizationKey(lines[i]);
            // Each line gets its own canvas group, which allows the lines to be animated one by
            // one; PanelOf takes their rects from the same objects.
            f.rows.push_back(Group(text->GetGameObject()));
        }
        root->AddComponent<Info::View>(std::move(f));
        return root;
    });
}

Engine::TemplatePtr DailyQuestInfoSafeAreaViewTemplate() {
    return Engine::MakeTemplate("DailyQuestInfoSafeAreaView", [](GameObject* parent) {
        GameObject* root = Fill("DailyQuestInfoSafeAreaView", parent)->GetGameObject();
        MyButton* close = PillButton(root, "Close", {1, 1}, {90, 90}, {-24, -24}, "", {0.85f, 0.33f, 0.31f, 1});
        IconAt(close->GetGameObject(), "Icon", {0.5f, 0.5f}, 60, {0, 0}, Engine::Icon::Close, Color::White());
        // This layer has no other part, so its view takes the button directly instead of a Fields
        // struct.
        root->AddComponent<Info::SafeArea::View>(close);
        return root;
    });
}

}  // namespace Lexaline::DailyQuest::Popup
