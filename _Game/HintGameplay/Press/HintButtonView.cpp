/*
 * Draws the hint button and its price label from the current allowance and plays their fades and
 * scale tweens. View is the entry point: it forwards state changes to HintButton, passes presses
 * on as its own notification and redraws the count when hints or coins change. HintButton keeps
 * flags for tutorial, highlight and free label that its setters consult, so the result depends on
 * the order of the calls. SetParts has to run first, since the badge width, icon height and badge
 * scale measured there are the base for later layout and animation.
 */
#include "_Game/HintGameplay/Press/HintButtonView.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Widgets/Button.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Gameplay::Hint {

using Engine::Color;
using Engine::GameObject;

namespace {

// A namespace-scope constant, so View is registered during static initialization without a call
// from elsewhere.
const Engine::TypeRegistrar<View> viewType{"Lexaline.Gameplay.Hint.View", "Lexaline", Engine::TypeFlags::Component};

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
// Accepts images and texts and switches the GameObject they sit on. A GameObject pointer picks the
// plain overload above, because a non-template function wins when both match equally well.
template <class G>
void SetShown(G* graphic, bool shown) {
    if (graphic) graphic->GetGameObject()->SetActive(shown);
}
// The caller decides what a place without an entry means: passing the graphic's present colour
// leaves it unchanged, passing white resets it.
Color PlaceColor(const Art::PlaceIndexColorDict& colors, Color fallback) {
    return colors.ContainsKey(MetaContracts::MetaPlaceData::CurrentPlaceIndex) ? colors[MetaContracts::MetaPlaceData::CurrentPlaceIndex]
                                                                      : fallback;
}

// Erases the first equal handler; an absent one is no error. Matching is by equality, so the
// caller must pass the callback it added, which is why View keeps it in a field.
template <class Handlers, class Handler>
void RemoveHandler(Handlers& handlers, const Handler& handler) {
    const auto it = std::find(handlers.begin(), handlers.end(), handler);
    if (it != handlers.end()) handlers.erase(it);
}

}  // namespace

// ---- HintButton ----

void HintButton::SetParts(Parts parts) {
    _parts = std::move(parts);
    ApplyMeta();
    // The listener is added once; another SetParts recolours through the call above without
    // doubling the subscription.
    if (!_placeChanged) {
        _placeChanged = MetaContracts::MetaPlaceData::OnPlaceChanged.AddLambda([this] { ApplyMeta(); }, "HintButton.ApplyMeta");
    }
    // These values describe the layout at rest: SetHintCount widens from the width,
    // UpdateIconPosition offsets from the height and the intro settles at the scale. They are read
    // before this class moves the new widgets.
    if (_parts.hintIndicatorImage) {
        _initialHintIndicatorWidth = Engine::RectTransform::Of(_parts.hintIndicatorImage->GetGameObject())->SizeDelta().x;
    }
    if (_parts.buttonImage) {
        _initialIconY = Engine::RectTransform::Of(_parts.buttonImage->GetGameObject())->AnchoredPosition().y;
    }
    if (_parts.hintCounterContainer) _hintCounterInitialScale = _parts.hintCounterContainer->GetTransform().localScale;
    SetShown(_parts.highlightButtonObject, false);
    SetShown(_parts.freeLabel, false);
    _freeLabelVisible = false;
}

// The place listener captures this and the tweens write to the button's widgets, so both are
// stopped before the base class does its own cleanup.
void HintButton::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(_placeChanged);
    _iconFade.Kill();
    _rewardedFade.Kill();
    _highlightFade.Kill();
    _introSequence.Kill();
    MyButton::OnDestroy();
}

// Chooses between two faces: the badge with a number, or the coin price at zero and below. In
// tutorial mode it returns at once, so a change of the allowance cannot bring either back.
void HintButton::SetHintCount(int hintCount) {
    if (_isTutorialMode) return;
    SetShown(_parts.rewardedVideoIconImage, false);
    if (hintCount <= 0) {
        SetShown(_parts.hintCounterContainer, false);
        SetCoinPriceVisible(true);
        return;
    }
    SetShown(_parts.hintCounterContainer, true);
    const std::string text = std::to_string(hintCount);
    if (_parts.hintCountText) _parts.hintCountText->SetText(text);
    SetCoinPriceVisible(false);
    const int characters = static_cast<int>(text.size());
    // Up to two characters add nothing. "100" adds 4.5 * (3 - 2) = 4.5, and from five characters
    // on the addition stays at 4.5 * 3 = 13.5. Starting from the measured width, not the current
    // one, keeps repeated updates from growing the badge further.
    if (characters >= 3 && _parts.hintIndicatorImage) {
        Engine::RectTransform* badge = Engine::RectTransform::Of(_parts.hintIndicatorImage->GetGameObject());
        const float widened = _initialHintIndicatorWidth +
                              BADGE_WIDTH_PER_CHARACTER * static_cast<float>(std::min(characters, BADGE_MAX_COUNTED_CHARACTERS) - 2);
        badge->SetSizeDelta({widened, badge->SizeDelta().y});
    }
}

