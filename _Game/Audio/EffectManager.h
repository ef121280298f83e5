#pragma once
// The feedback of a named moment: PlayEffect plays its haptic when the player has haptics on, then its sound when
// sound effects are on. The haptic is the effect's row of the haptic table, played as the custom vibration named after
// the effect (so its first values stay for the run); rows without a haptic play nothing. The sound is the effect's
// clip in "Audio List" (a missing clip warns each time and plays nothing), on the audio player's sound-effect
// source; a piece release within 0.15 s of game time of the last piece grab is silent, so a quick tap on a piece
// makes one sound. Nothing plays before InitializeEffectManager (which the preferences service calls when the
// project context starts) or without an audio player.
//
// Main thread only; the state is static and set once per run.

#include <memory>

#include "_Game/Audio/EffectAudioList.h"
#include "_Game/Audio/EffectTypes.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Audio {

class EffectManager {
public:
    static constexpr double GrabReleaseThreshold = 0.15;

    // Keeps the preference source (not owned; it lives for the run) and loads "Audio List".
    static void InitializeEffectManager(const Player::IPreferencesDataProvider* preferencesDataProvider);
    static void PlayEffect(EffectTypes effectType);
    static void PlayHapticEffect(EffectTypes effectType);
    static void PlaySoundEffect(EffectTypes effectType);

    static const EffectAudioList* AudioList();
    // Forgets the preference source, the list and the last grab (tests).
    static void ResetForTesting();
};

}  // namespace Lexaline::Audio
