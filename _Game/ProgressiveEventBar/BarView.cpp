/*
 * Shows and animates the event bar, and builds the object tree it works on. Callers set or animate
 * the fill, the fraction, the reward and the state; a tween handle is kept for each kind of
 * animation so that a new call can stop the running one. The entry is a join: the intro clip is
 * enabled once both the open fade and the entry move have completed, after an optional delay.
 * Timer texts come from a time provider, with a second tick followed until the timer expires. The
 * template fills the fields first and adds the view last.
 */
#include "_Game/ProgressiveEventBar/BarView.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/ProgressiveEventBar/EventSprites.h"

namespace Lexaline::ProgressiveEvent::Bar {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.ProgressiveEvent.Bar.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<IntroClip, Engine::Component> introType{"Lexaline.ProgressiveEvent.Bar.IntroClip", "Lexaline",
                                                                    Engine::TypeFlags::Component};

constexpr float IntroGroupFade = 0.25f;
// Shorter than the fade, so neighbouring groups overlap: the second group starts at 0.08 and is
// done at 0.33.
constexpr float IntroGroupStep = 0.08f;

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

int CurrentPlace() { return MetaContracts::MetaPlaceData::CurrentPlaceIndex; }

}  // namespace

// --- intro clip ------------------------------------------------------------------------------------------------------

void IntroClip::OnEnable() {
    // Fades from an earlier enabling are stopped first, otherwise two tweens would write the same
    // alpha.
    for (auto& tween : _tweens) tween.Kill();
    _tweens.clear();
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        // An empty slot still counts in i, so the groups after it keep their delays and a gap of
        // one step remains.
        if (!_groups[i]) continue;
        // Hidden at once, because the fade itself waits for its delay and the group would stay
        // visible until then.
        _groups[i]->SetAlpha(0);
        _tweens.push_back(Engine::TweenAlpha(_groups[i], 1, IntroGroupFade).SetDelay(IntroGroupStep * static_cast<float>(i)));
    }
}

void IntroClip::OnDestroy() {
    // Stops fades that are still waiting or running, so that none writes to a group after the clip
    // is gone.
    for (auto& tween : _tweens) tween.Kill();
}

// --- view ------------------------------------------------------------------------------------------------------------

void View::Awake() {
    // The rest position, height and scale are read here, before any animation moves the parts.
    // Layout and entry animations start from these stored values, so Awake has to run before them.
    if (_fields.staticRewardIcon) _rewardIconBase = RectTransform::Of(_fields.staticRewardIcon->GetGameObject())->AnchoredPosition();
    if (RectTransform* bar = BarRect()) _barRestY = bar->AnchoredPosition().y;
    if (_fields.progressTrack) _trackRestScaleX = RectTransform::Of(_fields.progressTrack->GetGameObject())->LocalScale().x;
    if (_fields.barButton) _fields.barButton->OnClick.Add(ENGINE_CALLBACK(this, View, RaiseTapped));
    // The flying copy of the reward stays hidden until PlayEarnedRewardAnimation enables it.
    if (_fields.earnedRewardIcon) _fields.earnedRewardIcon->SetEnabled(false);
    ApplyMetaColors();
    // The event reports later changes, which is why the colours of the current place are applied
    // once by hand just above. The flag records the subscription for OnDestroy.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyMetaColors));
    _followsPlace = true;
}

void View::OnDestroy() {
    // Setters and completion callbacks of these tweens capture this, so they must be stopped
    // before the view goes away. A newly added tween member belongs here and in RunningTweenCount.
    _fill.Kill();
    _count.Kill();
    _earnedMove.Kill();
    _earnedFade.Kill();
    _badgeFade.Kill();
    _openFade.Kill();
    _entryMove.Kill();
    _introDelayTween.Kill();
    for (auto& grow : _grows) grow.Kill();
    _grows.clear();
    LeaveTick();
    // The place event is static and outlives the view; a listener left on it would be called on a
    // destroyed object.
    if (_followsPlace) MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyMetaColors));
    _followsPlace = false;
    if (_fields.barButton) _fields.barButton->OnClick.Remove(ENGINE_CALLBACK(this, View, RaiseTapped));
}