void HintButton::SetCoinPriceVisible(bool visible) {
    SetShown(_parts.coinIconImage, visible);
    SetShown(_parts.coinPriceText, visible);
    // Has to come last, because UpdateIconPosition reads back whether the coin icon is active.
    UpdateIconPosition();
}

// Computes the height from the measured one, so repeated calls do not add up. With a measured
// height of 10 and the default offset of 14, the icon sits at 24 while the price or the free label
// shows and at 10 otherwise; both together still count once.
void HintButton::UpdateIconPosition() {
    if (!_parts.buttonImage) return;
    const bool coinShown = _parts.coinIconImage && _parts.coinIconImage->GetGameObject()->ActiveSelf();
    Engine::RectTransform* icon = Engine::RectTransform::Of(_parts.buttonImage->GetGameObject());
    const float y = _initialIconY + (coinShown || _freeLabelVisible ? _parts.iconYOffsetWhenPriceVisible : 0.0f);
    icon->SetAnchoredPosition({icon->AnchoredPosition().x, y});
}

void HintButton::SetCoinPrice(int price) {
    _coinPrice = price;
    if (_parts.coinPriceText) _parts.coinPriceText->SetText(std::to_string(price));
}

void HintButton::SetFreeLabelVisible(bool visible) {
    // Without a label the flag keeps its value, so the icon is not raised for something that
    // cannot be seen.
    if (!_parts.freeLabel) return;
    _freeLabelVisible = visible;
    _parts.freeLabel->SetActive(visible);
    UpdateIconPosition();
}

void HintButton::SetTutorialMode(bool isTutorial) {
    _isTutorialMode = isTutorial;
    if (!isTutorial) return;
    SetShown(_parts.hintCounterContainer, false);
    SetShown(_parts.rewardedVideoIconImage, false);
    SetCoinPriceVisible(false);
    SetFreeLabelVisible(true);
}

