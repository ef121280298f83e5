/*
 * Draws and animates the popup for a controller that calls in through IView and hears back through
 * four notifications. SetInitialStage picks the stage, PlayInitialFadeIn shows the panel, and
 * PlayStageTransition later swaps stage A for stage B. The reward window is a list of weak row
 * handles, top first: BuildVisibleWindow fills it, and AnimateClaimAndAdvance shifts it at once
 * while the tweens catch up on screen. Running tweens are kept in members so that a later call can
 * kill them before starting its own. A killed tween does not run its completion, so whatever that
 * completion would have done has to be handled by the code that kills it.
 */
#include "_Game/DailyGiftViews/DailyGiftView.h"

#include <algorithm>

#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/DailyGiftViews/ViewSupport.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Economy::DailyGift {

namespace {

using AnimationConstants::DailyGiftAnimationConstants;
using BetterComponents::MyText;
using Support::Fade;
using Support::GroupOf;
using Support::Paint;
using Support::SetLocalized;

// Accepts a null group, so callers can pass an optional part without checking it first.
void SetGroup(Engine::CanvasGroup* group, float alpha, bool blocks, bool interactable) {
    if (!group) return;
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(blocks);
    group->SetInteractable(interactable);
}

}  // namespace

const DailyGiftAnimationConstants& View::Constants() const { return Support::ConstantsOrDefaults(_animationConstants); }

// ---- life ----

void View::Awake() {
    ApplyPlaceColors();
    // The colour subscription lasts from Awake to OnDestroy, while the button clicks are followed
    // only between Initialize and Dismiss.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
}

void View::Initialize() {
    // The flag keeps a repeated Initialize from attaching the click handlers a second time;
    // Dismiss clears it, so the pair can be run again.
    if (_listening) return;
    _listening = true;
    if (_fields.stageAClaimButton) {
        _fields.stageAClaimButton->OnClick.Add(ENGINE_CALLBACK(this, View, HandleStageAClaimClicked));
    }
    if (_fields.allClaimedBackButton) {
        _fields.allClaimedBackButton->OnClick.Add(ENGINE_CALLBACK(this, View, HandleAllClaimedBackClicked));
    }
}

void View::Dismiss() {
    if (_listening) {
        _listening = false;
        if (_fields.stageAClaimButton) {
            _fields.stageAClaimButton->OnClick.Remove(ENGINE_CALLBACK(this, View, HandleStageAClaimClicked));
        }
        if (_fields.allClaimedBackButton) {
            _fields.allClaimedBackButton->OnClick.Remove(ENGINE_CALLBACK(this, View, HandleAllClaimedBackClicked));
        }
    }
    // Outside the flag check, because StartTimer can have subscribed the countdown even when
    // Initialize never ran.
    StopTimer();
}

void View::OnDestroy() {
    StopTimer();
    // The place event is static and outlives the view, so the handler has to come off here.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    for (Engine::Tween* tween : {&_dimmingFadeIn, &_panelFadeIn, &_dimmingFadeOut, &_panelFadeOut, &_stageAFadeOut,
                                 &_stageBStartCall, &_allClaimedFade}) {
        tween->Kill();
    }
    for (Engine::Tween& tween : _stageBTweens) tween.Kill();
    // This also destroys the rows that were still on their way out.
    KillAdvanceTweens();
    KillBalloonTweens();
}

void View::Update() {
    // The frame check ignores a press made in the frame that opened the balloon; without it, the
    // press that asked for the balloon could close it again straight away.
    if (_balloonVisible && PointerWentDown() && Engine::Time::FrameCount() != _balloonShownFrame) HideBalloon();
}

// Counts mouse button 0 or a finger going down. Pointer events that are not touches are skipped,
// so the other mouse buttons do not count.
bool View::PointerWentDown() {
    if (Engine::Input::GetMouseButtonDown(0)) return true;
    const auto& events = Engine::Input::PointerEvents();
    return std::any_of(events.begin(), events.end(), [](const Engine::PointerEvent& e) {
        return e.touch && e.kind == Engine::PointerEventKind::Down;
    });
}

