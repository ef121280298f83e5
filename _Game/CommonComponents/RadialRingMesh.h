#pragma once
// The ring drawing of the radial progress material: a mesh modifier that, while its object's graphic draws with a
// material of shader "UI/RadialProgress", replaces the graphic's quad by a ring inside the rectangle. The ring's
// outer radius is half the rectangle's shorter side, its width "_Thickness" times that side; the filled arc starts
// at "_StartAngle" degrees (0 at the top) and covers "_Progress" of the circle, clockwise when "_Clockwise" is 1, in
// "_FillColor", with round ends when "_CapRoundness" is 1; the rest of the ring is drawn in "_BackgroundColor" when
// "_UseBackground" is 1. Colours are multiplied by the graphic's vertex colour. Other materials are left alone.

#include "Engine/Graphics/Mesh.h"
#include "Engine/Runtime/Component.h"

namespace Lexaline::CommonComponents {

class RadialRingMesh : public Engine::Component, public Engine::IMeshModifier {
public:
    static constexpr const char* ShaderName = "UI/RadialProgress";
    // Segments of a full circle.
    static constexpr int Segments = 120;

    void ModifyMesh(Engine::VertexHelper& vh) override;
};

}  // namespace Lexaline::CommonComponents
