/*
 * Shows progress as a ring through shader properties on a material that this component clones for
 * itself. Setters store their value first and then push the whole state to the clone, which is
 * made on the first refresh that finds an image. Values set before that are kept in the fields and
 * reach the material with the next setter call that succeeds. Destruction takes the clone off the
 * image again.
 */
#include "_Game/CommonComponents/RadialProgressBar.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/CommonComponents/RadialRingMesh.h"

namespace Lexaline::CommonComponents {

namespace {
const Engine::TypeRegistrar<RadialProgressBar, Engine::Component> radialProgressBarType{
    "Lexaline.CommonComponents.RadialProgressBar", "Lexaline", Engine::TypeFlags::Component};

// The shader's properties, looked up once.
struct RingProperties {
    int progress = Engine::Shader::PropertyToID("_Progress");
    int thickness = Engine::Shader::PropertyToID("_Thickness");
    int startAngle = Engine::Shader::PropertyToID("_StartAngle");
    int clockwise = Engine::Shader::PropertyToID("_Clockwise");
    int fillColor = Engine::Shader::PropertyToID("_FillColor");
    int backgroundColor = Engine::Shader::PropertyToID("_BackgroundColor");
    int useBackground = Engine::Shader::PropertyToID("_UseBackground");
    int capRoundness = Engine::Shader::PropertyToID("_CapRoundness");
};
const RingProperties& Properties() {
    // A local static puts the lookups off until the first refresh instead of static
    // initialisation, and all bars share the result.
    static const RingProperties properties;
    return properties;
}
}  // namespace

RadialProgressBar::RadialProgressBar(Engine::Image* targetImage, Engine::MaterialPtr materialTemplate)
    : _targetImage(targetImage), _materialTemplate(std::move(materialTemplate)) {}

float RadialProgressBar::ClampProgress(float progress) { return std::clamp(progress, 0.0f, 1.0f); }
float RadialProgressBar::ClampThickness(float thickness) { return std::clamp(thickness, MIN_THICKNESS, MAX_THICKNESS); }
float RadialProgressBar::WrapStartAngle(float degrees) {
    // floor rounds down for negative angles too: -90 gives -90 + 360 = 270, and 450 gives 450 -
    // 360 = 90.
    const float wrapped = degrees - std::floor(degrees / 360.0f) * 360.0f;
    // Rounding can reach the upper end, as -0.000001 becomes 360 itself, so the range includes
    // both 0 and 360.
    return std::clamp(wrapped, 0.0f, 360.0f);
}

void RadialProgressBar::SetProgress(float progress) {
    _progress = ClampProgress(progress);
    RefreshVisual();
}
void RadialProgressBar::SetThickness(float thickness) {
    _thickness = ClampThickness(thickness);
    RefreshVisual();
}
void RadialProgressBar::SetStartAngle(float degrees) {
    _startAngle = WrapStartAngle(degrees);
    RefreshVisual();
}
void RadialProgressBar::SetClockwise(bool clockwise) {
    _clockwise = clockwise;
    RefreshVisual();
}
void RadialProgressBar::SetColors(Engine::Color fillColor, Engine::Color backgroundColor) {
    _fillColor = fillColor;
    _backgroundColor = backgroundColor;
    RefreshVisual();
}
void RadialProgressBar::SetBackgroundEnabled(bool enabled) {
    _useBackground = enabled;
    RefreshVisual();
}

Engine::Image* RadialProgressBar::TargetImage() const {
    // The image given at construction comes first; the one on the bar's own object serves when
    // that is null or destroyed.
    if (Engine::Image* image = _targetImage.Get()) return image;
    return GetGameObject() ? GetGameObject()->GetComponent<Engine::Image>() : nullptr;
}

bool RadialProgressBar::EnsureRuntimeMaterial() {
    // The clone is made once and stays with its first image, even if TargetImage would later find
    // another.
    if (_runtimeMaterial) return true;
    Engine::Image* image = TargetImage();
    if (!image) return false;
    const Engine::MaterialPtr& source = _materialTemplate ? _materialTemplate : image->GetMaterial();
    // Copied because the template or the image's material may be shared, and writing to it would
    // change the other users' rings.
    _runtimeMaterial = std::make_shared<Engine::Material>(*source);
    image->SetMaterial(_runtimeMaterial);
    // Remembered apart from the target, so that later refreshes and OnDestroy reach the image that
    // really carries the clone.
    _materialOwner = image;
    if (!image->GetGameObject()->GetComponent<RadialRingMesh>()) image->GetGameObject()->AddComponent<RadialRingMesh>();
    return true;
}

void RadialProgressBar::RefreshVisual() {
    if (!EnsureRuntimeMaterial()) return;
    const RingProperties& p = Properties();
    Engine::Material& m = *_runtimeMaterial;
    m.SetFloat(p.progress, _progress);
    m.SetFloat(p.thickness, _thickness);
    m.SetFloat(p.startAngle, _startAngle);
    m.SetFloat(p.clockwise, _clockwise ? 1.0f : 0.0f);
    m.SetColor(p.fillColor, _fillColor);
    m.SetColor(p.backgroundColor, _backgroundColor);
    m.SetFloat(p.useBackground, _useBackground ? 1.0f : 0.0f);
    m.SetFloat(p.capRoundness, DEFAULT_CAP_ROUNDNESS);
    // New material values leave the image's vertices as they are, so it is told separately to
    // rebuild them.
    if (Engine::Image* image = _materialOwner.Get()) image->SetVerticesDirty();
}

void RadialProgressBar::OnDestroy() {
    // The image is reset only while it still carries the clone; a material set on it since then
    // stays.
    if (Engine::Image* image = _materialOwner.Get(); image && image->GetMaterial() == _runtimeMaterial) {
        image->SetMaterial(nullptr);
    }
    _runtimeMaterial.reset();
}

}  // namespace Lexaline::CommonComponents