// Repaints from the current place index, both at Awake and at a place change. The all-claimed
// panel has no palettes of its own: its texts and tick use the title colours, and its button uses
// stage A's button colours.
void View::ApplyPlaceColors() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    // The dimming colour comes from the shared scrim rather than from a palette in the fields; how
    // strongly it shows is left to the dimming group's alpha.
    if (_fields.dimmingImage) _fields.dimmingImage->SetColor(Core::PopupScrim::Resolve());
    for (MyText* text :
         {_fields.stageATitleText, _fields.stageADescriptionText, _fields.stageBTitleText,
          _fields.stageBDescriptionText, _fields.allClaimedTitleText, _fields.allClaimedDescriptionText}) {
        Paint(text, _fields.titleDescriptionColors, place);
    }
    Paint(_fields.allClaimedTickImage, _fields.titleDescriptionColors, place);
    Paint(_fields.dividerImage, _fields.dividerTimerBaseColors, place);
    Paint(_fields.timerBackgroundImage, _fields.dividerTimerBaseColors, place);
    Paint(_fields.clockIconImage, _fields.timerColors, place);
    Paint(_fields.timerText, _fields.timerColors, place);
    Paint(_fields.stageAClaimButtonBackground, _fields.stageAClaimButtonBackgroundColors, place);
    Paint(_fields.allClaimedButtonBackground, _fields.stageAClaimButtonBackgroundColors, place);
    Paint(_fields.stageAClaimButtonText, _fields.stageAClaimButtonTextColors, place);
    Paint(_fields.allClaimedButtonText, _fields.stageAClaimButtonTextColors, place);
}

// ---- opening and stages ----

void View::OnOpen() {
    // Only the fixed texts are set here. Stage A's title and description arrive through
    // SetStageAGreeting, and the balloon's text is set each time the balloon opens.
    SetLocalized(_fields.stageBTitleText, STAGE_B_TITLE_KEY);
    SetLocalized(_fields.stageBDescriptionText, STAGE_B_DESCRIPTION_KEY);
    SetLocalized(_fields.stageBOtherOffersText, STAGE_B_OTHER_OFFERS_KEY);
    SetLocalized(_fields.stageAClaimButtonText, STAGE_A_BUTTON_KEY);
    SetLocalized(_fields.allClaimedTitleText, ALL_CLAIMED_TITLE_KEY);
    SetLocalized(_fields.allClaimedDescriptionText, ALL_CLAIMED_DESCRIPTION_KEY);
    SetLocalized(_fields.allClaimedButtonText, ALL_CLAIMED_BUTTON_KEY);
    // Clears an all-claimed panel that an earlier opening may have left showing.
    HideAllClaimed();
}

void View::SetStageAGreeting(const std::string& title, const std::string& description) {
    if (_fields.stageATitleText) _fields.stageATitleText->SetText(title);
    if (_fields.stageADescriptionText) _fields.stageADescriptionText->SetText(description);
}

void View::SetInitialStage(bool startWithStageA, int firstFreeAmount, Engine::SpritePtr firstFreeSprite,
                           const std::string& firstFreeCurrencyName) {
    // One flag per stage drives its active state, alpha and input together, so exactly one of the
    // two stages is shown and can be pressed.
    for (auto [group, shown] : {std::pair{_fields.stageACanvasGroup, startWithStageA},
                                std::pair{_fields.stageBCanvasGroup, !startWithStageA}}) {
        if (!group) continue;
        group->GetGameObject()->SetActive(shown);
        SetGroup(group, shown ? 1.0f : 0.0f, shown, shown);
    }
    // The amount and icon below belong to stage A, so a start with stage B leaves them untouched.
    if (!startWithStageA) return;
    if (_fields.stageAAmountText) {
        const std::string amount = std::to_string(firstFreeAmount);
        // An amount of 25 with the name "coins" reads "25 coins"; with an empty name it reads
        // "25", without a trailing space.
        _fields.stageAAmountText->SetText(firstFreeCurrencyName.empty() ? amount
                                                                        : amount + " " + firstFreeCurrencyName);
    }
    // Without a sprite the icon keeps the picture it already has.
    if (_fields.stageARewardIconImage && firstFreeSprite) {
        _fields.stageARewardIconImage->SetSprite(std::move(firstFreeSprite));
    }
}

