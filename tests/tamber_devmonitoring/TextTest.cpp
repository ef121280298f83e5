// The summary text, the fixed-point appenders and quantizers, the nine line builders, and the presenter's change
// detection at display precision.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringPanelPresenter.h"
#include "Tamber/DevelopmentMonitoring/StringBuilderCache.h"

namespace MonitoringTest {
namespace {

using namespace Kovrin::Tamber::Admin;
using P = DevelopmentMonitoringPanelPresenter;
using Mode = DevelopmentMonitoringPowerMode;
using ThermalMode = DevelopmentMonitoringThermalMode;

// No field for CPU utilization, draw calls, power or temperature is set here, so those lines drop
// out of the text and the GPU line comes last with its line feed kept.
TEST(SummaryTest, WithoutOptionalLinesEndsWithTheGpuLine) {
    DevelopmentMonitoringRecordingResult r;
    r.DurationSeconds = 29.46f;
    r.SampleCount = 1767;
    r.AvgFps = 59.98f;
    // 22.25 has an exact binary form, so the scaled value is a true tie. Rounding half up would
    // print 22.3 here.
    r.OnePercentLowFps = 22.25f;  // x 10 = 222.5: ties to even
    r.AvgCpuFrameMs = 16.67f;
    r.MaxCpuFrameMs = 45;
    r.AvgGpuFrameMs = 0;
    r.MaxGpuFrameMs = 0;
    EXPECT_EQ(r.FormatSummary(),
              "Recording: 29.5s | 1767 samples\n"
              "FPS:        avg 60.0  1% low 22.2\n"
              "CPU frame:  avg 16.7 ms  max 45.0 ms\n"
              "GPU frame:  avg 0.0 ms  max 0.0 ms\n");
}

TEST(SummaryTest, OptionalLinesAndLongDurations) {
    DevelopmentMonitoringRecordingResult r;
    // From one minute on, the duration is shown as minutes and whole seconds: 65.2 becomes 1m 5s
    // and the tenth is dropped.
    r.DurationSeconds = 65.2f;
    r.SampleCount = 3;
    r.AvgCpuUtilization = 40.5f;  // ties to even: 40
    r.MaxCpuUtilization = 71.6f;
    r.AvgDrawCalls = 120;
    r.MaxDrawCalls = 310;
    r.AvgPowerWatts = 1.05f;
    r.MaxPowerWatts = 2.5f;
    // 36.25 x 10 = 362.5 is another exact tie, which goes to the even 362 and prints as 36.2.
    r.AvgCpuTemp = 36.25f;
    r.MaxCpuTemp = 41;
    const std::string text = r.FormatSummary();
    EXPECT_EQ(text.substr(0, text.find('\n')), "Recording: 1m 5s | 3 samples");
    EXPECT_NE(text.find("\nCPU util:   avg 40%  max 72%\n"), std::string::npos);
    EXPECT_NE(text.find("\nDraw calls: avg 120  max 310\n"), std::string::npos);
    EXPECT_NE(text.find("\nPower:      avg 1.05 W  max 2.50 W\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "Temp:       avg 36.2 C  max 41.0 C");  // no line feed at the end

    // The duration is rounded before it is split into minutes and seconds. 119.6 becomes 120 and
    // then 2m 0s; splitting first would give 1m 60s. Below a minute a tenth is printed only when
    // it is not zero, so 30.0 gives 30s and 59.94 gives 59.9s. The minute form starts at exactly
    // 60.
    for (const auto& [seconds, text] : {std::pair{30.0f, "Recording: 30s |"}, std::pair{59.94f, "Recording: 59.9s |"},
                                         std::pair{119.6f, "Recording: 2m 0s |"}, std::pair{60.0f, "Recording: 1m 0s |"}}) {
        r.DurationSeconds = seconds;
        const std::string summary = r.FormatSummary();
        // Only the start of the first line is compared, because the fields set above stay in the
        // record and fill the rest of the text.
        EXPECT_EQ(summary.substr(0, std::string(text).size()), text);
    }
}

TEST(FixedPointTest, AppendersAndQuantizers) {
    struct Case {
        long long scaled;
        int places;
        const char* text;
    };
    // The scaled integer carries the value times 10 to the power of places, so 1205 with 2 places
    // is 12.05. The case of -5 guards the sign: its whole part is -5 / 100 = 0, which has no sign
    // of its own, so the minus must be written separately. The case of 7 checks that a zero is put
    // before the point.
    for (const Case& c : {Case{1205, 2, "12.05"}, Case{123, 1, "12.3"}, Case{-5, 2, "-0.05"}, Case{-123, 1, "-12.3"},
                          Case{0, 2, "0.00"}, Case{150, 2, "1.50"}, Case{7, 1, "0.7"}}) {
        std::string b;
        P::AppendFixedPoint(b, c.scaled, c.places);
        EXPECT_EQ(b, c.text) << c.scaled;
    }
    std::string b;
    // A time of zero stands for no measurement and prints as n/a, not as 0.0.
    P::AppendMilliseconds(b, P::QuantizeMillisecondsTenths(0));
    b += ' ';
    P::AppendMilliseconds(b, P::QuantizeMillisecondsTenths(16.66f));
    b += ' ';
    // 20 / 16.67 is 119.98 percent, shown as 120. The next load, 400 / 16.67, is about 2400
    // percent and stops at the cap of 999.
    P::AppendPercent(b, P::GetFrameLoadPercent(20, 16.67f));
    b += ' ';
    P::AppendPercent(b, P::GetFrameLoadPercent(400, 16.67f));
    b += ' ';
    // Utilization has a lower cap than frame load: 140 is shown as 100. The plain percent appender
    // below raises -3 to 0.
    P::AppendUtilizationPercent(b, 140);
    b += ' ';
    P::AppendPercent(b, -3);
    EXPECT_EQ(b, "n/a 16.7 120% 999% 100% 0%");
    EXPECT_EQ(P::QuantizeTenths(0.25f), 2);  // ties to even
    // 2.5 and 3.5 are needed together: rounding half up would give 3 and 4, while ties to even
    // give 2 and 4. The second argument is the upper limit and plays no part at these values.
    EXPECT_EQ(P::QuantizeDisplayPercent(2.5f, 999), 2);
    EXPECT_EQ(P::QuantizeDisplayPercent(3.5f, 999), 4);
    // The state number selects a text, and a number outside the known states, such as 9, falls
    // back to Unavailable.
    EXPECT_STREQ(P::GetIosThermalStateText(2), "Serious");
    EXPECT_STREQ(P::GetIosThermalStateText(9), "Unavailable");
}

// The common snapshot for the line and presenter tests. HasCpuUtilization, HasDrawCalls and
// IsEditor keep their defaults, which the expected texts below depend on. The nested records are
// filled by position, so reordering their fields would change what these values mean.
DevelopmentMonitoringTelemetrySnapshot Device() {
    DevelopmentMonitoringTelemetrySnapshot s;
    s.Platform = Engine::RuntimePlatform::Android;
    s.TargetFrameRate = 60;
    s.FrameBudgetMs = 16.67f;
    s.CpuFrameMs = 20;
    s.GpuFrameMs = 8;
    s.Environment.Battery = {true, 81.4f, "Discharging", true, 12.34f};
    s.Environment.Power = {Mode::LiveReadingCharging, 1.5f, true, 350.4f};
    s.Environment.Thermal = {ThermalMode::DeviceTemperature, 36.25f, 37.0f, 0, false};
    return s;
}

TEST(LineTest, EveryLineOfADeviceAndItsVariants) {
    const DevelopmentMonitoringTelemetrySnapshot s = Device();
    EXPECT_EQ(P::BuildPlatformText(s), "Android | target 60 FPS");
    // Without a measured utilization a device reports that it is warming up, while the frame load
    // is already known: 20 / 16.67 gives 120%.
    EXPECT_EQ(P::BuildCpuText(s), "CPU utilization: warming up | frame load 120%");
    // The GPU figure is derived from frame time and budget: 8 / 16.67 = 47.99 percent, shown as
    // 48%.
    EXPECT_EQ(P::BuildGpuText(s), "GPU utilization: 48%");
    EXPECT_EQ(P::BuildPowerText(s.Environment.Power), "Power consumption: 1.50 W | 350 mA | charging");
    EXPECT_EQ(P::BuildBatteryText(s.Environment.Battery, false), "Battery: 81% | Discharging | 12.3 %/h drain");
    EXPECT_EQ(P::BuildThermalText(s.Environment.Thermal, false), "Thermal: CPU 36.2 C | GPU 37.0 C");
    EXPECT_EQ(P::BuildDrawCallsText(s), "Draw calls: unavailable");
    EXPECT_EQ(P::BuildFrameText(s), "Frame timing: CPU 20.0 ms | GPU 8.0 ms | budget 16.7 ms");

    DevelopmentMonitoringTelemetrySnapshot e = s;
    e.IsEditor = true;
    // 400 ms drives both caps on one line: in the editor the missing utilization is approximated
    // from the frame load and stops at 100%, while the load itself stops at 999%.
    e.CpuFrameMs = 400;
    e.GpuFrameMs = 0;
    e.HasDrawCalls = true;
    e.DrawCalls = 57;
    EXPECT_EQ(P::BuildCpuText(e), "CPU utilization: approx 100% | frame load 999%");
    EXPECT_EQ(P::BuildGpuText(e), "GPU utilization: unavailable");
    EXPECT_EQ(P::BuildBatteryText(e.Environment.Battery, true), "Battery: unavailable in editor");
    // The empty snapshot holds no reading either way, so the editor flag alone decides between the
    // two wordings.
    EXPECT_EQ(P::BuildThermalText({}, true), "Thermal: unavailable in editor");
    EXPECT_EQ(P::BuildThermalText({}, false), "Thermal: unavailable");
    // With IosState the two temperatures are ignored. State 1 selects Fair, and the last flag adds
    // the low power note.
    EXPECT_EQ(P::BuildThermalText({ThermalMode::IosState, 0, 0, 1, true}, false), "Thermal: Fair | Low Power Mode on");
    EXPECT_EQ(P::BuildDrawCallsText(e), "Draw calls: 57");
    // A measured utilization takes precedence over the editor's approximation, so the word approx
    // disappears and 33.4 prints as 33%.
    e.HasCpuUtilization = true;
    e.CpuUtilizationPercent = 33.4f;
    EXPECT_EQ(P::BuildCpuText(e), "CPU utilization: 33% | frame load 999%");

    // One row for each way the power line can end. The live modes print watts, then the current if
    // its flag is set, then the charge state if the mode names one. 0.056 W rounds to 0.06, and
    // 1200000 mA is capped at 999999.
    const struct {
        DevelopmentMonitoringPowerSnapshot power;
        const char* text;
    } powers[] = {
        {{Mode::Unavailable, 0, false, 0}, "Power consumption: unavailable"},
        {{Mode::EditorUnavailable, 0, false, 0}, "Power consumption: unavailable in editor"},
        {{Mode::Charging, 0, false, 0}, "Power consumption: charging"},
        {{Mode::Discharging, 0, false, 0}, "Power consumption: discharging"},
        {{Mode::LiveReading, 0.056f, false, 0}, "Power consumption: 0.06 W"},
        {{Mode::LiveReadingDischarging, 2, true, 1200000}, "Power consumption: 2.00 W | 999999 mA | discharging"},
    };
    for (const auto& c : powers) EXPECT_EQ(P::BuildPowerText(c.power), c.text);
    // With both flags false, neither the level nor the drain is printed and the status text stands
    // alone.
    EXPECT_EQ(P::BuildBatteryText({false, 0, "Unknown", false, 0}, false), "Battery: Unknown");
}

TEST(PresenterTest, OnlyLinesWhoseShownValueChangedAreRebuilt) {
    DevelopmentMonitoringPanelPresenter presenter;
    DevelopmentMonitoringTelemetrySnapshot s = Device();
    // The presenter returns a reference to one state that it updates in place. The test relies on
    // this: first, second and the pointers below all read the same object after later calls.
    const DevelopmentMonitoringPanelRenderState& first = presenter.CreateRenderState(s);
    EXPECT_EQ(first.NoteText, P::DEVICE_NOTE_TEXT);
    EXPECT_EQ(first.PowerText, "Power consumption: 1.50 W | 350 mA | charging");
    // A copy is needed for comparing old text, because first changes along with the presenter's
    // state.
    const DevelopmentMonitoringPanelRenderState before = first;
    const std::string* lines[] = {&first.PlatformText, &first.CpuText, &first.GpuText, &first.PowerText,
                                  &first.BatteryText, &first.ThermalText, &first.DrawCallsText, &first.FrameText,
                                  &first.NoteText};
    // Addresses of the character buffers are kept because equal text alone could not tell an
    // untouched line from one that was built again.
    const char* buffers[9];
    for (int i = 0; i < 9; ++i) buffers[i] = lines[i]->data();

    // Differences below display precision everywhere.
    s.TargetFrameRate = 60.2f;
    // Each new value quantizes to the same number as the old one. 20 and 20.01 ms are both 200
    // tenths, 12.34 and 12.31 are both 123, and 36.25 and 36.24 are both 362, the first of them
    // only because ties go to even.
    s.CpuFrameMs = 20.01f;
    s.GpuFrameMs = 8.02f;
    s.FrameBudgetMs = 16.671f;
    s.Environment.Battery.LevelPercent = 81.3f;
    s.Environment.Battery.DischargeRatePerHour = 12.31f;
    s.Environment.Power.Watts = 1.501f;
    s.Environment.Power.CurrentMilliAmps = 350.3f;
    s.Environment.Thermal.CpuTemperatureCelsius = 36.24f;
    const DevelopmentMonitoringPanelRenderState& second = presenter.CreateRenderState(s);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(lines[i]->data(), buffers[i]) << "line " << i << " was rebuilt";
    EXPECT_EQ(second.FrameText, before.FrameText);

    // 1.52 W is 152 hundredths against 150 before, so the power line must change. The new CPU time
    // changes the frame line as well.
    s.Environment.Power.Watts = 1.52f;
    s.CpuFrameMs = 25;
    // The result can be ignored, since second already refers to the state being updated.
    presenter.CreateRenderState(s);
    EXPECT_EQ(second.PowerText, "Power consumption: 1.52 W | 350 mA | charging");
    EXPECT_EQ(second.FrameText, "Frame timing: CPU 25.0 ms | GPU 8.0 ms | budget 16.7 ms");
    // Index 4 is the battery line in the list above. None of its inputs changed, so its buffer
    // must survive a call that rebuilds other lines.
    EXPECT_EQ(second.BatteryText.data(), buffers[4]);
}

TEST(StringBuilderCacheTest, ReusesOneBufferAndKeepsOnlySmallOnes) {
    // 64 characters exceed the inline storage of the common std::string implementations, so data()
    // points to heap memory that keeps its address when the string is moved.
    std::string a = StringBuilderCache::Acquire(64);
    a += "abc";
    const char* storage = a.data();
    EXPECT_EQ(StringBuilderCache::GetStringAndRelease(a), "abc");
    // The request for 32 fits the released buffer of 64, so the cache hands out the same storage
    // instead of allocating.
    std::string b = StringBuilderCache::Acquire(32);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.data(), storage);  // the cached buffer, emptied
    // While b holds the cached buffer the cache has nothing to lend, so this must be a separate
    // allocation.
    std::string big = StringBuilderCache::Acquire(4096);
    EXPECT_NE(big.data(), storage);
    StringBuilderCache::GetStringAndRelease(big);  // too large to keep
    StringBuilderCache::GetStringAndRelease(b);
    std::string again = StringBuilderCache::Acquire(16);
    EXPECT_EQ(again.data(), storage);
}

}  // namespace
}  // namespace MonitoringTest
