#pragma once
// The one door through which pieces and the pieces controller play their effects (grab, release, place, win, fail).
// It forwards to the game's effect manager; a test puts an observer in front to see which effects a gesture or a
// drop plays, in order. Main thread only.

#include <functional>

#include "_Game/Audio/EffectManager.h"
#include "_Game/Audio/EffectTypes.h"

namespace Lexaline::Gameplay {

class GameplayEffects {
public:
    static void Play(Audio::EffectTypes effect) {
        if (Observer()) Observer()(effect);
        Audio::EffectManager::PlayEffect(effect);
    }
    // Told every effect before it plays; empty: nobody.
    static std::function<void(Audio::EffectTypes)>& Observer() {
        static std::function<void(Audio::EffectTypes)> observer;
        return observer;
    }
};

}  // namespace Lexaline::Gameplay
