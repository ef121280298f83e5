#pragma once
// The game's audio player: a persistent component with three sources (sound effects, home music, gameplay music),
// the home music clip, the list of gameplay tracks and the music fade duration (0.35 s). The newest live player is
// Instance(); it reads the music and sound switches from the audio preferences the preferences service hands it
// (nothing plays before that). The index of the next gameplay track survives scene changes, so each level entry
// starts the next track of the list.
//
// Music goes through two rules. Playing a clip on a source kills the source's running fade; a source already playing
// that clip is only brought to full volume (faded in when asked and below full), so it never restarts; otherwise the
// clip starts from the top at full volume, or at 0 fading in. Fading a source out kills its running fade and then
// stops it at once when the duration is 0 or it is silent, else after a linear fade to 0; stopping clears its clip
// and sets its volume back to 1. With music off, PlayMainMenuMusic and PlayGameplayMusic do nothing at all.
//
//   AudioPlayer::Create(bootstrapObject);      // sources and the synthesised clips
//   AudioPlayer::Instance()->PlayMainMenuMusic();
//
// Main thread only.

#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/Tween.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Audio {

class AudioPlayer : public Engine::Component {
public:
    static constexpr float DefaultMusicFadeDuration = 0.35f;
    static constexpr const char* GameplaySceneName = "Gameplay";

    static AudioPlayer* Instance() { return _instance.Get(); }
    // An object "AudioPlayer" under `parent` with the player, its three sources (children "SfxSource",
    // "HomeMusicSource", "GameplayMusicSource"; the music ones loop) and the synthesised music.
    static AudioPlayer* Create(Engine::GameObject* parent);

    // What the editor would set.
    void SetSources(Engine::AudioSource* sfx, Engine::AudioSource* homeMusic, Engine::AudioSource* gameplayMusic);
    void SetHomeMusicClip(Engine::AudioClipPtr clip) { _homeMusicClip = std::move(clip); }
    void SetGameplayMusicClips(std::vector<Engine::AudioClipPtr> clips) { _gameplayMusicClips = std::move(clips); }
    void SetMusicFadeDuration(float seconds) { _musicFadeDuration = seconds; }
    float MusicFadeDuration() const { return _musicFadeDuration; }

    // Not owned; lives for the run (the project's preferences service).
    void SetAudioPreferences(const Player::IAudioPreferences* preferences) { _audioPreferences = preferences; }
    int NextGameplayTrackIndex() const { return _nextGameplayTrackIndex; }

    // With preferences set and sound effects on: `clip` once on the sound-effect source.
    void PlaySfx(const Engine::AudioClipPtr& clip);
    // With preferences set and music on: the home music on its source, the gameplay source faded out.
    void PlayMainMenuMusic(float fadeInDuration = 0);
    // With preferences set, music on and a track list: the next track on the gameplay source, the home source faded
    // out.
    void PlayGameplayMusic(float fadeInDuration = 0);
    // Both music sources faded out over `fadeOutDuration` and stopped.
    void StopMusic(float fadeOutDuration = 1);
    // The music switch turned on: the gameplay music in the gameplay scene, else the home music, without fade-in.
    void OnMusicEnabled();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayOnSource(Engine::AudioSource* source, const Engine::AudioClipPtr& clip, Engine::Tween& fade,
                      float fadeInDuration);
    void FadeOutAndStop(Engine::AudioSource* source, float duration, Engine::Tween& fade);
    bool MusicOn() const { return _audioPreferences && _audioPreferences->IsMusicEnabled(); }

    static inline Engine::WeakHandle<AudioPlayer> _instance;

    Engine::WeakHandle<Engine::AudioSource> _sfxSource;
    Engine::WeakHandle<Engine::AudioSource> _homeMusicSource;
    Engine::WeakHandle<Engine::AudioSource> _gameplayMusicSource;
    Engine::AudioClipPtr _homeMusicClip;
    std::vector<Engine::AudioClipPtr> _gameplayMusicClips;
    float _musicFadeDuration = DefaultMusicFadeDuration;

    int _nextGameplayTrackIndex = 0;
    const Player::IAudioPreferences* _audioPreferences = nullptr;
    Engine::Tween _homeFade;
    Engine::Tween _gameplayFade;
};

}  // namespace Lexaline::Audio
