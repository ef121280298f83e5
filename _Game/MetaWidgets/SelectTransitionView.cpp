/*
 * Zooms one card between a carousel slot and full screen by moving the card object into this
 * layer's container and running a tween sequence on it. Both directions first kill earlier tweens
 * and empty the container, and only then place the new card and build its sequence. The forward
 * zoom takes its numbers from SelectZoomPlan and hides the layer itself after a fade; the reverse
 * zoom leaves card and layer showing until FinishReverseTransition. A card handed in becomes a
 * child of the container and is destroyed when the container is next cleared, if not before.
 */
#include "_Game/MetaWidgets/SelectTransitionView.h"

#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/MetaWidgets/ParallaxEffect.h"
#include "_Game/MetaWidgets/PlaceCard.h"

namespace Lexaline::Meta::Popup {

namespace {

// Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the pivot is.
Engine::Vector3 WorldCenter(const Engine::RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

// Moves `card` so that the world centre of `part` (inside it) lies on `world`.
void MoveSoThatCentreLiesOn(Engine::RectTransform* card, const Engine::RectTransform* part, Engine::Vector3 world) {
    // The part moves along with its card, so shifting the card by the part's own error puts the
    // part on target. This holds only for the card's current scale; z is left alone.
    const Engine::Vector3 delta = world - WorldCenter(part);
    card->SetPosition(card->Position() + Engine::Vector3{delta.x, delta.y, 0});
}

Engine::RectTransform* ChildRect(const Engine::RectTransform* parent, const char* name) {
    if (!parent) return nullptr;
    Engine::GameObject* child = parent->GetGameObject()->FindChild(name);
    return child ? Engine::RectTransform::Of(child) : nullptr;
}

}  // namespace

// For a 1080 x 1920 layer and a 300 x 640 card at scale 1, Scale is 1920 / 640 = 3. The width
// would reach only 900, so TargetWidth becomes 1080 / 3 = 360 and Widen is set. A card 400 wide
// reaches 1200 and keeps its width. A card without height gets Scale 1 instead of a division by
// zero.
SelectZoomPlan SelectZoomPlan::Make(Engine::Vector2 layerSize, Engine::Vector2 cardSize, float cardScaleY,
                                    float scaleDuration, bool hasActiveFrame) {
    SelectZoomPlan plan;
    const float h = cardSize.y * cardScaleY;
    plan.Scale = h > 0 ? layerSize.y / h : 1;
    plan.TargetWidth = plan.Scale * cardSize.x < layerSize.x ? layerSize.x / plan.Scale : cardSize.x;
    plan.Widen = plan.TargetWidth > cardSize.x;
    plan.Flare = plan.Scale > 1 && hasActiveFrame;
    // Lets the frame go on growing at the zoom's speed. From scale 1 to 3 in 0.5 s the card gains
    // 4 per second; the frame then goes from 3 to 3 x 1.6 = 4.8 on screen, and 1.8 / 4 = 0.45 s.
    // Flare implies Scale > 1, so the divisor is never zero.
    plan.FlareDuration = plan.Flare ? plan.Scale * scaleDuration * 0.6f / (plan.Scale - 1) : 0;
    return plan;
}

void SelectTransitionView::Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
    AnimationConstants::MetaPopupAnimationConstants* anim = nullptr;
    in(anim);
    _anim = anim;
}

void SelectTransitionView::Initialize() {
    if (_cardContainer) _cardContainer->GetGameObject()->SetActive(false);
}

PlaceCard* SelectTransitionView::ActiveReverseCard() const {
    return _activeReverseCard ? _activeReverseCard->GetComponent<PlaceCard>() : nullptr;
}

// Also removes the card of an earlier forward zoom, which stays in the hidden container after its
// fade. Leaves the container active, ready for the next card.
void SelectTransitionView::ClearContainer() {
    if (!_cardContainer) return;
    Engine::GameObject* container = _cardContainer->GetGameObject();
    std::vector<Engine::GameObject*> children;
    // The children are listed first because destroying one changes the list being walked.
    for (std::size_t i = 0; i < container->ChildCount(); ++i) children.push_back(container->GetChild(i));
    for (Engine::GameObject* child : children) {
        // Drops the pointer before its object goes, so ActiveReverseCard never reads a destroyed
        // card.
        if (child == _activeReverseCard) _activeReverseCard = nullptr;
        Engine::Object::DestroyImmediate(child);
    }
    container->SetActive(true);
}

void SelectTransitionView::ShowLayer() {
    if (!_canvasGroup) return;
    _canvasGroup->SetAlpha(1);
    _canvasGroup->SetBlocksRaycasts(true);
}

void SelectTransitionView::PlayTransition(Engine::RectTransform* sourceCard, Engine::CanvasGroup* overlayCanvasGroup,
                                          std::function<void()> onComplete) {
    // Killed before the clearing, as this sequence animates a card that is about to be destroyed.
    _sequence.Kill();
    ClearContainer();
    if (!sourceCard || !_cardContainer || !_anim) return;
    // Looked up before the card changes parent, while the effect can still be found among its old
    // ancestors.
    if (auto* parallax = sourceCard->GetGameObject()->GetComponentInParent<ParallaxEffect>())
        parallax->ReleaseToCenter(_anim->SelectFadeDuration());

    // A card part stretched over its card would lose its size in the container, which has none: it keeps the size it
    // has on screen, anchored at the container's centre, where it was.
    const Engine::Vector2 size = sourceCard->Size();
    const Engine::Vector3 position = sourceCard->GetGameObject()->WorldPosition();
    sourceCard->SetParent(_cardContainer->GetGameObject(), true);
    sourceCard->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    sourceCard->SetSizeDelta(size);
    // New anchors and size can shift the rectangle, so the saved position is written back last.
    sourceCard->GetGameObject()->SetWorldPosition(position);
    if (auto* group = sourceCard->GetGameObject()->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(1);
    Engine::RectTransform* background = ChildRect(sourceCard, "BackgroundImage");
    Engine::RectTransform* frame = ChildRect(sourceCard, "FrameImage");

    const Engine::Vector2 layer = Engine::RectTransform::Of(GetGameObject())->Size();
    const float d = _anim->SelectScaleDuration();
    // The anchors now coincide, so the size delta is the card's full size and can be used as such
    // here and in the widening tween.
    _lastPlan = SelectZoomPlan::Make(layer, sourceCard->SizeDelta(), sourceCard->LocalScale().y, d,
                                     frame && frame->GetGameObject()->ActiveInHierarchy());
    ShowLayer();

    const SelectZoomPlan plan = _lastPlan;
    _sequence = Engine::Tweens::NewSequence();
    _sequence.Append(Engine::TweenLocalScale(sourceCard, plan.Scale, d).SetEase(Engine::Ease::Linear));
    _sequence.Join(Engine::TweenAnchoredPosition(sourceCard, {0, 0}, d).SetEase(Engine::Ease::Linear));
    if (plan.Widen)
        _sequence.Join(Engine::TweenSizeDelta(sourceCard, {plan.TargetWidth, sourceCard->SizeDelta().y}, d)
                           .SetEase(Engine::Ease::Linear));
    if (background && background->LocalScale().x > 1)
        _sequence.Join(Engine::TweenLocalScale(background, 1.0f, d).SetEase(Engine::Ease::Linear));
    if (plan.Flare) {
        // Appended, so it starts once the joined tweens above have ended. `frame` is not null
        // here, because Flare requires an active frame. Without a flare there is no hold either.
        _sequence.Append(Engine::TweenLocalScale(frame, SelectZoomPlan::FRAME_SCALE_MULTIPLIER, plan.FlareDuration)
                             .SetEase(Engine::Ease::Linear));
        _sequence.AppendInterval(_anim->SelectHoldDuration());
    }
    _sequence.SetEase(Engine::Ease::Linear).SetTarget(static_cast<const Engine::Object*>(this));
    _sequence.OnComplete([this, overlayCanvasGroup, onComplete = std::move(onComplete)] {
        // The overlay goes while the layer is still opaque, so the fade that follows does not
        // uncover it.
        if (overlayCanvasGroup) overlayCanvasGroup->SetAlpha(0);
        _fadeOutTween.Kill();
        if (!_canvasGroup) return;
        _fadeOutTween = Engine::TweenAlpha(_canvasGroup, 0, _anim->CloseFadeDuration())
                            .SetIgnoreTimeScale(true)
                            .SetTarget(static_cast<const Engine::Object*>(this))
                            .OnComplete([this, onComplete] {
                                // The card stays visible and input stays blocked until the fade
                                // has ended. The callback runs last, so a transition it starts is
                                // not hidden again by these lines.
                                _cardContainer->GetGameObject()->SetActive(false);
                                _canvasGroup->SetBlocksRaycasts(false);
                                if (onComplete) onComplete();
                            });
    });
}

// `transitionCard` must be neither the previous reverse card nor a child of the container, since
// both are destroyed before it is used.
void SelectTransitionView::PlayReverseTransition(PlaceCard* transitionCard, Engine::Vector3 startWorldCenter,
                                                 Engine::Vector3 backgroundWorldLandingPosition,
                                                 float startScaleMultiplier, float zoomDuration,
                                                 std::function<void()> onZoomComplete) {
    _reverseSequence.Kill();
    _sequence.Kill();
    _fadeOutTween.Kill();
    DestroyReverseCard();
    ClearContainer();
    ShowLayer();
    if (!transitionCard || !_cardContainer) return;

    _activeReverseCard = transitionCard->GetGameObject();
    Engine::RectTransform* card = Engine::RectTransform::Of(_activeReverseCard);
    card->SetParent(_cardContainer->GetGameObject(), false);
    card->SetLocalScale(1.0f);
    Engine::RectTransform* background = transitionCard->BackgroundContainer();
    Engine::RectTransform* backgroundImage = ChildRect(background, "BackgroundImage");
    Engine::RectTransform* own = Engine::RectTransform::Of(GetGameObject());

    Engine::Vector2 end = card->AnchoredPosition();
    if (background) {
        // Finds the end of the zoom by trying it out: at the final scale 1 the background is put
        // on its landing point and the resulting anchored position is kept for the tween. The card
        // is moved to its start only afterwards.
        MoveSoThatCentreLiesOn(card, background, backgroundWorldLandingPosition);
        Engine::Canvas::ForceUpdateCanvases();
        end = card->AnchoredPosition();
    }
    const float backgroundHeight = background ? background->Size().y : 0;
    // A background 640 high in a layer 1920 high gives f = 3; with a start multiplier of 1.2 the
    // card begins at scale 3.6.
    const float f = backgroundHeight > 0 ? own->Size().y / backgroundHeight : 1;
    card->SetAnchoredPosition({0, 0});
    card->SetLocalScale(Engine::Vector3{f * startScaleMultiplier, f * startScaleMultiplier, 1});
    if (backgroundImage) backgroundImage->SetLocalScale(1.0f);
    if (background) {
        // A vector shorter than 1e-5 counts as "no start point given", so a real start at the
        // world origin also means the layer's centre.
        const bool zero = startWorldCenter.x * startWorldCenter.x + startWorldCenter.y * startWorldCenter.y +
                              startWorldCenter.z * startWorldCenter.z <
                          1e-10f;
        // Done after scaling, because the background's offset from the card's pivot grows with the
        // scale.
        MoveSoThatCentreLiesOn(card, background, zero ? WorldCenter(own) : startWorldCenter);
    }
    Engine::Canvas::ForceUpdateCanvases();
    // Brings the mask in line with the enlarged card at once instead of waiting for the first
    // tween update.
    transitionCard->UpdateRoundedImageMask();

    Engine::WeakHandle<PlaceCard> weakCard(transitionCard);
    _reverseSequence = Engine::Tweens::NewSequence();
    _reverseSequence.Append(Engine::TweenLocalScale(card, 1.0f, zoomDuration)
                                .SetEase(Engine::Ease::Linear)
                                .OnUpdate([weakCard] {
                                    // The mask follows world corners, which change with each step
                                    // of the zoom. The weak handle skips the update if the card
                                    // has been destroyed meanwhile.
                                    if (weakCard) weakCard->UpdateRoundedImageMask();
                                }));
    _reverseSequence.Join(Engine::TweenAnchoredPosition(card, end, zoomDuration).SetEase(Engine::Ease::Linear));
    // The artwork grows back to its parallax size while the card shrinks; without the constants it
    // stays at 1.
    if (backgroundImage && _anim)
        _reverseSequence.Join(
            Engine::TweenLocalScale(backgroundImage, _anim->ParallaxScale(), zoomDuration).SetEase(Engine::Ease::Linear));
    _reverseSequence.SetEase(Engine::Ease::Linear).SetTarget(static_cast<const Engine::Object*>(this));
    // Nothing is hidden here: the caller decides when FinishReverseTransition removes the landed
    // card.
    _reverseSequence.OnComplete([onZoomComplete = std::move(onZoomComplete)] {
        if (onZoomComplete) onZoomComplete();
    });
}

void SelectTransitionView::DestroyReverseCard() {
    if (_activeReverseCard) Engine::Object::DestroyImmediate(_activeReverseCard);
    _activeReverseCard = nullptr;
}

// Returns the layer to the state its template starts in: container inactive, alpha 0, input let
// through.
void SelectTransitionView::FinishReverseTransition() {
    DestroyReverseCard();
    if (_cardContainer) _cardContainer->GetGameObject()->SetActive(false);
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(0);
        _canvasGroup->SetBlocksRaycasts(false);
    }
}

void SelectTransitionView::OnDestroy() {
    // The callbacks of the forward zoom and its fade use `this`, so they must not outlive the
    // view.
    _sequence.Kill();
    _fadeOutTween.Kill();
    _reverseSequence.Kill();
    // The reverse card is a child of the layer and goes with it.
    _activeReverseCard = nullptr;
}

}  // namespace Lexaline::Meta::Popup
