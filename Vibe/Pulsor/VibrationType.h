#pragma once
// A vibration waveform: segment lengths in milliseconds alternating off and on (starting with off), an amplitude of
// 0 to 255 per segment (0 on the off ones), the share of itself a later request adds to an already queued waveform,
// and its total length in seconds. The seven waveforms below are fixed for the run.

#include <cstdint>
#include <vector>

namespace Kovrin::Pulsor {

class VibrationType {
public:
    static constexpr std::int64_t LightDuration = 20;
    static constexpr std::int64_t MediumDuration = 40;
    static constexpr std::int64_t HeavyDuration = 80;
    static constexpr std::int32_t LightAmplitude = 40;
    static constexpr std::int32_t MediumAmplitude = 120;
    static constexpr std::int32_t HeavyAmplitude = 255;

    VibrationType() = default;
    // TotalDuration is the sum of the pattern over 1000.
    VibrationType(std::vector<std::int64_t> pattern, std::vector<std::int32_t> amplitude, float additionRate);

    std::vector<std::int64_t> Pattern;
    std::vector<std::int32_t> Amplitude;
    float AdditionRate = 0;
    float TotalDuration = 0;

    static float DurationOf(const std::vector<std::int64_t>& pattern);

    static const VibrationType LightImpact;
    static const VibrationType MediumImpact;
    static const VibrationType HeavyImpact;
    static const VibrationType Selection;
    static const VibrationType Success;
    static const VibrationType Warning;
    static const VibrationType Failure;
};

}  // namespace Kovrin::Pulsor
