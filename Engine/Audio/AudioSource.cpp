/*
 * Keeps a source's play state and forwards its changes to the current back-end. Whether a clip is
 * still sounding is worked out from its start time and length, so _playing stays true after a clip
 * has run out, until Stop or destruction.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>

#include "Engine/Runtime/Time.h"

namespace Engine {

AudioSourceRef AudioSource::Ref() const { return AudioSourceRef{InstanceId(), Name()}; }

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    // Stop must come before the new clip is assigned, or the back-end would go on with the old
    // one.
    if (_playing) Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == _volume) return;
    _volume = clamped;
    if (IsPlaying()) AudioDevice::Backend().SetVolume(Ref(), _volume);
}

bool AudioSource::IsPlaying() const {
    if (!_playing || !_clip) return false;
    if (_loop) return true;
    // A clip of 44100 samples at 22050 a second lasts 2 seconds: started at 10.0, it counts as
    // playing until just before 12.0.
    return Time::RealtimeSinceStartup() - _startedAt < _clip->Length();
}

void AudioSource::Play() {
    if (!_clip) return;
    _playing = true;
    _startedAt = Time::RealtimeSinceStartup();
    AudioDevice::Backend().Play(Ref(), _clip, _loop, _volume);
}

void AudioSource::Stop() {
    if (!_playing) return;
    _playing = false;
    AudioDevice::Backend().Stop(Ref());
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    // The product is clamped, not the scale: volume 0.5 with scale 3 gives 1.5 and plays at 1.
    AudioDevice::Backend().PlayOneShot(Ref(), clip, std::clamp(_volume * volumeScale, 0.0f, 1.0f));
}

void AudioSource::OnDestroy() {
    if (_playing) {
        _playing = false;
        AudioDevice::Backend().Release(Ref());
    }
}

}  // namespace Engine
