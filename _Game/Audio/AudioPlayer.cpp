/*
 * Plays sound effects on one source and cross-fades music between two others. The two Play...Music
 * methods start their own source through PlayOnSource and send the other through FadeOutAndStop,
 * so both tracks can be heard while the fade runs. Each music source has its own fade tween, and
 * both helpers kill and replace that tween before touching volume or clip, so at most one fade
 * drives a source.
 */
#include "_Game/Audio/AudioPlayer.h"

#include "Engine/Runtime/SceneManager.h"
#include "Engine/Tween/AudioTweens.h"
#include "_Game/Audio/GameAudioClips.h"

namespace Lexaline::Audio {

namespace {

Engine::AudioSource* MakeSource(Engine::GameObject* parent, const char* name, bool loop) {
    auto* source = Engine::GameObject::Create(name, parent)->AddComponent<Engine::AudioSource>();
    source->SetLoop(loop);
    return source;
}

// Stops the source, clears its clip and sets its volume back to full.
void StopNow(Engine::AudioSource* source) {
    source->Stop();
    source->SetClip(nullptr);
    source->SetVolume(1);
}

}  // namespace

AudioPlayer* AudioPlayer::Create(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create("AudioPlayer", parent);
    auto* player = object->AddComponent<AudioPlayer>();
    player->SetSources(MakeSource(object, "SfxSource", false), MakeSource(object, "HomeMusicSource", true),
                       MakeSource(object, "GameplayMusicSource", true));
    player->SetHomeMusicClip(GameAudioClips::HomeMusic());
    player->SetGameplayMusicClips(GameAudioClips::GameplayMusic());
    return player;
}

void AudioPlayer::SetSources(Engine::AudioSource* sfx, Engine::AudioSource* homeMusic,
                             Engine::AudioSource* gameplayMusic) {
    _sfxSource = sfx;
    _homeMusicSource = homeMusic;
    _gameplayMusicSource = gameplayMusic;
}

void AudioPlayer::Awake() { _instance = this; }

void AudioPlayer::OnDestroy() {
    _homeFade.Kill();
    _gameplayFade.Kill();
    // An older player destroyed after a newer one has taken over must not clear the newer one's
    // registration.
    if (_instance.Get() == this) _instance.Reset();
}

void AudioPlayer::PlaySfx(const Engine::AudioClipPtr& clip) {
    if (!_audioPreferences || !_audioPreferences->IsSfxEnabled()) return;
    if (Engine::AudioSource* sfx = _sfxSource.Get()) sfx->PlayOneShot(clip);
}

void AudioPlayer::PlayMainMenuMusic(float fadeInDuration) {
    if (!MusicOn()) return;
    PlayOnSource(_homeMusicSource.Get(), _homeMusicClip, _homeFade, fadeInDuration);
    FadeOutAndStop(_gameplayMusicSource.Get(), _musicFadeDuration, _gameplayFade);
}

void AudioPlayer::PlayGameplayMusic(float fadeInDuration) {
    // Returning here leaves the track index alone, so a call made with music off does not skip a
    // track.
    if (!MusicOn() || _gameplayMusicClips.empty()) return;
    const auto count = static_cast<int>(_gameplayMusicClips.size());
    // The list can be replaced by a shorter one after the index has moved on, so an index out of
    // range starts again at 0.
    if (_nextGameplayTrackIndex < 0 || _nextGameplayTrackIndex >= count) _nextGameplayTrackIndex = 0;
    PlayOnSource(_gameplayMusicSource.Get(), _gameplayMusicClips[static_cast<std::size_t>(_nextGameplayTrackIndex)],
                 _gameplayFade, fadeInDuration);
    // With two tracks the calls play 0, 1, 0 and so on: (1 + 1) % 2 is 0. With one track the index
    // stays 0, and PlayOnSource then lets the running clip carry on.
    _nextGameplayTrackIndex = (_nextGameplayTrackIndex + 1) % count;
    FadeOutAndStop(_homeMusicSource.Get(), _musicFadeDuration, _homeFade);
}

void AudioPlayer::StopMusic(float fadeOutDuration) {
    FadeOutAndStop(_homeMusicSource.Get(), fadeOutDuration, _homeFade);
    FadeOutAndStop(_gameplayMusicSource.Get(), fadeOutDuration, _gameplayFade);
}

void AudioPlayer::OnMusicEnabled() {
    if (Engine::SceneManager::GetActiveScene().name == GameplaySceneName) {
        PlayGameplayMusic();
    } else {
        PlayMainMenuMusic();
    }
}

void AudioPlayer::PlayOnSource(Engine::AudioSource* source, const Engine::AudioClipPtr& clip, Engine::Tween& fade,
                               float fadeInDuration) {
    if (!source || !clip) return;
    // A fade-out left running would reach its completion and stop the music just asked for. The
    // null check comes first, so a missing clip leaves the source and its fade as they were.
    fade.Kill();
    fade = Engine::Tween();
    // Coming back during a fade-out lands here, because the clip is cleared only when that fade
    // ends. A volume of 0.4 then rises from 0.4 to 1 if a fade-in is asked for, else jumps to 1.
    if (source->IsPlaying() && source->Clip() == clip) {
        if (fadeInDuration > 0 && source->Volume() < 1) {
            fade = Engine::TweenVolume(source, 1, fadeInDuration).SetEase(Engine::Ease::Linear);
        } else {
            source->SetVolume(1);
        }
        return;
    }
    source->SetClip(clip);
    if (fadeInDuration <= 0) {
        source->SetVolume(1);
        source->Play();
    } else {
        // Volume goes to 0 before Play so that the clip's start is not heard at the old level.
        source->SetVolume(0);
        source->Play();
        fade = Engine::TweenVolume(source, 1, fadeInDuration).SetEase(Engine::Ease::Linear);
    }
}

void AudioPlayer::FadeOutAndStop(Engine::AudioSource* source, float duration, Engine::Tween& fade) {
    if (!source) return;
    fade.Kill();
    fade = Engine::Tween();
    // A silent source has nothing to fade, but it still gets its clip and volume reset.
    if (duration <= 0 || !source->IsPlaying()) {
        StopNow(source);
        return;
    }
    // The tween may outlast the source, so the callback holds a weak handle and does nothing once
    // the source is gone.
    Engine::WeakHandle<Engine::AudioSource> handle(source);
    fade = Engine::TweenVolume(source, 0, duration).SetEase(Engine::Ease::Linear).OnComplete([handle] {
        if (Engine::AudioSource* s = handle.Get()) StopNow(s);
    });
}

}  // namespace Lexaline::Audio