// Swaps the plain background for the highlight object. A running fade is killed and alpha set back
// to 1 first, since an earlier FadeHighlight may have left the group transparent and the activated
// object would then stay invisible.
void HintButton::SetHighlightActive(bool active) {
    _isHighlightActive = active;
    _highlightFade.Kill();
    if (_parts.highlightButtonObject) {
        if (auto* group = _parts.highlightButtonObject->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(1);
        _parts.highlightButtonObject->SetActive(active);
    }
    SetShown(_parts.bgImage, !active);
    if (active) {
        SetShown(_parts.hintCounterContainer, false);
        SetShown(_parts.hintIndicatorImage, false);
        SetShown(_parts.rewardedVideoIconImage, false);
    } else {
        // Only the badge image is switched back on. Its container keeps its state until
        // SetHintCount has a count to show.
        SetShown(_parts.hintIndicatorImage, true);
    }
    // Highlight and free label exclude each other: in tutorial mode the label appears when the
    // highlight goes off, and outside that mode it is hidden.
    SetFreeLabelVisible(!active && _isTutorialMode);
    if (_parts.buttonImage) _parts.buttonImage->SetColor(Color::White());
}

Engine::CanvasGroup* HintButton::Group(GameObject* object) {
    if (!object) return nullptr;
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}

// Changes opacity only. The object stays active and the highlight flag stays set, so a later call
// can fade it in again; with no highlight on, nothing happens.
void HintButton::FadeHighlight(bool visible, float duration) {
    if (!_isHighlightActive || !_parts.highlightButtonObject) return;
    _highlightFade.Kill();
    Engine::CanvasGroup* group = Group(_parts.highlightButtonObject);
    // The tween may outlast the highlight object. Both lambdas ask the weak handle before touching
    // the group, which sits on that object; once it is gone the getter reports 0 and the setter
    // does nothing.
    Engine::WeakHandle<GameObject> handle(_parts.highlightButtonObject);
    _highlightFade = Engine::Tweens::To([group, handle] { return handle.Get() ? group->Alpha() : 0.0f; },
                                        [group, handle](float a) {
                                            if (handle.Get()) group->SetAlpha(a);
                                        },
                                        visible ? 1.0f : 0.0f, duration)
                         .SetTarget(static_cast<const Engine::Object*>(_parts.highlightButtonObject));
}

// Prepares the state PlayIntroContentReveal starts from: both icons transparent and the badge at
// zero size. Running tweens are killed first, or they would keep writing over these values.
void HintButton::HideIntroContent() {
    _iconFade.Kill();
    _rewardedFade.Kill();
    _introSequence.Kill();
    if (_parts.buttonImage) Group(_parts.buttonImage->GetGameObject())->SetAlpha(0);
    if (_parts.rewardedVideoIconImage) Group(_parts.rewardedVideoIconImage->GetGameObject())->SetAlpha(0);
    if (_parts.hintCounterContainer) _parts.hintCounterContainer->GetTransform().localScale = {0, 0, 0};
}

// Two fades run side by side with one sequence, in which the icon's scale tweens come first and
// the badge's follow. Killing the earlier tweens lets the intro be replayed while one is still
// running.
void HintButton::PlayIntroContentReveal(const AnimationConstants::GameplaySideButtonsEntryAnimationConstants& k) {
    _iconFade.Kill();
    _rewardedFade.Kill();
    _introSequence.Kill();
    // The reference to k is used only during this call: the duration is read at once, and the
    // finished tween holds just the group pointer.
    auto fade = [&k](Engine::CanvasGroup* group) {
        return Engine::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                                  k.IntroContentFadeDuration())
            .SetTarget(static_cast<const Engine::Object*>(group->GetGameObject()))
            .SetEase(Engine::Ease::Linear);
    };
    if (_parts.buttonImage) _iconFade = fade(Group(_parts.buttonImage->GetGameObject()));
    if (_parts.rewardedVideoIconImage) _rewardedFade = fade(Group(_parts.rewardedVideoIconImage->GetGameObject()));
    _introSequence = Engine::Tweens::NewSequence();
    if (_parts.buttonImage) {
        Engine::RectTransform* icon = Engine::RectTransform::Of(_parts.buttonImage->GetGameObject());
        const float s = k.IntroIconScaleStart();
        // Applied immediately, so the first tween grows from this scale to the overshoot and the
        // second settles at 1.
        icon->GetGameObject()->GetTransform().localScale = {s, s, s};
        _introSequence.Append(Engine::TweenLocalScale(icon, k.IntroIconScaleOvershoot(), k.IntroIconScaleUpDuration())
                                  .SetEase(Engine::Ease::Linear));
        _introSequence.Append(Engine::TweenLocalScale(icon, 1.0f, k.IntroIconScaleSettleDuration()).SetEase(Engine::Ease::Linear));
    }
    if (GameObject* badge = _parts.hintCounterContainer) {
        Engine::RectTransform* rect = Engine::RectTransform::Ensure(badge);
        const Engine::Vector3 initial = _hintCounterInitialScale;
        // The start scale is set only when the badge's turn comes, so after HideIntroContent it
        // stays at zero size while the icon animates. Its scales are multiples of the measured
        // one: 0.8 measured with an overshoot factor of 1.2 peaks at 0.96 and settles at 0.8.
        _introSequence.AppendCallback([badge, initial, s = k.BadgeScaleStart()] { badge->GetTransform().localScale = initial * s; });
        _introSequence.Append(
            Engine::TweenLocalScale(rect, initial * k.BadgeScaleOvershoot(), k.BadgeScaleUpDuration()).SetEase(Engine::Ease::Linear));
        _introSequence.Append(Engine::TweenLocalScale(rect, initial, k.BadgeScaleSettleDuration()).SetEase(Engine::Ease::Linear));
    }
}

Engine::Vector3 HintButton::IconWorldPosition() const {
    if (_parts.buttonImage) return _parts.buttonImage->GetGameObject()->WorldPosition();
    // Without an icon the button's own position serves, and without a GameObject the zero vector.
    return GetGameObject() ? GetGameObject()->WorldPosition() : Engine::Vector3{};
}

