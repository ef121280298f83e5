#pragma once
// The small interface between audio sources and what makes the sound. Each player has one back-end (AudioDevice);
// until one is set it is the silent NullAudioBackend, so headless runs never touch sound hardware. Sources tell the
// back-end what they start, stop, fire as one-shots and how loud they are; the back-end keeps no state the sources
// rely on (whether a source plays is the source's own bookkeeping), so every back-end behaves the same to the game.
//
//   Engine::AudioDevice::SetBackend(std::make_unique<Engine::RecordingAudioBackend>());   // tests
//   Engine::AudioDevice::OpenWindowAudio();    // the window: the sound device, or silence with one log line
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

// A source as the back-end sees it: a stable id (the source's instance id) and its object's name.
struct AudioSourceRef {
    std::int64_t id = 0;
    std::string name;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // The source starts `clip` from its beginning, replacing what it played, looped or once, at `volume` (0 to 1).
    virtual void Play(const AudioSourceRef& source, const AudioClipPtr& clip, bool loop, float volume) = 0;
    // The source's own clip stops (its one-shots play on).
    virtual void Stop(const AudioSourceRef& source) = 0;
    virtual void SetVolume(const AudioSourceRef& source, float volume) = 0;
    // `clip` plays once beside whatever the source plays, at `volume`.
    virtual void PlayOneShot(const AudioSourceRef& source, const AudioClipPtr& clip, float volume) = 0;
    // The source is gone: its clip stops.
    virtual void Release(const AudioSourceRef& source) { Stop(source); }
};

// Plays nothing.
class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    void Play(const AudioSourceRef&, const AudioClipPtr&, bool, float) override {}
    void Stop(const AudioSourceRef&) override {}
    void SetVolume(const AudioSourceRef&, float) override {}
    void PlayOneShot(const AudioSourceRef&, const AudioClipPtr&, float) override {}
};

// Plays nothing and records every request with the real time it was made at.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind { Play, Stop, OneShot, Volume };
    struct Event {
        double time = 0;  // real seconds since start-up
        Kind kind = Kind::Play;
        std::string source;
        std::string clip;  // Play and OneShot
        float volume = 0;  // Play, OneShot and Volume
        bool loop = false;
    };

    const char* Name() const override { return "recording"; }
    void Play(const AudioSourceRef& source, const AudioClipPtr& clip, bool loop, float volume) override;
    void Stop(const AudioSourceRef& source) override;
    void SetVolume(const AudioSourceRef& source, float volume) override;
    void PlayOneShot(const AudioSourceRef& source, const AudioClipPtr& clip, float volume) override;

    const std::vector<Event>& Events() const { return _events; }
    // Events of one source, or of one kind of one source.
    std::vector<Event> EventsOf(const std::string& source) const;
    std::vector<Event> EventsOf(const std::string& source, Kind kind) const;
    void Clear() { _events.clear(); }

private:
    void Add(Kind kind, const AudioSourceRef& source, const AudioClipPtr& clip, float volume, bool loop);
    std::vector<Event> _events;
};

// The current player's back-end.
class AudioDevice {
public:
    // The back-end in use (the null one until another is set).
    static AudioBackend& Backend();
    // Replaces the back-end (null restores the null one). Sources playing on the old one go silent; they start on
    // the new one at their next Play.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Opens the sound device for the window. When it cannot be opened, logs one warning and keeps the null back-end.
    // Returns whether the device is open.
    static bool OpenWindowAudio();
};

}  // namespace Engine
