#pragma once
// A ring showing a fraction, drawn by the ring material of an image. The bar keeps its values, clamped (progress
// 0..1, thickness 0.01..0.49 of the image's shorter side, start angle wrapped into 0..360), and writes them as the
// material properties "_Progress", "_Thickness", "_StartAngle", "_Clockwise" (1/0), "_FillColor",
// "_BackgroundColor", "_UseBackground" (1/0) and "_CapRoundness" (always 1) on every change.
//
// The material is the bar's own: at the first refresh it copies the template (or else the image's current material)
// and gives the copy to the image, so a shared template never changes; the copy goes with the bar. Without an image
// (the target image, else the one on the bar's object) the setters still store their values and nothing is drawn.
//
// The ring itself is drawn by RadialRingMesh (RadialRingMesh.h) from the material of shader "UI/RadialProgress";
// the bar puts one on the image's object when it makes its material. Main thread.

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Material.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"

namespace Engine {
class Image;
}

namespace Lexaline::CommonComponents {

class RadialProgressBar : public Engine::Component {
public:
    static constexpr float MIN_THICKNESS = 0.01f;
    static constexpr float MAX_THICKNESS = 0.49f;
    static constexpr float DEFAULT_THICKNESS = 0.1f;
    static constexpr float DEFAULT_START_ANGLE = 0;
    static constexpr float DEFAULT_CAP_ROUNDNESS = 1;

    // Null image: the one on this object; null template: the image's material.
    explicit RadialProgressBar(Engine::Image* targetImage = nullptr, Engine::MaterialPtr materialTemplate = nullptr);

    float Progress() const { return _progress; }
    float Thickness() const { return _thickness; }
    float StartAngle() const { return _startAngle; }
    bool Clockwise() const { return _clockwise; }
    Engine::Color FillColor() const { return _fillColor; }
    Engine::Color BackgroundColor() const { return _backgroundColor; }
    bool UseBackground() const { return _useBackground; }
    const Engine::MaterialPtr& RuntimeMaterial() const { return _runtimeMaterial; }

    void SetProgress(float progress);
    void SetThickness(float thickness);
    void SetStartAngle(float degrees);
    void SetClockwise(bool clockwise);
    void SetColors(Engine::Color fillColor, Engine::Color backgroundColor);
    void SetBackgroundEnabled(bool enabled);
    void RefreshVisual();

    // The clamps of the setters (also what an edited value gets).
    static float ClampProgress(float progress);
    static float ClampThickness(float thickness);
    static float WrapStartAngle(float degrees);

protected:
    void OnDestroy() override;

private:
    Engine::Image* TargetImage() const;
    bool EnsureRuntimeMaterial();

    Engine::WeakHandle<Engine::Image> _targetImage;
    Engine::MaterialPtr _materialTemplate;
    float _progress = 0;
    float _thickness = DEFAULT_THICKNESS;
    float _startAngle = DEFAULT_START_ANGLE;
    bool _clockwise = true;
    Engine::Color _fillColor{1, 1, 1, 1};
    Engine::Color _backgroundColor{1, 1, 1, 0.2f};
    bool _useBackground = true;
    Engine::MaterialPtr _runtimeMaterial;
    Engine::WeakHandle<Engine::Image> _materialOwner;  // the image given the runtime material
};

}  // namespace Lexaline::CommonComponents
