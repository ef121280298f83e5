/*
 * Formats the monitoring lines and decides which of them need formatting again. CreateRenderState
 * runs one test per line against the kept snapshot, calls the matching builder where the test
 * reports a difference, and stores the new snapshot last. Where a line shows a rounded number, its
 * test and its builder share the same quantizer and cap, so a change counts only if the printed
 * digits differ. A new input or a different precision in a builder must go into its test too, or
 * the panel keeps a stale line.
 */
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringPanelPresenter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringTelemetry.h"
#include "Tamber/DevelopmentMonitoring/StringBuilderCache.h"

namespace Kovrin::Tamber::Admin {

using Mode = DevelopmentMonitoringPowerMode;
using Thermal = DevelopmentMonitoringThermalMode;
using P = DevelopmentMonitoringPanelPresenter;

namespace {

// Nearest integer, ties to even (the default rounding mode); not-a-number reads as 0.
std::int64_t Round(double value) {
    // Converting not-a-number to an integer is undefined in C++, so this test has to precede the
    // cast. With ties to even, 2.5 gives 2 and 3.5 gives 4.
    if (std::isnan(value)) return 0;
    return static_cast<std::int64_t>(std::nearbyint(value));
}

// The modes whose text carries numbers. BuildPowerText reaches its numeric part for the same
// three, so a mode added here needs a case there, and the reverse.
bool IsLiveReading(Mode mode) {
    return mode == Mode::LiveReading || mode == Mode::LiveReadingCharging || mode == Mode::LiveReadingDischarging;
}

// A load is the frame time as a share of the budget: 8 ms of a 16 ms budget is 50. It passes 100
// when a frame overruns.
float FrameLoad(const DevelopmentMonitoringTelemetrySnapshot& s) { return P::GetFrameLoadPercent(s.CpuFrameMs, s.FrameBudgetMs); }
float GpuLoad(const DevelopmentMonitoringTelemetrySnapshot& s) { return P::GetFrameLoadPercent(s.GpuFrameMs, s.FrameBudgetMs); }

bool PlatformChanged(const DevelopmentMonitoringTelemetrySnapshot& a, const DevelopmentMonitoringTelemetrySnapshot& b) {
    // The rate is compared rounded because it is printed rounded: 59.94 and 60 both read as 60 and
    // cause no rebuild.
    return a.Platform != b.Platform || Round(a.TargetFrameRate) != Round(b.TargetFrameRate);
}

bool CpuChanged(const DevelopmentMonitoringTelemetrySnapshot& a, const DevelopmentMonitoringTelemetrySnapshot& b) {
    // The two flags choose the wording, the two quantized values the digits. The editor's
    // approximate figure needs no test of its own, since it is the same frame load with a lower
    // cap. The 999 has to match the cap in AppendPercent.
    return a.IsEditor != b.IsEditor || a.HasCpuUtilization != b.HasCpuUtilization ||
           P::QuantizeUtilizationPercent(a.CpuUtilizationPercent) != P::QuantizeUtilizationPercent(b.CpuUtilizationPercent) ||
           P::QuantizeDisplayPercent(FrameLoad(a), 999) != P::QuantizeDisplayPercent(FrameLoad(b), 999);
}

bool GpuChanged(const DevelopmentMonitoringTelemetrySnapshot& a, const DevelopmentMonitoringTelemetrySnapshot& b) {
    const bool aNone = a.GpuFrameMs <= 0, bNone = b.GpuFrameMs <= 0;
    // A missing GPU time has a fixed sentence, so two missing ones count as equal and the loads
    // are compared only when both times are present.
    if (aNone != bNone) return true;
    return !aNone && P::QuantizeDisplayPercent(GpuLoad(a), 999) != P::QuantizeDisplayPercent(GpuLoad(b), 999);
}

bool PowerChanged(const DevelopmentMonitoringPowerSnapshot& a, const DevelopmentMonitoringPowerSnapshot& b) {
    // Past this test the modes are equal, so checking a.Mode speaks for both. Modes without a live
    // reading print a fixed sentence, which makes their watts and current irrelevant.
    if (a.Mode != b.Mode) return true;
    if (!IsLiveReading(a.Mode)) return false;
    return P::QuantizeHundredths(a.Watts) != P::QuantizeHundredths(b.Watts) ||
           a.HasCurrentMilliAmps != b.HasCurrentMilliAmps ||
           (a.HasCurrentMilliAmps &&
            P::QuantizeDisplayPercent(a.CurrentMilliAmps, 999999) != P::QuantizeDisplayPercent(b.CurrentMilliAmps, 999999));
}

bool BatteryChanged(const DevelopmentMonitoringTelemetrySnapshot& sa, const DevelopmentMonitoringTelemetrySnapshot& sb) {
    const DevelopmentMonitoringBatterySnapshot& a = sa.Environment.Battery;
    const DevelopmentMonitoringBatterySnapshot& b = sb.Environment.Battery;
    return sa.IsEditor != sb.IsEditor || a.IsAvailable != b.IsAvailable || a.StatusText != b.StatusText ||
           P::QuantizeDisplayPercent(a.LevelPercent, 100) != P::QuantizeDisplayPercent(b.LevelPercent, 100) ||
           a.HasDischargeRate != b.HasDischargeRate ||
           P::QuantizeTenths(a.DischargeRatePerHour) != P::QuantizeTenths(b.DischargeRatePerHour);
}

bool ThermalChanged(const DevelopmentMonitoringTelemetrySnapshot& sa, const DevelopmentMonitoringTelemetrySnapshot& sb) {
    const DevelopmentMonitoringThermalSnapshot& a = sa.Environment.Thermal;
    const DevelopmentMonitoringThermalSnapshot& b = sb.Environment.Thermal;
    // IsEditor counts because the plain Unavailable mode has a different sentence in the editor.
    // After this line the modes are equal, and only the fields that mode prints are compared.
    if (sa.IsEditor != sb.IsEditor || a.Mode != b.Mode) return true;
    if (a.Mode == Thermal::IosState) {
        return a.IosThermalState != b.IosThermalState || a.IsLowPowerModeEnabled != b.IsLowPowerModeEnabled;
    }
    if (a.Mode == Thermal::DeviceTemperature) {
        return P::QuantizeTenths(a.CpuTemperatureCelsius) != P::QuantizeTenths(b.CpuTemperatureCelsius) ||
               P::QuantizeTenths(a.GpuTemperatureCelsius) != P::QuantizeTenths(b.GpuTemperatureCelsius);
    }
    return false;
}

bool FrameChanged(const DevelopmentMonitoringTelemetrySnapshot& a, const DevelopmentMonitoringTelemetrySnapshot& b) {
    // The quantizer gives -1 for a missing time and 0 for a tiny one, so going from 0 ms to 0.04
    // ms is a change, from n/a to 0.0.
    return P::QuantizeMillisecondsTenths(a.CpuFrameMs) != P::QuantizeMillisecondsTenths(b.CpuFrameMs) ||
           P::QuantizeMillisecondsTenths(a.GpuFrameMs) != P::QuantizeMillisecondsTenths(b.GpuFrameMs) ||
           P::QuantizeMillisecondsTenths(a.FrameBudgetMs) != P::QuantizeMillisecondsTenths(b.FrameBudgetMs);
}

}  // namespace

// ---- quantizers and appenders ----

std::int64_t P::QuantizeDisplayPercent(float percent, float maxPercent) {
    // A zero budget arrives here as not-a-number (0 / 0) or infinity (5 / 0); the first is shown
    // as 0, the second is clamped to maxPercent. The function also caps milliamps, with 999999 as
    // the limit.
    if (std::isnan(percent)) return 0;
    return Round(std::clamp(percent, 0.0f, maxPercent));
}
std::int64_t P::QuantizeUtilizationPercent(float percent) { return QuantizeDisplayPercent(percent, 100); }
// Widened to double before scaling, because a float product can round onto a tie: 0.35f times 10
// stays just under 3.5 in double and gives 3, but in float it would become 3.5 and give 4.
std::int64_t P::QuantizeTenths(float value) { return Round(static_cast<double>(value) * 10); }
std::int64_t P::QuantizeHundredths(float value) { return Round(static_cast<double>(value) * 100); }
std::int64_t P::QuantizeMillisecondsTenths(float milliseconds) {
    // -1 cannot collide with a real reading, since positive times quantize to 0 or more.
    return milliseconds <= 0 ? -1 : Round(static_cast<double>(milliseconds) * 10);
}
float P::GetFrameLoadPercent(float frameTimeMs, float frameBudgetMs) { return frameTimeMs / frameBudgetMs * 100; }

void P::AppendInteger(std::string& builder, std::int64_t value) {
    // 24 bytes hold the longest 64-bit value, 20 characters with its sign. to_chars writes no
    // terminating zero, hence the append by end pointer.
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) builder.append(buffer, end);
}

