/*
 * Registers the Android back-ends for the bottom view, rotation, locale, consent and mail, and
 * implements the Java calls of the first three. The bottom view and the locale class handle each
 * live in one function-local static, made on demand and shared by all callers. Show, Hide and
 * Destroy act only on a view that Create has made, and otherwise do nothing.
 */
#include "Tamber/Android/PlatformViewsAndroid.h"

#include <cmath>
#include <memory>

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Core/StaticState.h"

namespace Kovrin::Tamber {

namespace {

constexpr const char* ModuleName = "Tamber.Android";

const Engine::TypeRegistrar<Core::Internal::BottomAreaBlockerAndroid, Core::Internal::BaseBottomAreaBlocker>
    bottomAreaType{Core::Internal::BottomAreaBlockerAndroid::ClassName, ModuleName};
const Engine::TypeRegistrar<Core::Internal::AutoRotationDetectorAndroid, Core::Internal::BaseAutoRotationDetector>
    autoRotationType{Core::Internal::AutoRotationDetectorAndroid::ClassName, ModuleName};
const Engine::TypeRegistrar<Tools::Internal::PreciseLocaleAndroid, Tools::Internal::BasePreciseLocale> localeType{
    Tools::Internal::PreciseLocaleAndroid::ClassName, ModuleName};
const Engine::TypeRegistrar<Privacy::Internal::GdprManagerAndroid, Privacy::Internal::BaseGdprManager> gdprType{
    Privacy::Internal::GdprManagerAndroid::ClassName, ModuleName};
const Engine::TypeRegistrar<Privacy::Internal::NativeConsentBeggarAndroid, Privacy::Internal::BaseNativeConsentBeggar>
    beggarType{Privacy::Internal::NativeConsentBeggarAndroid::ClassName, ModuleName};
const Engine::TypeRegistrar<Support::Internal::MailSenderAndroid, Support::Internal::BaseMailSender> mailType{
    Support::Internal::MailSenderAndroid::ClassName, ModuleName};

// A null pointer means that no locale question has been asked since the start or the last reset.
std::unique_ptr<Java::JClass>& LocaleClass() {
    static std::unique_ptr<Java::JClass> handle;
    return handle;
}

// Only function addresses are passed here, so loading the module makes no Java object.
const Core::StaticStateReset viewReset{&Core::Internal::BottomAreaBlockerAndroid::ResetForTesting};
const Core::StaticStateReset localeReset{&Tools::Internal::PreciseLocaleAndroid::ResetForTesting};

}  // namespace

}  // namespace Kovrin::Tamber

namespace Kovrin::Tamber::Core::Internal {

// An empty optional means there is no view; the methods below test just this to decide whether to
// act.
std::optional<Java::JObject>& BottomAreaBlockerAndroid::CustomBottomView() {
    static std::optional<Java::JObject> view;
    return view;
}

void BottomAreaBlockerAndroid::Create(float height) {
    auto& view = CustomBottomView();
    // A second Create is ignored even with another height: after Create(50), Create(80) keeps the
    // 50 view until Destroy.
    if (view) return;
    Java::JObject made = Java::JObject::New(JavaClass, {NativeBridgeAndroid::CurrentActivity().Value()});
    // Rounds to the nearest whole number, halves away from zero, so 49.5 becomes 50. The cast
    // gives a 32-bit integer, as lround returns a long.
    made.Call("createView", {static_cast<std::int32_t>(std::lround(height))});
    // Stored only after createView has returned, so if that call throws, the slot stays empty and
    // Create can be tried again.
    view = std::move(made);
}

void BottomAreaBlockerAndroid::Destroy() {
    std::optional<Java::JObject> view = std::move(CustomBottomView());
    // A moved-from optional still counts as holding a value, so it needs this reset. Emptying it
    // before destroyView also means that a throw there leaves no dead view behind for Show or
    // Hide.
    CustomBottomView().reset();
    if (view) view->Call("destroyView");
}

void BottomAreaBlockerAndroid::Show() {
    if (auto& view = CustomBottomView()) view->Call("showView");
}

void BottomAreaBlockerAndroid::Hide() {
    if (auto& view = CustomBottomView()) view->Call("hideView");
}

bool AutoRotationDetectorAndroid::AutoRotationEnabled() const {
    const auto resolver = NativeBridgeAndroid::Context().Call<Java::JObject>("getContentResolver");
    // The last argument, 0, is what getInt returns when the setting is absent, so a missing
    // setting reads as rotation off.
    return NativeBridgeAndroid::CallStaticMethod<std::int32_t>(
               "android.provider.Settings$System", "getInt",
               {resolver.Value(), std::string("accelerometer_rotation"), std::int32_t{0}}) == 1;
}

}  // namespace Kovrin::Tamber::Core::Internal

namespace Kovrin::Tamber::Tools::Internal {

std::string PreciseLocaleAndroid::Ask(const char* getter) {
    auto& handle = LocaleClass();
    // The class handle is made for the first question and reused for later ones, whichever getter
    // they name.
    if (!handle) handle = std::make_unique<Java::JClass>(JavaClass);
    return handle->CallStatic<std::string>(getter);
}

void PreciseLocaleAndroid::ResetForTesting() { LocaleClass().reset(); }

}  // namespace Kovrin::Tamber::Tools::Internal
