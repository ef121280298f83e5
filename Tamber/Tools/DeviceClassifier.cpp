/*
 * Registers the classifier base and its placeholder with the type registry during static
 * initialisation, pairs them as a platform service, and turns scores into classes. The remote
 * reader is optional, so the defaults apply while no function is set.
 */
#include "Tamber/Tools/DeviceClassifier.h"

#include "Engine/Core/TypeRegistry.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::Tools {

namespace {
const Engine::TypeRegistrar<Internal::BaseDeviceClassifier> baseType{
    "Kovrin.Tamber.Tools.Internal.BaseDeviceClassifier", "Tamber"};
const Engine::TypeRegistrar<Internal::DeviceClassifierPlaceholder, Internal::BaseDeviceClassifier> placeholderType{
    "Kovrin.Tamber.Tools.Internal.DeviceClassifierPlaceholder", "Tamber"};
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry deviceClassifierService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::DeviceClassifier,
    Engine::TypeOf<Internal::BaseDeviceClassifier>(), Engine::TypeOf<Internal::DeviceClassifierPlaceholder>()};
const Core::StaticStateReset facadeReset{&DeviceClassifier::ResetForTesting};
}  // namespace

DeviceClassificationConfig DeviceClassificationConfig::Current() {
    return RemoteRecord ? RemoteRecord() : DeviceClassificationConfig{};
}

// Both comparisons are strict, so a score on a threshold gets the stronger class: with {50, 75},
// 49.9 is Tier3, 50 is Tier2 and 75 is Tier1. An empty list gives Tier1.
DeviceClass DeviceClassificationConfig::ClassOf(double score, const std::vector<float>& thresholds) {
    if (!thresholds.empty() && score < thresholds[0]) return DeviceClass::Tier3;
    if (thresholds.size() > 1 && score < thresholds[1]) return DeviceClass::Tier2;
    return DeviceClass::Tier1;
}

}  // namespace Kovrin::Tamber::Tools
