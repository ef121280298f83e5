/*
 * Plays clips through SDL2_mixer. OpenMixerBackend starts SDL audio, opens the device, passes the
 * format actually obtained to the back-end and fills its channel pool through Init. Play and
 * PlayOneShot both get their sound from ChunkOf, which converts a clip on first use; Play then
 * uses the source's own channel, while a one-shot lets the mixer pick. Stop and SetVolume affect
 * only a source that already holds a channel, and Release puts that channel back in the pool.
 */
#include "Engine/Audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace Engine {

namespace {

// Channels 0 to 7: Mix_ReserveChannels keeps them out of the search for a free channel, and Init
// hands out the same numbers. That leaves 24 for one-shots.
constexpr int ReservedChannels = 8;   // one per source that plays a clip of its own
constexpr int TotalChannels = 32;     // the rest take one-shots

// Rounds to the mixer's integer scale of 0 to 128: 0.3 gives 38.4 + 0.5, cut to 38.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class MixerBackend final : public AudioBackend {
public:
    MixerBackend(int frequency, Uint16 format, int channels)
        : _frequency(frequency), _format(format), _channels(channels) {}

    // The order matters: channels must stop before their chunks are freed, and chunks go before
    // the mixer closes. Mix_FreeChunk leaves the sample bytes alone, since Mix_QuickLoad_RAW only
    // borrowed them; the map frees them afterwards.
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, converted] : _chunks) Mix_FreeChunk(converted.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* Name() const override { return _driver.c_str(); }
    void SetDriver(std::string driver) { _driver = "mixer, " + std::move(driver); }

    void Play(const AudioSourceRef& source, const AudioClipPtr& clip, bool loop, float volume) override {
        // Resolved before the channel, so an empty or unconvertible clip neither takes a reserved
        // channel nor interrupts what the source is playing.
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return;
        const int channel = ChannelOf(source.id);
        if (channel < 0) return;
        // Halting first keeps the old clip from being heard at the new volume.
        Mix_HaltChannel(channel);
        Mix_Volume(channel, MixerVolume(volume));
        Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }

    void Stop(const AudioSourceRef& source) override {
        if (auto it = _sourceChannels.find(source.id); it != _sourceChannels.end()) Mix_HaltChannel(it->second);
    }

    void SetVolume(const AudioSourceRef& source, float volume) override {
        if (auto it = _sourceChannels.find(source.id); it != _sourceChannels.end()) {
            Mix_Volume(it->second, MixerVolume(volume));
        }
    }

    // The channel is known only once playback has begun, so the volume is set afterwards. With no
    // free channel the mixer returns -1 and the sound is dropped.
    void PlayOneShot(const AudioSourceRef&, const AudioClipPtr& clip, float volume) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk) return;
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
    }

    // The channel is silenced before it returns to the pool, so its next owner does not inherit a
    // playing clip.
    void Release(const AudioSourceRef& source) override {
        if (auto it = _sourceChannels.find(source.id); it != _sourceChannels.end()) {
            Mix_HaltChannel(it->second);
            _freeChannels.push_back(it->second);
            _sourceChannels.erase(it);
        }
    }

    // Call once, before the first Play: until then the pool is empty and Play does nothing, and a
    // second call would list channels twice. Pushing 7 down to 0 leaves 0 at the back, so it is
    // handed out first.
    void Init() {
        for (int c = ReservedChannels - 1; c >= 0; --c) _freeChannels.push_back(c);
    }

private:
    struct Converted {
        AudioClipPtr clip;  // kept so that the address stays this clip's
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    // Returns the source's channel, assigning one on first use, or -1 when all reserved channels
    // are held. A source keeps its channel after Stop; only Release frees it.
    int ChannelOf(std::int64_t source) {
        if (auto it = _sourceChannels.find(source); it != _sourceChannels.end()) return it->second;
        if (_freeChannels.empty()) return -1;
        const int channel = _freeChannels.back();
        _freeChannels.pop_back();
        _sourceChannels[source] = channel;
        return channel;
    }

    // Returns the cached chunk or converts the mono float samples to the device's format. A
    // failure is not cached, so the next play tries again.
    Mix_Chunk* ChunkOf(const AudioClipPtr& clip) {
        if (!clip || clip->samples.empty()) return nullptr;
        if (auto it = _chunks.find(clip.get()); it != _chunks.end()) return it->second.chunk;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate, _format, static_cast<Uint8>(_channels),
                              _frequency) < 0) {
            return nullptr;
        }
        Converted converted;
        converted.clip = clip;
        const std::size_t inBytes = clip->samples.size() * sizeof(float);
        cvt.len = static_cast<int>(inBytes);
        // SDL converts in place, so the buffer must have room for the largest intermediate size,
        // len times len_mult, not just for the input.
        converted.bytes.assign(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
        std::memcpy(converted.bytes.data(), clip->samples.data(), inBytes);
        cvt.buf = converted.bytes.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
        const auto outBytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), outBytes);
        if (!converted.chunk) return nullptr;
        Mix_Chunk* chunk = converted.chunk;
        // The chunk points into the bytes; moving the vector keeps its heap block, so that pointer
        // stays valid inside the map.
        _chunks.emplace(clip.get(), std::move(converted));
        return chunk;
    }

    int _frequency;
    Uint16 _format;
    int _channels;
    std::string _driver = "mixer";
    std::map<const AudioClip*, Converted> _chunks;
    std::map<std::int64_t, int> _sourceChannels;
    std::vector<int> _freeChannels;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may have opened with other settings than those requested, so conversion relies on
    // the queried ones.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        error = Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(TotalChannels);
    Mix_ReserveChannels(ReservedChannels);
    auto backend = std::make_unique<MixerBackend>(frequency, format, channels);
    backend->Init();
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->SetDriver(driver ? driver : "unknown");
    return backend;
}

}  // namespace Engine
