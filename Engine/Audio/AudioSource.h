#pragma once
// An audio source: a component that plays its clip (looped or once) at its volume, and fires one-shot clips beside
// it, through the player's audio back-end. The source keeps its own state: IsPlaying is true from Play until Stop,
// and for a clip that does not loop until its length has passed in real time, whatever the back-end does. A volume
// tween (Engine::TweenVolume) takes the source as its target and ends silently when the source is destroyed; a
// destroyed source stops its clip.
//
//   auto* music = object->AddComponent<Engine::AudioSource>();
//   music->SetClip(clip); music->SetLoop(true); music->Play();
//   Engine::TweenVolume(music, 0, 0.35f);

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Tween/AudioTweens.h"

namespace Engine {

class AudioSource : public Component, public IVolumeTarget {
public:
    const AudioClipPtr& Clip() const { return _clip; }
    // Changing the clip of a playing source stops it.
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    float Volume() const override { return _volume; }
    // Clamped to 0..1; a playing source changes loudness at once.
    void SetVolume(float volume) override;

    bool IsPlaying() const;
    // Starts the clip from its beginning (nothing without a clip).
    void Play();
    void Stop();
    // Plays `clip` once at the source's volume times `volumeScale`; the source's own clip is not touched.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

protected:
    void OnDestroy() override;

private:
    AudioSourceRef Ref() const;

    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    bool _playing = false;
    double _startedAt = 0;  // real time of the last Play
};

}  // namespace Engine
