/*
 * Measures a group's children and places them in rows, columns or grid cells. The horizontal input
 * step gathers the participating children into a list that all later steps share, then each input
 * step stores the group's totals for its axis. The control steps read that list, and rows and
 * columns also read the totals, to turn the group's actual size into child positions and sizes.
 * The order therefore matters: horizontal input, horizontal control, vertical input, vertical
 * control. Property changes and component events only mark the layout.
 */
#include "Engine/Ui/LayoutGroups.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Axis 0 is horizontal and 1 vertical throughout, which lets one routine serve both.
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
Axis AxisOf(int axis) { return axis == 0 ? Axis::Horizontal : Axis::Vertical; }

}  // namespace

// ---- base ----

void LayoutGroup::SetPadding(RectOffset padding) { SetProperty(_padding, padding); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(_childAlignment, alignment); }

RectTransform* LayoutGroup::Self() const { return RectTransform::Of(GetGameObject()); }

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(Self()); }

void LayoutGroup::OnEnable() { SetDirty(); }
// Marks on disable too, because an enclosing group must be measured again without the sizes this
// one reported.
void LayoutGroup::OnDisable() { SetDirty(); }
void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

// Rebuilds the child list from scratch in sibling order. Derived groups must call this before
// measuring, and the vertical steps reuse the list without refreshing it. The pointers are not
// owned.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _children.clear();
    const GameObject* object = GetGameObject();
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        RectTransform* child = RectTransform::Of(object->GetChild(i));
        if (child && !LayoutUtility::IgnoresLayout(child)) _children.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    At(_totalMin, axis) = min;
    At(_totalPreferred, axis) = preferred;
    At(_totalFlexible, axis) = flexible;
}

