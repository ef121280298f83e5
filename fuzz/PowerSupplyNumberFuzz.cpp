// libFuzzer entry for the Android battery provider's power-supply file text (outside input: a device's kernel
// files). Properties: no text makes the reader fail; a number it answers is finite, and what the normalisations make of
// it is usable: a current is none or above 0 and finite, a voltage finite, whole and not negative.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "Tamber/Android/BatteryTelemetryProviderAndroid.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(text) {
    using Kovrin::Tamber::Core::Internal::BatteryTelemetryProviderAndroid;
    const auto value = BatteryTelemetryProviderAndroid::ParseNumberText(text);
    if (!value) return;
    if (!std::isfinite(*value)) Fail("a number that is not finite");
    if (const auto milliAmps = BatteryTelemetryProviderAndroid::CurrentMilliAmps(*value)) {
        if (!(*milliAmps > 0) || !std::isfinite(*milliAmps)) Fail("an unusable current");
    }
    const double milliVolts = BatteryTelemetryProviderAndroid::VoltageMilliVolts(*value);
    if (!std::isfinite(milliVolts) || milliVolts < 0 || milliVolts != std::floor(milliVolts)) {
        Fail("an unusable voltage");
    }
}
