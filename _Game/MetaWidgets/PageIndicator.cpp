/*
 * Shows the current page as a bar gliding over a row of segments that is reused as a moving window
 * over the pages. Setup measures the row and builds the images, SetCurrentPage chooses the window,
 * and SetProgress places the bar. Layout ties them together: it maps segments to pages from the
 * window start, puts the container back at rest and reapplies the progress. A slide only moves the
 * container; the window start changes when the slide ends, and Layout then redraws the same
 * picture from the resting position.
 */
#include "_Game/MetaWidgets/PageIndicator.h"

#include <algorithm>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Ui/Layout.h"
#include "Engine/Ui/RectTransform.h"

namespace Lexaline::Meta::Popup {

namespace {

void PlaceLeftMiddle(Engine::RectTransform* rect, float width, float height) {
    rect->SetAnchors({0, 0.5f}, {0, 0.5f});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({width, height});
}

}  // namespace

void PageIndicator::Setup(int pageCount) {
    _totalPages = std::max(0, pageCount);
    // A negative progress means that no page has been shown yet; SetCurrentPage then jumps to its
    // first page instead of sliding.
    _currentProgress = -1;
    _windowStart = 0;
    _isAnimating = false;
    // The tweens are stopped before the images go, because the colour tweens write to those
    // images.
    _slideTween.Kill();
    KillColorTweens();
    for (Engine::Image* rect : _rects)
        if (rect) Engine::Object::Destroy(rect->GetGameObject());
    _rects.clear();
    _highlights.clear();

    _visibleCount = std::min(_totalPages, std::max(0, _maxVisibleSegments));
    // With 10 pages and a limit of 5 there is one spare on each side, so 7 segments are built;
    // with 5 pages or fewer there are none.
    _leftBufferCount = _totalPages > _maxVisibleSegments ? 1 : 0;
    _bufferCount = _visibleCount + 2 * _leftBufferCount;

    Engine::RectTransform* own = Engine::RectTransform::Of(GetGameObject());
    // The width is read just below, so the layout has to be up to date first.
    if (own) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
    const float width = own ? own->GetRect().width : 0;
    // The gaps lie only between segments: a width of 324 with 5 segments and gaps of 6 gives (324
    // - 24) / 5 = 60, and a step of 66.
    _segmentWidth = _visibleCount > 0 ? (width - _segmentGap * static_cast<float>(_visibleCount - 1)) /
                                            static_cast<float>(_visibleCount)
                                      : 0;
    _stepSize = _segmentWidth + _segmentGap;

    if (!_containerRect) return;
    for (int i = 0; i < _bufferCount; ++i) {
        Engine::RectTransform* rect = Engine::RectTransform::Create("Rect" + std::to_string(i), _containerRect);
        auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
        image->SetColor(_unselectedColor);
        image->SetRaycastTarget(false);
        rect->GetGameObject()->AddComponent<Engine::RectMask2D>();
        PlaceLeftMiddle(rect, _segmentWidth, _segmentHeight);

        Engine::RectTransform* highlightRect = Engine::RectTransform::Create("Highlight", rect);
        auto* highlight = highlightRect->GetGameObject()->AddComponent<Engine::Image>();
        highlight->SetColor(_selectedColor);
        highlight->SetRaycastTarget(false);
        PlaceLeftMiddle(highlightRect, _segmentWidth, _segmentHeight);
        // Two widths to the right lies outside the segment's mask, so the highlight stays hidden
        // until SetProgress places it.
        highlightRect->SetAnchoredPosition({2 * _segmentWidth, 0});

        _rects.push_back(image);
        _highlights.push_back(highlight);
    }
    Layout();
}

void PageIndicator::Layout() {
    for (std::size_t i = 0; i < _rects.size(); ++i) {
        Engine::RectTransform* rect = Engine::RectTransform::Of(_rects[i]->GetGameObject());
        rect->SetAnchoredPosition({_stepSize * static_cast<float>(i), 0});
        rect->SetSizeDelta({_segmentWidth, _segmentHeight});
        // A spare segment beyond the first or last page has no page to stand for and is hidden.
        const int page = _windowStart - _leftBufferCount + static_cast<int>(i);
        rect->GetGameObject()->SetActive(page >= 0 && page < _totalPages);
        _rects[i]->SetColor(_unselectedColor);
        Engine::RectTransform::Of(_highlights[i]->GetGameObject())->SetSizeDelta({_segmentWidth, _segmentHeight});
        _highlights[i]->SetColor(_selectedColor);
    }
    // The left spare is pushed out by one step, so the first visible segment starts at the
    // container's zero position.
    if (_containerRect) _containerRect->SetAnchoredPositionX(-_stepSize * static_cast<float>(_leftBufferCount));
    // Highlight positions depend on the window start, so they are computed again after it changes.
    if (_currentProgress >= 0) SetProgress(_currentProgress);
}

void PageIndicator::SetProgress(float page) {
    if (_rects.empty() || _totalPages <= 0 || _stepSize <= 0) return;
    _currentProgress = std::clamp(page, 0.0f, static_cast<float>(_totalPages - 1));
    // The bar's place in the row, from which each segment subtracts its own. With step 66, window
    // start 2 and one spare, page 4.5 gives 66 x 3.5 = 231; segment 3 gets 33 and segment 4 gets
    // -33, so each shows part of the bar.
    const float rowX = _stepSize * (_currentProgress - static_cast<float>(_windowStart - _leftBufferCount));
    for (std::size_t i = 0; i < _highlights.size(); ++i)
        Engine::RectTransform::Of(_highlights[i]->GetGameObject())
            ->SetAnchoredPositionX(rowX - _stepSize * static_cast<float>(i));
}

int PageIndicator::CalculateWindowStart(int page) const {
    // Returning early also keeps the upper bound of the clamp below from going negative.
    if (_maxVisibleSegments >= _totalPages) return 0;
    // Centres the page where it can: with 10 pages and 5 visible, page 6 gives 4, page 1 gives 0
    // and page 9 gives 5.
    return std::clamp(page - _maxVisibleSegments / 2, 0, _totalPages - _maxVisibleSegments);
}

void PageIndicator::SetCurrentPage(int page, float slideDuration) {
    if (page < 0 || page >= _totalPages) return;
    // Finishing the old slide first puts the container back at rest, and the new end position is
    // measured from there.
    if (_isAnimating) {
        _slideTween.Kill();
        _windowStart = _pendingWindowStart;
        _isAnimating = false;
        Layout();
    }
    const int start = CalculateWindowStart(page);
    if (_currentProgress < 0) {
        _windowStart = start;
        Layout();
        SetProgress(static_cast<float>(page));
        return;
    }
    // The bar itself is not moved here; after the first page that is left to SetProgress.
    if (start == _windowStart || !_containerRect) return;
    _pendingWindowStart = start;
    _isAnimating = true;
    Engine::RectTransform* container = _containerRect;
    // A later window moves the row left: going from start 2 to 3 with step 66 lowers x by 66.
    const float endX = container->AnchoredPosition().x - _stepSize * static_cast<float>(start - _windowStart);
    _slideTween = Engine::Tweens::To([container] { return container->AnchoredPosition().x; },
                                     [container](float x) { container->SetAnchoredPositionX(x); }, endX,
                                     slideDuration)
                      .SetEase(Engine::Ease::OutCubic)
                      .SetTarget(static_cast<const Engine::Object*>(this))
                      .OnComplete([this, start] {
                          _isAnimating = false;
                          _windowStart = start;
                          Layout();
                      });
}

void PageIndicator::KillColorTweens() {
    for (Engine::Tween& tween : _colorTweens) tween.Kill();
    _colorTweens.clear();
}

void PageIndicator::SetColors(Engine::Color unselected, Engine::Color selected) {
    // The colours are stored as well as applied, because Layout and Setup paint from the stored
    // values.
    _unselectedColor = unselected;
    _selectedColor = selected;
    // A colour tween still running would overwrite the new colours on its next step.
    KillColorTweens();
    for (Engine::Image* rect : _rects) rect->SetColor(unselected);
    for (Engine::Image* highlight : _highlights) highlight->SetColor(selected);
}

void PageIndicator::TransitionColors(Engine::Color unselected, Engine::Color selected, float duration) {
    _unselectedColor = unselected;
    _selectedColor = selected;
    KillColorTweens();
    for (Engine::Image* rect : _rects) _colorTweens.push_back(Engine::TweenColor(rect, unselected, duration));
    for (Engine::Image* highlight : _highlights)
        _colorTweens.push_back(Engine::TweenColor(highlight, selected, duration));
}

void PageIndicator::OnDestroy() {
    // The slide's completion callback uses this object, so the tween must not outlive it.
    _slideTween.Kill();
    KillColorTweens();
}

}  // namespace Lexaline::Meta::Popup
