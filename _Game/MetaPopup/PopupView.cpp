/*
 * Plays the place popup's openings, its unlock sequence and its closings as chains of tweens whose
 * completion callbacks start the next step. An opening registers the popup, spawns the cards, sets
 * the start alphas and then runs its fades. A closing first goes through BeginClosing, which stops
 * the unlock and blocks input. The steps share the _parts groups and images, the pooled cards and
 * the flags _isOpen, _isUnlockSequenceActive and _isAwaitingClaim, which callbacks read when they
 * run, not when they are created. OnOpenForReverseTransition has to run before
 * PlayReverseOpenTransition, since it spawns the cards and raises the cover that the second call
 * fades.
 */
#include "_Game/MetaPopup/PopupView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Pose.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaWidgets/PageIndicator.h"
#include "_Game/MetaWidgets/ParallaxEffect.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "_Game/MetaWidgets/SelectTransitionView.h"

namespace Lexaline::Meta::Popup {

namespace {

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Meta.Popup.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CameraProjection, Engine::Component> projectionType{
    "Lexaline.Meta.Popup.CameraProjection", "Lexaline", Engine::TypeFlags::Component};

using Core::OpenedPopups;
using Core::PopupNames;

std::string Localized(const std::string& key) { return Core::LocalizationController::GetLocalizedText(key); }

// A null group is ignored, so callers can pass optional view parts without checking them first.
void SetAlpha(Engine::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

// Alpha and raycast blocking are set separately: a group at alpha 0 can still swallow touches,
// which SetInitialState relies on.
void SetGroup(Engine::CanvasGroup* group, float alpha, bool blocksRaycasts) {
    if (!group) return;
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(blocksRaycasts);
}

// Alpha is one channel of the image's colour, so the colour is read, changed and written back to
// keep its red, green and blue.
void SetImageAlpha(Engine::Image* image, float alpha) {
    if (!image) return;
    Engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

Engine::Color WithAlpha(Engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

void Activate(Engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

// A unit quaternion holds the sine and cosine of half the angle. For 90 degrees half is 45, giving
// (0, 0.707, 0, 0.707); for 0 it is the identity (0, 0, 0, 1).
Engine::Quaternion AboutY(float degrees) {
    const float half = degrees * Engine::Rotation::DegreesToRadians * 0.5f;
    return {0, std::sin(half), 0, std::cos(half)};
}

}  // namespace

// Orthographic is the default answer: a null camera and a camera without the component both give
// true. Only a CameraProjection that was switched to perspective gives false.
bool CameraProjection::IsOrthographic(const Engine::Camera* camera) {
    if (!camera) return true;
    const auto* projection = camera->GetGameObject()->GetComponent<CameraProjection>();
    return !projection || projection->Orthographic();
}

// Adds the durations up in the order the steps run. Example: fades 0.2 and 0.3 and initial delay
// 0.5 give 1.0. For a later place, one page at 0.4 plus end delay 0.1 puts ScrolledToCard and
// Caption at 1.5. With an info fade of 0.25 and a pause of 0.5, FlipStart is 1.5 + 0.5 + 0.5 =
// 2.5, and a half flip of 0.3 gives FlipEdge 2.8 and FlipEnd 3.1. A story's first place skips the
// scroll, so everything after it comes 0.5 earlier.
UnlockTimeline UnlockTimeline::Make(const AnimationConstants::MetaPopupAnimationConstants& anim, bool firstOfStory,
                                    int pagesToScroll) {
    UnlockTimeline t;
    t.FirstOfStory = firstOfStory;
    float at = anim.OverlayFadeDuration() + anim.PopupFadeDuration() + anim.UnlockInitialDelay();
    if (!firstOfStory) {
        t.ScrollStart = at;
        // The sign of the distance is dropped, and a distance of 0 still counts as one page, so
        // the scroll step keeps its full snap duration.
        t.ScrollDuration = anim.AutoSwipeSnapDuration() * static_cast<float>(std::max(1, std::abs(pagesToScroll)));
        at += t.ScrollDuration + anim.UnlockScrollEndDelay();
    }
    t.ScrolledToCard = at;
    t.Caption = at;
    t.FlipStart = at + 2 * anim.InfoFadeDuration() + anim.UnlockPauseBeforeFlip();
    t.FlipEdge = t.FlipStart + anim.UnlockFlipHalfDuration();
    t.FlipEnd = t.FlipEdge + anim.UnlockFlipHalfDuration();
    return t;
}

// --- shared steps ---

void View::BeginOpening(MetaContracts::IMetaPlaceProvider& provider) {
    Initialize();  // once: the constants are injected by now
    // Kept as a plain pointer and read again after the opening returns, by
    // PlayReverseOpenTransition and ShowClaimInformation, so the provider must outlive those
    // steps.
    _provider = &provider;
    OpenedPopups::PopupOpened(PopupNames::MetaPopup, GetGameObject());
    ResetReadMoreLayoutImmediate();
}

// Turns the current place's global index into a page of the given story. If the story starts at
// place 10 and the current place is 13, the page is 3. A missing or empty story, or one that does
// not hold the current place, starts at page 0.
int View::StartPageForStory(MetaContracts::IMetaPlaceProvider& provider, int storyListIndex) const {
    const MetaContracts::StoryDefinition* story = provider.GetStory(storyListIndex);
    if (!story || !story->Places || story->Places->empty()) return 0;
    const int current = provider.CurrentPlaceIndex();
    if (provider.GetStoryIndexForPlace(current) != storyListIndex) return 0;
    return current - provider.GetStoryStartPlaceIndex(storyListIndex);
}

// The two settings are independent because the reverse opening shows the button while it must not
// react, whereas the unlock opening switches off both.
void View::SetCloseButtonUsable(bool enabled, bool takesTouches) {
    Engine::Image* image = CloseButtonImage();
    if (!image) return;
    image->SetEnabled(enabled);
    image->SetRaycastTarget(takesTouches);
}

void View::SetCloseButtonAlpha(float alpha) { SetImageAlpha(CloseButtonImage(), alpha); }

void View::SetInputBlock(bool active) {
    if (_parts.inputBlock) _parts.inputBlock->SetActive(active);
}

void View::SetScrollEnabled(bool enabled) {
    if (_parts.scrollRect) _parts.scrollRect->SetEnabled(enabled);
}

// Null without a page indicator; SetAlpha accepts that, other callers test the result first.
Engine::CanvasGroup* View::PageIndicatorGroup() const {
    return _parts.pageIndicator ? Coins::Parts::Group(_parts.pageIndicator->GetGameObject()) : nullptr;
}

// The tween is killed before the colour is written, otherwise a running front-close fade would
// raise the alpha again. Openings call this because PlayFrontCloseTransition leaves the overlay
// opaque and active.
void View::ResetFrontCloseOverlay() {
    _frontCloseOverlayTween.Kill();
    if (!_parts.frontCloseOverlay) return;
    _parts.frontCloseOverlay->SetColor(WithAlpha(_currentOverlayColor, 0));
    Activate(_parts.frontCloseOverlay, false);
}

void View::SetFrontCloseOverlayColor(Engine::Color color, float alpha) {
    if (_parts.frontCloseOverlay) _parts.frontCloseOverlay->SetColor(WithAlpha(color, alpha));
}

// Both groups start transparent yet block raycasts, so touches do not reach what lies beneath
// while the popup is still invisible. The information group is set to 1 here, so an opening that
// wants it hidden, as OnOpenUnlock does, has to set it to 0 after this call.
void View::SetInitialState() {
    SetGroup(_parts.overlayCanvasGroup, 0, true);
    SetGroup(_parts.popupCanvasGroup, 0, true);
    SetAlpha(_parts.placeInfoCanvasGroup, 1);
    ResetFrontCloseOverlay();
    SetCloseButtonAlpha(0);
    if (_parts.revealOverlay) {
        _parts.revealOverlay->SetColor(WithAlpha(_currentOverlayColor, 0));
        Activate(_parts.revealOverlay, true);
    }
}

// Runs in two halves: the reveal overlay rises to opaque, the popup's groups are switched to 1
// behind it in a single step, then the overlay falls again. The popup therefore never shows half
// transparent over the home screen. Expects the alphas SetInitialState leaves.
void View::PlayFadeIn() {
    _overlayFadeTween.Kill();
    _popupFadeTween.Kill();
    SetInputBlock(true);
    const float overlayFade = _anim->OverlayFadeDuration();
    const float popupFade = _anim->PopupFadeDuration();
    auto underOverlay = [this, popupFade] {
        SetAlpha(_parts.overlayCanvasGroup, 1);
        SetAlpha(_parts.popupCanvasGroup, 1);
        // Read when the overlay has become opaque, so OnOpenUnlock has to raise the flag before
        // that moment. During an unlock the close button stays hidden.
        if (!_isUnlockSequenceActive && CloseButtonImage()) {
            _closeButtonTween.Kill();
            _closeButtonTween = Engine::TweenAlpha(CloseButtonImage(), 1, popupFade).SetEase(Engine::Ease::Linear);
        }
        auto done = [this] {
            Activate(_parts.revealOverlay, false);
            // During an unlock the block is kept past the fade; ShowClaimInformation lifts it.
            if (!_isUnlockSequenceActive) SetInputBlock(false);
        };
        if (_parts.revealOverlay) {
            _popupFadeTween = Engine::TweenAlpha(_parts.revealOverlay, 0, popupFade).SetEase(Engine::Ease::Linear).OnComplete(done);
        } else {
            // Without a reveal overlay a delayed call of the same length stands in, so the total
            // time and the order of the steps stay the same.
            _popupFadeTween = Engine::Tweens::DelayedCall(popupFade, done).SetTarget(static_cast<const Engine::Object*>(this));
        }
    };
    if (_parts.revealOverlay) {
        _overlayFadeTween =
            Engine::TweenAlpha(_parts.revealOverlay, 1, overlayFade).SetEase(Engine::Ease::Linear).OnComplete(underOverlay);
    } else {
        _overlayFadeTween =
            Engine::Tweens::DelayedCall(overlayFade, underOverlay).SetTarget(static_cast<const Engine::Object*>(this));
    }
}

// Covers the cards with the overlay colour and fades it away, so they seem to emerge from it. The
// object is made for one fade and destroys itself at the end.
void View::SpawnCardRevealOverlay(float duration) {
    Engine::RectTransform* viewport = _parts.scrollRect ? _parts.scrollRect->Viewport() : nullptr;
    if (!viewport) return;
    Engine::RectTransform* rect = Engine::RectTransform::Create("CardRevealOverlay", viewport->GetGameObject());
    // Anchors at opposite corners with a zero size delta make the rect fill the viewport at
    // whatever size it has.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // Later siblings draw on top, so the sheet has to come last to cover the cards spawned before
    // it.
    rect->GetGameObject()->SetAsLastSibling();
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetColor(_currentOverlayColor);
    image->SetRaycastTarget(false);
    Engine::GameObject* object = rect->GetGameObject();
    Engine::TweenAlpha(image, 0, duration).SetEase(Engine::Ease::Linear).OnComplete([object] {
        Engine::Object::Destroy(object);
    });
}

void View::RefreshVisibleCardRoundedMasks() {
    for (PlaceCard* card : _cardPool) {
        if (card) card->RefreshRoundedImageMask();
    }
}

// The last phase of the reverse opening. With no cover both the sequencer step and the callback
// run before this returns, so callers must be ready for an immediate completion.
void View::FadeOutForegroundCover(float fadeDuration, std::function<void()> onComplete) {
    _foregroundCoverTween.Kill();
    Engine::Image* cover = _parts.foregroundCover;
    if (!cover) {
        _reverseOpenSequencer.CompleteFade();
        if (onComplete) onComplete();
        return;
    }
    _foregroundCoverTween = Engine::TweenAlpha(cover, 0, fadeDuration)
                                .SetEase(Engine::Ease::Linear)
                                .OnComplete([this, cover, done = std::move(onComplete)] {
                                    cover->SetRaycastTarget(false);
                                    Activate(cover, false);
                                    _reverseOpenSequencer.CompleteFade();
                                    if (done) done();
                                });
}

// Does nothing while already active. Without a main camera the flag stays false, so a later call
// can still succeed and the restore has nothing to undo.
void View::EnableClaimCameraProjection() {
    if (_claimCameraProjectionActive) return;
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    auto* projection = camera->GetGameObject()->GetComponent<CameraProjection>();
    if (!projection) projection = camera->GetGameObject()->AddComponent<CameraProjection>();
    projection->SetOrthographic(false);
    // Held weakly because the camera belongs to the scene and may be destroyed before the popup
    // closes.
    _claimCamera = Engine::WeakHandle<Engine::Camera>(camera);
    _claimCameraProjectionActive = true;
}

// Can be called repeatedly: the first call clears the flag and later ones return at once. That
// lets both the closings and OnDestroy call it. If the camera is gone, only the view's own state
// is reset.
void View::RestoreClaimCameraProjection() {
    if (!_claimCameraProjectionActive) return;
    if (Engine::Camera* camera = _claimCamera.Get()) {
        if (auto* projection = camera->GetGameObject()->GetComponent<CameraProjection>()) projection->SetOrthographic(true);
    }
    _claimCamera = {};
    _claimCameraProjectionActive = false;
}

// Stops the tweens and sequences held in members, whose callbacks capture this view. A new tween
// member with such a callback belongs in this list too.
void View::KillTransitionTweens() {
    for (Engine::Tween* tween : {&_overlayFadeTween, &_popupFadeTween, &_frontCloseOverlayTween, &_foregroundCoverTween,
                                 &_infoTween, &_closeButtonTween, &_indicatorTween, &_captionTween, &_flipTween,
                                 &_glowDelay}) {
        tween->Kill();
    }
    _selectTransitionSequence.Kill();
    _unlockSequence.Kill();
}

void View::OnDestroy() {
    // Comes first so that no tween step acts on the view while it is taken apart.
    KillTransitionTweens();
    RestoreClaimCameraProjection();
    // A view destroyed while listed (its scene ended mid-opening or mid-zoom) leaves no stale entry.
    if (_isOpen || _isUnlockSequenceActive || _isAwaitingClaim) OpenedPopups::PopupClosed(PopupNames::MetaPopup);
    CarouselView::OnDestroy();
}

// --- openings ---

void View::OnOpen(MetaContracts::IMetaPlaceProvider& provider) {
    _forcedLockedDisplayIndex = -1;
    _isAwaitingClaim = false;
    BeginOpening(provider);
    SetCloseButtonUsable(true, true);
    SpawnCards(&provider, -1, -1);
    SetScrollEnabled(true);
    SetInitialState();
    PlayFadeIn();
    _isOpen = true;
}

void View::OnOpenForStory(MetaContracts::IMetaPlaceProvider& provider, int storyListIndex) {
    _forcedLockedDisplayIndex = -1;
    BeginOpening(provider);
    SetCloseButtonUsable(true, true);
    SpawnCards(&provider, StartPageForStory(provider, storyListIndex), storyListIndex);
    SetScrollEnabled(true);
    SetInitialState();
    PlayFadeIn();
    _isOpen = true;
}

// The popup's groups are opaque from the first frame, unlike in OnOpen, because the explore screen
// already shows an overlay. Only the parts on top fade in, all over the same PopupFadeDuration, so
// they finish together.
void View::OnOpenForStoryFromExplore(MetaContracts::IMetaPlaceProvider& provider, int storyListIndex) {
    _forcedLockedDisplayIndex = -1;
    BeginOpening(provider);
    SetCloseButtonUsable(true, true);
    SpawnCards(&provider, StartPageForStory(provider, storyListIndex), storyListIndex);
    SetScrollEnabled(true);
    SetGroup(_parts.overlayCanvasGroup, 1, true);
    SetGroup(_parts.popupCanvasGroup, 1, true);
    SetAlpha(_parts.placeInfoCanvasGroup, 0);
    SetCloseButtonAlpha(0);
    Activate(_parts.revealOverlay, false);
    ResetFrontCloseOverlay();
    _overlayFadeTween.Kill();
    _popupFadeTween.Kill();
    _infoTween.Kill();
    SetInputBlock(true);

    const float d = _anim->PopupFadeDuration();
    SpawnCardRevealOverlay(d);
    if (Engine::CanvasGroup* indicator = PageIndicatorGroup()) {
        indicator->SetAlpha(0);
        _indicatorTween.Kill();
        _indicatorTween = Engine::TweenAlpha(indicator, 1, d).SetEase(Engine::Ease::Linear);
    }
    // The end of the information fade lifts the input block; without an information group a
    // delayed call of equal length does it, so input cannot stay blocked for want of that part.
    auto unblock = [this] { SetInputBlock(false); };
    if (_parts.placeInfoCanvasGroup) {
        _infoTween = Engine::TweenAlpha(_parts.placeInfoCanvasGroup, 1, d).SetEase(Engine::Ease::Linear).OnComplete(unblock);
    } else {
        _infoTween = Engine::Tweens::DelayedCall(d, unblock).SetTarget(static_cast<const Engine::Object*>(this));
    }
    if (CloseButtonImage()) {
        _closeButtonTween.Kill();
        _closeButtonTween = Engine::TweenAlpha(CloseButtonImage(), 1, d).SetEase(Engine::Ease::Linear);
    }
    _isOpen = true;
}

// Only prepares the scene: popup fully visible, opaque cover on top, input and dragging off.
// Nothing here lifts the cover; PlayReverseOpenTransition has to follow.
void View::OnOpenForReverseTransition(MetaContracts::IMetaPlaceProvider& provider) {
    _forcedLockedDisplayIndex = -1;
    _isAwaitingClaim = false;
    BeginOpening(provider);
    SetCloseButtonUsable(true, false);
    SpawnCards(&provider, -1, -1);
    _overlayFadeTween.Kill();
    _popupFadeTween.Kill();
    _frontCloseOverlayTween.Kill();
    _infoTween.Kill();
    _foregroundCoverTween.Kill();
    SetGroup(_parts.overlayCanvasGroup, 1, false);
    SetGroup(_parts.popupCanvasGroup, 1, false);
    SetAlpha(_parts.placeInfoCanvasGroup, 1);
    SetCloseButtonAlpha(1);
    Activate(_parts.revealOverlay, false);
    ResetFrontCloseOverlay();
    if (Engine::Image* cover = _parts.foregroundCover) {
        cover->SetColor(WithAlpha(_currentOverlayColor, 1));
        cover->SetRaycastTarget(true);
        Activate(cover, true);
        // The cover has to be the last sibling to be drawn over the finished popup.
        cover->GetGameObject()->SetAsLastSibling();
    }
    SetScrollEnabled(false);
    SetInputBlock(true);
    // Opens the sequencer's phases; PlayReverseOpenTransition then goes through BeginZoom,
    // CompleteZoom and finally CompleteFade, in that order.
    _reverseOpenSequencer.BeginPrepare();
    _isOpen = true;
}

// Builds a separate copy of the current card and lets the transition layer fly it from
// startWorldCenter to the place of the real one, then fades the cover. When the flight cannot be
// made, the cover fades straight away, and onComplete still runs after the fade.
void View::PlayReverseOpenTransition(SelectTransitionView* transitionView, Engine::Vector3 startWorldCenter,
                                     float zoomDuration, float fadeDuration, float startScaleMultiplier,
                                     std::function<void()> onComplete) {
    // The page must lie within _places and its entry must be set, since the card's Setup
    // dereferences it below.
    const bool validPage = _currentPage >= 0 && _currentPage < static_cast<int>(_places.size()) &&
                           _places[static_cast<std::size_t>(_currentPage)];
    auto finish = [this, done = std::move(onComplete)] {
        SetInteractionBlocked(false);
        if (done) done();
    };
    if (!transitionView || !validPage || !_parts.placeCardTemplate) {
        // Nothing flies, but both zoom steps are still taken so that the sequencer passes through
        // its phases in the usual order before CompleteFade.
        _reverseOpenSequencer.BeginZoom();
        _reverseOpenSequencer.CompleteZoom();
        FadeOutForegroundCover(fadeDuration, finish);
        return;
    }

    PlaceCard* front = FindCardByDataIndex(_currentPage);
    // The cards were only just spawned, so the layout is brought up to date before world corners
    // are read from it; stale corners would land the flight in the wrong spot.
    Engine::Canvas::ForceUpdateCanvases();
    Engine::Vector3 landing = GetGameObject()->WorldPosition();
    if (front && front->BackgroundContainer()) {
        const auto corners = front->BackgroundContainer()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (0, 0) and (4, 6)
        // give (2, 3). Without a front card the view's own position is the target.
        landing = (corners[0] + corners[2]) * 0.5f;
    }

    Engine::GameObject* cardObject = _parts.placeCardTemplate->Instantiate(nullptr);
    PlaceCard* card = cardObject ? cardObject->GetComponent<PlaceCard>() : nullptr;
    if (!card) {
        if (cardObject) Engine::Object::DestroyImmediate(cardObject);
        _reverseOpenSequencer.BeginZoom();
        _reverseOpenSequencer.CompleteZoom();
        FadeOutForegroundCover(fadeDuration, finish);
        return;
    }
    const auto& place = *_places[static_cast<std::size_t>(_currentPage)];
    // _currentPage counts within the story while the provider counts over all places, hence the
    // added start index: start 10 and page 3 ask for place 13.
    const bool unlocked = _provider && _provider->IsPlaceUnlocked(_storyStartPlaceIndex + _currentPage);
    card->Setup(place, unlocked, _currentPage, _currentCardIconName);
    card->SetupInlineBorder(_borderAnim);
    card->SetDimAmount(0, _currentOverlayColor);
    card->SetupParallax(*_anim);
    if (ParallaxEffect* parallax = card->Parallax()) parallax->SetEnabled(false);
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(cardObject)) {
        rect->SetSizeDelta({_anim->CardWidth(), rect->SizeDelta().y});
    }
    _transitionCard = cardObject;

    _reverseOpenSequencer.BeginZoom();
    // The layer's callback can arrive after either object has been destroyed, so both are held
    // weakly. If the view is gone the callback stops, and onComplete is not called.
    Engine::WeakHandle<View> self(this);
    Engine::WeakHandle<SelectTransitionView> layer(transitionView);
    transitionView->PlayReverseTransition(
        card, startWorldCenter, landing, startScaleMultiplier, zoomDuration,
        [self, layer, fadeDuration, finish]() mutable {
            View* view = self.Get();
            if (!view) return;
            view->_reverseOpenSequencer.CompleteZoom();
            view->FadeOutForegroundCover(fadeDuration, [view, layer, finish] {
                // The flying card is released only after the cover has faded.
                if (SelectTransitionView* shown = layer.Get()) shown->FinishReverseTransition();
                view->_transitionCard = nullptr;
                finish();
            });
        });
}

// Sets the stage at once, then queues the sequence: fade in, scroll, caption, flip. The start page
// is the card before the new one, so that there is something to scroll from; a story's first place
// has no such card and starts on itself.
void View::OnOpenUnlock(MetaContracts::IMetaPlaceProvider& provider, int unlockedIndex) {
    const int story = provider.GetStoryIndexForPlace(unlockedIndex);
    const int start = provider.GetStoryStartPlaceIndex(story);
    // Page of the new place within its story: place 12 in a story starting at 10 is page 2, and
    // the carousel starts on page 1.
    const int u = unlockedIndex - start;
    const bool firstOfStory = u == 0;

    BeginOpening(provider);
    EnableClaimCameraProjection();
    SpawnCards(&provider, firstOfStory ? 0 : u - 1, story);

    _forcedLockedDisplayIndex = u;
    // LateUpdate needs its own copy of the page, because _forcedLockedDisplayIndex returns to -1
    // halfway through the flip while later cards still have to stay hidden.
    _unlockedPage = u;
    if (PlaceCard* card = FindCardByDataIndex(u); card && u >= 0 && u < static_cast<int>(_places.size())) {
        // The provider may already count the place as unlocked, so the card is set up as locked by
        // hand; PlayFlip sets it up again as unlocked.
        card->Setup(*_places[static_cast<std::size_t>(u)], false, u, _currentCardIconName);
    }
    for (PlaceCard* card : _cardPool) {
        if (card && card->DataIndex() > u) Coins::Parts::Group(card->GetGameObject())->SetAlpha(0);
    }
    SetInitialState();
    Engine::Canvas::ForceUpdateCanvases();
    RefreshVisibleCardRoundedMasks();
    // These two have to follow SetInitialState, which puts the information group back to 1.
    SetAlpha(_parts.placeInfoCanvasGroup, 0);
    SetAlpha(PageIndicatorGroup(), 0);
    SetCloseButtonUsable(false, false);

    // Raised before PlayFadeIn, whose callbacks test it to keep the close button hidden and the
    // input block in place.
    _isUnlockSequenceActive = true;
    PlayFadeIn();
    _isOpen = true;
    SetScrollEnabled(false);

    // Only ScrollDuration is taken from the timeline; the sequence below adds its intervals
    // itself. A change to a step's length therefore has to be made in UnlockTimeline::Make as
    // well, or the reported times drift from what is played.
    _unlockTimeline = UnlockTimeline::Make(*_anim, firstOfStory, u - _currentPage);
    const float s = _unlockTimeline.ScrollDuration;
    _unlockSequence.Kill();
    _unlockSequence = Engine::Tweens::NewSequence();
    _unlockSequence.AppendInterval(_anim->OverlayFadeDuration() + _anim->PopupFadeDuration() + _anim->UnlockInitialDelay());
    if (!firstOfStory) {
        _unlockSequence.AppendCallback([this, u, s] {
            _isScrollDrivenTransitionActive = false;
            SnapToPage(u, true, s);
            // Cards before the new one dim fully and lose their background over the same time as
            // the scroll, so both end together.
            for (PlaceCard* card : _cardPool) {
                if (!card || card->DataIndex() >= u) continue;
                card->FadeDimAmount(1, _currentOverlayColor, s);
                card->FadeBackgroundAlpha(0, s);
            }
        });
        _unlockSequence.AppendInterval(s + _anim->UnlockScrollEndDelay());
    }
    // Also sent for a story's first place, where no scroll took place; listeners get the global
    // place index, not the page.
    _unlockSequence.AppendCallback([this, unlockedIndex] { CarouselView::OnScrolledToUnlockedCard.Invoke(unlockedIndex); });
    _unlockSequence.AppendCallback([this, firstOfStory, q = start + u] {
        const float info = _anim->InfoFadeDuration();
        if (_parts.unlockedText) {
            _parts.unlockedText->SetText(Localized(firstOfStory ? FIRST_UNLOCK_KEY : UNLOCK_KEY));
            _parts.unlockedText->SetColor(_parts.textColors[q], 0);
        }
        _infoTween.Kill();
        // Runs after the information has faded out, so that the two texts do not overlap. With no
        // information group the caption starts at once.
        auto showCaption = [this, info] {
            Engine::CanvasGroup* caption = _parts.unlockedTextCanvasGroup;
            if (!caption) return;
            caption->GetGameObject()->SetActive(true);
            caption->SetAlpha(0);
            _captionTween.Kill();
            _captionTween = Engine::TweenAlpha(caption, 1, info).SetEase(Engine::Ease::Linear);
        };
        if (_parts.placeInfoCanvasGroup) {
            _infoTween = Engine::TweenAlpha(_parts.placeInfoCanvasGroup, 0, info).SetEase(Engine::Ease::Linear).OnComplete(showCaption);
        } else {
            showCaption();
        }
    });
    // Two info fades, one for the information going out and one for the caption coming in,
    // followed by the pause.
    _unlockSequence.AppendInterval(2 * _anim->InfoFadeDuration() + _anim->UnlockPauseBeforeFlip());
    _unlockSequence.AppendCallback([this, u, unlockedIndex] { PlayFlip(u, unlockedIndex); });
    _unlockSequence.SetTarget(static_cast<const Engine::Object*>(this));
}

void View::LateUpdate() {
    // Places after the new one stay invisible for the whole unlock opening, also on cards the scroll recycles.
    if (!_isUnlockSequenceActive && !_isAwaitingClaim) return;
    const int unlockedPage = _unlockedPage;
    for (PlaceCard* card : _cardPool) {
        if (card && card->DataIndex() > unlockedPage) Coins::Parts::Group(card->GetGameObject())->SetAlpha(0);
    }
}

// The angle is stored even when the card is null, because the flip tweens read their current value
// back from _flipAngle.
void View::SetFlipAngle(PlaceCard* card, float degrees) {
    _flipAngle = degrees;
    if (Engine::RectTransform* rect = card ? Engine::RectTransform::Of(card->GetGameObject()) : nullptr) {
        rect->SetLocalRotation(AboutY(degrees));
    }
}

// Turns the card in two halves of h seconds. The first goes to 90 degrees, where the card is
// edge-on and its content can be swapped unseen; the second brings the unlocked face round to 0.
// Without a card the flip is skipped and the claim is offered directly.
void View::PlayFlip(int page, int placeIndex) {
    SetInputBlock(true);
    PlaceCard* card = FindCardByDataIndex(page);
    const float h = _anim->UnlockFlipHalfDuration();
    if (_parts.unlockedTextCanvasGroup) {
        _captionTween.Kill();
        // Lasts 2 * h, the length of both halves, so the caption is gone when the flip ends.
        _captionTween = Engine::TweenAlpha(_parts.unlockedTextCanvasGroup, 0, 2 * h).SetEase(Engine::Ease::Linear);
    }
    if (!card) {
        _forcedLockedDisplayIndex = -1;
        ShowClaimInformation(placeIndex);
        return;
    }
    card->SetGlowAlpha(0);
    // The card is held weakly, and each tween step looks it up again in case it has been destroyed
    // meanwhile.
    Engine::WeakHandle<PlaceCard> target(card);
    _flipTween.Kill();
    _flipTween =
        Engine::Tweens::To([this] { return _flipAngle; }, [this, target](float a) { SetFlipAngle(target.Get(), a); },
                           90.0f, h)
            .SetEase(Engine::Ease::InCubic)
            .SetTarget(static_cast<const Engine::Object*>(card))
            .OnComplete([this, target, page, placeIndex, h] {
                PlaceCard* turned = target.Get();
                if (!turned) return;
                Engine::CanvasGroup* group = Coins::Parts::Group(turned->GetGameObject());
                // Hidden while the content is replaced and the layout recomputed; the alpha
                // returns to 1 once the card stands at its new angle.
                group->SetAlpha(0);
                _forcedLockedDisplayIndex = -1;
                if (page >= 0 && page < static_cast<int>(_places.size())) {
                    turned->Setup(*_places[static_cast<std::size_t>(page)], true, page, std::string());
                }
                turned->SetupParallax(*_anim);
                turned->SetDimAmount(0, _currentOverlayColor);
                // Jumps from 90 to -90, both edge-on, so the jump cannot be seen. Going on from
                // -90 to 0 keeps the direction of turn and ends with the face unmirrored; the next
                // tween starts from this value.
                SetFlipAngle(turned, -90);
                Engine::Canvas::ForceUpdateCanvases();
                group->SetAlpha(1);
                _flipTween = Engine::Tweens::To([this] { return _flipAngle; },
                                                [this, target](float a) { SetFlipAngle(target.Get(), a); }, 0.0f, h)
                                 .SetEase(Engine::Ease::OutCubic)
                                 .SetTarget(static_cast<const Engine::Object*>(turned))
                                 .OnComplete([this, placeIndex] { ShowClaimInformation(placeIndex); });
            });
}

void View::ShowClaimInformation(int placeIndex) {
    SetInputBlock(false);
    Activate(_parts.unlockedTextCanvasGroup, false);
    const float h = _anim->UnlockFlipHalfDuration();
    // placeIndex is global and cards are found by page, so the story's start is subtracted: place
    // 12 with start 10 is page 2.
    if (PlaceCard* card = FindCardByDataIndex(placeIndex - _storyStartPlaceIndex)) card->FadeGlow(1, h);
    const int q = placeIndex;
    const Engine::Color text = _parts.textColors[q];
    // Null without a provider or for an index outside its range; the title and description are
    // then left blank.
    const MetaContracts::PlaceDefinition* place =
        _provider && q >= 0 && q < _provider->PlaceCount() ? &_provider->GetPlace(q) : nullptr;
    if (_parts.titleText) {
        _parts.titleText->Enable();
        _parts.titleText->SetText(place ? Localized(place->LocalizationKey) : std::string());
        _parts.titleText->SetColor(text, 0);
    }
    if (_parts.descriptionText) {
        _parts.descriptionText->Enable();
        _parts.descriptionText->SetText(place ? Localized(place->DescriptionLocalizationKey) : std::string());
        _parts.descriptionText->SetColor(text, 0);
    }
    if (_parts.readMoreText) _parts.readMoreText->SetColor(text, 0);
    if (_parts.selectButtonText) {
        _parts.selectButtonText->SetText(Localized(CLAIM_KEY));
        _parts.selectButtonText->SetColor(_parts.selectButtonActiveTextColors[q], 0);
    }
    if (_parts.selectButton) {
        _parts.selectButton->GetGameObject()->SetActive(true);
        _parts.selectButton->SetButtonEnabled(true);
    }
    if (_parts.lockedInfoContainer) _parts.lockedInfoContainer->SetActive(false);
    if (_parts.selectButtonImage) _parts.selectButtonImage->SetColor(_parts.selectButtonActiveColors[q]);

    // Hands over from playing the unlock to waiting for the claim. Both flags change in one step,
    // so LateUpdate keeps hiding the later cards without a gap.
    auto awaitClaim = [this] {
        _isUnlockSequenceActive = false;
        _isAwaitingClaim = true;
        SetInputBlock(false);
    };
    _infoTween.Kill();
    if (_parts.placeInfoCanvasGroup) {
        _parts.placeInfoCanvasGroup->SetAlpha(0);
        _infoTween = Engine::TweenAlpha(_parts.placeInfoCanvasGroup, 1, _anim->InfoFadeDuration())
                         .SetEase(Engine::Ease::Linear)
                         .OnComplete(awaitClaim);
    } else {
        awaitClaim();
    }
}

// --- closings ---

void View::BeginClosing() {
    // Common start of the closings. The unlock sequence and the flip are stopped before their
    // flags are cleared, otherwise a pending step could still bring up the claim on a closing
    // popup.
    _isOpen = false;
    SetInputBlock(true);
    ResetReadMoreLayoutImmediate();
    _unlockSequence.Kill();
    _flipTween.Kill();
    _isUnlockSequenceActive = false;
    _isAwaitingClaim = false;
}

// The reverse of PlayFadeIn: the overlay rises, the popup is switched off behind it, the overlay
// falls. Each half takes CloseFadeDuration, so at 0.2 onComplete runs after 0.4 seconds.
void View::PlayCloseTransition(std::function<void()> onComplete) {
    BeginClosing();
    OpenedPopups::PopupClosed(PopupNames::MetaPopup);
    _overlayFadeTween.Kill();
    _popupFadeTween.Kill();
    const float d = _anim->CloseFadeDuration();
    auto finish = [this, done = std::move(onComplete)] {
        Activate(_parts.revealOverlay, false);
        // The projection goes back only now, when the popup can no longer be seen, and before the
        // caller's callback runs.
        RestoreClaimCameraProjection();
        if (done) done();
    };
    auto hidePopup = [this, d, finish] {
        SetAlpha(_parts.popupCanvasGroup, 0);
        SetAlpha(_parts.overlayCanvasGroup, 0);
        if (_parts.revealOverlay) {
            _popupFadeTween = Engine::TweenAlpha(_parts.revealOverlay, 0, d).SetEase(Engine::Ease::Linear).OnComplete(finish);
        } else {
            _popupFadeTween = Engine::Tweens::DelayedCall(d, finish).SetTarget(static_cast<const Engine::Object*>(this));
        }
    };
    if (_parts.revealOverlay) {
        // The overlay was deactivated when the opening ended, so it is made transparent and
        // switched on again before it can rise.
        _parts.revealOverlay->SetColor(WithAlpha(_currentOverlayColor, 0));
        Activate(_parts.revealOverlay, true);
        _overlayFadeTween = Engine::TweenAlpha(_parts.revealOverlay, 1, d).SetEase(Engine::Ease::Linear).OnComplete(hidePopup);
    } else {
        _overlayFadeTween = Engine::Tweens::DelayedCall(d, hidePopup).SetTarget(static_cast<const Engine::Object*>(this));
    }
}

// Fades a single overlay in and leaves it there, popup still beneath it; the next opening removes
// it through ResetFrontCloseOverlay. Without that overlay onComplete runs before this returns.
void View::PlayFrontCloseTransition(std::function<void()> onComplete) {
    BeginClosing();
    OpenedPopups::PopupClosed(PopupNames::MetaPopup);
    _popupFadeTween.Kill();
    _frontCloseOverlayTween.Kill();
    Engine::Image* overlay = _parts.frontCloseOverlay;
    if (!overlay) {
        RestoreClaimCameraProjection();
        if (onComplete) onComplete();
        return;
    }
    SetFrontCloseOverlayColor(_currentOverlayColor, 0);
    Activate(overlay, true);
    overlay->GetGameObject()->SetAsLastSibling();
    _frontCloseOverlayTween = Engine::TweenAlpha(overlay, 1, _anim->CloseFadeDuration())
                                  .SetEase(Engine::Ease::Linear)
                                  .OnComplete([this, done = std::move(onComplete)] {
                                      RestoreClaimCameraProjection();
                                      if (done) done();
                                  });
}

// Lets the transition layer zoom the chosen card while the information and page indicator fade
// out. With a layer its callback ends the closing; without one the end of the fade sequence does.
void View::PlaySelectTransition(int placeIndex, SelectTransitionView* transitionView, std::function<void()> onComplete) {
    BeginClosing();
    _selectTransitionSequence.Kill();
    SetCloseButtonUsable(false, false);
    PlaceCard* card = FindCardByDataIndex(placeIndex - _storyStartPlaceIndex);
    // finish is copied into several callbacks; the shared pointer lets all copies refer to the one
    // stored function.
    auto shared = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto finish = [this, shared] {
        OpenedPopups::PopupClosed(PopupNames::MetaPopup);
        RestoreClaimCameraProjection();
        if (*shared) (*shared)();
    };
    // With no card for this place there is nothing to zoom, so the closing completes at once,
    // without any fade.
    if (!card) {
        finish();
        return;
    }
    if (transitionView) {
        card->FadeGlow(0, _anim->InfoFadeDuration());
        Engine::WeakHandle<View> self(this);
        transitionView->PlayTransition(card->BackgroundContainer(), _parts.overlayCanvasGroup, [self, finish] {
            // If the view has been destroyed during the zoom, finish is skipped and the caller's
            // onComplete with it.
            if (self.Get()) finish();
        });
    }
    // The pooled cards vanish only after the layer has been given the chosen card's container, and
    // from then on the layer alone shows the card.
    for (PlaceCard* pooled : _cardPool) {
        if (pooled) Coins::Parts::Group(pooled->GetGameObject())->SetAlpha(0);
    }
    const float d = _anim->SelectFadeDuration();
    _selectTransitionSequence = Engine::Tweens::NewSequence();
    if (_parts.placeInfoCanvasGroup) {
        _selectTransitionSequence.Append(Engine::TweenAlpha(_parts.placeInfoCanvasGroup, 0, d).SetEase(Engine::Ease::Linear));
    } else {
        // The interval takes the place of the missing fade, so the indicator's Join below still
        // has a step of length d to run alongside.
        _selectTransitionSequence.AppendInterval(d);
    }
    if (Engine::CanvasGroup* indicator = PageIndicatorGroup()) {
        _selectTransitionSequence.Join(Engine::TweenAlpha(indicator, 0, d).SetEase(Engine::Ease::Linear));
    }
    const bool withLayer = transitionView != nullptr;
    _selectTransitionSequence.AppendCallback([this, withLayer, finish] {
        SetAlpha(_parts.popupCanvasGroup, 0);
        // With a layer this step only hides the popup; calling finish here too would run the
        // completion twice.
        if (!withLayer) finish();
    });
    _selectTransitionSequence.SetTarget(static_cast<const Engine::Object*>(this));
}

}  // namespace Lexaline::Meta::Popup
