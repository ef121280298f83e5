#pragma once
// Layout groups: components that place their node's children. Children take part when they are active, have a
// rect transform and are not ignoring layout; they are placed in sibling order, anchored to the group's top-left
// corner. A group reports its own minimum, preferred and flexible sizes from its children, so that a content-size
// fitter or an enclosing group can size it. A disabled group no longer runs: its children keep the positions and sizes
// it last gave them.

#include <vector>

#include "Engine/Core/TextAnchor.h"
#include "Engine/Ui/Layout.h"

namespace Engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin.x; }
    float PreferredWidth() const override { return _totalPreferred.x; }
    float FlexibleWidth() const override { return _totalFlexible.x; }
    float MinHeight() const override { return _totalMin.y; }
    float PreferredHeight() const override { return _totalPreferred.y; }
    float FlexibleHeight() const override { return _totalFlexible.y; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;

    RectTransform* Self() const;
    // The children that take part, gathered by CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& RectChildren() const { return _children; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float TotalMin(int axis) const { return axis == 0 ? _totalMin.x : _totalMin.y; }
    float TotalPreferred(int axis) const { return axis == 0 ? _totalPreferred.x : _totalPreferred.y; }
    float TotalFlexible(int axis) const { return axis == 0 ? _totalFlexible.x : _totalFlexible.y; }
    // 0 (left/top) to 1 (right/bottom) along the axis.
    float AlignmentOnAxis(int axis) const;
    // The offset from the start edge at which content of `requiredSpaceWithoutPadding` begins.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child to the top-left corner and places it at `pos` from the start edge (keeping or setting its
    // size).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // Marks this group's layout for the next pass.
    void SetDirty();
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _children;
    Vector2 _totalMin{};
    Vector2 _totalPreferred{};
    Vector2 _totalFlexible{};
};

// A row or a column of children, `spacing` apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { SetProperty(_spacing, spacing); }
    // Give children the size the layout computes (from their min/preferred/flexible sizes) instead of keeping theirs.
    bool ChildControlWidth() const { return _controlWidth; }
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlWidth(bool value) { SetProperty(_controlWidth, value); }
    void SetChildControlHeight(bool value) { SetProperty(_controlHeight, value); }
    // Count every child as flexible (at least 1), so spare space is shared out.
    bool ChildForceExpandWidth() const { return _expandWidth; }
    bool ChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandWidth(bool value) { SetProperty(_expandWidth, value); }
    void SetChildForceExpandHeight(bool value) { SetProperty(_expandHeight, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;
    float _spacing = 0;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _expandWidth = true;
    bool _expandHeight = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children in a grid of equal cells, filled from the start corner along the start axis, row by row (or column by
// column). The number of columns is fixed, the number of rows fixed, or (flexible) as many columns as fit the width.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) { SetProperty(_startCorner, corner); }
    StartAxis GetStartAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis) { SetProperty(_startAxis, axis); }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) { SetProperty(_cellSize, size); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) { SetProperty(_spacing, spacing); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { SetProperty(_constraint, constraint); }
    int ConstraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine
