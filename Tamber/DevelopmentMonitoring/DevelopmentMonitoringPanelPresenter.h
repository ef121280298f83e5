#pragma once
// Turns telemetry snapshots into the monitoring panel's nine display texts. The first call builds every line; after
// that a line is rebuilt only when one of its inputs differs from the last snapshot at display precision (a whole
// per cent, a tenth of a millisecond, a hundredth of a watt ...), so a steady reading rebuilds nothing. Numbers are
// printed from integers scaled by 10 or 100 with "." as the decimal mark, whatever the locale; every rounding is to
// the nearest integer, ties to even.

#include <cstdint>
#include <string>

#include "Tamber/Core/DevelopmentMonitoringRecords.h"

namespace Kovrin::Tamber::Admin {

struct DevelopmentMonitoringPanelRenderState {
    std::string PlatformText;
    std::string CpuText;
    std::string GpuText;
    std::string PowerText;
    std::string BatteryText;
    std::string ThermalText;
    std::string DrawCallsText;
    std::string FrameText;
    std::string NoteText;
};

class IDevelopmentMonitoringPanelView {
public:
    virtual ~IDevelopmentMonitoringPanelView() = default;
    virtual void Render(const DevelopmentMonitoringPanelRenderState& state) = 0;
};

class DevelopmentMonitoringPanelPresenter {
public:
    static constexpr const char* EDITOR_NOTE_TEXT =
        "Editor mode uses frame-time-based approximations for CPU usage. Battery, power and thermal telemetry are only "
        "available on device.";
    static constexpr const char* DEVICE_NOTE_TEXT =
        "Power and temperature readings use the best device telemetry available. Temperature values may mirror "
        "battery or shared thermal-zone readings.";

    // The current texts, with the lines whose shown value changed rebuilt. The reference stays valid for the
    // presenter's life (the texts are kept, not copied, so a steady display copies nothing).
    const DevelopmentMonitoringPanelRenderState& CreateRenderState(const DevelopmentMonitoringTelemetrySnapshot& s);

    // Line builders.
    static std::string BuildPlatformText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static std::string BuildCpuText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static std::string BuildGpuText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static std::string BuildPowerText(const DevelopmentMonitoringPowerSnapshot& power);
    static std::string BuildBatteryText(const DevelopmentMonitoringBatterySnapshot& battery, bool isEditor);
    static std::string BuildThermalText(const DevelopmentMonitoringThermalSnapshot& thermal, bool isEditor);
    static std::string BuildDrawCallsText(const DevelopmentMonitoringTelemetrySnapshot& s);
    static std::string BuildFrameText(const DevelopmentMonitoringTelemetrySnapshot& s);

    // Quantizers.
    static std::int64_t QuantizeDisplayPercent(float percent, float maxPercent);
    static std::int64_t QuantizeUtilizationPercent(float percent);
    static std::int64_t QuantizeTenths(float value);
    static std::int64_t QuantizeHundredths(float value);
    // -1 for a time of 0 or less.
    static std::int64_t QuantizeMillisecondsTenths(float milliseconds);
    static float GetFrameLoadPercent(float frameTimeMs, float frameBudgetMs);

    // Appenders.
    static void AppendPercent(std::string& builder, float percent);
    static void AppendUtilizationPercent(std::string& builder, float percent);
    // "n/a" for a quantized value below 0, else one decimal.
    static void AppendMilliseconds(std::string& builder, std::int64_t quantizedTenths);
    static void AppendTenths(std::string& builder, std::int64_t scaled);
    static void AppendHundredths(std::string& builder, std::int64_t scaled);
    static void AppendFixedPoint(std::string& builder, std::int64_t scaledValue, int decimalPlaces);
    static void AppendInteger(std::string& builder, std::int64_t value);
    static const char* GetIosThermalStateText(int state);

private:
    bool _hasRenderedState = false;
    DevelopmentMonitoringTelemetrySnapshot _lastSnapshot;
    DevelopmentMonitoringPanelRenderState _renderState;
};

}  // namespace Kovrin::Tamber::Admin