void View::PlayInitialFadeIn(float startDelay, bool playTintFade) {
    const DailyGiftAnimationConstants& c = Constants();
    if (Engine::CanvasGroup* dimming = _fields.dimmingCanvasGroup) {
        dimming->SetAlpha(0);
        // The dimming layer catches touches from the first moment, while it is still transparent
        // and even during startDelay, so presses do not reach what lies behind it.
        dimming->SetBlocksRaycasts(true);
    }
    // The panel blocks touches at once but becomes interactable only when its fade ends, so its
    // buttons cannot be pressed while half visible.
    SetGroup(_fields.popupCanvasGroup, 0, true, false);
    _dimmingFadeIn.Kill();
    if (playTintFade) {
        _dimmingFadeIn = Fade(_fields.dimmingCanvasGroup, 1, c.TintFadeDuration(), startDelay, c.TintFadeEase());
    } else if (_fields.dimmingCanvasGroup) {
        // Without the tint fade the dimming is at full strength immediately, and startDelay holds
        // back only the panel.
        _dimmingFadeIn = {};
        _fields.dimmingCanvasGroup->SetAlpha(1);
    }
    _panelFadeIn.Kill();
    // The two delays add up: a startDelay of 0.5 and a popup delay of 0.1 start the panel's fade
    // after 0.6 seconds.
    _panelFadeIn =
        Fade(_fields.popupCanvasGroup, 1, c.PopupFadeDuration(), c.PopupFadeDelay() + startDelay, c.PopupFadeEase());
    // The completion holds a weak handle, so it does nothing if the group has been destroyed by
    // then.
    Engine::WeakHandle<Engine::CanvasGroup> panel(_fields.popupCanvasGroup);
    _panelFadeIn.OnComplete([panel] {
        if (Engine::CanvasGroup* group = panel.Get()) group->SetInteractable(true);
    });
}

// Both dimming fades are killed first, since a running one would write its own alpha over the
// zero. Only the alpha changes; whether the layer blocks touches stays as it was.
void View::HideTintInstant() {
    _dimmingFadeIn.Kill();
    _dimmingFadeOut.Kill();
    if (_fields.dimmingCanvasGroup) _fields.dimmingCanvasGroup->SetAlpha(0);
}

void View::Disappear() {
    const float duration = Constants().DisappearFadeDuration();
    // The opening fades must stop before the closing ones start. Otherwise two tweens would drive
    // the same alpha, and the end of the panel's fade-in would make the closing panel interactable
    // again.
    for (Engine::Tween* tween : {&_dimmingFadeIn, &_panelFadeIn, &_dimmingFadeOut, &_panelFadeOut}) tween->Kill();
    KillBalloonTweens();
    _balloonVisible = false;
    _balloonShownFrame = -1;
    if (Engine::CanvasGroup* dimming = _fields.dimmingCanvasGroup) {
        // Input is released at the start of the fade rather than at its end, so the screen behind
        // can be used while the popup is still fading.
        dimming->SetBlocksRaycasts(false);
        _dimmingFadeOut = Fade(dimming, 0, duration, 0, Engine::Ease::Unset);
    }
    if (Engine::CanvasGroup* panel = _fields.popupCanvasGroup) {
        panel->SetBlocksRaycasts(false);
        panel->SetInteractable(false);
        _panelFadeOut = Fade(panel, 0, duration, 0, Engine::Ease::Unset);
    }
}

