#pragma once
// SelectTransitionView: the full-screen layer that plays the two card zooms of the meta screens.
//
// Forward (PlayTransition): the selected card's background container moves into the layer (keeping its place on
// screen) and grows, linearly over SelectScaleDuration, to the scale s at which it fills the layer's height, moving to
// the centre; when s x its width is still below the layer's width it is widened to W / s at the same time, and a
// parallax-zoomed artwork goes back to scale 1. Then, when s > 1 and the "FrameImage" child is active, the frame
// flares to 1.6 in s x d x 0.6 / (s - 1) seconds and the zoom holds SelectHoldDuration. Then the popup's overlay is
// cleared and the layer fades out over CloseFadeDuration on unscaled time before onComplete is called.
//
// Reverse (PlayReverseTransition): a card made for it starts at the size where its background covers the layer's
// height (times a start factor) around a start point (the layer's centre for the zero point) and shrinks into its
// carousel slot; FinishReverseTransition destroys it and hides the layer. A reverse zoom kills every running tween
// of the layer first; a forward zoom kills only the previous forward zoom.
//
// Every tween is linked to the view and killed on destroy, so no callback reaches a destroyed view. Main thread only.

#include <functional>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Fwd.h"

namespace Engine {
class RectTransform;
class CanvasGroup;
}  // namespace Engine

namespace Lexaline::AnimationConstants {
class MetaPopupAnimationConstants;
}

namespace Lexaline::Meta::Popup {

class PlaceCard;

// The numbers of a forward zoom.
struct SelectZoomPlan {
    static constexpr float FRAME_SCALE_MULTIPLIER = 1.6f;

    float Scale = 1;        // s: the card fills the layer's height
    float TargetWidth = 0;  // w: W / s when s x width < W, else the current width
    bool Widen = false;     // w exceeds the current width
    bool Flare = false;     // s > 1 and an active frame
    float FlareDuration = 0;

    static SelectZoomPlan Make(Engine::Vector2 layerSize, Engine::Vector2 cardSize, float cardScaleY,
                               float scaleDuration, bool hasActiveFrame);
};

class SelectTransitionView : public Engine::Component {
public:
    // Template parts and the injected durations.
    void SetCardContainer(Engine::RectTransform* container) { _cardContainer = container; }
    void SetCanvasGroup(Engine::CanvasGroup* group) { _canvasGroup = group; }
    void SetAnimationConstants(const AnimationConstants::MetaPopupAnimationConstants* anim) { _anim = anim; }
    // Injects the durations from the context when the layer is spawned by its factory.
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);

    // Hides the card container.
    void Initialize();
    void PlayTransition(Engine::RectTransform* sourceCard, Engine::CanvasGroup* overlayCanvasGroup,
                        std::function<void()> onComplete);
    void PlayReverseTransition(PlaceCard* transitionCard, Engine::Vector3 startWorldCenter,
                               Engine::Vector3 backgroundWorldLandingPosition, float startScaleMultiplier,
                               float zoomDuration, std::function<void()> onZoomComplete);
    void FinishReverseTransition();

    Engine::RectTransform* CardContainer() const { return _cardContainer; }
    Engine::CanvasGroup* Group() const { return _canvasGroup; }
    PlaceCard* ActiveReverseCard() const;
    bool IsZooming() const { return _sequence.IsActive(); }
    bool IsFadingOut() const { return _fadeOutTween.IsActive(); }
    bool IsReverseZooming() const { return _reverseSequence.IsActive(); }
    // The plan of the last forward zoom.
    const SelectZoomPlan& LastPlan() const { return _lastPlan; }

protected:
    void OnDestroy() override;

private:
    void ClearContainer();
    void ShowLayer();
    void DestroyReverseCard();

    Engine::RectTransform* _cardContainer = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    const AnimationConstants::MetaPopupAnimationConstants* _anim = nullptr;
    Engine::Sequence _sequence;
    Engine::Tween _fadeOutTween;
    Engine::Sequence _reverseSequence;
    Engine::GameObject* _activeReverseCard = nullptr;  // owned by the layer until finished
    SelectZoomPlan _lastPlan;
};

}  // namespace Lexaline::Meta::Popup
