/*
 * Weighs a GPU score, the memory size and the API level into one number and maps it to a device
 * class. GetDeviceClass takes the number from the inherited Score() and reads the configuration
 * itself for the thresholds, separately from the read that supplied the coefficients. Graphics has
 * to be filled before scoring, because the GPU lookup is built from it.
 */
#include "Tamber/Android/DeviceClassifierAndroid.h"

#include <map>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Android/NativeBridgeAndroid.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {
const Engine::TypeRegistrar<DeviceClassifierAndroid, BaseDeviceClassifier> androidType{
    DeviceClassifierAndroid::ClassName, "Tamber.Android"};
}  // namespace

DeviceClassifierAndroid::DeviceClassifierAndroid() : deviceClassifierNative(Java::JObject::New(JavaClass)) {}

DeviceClassificationConfig::AndroidConfig DeviceClassifierAndroid::CurrentConfig() {
    // Nothing is cached here, so each call reads and checks the remote value again.
    return ReadAndroidClassConfig(
        Core::RemoteConfigManager::GetValue(DeviceClassificationConfig::RemoteKey).value_or(std::string()));
}

float DeviceClassifierAndroid::GpuScoreIn(std::string_view tiersJson, const std::string& key) {
    try {
        const auto scores = TamberJson::Deserialize<std::map<std::string, float>>(tiersJson);
        // The match is exact, including case and spaces, so the map's keys must have the form
        // GpuKey builds.
        const auto it = scores.find(key);
        return it == scores.end() ? DefaultGpuScore : it->second;
    } catch (...) {
        return DefaultGpuScore;
    }
}

double DeviceClassifierAndroid::CalculateScoreInternal() {
    const auto memory = deviceClassifierNative.Call<float>(
        "GetTotalMemory", {Core::Internal::NativeBridgeAndroid::Context().Value()});
    const auto api = static_cast<float>(deviceClassifierNative.Call<std::int32_t>("GetAPILevel"));
    const std::shared_ptr<const Engine::TextAsset> tiers = Engine::Resources::LoadText(TiersResource);
    const float gpu = tiers ? GpuScoreIn(tiers->text, GpuKey(Graphics)) : DefaultGpuScore;
    const DeviceClassificationConfig::AndroidConfig config = CurrentConfig();
    // Nothing is clamped, so memory above the bound adds more than its full share. With GPU score
    // 50, memory at half the bound, API level 28 and coefficients 0.5, 0.3 and 0.2, the sum is 25
    // + 15 + 16 = 56.
    const float score = gpu * config.gpuCoefficient +
                        memory / config.memoryUpperBound * 100.0f * config.memoryCoefficient +
                        api / ApiLevelUpperBound * 100.0f * config.apiLevelCoefficient;
    return score;
}

DeviceClass DeviceClassifierAndroid::GetDeviceClass() {
    return DeviceClassificationConfig::ClassOf(Score(), CurrentConfig().tierThresholds);
}

}  // namespace Kovrin::Tamber::Tools::Internal
