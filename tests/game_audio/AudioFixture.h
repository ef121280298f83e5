/*
 * Builds the surroundings in which the audio tests run and records what the game code asks for.
 * SetUp boots the driver, installs the recording audio and haptics, and creates the audio player
 * last. OrderedAudio and OrderedHaptics share one `order` list: each notes a request there and
 * then passes it to its recording base, so a test can check the sequence in `order` and the
 * details in the recorded calls. The player's switches reach the game code only when a test calls
 * StartPreferences.
 */
#pragma once
// A booted player on a manual clock (frames of 0.05 s) with the recording audio back-end, the device haptics
// back-end over a recording library, switchable player preferences, and the game's audio player on a persistent
// object. Sound and haptic requests also go, in the order made, to one list ("haptic PieceGrab", "sound PieceGrab").

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Vibe/Vibrations/VibrationBackends.h"
#include "Vibe/Vibrations/VibrationManager.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/support/TestDriver.h"

namespace AudioTesting {

using Event = Engine::RecordingAudioBackend::Event;
using EventKind = Engine::RecordingAudioBackend::Kind;
using HapticKind = Kovrin::Vibrations::RecordingHapticsLibrary::Kind;

// The getters read plain members at each call, so a test can flip a switch halfway through and the
// next query sees it.
struct Preferences : Lexaline::Player::IPreferencesDataProvider, Lexaline::Player::IAudioPreferences {
    bool music = true;
    bool sfx = true;
    bool haptics = true;
    std::optional<std::string> PlayerName() const override { return std::nullopt; }
    bool IsMusicEnabled() const override { return music; }
    bool IsSfxEnabled() const override { return sfx; }
    bool IsHapticsEnabled() const override { return haptics; }
};

class OrderedAudio : public Engine::RecordingAudioBackend {
public:
    explicit OrderedAudio(std::vector<std::string>& order) : _order(order) {}
    // The entry is added before the call is passed on. A null clip is noted with no name after
    // "sound " instead of being dereferenced.
    void PlayOneShot(const Engine::AudioSourceRef& source, const Engine::AudioClipPtr& clip, float volume) override {
        _order.push_back("sound " + (clip ? clip->name : std::string()));
        RecordingAudioBackend::PlayOneShot(source, clip, volume);
    }

private:
    std::vector<std::string>& _order;
};

class OrderedHaptics : public Kovrin::Vibrations::RecordingHapticsLibrary {
public:
    explicit OrderedHaptics(std::vector<std::string>& order) : _order(order) {}
    // The call carries three numbers and no effect name, so the entry is the bare word "haptic".
    void PlayConstant(float amplitude, float frequency, float duration) override {
        _order.push_back("haptic");
        RecordingHapticsLibrary::PlayConstant(amplitude, frequency, duration);
    }

private:
    std::vector<std::string>& _order;
};

class AudioFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 0.05;

    void SetUp() override {
        driver.Boot();
        auto backend = std::make_unique<OrderedAudio>(order);
        // The raw pointer is taken before the move, which hands ownership to the audio device. It
        // serves only for looking at the events and must not be deleted.
        audio = backend.get();
        Engine::AudioDevice::SetBackend(std::move(backend));
        Kovrin::Vibrations::VibrationManager::SetInstance(
            std::make_unique<Kovrin::Vibrations::VibrationManagerAndroid>(haptics));
        Engine::GameObject* keep = Engine::GameObject::Create("Bootstrap");
        // Without this a scene load would take the object away, and the player with it.
        Engine::Object::DontDestroyOnLoad(keep);
        player = Lexaline::Audio::AudioPlayer::Create(keep);
    }
    // Both managers keep static state that would carry over into the next test, and the effect
    // manager has been given the address of `preferences`, a member of this fixture. The reset
    // runs while that member still exists.
    void TearDown() override {
        Lexaline::Audio::EffectManager::ResetForTesting();
        Kovrin::Vibrations::VibrationManager::ResetForTesting();
    }

    // Hands the preferences over as the preferences service does when the project context starts.
    void StartPreferences() {
        Lexaline::Audio::EffectManager::InitializeEffectManager(&preferences);
        // The effect manager and the player are given the preferences separately; a test may call
        // only the first step to see the player still waiting.
        player->SetAudioPreferences(&preferences);
    }
    void Step(int frames = 1) { driver.Step(frames, Frame); }

    std::vector<Event> EventsOf(const std::string& source, EventKind kind) const {
        return audio->EventsOf(source, kind);
    }
    // Lists music starts in order; one-shot sounds are events of another kind and do not appear.
    std::vector<std::string> ClipsPlayed(const std::string& source) const {
        std::vector<std::string> out;
        for (const Event& e : audio->EventsOf(source, EventKind::Play)) out.push_back(e.clip);
        return out;
    }

    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
    // Must be declared before `haptics`, whose initializer binds a reference to this list.
    std::vector<std::string> order;
    Engine::RecordingAudioBackend* audio = nullptr;
    std::shared_ptr<OrderedHaptics> haptics = std::make_shared<OrderedHaptics>(order);
    Preferences preferences;
    Lexaline::Audio::AudioPlayer* player = nullptr;
};

}  // namespace AudioTesting
