// Reading the Android part of the device-classification record and the GPU key (kept apart from the Java side so
// that the reader can be fuzzed alone).

#include <cmath>

#include "Tamber/Android/DeviceClassifierAndroid.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::Tools::Internal {

namespace {

using AndroidConfig = DeviceClassificationConfig::AndroidConfig;

bool Usable(const AndroidConfig& config) {
    if (!std::isfinite(config.memoryCoefficient) || !std::isfinite(config.gpuCoefficient) ||
        !std::isfinite(config.apiLevelCoefficient)) {
        return false;
    }
    // The bound divides the memory reading in the score. The finite check comes first because NaN
    // <= 0 is false and would pass the second test, while an infinite bound would wipe out the
    // memory term.
    if (!std::isfinite(config.memoryUpperBound) || config.memoryUpperBound <= 0) return false;
    if (config.tierThresholds.size() < 2) return false;
    for (const float threshold : config.tierThresholds) {
        if (!std::isfinite(threshold)) return false;
    }
    return true;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never scanned again. The
    // pattern must not be empty, since an empty one matches at every position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

AndroidConfig ReadAndroidClassConfig(std::string_view json) {
    try {
        const AndroidConfig config = TamberJson::Deserialize<DeviceClassificationConfig>(json).androidConfig;
        // A record is taken whole or not at all; a rejected one and one that fails to parse both
        // end at the defaults below.
        if (Usable(config)) return config;
    } catch (...) {
    }
    return AndroidConfig{};
}

std::string GpuKey(const GraphicsDevice& device) {
    std::string name = device.name;
    // Vendor "V" with name "G (TM) 7 MC4" gives the key "V G 7 MP4".
    ReplaceAll(name, " MC", " MP");
    ReplaceAll(name, " (TM)", "");
    return device.vendor + " " + name;
}

}  // namespace Kovrin::Tamber::Tools::Internal
