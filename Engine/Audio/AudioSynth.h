#pragma once
// Clips synthesised in code, for a program without recorded sound. A tone is a sine with a little of its octave, a
// quick attack and an exponential decay, optionally gliding in pitch; a melody is a list of notes (MIDI note number,
// length in beats; a rest is note 0) played as soft tones over a root drone, which ends where it began so that it
// loops without a click. Results depend only on the arguments.
//
//   Engine::AudioClipPtr tap = Engine::AudioSynth::Tone({"Tap", 880, 0.06f});
//   Engine::AudioClipPtr song = Engine::AudioSynth::Melody("Home", {{72, 1}, {76, 1}, {79, 2}}, 120, 48);

#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

class AudioSynth {
public:
    static constexpr int SampleRate = 22050;

    struct ToneSpec {
        std::string name;
        float frequency = 440;   // Hz at the start
        float seconds = 0.1f;
        float endFrequency = 0;  // Hz at the end; 0 keeps the start frequency
        float gain = 0.5f;       // peak, 0 to 1
    };
    struct Note {
        int midi = 0;  // 0 is a rest
        float beats = 1;
    };

    static AudioClipPtr Tone(const ToneSpec& spec);
    // `droneMidi` 0 plays no drone.
    static AudioClipPtr Melody(const std::string& name, const std::vector<Note>& notes, float beatsPerMinute,
                               int droneMidi, float gain = 0.3f);
    static float MidiFrequency(int midi);
};

}  // namespace Engine