void HintButton::ApplyMeta() {
    if (_parts.bgImage) _parts.bgImage->SetColor(PlaceColor(_parts.backgroundColors, _parts.bgImage->GetColor()));
    if (_parts.buttonImage) _parts.buttonImage->SetColor(Color::White());
    // This colour tints the price and the free label's text; the icon itself is kept white. The
    // badge, its border and the background pass their present colour as fallback and so stay as
    // they are in a place without an entry.
    const Color iconColor = PlaceColor(_parts.iconColors, Color::White());
    if (_parts.hintIndicatorImage) {
        _parts.hintIndicatorImage->SetColor(PlaceColor(_parts.hintCountBadgeColors, _parts.hintIndicatorImage->GetColor()));
    }
    if (_parts.hintCountBorderImage) {
        _parts.hintCountBorderImage->SetColor(
            PlaceColor(_parts.hintCountBorderColors, _parts.hintCountBorderImage->GetColor()));
    }
    if (_parts.coinPriceText) _parts.coinPriceText->SetColor(iconColor);
    if (_parts.freeLabel) {
        if (auto* text = _parts.freeLabel->GetComponent<Engine::Text>()) text->SetColor(iconColor);
    }
}

// ---- HintCoinPriceLabel ----

void HintCoinPriceLabel::SetParts(Engine::Text* priceText, Art::PlaceIndexColorDict colors) {
    _priceText = priceText;
    _priceTextColors = std::move(colors);
    ApplyMeta();
    if (!_placeChanged) {
        _placeChanged = MetaContracts::MetaPlaceData::OnPlaceChanged.AddLambda([this] { ApplyMeta(); }, "HintCoinPriceLabel");
    }
}
void HintCoinPriceLabel::SetPrice(int price) {
    if (_priceText) _priceText->SetText(std::to_string(price));
}
void HintCoinPriceLabel::Show() { GetGameObject()->SetActive(true); }
void HintCoinPriceLabel::Hide() { GetGameObject()->SetActive(false); }
void HintCoinPriceLabel::ApplyMeta() {
    if (_priceText) _priceText->SetColor(PlaceColor(_priceTextColors, _priceText->GetColor()));
}
// The listener captures this, so it must be gone before the label is.
void HintCoinPriceLabel::OnDestroy() { MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(_placeChanged); }

// ---- View ----

void View::Initialize() {
    // The price is read once here and handed to both widgets; a missing provider gives 0.
    // SetHintCount is called by hand because the handlers added by Follow only report later
    // changes.
    const int price = _services.price ? _services.price->HintCoinPrice() : 0;
    if (_hintButton) _hintButton->SetCoinPrice(price);
    if (_hintCoinPriceLabel) _hintCoinPriceLabel->SetPrice(price);
    SetHintCount();
    if (_hintButton) _clickListener = _hintButton->OnClick.AddLambda([this] { _hintButtonClicked.Invoke(); });
    Follow(true);
}

void View::Follow(bool follow) {
    // Repeating the current state returns at once. Handlers are therefore not added twice, and
    // Dismiss, Disappear and OnDestroy can each ask to stop without checking who came first.
    if (follow == _following) return;
    _following = follow;
    if (!_hintChanged) _hintChanged = ENGINE_CALLBACK(this, View, SetHintCount);
    if (follow) {
        // Both lists get the same callback, so a change of the coin balance also redraws through
        // SetHintCount.
        if (_services.hintData) _services.hintData->HintAmountChanged().push_back(_hintChanged);
        if (_services.coins) _services.coins->CoinAmountChanged().push_back(_hintChanged);
    } else {
        if (_services.hintData) RemoveHandler(_services.hintData->HintAmountChanged(), _hintChanged);
        if (_services.coins) RemoveHandler(_services.coins->CoinAmountChanged(), _hintChanged);
    }
}

void View::Dismiss() {
    // Exceptions from the cleanup are swallowed and do not leave Dismiss.
    try {
        if (_hintButton) _hintButton->OnClick.Remove(_clickListener);
        Follow(false);
        _disappear.Kill();
    } catch (...) {
    }
}

void View::OnDestroy() {
    Follow(false);
    _disappear.Kill();
    // The entry tweens report to a lambda holding this view, and the delayed intro call uses its
    // button, so none of them may run on after destruction.
    _entryMove.Kill();
    _entryFade.Kill();
    _introDelay.Kill();
}

