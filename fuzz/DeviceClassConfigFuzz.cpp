// libFuzzer entry for the Android part of the device-classification record (remote input). Properties: no text
// makes the reader fail; what it answers is always usable: finite coefficients, a positive finite memory bound and at
// least two finite thresholds, so a score never divides by zero and a class never reads past the thresholds.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "Tamber/Android/DeviceClassifierAndroid.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(text) {
    using namespace Kovrin::Tamber::Tools;
    const auto config = Internal::ReadAndroidClassConfig(text);
    if (!std::isfinite(config.memoryCoefficient) || !std::isfinite(config.gpuCoefficient) ||
        !std::isfinite(config.apiLevelCoefficient)) {
        Fail("a coefficient is not finite");
    }
    if (!std::isfinite(config.memoryUpperBound) || config.memoryUpperBound <= 0) Fail("the memory bound is unusable");
    if (config.tierThresholds.size() < 2) Fail("fewer than two thresholds");
    for (const float threshold : config.tierThresholds) {
        if (!std::isfinite(threshold)) Fail("a threshold is not finite");
    }
    const float score = 50 * config.gpuCoefficient + 4 / config.memoryUpperBound * 100 * config.memoryCoefficient;
    (void)DeviceClassificationConfig::ClassOf(score, config.tierThresholds);
}