void P::AppendFixedPoint(std::string& builder, std::int64_t scaledValue, int decimalPlaces) {
    const std::int64_t divisor = decimalPlaces == 2 ? 100 : 10;
    std::uint64_t magnitude = static_cast<std::uint64_t>(scaledValue);
    // The sign comes from the scaled value because the whole part may be 0: -5 with two decimals
    // prints -0.05. Negating in unsigned arithmetic is defined even for the lowest 64-bit value,
    // whose positive counterpart does not fit the signed type.
    if (scaledValue < 0) {
        builder += '-';
        magnitude = 0 - magnitude;
    }
    const std::uint64_t whole = magnitude / static_cast<std::uint64_t>(divisor);
    const std::uint64_t rest = magnitude % static_cast<std::uint64_t>(divisor);
    AppendInteger(builder, static_cast<std::int64_t>(whole));
    builder += '.';
    // 1205 splits into 12 and 5; without the padding zero it would read 12.5 instead of 12.05.
    if (decimalPlaces == 2 && rest < 10) builder += '0';
    AppendInteger(builder, static_cast<std::int64_t>(rest));
}

void P::AppendTenths(std::string& builder, std::int64_t scaled) { AppendFixedPoint(builder, scaled, 1); }
void P::AppendHundredths(std::string& builder, std::int64_t scaled) { AppendFixedPoint(builder, scaled, 2); }

