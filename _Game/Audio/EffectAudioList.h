#pragma once
// The sound of each effect: a map from effect to clip, loaded as the resource "Audio List" of type EffectAudioList
// (Engine::Resources::Load<EffectAudioList>). The built-in list holds the clips synthesised at start (GameAudioClips);
// a test may register another list under the name for its player.

#include <map>
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "_Game/Audio/EffectTypes.h"

namespace Lexaline::Audio {

class EffectAudioList {
public:
    static constexpr const char* ResourceName = "Audio List";

    // The clip, or null after the warning "Audio clip for effect type <name> not found." (each time).
    Engine::AudioClipPtr GetAudioClip(EffectTypes effect) const;
    void SetAudioClip(EffectTypes effect, Engine::AudioClipPtr clip);
    const std::map<EffectTypes, Engine::AudioClipPtr>& Clips() const { return _clips; }

    // The built-in list: one synthesised clip per effect.
    static std::shared_ptr<EffectAudioList> BuiltIn();

private:
    std::map<EffectTypes, Engine::AudioClipPtr> _clips;
};

}  // namespace Lexaline::Audio
