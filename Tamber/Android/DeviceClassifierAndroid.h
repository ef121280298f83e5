#pragma once
// The device class on Android. The score mixes the GPU's score, the device's memory and its API level:
//   gpu x gpu_coefficient + memory / memory_upper_bound x 100 x memory_coefficient + api / 35 x 100 x api_coefficient
// in single precision. The GPU's score is looked up in the built-in text resource "tiers" (a JSON map from GPU key to
// score) under "<vendor> <name>", with " MC" read as " MP" and " (TM)" dropped; a missing resource or key scores 50.
// Memory and API level come from the maker's Java class com.kovrin.deviceclassifier.DeviceClassifier, made once in
// the constructor. Coefficients, the memory bound and the two tier thresholds come from the androidConfig part of
// the remote record "DUZ_device_classification_config" (outside input): an unreadable record, a memory bound that is
// not a positive number, a non-finite coefficient or fewer than two finite thresholds give the whole default
// record, so the score never divides by zero and the class never reads past the thresholds. Main thread only.

#include <string>
#include <string_view>

#include "Tamber/AndroidJava/JavaBridge.h"
#include "Tamber/Tools/DeviceClassifier.h"

namespace Kovrin::Tamber::Tools::Internal {

// The engine's graphics device as the player reports it.
struct GraphicsDevice {
    std::string vendor;
    std::string name;
};

// The androidConfig part of a classification record's text, checked; the defaults when it is not usable.
DeviceClassificationConfig::AndroidConfig ReadAndroidClassConfig(std::string_view json);
// The "tiers" key of a graphics device.
std::string GpuKey(const GraphicsDevice& device);

class DeviceClassifierAndroid : public BaseDeviceClassifier {
public:
    static constexpr const char* ClassName = "Kovrin.Tamber.Tools.Internal.DeviceClassifierAndroid";
    static constexpr const char* JavaClass = "com.kovrin.deviceclassifier.DeviceClassifier";
    static constexpr const char* TiersResource = "tiers";
    static constexpr float DefaultGpuScore = 50;
    static constexpr float ApiLevelUpperBound = 35;

    // The graphics device the player reports (set at start-up; empty until then).
    static inline GraphicsDevice Graphics;

    DeviceClassifierAndroid();

    double CalculateScoreInternal() override;
    DeviceClass GetDeviceClass() override;

    // The configuration in force now: the remote record checked, else the defaults.
    static DeviceClassificationConfig::AndroidConfig CurrentConfig();

    // The score of a GPU key in a "tiers" text; DefaultGpuScore when the text is unreadable or lacks the key.
    static float GpuScoreIn(std::string_view tiersJson, const std::string& key);

private:

    Java::JObject deviceClassifierNative;
};

}  // namespace Kovrin::Tamber::Tools::Internal
