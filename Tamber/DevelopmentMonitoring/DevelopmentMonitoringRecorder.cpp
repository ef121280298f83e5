/*
 * Accumulates per-frame telemetry into sums and maxima and turns them into a result and a
 * printable summary. StartRecording clears the running values, FeedSnapshot adds to them, and
 * FinishRecording, reached from a late feed or from StopRecording, divides them into averages.
 * There is no timer: a recording ends only when it is fed or stopped, so a caller that stops
 * feeding leaves it running. FormatSummary works on the result alone and borrows the panel
 * presenter's number formatting.
 */
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Engine/Runtime/Time.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringPanelPresenter.h"
#include "Tamber/DevelopmentMonitoring/StringBuilderCache.h"

namespace Kovrin::Tamber::Admin {

using Presenter = DevelopmentMonitoringPanelPresenter;

float DevelopmentMonitoringRecorder::RemainingSeconds() const {
    if (!_isRecording) return 0;
    // The recording can still be running after its duration when no feed has come since, so the
    // difference is floored at 0.
    return static_cast<float>(std::max(0.0, _duration - (Engine::Time::UnscaledTime() - _startTime)));
}

void DevelopmentMonitoringRecorder::StartRecording(float durationSeconds) {
    // Starting during a recording discards the running one without a result. _lastResult is not
    // touched, so an earlier summary stays readable.
    _isRecording = true;
    _startTime = Engine::Time::UnscaledTime();
    _duration = durationSeconds;
    _sampleCount = 0;
    _maxCpuFrameMs = _maxGpuFrameMs = _maxPowerWatts = _maxCpuTemp = _maxCpuUtilization = 0;
    _maxDrawCalls = 0;
    _totalCpuFrameMs = _totalGpuFrameMs = _totalPowerWatts = _totalCpuTemp = _totalCpuUtilization = 0;
    _totalDrawCalls = 0;
    _frameTimes.clear();
}

void DevelopmentMonitoringRecorder::FeedSnapshot(const DevelopmentMonitoringTelemetrySnapshot& s) {
    if (!_isRecording) return;
    // Tested before sampling, so a duration of 0 finishes at the first feed with no samples.
    if (_duration <= Engine::Time::UnscaledTime() - _startTime) {
        FinishRecording();
        return;
    }
    ++_sampleCount;
    _frameTimes.push_back(s.CpuFrameMs);
    const float watts = s.Environment.Power.Watts;
    const float temperature = s.Environment.Thermal.CpuTemperatureCelsius;
    _maxCpuFrameMs = std::max(_maxCpuFrameMs, s.CpuFrameMs);
    _maxGpuFrameMs = std::max(_maxGpuFrameMs, s.GpuFrameMs);
    _maxPowerWatts = std::max(_maxPowerWatts, watts);
    _maxCpuTemp = std::max(_maxCpuTemp, temperature);
    _totalCpuFrameMs += s.CpuFrameMs;
    _totalGpuFrameMs += s.GpuFrameMs;
    _totalPowerWatts += watts;
    _totalCpuTemp += temperature;
    if (s.HasDrawCalls) {
        _maxDrawCalls = std::max(_maxDrawCalls, s.DrawCalls);
        _totalDrawCalls += s.DrawCalls;
    }
    if (s.HasCpuUtilization) {
        _maxCpuUtilization = std::max(_maxCpuUtilization, s.CpuUtilizationPercent);
        _totalCpuUtilization += s.CpuUtilizationPercent;
    }
}

void DevelopmentMonitoringRecorder::StopRecording() {
    if (_isRecording) FinishRecording();
}

float DevelopmentMonitoringRecorder::OnePercentLowFps(std::vector<float>& frameTimes) {
    const std::size_t count = frameTimes.size();
    if (count <= 1) return 0;
    // Sorts the caller's vector in place, which FinishRecording can afford because it clears the
    // list afterwards. The slowest frames end up at the back: 250 frames give k = ceil(2.5) = 3,
    // and if those three average 40 ms the result is 25.
    std::sort(frameTimes.begin(), frameTimes.end());
    const std::size_t k = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(count * 0.01)));
    double total = 0;
    for (std::size_t i = count - k; i < count; ++i) total += frameTimes[i];
    const double average = total / static_cast<double>(k);
    return average > 0 ? static_cast<float>(1000.0 / average) : 0;
}

