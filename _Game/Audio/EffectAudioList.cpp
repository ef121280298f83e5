/*
 * Maps effects to clips and makes the built-in map loadable as a resource. Static initialisation
 * registers a loader for the type, and a load under the list's name then builds the map from the
 * synthesised clips. Lookups fall back to a warning that uses the effect's name.
 */
#include "_Game/Audio/EffectAudioList.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Resources.h"
#include "_Game/Audio/GameAudioClips.h"

namespace Lexaline::Audio {

namespace {

// "Audio List" resolves to the built-in list wherever a player has no list of its own under that name.
const bool registered = [] {
    Engine::Resources::RegisterTypeLoader<EffectAudioList>(
        [](const std::string& name) -> std::shared_ptr<EffectAudioList> {
            // Other names give null, so the built-in list does not stand in for a different
            // resource.
            return name == EffectAudioList::ResourceName ? EffectAudioList::BuiltIn() : nullptr;
        });
    return true;
}();

}  // namespace

Engine::AudioClipPtr EffectAudioList::GetAudioClip(EffectTypes effect) const {
    // An entry holding a null clip counts as missing, just like an absent one.
    if (auto it = _clips.find(effect); it != _clips.end() && it->second) return it->second;
    Engine::Debug::LogWarning("Audio clip for effect type " + EffectTypeName(effect) + " not found.");
    return nullptr;
}

void EffectAudioList::SetAudioClip(EffectTypes effect, Engine::AudioClipPtr clip) { _clips[effect] = std::move(clip); }

std::shared_ptr<EffectAudioList> EffectAudioList::BuiltIn() {
    auto list = std::make_shared<EffectAudioList>();
    // Casting the counter to an effect relies on the enumerators running from 0 to EffectTypeCount
    // - 1 without gaps.
    for (int i = 0; i < EffectTypeCount; ++i) {
        const auto effect = static_cast<EffectTypes>(i);
        list->SetAudioClip(effect, GameAudioClips::EffectClip(effect));
    }
    (void)registered;
    return list;
}

std::string EffectTypeName(EffectTypes effect) {
    // The position in the array is the enumerator's value, so both must keep the same order: value
    // 3 reads "PieceGrab".
    static const char* const names[EffectTypeCount] = {
        "ButtonClickTap",    "ButtonClickRelease", "ButtonClickReleaseOut", "PieceGrab",
        "PieceRelease",      "PlacePiece",         "InvalidPlacePiece",     "LevelEndWin",
        "LevelEndFail",      "HintLetterReveal",   "PurchaseComplete",      "MainMenuLongPressOpen"};
    const auto index = static_cast<int>(effect);
    // The check precedes the array access; a value of 12 gives the text "12".
    if (index < 0 || index >= EffectTypeCount) return std::to_string(index);
    return names[index];
}

}  // namespace Lexaline::Audio
