/*
 * Routes audio requests to the back-end of the current player and provides the back-end that
 * records them. The back-end is held in the player's extension state, so replacing it affects that
 * player alone, and with no player a shared silent one answers. Opening the window's audio ends in
 * SetBackend whether or not a device was found.
 */
#include "Engine/Audio/AudioBackend.h"

#include <string>

#include "Engine/Audio/MixerBackend.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Time.h"

namespace Engine {

namespace {

struct AudioDeviceState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
};

// Lets callers use Backend() without a null check when there is no player; sharing one object is
// harmless because it holds no state.
AudioBackend& Fallback() {
    static NullAudioBackend none;
    return none;
}

}  // namespace

void RecordingAudioBackend::Add(Kind kind, const AudioSourceRef& source, const AudioClipPtr& clip, float volume,
                                bool loop) {
    Event event;
    // The clock is read only while a player exists; events recorded without one carry time 0.
    event.time = Player::Current() ? Time::RealtimeSinceStartup() : 0.0;
    event.kind = kind;
    event.source = source.name;
    // Stop and Volume pass no clip and are recorded with an empty clip name.
    event.clip = clip ? clip->name : std::string();
    event.volume = volume;
    event.loop = loop;
    _events.push_back(std::move(event));
}

void RecordingAudioBackend::Play(const AudioSourceRef& source, const AudioClipPtr& clip, bool loop, float volume) {
    Add(Kind::Play, source, clip, volume, loop);
}

void RecordingAudioBackend::Stop(const AudioSourceRef& source) { Add(Kind::Stop, source, nullptr, 0, false); }

void RecordingAudioBackend::SetVolume(const AudioSourceRef& source, float volume) {
    Add(Kind::Volume, source, nullptr, volume, false);
}

void RecordingAudioBackend::PlayOneShot(const AudioSourceRef& source, const AudioClipPtr& clip, float volume) {
    Add(Kind::OneShot, source, clip, volume, false);
}

// Returns copies in recorded order, so they outlive a later Clear. Sources are matched by name, so
// two sources that share a name are mixed.
std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::EventsOf(const std::string& source) const {
    std::vector<Event> out;
    for (const Event& e : _events) {
        if (e.source == source) out.push_back(e);
    }
    return out;
}

std::vector<RecordingAudioBackend::Event> RecordingAudioBackend::EventsOf(const std::string& source, Kind kind) const {
    std::vector<Event> out;
    for (const Event& e : _events) {
        if (e.source == source && e.kind == kind) out.push_back(e);
    }
    return out;
}

// The reference lasts only until the next SetBackend, which destroys the old back-end, so fetch it
// for each call rather than keep it.
AudioBackend& AudioDevice::Backend() {
    Player* player = Player::Current();
    if (!player) return Fallback();
    return *player->Extension<AudioDeviceState>().backend;
}

void AudioDevice::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Player& player = Player::Require();
    // Never stores null, which is what allows Backend to dereference without a check.
    player.Extension<AudioDeviceState>().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

bool AudioDevice::OpenWindowAudio() {
    Player::Require();
    std::string error;
    std::unique_ptr<AudioBackend> mixer = OpenMixerBackend(error);
    if (!mixer) {
        Debug::LogWarning("Audio: no sound device (" + error + "); the game plays silently.");
        // Also replaces a back-end set earlier, so a failed opening leaves the player silent.
        SetBackend(nullptr);
        return false;
    }
    // Name() has to be read before the move below, which leaves mixer null.
    Debug::Log(std::string("Audio: sound device open (") + mixer->Name() + ")");
    SetBackend(std::move(mixer));
    return true;
}

}  // namespace Engine