// Fades stage A out and stage B in with an overlap. The callback runs when stage B begins to
// appear, not when it has fully appeared.
void View::PlayStageTransition(Engine::Callback<void()> onStageBStarted) {
    const DailyGiftAnimationConstants& c = Constants();
    _stageAFadeOut.Kill();
    _stageBStartCall.Kill();
    for (Engine::Tween& tween : _stageBTweens) tween.Kill();
    _stageBTweens.clear();

    const float fadeOut = c.StageAFadeOutDuration();
    // The overlap ratio is the share of stage A's fade during which stage B is already appearing.
    // With a fade-out of 0.4 and a ratio of 0.25, stage B starts at 0.4 * 0.75 = 0.3 seconds; a
    // ratio of 0 waits for the whole fade.
    const float stageBDelay = fadeOut * (1 - c.StageBOverlapRatio());
    if (Engine::CanvasGroup* stageA = _fields.stageACanvasGroup) {
        // Input goes off before the fade, so the claim button cannot be pressed again while stage
        // A disappears.
        stageA->SetBlocksRaycasts(false);
        stageA->SetInteractable(false);
        Engine::WeakHandle<Engine::GameObject> object(stageA->GetGameObject());
        _stageAFadeOut = Fade(stageA, 0, fadeOut, 0, c.StageAFadeOutEase()).OnComplete([object] {
            if (Engine::GameObject* o = object.Get()) o->SetActive(false);
        });
    }
    if (Engine::CanvasGroup* stageB = _fields.stageBCanvasGroup) {
        stageB->GetGameObject()->SetActive(true);
        // Stage B is active from the start but transparent and closed to input; the completion of
        // its fade opens it.
        SetGroup(stageB, 0, false, false);
        Engine::WeakHandle<Engine::CanvasGroup> handle(stageB);
        _stageBTweens.push_back(
            Fade(stageB, 1, c.StageBElementFadeDuration(), stageBDelay, c.StageBElementFadeEase()).OnComplete([handle] {
                if (Engine::CanvasGroup* group = handle.Get()) {
                    group->SetBlocksRaycasts(true);
                    group->SetInteractable(true);
                }
            }));
    }
    // Timed separately from the fades, so the callback still runs when either stage's group is
    // missing.
    _stageBStartCall = Engine::Tweens::DelayedCall(stageBDelay, [onStageBStarted] {
                           if (onStageBStarted) onStageBStarted();
                       }).SetTarget(GetGameObject());
}

// ---- all claimed ----

void View::ShowAllClaimed(bool animate) {
    // A fade left running would go on changing the alpha set below.
    _allClaimedFade.Kill();
    Engine::CanvasGroup* panel = _fields.allClaimedCanvasGroup;
    if (!panel) return;
    panel->GetGameObject()->SetActive(true);
    // The panel takes input from the start of its fade, so the back button works before it is
    // fully visible.
    panel->SetBlocksRaycasts(true);
    panel->SetInteractable(true);
    if (!animate) {
        panel->SetAlpha(1);
        return;
    }
    const DailyGiftAnimationConstants& c = Constants();
    panel->SetAlpha(0);
    _allClaimedFade = Fade(panel, 1, c.AllClaimedFadeDuration(), 0, c.AllClaimedFadeEase());
}

// The fade is killed before the reset, or it would raise the alpha of the hidden panel again.
void View::HideAllClaimed() {
    _allClaimedFade.Kill();
    Engine::CanvasGroup* panel = _fields.allClaimedCanvasGroup;
    if (!panel) return;
    SetGroup(panel, 0, false, false);
    panel->GetGameObject()->SetActive(false);
}

// ---- countdown ----

void View::StartTimer() {
    // The text is refreshed before the subscription check, so a repeated StartTimer still updates
    // it without adding a second listener.
    RefreshTimerText();
    if (_isTimerSubscribed) return;
    _isTimerSubscribed = true;
    Core::RoutineRunner::AddSecondTickListener(ENGINE_CALLBACK(this, View, OnSecondTick));
}

void View::RefreshTimerText() {
    if (_fields.timerText && _timeProvider) _fields.timerText->SetText(_timeProvider->TimerText());
}

void View::OnSecondTick() {
    RefreshTimerText();
    if (_timeProvider && _timeProvider->IsTimerExpired()) {
        // Unsubscribes before raising the event, so a handler that calls StartTimer keeps its new
        // subscription. In the opposite order StopTimer would remove it again.
        StopTimer();
        _timerExpired.Invoke();
    }
}

// Can be called repeatedly; expiry, Dismiss and OnDestroy may follow one another without removing
// the listener twice.
void View::StopTimer() {
    if (!_isTimerSubscribed) return;
    _isTimerSubscribed = false;
    Core::RoutineRunner::RemoveSecondTickListener(ENGINE_CALLBACK(this, View, OnSecondTick));
}

// ---- the window ----

int View::WindowVisibleCount() const { return Constants().WindowVisibleCount(); }

// The height is the one supplied along with the template, not measured from a row, so the two must
// be changed together.
float View::RowHeight() const {
    return _fields.rewardButtonTemplate ? _fields.rewardButtonTemplateHeight : REWARD_ROW_HEIGHT_FALLBACK;
}

