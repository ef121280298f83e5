#pragma once
// Fitters: self controllers that size their own node. A content-size fitter gives the node its minimum or
// preferred size along each chosen axis (the sizes its layout elements, such as a layout group, report). An
// aspect-ratio fitter keeps width / height = aspectRatio, driven by the width, by the height, or fitted inside /
// enveloping the parent's rectangle (those two stretch the anchors over the parent and centre the node).

#include "Engine/Ui/Layout.h"

namespace Engine {

class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return _horizontal; }
    FitMode VerticalFit() const { return _vertical; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal); }
    void SetLayoutVertical() override { Fit(Axis::Vertical); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override;

private:
    void Fit(Axis axis);
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

class AspectRatioFitter final : public Component, public ILayoutSelfController {
public:
    enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3,
                            EnvelopeParent = 4 };

    AspectMode GetAspectMode() const { return _mode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return _ratio; }
    // Kept within [0.001, 1000]; NaN is ignored.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void Apply(bool horizontalPass);
    AspectMode _mode = AspectMode::None;
    float _ratio = 1;
};

}  // namespace Engine