void P::AppendMilliseconds(std::string& builder, std::int64_t quantizedTenths) {
    if (quantizedTenths < 0) {
        builder += "n/a";
    } else {
        AppendTenths(builder, quantizedTenths);
    }
}

void P::AppendPercent(std::string& builder, float percent) {
    AppendInteger(builder, QuantizeDisplayPercent(percent, 999));
    builder += '%';
}

void P::AppendUtilizationPercent(std::string& builder, float percent) {
    AppendInteger(builder, QuantizeUtilizationPercent(percent));
    builder += '%';
}

const char* P::GetIosThermalStateText(int state) {
    switch (state) {
        case 0:
            return "Nominal";
        case 1:
            return "Fair";
        case 2:
            return "Serious";
        case 3:
            return "Critical";
        default:
            return "Unavailable";
    }
}

// ---- lines ----

std::string P::BuildPlatformText(const DevelopmentMonitoringTelemetrySnapshot& s) {
    std::string b = StringBuilderCache::Acquire(48);
    b += RuntimePlatformName(s.Platform);
    b += " | target ";
    AppendInteger(b, Round(s.TargetFrameRate));
    b += " FPS";
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string P::BuildCpuText(const DevelopmentMonitoringTelemetrySnapshot& s) {
    std::string b = StringBuilderCache::Acquire(64);
    const float frameLoad = FrameLoad(s);
    b += "CPU utilization: ";
    // A measured utilization wins, in the editor too. Without one the editor substitutes the frame
    // load, so a load of 140 reads "approx 100% | frame load 140%", while a device says it is
    // warming up.
    if (s.HasCpuUtilization) {
        AppendUtilizationPercent(b, s.CpuUtilizationPercent);
        b += " | frame load ";
    } else if (s.IsEditor) {
        b += "approx ";
        AppendUtilizationPercent(b, frameLoad);
        b += " | frame load ";
    } else {
        b += "warming up | frame load ";
    }
    AppendPercent(b, frameLoad);
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string P::BuildGpuText(const DevelopmentMonitoringTelemetrySnapshot& s) {
    if (s.GpuFrameMs <= 0) return "GPU utilization: unavailable";
    std::string b = StringBuilderCache::Acquire(32);
    b += "GPU utilization: ";
    AppendPercent(b, GpuLoad(s));
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string P::BuildPowerText(const DevelopmentMonitoringPowerSnapshot& power) {
    // The fixed sentences return from inside the switch, before a builder is acquired; the live
    // modes break out of it. 3.456 W with 812.4 mA while discharging gives "3.46 W | 812 mA |
    // discharging".
    switch (power.Mode) {
        case Mode::EditorUnavailable:
            return "Power consumption: unavailable in editor";
        case Mode::Charging:
            return "Power consumption: charging";
        case Mode::Discharging:
            return "Power consumption: discharging";
        case Mode::LiveReading:
        case Mode::LiveReadingCharging:
        case Mode::LiveReadingDischarging:
            break;
        default:
            return "Power consumption: unavailable";
    }
    std::string b = StringBuilderCache::Acquire(72);
    b += "Power consumption: ";
    AppendHundredths(b, QuantizeHundredths(power.Watts));
    b += " W";
    if (power.HasCurrentMilliAmps) {
        b += " | ";
        AppendInteger(b, QuantizeDisplayPercent(power.CurrentMilliAmps, 999999));
        b += " mA";
    }
    if (power.Mode == Mode::LiveReadingCharging) b += " | charging";
    if (power.Mode == Mode::LiveReadingDischarging) b += " | discharging";
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string P::BuildBatteryText(const DevelopmentMonitoringBatterySnapshot& battery, bool isEditor) {
    if (isEditor) return "Battery: unavailable in editor";
    std::string b = StringBuilderCache::Acquire(64);
    b += "Battery: ";
    // Without a level the status stands alone after the label, so StatusText has to be filled even
    // when IsAvailable is false.
    if (battery.IsAvailable) {
        AppendInteger(b, QuantizeDisplayPercent(battery.LevelPercent, 100));
        b += "% | ";
        b += battery.StatusText;
        if (battery.HasDischargeRate) {
            b += " | ";
            AppendTenths(b, QuantizeTenths(battery.DischargeRatePerHour));
            b += " %/h drain";
        }
    } else {
        b += battery.StatusText;
    }
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string P::BuildThermalText(const DevelopmentMonitoringThermalSnapshot& thermal, bool isEditor) {
    std::string b = StringBuilderCache::Acquire(48);
    // The mode decides before isEditor does: a state or temperature reading is printed in the
    // editor too, and isEditor matters only for plain Unavailable.
    if (thermal.Mode == Thermal::IosState) {
        b += "Thermal: ";
        b += GetIosThermalStateText(thermal.IosThermalState);
        b += " | Low Power Mode ";
        b += thermal.IsLowPowerModeEnabled ? "on" : "off";
    } else if (thermal.Mode == Thermal::DeviceTemperature) {
        b += "Thermal: CPU ";
        AppendTenths(b, QuantizeTenths(thermal.CpuTemperatureCelsius));
        b += " C | GPU ";
        AppendTenths(b, QuantizeTenths(thermal.GpuTemperatureCelsius));
        b += " C";
    } else if (thermal.Mode == Thermal::EditorUnavailable || (thermal.Mode == Thermal::Unavailable && isEditor)) {
        b += "Thermal: unavailable in editor";
    } else {
        b += "Thermal: unavailable";
    }
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string P::BuildDrawCallsText(const DevelopmentMonitoringTelemetrySnapshot& s) {
    if (!s.HasDrawCalls) return "Draw calls: unavailable";
    std::string b = StringBuilderCache::Acquire(32);
    b += "Draw calls: ";
    AppendInteger(b, s.DrawCalls);
    return StringBuilderCache::GetStringAndRelease(b);
}

std::string P::BuildFrameText(const DevelopmentMonitoringTelemetrySnapshot& s) {
    std::string b = StringBuilderCache::Acquire(72);
    // A missing time keeps its unit: 8.34 ms, no GPU time and a budget of 16.667 ms give "CPU 8.3
    // ms | GPU n/a ms | budget 16.7 ms".
    b += "Frame timing: CPU ";
    AppendMilliseconds(b, QuantizeMillisecondsTenths(s.CpuFrameMs));
    b += " ms | GPU ";
    AppendMilliseconds(b, QuantizeMillisecondsTenths(s.GpuFrameMs));
    b += " ms | budget ";
    AppendMilliseconds(b, QuantizeMillisecondsTenths(s.FrameBudgetMs));
    b += " ms";
    return StringBuilderCache::GetStringAndRelease(b);
}

// ---- change detection ----

const DevelopmentMonitoringPanelRenderState& P::CreateRenderState(const DevelopmentMonitoringTelemetrySnapshot& s) {
    // The first call cannot rely on the tests: a snapshot equal to the default-constructed one
    // would show no difference and leave its lines empty.
    const bool all = !_hasRenderedState;
    const DevelopmentMonitoringTelemetrySnapshot& last = _lastSnapshot;
    DevelopmentMonitoringPanelRenderState& r = _renderState;
    if (all || PlatformChanged(s, last)) r.PlatformText = BuildPlatformText(s);
    if (all || CpuChanged(s, last)) r.CpuText = BuildCpuText(s);
    if (all || GpuChanged(s, last)) r.GpuText = BuildGpuText(s);
    if (all || PowerChanged(s.Environment.Power, last.Environment.Power)) r.PowerText = BuildPowerText(s.Environment.Power);
    if (all || BatteryChanged(s, last)) r.BatteryText = BuildBatteryText(s.Environment.Battery, s.IsEditor);
    if (all || ThermalChanged(s, last)) r.ThermalText = BuildThermalText(s.Environment.Thermal, s.IsEditor);
    if (all || s.HasDrawCalls != last.HasDrawCalls || s.DrawCalls != last.DrawCalls) r.DrawCallsText = BuildDrawCallsText(s);
    if (all || FrameChanged(s, last)) r.FrameText = BuildFrameText(s);
    if (all || s.IsEditor != last.IsEditor) r.NoteText = s.IsEditor ? EDITOR_NOTE_TEXT : DEVICE_NOTE_TEXT;
    // The name last refers to this same object, so the copy must follow the tests. It is replaced
    // even when nothing was rebuilt, and slow drift is still caught: at 10.2, 10.4 and 10.6 per
    // cent the third step crosses from 10 to 11 and rebuilds.
    _lastSnapshot = s;
    _hasRenderedState = true;
    return _renderState;
}

}  // namespace Kovrin::Tamber::Admin