float View::RowSpacing() const { return Constants().WindowRowSpacing(); }

// With a height of 50 and a spacing of 10, slot 0 lies at -25, slot 1 at -85 and slot 2 at -145.
// This holds only with the anchors and pivot that CreateRow sets.
float View::SlotY(int slot) const {
    const float height = RowHeight();
    return -static_cast<float>(slot) * (height + RowSpacing()) - height / 2;
}

// The alpha that an advance fades a row towards, chosen by the slot it is moving to.
float View::SlotAlpha(int slot) const {
    return slot == 0 ? Constants().WindowActiveRowAlpha() : Constants().WindowLockedRowAlpha();
}

// Destroyed rows are left out, so a position in the result can be lower than the row's slot.
std::vector<DailyGiftRewardButton*> View::Rows() const {
    std::vector<DailyGiftRewardButton*> rows;
    for (const Row& row : _visibleRewardButtons) {
        if (DailyGiftRewardButton* button = row.button.Get()) rows.push_back(button);
    }
    return rows;
}

// Returns the index the top row was set up with, not a slot, or -1 when there is no living top
// row. The answer changes as soon as an advance starts, before the next row has reached the top.
int View::ActiveRewardIndex() const {
    if (_visibleRewardButtons.empty()) return -1;
    const DailyGiftRewardButton* top = _visibleRewardButtons.front().button.Get();
    return top ? top->Index() : -1;
}

void View::SetActiveRewardInteractable(bool interactable, bool showLoadingWhenBlocked) {
    if (_visibleRewardButtons.empty()) return;
    if (DailyGiftRewardButton* top = _visibleRewardButtons.front().button.Get()) {
        top->SetActiveInteractable(interactable, showLoadingWhenBlocked);
    }
}

Engine::SpritePtr View::GetRewardSprite(GameplayContracts::Economy::CollectibleType type) {
    return _fields.rewardSpriteDict ? _fields.rewardSpriteDict->Get(type) : nullptr;
}

// The completion call of an advance sits in the same list, so killing the list also cancels that
// call.
void View::KillAdvanceTweens() {
    for (Engine::Tween& tween : _windowAdvanceTweens) tween.Kill();
    _windowAdvanceTweens.clear();
    // Their exit moves stopped: nothing would destroy them any more.
    DestroyExitingRows();
}

void View::DestroyExitingRows() {
    // A row whose exit move finished has already destroyed itself; its handle then yields null and
    // is skipped.
    for (const auto& handle : _exitingRows) {
        if (Engine::GameObject* object = handle.Get()) Engine::Object::Destroy(object);
    }
    _exitingRows.clear();
}

// Callers must have checked the template and the container, which are used here unguarded. The row
// comes back without position, scale or alpha, which the caller sets for its own purpose. A
// template without the button component gives an empty Row, and the instance is destroyed.
View::Row View::CreateRow(const Controller::RewardEntry& entry, int index, DailyGiftRewardButtonState state) {
    Engine::GameObject* object =
        _fields.rewardButtonTemplate->Instantiate(_fields.rewardSlotsContainer->GetGameObject());
    object->SetActive(true);
    auto* button = object->GetComponent<DailyGiftRewardButton>();
    if (!button) {
        Engine::Object::Destroy(object);
        return {};
    }
    const DailyGiftAnimationConstants& c = Constants();
    button->ConfigureLoadingSpin(c.LoadingSpinDuration(), c.LoadingSpinClockwise());
    button->Setup(index, entry.amount, entry.Type(), entry.Currency(), GetRewardSprite(entry.Currency()), state);
    // The row keeps these callbacks, so they hold the view weakly and do nothing once it is gone.
    Engine::WeakHandle<View> self(this);
    button->OnClicked = [self](int clicked) {
        if (View* view = self.Get()) view->_rewardClaimClicked.Invoke(clicked);
    };
    button->OnLockedInfoRequested = [self](DailyGiftRewardButton& row) {
        if (View* view = self.Get()) view->ShowBalloon(row);
    };
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(object)) {
        // SlotY measures down from the container's top edge to the row's centre, so this anchor
        // and pivot must stay in step with it.
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 0.5f});
    }
    return {Engine::WeakHandle<DailyGiftRewardButton>(button),
            Engine::WeakHandle<Engine::CanvasGroup>(GroupOf(object))};
}

