#include "Quillon/Tamber/NativeData.h"

#include "Quillon/Tamber/FacadeDiscovery.h"

namespace Kovrin::Quillon::Tamber {

namespace {
const Engine::TypeRegistrar<INativeDataWrapper> regInterface{"Kovrin.Quillon.Tamber.INativeDataWrapper", "Quillon",
                                                             Engine::TypeFlags::Interface};
const Engine::TypeRegistrar<NativeDataPlaceholder, INativeDataWrapper> regPlaceholder{
    "Kovrin.Quillon.Tamber.NativeDataPlaceholder", "Quillon"};
}  // namespace

std::string NativeDataPlaceholder::VersionCode() { return "0.0.1"; }
std::string NativeDataPlaceholder::StoreURL() { return {}; }
bool NativeDataPlaceholder::IsTablet() { return false; }
bool NativeDataPlaceholder::IsDarkModeOn() { return false; }
int NativeDataPlaceholder::FontSize() { return 0; }
int NativeDataPlaceholder::DisplaySize() { return 0; }
Engine::Rect NativeDataPlaceholder::SafeArea() { return {}; }
Engine::Vector2Int NativeDataPlaceholder::ScreenSize() { return {}; }
float NativeDataPlaceholder::PrefsFileSize() { return 0.0f; }
float NativeDataPlaceholder::AllPrefsFileSize() { return 0.0f; }
int NativeDataPlaceholder::PrefsCount() { return 0; }
float NativeDataPlaceholder::AppSize() { return 0.0f; }
float NativeDataPlaceholder::DataSize() { return 0.0f; }
float NativeDataPlaceholder::CacheSize() { return 0.0f; }
float NativeDataPlaceholder::SubstitutePrefsFileSize() { return 0.0f; }
int NativeDataPlaceholder::SubstitutePrefsCount() { return 0; }

INativeDataWrapper& NativeData::Wrapper() {
    static const auto slot = detail::Discover<INativeDataWrapper, NativeDataPlaceholder>(
        std::string("Kovrin.Quillon.Tamber.NativeDataWrapper") + detail::WrapperAssemblySuffix);
    return detail::Use(slot);
}

}  // namespace Kovrin::Quillon::Tamber
