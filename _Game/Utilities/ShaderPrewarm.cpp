/*
 * Registers a component that only logs its count of particle templates on Start.
 */
#include "_Game/Utilities/ShaderPrewarm.h"

#include <string>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Utilities {

namespace {
// Lets the component be found by this name, which must stay fixed.
const Engine::TypeRegistrar<ShaderPrewarm, Engine::Component> shaderPrewarmType{
    "Lexaline.Utilities.ShaderPrewarm", "Lexaline", Engine::TypeFlags::Component};
}  // namespace

void ShaderPrewarm::Start() {
    MyLog::Log("ShaderPrewarm: no shader to warm up; " + std::to_string(_particles.size()) + " particle templates skipped");
}

// Destroys the whole game object, including its other components.
void ShaderPrewarm::DestroySelf() { Engine::Object::Destroy(GetGameObject()); }

}  // namespace Lexaline::Utilities
