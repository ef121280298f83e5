#pragma once
// The particle pre-warm component of the launch scene. On a renderer that compiles effect shaders lazily it plays
// each particle template once, off screen, so the first real effect does not stall a frame. This program's renderers
// have no shaders to compile, so the component only logs what it would warm up; the scene may still call DestroySelf
// (for instance at the end of an animation).

#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"

namespace Engine {
class Camera;
}

namespace Lexaline::Utilities {

class ShaderPrewarm : public Engine::Component {
public:
    static constexpr const char* LayerName = "ShaderPrewarm";

    // Set in the scene.
    Engine::Camera* _renderCam = nullptr;
    std::vector<Engine::TemplatePtr> _particles;

    // Destroys the component's own object.
    void DestroySelf();

protected:
    void Start() override;
};

}  // namespace Lexaline::Utilities
