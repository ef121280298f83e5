// The battery provider's readings of outside input (power-supply files) and their normalisation, apart from its Java
// calls so that the fuzz target builds them alone.

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include "Tamber/Android/BatteryTelemetryProviderAndroid.h"

namespace Kovrin::Tamber::Core::Internal {

namespace {

// Longer than any kernel attribute; a longer "file" is not one.
constexpr std::uintmax_t MaxFileBytes = 4096;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<float> BatteryTelemetryProviderAndroid::CurrentMilliAmps(double raw) {
    if (raw == 0 || raw == static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::nullopt;
    double value = std::fabs(raw);
    if (value >= 10000) value /= 1000;  // micro-amperes
    // Beyond single precision is no reading either (a garbled file), nor is a value too small for it (it would
    // become 0).
    if (!(value > 0) || value > std::numeric_limits<float>::max()) return std::nullopt;
    const float milliAmps = static_cast<float>(value);
    if (!(milliAmps > 0)) return std::nullopt;
    return milliAmps;
}

double BatteryTelemetryProviderAndroid::VoltageMilliVolts(double raw) {
    double value = std::fabs(raw);
    if (value >= 100000) value /= 1000;  // micro-volts
    return std::nearbyint(value);        // the default rounding mode: half to even
}

std::optional<double> BatteryTelemetryProviderAndroid::ParseNumberText(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    if (begin < end && text[begin] == '+') ++begin;
    if (begin == end) return std::nullopt;
    double value = 0;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<double> BatteryTelemetryProviderAndroid::ReadNumberFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MaxFileBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return ParseNumberText(text);
}

}  // namespace Kovrin::Tamber::Core::Internal
