#pragma once
// CarouselView: the carousel of the place popup. It shows the places of one story as a horizontal row of pooled
// PlaceCards in the engine's scroll view, with the page indicator and the place information below: the title, the
// description with its read-more toggle and the select button, or for a locked place a progress bar and a
// levels-left text. The popup's view (its openings, the unlock flip and the closings) derives from this class and
// uses its parts, state and operations; this class does nothing by itself until SpawnCards has run.
//
// Guarantees:
// - At most POOL_SIZE (5) card objects exist, whatever the number of places: scrolling moves them to other pages
//   (RecycleCards). A pooled card is set up again only when the page it must show changes, so its artwork is not
//   reloaded while it keeps its page. The centre page of the window rounds halves to even.
// - Every scroll movement (OnScrollValueChanged) and every step of a snap tween re-scales, dims and un-glows the
//   cards by their distance from the viewport centre; exactly the front card's parallax runs.
// - A drag moves the carousel at most one page, and only once the pointer went DragThreshold pixels sideways
//   (ScrollSnapHelper); while the description is expanded it cannot leave the unlocked pages.
// - The levels-left count of a locked place counts from the player's current level index, the same number the
//   explore screen shows.
// - Every tween handle is killed before it is replaced and when the view is destroyed; tweens are linked to the view,
//   so no callback reaches a destroyed view.
// Main thread only.
//
//   auto tree = BuildCarouselViewTree(parent);            // CarouselViewTemplate.h
//   auto* view = tree.root->AddComponent<MyPopupView>();  // derives from CarouselView
//   view->SetParts(tree.parts); view->SetAnimationConstants(&anim, &border); view->Initialize();
//   view->SpawnCards(&provider, -1, -1);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Fwd.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Fwd.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/MetaCarousel/CarouselMath.h"
#include "_Game/MetaContracts/PlaceDefinition.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Lexaline::AnimationConstants {
class MetaPlaceCardBorderAnimationConstants;
class MetaPopupAnimationConstants;
}  // namespace Lexaline::AnimationConstants

namespace Lexaline::BetterComponents {
class MyButton;
class MyText;
}  // namespace Lexaline::BetterComponents

namespace Lexaline::CommonComponents {
class ProgressBar;
}

namespace Lexaline::MetaContracts {
class IMetaPlaceProvider;
}

namespace Lexaline::Player {
class IPlayerLevelDataProvider;
}

namespace Lexaline::Meta::Popup {

class PageIndicator;
class PlaceCard;
class ScrollSnapHelper;

class CarouselView : public Engine::Component {
public:
    static constexpr const char* LOCKED_KEY = "lexaline_meta_locked";
    static constexpr const char* SELECT_LOCKED_KEY = "lexaline_meta_select_locked";
    static constexpr const char* LEVELS_LEFT_KEY = "lexaline_meta_levels_left";
    static constexpr const char* LEVEL_REPLACEMENT_KEY = "<number>";
    static constexpr const char* UNLOCK_KEY = "lexaline_meta_new_place";
    static constexpr const char* FIRST_UNLOCK_KEY = "lexaline_meta_first_place";
    static constexpr const char* CLAIM_KEY = "lexaline_meta_claim";
    static constexpr const char* READ_MORE_KEY = "lexaline_meta_read_more";
    static constexpr const char* SHOW_LESS_KEY = "lexaline_meta_show_less";
    static constexpr int POOL_SIZE = CarouselPaging::POOL_SIZE;
    static constexpr int POOL_HALF = CarouselPaging::POOL_HALF;

