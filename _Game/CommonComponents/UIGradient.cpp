/*
 * Tints a graphic's vertices by their height in the mesh. The setters store a value and ask the
 * graphic on the same object for a rebuild; ModifyMesh then works on a copy of the vertices and
 * writes it back at the end.
 */
#include "_Game/CommonComponents/UIGradient.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Runtime/GameObject.h"

namespace Lexaline::CommonComponents {

namespace {
const Engine::TypeRegistrar<UIGradient, Engine::Component> uiGradientType{"Lexaline.CommonComponents.UIGradient",
                                                                          "Lexaline", Engine::TypeFlags::Component};
}  // namespace

void UIGradient::SetTopColor(Engine::Color color) {
    _topColor = color;
    MarkDirty();
}
void UIGradient::SetBottomColor(Engine::Color color) {
    _bottomColor = color;
    MarkDirty();
}
void UIGradient::SetGradientStart(float start) {
    _gradientStart = std::clamp(start, 0.0f, 1.0f);
    MarkDirty();
}
void UIGradient::SetGradientAcceleration(float acceleration) {
    // The lower bound keeps the exponent above 0, where pow would give 1 for every t and the
    // bottom colour would cover everything.
    _gradientAcceleration = std::clamp(acceleration, 0.1f, 5.0f);
    MarkDirty();
}

void UIGradient::MarkDirty() {
    // Without an object or a graphic the new value is still stored and is used at the next mesh
    // build.
    if (auto* graphic = GetGameObject() ? GetGameObject()->GetComponent<Engine::Graphic>() : nullptr) {
        graphic->SetVerticesDirty();
    }
}

void UIGradient::ModifyMesh(Engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) return;
    _vertexCache.assign(vh.Vertices().begin(), vh.Vertices().end());
    float minY = _vertexCache.front().position.y, maxY = minY;
    for (const Engine::UIVertex& v : _vertexCache) {
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // A flat mesh would divide by zero below. Only the copy has been touched so far, so the
    // vertices keep their colours.
    if (minY == maxY) return;
    // The lower limit avoids a division by zero at start 1, where t is 0 everywhere and the whole
    // graphic takes the top colour.
    const float span = std::max(1.0f - _gradientStart, 0.001f);
    for (Engine::UIVertex& v : _vertexCache) {
        // With start 0.5, a vertex at a quarter of the height gets (1 - 0.25 - 0.5) / 0.5 = 0.5;
        // an acceleration of 2 then makes it 0.25. Clamping first keeps negative bases away from
        // pow.
        float t = std::clamp((1.0f - (v.position.y - minY) / (maxY - minY) - _gradientStart) / span, 0.0f, 1.0f);
        if (_gradientAcceleration != 1.0f) t = std::clamp(std::pow(t, _gradientAcceleration), 0.0f, 1.0f);
        const Engine::Color own = Engine::ToColor(v.color);
        const Engine::Color blend{_topColor.r + (_bottomColor.r - _topColor.r) * t,
                                  _topColor.g + (_bottomColor.g - _topColor.g) * t,
                                  _topColor.b + (_bottomColor.b - _topColor.b) * t,
                                  _topColor.a + (_bottomColor.a - _topColor.a) * t};
        v.color = Engine::ToColor32({blend.r * own.r, blend.g * own.g, blend.b * own.b, blend.a * own.a});
    }
    vh.MutableVertices().assign(_vertexCache.begin(), _vertexCache.end());
}

}  // namespace Lexaline::CommonComponents
