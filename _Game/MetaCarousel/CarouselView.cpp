/*
 * Fills the place carousel for one story and keeps cards, texts, colours and buttons in step with
 * the content's x. Initialize wires the buttons and the scroll; SpawnCards loads the story's
 * places and builds a small pool of cards, after which scroll events, drags and SnapToPage drive
 * the updates. Pages count from 0 within the story, while the provider and the colour tables are
 * asked by place index, the page plus _storyStartPlaceIndex. Flags for a moving scroll, a
 * read-more transition and an unlock sequence decide which code may write the texts and colours.
 */
#include "_Game/MetaCarousel/CarouselView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/ProgressBar.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Meta/StoryWindowHelper.h"
#include "_Game/MetaCarousel/ScrollSnapHelper.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaWidgets/CardResolvers.h"
#include "_Game/MetaWidgets/PageIndicator.h"
#include "_Game/MetaWidgets/PlaceCard.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Utilities/StringUtility.h"

namespace Lexaline::Meta::Popup {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Engine::Color WithAlpha(Engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(Engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

void SetGroup(Engine::CanvasGroup* group, float alpha, bool takesTouches) {
    if (!group) return;
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(takesTouches);
    group->SetInteractable(takesTouches);
}

void SetText(BetterComponents::MyText* text, const std::string& key, Engine::Color color) {
    if (!text) return;
    text->SetTextWithLocalizationKey(key);
    text->SetColor(color, 0);
}

// The graphic that takes a button's touches: the one on its object.
Engine::Graphic* HitGraphic(BetterComponents::MyButton* button) {
    return button ? button->GetGameObject()->GetComponent<Engine::Graphic>() : nullptr;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    // The search resumes after the inserted text, so a replacement that itself contains the key
    // isn't replaced again without end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Covers a null entry in the story's list, which then reads as a place with default values;
// static, because the callers hold it by reference.
const MetaContracts::PlaceDefinition& EmptyPlace() {
    static const MetaContracts::PlaceDefinition empty;
    return empty;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Set-up

void CarouselView::SetAnimationConstants(const AnimationConstants::MetaPopupAnimationConstants* anim,
                                         const AnimationConstants::MetaPlaceCardBorderAnimationConstants* borderAnim) {
    // _anim may be null: its readers then fall back to zero durations, card sizes and offsets and
    // to a scale of 1. Call this before Initialize, which passes the pointer held at that moment
    // on to the scroll snap helper.
    _anim = anim;
    _borderAnim = borderAnim;
}

void CarouselView::Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
    AnimationConstants::MetaPopupAnimationConstants* anim = nullptr;
    AnimationConstants::MetaPlaceCardBorderAnimationConstants* borderAnim = nullptr;
    Player::IPlayerLevelDataProvider* playerLevelData = nullptr;
    in(anim);
    in(borderAnim);
    in(playerLevelData);
    SetAnimationConstants(anim, borderAnim);
    _playerLevelDataProvider = playerLevelData;
}

void CarouselView::SetCloseButtonImage(Engine::Image* closeButtonImage) {
    _closeButtonImage = Engine::WeakHandle<Engine::Image>(closeButtonImage);
    _closeButtonRect = closeButtonImage ? Engine::RectTransform::Of(closeButtonImage->GetGameObject()) : nullptr;
    // A button given after the collapsed layout was captured rests where it is now.
    if (_readMoreCachedBaseline && _closeButtonRect)
        _closeButtonCollapsedPosition = _closeButtonRect->AnchoredPosition();
}

void CarouselView::Initialize() {
    // A second call would add the listeners again, and one tap would then act twice; Dismiss
    // clears the flag, so the view can be wired anew.
    if (_initialized) return;
    _initialized = true;
    if (_parts.selectButton) {
        _selectButton = Engine::WeakHandle<BetterComponents::MyButton>(_parts.selectButton);
        _selectListener =
            _parts.selectButton->OnClick.AddLambda([this] { HandleSelectClicked(); }, "HandleSelectClicked");
    }
    if (_parts.readMoreButton) {
        _readMoreButton = Engine::WeakHandle<BetterComponents::MyButton>(_parts.readMoreButton);
        _readMoreListener =
            _parts.readMoreButton->OnClick.AddLambda([this] { HandleReadMoreClicked(); }, "HandleReadMoreClicked");
    }
    if (_parts.descriptionTapButton) {
        _descriptionTapButton = Engine::WeakHandle<BetterComponents::MyButton>(_parts.descriptionTapButton);
        _descriptionListener = _parts.descriptionTapButton->OnClick.AddLambda([this] { HandleDescriptionTapped(); },
                                                                              "HandleDescriptionTapped");
    }
    if (_parts.scrollRect) {
        _scrollRect = Engine::WeakHandle<Engine::ScrollRect>(_parts.scrollRect);
        _scrollListener = _parts.scrollRect->onValueChanged.AddLambda(
            [this](Engine::Vector2 position) { OnScrollValueChanged(position); }, "OnScrollValueChanged");
        if (auto* helper = _parts.scrollRect->GetGameObject()->GetComponent<ScrollSnapHelper>()) {
            helper->SetView(this);
            helper->SetAnimationConstants(_anim);
        }
    }
}

void CarouselView::Dismiss() {
    // Without a preceding Initialize there are no listeners to remove. The widgets are reached
    // through weak handles, as they may be destroyed before the view.
    if (!_initialized) return;
    _initialized = false;
    if (auto* button = _selectButton.Get()) button->OnClick.Remove(_selectListener);
    if (auto* button = _readMoreButton.Get()) button->OnClick.Remove(_readMoreListener);
    if (auto* button = _descriptionTapButton.Get()) button->OnClick.Remove(_descriptionListener);
    if (auto* scroll = _scrollRect.Get()) scroll->onValueChanged.Remove(_scrollListener);
}

void CarouselView::OnDestroy() {
    Dismiss();
    // The tween callbacks capture this view, so one that outlived it would call into a destroyed
    // object.
    KillCarouselTweens();
}

void CarouselView::KillCarouselTweens() {
    _snapTween.Kill();
    _infoFadeTween.Kill();
    _colorTransitionSequence.Kill();
    _readMoreSequence.Kill();
}

float CarouselView::ContentX() const { return _parts.content ? _parts.content->AnchoredPosition().x : 0.0f; }

void CarouselView::SetContentX(float x) {
    if (_parts.content) _parts.content->SetAnchoredPositionX(x);
}

int CarouselView::CurrentLevelIndex() const {
    return _playerLevelDataProvider ? _playerLevelDataProvider->CurrentLevelIndex() : 1;
}

// ---------------------------------------------------------------------------------------------------------------
// Cards

void CarouselView::DestroyPool() {
    for (Engine::RectTransform* rect : _cardRects) {
        if (!rect) continue;
        rect->GetGameObject()->SetActive(false);
        Engine::Object::Destroy(rect->GetGameObject());
    }
    // The two lists run in parallel by slot and _poolCount is their common length; they are
    // emptied together, or a slot would lead to a destroyed card.
    _cardPool.clear();
    _cardRects.clear();
    _poolCount = 0;
}

// Rebuilds the carousel for one story: the override when it is 0 or above, else the provider's
// current story. The order matters: the place count sizes the layout, the layout positions the
// cards, and the cards must exist before SnapToPage lights the start page's glow. With a null
// provider, or a story the provider doesn't return, there are no places and hence no cards.
void CarouselView::SpawnCards(MetaContracts::IMetaPlaceProvider* provider, int startPage, int storyIndexOverride) {
    DestroyPool();
    if (_parts.unlockedTextCanvasGroup) {
        _parts.unlockedTextCanvasGroup->SetAlpha(0);
        _parts.unlockedTextCanvasGroup->GetGameObject()->SetActive(false);
    }
    _provider = provider;
    _places.clear();
    _currentCardIconName.clear();
    _storyStartPlaceIndex = 0;
    if (provider) {
        const int story = storyIndexOverride >= 0 ? storyIndexOverride : provider->CurrentStoryIndex();
        _storyStartPlaceIndex = provider->GetStoryStartPlaceIndex(story);
        if (const MetaContracts::StoryDefinition* definition = provider->GetStory(story)) {
            _currentCardIconName = definition->CardIconName;
            if (definition->Places) _places = *definition->Places;
        }
    }
    _placeCount = static_cast<int>(_places.size());

    const float viewportWidth =
        _parts.scrollRect ? Engine::RectTransform::Of(_parts.scrollRect->GetGameObject())->GetRect().width : 0.0f;
    const float cardWidth = _anim ? _anim->CardWidth() : 0.0f;
    const float cardSpacing = _anim ? _anim->CardSpacing() : 0.0f;
    _layout = CarouselLayout::Make(viewportWidth, cardWidth, cardSpacing);
    if (_parts.content)
        _parts.content->SetSizeWithCurrentAnchors(Engine::Axis::Horizontal,
                                                  _layout.ContentWidth(_placeCount, cardSpacing));

    _poolCount = CarouselPaging::PoolCount(_placeCount);
    for (int slot = 0; slot < _poolCount && _parts.placeCardTemplate && _parts.content; ++slot) {
        Engine::GameObject* object = _parts.placeCardTemplate->Instantiate(_parts.content->GetGameObject());
        ++_cardsInstantiated;
        Engine::RectTransform* rect = Engine::RectTransform::Of(object);
        // Read before the anchors change, so that the template's own height is kept whatever the
        // new anchors do to it.
        const float templateHeight = rect->GetRect().height;
        // Anchored to the content's left edge and pivoted at its own middle, a card has as its x
        // the distance of its centre from that edge, which is what CardCenterX returns.
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({cardWidth, templateHeight});
        _cardPool.push_back(object->GetComponent<PlaceCard>());
        _cardRects.push_back(rect);
    }
    _poolCount = static_cast<int>(_cardPool.size());

    // In a story that starts at place 5, current place 7 gives page 2; a current place in an
    // earlier story gives a negative page, which the clamp turns into 0.
    int centre = startPage >= 0 ? startPage : (provider ? provider->CurrentPlaceIndex() : 0) - _storyStartPlaceIndex;
    centre = std::clamp(centre, 0, std::max(0, _placeCount - 1));
    _currentPage = centre;
    AssignCardsToWindow(centre);
    if (_parts.pageIndicator) _parts.pageIndicator->Setup(_placeCount);
    SnapToPage(_currentPage, false);
    if (_parts.pageIndicator) _parts.pageIndicator->SetCurrentPage(_currentPage);
    UpdateCardScales();
    _renderedPlaceInfoPage = _currentPage;
    UpdatePlaceInfo(_currentPage);
}

void CarouselView::AssignCardsToWindow(int centerPage) {
    const CarouselPaging::Window window = CarouselPaging::WindowAround(centerPage, _placeCount);
    int slot = 0;
    // Slots are handed out from the first on: at page 0 of 10 the window is pages 0 to 2, so three
    // slots get a page and the loop below hides the other two.
    for (int page = window.First; page <= window.Last && slot < _poolCount; ++page) SetupCardAtIndex(slot++, page);
    for (; slot < _poolCount; ++slot) SetActive(_cardRects[slot]->GetGameObject(), false);
}

void CarouselView::SetupCardAtIndex(int poolSlot, int dataIndex) {
    if (poolSlot < 0 || poolSlot >= _poolCount || dataIndex < 0 || dataIndex >= _placeCount) return;
    PlaceCard* card = _cardPool[static_cast<std::size_t>(poolSlot)];
    Engine::RectTransform* rect = _cardRects[static_cast<std::size_t>(poolSlot)];
    // A card that already holds this page is only shown and positioned; its lock state isn't read
    // again here.
    if (card && card->DataIndex() != dataIndex) {
        const auto& entry = _places[static_cast<std::size_t>(dataIndex)];
        // _forcedLockedDisplayIndex is a page of this story and wins over the provider: that card
        // is drawn locked even when its place is already unlocked.
        const bool unlocked = dataIndex != _forcedLockedDisplayIndex && _provider &&
                              _provider->IsPlaceUnlocked(dataIndex + _storyStartPlaceIndex);
        card->Setup(entry ? *entry : EmptyPlace(), unlocked, dataIndex, _currentCardIconName);
        ++_cardSetups;
        card->SetupInlineBorder(_borderAnim);
        if (_anim) card->SetupParallax(*_anim);
    }
    SetActive(rect->GetGameObject(), true);
    PositionCard(rect, dataIndex);
}

void CarouselView::PositionCard(Engine::RectTransform* cardRect, int dataIndex) {
    if (cardRect) cardRect->SetAnchoredPositionX(_layout.CardCenterX(dataIndex));
}

PlaceCard* CarouselView::FindCardByDataIndex(int dataIndex) const {
    for (PlaceCard* card : _cardPool)
        if (card && card->DataIndex() == dataIndex) return card;
    return nullptr;
}

// Answers -1 for a hidden or empty slot. A window begins at 0 or later, so -1 is never inside one
// and RecycleCards takes such a slot as free.
int CarouselView::ShownPage(int slot) const {
    const PlaceCard* card = _cardPool[static_cast<std::size_t>(slot)];
    // An inactive card shows nothing: it may keep an old page, but nobody sees it.
    if (!card || !card->GetGameObject()->ActiveSelf()) return -1;
    return card->DataIndex();
}

// Moves cards that left the window around the centre page to the pages that entered it. With 10
// pages and cards on 0 to 4, a move to centre 3 needs 1 to 5: page 5 is missing and the card of
// page 0 takes it. Cards still inside the window keep their page, so a small movement costs no new
// set-up.
void CarouselView::RecycleCards() {
    if (_poolCount <= 0) return;
    const int centre = CarouselPaging::CenterPage(ContentX(), _layout.StepWidth, _placeCount);
    const CarouselPaging::Window needed = CarouselPaging::WindowAround(centre, _placeCount);
    _missingPages.clear();
    for (int page = needed.First; page <= needed.Last; ++page) {
        bool shown = false;
        for (int slot = 0; slot < _poolCount && !shown; ++slot) shown = ShownPage(slot) == page;
        if (!shown) _missingPages.push_back(page);
    }
    std::size_t next = 0;
    for (int slot = 0; slot < _poolCount && next < _missingPages.size(); ++slot) {
        if (!needed.Contains(ShownPage(slot))) SetupCardAtIndex(slot, _missingPages[next++]);
    }
}

void CarouselView::UpdateCardScales() {
    // Recycling comes first, so that a card just given a new page is scaled and dimmed for where
    // it now stands, in this same pass.
    RecycleCards();
    if (_poolCount <= 0) return;
    const float contentX = ContentX();
    const float scaleDistance = _anim ? _layout.ViewportWidth * _anim->ScaleDistanceFactor() : 0.0f;
    const float minScale = _anim ? _anim->MinCardScale() : 1.0f;
    const float maxDim = _anim ? 1 - _anim->InactiveCardAlpha() : 0.0f;
    if (!_distances) _distances.emplace();
    if (!_parallaxFlags) _parallaxFlags.emplace();
    _distances->assign(static_cast<std::size_t>(_poolCount), std::numeric_limits<float>::infinity());
    _parallaxFlags->assign(static_cast<std::size_t>(_poolCount), false);
    for (int slot = 0; slot < _poolCount; ++slot) {
        PlaceCard* card = _cardPool[static_cast<std::size_t>(slot)];
        if (!card) continue;
        (*_parallaxFlags)[static_cast<std::size_t>(slot)] = card->HasParallax();
        if (!card->GetGameObject()->ActiveSelf()) continue;
        const float d = _layout.DistanceFromCenter(contentX, card->DataIndex());
        (*_distances)[static_cast<std::size_t>(slot)] = d;
        const float t = scaleDistance > 0 ? d / scaleDistance : (d > 0 ? 1.0f : 0.0f);
        // With a smallest scale of 0.8, a card at half the scale distance gets 1 - 0.2 x 0.5 =
        // 0.9.
        const float s = 1 + (minScale - 1) * Clamp01(t);
        _cardRects[static_cast<std::size_t>(slot)]->SetLocalScale(Engine::Vector3{s, s, 1});
        // Dimming runs twice as fast as shrinking: at a quarter of the scale distance a card has
        // half its dim, and from half the distance on all of it.
        const float u = Clamp01(2 * t);
        card->SetDimAmount(u * maxDim, _currentOverlayColor);
        // The glow is only lowered here, to the share that the distance leaves; FlareFrontCardGlow
        // is what raises it. A flare on a card that moves away is thus capped as it goes.
        if (card->GetGlowAlpha() > 1 - u) card->SetGlowAlpha(1 - u);
    }
    const int front = ParallaxFrontCardResolver::ResolveFrontCardIndex(_distances, _parallaxFlags);
    for (int slot = 0; slot < _poolCount; ++slot)
        if (PlaceCard* card = _cardPool[static_cast<std::size_t>(slot)]) card->SetParallaxActive(slot == front);
}

// ---------------------------------------------------------------------------------------------------------------
// Snapping and dragging

float CarouselView::SnapToPage(int page, bool animated, float overrideDuration) {
    // The page counts as current from the start of the movement, so a drag released midway
    // measures from the page being approached, not from the one left behind.
    const int previous = _currentPage;
    _currentPage = page;
    _snapTween.Kill();
    // The content moves left as pages go up: with a step of 220, page 2 rests at x = -440.
    const float target = -_layout.StepWidth * static_cast<float>(page);
    if (animated) {
        const float duration =
            CarouselPaging::SnapDuration(previous, page, _anim ? _anim->SnapDuration() : 0.0f, overrideDuration);
        if (_parts.scrollRect) _parts.scrollRect->StopMovement();
        TransitionPopupColors(page, true);
        if (_parts.pageIndicator) _parts.pageIndicator->SetCurrentPage(page);
        // While this is set, the texts follow the scroll position and taps on the select and
        // read-more buttons are ignored; the completion clears it.
        _isScrollDrivenTransitionActive = true;
        _snapTween = Engine::Tweens::To([this] { return ContentX(); }, [this](float x) { SetContentX(x); }, target,
                                        duration)
                         .SetEase(Engine::Ease::OutCubic)
                         .SetTarget(static_cast<const Engine::Object*>(this))
                         .OnUpdate([this] {
                             UpdateCardScales();
                             UpdatePlaceInfoFromScroll();
                         })
                         .OnComplete([this, page] {
                             _isScrollDrivenTransitionActive = false;
                             // During an unlock sequence the texts are left as they are; otherwise
                             // the landing writes them once more at full opacity, whatever the
                             // last step left.
                             if (!_isUnlockSequenceActive) {
                                 _renderedPlaceInfoPage = page;
                                 UpdatePlaceInfo(page);
                                 SetPlaceInfoAlpha(1);
                             }
                             FlareFrontCardGlow(_anim ? _anim->CardGlowFlareDuration() : 0.0f);
                         });
        return duration;
    }
    // A jump has no steps and no completion, so it does at once what the animated branch spreads
    // out: position, colours, dots, texts, cards and glow.
    _isScrollDrivenTransitionActive = false;
    SetContentX(target);
    TransitionPopupColors(page, false);
    if (_parts.pageIndicator) _parts.pageIndicator->SetCurrentPage(page);
    _renderedPlaceInfoPage = page;
    UpdatePlaceInfo(page);
    SetPlaceInfoAlpha(1);
    RecycleCards();  // so that the page's card exists for its glow after a jump of more than the window
    FlareFrontCardGlow(0);
    return 0;
}

void CarouselView::FlareFrontCardGlow(float duration) {
    if (PlaceCard* card = FindCardByDataIndex(_currentPage)) card->FadeGlow(1, duration);
}

void CarouselView::OnBeginDragFromScroll() {
    // OnEndDragFromScroll makes the same test, so a drag that falls wholly within such a phase
    // neither takes over the texts nor snaps.
    if (_isAwaitingClaim || _isReadMoreSequenceActive) return;
    // The drag sets the opacity of the texts from the scroll position, and a fade still running
    // would fight it.
    _infoFadeTween.Kill();
    _isScrollDrivenTransitionActive = true;
}

void CarouselView::OnEndDragFromScroll() {
    if (_isAwaitingClaim || _isReadMoreSequenceActive) return;
    if (_placeCount <= 1) {
        // Nothing to page to; the drag's begin must not leave the select button and the read-more toggle dead.
        _isScrollDrivenTransitionActive = false;
        return;
    }
    const float f = CarouselPaging::FractionalPage(ContentX(), _layout.StepWidth);
    int limit = _placeCount - 1;
    // A locked page has no description to expand, so while the text is expanded a drag can't get
    // past the last unlocked page: with pages 0 to 2 of 6 unlocked, the limit is 2.
    if (_isReadMoreExpanded) limit = std::min(limit, GetLastUnlockedDisplayPage());
    const int target = CarouselPaging::DragTarget(f, _currentPage, _anim ? _anim->SnapBias() : 0.0f, limit);
    SnapToPage(target, true, -1);
}

int CarouselView::GetLastUnlockedDisplayPage() const {
    if (!_provider) return 0;
    for (int page = _placeCount - 1; page >= 0; --page)
        if (_provider->IsPlaceUnlocked(page + _storyStartPlaceIndex)) return page;
    return 0;
}

// Input is stopped at several layers at once: the blocking object, both canvas groups, the scroll
// and the close button. Unblocking enables the scroll whatever it was before, so a caller that
// must keep it off has to restore that afterwards.
void CarouselView::SetInteractionBlocked(bool blocked) {
    SetActive(_parts.inputBlock, blocked);
    if (_parts.overlayCanvasGroup) _parts.overlayCanvasGroup->SetBlocksRaycasts(!blocked);
    if (_parts.popupCanvasGroup) _parts.popupCanvasGroup->SetBlocksRaycasts(!blocked);
    if (_parts.scrollRect) _parts.scrollRect->SetEnabled(!blocked);
    if (Engine::Image* close = _closeButtonImage.Get()) close->SetRaycastTarget(!blocked);
}

void CarouselView::HandleSelectClicked() {
    if (!_isOpen || _isScrollDrivenTransitionActive) return;
    _isAwaitingClaim = false;
    // Listeners get the place index, not the page: page 2 of a story that starts at place 5 is
    // sent as 7.
    if (_currentPage >= 0 && _currentPage < _placeCount) OnPlaceSelected.Invoke(_storyStartPlaceIndex + _currentPage);
}

// ---------------------------------------------------------------------------------------------------------------
// Following the scroll

void CarouselView::OnScrollValueChanged(Engine::Vector2 /*normalizedPosition*/) {
    UpdateCardScales();
    UpdatePageIndicatorProgress();
    UpdateOverlayBgFromScroll();
    if (_isScrollDrivenTransitionActive) UpdatePlaceInfoFromScroll();
}

float CarouselView::ClampedFractionalPage() const {
    // The content can stand past either end; unclamped, a value such as -0.3 would lead to a
    // colour index before the story's first place.
    return std::clamp(CarouselPaging::FractionalPage(ContentX(), _layout.StepWidth), 0.0f,
                      static_cast<float>(std::max(0, _placeCount - 1)));
}

void CarouselView::UpdatePageIndicatorProgress() {
    if (_placeCount <= 0 || _layout.StepWidth <= 0 || !_parts.pageIndicator) return;
    _parts.pageIndicator->SetProgress(ClampedFractionalPage());
}

void CarouselView::UpdateOverlayBgFromScroll() {
    if (_isUnlockSequenceActive || _placeCount <= 0 || _layout.StepWidth <= 0) return;
    const float f = ClampedFractionalPage();
    const int i = static_cast<int>(std::floor(f));
    // On the last page both neighbours are the same page, so the blend stays on its colour. At f =
    // 1.25 the result is three quarters page 1 and one quarter page 2.
    const int j = std::min(i + 1, _placeCount - 1);
    const float w = Clamp01(f - static_cast<float>(i));
    const int qi = _storyStartPlaceIndex + i, qj = _storyStartPlaceIndex + j;
    if (_parts.overlayImage) _parts.overlayImage->SetColor(Lerp(_parts.overlayColors[qi], _parts.overlayColors[qj], w));
    if (_parts.pageIndicator)
        _parts.pageIndicator->SetColors(Lerp(_parts.pageIndicatorColors[qi], _parts.pageIndicatorColors[qj], w),
                                        Lerp(_parts.textColors[qi], _parts.textColors[qj], w));
}

void CarouselView::UpdatePlaceInfoFromScroll() {
    if (_isUnlockSequenceActive || _placeCount <= 0 || _layout.StepWidth <= 0) return;
    const PlaceInfoTransition::Result result = PlaceInfoTransition::Calculate(ClampedFractionalPage(), _placeCount);
    // The texts are rewritten only when the page changes, since UpdatePlaceInfo can force a canvas
    // update and measure the description; the opacity is set on every call.
    if (result.DisplayPage != _renderedPlaceInfoPage) {
        _renderedPlaceInfoPage = result.DisplayPage;
        UpdatePlaceInfo(result.DisplayPage);
    }
    SetPlaceInfoAlpha(result.Alpha);
}

void CarouselView::SetPlaceInfoAlpha(float alpha) {
    if (_parts.placeInfoCanvasGroup) _parts.placeInfoCanvasGroup->SetAlpha(alpha);
}

void CarouselView::TransitionPopupColors(int pageIndex, bool animated) {
    if (pageIndex < 0 || pageIndex >= _placeCount) return;
    const int q = _storyStartPlaceIndex + pageIndex;
    // Taken over at once even for an animated change, because UpdateCardScales tints the dimmed
    // cards with it on its next pass.
    _currentOverlayColor = _parts.overlayColors[q];
    Engine::Image* close = _closeButtonImage.Get();
    // The close button keeps its own opacity: the popup's fades own it.
    const Engine::Color closeColor = WithAlpha(_parts.closeButtonColors[q], close ? close->GetColor().a : 1.0f);
    if (!animated) {
        if (_parts.overlayImage) _parts.overlayImage->SetColor(_currentOverlayColor);
        if (_parts.frontCloseOverlay) _parts.frontCloseOverlay->SetColor(WithAlpha(_currentOverlayColor, 0));
        if (close) close->SetColor(closeColor);
        if (_parts.pageIndicator) _parts.pageIndicator->SetColors(_parts.pageIndicatorColors[q], _parts.textColors[q]);
        return;
    }
    _colorTransitionSequence.Kill();
    _colorTransitionSequence = Engine::Tweens::NewSequence();
    _colorTransitionSequence.SetTarget(static_cast<const Engine::Object*>(this));
    if (_parts.frontCloseOverlay) _parts.frontCloseOverlay->SetColor(WithAlpha(_currentOverlayColor, 0));
    const float duration = _anim ? _anim->ColorTransitionDuration() : 0.0f;
    if (close) _colorTransitionSequence.Join(Engine::TweenColor(close, closeColor, duration));
    // In a plain snap the background and the dots aren't animated here, as
    // UpdateOverlayBgFromScroll blends them from the content's position. That method stands back
    // during an unlock sequence, so the change is animated here instead.
    if (_isUnlockSequenceActive) {
        if (_parts.overlayImage)
            _colorTransitionSequence.Join(Engine::TweenColor(_parts.overlayImage, _currentOverlayColor, duration));
        if (_parts.pageIndicator)
            _parts.pageIndicator->TransitionColors(_parts.pageIndicatorColors[q], _parts.textColors[q], duration);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Place information

void CarouselView::UpdatePlaceInfo(int pageIndex) {
    // _renderedPlaceInfoPage isn't set here: the caller sets it along with this call, or the next
    // scroll step would compare against another page.
    if (pageIndex < 0 || pageIndex >= _placeCount) return;
    const int q = _storyStartPlaceIndex + pageIndex;
    const auto& entry = _places[static_cast<std::size_t>(pageIndex)];
    const MetaContracts::PlaceDefinition& place = entry ? *entry : EmptyPlace();
    const Engine::Color c = _parts.textColors[q];
    for (BetterComponents::MyText* text : {_parts.titleText, _parts.descriptionText, _parts.levelsLeftText})
        if (text) text->SetColor(c, 0);
    const bool unlocked = _provider && _provider->IsPlaceUnlocked(q);
    if (unlocked) {
        SetText(_parts.titleText, place.LocalizationKey, c);
        if (_parts.descriptionText) {
            _parts.descriptionText->Enable();
            _parts.descriptionText->SetTextWithLocalizationKey(place.DescriptionLocalizationKey);
        }
        SetActive(_parts.selectButton, true);
        SetActive(_parts.lockedInfoContainer, false);
        const SelectButtonPresentation presentation = SelectButtonPresentation::ResolveUnlocked(
            _parts.selectButtonActiveColors[q], _parts.selectButtonActiveTextColors[q]);
        SetText(_parts.selectButtonText, presentation.LocalizationKey, presentation.ForegroundColor);
        if (_parts.selectButton) _parts.selectButton->SetButtonEnabled(presentation.Enabled);
        if (_parts.selectButtonImage) _parts.selectButtonImage->SetColor(presentation.BackgroundColor);
        // The new text has to be laid out before its height is measured on the next line, or the
        // answer could still be that of the previous description.
        Engine::Canvas::ForceUpdateCanvases();
        _currentDescriptionOverflows = _isUnlockSequenceActive ? false : DescriptionOverflowsCollapsedMask();
        if (_parts.readMoreText) _parts.readMoreText->SetColor(c, 0);
    } else {
        SetText(_parts.titleText, LOCKED_KEY, c);
        if (_parts.descriptionText) _parts.descriptionText->Disable();
        SetActive(_parts.selectButton, true);
        if (_parts.selectButton) _parts.selectButton->SetButtonEnabled(false);
        SetText(_parts.selectButtonText, SELECT_LOCKED_KEY, _parts.selectButtonInactiveTextColors[q]);
        if (_parts.selectButtonImage) _parts.selectButtonImage->SetColor(_parts.selectButtonInactiveColors[q]);
        SetActive(_parts.lockedInfoContainer, true);

        // The bar starts at the requirement before this place, which for a story's first page is
        // that of the last place of the story before. If that place needs 40 levels, this one 50
        // and the level index is 44, the bar shows (44 - 1 - 40) / 10 = 0.3 with 7 levels left.
        const int preceding = _storyStartPlaceIndex > 0 && _provider
                                  ? _provider->GetPlace(_storyStartPlaceIndex - 1).RequiredLevelCount
                                  : 0;
        const int previous = StoryWindowHelper::GetPreviousRequiredLevel(_places, pageIndex, preceding);
        const LockedPlaceProgress progress =
            LockedPlaceProgress::Calculate(place.RequiredLevelCount, previous, CurrentLevelIndex());
        if (_parts.progressBar) {
            _parts.progressBar->SetProgress(progress.BarFraction, false);
            _parts.progressBar->SetBackgroundColor(_parts.selectButtonInactiveColors[q]);
            _parts.progressBar->SetFillColor(c);
        }
        if (_parts.levelsLeftText) _parts.levelsLeftText->SetText(LevelsLeftText(progress.LevelsLeft));
        // Cleared so that the last unlocked page's measurement can't let a tap expand a
        // description that isn't shown.
        _currentDescriptionOverflows = false;
    }
    ApplyReadMorePresentation(ReadMoreState::Resolve(unlocked, _isReadMoreExpanded, _currentDescriptionOverflows));
}

std::string CarouselView::LevelsLeftText(int levelsLeft) {
    std::string text = Core::LocalizationController::GetLocalizedText(LEVELS_LEFT_KEY);
    // The number goes in first, so ApplyLevelPluralization gets the text with the count already in
    // it.
    ReplaceAll(text, LEVEL_REPLACEMENT_KEY, std::to_string(levelsLeft));
    return Utilities::StringUtility::ApplyLevelPluralization(text, levelsLeft);
}

bool CarouselView::DescriptionOverflowsCollapsedMask() const {
    if (!_parts.descriptionText || !_parts.descriptionText->Label() || !_parts.descriptionMaskRoot) return false;
    const Engine::Rect mask = _parts.descriptionMaskRoot->GetRect();
    // The collapsed size is used even while the mask is expanded: against the larger mask the text
    // would seem to fit, and the toggle that collapses it would vanish. Until that size is
    // captured, or where it isn't positive, the mask's present rect serves.
    const float width = _descriptionMaskCollapsedSize.x > 0 ? _descriptionMaskCollapsedSize.x : mask.width;
    const float height = _descriptionMaskCollapsedSize.y > 0 ? _descriptionMaskCollapsedSize.y : mask.height;
    // Half a unit of slack keeps rounding from raising a toggle: for a height of 100, 100.4 still
    // fits and 101 doesn't.
    return _parts.descriptionText->GetPreferredTextHeight(width) > height + 0.5f;
}

// ---------------------------------------------------------------------------------------------------------------
// Read more

bool CarouselView::CanToggleReadMore() const {
    // The sequence flags keep a second transition from starting on top of a running one, and the
    // overflow flag turns away taps where there is nothing more to show.
    return _isOpen && !_isReadMoreSequenceActive && !_isUnlockSequenceActive && !_isScrollDrivenTransitionActive &&
           _currentDescriptionOverflows;
}

void CarouselView::HandleReadMoreClicked() {
    if (CanToggleReadMore()) PlayReadMoreTransition(!_isReadMoreExpanded);
}

void CarouselView::HandleDescriptionTapped() {
    if (CanToggleReadMore() && !_isReadMoreExpanded) PlayReadMoreTransition(true);
}

void CarouselView::SetSelectGroup(float alpha, bool takesTouches) {
    SetGroup(_parts.selectButtonCanvasGroup, alpha, takesTouches);
}

void CarouselView::SetReadMoreText(bool expanded) {
    if (_parts.readMoreText) _parts.readMoreText->SetTextWithLocalizationKey(expanded ? SHOW_LESS_KEY : READ_MORE_KEY);
    ApplyReadMoreButtonRaycastPadding(expanded);
}

void CarouselView::ApplyReadMorePresentation(const ReadMorePresentation& presentation) {
    SetActive(_parts.readMoreButton, presentation.ShowToggle);
    // While the transition runs, it fades this group and swaps the label itself, so a page refresh
    // must not set their end values early.
    if (_isReadMoreSequenceActive && _parts.selectButtonCanvasGroup) return;
    SetSelectGroup(presentation.ShowSelectButton ? 1.0f : 0.0f, presentation.ShowSelectButton);
    SetReadMoreText(presentation.IsExpanded);
}

void CarouselView::ApplyReadMoreButtonRaycastPadding(bool isExpanded) {
    if (Engine::Graphic* graphic = HitGraphic(_parts.readMoreButton))
        graphic->SetRaycastPadding(ReadMoreState::ResolveButtonRaycastPadding(isExpanded));
}

void CarouselView::SetDescriptionRaycastEnabled(bool enabled) {
    if (Engine::Graphic* graphic = HitGraphic(_parts.descriptionTapButton)) graphic->SetRaycastTarget(enabled);
}

void CarouselView::EnsureReadMoreBaselineCached() {
    // Captured once, and the layout must be collapsed at that moment: taken from an expanded one,
    // the next expansion would add the offset a second time.
    if (_readMoreCachedBaseline) return;
    if (_parts.cardHolderRoot) _cardHolderCollapsedPosition = _parts.cardHolderRoot->AnchoredPosition();
    if (_parts.pageIndicatorRoot) _pageIndicatorCollapsedPosition = _parts.pageIndicatorRoot->AnchoredPosition();
    if (_parts.titleRoot) _titleCollapsedPosition = _parts.titleRoot->AnchoredPosition();
    if (_closeButtonImage.Get() && _closeButtonRect)
        _closeButtonCollapsedPosition = _closeButtonRect->AnchoredPosition();
    if (_parts.descriptionMaskRoot) _descriptionMaskCollapsedSize = _parts.descriptionMaskRoot->SizeDelta();
    _readMoreCachedBaseline = true;
}

// Each target is the collapsed position plus the offset, regardless of where the part stands now,
// so a move begun midway still ends exactly in place and a zero offset restores the collapsed
// layout. Without a sequence the change is immediate and the duration unused.
void CarouselView::PlaceReadMoreLayout(Engine::Vector2 offset, float duration, Engine::Sequence* sequence) {
    const auto move = [&](Engine::RectTransform* rect, Engine::Vector2 collapsed) {
        if (!rect) return;
        const Engine::Vector2 to = collapsed + offset;
        if (!sequence) {
            rect->SetAnchoredPosition(to);
            return;
        }
        sequence->Join(Engine::TweenAnchoredPosition(rect, to, duration).SetEase(Engine::Ease::OutCubic));
    };
    move(_parts.cardHolderRoot, _cardHolderCollapsedPosition);
    move(_parts.pageIndicatorRoot, _pageIndicatorCollapsedPosition);
    move(_parts.titleRoot, _titleCollapsedPosition);
    if (_closeButtonImage.Get()) move(_closeButtonRect, _closeButtonCollapsedPosition);
    if (Engine::RectTransform* mask = _parts.descriptionMaskRoot) {
        // The mask grows by what the other parts move: with an offset of 300, a mask size of 200
        // becomes 500 while the title's y goes up by 300.
        const Engine::Vector2 size = _descriptionMaskCollapsedSize + offset;
        if (!sequence)
            mask->SetSizeDelta(size);
        else
            sequence->Join(Engine::TweenSizeDelta(mask, size, duration).SetEase(Engine::Ease::OutCubic));
    }
}

void CarouselView::PlayReadMoreTransition(bool expand) {
    EnsureReadMoreBaselineCached();
    if (expand) OnReadMoreExpanded.Invoke(_storyStartPlaceIndex + _currentPage);
    _readMoreSequence.Kill();
    _isReadMoreSequenceActive = true;
    // Has to be read before SetInteractionBlocked, which switches the scroll off.
    _scrollWasEnabledBeforeReadMore = _parts.scrollRect && _parts.scrollRect->Enabled();
    SetInteractionBlocked(true);
    SetDescriptionRaycastEnabled(!expand);

    const float offsetY = expand && _anim ? _anim->ReadMoreVerticalOffset() : 0.0f;
    const float duration = !_anim ? 0.0f : expand ? _anim->ReadMoreExpandDuration() : _anim->ReadMoreCollapseDuration();
    _readMoreSequence = Engine::Tweens::NewSequence();
    _readMoreSequence.SetTarget(static_cast<const Engine::Object*>(this));
    PlaceReadMoreLayout({0, offsetY}, duration, &_readMoreSequence);
    if (_parts.selectButtonCanvasGroup)
        _readMoreSequence.Join(Engine::TweenAlpha(_parts.selectButtonCanvasGroup, expand ? 0.0f : 1.0f,
                                                  _anim ? _anim->ReadMoreSelectFadeDuration() : 0.0f)
                                   .SetEase(Engine::Ease::Linear));
    if (_parts.readMoreCanvasGroup && _parts.readMoreText) {
        const float fade = _anim ? _anim->ReadMoreTextFadeDuration() : 0.0f;
        Engine::Sequence swap = Engine::Tweens::NewSequence();
        // The label changes at opacity 0, between the two fades; joined as one nested sequence,
        // the swap runs alongside the movement instead of after it.
        swap.Append(Engine::TweenAlpha(_parts.readMoreCanvasGroup, 0, fade).SetEase(Engine::Ease::Linear))
            .AppendCallback([this, expand] { SetReadMoreText(expand); })
            .Append(Engine::TweenAlpha(_parts.readMoreCanvasGroup, 1, fade).SetEase(Engine::Ease::Linear));
        _readMoreSequence.Join(swap);
    }
    // The expanded state changes only on arrival. The label is set again here for a layout without
    // a canvas group on the toggle, where no swap ran.
    _readMoreSequence.OnComplete([this, expand] {
        _isReadMoreSequenceActive = false;
        _isReadMoreExpanded = expand;
        SetReadMoreText(expand);
        if (_parts.readMoreCanvasGroup) _parts.readMoreCanvasGroup->SetAlpha(1);
        // The tween changed only the opacity; the touches are switched here, so that an invisible
        // select button doesn't catch them.
        if (_parts.selectButtonCanvasGroup) {
            _parts.selectButtonCanvasGroup->SetBlocksRaycasts(!expand);
            _parts.selectButtonCanvasGroup->SetInteractable(!expand);
        }
        SetInteractionBlocked(false);
        // Comes after the unblocking, which enables the scroll regardless, so that a scroll that
        // was off before the transition is off again.
        if (_parts.scrollRect) _parts.scrollRect->SetEnabled(_scrollWasEnabledBeforeReadMore);
    });
}

void CarouselView::ResetReadMoreLayoutImmediate() {
    _readMoreSequence.Kill();
    _isReadMoreSequenceActive = false;
    _isReadMoreExpanded = false;
    // With a captured baseline the parts return to it at once; on the first call there is none,
    // and the present layout, taken as collapsed, becomes the baseline.
    if (_readMoreCachedBaseline)
        PlaceReadMoreLayout({0, 0}, 0, nullptr);
    else
        EnsureReadMoreBaselineCached();
    SetSelectGroup(1, true);
    if (_parts.readMoreCanvasGroup) _parts.readMoreCanvasGroup->SetAlpha(1);
    SetReadMoreText(false);
    SetDescriptionRaycastEnabled(true);
}

}  // namespace Lexaline::Meta::Popup