    // The view template's parts (any may be missing unless said otherwise). They are children of the view, so they
    // live as long as it does; the card template is instantiated under the content.
    struct Parts {
        // popup layers
        Engine::CanvasGroup* overlayCanvasGroup = nullptr;
        Engine::CanvasGroup* popupCanvasGroup = nullptr;
        Engine::Image* overlayImage = nullptr;  // the tinted backdrop
        Engine::Image* revealOverlay = nullptr;
        Engine::Image* frontCloseOverlay = nullptr;
        Engine::Image* foregroundCover = nullptr;
        Engine::Image* selectButtonImage = nullptr;
        Engine::GameObject* inputBlock = nullptr;  // swallows every touch while active
        // scroll (the scroll view and its content are required)
        Engine::ScrollRect* scrollRect = nullptr;
        Engine::RectTransform* content = nullptr;
        Engine::TemplatePtr placeCardTemplate;  // its root carries a PlaceCard
        PageIndicator* pageIndicator = nullptr;
        // place info
        Engine::CanvasGroup* placeInfoCanvasGroup = nullptr;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* descriptionText = nullptr;
        BetterComponents::MyButton* selectButton = nullptr;
        BetterComponents::MyText* selectButtonText = nullptr;
        // locked info
        Engine::GameObject* lockedInfoContainer = nullptr;
        CommonComponents::ProgressBar* progressBar = nullptr;
        BetterComponents::MyText* levelsLeftText = nullptr;
        Engine::CanvasGroup* unlockedTextCanvasGroup = nullptr;
        BetterComponents::MyText* unlockedText = nullptr;
        // read more
        Engine::RectTransform* cardHolderRoot = nullptr;
        Engine::RectTransform* pageIndicatorRoot = nullptr;
        Engine::RectTransform* titleRoot = nullptr;
        Engine::RectTransform* descriptionMaskRoot = nullptr;
        Engine::CanvasGroup* selectButtonCanvasGroup = nullptr;
        BetterComponents::MyButton* readMoreButton = nullptr;
        BetterComponents::MyText* readMoreText = nullptr;
        Engine::CanvasGroup* readMoreCanvasGroup = nullptr;
        BetterComponents::MyButton* descriptionTapButton = nullptr;
        // per-place colours, by place index
        Art::PlaceIndexColorDict textColors, overlayColors, closeButtonColors, pageIndicatorColors,
            selectButtonActiveColors, selectButtonActiveTextColors, selectButtonInactiveColors,
            selectButtonInactiveTextColors;
    };

    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    // The injected constants (both required before Initialize) and the player's level (required for locked places;
    // without one the count starts from level 1). Resolve injects all three from the view's context.
    void SetAnimationConstants(const AnimationConstants::MetaPopupAnimationConstants* anim,
                               const AnimationConstants::MetaPlaceCardBorderAnimationConstants* borderAnim);
    void SetPlayerLevelDataProvider(const Player::IPlayerLevelDataProvider* playerLevelData) {
        _playerLevelDataProvider = playerLevelData;
    }
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);

    // The view's events: the front place's index when select is pressed; the unlocked place's index once the unlock
    // opening reached it (raised by the derived view); the viewed place's index when its description expands.
    Engine::Notification<int> OnPlaceSelected;
    Engine::Notification<int> OnScrolledToUnlockedCard;
    Engine::Notification<int> OnReadMoreExpanded;

    // The safe-area close button's image (none allowed), faded, coloured and moved by the view.
    void SetCloseButtonImage(Engine::Image* closeButtonImage);
    Engine::Image* CloseButtonImage() const { return _closeButtonImage.Get(); }

    // Wires the select, read-more and description buttons and the scroll view's value change, and gives the
    // constants to the ScrollSnapHelper beside the scroll view. Dismiss (also run when the view is destroyed)
    // removes the four handlers.
    void Initialize();
    void Dismiss();

    // --- Carousel ---
    // Builds the pool for a story (negative: the current one) on a page (negative: the current place's page), lays
    // the content out, snaps there at once and shows the page's information. The provider must outlive the view.
    void SpawnCards(MetaContracts::IMetaPlaceProvider* provider, int startPage, int storyIndexOverride);
    // Returns the duration used (0 when not animated).
    float SnapToPage(int page, bool animated, float overrideDuration = -1);
    void UpdateCardScales();
    void RecycleCards();
    void AssignCardsToWindow(int centerPage);
    void SetupCardAtIndex(int poolSlot, int dataIndex);
    void PositionCard(Engine::RectTransform* cardRect, int dataIndex);
    // The pooled card showing the page, or none.
    PlaceCard* FindCardByDataIndex(int dataIndex) const;

