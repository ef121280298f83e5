#pragma once
// A timed recording of telemetry snapshots: one sample per frame fed, for a chosen number of unscaled seconds. It
// stops itself at the first frame fed after its duration has passed (that frame is not taken), or earlier when
// stopped, and sums the run up: averages, maxima and the 1 % low frame rate (1000 / the mean of the slowest 1 % of
// the CPU frame times, at least one frame). A finished result stays until the next recording finishes.

#include <cstdint>
#include <vector>

#include "Tamber/Core/DevelopmentMonitoringRecords.h"

namespace Kovrin::Tamber::Admin {

class DevelopmentMonitoringRecorder {
public:
    bool IsRecording() const { return _isRecording; }
    bool HasResult() const { return _hasResult; }
    const DevelopmentMonitoringRecordingResult& LastResult() const { return _lastResult; }
    // max(0, duration - elapsed) while recording, else 0.
    float RemainingSeconds() const;

    void StartRecording(float durationSeconds);
    void FeedSnapshot(const DevelopmentMonitoringTelemetrySnapshot& snapshot);
    // Finishes only while recording.
    void StopRecording();

    // 1000 / the mean of the ceil(1 %) largest frame times; 0 with fewer than two frames.
    static float OnePercentLowFps(std::vector<float>& frameTimes);

private:
    void FinishRecording();

    bool _isRecording = false;
    double _startTime = 0;
    double _duration = 0;
    int _sampleCount = 0;
    float _maxCpuFrameMs = 0, _maxGpuFrameMs = 0, _maxPowerWatts = 0, _maxCpuTemp = 0;
    std::int64_t _maxDrawCalls = 0;
    float _maxCpuUtilization = 0;
    double _totalCpuFrameMs = 0, _totalGpuFrameMs = 0, _totalPowerWatts = 0, _totalCpuTemp = 0;
    double _totalCpuUtilization = 0;
    std::int64_t _totalDrawCalls = 0;
    std::vector<float> _frameTimes;
    DevelopmentMonitoringRecordingResult _lastResult;
    bool _hasResult = false;
};

}  // namespace Kovrin::Tamber::Admin
