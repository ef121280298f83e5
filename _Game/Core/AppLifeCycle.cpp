/*
 * Publishes the component as the shared instance when it awakes, and passes the engine's quit
 * callback on to the registered listeners.
 */
#include "_Game/Core/AppLifeCycle.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Time.h"

namespace Lexaline::Core {

namespace {
const Engine::TypeRegistrar<AppLifeCycle, Engine::Component> appLifeCycleType{
    "Lexaline.Core.AppLifeCycle", "Lexaline", Engine::TypeFlags::Component};
}  // namespace

void AppLifeCycle::Awake() {
    // A later component that awakes takes the place of the earlier one.
    _instance = Engine::WeakHandle<AppLifeCycle>(this);
    Engine::Time::SetTargetFrameRate(TargetFrameRate);
}

void AppLifeCycle::OnApplicationQuit() { Kovrin::Quillon::SafeListenerExtensions::SafeInvoke(ApplicationQuit); }

}  // namespace Lexaline::Core