    // --- Following the scroll, colours, information ---
    void OnScrollValueChanged(Engine::Vector2 normalizedPosition);
    void UpdatePageIndicatorProgress();
    void UpdateOverlayBgFromScroll();
    void UpdatePlaceInfoFromScroll();
    void TransitionPopupColors(int pageIndex, bool animated);
    void UpdatePlaceInfo(int pageIndex);
    void FlareFrontCardGlow(float duration);
    // The last page whose place is unlocked; 0 when none.
    int GetLastUnlockedDisplayPage() const;

    // --- Read more ---
    void PlayReadMoreTransition(bool expand);
    void ResetReadMoreLayoutImmediate();
    void EnsureReadMoreBaselineCached();
    void ApplyReadMorePresentation(const ReadMorePresentation& presentation);
    void ApplyReadMoreButtonRaycastPadding(bool isExpanded);
    void SetDescriptionRaycastEnabled(bool enabled);
    bool DescriptionOverflowsCollapsedMask() const;

    // --- Input ---
    // The input block is active exactly when blocked; the overlay and popup groups block touches, the scroll view is
    // enabled and the close-button image takes touches exactly when not.
    void SetInteractionBlocked(bool blocked);
    // The unlock sequence runs, the claim is awaited or the read-more animation runs.
    bool IsScrollLocked() const { return _isUnlockSequenceActive || _isAwaitingClaim || _isReadMoreSequenceActive; }
    // Called by ScrollSnapHelper.
    void OnBeginDragFromScroll();
    void OnEndDragFromScroll();
    // The button handlers (wired by Initialize).
    void HandleSelectClicked();
    void HandleReadMoreClicked();
    void HandleDescriptionTapped();

    // --- State, read-only ---
    MetaContracts::IMetaPlaceProvider* Provider() const { return _provider; }
    const std::vector<std::shared_ptr<MetaContracts::PlaceDefinition>>& Places() const { return _places; }
    int StoryStartPlaceIndex() const { return _storyStartPlaceIndex; }
    const std::string& CurrentCardIconName() const { return _currentCardIconName; }
    int CurrentPage() const { return _currentPage; }
    int PlaceCount() const { return _placeCount; }
    int PoolCount() const { return _poolCount; }
    const std::vector<PlaceCard*>& CardPool() const { return _cardPool; }
    const std::vector<Engine::RectTransform*>& CardRects() const { return _cardRects; }
    const CarouselLayout& Layout() const { return _layout; }
    int RenderedPlaceInfoPage() const { return _renderedPlaceInfoPage; }
    Engine::Color CurrentOverlayColor() const { return _currentOverlayColor; }
    bool IsOpen() const { return _isOpen; }
    bool IsScrollDrivenTransitionActive() const { return _isScrollDrivenTransitionActive; }
    bool IsReadMoreExpanded() const { return _isReadMoreExpanded; }
    bool IsReadMoreSequenceActive() const { return _isReadMoreSequenceActive; }
    bool CurrentDescriptionOverflows() const { return _currentDescriptionOverflows; }
    bool IsSnapping() const { return _snapTween.IsActive(); }
    const AnimationConstants::MetaPopupAnimationConstants* Anim() const { return _anim; }
    const AnimationConstants::MetaPlaceCardBorderAnimationConstants* BorderAnim() const { return _borderAnim; }
    // The player's current level index as the locked information counts it.
    int CurrentLevelIndex() const;

    // Counters since the view was made: card objects instantiated and card Setup calls.
    int CardsInstantiated() const { return _cardsInstantiated; }
    int CardSetups() const { return _cardSetups; }

protected:
    void OnDestroy() override;
    // Kills the carousel's own tween handles (the derived view kills its own).
    void KillCarouselTweens();
    // The content's anchored x (0 without content).
    float ContentX() const;
    void SetContentX(float x);
    Engine::Color ColorOf(const Art::PlaceIndexColorDict& colors, int placeIndex) const { return colors[placeIndex]; }

