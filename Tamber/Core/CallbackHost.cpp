/*
 * Links the engine messages of one component to static listener sets. Static initialisers register
 * the types, the service entry and the placeholder's attach function; an Add call then has
 * CreateInstance pick a type and attach it to a new object. From there the component's message
 * handlers run the sets through SafeInvoke. Because the sets are static, a re-made host still
 * serves callbacks added before it.
 */
#include "Tamber/Core/CallbackHost.h"

#include "Engine/Core/Build.h"
#include "Engine/Core/Exceptions.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/ReflectionHelper.h"

namespace Kovrin::Tamber::Core {

namespace {
const Engine::TypeRegistrar<BaseCallbackHost, Engine::Component> baseCallbackHostType{
    "Kovrin.Tamber.Core.BaseCallbackHost", "Tamber", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CallbackHostPlaceholder, BaseCallbackHost> callbackHostPlaceholderType{
    "Kovrin.Tamber.Core.CallbackHostPlaceholder", "Tamber", Engine::TypeFlags::Component};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry callbackHostService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::CallbackHost, Engine::TypeOf<BaseCallbackHost>(),
    Engine::TypeOf<CallbackHostPlaceholder>()};
const bool placeholderAttachable = [] {
    BaseCallbackHost::RegisterImplementation<CallbackHostPlaceholder>();
    return true;
}();

using Tools::Internal::ListenerControlExtensions;
}  // namespace

// A function-local static is built on first use, so static initialisers in other source files can
// register whatever order they run in.
std::map<const Engine::TypeInfo*, BaseCallbackHost::Attach>& BaseCallbackHost::Implementations() {
    static std::map<const Engine::TypeInfo*, Attach> implementations;
    return implementations;
}

void BaseCallbackHost::CreateInstance() {
    if (_instance) return;
    const Engine::BuildInfo& build = Engine::BuildInfo::Current();
    const Engine::TypeInfo& type = build.isEditor && build.productName == "Tamber"
                                       ? Engine::TypeOf<CallbackHostPlaceholder>()
                                       : Internal::ReflectionHelper::GetServiceType(Engine::TypeOf<BaseCallbackHost>());
    // The key is the address of the exact type entry, so a registered base does not make a derived
    // type attachable. Throwing before the object is created leaves no empty object behind.
    auto it = Implementations().find(&type);
    if (it == Implementations().end()) {
        throw Engine::InvalidOperationException("The callback host type '" + type.FullName() +
                                                "' cannot be attached.");
    }
    Engine::GameObject* object = Engine::GameObject::Create(Engine::TypeOf<BaseCallbackHost>().FullName());
    _instance = it->second(*object);
    Engine::Object::DontDestroyOnLoad(object);
}

// The host comes first: if CreateInstance throws, the callback is not added.
void BaseCallbackHost::AddUpdateListener(const Action& callback) {
    CreateInstance();
    OnUpdate += callback;
}

void BaseCallbackHost::AddPauseListener(const BoolAction& callback) {
    CreateInstance();
    OnAppPause += callback;
}

void BaseCallbackHost::AddFocusListener(const BoolAction& callback) {
    CreateInstance();
    OnAppFocus += callback;
}

void BaseCallbackHost::AddQuitListener(const Action& callback) {
    CreateInstance();
    OnAppQuit += callback;
}

void BaseCallbackHost::InvokeOnUpdate() { ListenerControlExtensions::SafeInvoke(OnUpdate); }
void BaseCallbackHost::InvokeOnAppPause(bool paused) { ListenerControlExtensions::SafeInvoke(OnAppPause, paused); }
void BaseCallbackHost::InvokeOnAppFocus(bool focused) { ListenerControlExtensions::SafeInvoke(OnAppFocus, focused); }
void BaseCallbackHost::InvokeOnAppQuit() { ListenerControlExtensions::SafeInvoke(OnAppQuit); }

// Messages false, true, false forward as true, false: the first is dropped, then the pause sets
// the flag. The flag belongs to the component, so a re-made host drops early resumes again.
void CallbackHostPlaceholder::OnApplicationPause(bool pauseStatus) {
    if (!firstPauseCompleted) {
        if (!pauseStatus) return;
        firstPauseCompleted = true;
    }
    InvokeOnAppPause(pauseStatus);
}

}  // namespace Kovrin::Tamber::Core
