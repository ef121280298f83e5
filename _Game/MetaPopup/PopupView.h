#pragma once
// The place popup's view: the place carousel (CarouselView) with the popup's five openings, its unlock-and-claim
// sequence and its three closings.
//
// Openings register the popup (MetaPopup), reset the read-more layout and spawn the cards:
// - OnOpen / OnOpenForStory: the plain appearance (reveal overlay up over OverlayFadeDuration, the popup shown under
//   it, the overlay down over PopupFadeDuration, the close button fading in);
// - OnOpenForStoryFromExplore: the popup is visible at once over the explore screen's overlay; a "CardRevealOverlay"
//   in the overlay colour fades off the cards while the page indicator, the place information and the close button
//   fade in (PopupFadeDuration);
// - OnOpenForReverseTransition + PlayReverseOpenTransition: the popup is built under an opaque foreground cover, a
//   transition card flies from the home background into the front card's slot (select transition layer), then the
//   cover fades; without a layer or a valid page the cover fades at once. The phases follow ReverseOpenSequencer.
// - OnOpenUnlock: the camera's projection turns perspective, the carousel starts on the card before the new one (on
//   it for a story's first place), the new card shows its back, later cards are invisible, and UnlockTimeline runs:
//   scroll to it (earlier cards dim out), the "new place" (or "first place") caption, then the card flips to its face
//   and the select button offers the claim. During the whole opening the close button is hidden and dragging is off.
// Closings (each ends the unlock, blocks input and resets the read-more layout): PlayCloseTransition (the registry
// entry removed at once, reveal overlay up and down over CloseFadeDuration), PlayFrontCloseTransition (the entry
// removed at once, the front-close overlay left opaque for the explore screen) and PlaySelectTransition (the entry
// removed when the zoom completes). Every closing and the view's destruction put the camera back to orthographic,
// also when the camera was destroyed meanwhile.
//
// Tweens are linked to the view, killed before they are replaced and when the view goes. Main thread.

#include <functional>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Tween/Tween.h"
#include "_Game/MetaCarousel/CarouselView.h"
#include "_Game/MetaPopup/PopupContracts.h"

namespace Engine {
class Camera;
}

namespace Lexaline::AnimationConstants {
class MetaPopupAnimationConstants;
}

namespace Lexaline::Meta::Popup {

// The camera's projection as the popup sets it, on the camera's object (the frame renderer draws every camera
// orthographically; this is the scene's record of the choice).
class CameraProjection : public Engine::Component {
public:
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    // True unless the camera's object carries a projection set to perspective.
    static bool IsOrthographic(const Engine::Camera* camera);

private:
    bool _orthographic = true;
};

// When the steps of the unlock sequence happen, in seconds after its start.
struct UnlockTimeline {
    bool FirstOfStory = false;
    float ScrollStart = 0;     // b (a story's later place only)
    float ScrollDuration = 0;  // s
    float ScrolledToCard = 0;  // d
    float Caption = 0;         // e
    float FlipStart = 0;       // g
    float FlipEdge = 0;        // the card edge-on: its face is set up
    float FlipEnd = 0;         // the card faces the player again

    static UnlockTimeline Make(const AnimationConstants::MetaPopupAnimationConstants& anim, bool firstOfStory,
                               int pagesToScroll);
};

class View : public CarouselView, public IView {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { CarouselView::Resolve(in); }

    Engine::Notification<int>& OnPlaceSelected() override { return CarouselView::OnPlaceSelected; }
    Engine::Notification<int>& OnScrolledToUnlockedCard() override { return CarouselView::OnScrolledToUnlockedCard; }
    Engine::Notification<int>& OnReadMoreExpanded() override { return CarouselView::OnReadMoreExpanded; }
    void SetCloseButtonImage(Engine::Image* closeButtonImage) override {
        CarouselView::SetCloseButtonImage(closeButtonImage);
    }

    void OnOpen(MetaContracts::IMetaPlaceProvider& provider) override;
    void OnOpenForStory(MetaContracts::IMetaPlaceProvider& provider, int storyListIndex) override;
    void OnOpenForStoryFromExplore(MetaContracts::IMetaPlaceProvider& provider, int storyListIndex) override;
    void OnOpenUnlock(MetaContracts::IMetaPlaceProvider& provider, int unlockedIndex) override;
    void OnOpenForReverseTransition(MetaContracts::IMetaPlaceProvider& provider) override;
    void PlayReverseOpenTransition(SelectTransitionView* transitionView, Engine::Vector3 startWorldCenter,
                                   float zoomDuration, float fadeDuration, float startScaleMultiplier,
                                   std::function<void()> onComplete) override;
    void PlayCloseTransition(std::function<void()> onComplete) override;
    void PlayFrontCloseTransition(std::function<void()> onComplete) override;
    void PlaySelectTransition(int placeIndex, SelectTransitionView* transitionView,
                              std::function<void()> onComplete) override;

    // State for tests and the demo.
    const ReverseOpenSequencer& ReverseOpen() const { return _reverseOpenSequencer; }
    bool IsUnlockSequenceActive() const { return _isUnlockSequenceActive; }
    bool IsAwaitingClaim() const { return _isAwaitingClaim; }
    int ForcedLockedDisplayIndex() const { return _forcedLockedDisplayIndex; }
    bool IsClaimCameraProjectionActive() const { return _claimCameraProjectionActive; }
    const UnlockTimeline& LastUnlockTimeline() const { return _unlockTimeline; }
    // The flip's angle about y of the unlocked card, in degrees.
    float FlipAngle() const { return _flipAngle; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BeginOpening(MetaContracts::IMetaPlaceProvider& provider);
    int StartPageForStory(MetaContracts::IMetaPlaceProvider& provider, int storyListIndex) const;
    void SetCloseButtonUsable(bool enabled, bool takesTouches);
    void SetCloseButtonAlpha(float alpha);
    void SetInputBlock(bool active);
    void SetScrollEnabled(bool enabled);
    void SetInitialState();
    void PlayFadeIn();
    void SpawnCardRevealOverlay(float duration);
    void ResetFrontCloseOverlay();
    void SetFrontCloseOverlayColor(Engine::Color color, float alpha);
    void FadeOutForegroundCover(float fadeDuration, std::function<void()> onComplete);
    void EnableClaimCameraProjection();
    void RestoreClaimCameraProjection();
    void RefreshVisibleCardRoundedMasks();
    void BeginClosing();
    void KillTransitionTweens();
    void PlayFlip(int page, int placeIndex);
    void ShowClaimInformation(int placeIndex);
    Engine::CanvasGroup* PageIndicatorGroup() const;
    void SetFlipAngle(PlaceCard* card, float degrees);

    Engine::Tween _overlayFadeTween, _popupFadeTween, _frontCloseOverlayTween, _foregroundCoverTween, _infoTween,
        _closeButtonTween, _indicatorTween, _captionTween, _flipTween, _glowDelay;
    Engine::Sequence _selectTransitionSequence, _unlockSequence;
    Engine::WeakHandle<Engine::Camera> _claimCamera;
    bool _claimCameraProjectionActive = false;
    ReverseOpenSequencer _reverseOpenSequencer;
    UnlockTimeline _unlockTimeline;
    float _flipAngle = 0;
    int _unlockedPage = -1;  // the page of the unlock opening's new place
    Engine::GameObject* _transitionCard = nullptr;  // made for the reverse zoom; the layer destroys it
};

}  // namespace Lexaline::Meta::Popup
