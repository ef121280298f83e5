/*
 * Synthesises the effect tones and the music, and keeps them in function-local statics. The first
 * request for any effect builds the whole set of effect clips, while the home music and the
 * gameplay tracks are built on their own first requests. Later calls hand out the same clips,
 * which matters to the audio player because it compares clips to tell whether one is already
 * playing.
 */
#include "_Game/Audio/GameAudioClips.h"

#include <array>

#include "Engine/Audio/AudioSynth.h"

namespace Lexaline::Audio {

namespace {

using Engine::AudioSynth;
using Note = AudioSynth::Note;

// Single sounds come from Tone, short tunes from Melody. The name comes from EffectTypeName, so
// clip names follow the enumerators.
Engine::AudioClipPtr MakeEffectClip(EffectTypes effect) {
    const std::string name = EffectTypeName(effect);
    switch (effect) {
        case EffectTypes::ButtonClickTap: return AudioSynth::Tone({name, 1200, 0.04f, 0, 0.35f});
        case EffectTypes::ButtonClickRelease: return AudioSynth::Tone({name, 900, 0.05f, 0, 0.35f});
        case EffectTypes::ButtonClickReleaseOut: return AudioSynth::Tone({name, 600, 0.05f, 0, 0.25f});
        case EffectTypes::PieceGrab: return AudioSynth::Tone({name, 520, 0.08f, 780, 0.5f});
        case EffectTypes::PieceRelease: return AudioSynth::Tone({name, 700, 0.09f, 440, 0.45f});
        case EffectTypes::PlacePiece: return AudioSynth::Tone({name, 392, 0.12f, 784, 0.5f});
        case EffectTypes::InvalidPlacePiece: return AudioSynth::Tone({name, 200, 0.18f, 150, 0.5f});
        // Lengths are in beats, as in HomeMusic: 1 + 1 + 1 + 3 = 6 beats at 480 a minute last 0.75
        // s.
        case EffectTypes::LevelEndWin: return AudioSynth::Melody(name, {{72, 1}, {76, 1}, {79, 1}, {84, 3}}, 480, 0, 0.45f);
        case EffectTypes::LevelEndFail: return AudioSynth::Melody(name, {{67, 1}, {63, 1}, {60, 3}}, 360, 0, 0.4f);
        case EffectTypes::HintLetterReveal: return AudioSynth::Tone({name, 1320, 0.1f, 1760, 0.35f});
        case EffectTypes::PurchaseComplete:
            return AudioSynth::Melody(name, {{79, 1}, {84, 1}, {88, 2}}, 480, 0, 0.4f);
        case EffectTypes::MainMenuLongPressOpen: return AudioSynth::Tone({name, 440, 0.25f, 880, 0.4f});
    }
    // Reached for a value without a case. A new enumerator left out of the switch would get a null
    // clip, and EffectAudioList would warn whenever it is looked up.
    return nullptr;
}

}  // namespace

Engine::AudioClipPtr GameAudioClips::EffectClip(EffectTypes effect) {
    static const std::array<Engine::AudioClipPtr, EffectTypeCount> clips = [] {
        std::array<Engine::AudioClipPtr, EffectTypeCount> made;
        // Each clip is stored at its enumerator's value, which lets the lookup below index the
        // array directly.
        for (int i = 0; i < EffectTypeCount; ++i) made[static_cast<std::size_t>(i)] = MakeEffectClip(static_cast<EffectTypes>(i));
        return made;
    }();
    const auto index = static_cast<int>(effect);
    // A negative value would turn into a huge index in the cast below, so both ends are checked
    // first.
    if (index < 0 || index >= EffectTypeCount) return nullptr;
    return clips[static_cast<std::size_t>(index)];
}

Engine::AudioClipPtr GameAudioClips::HomeMusic() {
    // C major, calm: two bars of rising and falling thirds over a C drone (eight seconds at 120 beats a minute).
    static const Engine::AudioClipPtr clip = AudioSynth::Melody(
        "HomeMusic",
        {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {74, 1}, {77, 1}, {81, 1}, {77, 1},
         {72, 1}, {76, 1}, {79, 1}, {84, 1}, {83, 1}, {79, 1}, {74, 1}, {0, 1}},
        120, 48);
    // The same clip on repeated calls lets PlayOnSource recognise the home music and keep it
    // running instead of restarting it.
    return clip;
}

const std::vector<Engine::AudioClipPtr>& GameAudioClips::GameplayMusic() {
    // Both tracks add up to 16 beats, so they last about 7.3 s at 132 beats a minute and 7.6 s at
    // 126. The audio player steps through them in this order.
    static const std::vector<Engine::AudioClipPtr> tracks{
        AudioSynth::Melody("GameplayMusic1",
                           {{69, 1}, {72, 1}, {76, 2}, {74, 1}, {72, 1}, {71, 2},
                            {69, 1}, {71, 1}, {72, 1}, {74, 1}, {76, 2}, {0, 2}},
                           132, 45),
        AudioSynth::Melody("GameplayMusic2",
                           {{67, 1}, {71, 1}, {74, 1}, {79, 1}, {78, 2}, {74, 2},
                            {76, 1}, {74, 1}, {71, 1}, {69, 1}, {67, 2}, {0, 2}},
                           126, 43),
    };
    return tracks;
}

}  // namespace Lexaline::Audio
