#pragma once
// The game's sounds, synthesised once per process at first use (the audio player asks for them when the bootstrap
// object is made): a short tone for each effect, the home music and two gameplay tracks of a few seconds each that
// loop. Each clip is named after what it is for ("PieceGrab", "HomeMusic", "GameplayMusic1").

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "_Game/Audio/EffectTypes.h"

namespace Lexaline::Audio {

class GameAudioClips {
public:
    static Engine::AudioClipPtr EffectClip(EffectTypes effect);
    static Engine::AudioClipPtr HomeMusic();
    static const std::vector<Engine::AudioClipPtr>& GameplayMusic();
};

}  // namespace Lexaline::Audio