void View::BuildVisibleWindow(const std::vector<WindowEntry>& entries) {
    // Comes before the rows are destroyed, so that no advance tween is left driving them and rows
    // already leaving the window go too.
    KillAdvanceTweens();
    for (const Row& row : _visibleRewardButtons) {
        if (DailyGiftRewardButton* button = row.button.Get()) Engine::Object::Destroy(button->GetGameObject());
    }
    _visibleRewardButtons.clear();
    // The old rows are gone by this point, so a missing part or an empty list leaves an empty
    // window.
    if (!_fields.rewardButtonTemplate || !_fields.rewardSlotsContainer || entries.empty()) return;
    for (const WindowEntry& entry : entries) {
        // The slot counts the rows made so far, not the entries read. If the first entry yields no
        // row, the second takes slot 0 and becomes the active one, without a gap.
        const int slot = static_cast<int>(_visibleRewardButtons.size());
        Row row = CreateRow(entry.entry, entry.index,
                            slot == 0 ? DailyGiftRewardButtonState::Active : DailyGiftRewardButtonState::Locked);
        DailyGiftRewardButton* button = row.button.Get();
        if (!button) continue;
        Engine::RectTransform* rect = Engine::RectTransform::Of(button->GetGameObject());
        rect->SetAnchoredPosition({0, SlotY(slot)});
        rect->SetLocalScale(1);
        row.group.Get()->SetAlpha(1);
        _visibleRewardButtons.push_back(row);
    }
}

// Works on the rows that BuildVisibleWindow has made, so it has to be called after it. Rows are
// handed over top first.
void View::PlayRewardItemsEntry() {
    if (!_fields.stageBRewardEntryAnimator || _visibleRewardButtons.empty()) return;
    std::vector<AnimationConstants::StaggeredEntryAnimator::Element> elements;
    for (const Row& row : _visibleRewardButtons) {
        DailyGiftRewardButton* button = row.button.Get();
        if (!button || !row.group.Get()) continue;
        elements.push_back(
            {Engine::WeakHandle<Engine::RectTransform>(Engine::RectTransform::Of(button->GetGameObject())), row.group});
    }
    _fields.stageBRewardEntryAnimator->Play(elements);
}

