#include "Engine/Audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// How many samples a rotated sine runs before it is computed exactly again.
constexpr std::size_t ResyncSamples = 256;

// Adds a decaying tone to `out` from sample `first` on; the phase follows the gliding frequency.
void AddTone(std::vector<float>& out, std::size_t first, std::size_t count, double from, double to, double gain,
             double decayPerSecond) {
    const double rate = AudioSynth::SampleRate;
    const double attack = std::min(0.005 * rate, static_cast<double>(count) / 4);
    const double release = std::min(0.01 * rate, static_cast<double>(count) / 4);
    double phase = 0;
    // exp(-decay x t), advanced by one factor a sample (the drift over a clip stays far below float precision).
    const double decayStep = std::exp(-decayPerSecond / rate);
    double decay = 1;
    const bool steady = from == to;
    const double step = TwoPi * from / rate;
    const double stepCos = std::cos(step), stepSin = std::sin(step);
    double sine = 0, cosine = 1;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i, decay *= decayStep) {
        const double progress = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        const double frequency = from + (to - from) * progress;
        phase += TwoPi * frequency / rate;
        double envelope = decay;
        if (static_cast<double>(i) < attack) envelope *= static_cast<double>(i) / attack;
        const double left = static_cast<double>(count - i);
        if (left < release) envelope *= left / release;
        // sin(p) + 0.25 sin(2p), with sin(2p) = 2 sin(p) cos(p). A steady pitch rotates (cos p, sin p) by its fixed
        // step and takes the exact pair again every ResyncSamples; a glide computes the pair each sample.
        if (!steady || i % ResyncSamples == 0) {
            sine = std::sin(phase);
            cosine = std::cos(phase);
        } else {
            const double next = sine * stepCos + cosine * stepSin;
            cosine = cosine * stepCos - sine * stepSin;
            sine = next;
        }
        const double wave = sine * (1 + 0.5 * cosine);
        out[first + i] += static_cast<float>(gain * envelope * wave / 1.25);
    }
}

}  // namespace

float AudioSynth::MidiFrequency(int midi) {
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

AudioClipPtr AudioSynth::Tone(const ToneSpec& tone) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = tone.name;
    clip->sampleRate = SampleRate;
    const auto count = static_cast<std::size_t>(std::max(0.0f, tone.seconds) * SampleRate);
    clip->samples.assign(count, 0.0f);
    const double to = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    AddTone(clip->samples, 0, count, tone.frequency, to, std::clamp(tone.gain, 0.0f, 1.0f),
            3.0 / std::max(0.01f, tone.seconds));
    return clip;
}

AudioClipPtr AudioSynth::Melody(const std::string& name, const std::vector<Note>& notes, float beatsPerMinute,
                                int droneMidi, float gain) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = SampleRate;
    const double beat = 60.0 / std::max(1.0f, beatsPerMinute);
    double beats = 0;
    for (const Note& n : notes) beats += std::max(0.0f, n.beats);
    const auto total = static_cast<std::size_t>(beats * beat * SampleRate);
    clip->samples.assign(total, 0.0f);
    const double g = std::clamp(gain, 0.0f, 1.0f);
    std::size_t at = 0;
    for (const Note& n : notes) {
        const auto length = static_cast<std::size_t>(std::max(0.0f, n.beats) * beat * SampleRate);
        if (n.midi > 0) {
            const double f = MidiFrequency(n.midi);
            AddTone(clip->samples, at, length, f, f, g, 2.5);
        }
        at += length;
    }
    if (droneMidi > 0 && total > 0) {
        // A steady root a little under the tune, faded in and out over the first and last tenth.
        const double f = MidiFrequency(droneMidi);
        const double fade = static_cast<double>(total) / 10;
        // sin(2 pi f t) by rotating (cos, sin) one sample's angle at a time, exact again at every second's start.
        const double step = TwoPi * f / SampleRate;
        const double stepCos = std::cos(step), stepSin = std::sin(step);
        double c = 1, s = 0;
        for (std::size_t i = 0; i < total; ++i) {
            if (i % SampleRate == 0) {
                const double angle = TwoPi * f * (static_cast<double>(i) / SampleRate);
                c = std::cos(angle);
                s = std::sin(angle);
            }
            const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(total - i) / fade});
            clip->samples[i] += static_cast<float>(0.35 * g * edge * s);
            const double next = s * stepCos + c * stepSin;
            c = c * stepCos - s * stepSin;
            s = next;
        }
    }
    for (float& s : clip->samples) s = std::clamp(s, -1.0f, 1.0f);
    return clip;
}

}  // namespace Engine
