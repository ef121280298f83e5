#pragma once
// PageIndicator: the row of thin segments under the place carousel, one per page, with a highlight bar that slides
// continuously from segment to segment as the carousel scrolls.
//
// At most `MaxVisibleSegments` segments are visible; with more pages one spare segment is made on each side and the
// row slides by whole segments (OutCubic) to keep the current page in view. Each segment masks its own highlight
// image, and all highlights line up at the position of the fractional page, so between two pages the bar is split
// across the two neighbouring segments. A new SetCurrentPage during a slide first ends that slide at its window.
//
// The indicator's own rectangle gives the row width; the container (set with SetContainer, a child of it) holds the
// segments and is moved sideways during a slide. Calls before Setup do nothing; the slide tween is killed when the
// indicator is destroyed. Main thread only.

#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Fwd.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class RectTransform;
}

namespace Lexaline::Meta::Popup {

class PageIndicator : public Engine::Component {
public:
    // Template values (the defaults are the code's).
    void SetContainer(Engine::RectTransform* container) { _containerRect = container; }
    void SetSegmentHeight(float value) { _segmentHeight = value; }
    void SetSegmentGap(float value) { _segmentGap = value; }
    void SetMaxVisibleSegments(int value) { _maxVisibleSegments = value; }
    void SetSlideDuration(float value) { _slideDuration = value; }

    // Builds the segments for a page count (dropping the old ones).
    void Setup(int pageCount);
    // Moves the window so the page is visible (ignored outside 0 .. pages - 1).
    void SetCurrentPage(int page) { SetCurrentPage(page, _slideDuration); }
    void SetCurrentPage(int page, float slideDuration);
    // Places the highlight at a fractional page (clamped to 0 .. pages - 1).
    void SetProgress(float page);
    void SetColors(Engine::Color unselected, Engine::Color selected);
    void TransitionColors(Engine::Color unselected, Engine::Color selected, float duration);
    // The window start that shows `page`.
    int CalculateWindowStart(int page) const;

    int TotalPages() const { return _totalPages; }
    float CurrentProgress() const { return _currentProgress; }
    int WindowStart() const { return _windowStart; }
    bool IsAnimating() const { return _isAnimating; }
    int VisibleCount() const { return _visibleCount; }
    int LeftBufferCount() const { return _leftBufferCount; }
    int BufferCount() const { return _bufferCount; }
    float SegmentWidth() const { return _segmentWidth; }
    float StepSize() const { return _stepSize; }
    const std::vector<Engine::Image*>& Segments() const { return _rects; }
    const std::vector<Engine::Image*>& Highlights() const { return _highlights; }
    Engine::Color SelectedColor() const { return _selectedColor; }
    Engine::Color UnselectedColor() const { return _unselectedColor; }

protected:
    void OnDestroy() override;

private:
    void Layout();
    void KillColorTweens();

    Engine::RectTransform* _containerRect = nullptr;
    Engine::Color _selectedColor{1, 1, 1, 1};
    Engine::Color _unselectedColor{1, 1, 1, 0.4f};
    float _segmentHeight = 3.33f;
    float _segmentGap = 6;
    int _maxVisibleSegments = 5;
    float _slideDuration = 0.3f;

    int _totalPages = 0;
    float _currentProgress = -1;
    int _windowStart = 0;
    int _pendingWindowStart = 0;
    std::vector<Engine::Image*> _rects;
    std::vector<Engine::Image*> _highlights;
    std::vector<Engine::Tween> _colorTweens;
    int _visibleCount = 0;
    int _leftBufferCount = 0;
    int _bufferCount = 0;
    float _segmentWidth = 0;
    float _stepSize = 0;
    Engine::Tween _slideTween;
    bool _isAnimating = false;
};

}  // namespace Lexaline::Meta::Popup