// Moves the window on by one claim. The tweens are queued first, with total growing to the latest
// end time counted; then the list is changed at once, and the completion call is set to wait for
// total.
void View::AnimateClaimAndAdvance(std::optional<Controller::RewardEntry> newEntry, int newEntryIndex,
                                  Engine::Callback<void()> onComplete) {
    // With nothing to move, the callback runs immediately and newEntry is not shown.
    if (_visibleRewardButtons.empty()) {
        if (onComplete) onComplete();
        return;
    }
    KillAdvanceTweens();
    const DailyGiftAnimationConstants& c = Constants();
    const int n = static_cast<int>(_visibleRewardButtons.size());
    // T times the top row's lift and shrink, S the slide of one row, g the extra wait per slot,
    // and B the entrance of the new bottom row.
    const float T = c.WindowTopExitDuration(), S = c.WindowItemSlideDuration(), g = c.WindowItemStaggerDelay(),
                B = c.WindowBottomEntranceDuration();
    float total = 0;

    if (DailyGiftRewardButton* top = _visibleRewardButtons.front().button.Get()) {
        Engine::GameObject* object = top->GetGameObject();
        // Keeps the leaving row from being claimed again during its exit.
        if (top->Parts().claimButton) top->Parts().claimButton->SetButtonEnabled(false);
        Engine::RectTransform* rect = Engine::RectTransform::Of(object);
        Engine::WeakHandle<Engine::GameObject> handle(object);
        // Recorded as leaving so that KillAdvanceTweens can still destroy the row if its move is
        // stopped, because the completion below would then not run.
        _exitingRows.push_back(handle);
        _windowAdvanceTweens.push_back(Engine::TweenAnchoredPositionY(rect, SlotY(0) + c.WindowTopExitOffsetY(), T)
                                           .SetEase(c.WindowTopExitEase())
                                           .OnComplete([handle] {
                                               if (Engine::GameObject* o = handle.Get()) Engine::Object::Destroy(o);
                                           }));
        _windowAdvanceTweens.push_back(Fade(_visibleRewardButtons.front().group.Get(), 0, c.WindowTopExitFadeDuration(),
                                            c.WindowTopExitFadeDelay(), c.WindowTopExitFadeEase()));
        _windowAdvanceTweens.push_back(
            Engine::TweenLocalScale(rect, c.WindowTopExitEndScale(), T).SetEase(c.WindowTopExitEase()));
        total = std::max(T, 0.0f);
    }

    for (int i = 1; i < n; ++i) {
        DailyGiftRewardButton* row = _visibleRewardButtons[static_cast<std::size_t>(i)].button.Get();
        if (!row) continue;
        // Lower rows wait longer: with g = 0.05, rows 1, 2 and 3 start after 0.05, 0.10 and 0.15
        // seconds.
        const float delay = g * static_cast<float>(i);
        Engine::WeakHandle<DailyGiftRewardButton> handle(row);
        const bool reachesTop = i - 1 == 0;
        // Read here and copied into the completion, which therefore needs neither the view nor the
        // constants when the row lands.
        const float fadeOut = c.WindowStateContentFadeOutDuration(), fadeIn = c.WindowStateContentFadeInDuration(),
                    baseColor = c.WindowStateBaseColorDuration();
        const Engine::Ease contentEase = c.WindowStateContentFadeEase(), baseEase = c.WindowStateBaseColorEase();
        _windowAdvanceTweens.push_back(
            Engine::TweenAnchoredPositionY(Engine::RectTransform::Of(row->GetGameObject()), SlotY(i - 1), S)
                .SetDelay(delay)
                .SetEase(c.WindowItemSlideEase())
                .OnComplete([=] {
                    DailyGiftRewardButton* landed = handle.Get();
                    if (landed && reachesTop) {
                        landed->AnimateToActive(fadeOut, fadeIn, contentEase, baseColor, baseEase);
                    }
                }));
        _windowAdvanceTweens.push_back(Fade(_visibleRewardButtons[static_cast<std::size_t>(i)].group.Get(),
                                            SlotAlpha(i - 1), S, delay, c.WindowItemSlideEase()));
        total = std::max(total, S + delay);
    }
    if (n > 1) {
        // The content fades out and then in, while the base colour changes alongside, so the
        // longer of the two counts.
        const float turn = std::max(c.WindowStateContentFadeOutDuration() + c.WindowStateContentFadeInDuration(),
                                    c.WindowStateBaseColorDuration());
        // Row 1 lands at g + S and only then turns active. With g = 0.05, S = 0.25 and a turn of
        // 0.25 that ends at 0.55, later than row 3's slide, which ends at 0.40.
        total = std::max(total, S + g + turn);
    }

    Row entering;
    if (newEntry && _fields.rewardButtonTemplate && _fields.rewardSlotsContainer) {
        entering = CreateRow(*newEntry, newEntryIndex, DailyGiftRewardButtonState::Locked);
        if (DailyGiftRewardButton* row = entering.button.Get()) {
            // The old rows end up in slots 0 to n - 2, so the new one takes n - 1: slot 3 in a
            // window of four.
            const int slot = n - 1;
            const float delay = g * static_cast<float>(slot);
            Engine::RectTransform* rect = Engine::RectTransform::Of(row->GetGameObject());
            // Starts below its slot by the offset, so the row rises into place.
            rect->SetAnchoredPosition({0, SlotY(slot) - c.WindowBottomEntranceStartOffsetY()});
            rect->SetLocalScale(c.WindowBottomEntranceStartScale());
            entering.group.Get()->SetAlpha(0);
            _windowAdvanceTweens.push_back(Engine::TweenAnchoredPositionY(rect, SlotY(slot), B)
                                               .SetDelay(delay)
                                               .SetEase(c.WindowBottomEntranceEase()));
            _windowAdvanceTweens.push_back(
                Engine::TweenLocalScale(rect, 1.0f, B).SetDelay(delay).SetEase(c.WindowBottomEntranceEase()));
            // The fade ends before the move does: an entrance of 0.5 seconds fades over the first
            // 0.35.
            _windowAdvanceTweens.push_back(Fade(entering.group.Get(), SlotAlpha(slot), B * BOTTOM_ENTRANCE_FADE_SHARE,
                                                delay, Engine::Ease::Unset));
            total = std::max(total, delay + B);
        }
    }

    // Must follow the loops above, which index the rows by their old slots. From here on the
    // second row counts as the top one, and without a new entry the window is one row shorter.
    _visibleRewardButtons.erase(_visibleRewardButtons.begin());
    if (entering.button.Get()) _visibleRewardButtons.push_back(entering);

    _windowAdvanceTweens.push_back(Engine::Tweens::DelayedCall(total, [onComplete] {
                                       if (onComplete) onComplete();
                                   }).SetTarget(GetGameObject()));
}

