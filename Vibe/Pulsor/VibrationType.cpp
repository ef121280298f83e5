/*
 * Turns a pattern and its amplitudes into a waveform with its length in seconds, and defines the
 * seven shared ones from the light, medium and heavy constants. Waveforms with several pulses
 * separate them with 20 ms off segments.
 */
#include "Vibe/Pulsor/VibrationType.h"

#include <numeric>
#include <utility>

namespace Kovrin::Pulsor {

using V = VibrationType;

// TotalDuration is summed from the member Pattern, since the parameter has already been moved
// from; this relies on Pattern being declared before TotalDuration.
VibrationType::VibrationType(std::vector<std::int64_t> pattern, std::vector<std::int32_t> amplitude,
                             float additionRate)
    : Pattern(std::move(pattern)), Amplitude(std::move(amplitude)), AdditionRate(additionRate),
      TotalDuration(DurationOf(Pattern)) {}

float VibrationType::DurationOf(const std::vector<std::int64_t>& pattern) {
    // The 64-bit start value keeps the sum in 64 bits; an empty pattern gives 0. Success: 0 + 20 +
    // 20 + 80 = 120 ms, so 0.12 s.
    return static_cast<float>(std::accumulate(pattern.begin(), pattern.end(), std::int64_t{0})) / 1000.0f;
}

const VibrationType VibrationType::LightImpact{{0, V::LightDuration}, {0, V::LightAmplitude}, 0.06f};
const VibrationType VibrationType::MediumImpact{{0, V::MediumDuration}, {0, V::MediumAmplitude}, 0.1f};
const VibrationType VibrationType::HeavyImpact{{0, V::HeavyDuration}, {0, V::HeavyAmplitude}, 1.0f};
// Same pulse as MediumImpact, but merged at full rate instead of a tenth.
const VibrationType VibrationType::Selection{{0, V::MediumDuration}, {0, V::MediumAmplitude}, 1.0f};
const VibrationType VibrationType::Success{
    {0, V::LightDuration, 20, V::HeavyDuration}, {0, V::LightAmplitude, 0, V::HeavyAmplitude}, 1.0f};
const VibrationType VibrationType::Warning{
    {0, V::HeavyDuration, 20, V::MediumDuration}, {0, V::HeavyAmplitude, 0, V::MediumAmplitude}, 1.0f};
const VibrationType VibrationType::Failure{
    {0, V::MediumDuration, 20, V::MediumDuration, 20, V::HeavyDuration, 20, V::LightDuration},
    {0, V::MediumAmplitude, 0, V::MediumAmplitude, 0, V::HeavyAmplitude, 0, V::LightAmplitude},
    1.0f};

}  // namespace Kovrin::Pulsor
