/*
 * Turns an effect into a vibration and a sound, using one process-wide state. Initialisation
 * stores the preferences and the clip list; PlayEffect then checks the two switches separately and
 * calls the haptic and sound methods. The sound method also remembers the time of the last grab,
 * which decides whether a following release is heard.
 */
#include "_Game/Audio/EffectManager.h"

#include <limits>

#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Time.h"
#include "Vibe/Vibrations/VibrationManager.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Audio/EffectVibrationList.h"

namespace Lexaline::Audio {

namespace {

struct EffectState {
    const Player::IPreferencesDataProvider* preferences = nullptr;
    std::shared_ptr<EffectAudioList> audioList;
    // No grab yet: no release is held back.
    double lastPieceGrabTime = -std::numeric_limits<double>::infinity();
};

// The state is created on first use, so callers do not depend on the order of static
// initialisation.
EffectState& State() {
    static EffectState state;
    return state;
}

}  // namespace

void EffectManager::InitializeEffectManager(const Player::IPreferencesDataProvider* preferencesDataProvider) {
    EffectState& s = State();
    s.preferences = preferencesDataProvider;
    s.audioList = Engine::Resources::Load<EffectAudioList>(EffectAudioList::ResourceName);
}

const EffectAudioList* EffectManager::AudioList() { return State().audioList.get(); }

// Assigning a fresh state also puts the grab time back to minus infinity, so the next release is
// not held back.
void EffectManager::ResetForTesting() { State() = EffectState{}; }

void EffectManager::PlayEffect(EffectTypes effectType) {
    const Player::IPreferencesDataProvider* preferences = State().preferences;
    if (!preferences) return;
    if (preferences->IsHapticsEnabled()) PlayHapticEffect(effectType);
    if (preferences->IsSfxEnabled()) PlaySoundEffect(effectType);
}

// The haptics switch is read in PlayEffect, not here, so a direct call vibrates whatever the
// setting.
void EffectManager::PlayHapticEffect(EffectTypes effectType) {
    const EffectVibrationList::Values values = EffectVibrationList::GetVibrationValues(effectType);
    if (values.Amplitude() <= 0) return;
    Kovrin::Vibrations::VibrationManager::VibrateCustom(EffectTypeName(effectType), values.Amplitude(),
                                                        values.Frequency(), values.Duration());
}

void EffectManager::PlaySoundEffect(EffectTypes effectType) {
    EffectState& s = State();
    if (!s.audioList) {
        // Without a list every clip is missing.
        EffectAudioList{}.GetAudioClip(effectType);
        return;
    }
    const Engine::AudioClipPtr clip = s.audioList->GetAudioClip(effectType);
    if (!clip) return;
    const double now = Engine::Time::ScaledTime();
    // The time is stored after the clip check, so a grab without a clip does not silence the
    // release after it.
    if (effectType == EffectTypes::PieceGrab) s.lastPieceGrabTime = now;
    // After a grab at 10.00 s, a release at 10.10 s is 0.10 s later and stays silent; one at 10.20
    // s is heard. The haptic has its own path and is not held back.
    if (effectType == EffectTypes::PieceRelease && now - s.lastPieceGrabTime < GrabReleaseThreshold) return;
    if (AudioPlayer* player = AudioPlayer::Instance()) player->PlaySfx(clip);
}

}  // namespace Lexaline::Audio