// Reads the anchor as a row-major 3x3 table: value 5 is column 2, row 1, giving 1 horizontally and
// 0.5 vertically.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int anchor = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// Size 300, padding 10 left and 20 right, content 150: the surplus is 120, so centred content
// starts at 10 + 60 = 70. When the content is too large the surplus is negative, and any alignment
// but left or top moves the start back towards or past the edge.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = At(Self()->Size(), axis);
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, At(child->SizeDelta(), axis));
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                 float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled is rigid: its current size serves as both minimum and
    // preferred.
    if (!control) {
        min = At(child->SizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, AxisOf(axis));
        preferred = LayoutUtility::GetPreferredSize(child, AxisOf(axis));
        flexible = LayoutUtility::GetFlexibleSize(child, AxisOf(axis));
    }
    // Raises the weight to 1 but keeps a larger one, so a child reporting 3 still gets three
    // shares. For an uncontrolled child this widens its cell, not its rectangle.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when this axis crosses the stacking direction: the width of a column or the height of a
    // row.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : RectChildren()) {
        float min, preferred, flexible;
        ChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the stack the children lie side by side in the same band, so the largest one
            // decides; along it their sizes add up.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after every child, one too many. Children of 50 and 70 with spacing
    // 10 and padding 20 give 20 + 60 + 80 - 10 = 150. An empty group reports its padding alone.
    if (!alongOtherAxis && !RectChildren().empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    // Keeps preferred at or above minimum, since SetChildrenAlongAxis interpolates between the two
    // totals.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = At(Self()->Size(), axis);
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : RectChildren()) {
            float min, preferred, flexible;
            ChildSizes(child, axis, control, expand, min, preferred, flexible);
            // A flexible child may fill the inner space, others stop at their preferred size, and
            // none goes below its minimum. With size 200, inner 180, minimum 50 and preferred 120,
            // the result is 180 if flexible, otherwise 120. The inner std::max keeps the clamp
            // bounds in order.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its cell: 100 wide in a cell of
                // 180, centred, moves by 40.
                const float offsetInCell = (required - At(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With no flexible child to absorb the surplus, the whole block is shifted by the
        // alignment. The stored total includes padding, which StartOffset adds again, hence the
        // subtraction.
        if (TotalFlexible(axis) == 0) {
            pos = StartOffset(axis, TotalPreferred(axis) - padding);
        } else if (TotalFlexible(axis) > 0) {
            flexibleMultiplier = surplus / TotalFlexible(axis);
        }
    }
    float minMaxLerp = 0;
    // The test avoids dividing by zero. The factor is 0 at the total minimum and 1 at the total
    // preferred size: size 200 between 100 and 300 gives 0.5, so a child with minimum 40 and
    // preferred 100 gets 70. Below the total minimum it stays 0 and the children overflow.
    if (TotalMin(axis) != TotalPreferred(axis)) {
        minMaxLerp = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
    }
    for (RectTransform* child : RectChildren()) {
        float min, preferred, flexible;
        ChildSizes(child, axis, control, expand, min, preferred, flexible);
        // The flexible part is added only when there is a surplus, by which point each child
        // already has its preferred size.
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - At(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the computed cell, not the child's own size, so uncontrolled children also
        // keep to their cells.
        pos += childSize + _spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // The flag makes height the stacking axis, so width is measured as the cross axis here.
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- grid ----

namespace {

// Rounds up, so a partly filled line counts: 7 cells at 3 per line need 3 lines.
int CeilDiv(int count, int per) { return per <= 0 ? 0 : (count + per - 1) / per; }

}  // namespace

// The lower limit keeps the count usable as a divisor and is applied before the change test, so
// setting 0 over a stored 1 marks nothing.
void GridLayoutGroup::SetConstraintCount(int count) { SetProperty(_constraintCount, std::max(1, count)); }

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    } else {
        // The flexible grid prefers a roughly square shape, 4 columns for 10 children, but can
        // shrink to a single column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float padding = static_cast<float>(Padding().Horizontal());
    const float step = _cellSize.x + _spacing.x;
    // One spacing is taken off because n columns have n - 1 gaps: 3 columns of 100 with spacing 10
    // and padding 20 give 20 + 330 - 10 = 340. The flexible size of -1 means unset.
    SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - _spacing.x,
                          padding + step * static_cast<float>(preferredColumns) - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, _constraintCount);
    } else if (_constraint == Constraint::FixedRowCount) {
        minRows = _constraintCount;
    } else {
        // Reads the group's real width, which is why the row count can be known only after the
        // horizontal control step.
        const float width = Self()->Size().x;
        const float step = _cellSize.x + _spacing.x;
        // One spacing is added because the last column needs none after it: width 320, cell 100
        // and spacing 10 give 330 / 110 = 3 columns. The small tolerance keeps an exact fit from
        // being rounded down to 2.
        const int perRow =
            step <= 0 ? std::max(1, count)
                      : std::max(1, static_cast<int>(std::floor(
                                        (width - static_cast<float>(Padding().Horizontal()) + _spacing.x + 0.001f) /
                                        step)));
        minRows = CeilDiv(count, perRow);
    }
    const float space =
        static_cast<float>(Padding().Vertical()) + (_cellSize.y + _spacing.y) * static_cast<float>(minRows) - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // The horizontal pass only gives every cell its size; positions need the row count, known in the vertical
        // pass.
        for (RectTransform* child : children) {
            // With both anchors at the top-left corner, the size delta set next is the cell's full
            // size.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    // Must come before the clamps below, whose upper bound would otherwise fall under their lower
    // bound of 1.
    if (count == 0) return;
    const Vector2 size = Self()->Size();
    int cellsX = 1, cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        cellsX = _constraintCount;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (_constraint == Constraint::FixedRowCount) {
        cellsY = _constraintCount;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        auto fit = [](float length, int padding, float cell, float spacing) {
            if (cell + spacing <= 0) return std::numeric_limits<int>::max();
            return std::max(1, static_cast<int>(std::floor((length - static_cast<float>(padding) + spacing + 0.001f) /
                                                           (cell + spacing))));
        };
        cellsX = fit(size.x, Padding().Horizontal(), _cellSize.x, _spacing.x);
        cellsY = fit(size.y, Padding().Vertical(), _cellSize.y, _spacing.y);
    }
    // The low bit of the corner selects right, the next one lower: LowerLeft (2) gives 0 and 1.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (_startAxis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // perMainAxis is where lines wrap, while the actual counts cover cells in use. Two
        // children in a row with room for five give actualX 2, so alignment centres two cells
        // rather than five.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{static_cast<float>(actualX) * _cellSize.x + static_cast<float>(actualX - 1) * _spacing.x,
                           static_cast<float>(actualY) * _cellSize.y + static_cast<float>(actualY - 1) * _spacing.y};
    // The required size leaves padding out because StartOffset adds it.
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (_startAxis == StartAxis::Horizontal) {
            // Filling along rows with 3 per line, child 4 lands at x 1, y 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the columns in use, so with 3 of them the first child goes to x 2 and the
        // block itself stays where the alignment put it.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x), _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y), _cellSize.y);
    }
}

}  // namespace Engine
