#pragma once
// A vertical two-colour gradient over the UI graphic on the same object, applied each time the graphic builds its
// mesh: a vertex at height y gets top + (bottom - top) * t, times its own colour, where
// t = clamp((1 - (y - ymin) / (ymax - ymin) - start) / max(1 - start, 0.001), 0, 1) raised to the acceleration (when it
// is not 1) and clamped again. So the top edge has the top colour, the band of `GradientStart` below the top keeps it,
// and an acceleration above 1 keeps it longer. A mesh without height is left alone. The setters clamp the start to
// 0..1 and the acceleration to 0.1..5 and mark the graphic's mesh for rebuilding.

#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Mesh.h"
#include "Engine/Runtime/Component.h"

namespace Lexaline::CommonComponents {

class UIGradient : public Engine::Component, public Engine::IMeshModifier {
public:
    Engine::Color TopColor() const { return _topColor; }
    void SetTopColor(Engine::Color color);
    Engine::Color BottomColor() const { return _bottomColor; }
    void SetBottomColor(Engine::Color color);
    float GradientStart() const { return _gradientStart; }
    void SetGradientStart(float start);
    float GradientAcceleration() const { return _gradientAcceleration; }
    void SetGradientAcceleration(float acceleration);

    void ModifyMesh(Engine::VertexHelper& vh) override;

private:
    void MarkDirty();

    Engine::Color _topColor{1, 1, 1, 1};
    Engine::Color _bottomColor{0, 0, 0, 1};
    float _gradientStart = 0;
    float _gradientAcceleration = 1;
    std::vector<Engine::UIVertex> _vertexCache;
};

}  // namespace Lexaline::CommonComponents