void View::SetHintCount() {
    if (!_services.hintData || !_hintButton) return;
    const int amount = _services.hintData->HintAmount();
    _hintButton->SetHintCount(amount);
    if (_hintCoinPriceLabel) amount <= 0 ? _hintCoinPriceLabel->Show() : _hintCoinPriceLabel->Hide();
}

void View::SetTutorialMode(bool isTutorial) {
    if (_hintButton) _hintButton->SetTutorialMode(isTutorial);
    Engine::RectTransform* rect = Engine::RectTransform::Ensure(GetGameObject());
    const Engine::Vector2 at = rect->AnchoredPosition();
    rect->SetAnchoredPosition({at.x, at.y + TUTORIAL_MODE_RAISE});
}

void View::ToggleHintButton(bool toggle) {
    if (_hintButton) _hintButton->ToggleButton(toggle);
}
void View::SetHighlightActive(bool active) {
    if (_hintButton) _hintButton->SetHighlightActive(active);
}
void View::FadeHighlight(bool visible, float duration) {
    if (_hintButton) _hintButton->FadeHighlight(visible, duration);
}
void View::FreezeAmountUpdates() { Follow(false); }

void View::Disappear() {
    // Comes before the group check, so the shown amount is frozen even when there is nothing to
    // fade.
    Follow(false);
    if (!_group) return;
    // Presses are blocked from the start, not only once the delay and the fade are over.
    _group->SetBlocksRaycasts(false);
    const float delay = _services.disappear ? _services.disappear->GameplayUiDisappearDelay() : 0;
    const float duration = _services.disappear ? _services.disappear->GameplayUiDisappearDuration() : 0.3f;
    const Engine::Ease ease = _services.disappear ? _services.disappear->GameplayUiDisappearEase() : Engine::Ease::OutQuad;
    Engine::CanvasGroup* group = _group;
    _disappear = Engine::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                                    duration)
                     .SetDelay(delay)
                     .SetEase(ease)
                     .SetTarget(static_cast<const Engine::Object*>(GetGameObject()));
}

void View::PlayEntryAnimation(const AnimationConstants::GameplaySideButtonsEntryAnimationConstants& k) {
    if (!_hintButton || !_hintButton->GetGameObject()->ActiveSelf()) return;
    // Finishing a running slide puts the button back at its resting x. Otherwise a replay halfway
    // through would read the shifted position as the resting one. The delayed intro is killed
    // after that, so one scheduled by the completions is dropped too.
    _entryMove.Complete();
    _entryFade.Complete();
    _introDelay.Kill();
    GameObject* buttonObject = _hintButton->GetGameObject();
    auto* group = buttonObject->GetComponent<Engine::CanvasGroup>();
    if (!group) group = buttonObject->AddComponent<Engine::CanvasGroup>();
    _hintButton->HideIntroContent();
    Engine::RectTransform* rect = Engine::RectTransform::Ensure(buttonObject);
    const float rest = rect->AnchoredPosition().x;
    rect->SetAnchoredPositionX(rest + k.EntryMoveOffset());
    group->SetAlpha(0);
    // Slide and fade have separate delays and durations, so either may end last. The first to
    // finish takes the counter from 2 to 1 and returns; the second brings it to 0 and schedules
    // the intro.
    _entryTweensLeft = ENTRY_TWEEN_COUNT;
    auto done = [this, &k] {
        if (--_entryTweensLeft > 0) return;
        HintButton* button = _hintButton;
        // The constants are held by address until the delayed call runs, so the object passed in
        // must live at least that long.
        const auto* constants = &k;
        _introDelay = Engine::Tweens::DelayedCall(
            k.IntroAnimatorStartDelay(), [button, constants] { button->PlayIntroContentReveal(*constants); }, true);
    };
    _entryMove = Engine::TweenAnchoredPositionX(rect, rest, k.EntryMoveDuration())
                     .SetDelay(k.EntryMoveDelay())
                     .SetEase(Engine::Ease::Linear)
                     .OnComplete(done);
    _entryFade = Engine::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
                                    k.EntryFadeDuration())
                     .SetDelay(k.EntryFadeDelay())
                     .SetEase(Engine::Ease::Linear)
                     .SetTarget(static_cast<const Engine::Object*>(buttonObject))
                     .OnComplete(done);
}

Engine::Vector3 View::GetHintIconWorldPosition() const {
    return _hintButton ? _hintButton->IconWorldPosition() : GetGameObject()->WorldPosition();
}

}  // namespace Lexaline::Gameplay::Hint