// ---- the balloon ----

void View::ShowBalloon(DailyGiftRewardButton& row) {
    if (!_fields.balloonImage) return;
    const DailyGiftAnimationConstants& c = Constants();
    // A hide still running from the last time would switch the balloon off again when it ended,
    // and an old auto-dismiss would cut the new showing short.
    KillBalloonTweens();
    SetLocalized(_fields.balloonText, LOCKED_INFO_KEY);
    Engine::GameObject* balloon = _fields.balloonImage->GetGameObject();
    balloon->SetActive(true);

    Engine::RectTransform* rowRect = Engine::RectTransform::Of(row.GetGameObject());
    Engine::RectTransform* balloonRect = Engine::RectTransform::Of(balloon);
    if (rowRect && balloonRect) {
        const float left = rowRect->GetWorldCorners()[0].x;
        const float scale = rowRect->LossyScale().x;
        const Engine::Vector3 rowPosition = rowRect->Position();
        // Places the balloon's centre, with padding and half width scaled from local to world
        // units. With left = 100, padding 12, width 200 and scale 0.5, x is 100 + (12 + 100) * 0.5
        // = 156.
        const float x = left + (c.BalloonLeftPadding() + 0.5f * balloonRect->GetRect().width) * scale;
        balloonRect->SetPosition({x, rowPosition.y, rowPosition.z});
    }

    Engine::CanvasGroup* group = GroupOf(balloon);
    group->SetAlpha(0);
    if (balloonRect) balloonRect->SetLocalScale(0);
    Engine::Sequence show = Engine::Tweens::NewSequence();
    show.Append(Engine::TweenLocalScale(balloonRect, 1.0f, c.BalloonShowDuration()).SetEase(c.BalloonShowEase()));
    show.Join(Engine::TweenAlpha(group, 1, c.BalloonShowDuration()));
    show.SetTarget(balloon);
    _balloonShow = show;

    _balloonVisible = true;
    // Update compares against this frame to ignore the press that opened the balloon.
    _balloonShownFrame = Engine::Time::FrameCount();
    Engine::WeakHandle<View> self(this);
    _balloonAutoDismiss = Engine::Tweens::DelayedCall(c.BalloonAutoDismissDelay(), [self] {
                              if (View* view = self.Get()) view->HideBalloon();
                          }).SetTarget(GetGameObject());
}

void View::HideBalloon() {
    // The auto-dismiss and a pointer press can both ask for this; the flag lets only the first
    // start the fade.
    if (!_balloonVisible) return;
    _balloonVisible = false;
    _balloonShownFrame = -1;
    // Stops the growing and the pending auto-dismiss, so that only the fade below acts on the
    // balloon.
    KillBalloonTweens();
    if (!_fields.balloonImage) return;
    const DailyGiftAnimationConstants& c = Constants();
    Engine::GameObject* balloon = _fields.balloonImage->GetGameObject();
    Engine::WeakHandle<Engine::GameObject> handle(balloon);
    _balloonHide = Fade(GroupOf(balloon), 0, c.BalloonHideDuration(), 0, c.BalloonHideEase()).OnComplete([handle] {
        if (Engine::GameObject* object = handle.Get()) object->SetActive(false);
    });
}

// Leaves the visible flag alone; ShowBalloon, HideBalloon and Disappear set it themselves.
void View::KillBalloonTweens() {
    _balloonShow.Kill();
    _balloonHide.Kill();
    _balloonAutoDismiss.Kill();
}

}  // namespace Lexaline::Economy::DailyGift
