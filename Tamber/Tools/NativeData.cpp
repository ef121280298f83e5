/*
 * Wires the device-data back-ends into the SDK and answers the placeholder's facts from the
 * engine's Application and Screen. The wiring is done by the constructors of namespace-scope
 * constants, so it happens during static initialization. The install source travels in a ring: the
 * settings record's InstalledStore hook asks the facade, the facade asks the back-end, and the
 * base answer reads the record's BuildStore field.
 */
#include "Tamber/Tools/NativeData.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Tools/Guarded.h"

namespace Kovrin::Tamber::Tools {

namespace Internal {

namespace {
const Engine::TypeRegistrar<BaseNativeData> baseType{"Kovrin.Tamber.Tools.Internal.BaseNativeData", "Tamber"};
const Engine::TypeRegistrar<NativeDataPlaceholder, BaseNativeData> placeholderType{
    "Kovrin.Tamber.Tools.Internal.NativeDataPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry nativeDataService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::NativeData, Engine::TypeOf<BaseNativeData>(),
    Engine::TypeOf<NativeDataPlaceholder>()};
const Core::StaticStateReset facadeReset{&NativeData::ResetForTesting};
const Engine::TypeRegistrar<NativeData> facadeType{"Kovrin.Tamber.Tools.NativeData", "Tamber"};

// The settings record asks the install source through here.
const bool installSourceHook = [] {
    // The lambda puts the facade call off until the store is asked for, so setting the hook
    // creates no back-end.
    Core::ResourceData::InstalledStore = [] { return NativeData::InstallSource(); };
    return true;
}();
}  // namespace

Store BaseNativeData::BuildStore() {
    const auto resources = Core::ResourceData::Instance();
    // Reads the plain field, not the InstalledStore hook, which would lead back here through
    // InstallSource.
    return resources ? resources->BuildStore : Store::Unknown;
}

std::string NativeDataPlaceholder::GetPersistentDataPath() { return Engine::Application::PersistentDataPath(); }
std::string NativeDataPlaceholder::GetVersionCode() { return Engine::Application::Version(); }
// The fixed prefix keeps the answer non-empty, so StoreURL in the base asks once and keeps it.
std::string NativeDataPlaceholder::GetStoreURL() {
    return "market://details?id=" + Engine::Application::Identifier();
}

void NativeDataPlaceholder::GetIsUpdateAvailableAsync(std::function<void(bool)> callback) {
    GuardedCall<bool>(callback, "GetIsUpdateAvailableAsync", false);
}

Rect NativeDataPlaceholder::GetSafeArea() { return Engine::Screen::SafeArea(); }
ScreenSize NativeDataPlaceholder::GetScreenSize() { return {Engine::Screen::Width(), Engine::Screen::Height()}; }

}  // namespace Internal

}  // namespace Kovrin::Tamber::Tools