    Parts _parts;
    const AnimationConstants::MetaPopupAnimationConstants* _anim = nullptr;
    const AnimationConstants::MetaPlaceCardBorderAnimationConstants* _borderAnim = nullptr;
    const Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;

    Engine::WeakHandle<Engine::Image> _closeButtonImage;
    Engine::RectTransform* _closeButtonRect = nullptr;  // valid while _closeButtonImage is
    std::vector<PlaceCard*> _cardPool;
    std::vector<Engine::RectTransform*> _cardRects;
    std::vector<std::shared_ptr<MetaContracts::PlaceDefinition>> _places;
    MetaContracts::IMetaPlaceProvider* _provider = nullptr;
    std::string _currentCardIconName;
    int _storyStartPlaceIndex = 0;
    int _currentPage = 0;
    int _placeCount = 0;
    int _poolCount = 0;
    CarouselLayout _layout;
    int _renderedPlaceInfoPage = -1;
    // The page whose card shows locked even if unlocked (the unlock opening); -1 none.
    int _forcedLockedDisplayIndex = -1;
    Engine::Color _currentOverlayColor = Engine::Color::Black();
    bool _isOpen = false;
    bool _isUnlockSequenceActive = false;
    bool _isAwaitingClaim = false;
    bool _isScrollDrivenTransitionActive = false;
    bool _isReadMoreExpanded = false;
    bool _isReadMoreSequenceActive = false;
    bool _readMoreCachedBaseline = false;
    Engine::Vector2 _cardHolderCollapsedPosition{};
    Engine::Vector2 _pageIndicatorCollapsedPosition{};
    Engine::Vector2 _titleCollapsedPosition{};
    Engine::Vector2 _closeButtonCollapsedPosition{};
    Engine::Vector2 _descriptionMaskCollapsedSize{};
    bool _currentDescriptionOverflows = false;

    Engine::Tween _snapTween;
    Engine::Tween _infoFadeTween;
    Engine::Sequence _colorTransitionSequence;
    Engine::Sequence _readMoreSequence;

    // The levels-left text for a count: "<number>" replaced, "levels" made singular for exactly one.
    static std::string LevelsLeftText(int levelsLeft);
    void SetPlaceInfoAlpha(float alpha);

private:
    void SetSelectGroup(float alpha, bool takesTouches);
    void SetReadMoreText(bool expanded);
    void DestroyPool();
    // The page a slot's card shows: -1 for none, or when it is inactive.
    int ShownPage(int slot) const;
    // -content x / step, clamped to 0 .. n - 1.
    float ClampedFractionalPage() const;
    bool CanToggleReadMore() const;
    // The read-more rectangles at their collapsed layout plus `offset` (the mask's size grows by it): at once
    // without a sequence, else as tweens joined to it.
    void PlaceReadMoreLayout(Engine::Vector2 offset, float duration, Engine::Sequence* sequence);

    bool _initialized = false;
    bool _scrollWasEnabledBeforeReadMore = true;
    int _cardsInstantiated = 0;
    int _cardSetups = 0;
    // Scratch of UpdateCardScales, kept to avoid allocating per move.
    std::optional<std::vector<float>> _distances;
    std::optional<std::vector<bool>> _parallaxFlags;
    std::vector<int> _missingPages;
    // The wired buttons and scroll view, checked before the handlers are removed (they may be gone first).
    Engine::WeakHandle<BetterComponents::MyButton> _selectButton, _readMoreButton, _descriptionTapButton;
    Engine::WeakHandle<Engine::ScrollRect> _scrollRect;
    Engine::Callback<void()> _selectListener, _readMoreListener, _descriptionListener;
    Engine::Callback<void(Engine::Vector2)> _scrollListener;
};

}  // namespace Lexaline::Meta::Popup