RectTransform* View::BarRect() const {
    return _fields.barGroup ? RectTransform::Of(_fields.barGroup->GetGameObject()) : nullptr;
}

int View::RunningTweenCount() const {
    int count = 0;
    for (const Engine::Tween* tween :
         {&_fill, &_count, &_earnedMove, &_earnedFade, &_badgeFade, &_openFade, &_entryMove, &_introDelayTween}) {
        if (tween->IsActive()) ++count;
    }
    // The list keeps handles of finished grows until the next entry animation clears it, so each
    // one is tested instead of taking the list's size.
    for (const auto& grow : _grows) {
        if (grow.IsActive()) ++count;
    }
    return count;
}

// --- theme -----------------------------------------------------------------------------------------------------------

void View::ApplyMetaColors() {
    // One index selects from every per-place array, so each of them needs an entry for every place
    // that can be current.
    const int place = CurrentPlace();
    for (Engine::Image* image : _fields.baseImages) {
        if (image) image->SetColor(_fields.baseColors[place]);
    }
    const Color foreground = _fields.foregroundColors[place];
    for (BetterComponents::MyText* text :
         {_fields.progressText, _fields.timerText, _fields.completedText, _fields.rewardCountText}) {
        if (text) text->SetColor(foreground, 0);
    }
    if (_fields.timerClock) _fields.timerClock->SetColor(foreground);
    if (_fields.progressTrack) _fields.progressTrack->SetColor(foreground);
    if (_fields.eventIcon) _fields.eventIcon->SetColors(foreground, foreground);
    // The reward's tint, and for a hint its sprite too, also depend on the place.
    ApplyRewardIconLook();
    const float alpha = BarRules::BorderAlpha(place);
    for (Engine::Image* image : _fields.borderImages) {
        if (!image) continue;
        // Keeps the border's own colour and replaces its opacity alone: 0.8 on places 6 and 8, 0.7
        // on 12, otherwise 1.
        Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

// --- reward icon -----------------------------------------------------------------------------------------------------

void View::SetRewardType(int rewardType) {
    // Remembered even if no sprite is found below, since the theme and layout steps read the type
    // from here. In that case the icons keep their previous sprite and size.
    _rewardKind = rewardType;
    const Engine::SpritePtr sprite = SpriteOf(_fields.rewardSprites, static_cast<CollectibleType>(rewardType));
    if (!sprite) return;
    if (_fields.staticRewardIcon) _fields.staticRewardIcon->SetSprite(sprite);
    if (_fields.earnedRewardIcon) _fields.earnedRewardIcon->SetSprite(sprite);
    // Has to follow the sprite assignment: for a hint it may replace the general sprite just set
    // with the one of the current place.
    ApplyRewardIconLook();
    ApplyBarLayout();
}

void View::ApplyRewardIconLook() {
    const auto kind = static_cast<CollectibleType>(_rewardKind);
    const int place = CurrentPlace();
    Engine::SpritePtr hintSprite = kind == CollectibleType::Hint ? _fields.hintRewardSprites[place] : nullptr;
    // Coins keep their own colours through a white tint, and so does a hint with a sprite made for
    // the place. Anything else, including a hint without such a sprite, is tinted with the place's
    // foreground colour.
    Color color = kind == CollectibleType::Coin ? Color::White() : _fields.foregroundColors[place];
    if (hintSprite) color = Color::White();
    for (Engine::Image* icon : {_fields.staticRewardIcon, _fields.earnedRewardIcon}) {
        if (!icon) continue;
        if (hintSprite) icon->SetSprite(hintSprite);
        icon->SetColor(color);
    }
}

void View::ApplyBarLayout() {
    RewardIconLayout layout;
    if (!_fields.iconLayouts.TryGetBarLayout(static_cast<CollectibleType>(_rewardKind), layout)) return;
    if (_fields.staticRewardIcon) {
        // The position stored in Awake is passed rather than the current one, so that repeated
        // calls do not add one offset to another.
        RewardIconLayoutApplier::Apply(RectTransform::Of(_fields.staticRewardIcon->GetGameObject()), layout, _rewardIconBase);
    }
    if (_fields.earnedRewardIcon) {
        // Size alone: the earned icon gets its position from the static icon when its animation
        // starts.
        RewardIconLayoutApplier::ApplySize(RectTransform::Of(_fields.earnedRewardIcon->GetGameObject()), layout);
    }
}

void View::SetStaticRewardVisible(bool visible) {
    if (_fields.staticRewardIcon) _fields.staticRewardIcon->SetEnabled(visible);
}

Engine::CanvasGroup* View::BadgeGroup() { return Coins::Parts::Group(_fields.rewardBadge); }

void View::ShowBadge(bool shown) {
    if (!_fields.rewardBadge) return;
    _fields.rewardBadge->SetActive(shown);
    // Full opacity is restored in both directions, so a badge that was faded out before is opaque
    // the next time it is shown.
    BadgeGroup()->SetAlpha(1);
}

void View::SetRewardAmountText(int amount) {
    // A fade still running would hide the badge on completion, even though a new amount has just
    // been shown. An amount of 1 hides the badge, 2 shows it.
    _badgeFade.Kill();
    if (BarRules::IsRewardBadgeShown(amount)) {
        ShowBadge(true);
        if (_fields.rewardCountText) _fields.rewardCountText->SetText(std::to_string(amount));
    } else {
        ShowBadge(false);
    }
}

void View::HideRewardBadge() { ShowBadge(false); }

void View::FadeOutRewardBadge(float duration) {
    // A hidden badge has nothing to fade, and the call leaves everything as it is.
    if (!_fields.rewardBadge || !_fields.rewardBadge->ActiveSelf()) return;
    _badgeFade.Kill();
    if (duration <= 0) {
        HideRewardBadge();
        return;
    }
    // Completion deactivates the badge and puts its alpha back to 1, ready for the next amount.
    _badgeFade = Engine::TweenAlpha(BadgeGroup(), 0, duration).OnComplete([this] { HideRewardBadge(); });
}

void View::PlayEarnedRewardAnimation(float moveDistance, float duration, Engine::Ease ease) {
    if (!_fields.earnedRewardIcon || !_fields.earnedRewardGroup) return;
    _earnedMove.Kill();
    _earnedFade.Kill();
    RectTransform* earned = RectTransform::Of(_fields.earnedRewardIcon->GetGameObject());
    // Taken from the static icon, because an interrupted flight can leave the earned icon part of
    // the way up. Its own position is the fallback when there is no static icon.
    const Engine::Vector2 start =
        _fields.staticRewardIcon ? RectTransform::Of(_fields.staticRewardIcon->GetGameObject())->AnchoredPosition() : earned->AnchoredPosition();
    // Copying sprite and colour makes the flying icon match what the bar shows now, including a
    // sprite chosen for the place.
    if (_fields.staticRewardIcon) {
        _fields.earnedRewardIcon->SetSprite(_fields.staticRewardIcon->GetSprite());
        _fields.earnedRewardIcon->SetColor(_fields.staticRewardIcon->GetColor());
    }
    earned->SetAnchoredPosition(start);
    _fields.earnedRewardGroup->SetAlpha(1);
    _fields.earnedRewardIcon->SetEnabled(true);
    _earnedMove = Engine::TweenAnchoredPositionY(earned, start.y + moveDistance, duration).SetEase(ease);
    // Move and fade share one duration, so the fade's completion cleans up for both: it hides the
    // icon and returns it to the start. The group's alpha stays at 0 until the next flight sets it
    // to 1.
    _earnedFade = Engine::TweenAlpha(_fields.earnedRewardGroup, 0, duration).OnComplete([this, earned, start] {
        _fields.earnedRewardIcon->SetEnabled(false);
        earned->SetAnchoredPosition(start);
    });
}

// --- progress --------------------------------------------------------------------------------------------------------

float View::Progress() const {
    // The fill's right anchor is the one store of the progress; there is no separate member. A
    // value of 0.7 covers 70 % of the track, and without a fill image the result is 0.
    return _fields.progressFill ? RectTransform::Of(_fields.progressFill->GetGameObject())->AnchorMax().x : 0.0f;
}

void View::SetFill(float normalized) {
    if (!_fields.progressFill) return;
    RectTransform* fill = RectTransform::Of(_fields.progressFill->GetGameObject());
    fill->SetAnchorMax({normalized, fill->AnchorMax().y});
}

void View::SetProgress(float normalized) {
    // A running fill animation would overwrite the new value on its next step.
    _fill.Kill();
    SetFill(normalized);
}

void View::AnimateProgress(float from, float to, float duration, Engine::Ease ease, std::function<void()> onComplete) {
    _fill.Kill();
    SetFill(from);
    // With nothing to animate, the end value is set and onComplete runs before this method
    // returns, so a caller must be ready for the callback during the call itself.
    if (duration <= 0 || !_fields.progressFill) {
        SetFill(to);
        if (onComplete) onComplete();
        return;
    }
    _fill = Engine::Tweens::To<float>([this] { return Progress(); }, [this](float v) { SetFill(v); }, to, duration)
                .SetEase(ease)
                .SetTarget(_fields.progressFill)
                .OnComplete([onComplete] {
                    if (onComplete) onComplete();
                });
}

void View::SetProgressText(const std::string& text) {
    // Stops a running count, which would otherwise replace the given text on its next step.
    _count.Kill();
    if (_fields.progressText) _fields.progressText->SetText(text);
}

void View::AnimateProgressText(int from, int to, int target, float duration, Engine::Ease ease) {
    _count.Kill();
    if (!_fields.progressText) return;
    // Equal counts are written once, with no tween that would rewrite the same text.
    if (duration <= 0 || from == to) {
        _fields.progressText->SetText(BarRules::FractionText(to, target));
        return;
    }
    _countValue = static_cast<float>(from);
    _fields.progressText->SetText(BarRules::FractionText(from, target));
    _count = Engine::Tweens::To<float>(
                 [this] { return _countValue; },
                 [this, target](float v) {
                     _countValue = v;
                     // The tween runs on a float and the text shows the nearest whole number.
                     // Counting from 7 to 10 with target 10, 8.4 reads "8/10" and 8.5 already
                     // reads "9/10".
                     _fields.progressText->SetText(BarRules::FractionText(static_cast<int>(std::lround(v)), target));
                 },
                 static_cast<float>(to), duration)
                 .SetEase(ease)
                 .SetTarget(_fields.progressText);
}

void View::StopProgressTextAnimation() { _count.Kill(); }

void View::SetActiveState() {
    Show(_fields.activeContent, true);
    Show(_fields.completedContent, false);
    // The tick is joined before the display is refreshed, because the refresh leaves it again when
    // the time is already up. In the reverse order an expired timer would keep its listener.
    FollowTick();
    ApplyTimerDisplay();
}

void View::SetCompletedState() {
    // In the template the fill lies inside the active content, which is hidden here, so its
    // animation has nothing left to show.
    _fill.Kill();
    Show(_fields.completedContent, true);
    Show(_fields.activeContent, false);
    FollowTick();
    ApplyTimerDisplay();
}

// --- timer -----------------------------------------------------------------------------------------------------------

void View::FollowTick() {
    // Both states call this, and the flag keeps a second call from registering the listener twice.
    if (_followsTick) return;
    _followsTick = true;
    Core::RoutineRunner::AddSecondTickListener(ENGINE_CALLBACK(this, View, OnTick));
}

void View::LeaveTick() {
    if (!_followsTick) return;
    _followsTick = false;
    Core::RoutineRunner::RemoveSecondTickListener(ENGINE_CALLBACK(this, View, OnTick));
}

void View::ApplyTimerDisplay() {
    // Until a provider is set, the text and position from the template stay.
    if (!_timeProvider) return;
    if (_fields.timerText) _fields.timerText->SetText(_timeProvider->TimerText());
    if (_fields.timerContainer) {
        _fields.timerContainer->SetAnchoredPositionX(_timeProvider->IsTimerCompact() ? _fields.timerCompactAnchoredX
                                                                                     : _fields.timerNormalAnchoredX);
    }
    // The finished text no longer changes with time, so the tick is dropped. SetActiveState or
    // SetCompletedState joins it again if a new time has been provided.
    if (_timeProvider->IsTimerExpired()) LeaveTick();
}

// --- entry -----------------------------------------------------------------------------------------------------------

void View::PrepareIntro() {
    _introDelayTween.Kill();
    if (!_fields.introPlayer) return;
    // Disabling the clip lets a later enabling run its OnEnable again. Its groups are set to 0
    // now, so the parts it reveals stay invisible while the bar is still arriving.
    _fields.introPlayer->SetEnabled(false);
    for (Engine::CanvasGroup* group : _fields.introPlayer->Groups()) {
        if (group) group->SetAlpha(0);
    }
}

void View::TryStartIntro() {
    // Called at the end of the fade and at the end of the move, in either order. The first call
    // finds the other flag unset and returns; the second one goes on.
    if (!_fields.introPlayer || !_entryFadeCompleted || !_entryMoveCompleted) return;
    _introDelayTween.Kill();
    IntroClip* player = _fields.introPlayer;
    if (_introDelay <= 0) {
        player->SetEnabled(true);
        return;
    }
    // Captures the clip instead of the view, and is tied to the clip's object as its target.
    _introDelayTween = Engine::Tweens::DelayedCall(_introDelay, [player] { player->SetEnabled(true); }, true)
                           .SetTarget(player->GetGameObject());
}

void View::CompleteEntryFade() {
    _entryFadeCompleted = true;
    TryStartIntro();
    // The callback is moved out and the member cleared before the call. It therefore runs once,
    // and a callback that starts another open fade can store a new one without losing it.
    std::function<void()> callback = std::move(_onFadeInCompleted);
    _onFadeInCompleted = nullptr;
    if (callback) callback();
}

void View::PlayOpenFade(float delay, float duration, Engine::Ease ease, std::function<void()> onFadeInCompleted) {
    // Reopens this half of the join, so the intro waits for the new fade even if an earlier one
    // was completed.
    _entryFadeCompleted = false;
    _onFadeInCompleted = std::move(onFadeInCompleted);
    PrepareIntro();
    _openFade.Kill();
    // Without a group there is nothing to fade, but the step still counts as done; otherwise the
    // intro and the caller would wait forever.
    if (!_fields.barGroup) {
        CompleteEntryFade();
        return;
    }
    _fields.barGroup->SetAlpha(0);
    _openFade = Engine::TweenAlpha(_fields.barGroup, 1, duration).SetDelay(delay).SetEase(ease).OnComplete([this] {
        CompleteEntryFade();
    });
}

void View::PlayEntryMove(float startOffsetY, float delay, float duration, float introAnimatorStartDelay) {
    _entryMoveCompleted = false;
    _introDelay = introAnimatorStartDelay;
    PrepareIntro();
    _entryMove.Kill(true);
    RectTransform* bar = BarRect();
    if (!bar) {
        _entryMoveCompleted = true;
        TryStartIntro();
        return;
    }
    // Offset and goal both refer to the stored rest height, so repeated entries do not shift the
    // bar. With a rest of -148 and an offset of 200 it starts at 52 and moves back to -148.
    bar->SetAnchoredPositionY(_barRestY + startOffsetY);
    _entryMove = Engine::TweenAnchoredPositionY(bar, _barRestY, duration)
                     .SetDelay(delay)
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete([this] {
                         _entryMoveCompleted = true;
                         TryStartIntro();
                     });
}

void View::PlayEntryBarsAnimation(const ProgressiveEventBarEntryAnimationConstants& c, std::function<void()> onComplete) {
    // Each run gets its own number. The completions below carry it, so one that arrives from an
    // earlier run is ignored and cannot lower the new run's count.
    const int version = ++_entryBarsVersion;
    _pendingEntryTweens = 0;
    // Cleared before the old tweens are killed: a restart drops the earlier caller's callback
    // without running it.
    _onEntryBarsCompleted = nullptr;
    for (auto& grow : _grows) grow.Kill(true);
    _grows.clear();
    _fill.Kill(true);
    _onEntryBarsCompleted = std::move(onComplete);
    auto finished = [this, version] {
        if (version != _entryBarsVersion) return;
        // With track and fill both animated the count starts at 2; the first completion leaves 1
        // and returns, the second reaches 0 and runs the callback.
        if (--_pendingEntryTweens > 0) return;
        std::function<void()> callback = std::move(_onEntryBarsCompleted);
        _onEntryBarsCompleted = nullptr;
        if (callback) callback();
    };
    if (_fields.progressTrack && _fields.progressTrack->GetGameObject()->ActiveInHierarchy()) {
        RectTransform* track = RectTransform::Of(_fields.progressTrack->GetGameObject());
        Engine::Vector3 scale = track->LocalScale();
        // Scaled from the stored rest width, not the current one, so restarting halfway through a
        // grow does not shrink the track further. A rest of 1 and an initial scale of 0.2 start at
        // 0.2.
        scale.x = _trackRestScaleX * c.GrowInitialScaleX();
        track->SetLocalScale(scale);
        ++_pendingEntryTweens;
        _grows.push_back(Engine::TweenLocalScaleX(track, _trackRestScaleX, c.GrowDuration())
                             .SetDelay(c.GrowDelay())
                             .SetEase(c.GrowEase())
                             .OnComplete(finished));
    }
    if (_fields.progressFill && _fields.progressFill->GetGameObject()->ActiveInHierarchy()) {
        // Must be read before the fill is emptied, as the progress is stored in the fill itself.
        // The caller therefore sets the real progress first, and this method replays it from 0.
        const float goal = Progress();
        SetFill(0);
        ++_pendingEntryTweens;
        _fill = Engine::Tweens::To<float>([this] { return Progress(); }, [this](float v) { SetFill(v); }, goal,
                                          c.FillDuration())
                    .SetDelay(c.FillDelay())
                    .SetEase(c.FillEase())
                    .SetTarget(_fields.progressFill)
                    .OnComplete(finished);
    }
    // Neither part is present and active in the hierarchy, so no completion will come and the
    // callback runs right away.
    if (_pendingEntryTweens == 0) {
        std::function<void()> callback = std::move(_onEntryBarsCompleted);
        _onEntryBarsCompleted = nullptr;
        if (callback) callback();
    }
}

void View::FadeOut(float duration) {
    // An open fade that has not finished is about to be killed, and its completion with it.
    // Completing the step here keeps the caller's callback and the intro from being lost.
    if (!_entryFadeCompleted) CompleteEntryFade();
    _openFade.Kill();
    if (!_fields.barGroup) return;
    if (duration > 0) {
        _openFade = Engine::TweenAlpha(_fields.barGroup, 0, duration);
    } else {
        _fields.barGroup->SetAlpha(0);
    }
}

void View::FadeIn(float duration) {
    if (!_entryFadeCompleted) CompleteEntryFade();
    _openFade.Kill();
    if (!_fields.barGroup) return;
    if (duration > 0) {
        // The alpha is not reset first, so after an interrupted fade-out the bar brightens from
        // where it stands.
        _openFade = Engine::TweenAlpha(_fields.barGroup, 1, duration);
    } else {
        _fields.barGroup->SetAlpha(1);
    }
}

// --- template --------------------------------------------------------------------------------------------------------

namespace {

using namespace Coins::Parts;
using BetterComponents::MyText;

const Color Panel{0.99f, 0.96f, 0.9f, 0.97f};
// Panel and Ink are starting tints: the view's Awake replaces them with the colours of the current
// place.
const Color Ink{0.2f, 0.24f, 0.38f, 1};
const Color Border{1, 1, 1, 1};
const Color FillGreen{0.33f, 0.74f, 0.42f, 1};
const Color Badge{0.87f, 0.3f, 0.3f, 1};

MyText* LabelOn(GameObject* parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 size,
                Engine::Vector2 offset, int fontSize, bool bold = true) {
    GameObject* object = Place(name, parent, anchor, size, offset)->GetGameObject();
    return Text(object, fontSize, bold);
}

Engine::Image* SpriteImage(GameObject* parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 size,
                           Engine::Vector2 offset, Engine::SpritePtr sprite, Color color = Color::White()) {
    GameObject* object = Place(name, parent, anchor, size, offset)->GetGameObject();
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    // The image takes no taps, so they reach the button on the base behind it.
    image->SetRaycastTarget(false);
    return image;
}

// A rounded tile drawn as a ring of TrackRing (a fraction of its height) in `color` around the same colour at
// TrackWash opacity; the fill inside the track is inset by the ring's width.
constexpr float TrackRing = 2.0f / 19.0f;
constexpr float TrackWash = 0.14f;

Engine::Image* OutlinedTile(GameObject* on, Color color) {
    Engine::Image* image = Tile(on, color, 0.5f);
    const Engine::MaterialPtr& material = image->GetMaterial();
    // Being a fraction, the ring follows the tile's height: on the template's track, 38 high, it
    // is 38 × 2/19 = 4 units wide.
    material->SetFloat("_BorderWidth", TrackRing);
    // Border and wash are white in the material so that the image's own colour tints both. One
    // SetColor is then enough to recolour the track for a place.
    material->SetColor("_BorderColor", Color::White());
    material->SetColor("_FillColor", {1, 1, 1, TrackWash});
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

Engine::TemplatePtr ProgressiveEventBarViewTemplate() {
    return Engine::MakeTemplate("ProgressiveEventBarView", [](GameObject* parent) {
        GameObject* root = Fill("ProgressiveEventBarView", parent)->GetGameObject();
        View::Fields f;
        // 148 under the top: on the tablets' shorter screens the greeting's title (at 0.78 of the height) starts
        // right under the bar.
        GameObject* bar = Place("Bar", root, {0.5f, 1}, {660, 132}, {0, -148})->GetGameObject();
        f.barGroup = Group(bar);
        // Border under the base: a slightly larger white tile.
        GameObject* border = Place("Border", bar, {0.5f, 0.5f}, {668, 140})->GetGameObject();
        // 668 × 140 against the bar's 660 × 132 leaves 4 units showing on every side.
        f.borderImages.push_back(Tile(border, Border, 0.5f));
        f.borderImages.back()->SetRaycastTarget(false);
        GameObject* base = Fill("Base", bar)->GetGameObject();
        f.baseImages.push_back(Tile(base, Panel, 0.5f));
        f.barButton = Button(base);

        // The emblem: four diamonds around a centre, even corners primary, odd corners secondary.
        GameObject* emblem = Place("EventIcon", bar, {0, 0.5f}, {110, 110}, {14, 0})->GetGameObject();
        std::vector<Engine::Image*> odd, even;
        // The order is top, right, bottom, left, so the even list holds the vertical pair and the
        // odd list the horizontal one. EventIcon takes the odd list first.
        const Engine::Vector2 corners[] = {{0, 26}, {26, 0}, {0, -26}, {-26, 0}};
        for (int i = 0; i < 4; ++i) {
            Engine::Image* corner = SpriteImage(emblem, "Corner" + std::to_string(i), {0.5f, 0.5f}, {46, 46}, corners[i],
                                                EventSprites::Diamond(), Ink);
            (i % 2 == 0 ? even : odd).push_back(corner);
        }
        f.eventIcon = emblem->AddComponent<EventIcon>(odd, even);

        f.activeContent = Fill("Active", bar)->GetGameObject();
        // The track takes the ink colour of the place as the figure does: it is drawn as an ink outline around a
        // faint ink wash, so the figure, centred on the track, reads over its empty part as well as over the fill.
        GameObject* track = Place("Track", f.activeContent, {0, 0}, {390, 38}, {140, 24})->GetGameObject();
        f.progressTrack = OutlinedTile(track, Ink);
        GameObject* fillObject = Engine::RectTransform::Create("Fill", track)->GetGameObject();
        RectTransform* fillRect = RectTransform::Of(fillObject);
        // Both anchors start at the left edge, which is an empty bar; SetFill then moves the right
        // one. As the size adds no width of its own, a progress of 0.7 covers 273 of the track's
        // 390 units.
        fillRect->SetAnchors({0, 0}, {0, 1});
        fillRect->SetPivot({0, 0.5f});
        fillRect->SetSizeDelta({0, -4});
        f.progressFill = Tile(fillObject, FillGreen, 0.5f);
        f.progressFill->SetRaycastTarget(false);
        // Lies on the same rectangle as the track but is not its child, so the track's horizontal
        // grow does not stretch the figures.
        f.progressText = LabelOn(f.activeContent, "ProgressText", {0, 0}, {390, 38}, {140, 24}, 26);

        GameObject* timer = Place("Timer", f.activeContent, {0.5f, 1}, {300, 44}, {0, -12})->GetGameObject();
        f.timerContainer = RectTransform::Of(timer);
        // Placed for the longer text until the first timer refresh chooses between the two
        // positions.
        f.timerContainer->SetAnchoredPositionX(BarRules::TimerNormalAnchoredX);
        f.timerClock = SpriteImage(timer, "Clock", {0, 0.5f}, {36, 36}, {10, 0}, EventSprites::Clock(), Ink);
        f.timerText = LabelOn(timer, "TimerText", {0, 0.5f}, {250, 44}, {50, 0}, 26);

        GameObject* reward = Place("Reward", bar, {1, 0.5f}, {110, 110}, {-14, 0})->GetGameObject();
        f.staticRewardIcon = SpriteImage(reward, "StaticReward", {0.5f, 0.5f}, {88, 88}, {0, 0}, EventSprites::Coin());
        GameObject* earned = Place("EarnedReward", reward, {0.5f, 0.5f}, {88, 88})->GetGameObject();
        f.earnedRewardIcon = earned->AddComponent<Engine::Image>();
        f.earnedRewardIcon->SetRaycastTarget(false);
        // A group of its own lets the earned icon fade out while the static reward beside it stays
        // visible.
        f.earnedRewardGroup = Group(earned);
        // The badge overlaps the reward's lower right, far enough in to stay within the bar's round end.
        f.rewardBadge = Place("Badge", reward, {1, 0}, {48, 40}, {-4, 8})->GetGameObject();
        Tile(f.rewardBadge, Badge, 0.5f)->SetRaycastTarget(false);
        f.rewardCountText = LabelOn(f.rewardBadge, "Count", {0.5f, 0.5f}, {48, 40}, {0, 0}, 24);
        // Hidden until SetRewardAmountText receives an amount above 1.
        f.rewardBadge->SetActive(false);

        f.completedContent = Fill("Completed", bar)->GetGameObject();
        f.completedText = LabelOn(f.completedContent, "CompletedText", {0.5f, 0.5f}, {420, 60}, {10, -10}, 30);
        f.completedText->SetTextWithLocalizationKey("lexaline_progressive_event_completed");
        // A new bar shows its active content until SetCompletedState swaps the two.
        f.completedContent->SetActive(false);

        // The intro clip brightens the emblem and the reward once the bar has arrived.
        GameObject* intro = Engine::RectTransform::Create("Intro", bar)->GetGameObject();
        // The order sets the delays: the emblem starts at once, the reward one step later.
        f.introPlayer = intro->AddComponent<IntroClip>(std::vector<Engine::CanvasGroup*>{Group(emblem), Group(reward)});

        // Coin and hint are the two types with a sprite here; SetRewardType leaves the icons
        // unchanged for a type it finds no sprite for.
        f.rewardSprites.Set(CollectibleType::Coin, EventSprites::Coin());
        f.rewardSprites.Set(CollectibleType::Hint, EventSprites::Hint());
        f.iconLayouts.BarIconLayouts().Set(CollectibleType::Coin, {44, 44, 0, 0});
        f.iconLayouts.BarIconLayouts().Set(CollectibleType::Hint, {40, 44, 0, 2});
        f.baseColors = Themes::Themed(Themes::Role::Panel, Panel.a);
        f.foregroundColors = Themes::Themed(Themes::Role::Ink);
        // Added last, with every field filled, because the view's Awake reads the parts and
        // colours from them.
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

}  // namespace Lexaline::ProgressiveEvent::Bar
