#pragma once
// What the place popup's controller drives: the popup view (the carousel of one story's place cards with its
// openings and closings) and the safe-area layer that carries the close button, plus the phase machine of the
// long-press opening.
//
// Openings (each registers the popup as MetaPopup and spawns the cards): OnOpen on the current place, OnOpenForStory
// on a story, OnOpenForStoryFromExplore continuing the explore screen's front close, OnOpenUnlock playing the
// unlock-and-claim sequence of a place index, OnOpenForReverseTransition preparing the long-press zoom that
// PlayReverseOpenTransition plays. Closings: PlayCloseTransition (plain), PlayFrontCloseTransition (hands over to the
// explore screen, its overlay left opaque) and PlaySelectTransition (the selection zoom); each calls its action once
// at its end. The select transition view may be null: every path has a form without it.
//
// ReverseOpenSequencer moves Idle -> Prepared -> Zooming -> FadingIn -> Ready; each move happens only from its
// named phase, so a call in any other phase changes nothing. Main thread.

#include <functional>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Notification.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"

namespace Engine {
class Image;
}

namespace Lexaline::Meta::Popup {

class SelectTransitionView;

class IView {
public:
    virtual ~IView() = default;
    // The select button of the front card, with its place index.
    virtual Engine::Notification<int>& OnPlaceSelected() = 0;
    // The unlock opening's carousel has reached the unlocked card (its place index).
    virtual Engine::Notification<int>& OnScrolledToUnlockedCard() = 0;
    // The description was expanded for the viewed place (its place index).
    virtual Engine::Notification<int>& OnReadMoreExpanded() = 0;
    // The safe-area close button's image, faded, coloured and moved by the view; may be null.
    virtual void SetCloseButtonImage(Engine::Image* closeButtonImage) = 0;
    virtual void OnOpen(MetaContracts::IMetaPlaceProvider& provider) = 0;
    virtual void OnOpenForStory(MetaContracts::IMetaPlaceProvider& provider, int storyListIndex) = 0;
    virtual void OnOpenForStoryFromExplore(MetaContracts::IMetaPlaceProvider& provider, int storyListIndex) = 0;
    virtual void OnOpenUnlock(MetaContracts::IMetaPlaceProvider& provider, int unlockedIndex) = 0;
    virtual void OnOpenForReverseTransition(MetaContracts::IMetaPlaceProvider& provider) = 0;
    virtual void PlayReverseOpenTransition(SelectTransitionView* transitionView, Engine::Vector3 startWorldCenter,
                                           float zoomDuration, float fadeDuration, float startScaleMultiplier,
                                           std::function<void()> onComplete) = 0;
    virtual void PlayCloseTransition(std::function<void()> onComplete) = 0;
    virtual void PlayFrontCloseTransition(std::function<void()> onComplete) = 0;
    virtual void PlaySelectTransition(int placeIndex, SelectTransitionView* transitionView,
                                      std::function<void()> onComplete) = 0;
};

namespace SafeArea {

class IView {
public:
    virtual ~IView() = default;
    // The close button, and the back key in any frame it goes down.
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual Engine::Image* CloseButtonImage() const = 0;
};

}  // namespace SafeArea

enum class ReverseOpenPhase : int { Idle = 0, Prepared = 1, Zooming = 2, FadingIn = 3, Ready = 4 };

class ReverseOpenSequencer {
public:
    ReverseOpenPhase Phase() const { return _phase; }
    void BeginPrepare() { _phase = ReverseOpenPhase::Prepared; }
    void BeginZoom() { Move(ReverseOpenPhase::Prepared, ReverseOpenPhase::Zooming); }
    void CompleteZoom() { Move(ReverseOpenPhase::Zooming, ReverseOpenPhase::FadingIn); }
    void CompleteFade() { Move(ReverseOpenPhase::FadingIn, ReverseOpenPhase::Ready); }
    void Reset() { _phase = ReverseOpenPhase::Idle; }
    bool IsInteractionBlocked() const { return _phase != ReverseOpenPhase::Idle && _phase != ReverseOpenPhase::Ready; }
    bool IsUiVisible() const { return _phase == ReverseOpenPhase::FadingIn || _phase == ReverseOpenPhase::Ready; }
    bool IsZoomComplete() const { return IsUiVisible(); }

private:
    void Move(ReverseOpenPhase from, ReverseOpenPhase to) {
        if (_phase == from) _phase = to;
    }

    ReverseOpenPhase _phase = ReverseOpenPhase::Idle;
};

}  // namespace Lexaline::Meta::Popup
