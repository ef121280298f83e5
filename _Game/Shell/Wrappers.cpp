/*
 * Joins the framework's facades to the SDK: static registrars publish the six wrapper classes
 * under their type names, and the wrapper methods then hand their calls to static SDK functions.
 * The wrappers have no fields, so listeners, settings and measured values stay on the SDK side and
 * one instance behaves like another.
 */
#include "_Game/Shell/Wrappers.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/Log.h"
#include "Tamber/BottomArea/BottomArea.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/Startup/Initializer.h"
#include "Tamber/SuperUser/SuperUser.h"

namespace Kovrin::Quillon::Tamber {

namespace {

// The constructors of these six constants do the registering during static initialisation. Nothing
// else mentions the constants, so a build that links this code from a static library has to keep
// this object file. The name string is the lookup key: renaming a class leaves it as it is, while
// changing the string breaks the lookup.
const Engine::TypeRegistrar<LogWrapper, ILogWrapper> logWrapperType{"Kovrin.Quillon.Tamber.LogWrapper",
                                                                    "Quillon.Tamber"};
const Engine::TypeRegistrar<AnalyticsWrapper, IAnalyticsWrapper> analyticsWrapperType{
    "Kovrin.Quillon.Tamber.AnalyticsWrapper", "Quillon.Tamber"};
const Engine::TypeRegistrar<SuperUserWrapper, ISuperUserWrapper> superUserWrapperType{
    "Kovrin.Quillon.Tamber.SuperUserWrapper", "Quillon.Tamber"};
const Engine::TypeRegistrar<InitializerWrapper, IInitializerWrapper> initializerWrapperType{
    "Kovrin.Quillon.Tamber.InitializerWrapper", "Quillon.Tamber"};
const Engine::TypeRegistrar<BottomAreaWrapper, IBottomAreaWrapper> bottomAreaWrapperType{
    "Kovrin.Quillon.Tamber.BottomAreaWrapper", "Quillon.Tamber"};
const Engine::TypeRegistrar<NativeDataWrapper, INativeDataWrapper> nativeDataWrapperType{
    "Kovrin.Quillon.Tamber.NativeDataWrapper", "Quillon.Tamber"};

namespace Sdk = ::Kovrin::Tamber::Core;
namespace SdkTools = ::Kovrin::Tamber::Tools;
namespace SdkAdmin = ::Kovrin::Tamber::Admin;
namespace SdkAds = ::Kovrin::Tamber::Monetization;

}  // namespace

// ---- log ----

void LogWrapper::Any(std::string_view tag, std::string_view message) { Sdk::Log::Any(tag, message); }
// The silent forms go to SDK functions of their own instead of setting a flag on the plain ones,
// so what sets the two apart is decided entirely in the SDK.
void LogWrapper::AnySilent(std::string_view tag, std::string_view message) { Sdk::Log::AnySilent(tag, message); }
void LogWrapper::Info(std::string_view tag, std::string_view message) { Sdk::Log::Info(tag, message); }
void LogWrapper::InfoSilent(std::string_view tag, std::string_view message) { Sdk::Log::InfoSilent(tag, message); }
void LogWrapper::Warning(std::string_view tag, std::string_view message) { Sdk::Log::Warning(tag, message); }
void LogWrapper::WarningSilent(std::string_view tag, std::string_view message) {
    Sdk::Log::WarningSilent(tag, message);
}
void LogWrapper::Error(std::string_view tag, std::string_view message) { Sdk::Log::Error(tag, message); }
void LogWrapper::ErrorSilent(std::string_view tag, std::string_view message) { Sdk::Log::ErrorSilent(tag, message); }
void LogWrapper::CriticalError(std::string_view tag, std::string_view message) {
    Sdk::Log::CriticalError(tag, message);
}
// The exception_ptr shares ownership of the exception, so the SDK can keep a copy after the
// caller's catch block has ended. An empty pointer is passed on as it is.
void LogWrapper::Exception(std::string_view tag, const std::exception_ptr& exception) {
    Sdk::Log::Exception(tag, exception);
}

// ---- analytics, admin mode, start-up hold ----

void AnalyticsWrapper::LogException(const std::exception_ptr& exception) { ::Kovrin::Tamber::GameData::Analytics::LogException(exception); }

// Asked afresh on every call and never cached, so a change of admin mode shows at the next call.
bool SuperUserWrapper::IsActive() { return SdkAdmin::SuperUser::IsActive(); }
// The listener itself is handed over, not a lambda around it, so a later removal presents the SDK
// with the same kind of value that was added.
void SuperUserWrapper::AddAdminActivatedListener(const Listener& listener) {
    SdkAdmin::SuperUser::AddAdminActivatedListener(listener);
}
// No list is kept here: finding the listener to remove is up to the SDK, so pass the one that was
// added.
void SuperUserWrapper::RemoveAdminActivatedListener(const Listener& listener) {
    SdkAdmin::SuperUser::RemoveAdminActivatedListener(listener);
}

// This wrapper offers no matching removal, so whatever the callback refers to has to stay alive
// for as long as the SDK may call it.
void InitializerWrapper::AddLoaderHoldCompletedListener(const Callback& callback) {
    Sdk::Initializer::AddLoaderHoldCompletedListener(callback);
}

// ---- bottom area ----

float BottomAreaWrapper::RelativeSafeHeight() { return SdkAds::BottomArea::RelativeSafeHeight(); }
// Plain, persistent and close-button listeners each have their own add and remove calls. Take a
// listener off with the partner of the call that added it.
void BottomAreaWrapper::AddListener(const Listener& listener) { SdkAds::BottomArea::AddListener(listener); }
void BottomAreaWrapper::RemoveListener(const Listener& listener) { SdkAds::BottomArea::RemoveListener(listener); }
void BottomAreaWrapper::AddPersistentListener(const Listener& listener) {
    SdkAds::BottomArea::AddPersistentListener(listener);
}
void BottomAreaWrapper::RemovePersistentListener(const Listener& listener) {
    SdkAds::BottomArea::RemovePersistentListener(listener);
}
void BottomAreaWrapper::AddCloseButtonListener(const CloseButtonListener& listener) {
    SdkAds::BottomArea::AddCloseButtonListener(listener);
}
void BottomAreaWrapper::RemoveCloseButtonListener(const CloseButtonListener& listener) {
    SdkAds::BottomArea::RemoveCloseButtonListener(listener);
}
// Calls no listener itself; the request goes to the SDK, which holds the listeners added above.
void BottomAreaWrapper::TriggerVisibilityChanged() { SdkAds::BottomArea::TriggerVisibilityChanged(); }

// ---- device data ----
// The framework's interface keeps the font and display sizes as whole numbers.

std::string NativeDataWrapper::VersionCode() { return SdkTools::NativeData::VersionCode(); }
std::string NativeDataWrapper::StoreURL() { return SdkTools::NativeData::StoreURL(); }
bool NativeDataWrapper::IsTablet() { return SdkTools::NativeData::IsTablet(); }
bool NativeDataWrapper::IsDarkModeOn() { return SdkTools::NativeData::IsDarkModeOn(); }
// The cast cuts a fraction off toward zero and does not round: a size of 17.6 would become 17. The
// same holds for DisplaySize.
int NativeDataWrapper::FontSize() { return static_cast<int>(SdkTools::NativeData::FontSize()); }
int NativeDataWrapper::DisplaySize() { return static_cast<int>(SdkTools::NativeData::DisplaySize()); }
// SafeAreaInfo reads this rectangle and the screen size straight from the SDK, not through this
// wrapper, so a change made here would not reach the game's insets.
Engine::Rect NativeDataWrapper::SafeArea() { return SdkTools::NativeData::SafeArea(); }
Engine::Vector2Int NativeDataWrapper::ScreenSize() { return SdkTools::NativeData::ScreenSize(); }
float NativeDataWrapper::PrefsFileSize() { return SdkTools::NativeData::PrefsFileSize(); }
float NativeDataWrapper::AllPrefsFileSize() { return SdkTools::NativeData::AllPrefsFileSize(); }
int NativeDataWrapper::PrefsCount() { return SdkTools::NativeData::PrefsCount(); }
float NativeDataWrapper::AppSize() { return SdkTools::NativeData::AppSize(); }
float NativeDataWrapper::DataSize() { return SdkTools::NativeData::DataSize(); }
float NativeDataWrapper::CacheSize() { return SdkTools::NativeData::CacheSize(); }
// The substitute figures are passed on separately; nothing here adds them to PrefsFileSize or
// PrefsCount.
float NativeDataWrapper::SubstitutePrefsFileSize() { return SdkTools::NativeData::SubstitutePrefsFileSize(); }
int NativeDataWrapper::SubstitutePrefsCount() { return SdkTools::NativeData::SubstitutePrefsCount(); }

}  // namespace Kovrin::Quillon::Tamber
