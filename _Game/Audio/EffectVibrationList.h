#pragma once
// The haptic of each effect: amplitude and frequency (0 to 1) and duration in seconds, the same on every platform.
// An effect without a haptic reads all zeros (and is not played: the effect manager skips amplitudes of 0 or less).

#include "_Game/Audio/EffectTypes.h"

namespace Lexaline::Audio {

class EffectVibrationList {
public:
    class Values {
    public:
        constexpr Values() = default;
        constexpr Values(float amplitude, float frequency, float duration)
            : _amplitude(amplitude), _frequency(frequency), _duration(duration) {}
        constexpr float Amplitude() const { return _amplitude; }
        constexpr float Frequency() const { return _frequency; }
        constexpr float Duration() const { return _duration; }

    private:
        float _amplitude = 0;
        float _frequency = 0;
        float _duration = 0;
    };

    static Values GetVibrationValues(EffectTypes effect);
};

}  // namespace Lexaline::Audio