void DevelopmentMonitoringRecorder::FinishRecording() {
    _isRecording = false;
    DevelopmentMonitoringRecordingResult r;
    const double duration = Engine::Time::UnscaledTime() - _startTime;
    r.DurationSeconds = static_cast<float>(duration);
    r.SampleCount = _sampleCount;
    // The measured time, not the requested one, is the divisor: 900 samples over 30.02 s are about
    // 29.98 frames per second. The floor of 0.001 s keeps a recording stopped in its starting
    // frame from dividing by zero.
    r.AvgFps = static_cast<float>(_sampleCount / std::max(duration, 0.001));
    r.OnePercentLowFps = OnePercentLowFps(_frameTimes);
    // At least 1, so a recording without samples yields averages of 0 instead of dividing by zero.
    const int n = std::max(_sampleCount, 1);
    r.AvgCpuFrameMs = static_cast<float>(_totalCpuFrameMs / n);
    r.AvgGpuFrameMs = static_cast<float>(_totalGpuFrameMs / n);
    r.AvgPowerWatts = static_cast<float>(_totalPowerWatts / n);
    r.AvgCpuTemp = static_cast<float>(_totalCpuTemp / n);
    r.AvgCpuUtilization = static_cast<float>(_totalCpuUtilization / n);
    // Integer division drops the fraction: 1001 calls over 2 samples give 500.
    r.AvgDrawCalls = _totalDrawCalls / n;
    r.MaxCpuFrameMs = _maxCpuFrameMs;
    r.MaxGpuFrameMs = _maxGpuFrameMs;
    r.MaxPowerWatts = _maxPowerWatts;
    r.MaxCpuTemp = _maxCpuTemp;
    r.MaxDrawCalls = _maxDrawCalls;
    r.MaxCpuUtilization = _maxCpuUtilization;
    _lastResult = r;
    _hasResult = true;
    _frameTimes.clear();
}

// ---- summary text ----

namespace {

void AppendDuration(std::string& b, float seconds) {
    // to_chars prints the shortest form, so 30 seconds read "30s" and 12.34 seconds read "12.3s".
    if (seconds < 60) {
        const double tenths = std::nearbyint(static_cast<double>(seconds) * 10) / 10;
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, tenths);
        if (ec == std::errc()) b.append(buffer, end);
    } else {
        // Whole seconds first, so 119.6 s reads "2m 0s", not "1m 60s".
        const long total = std::lrint(seconds);
        const long minutes = total / 60;
        const long rest = total % 60;
        b += std::to_string(minutes);
        b += "m ";
        b += std::to_string(rest);
    }
    b += 's';
}

void AppendFps(std::string& b, float fps) { Presenter::AppendTenths(b, Presenter::QuantizeTenths(fps)); }
void AppendMs(std::string& b, float ms) {
    Presenter::AppendTenths(b, Presenter::QuantizeTenths(ms));
    b += " ms";
}
void AppendWatts(std::string& b, float watts) {
    Presenter::AppendHundredths(b, Presenter::QuantizeHundredths(watts));
    b += " W";
}
void AppendTemperature(std::string& b, float celsius) {
    Presenter::AppendTenths(b, Presenter::QuantizeTenths(celsius));
    b += " C";
}

}  // namespace

std::string DevelopmentMonitoringRecordingResult::FormatSummary() const {
    std::string b = StringBuilderCache::Acquire(512);
    b += "Recording: ";
    AppendDuration(b, DurationSeconds);
    b += " | ";
    b += std::to_string(SampleCount);
    b += " samples\n";
    // The labels are padded to twelve characters so that the values line up in a fixed-width font.
    b += "FPS:        avg ";
    AppendFps(b, AvgFps);
    b += "  1% low ";
    AppendFps(b, OnePercentLowFps);
    b += "\nCPU frame:  avg ";
    AppendMs(b, AvgCpuFrameMs);
    b += "  max ";
    AppendMs(b, MaxCpuFrameMs);
    b += "\nGPU frame:  avg ";
    AppendMs(b, AvgGpuFrameMs);
    b += "  max ";
    AppendMs(b, MaxGpuFrameMs);
    b += '\n';
    // Maxima start at 0 when a recording begins, so 0 here means that no positive reading arrived,
    // and the line is left out. The three blocks below follow the same rule.
    if (MaxCpuUtilization > 0) {
        b += "CPU util:   avg ";
        b += std::to_string(std::lrint(AvgCpuUtilization));
        b += "%  max ";
        b += std::to_string(std::lrint(MaxCpuUtilization));
        b += "%\n";
    }
    if (MaxDrawCalls > 0) {
        b += "Draw calls: avg ";
        b += std::to_string(AvgDrawCalls);
        b += "  max ";
        b += std::to_string(MaxDrawCalls);
        b += '\n';
    }
    if (MaxPowerWatts > 0) {
        b += "Power:      avg ";
        AppendWatts(b, AvgPowerWatts);
        b += "  max ";
        AppendWatts(b, MaxPowerWatts);
        b += '\n';
    }
    if (MaxCpuTemp > 0) {
        b += "Temp:       avg ";
        AppendTemperature(b, AvgCpuTemp);
        b += "  max ";
        AppendTemperature(b, MaxCpuTemp);
    }
    return StringBuilderCache::GetStringAndRelease(b);
}

}  // namespace Kovrin::Tamber::Admin
