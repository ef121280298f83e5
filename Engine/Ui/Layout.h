#pragma once
// Automatic layout: the interfaces by which components take part in it, the layout element component, the size
// queries and the rebuilder.
//
// A layout element (ILayoutElement: layout groups, LayoutElement, graphics such as text and images) reports a
// minimum, preferred and flexible size per axis; negative values mean "not set". A layout controller
// (ILayoutController) sets rectangles: a self controller (fitters) its own, a layout group (ILayoutGroup) its children.
//
// A rebuild of a layout root runs four passes: the horizontal inputs bottom-up (children before parents), the
// horizontal control top-down (self controllers, then groups), then the same two for the vertical axis, so a child's
// height may depend on its width. Disabled components take no part: a disabled group leaves its children where it
// last put them.
//
// Layout runs in the BeforeRender phase of each frame, only for the nodes marked since the last pass (a changed group
// or element setting, a child added, removed, re-ordered, shown or hidden, a rectangle that changed size). A mark
// walks up to the highest ancestor in an unbroken chain of enabled layout groups; a node with no controller of its own
// and no group above it is not queued. Marks made while the pass runs are dropped (the pass itself sets the
// rectangles it depends on). With nothing marked the pass does no work and allocates nothing.

#include <cstdint>

#include "Engine/Runtime/Component.h"
#include "Engine/Ui/RectTransform.h"

namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the sizes of that axis are read (children's first).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among a node's elements, the highest priority that sets a value wins; equal priorities take the largest.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its own rectangle (run before the groups of the same node).
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rectangles.
class ILayoutGroup : public ILayoutController {};

// A component that can take its node out of its parent's layout.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

// Overrides the sizes a node reports (priority 1, above graphics and groups). Values < 0 are unset.
class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float MinWidth() const override { return _min.x; }
    float MinHeight() const override { return _min.y; }
    float PreferredWidth() const override { return _preferred.x; }
    float PreferredHeight() const override { return _preferred.y; }
    float FlexibleWidth() const override { return _flexible.x; }
    float FlexibleHeight() const override { return _flexible.y; }
    int LayoutPriority() const override { return _priority; }
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetLayoutPriority(int v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);
    Vector2 _min{-1, -1};
    Vector2 _preferred{-1, -1};
    Vector2 _flexible{-1, -1};
    int _priority = 1;
    bool _ignoreLayout = false;
};

// The sizes a node reports, combined over its enabled layout elements (0 when none sets one).
struct LayoutUtility {
    static float GetMinSize(const RectTransform* rect, Axis axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform* rect, Axis axis);
    static float GetFlexibleSize(const RectTransform* rect, Axis axis);
    // The node takes no part in its parent's layout (inactive, or an enabled ignorer says so).
    static bool IgnoresLayout(const RectTransform* rect);
};

class LayoutRebuilder {
public:
    // Queues the layout root of `rect` (see above) for the next layout pass.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds `rect` as a layout root now (its own controllers and the groups below it).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Runs the queued rebuilds now.
    static void RunPending();
    // Work counters of the current player: rebuilds run, and layout passes that found something queued.
    static std::uint64_t RebuildCount();
    static std::uint64_t BusyPassCount();
    static std::size_t PendingCount();
};

}  // namespace Engine
