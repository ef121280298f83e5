// Opens the window and its sound device as the executable does, then plays, through the game's effect manager and
// audio player, the sounds of two piece drags: a grab and a release half a second later (both heard), then a grab
// and a release 0.05 s later (the release held back). Prints when each effect was asked for, in seconds since the
// device opened, so that a recording of the device's output can be checked against it (scripts/check-window-sound
// does this with SDL's "disk" driver). Exit status 0 when the device opened and the run ended, 1 otherwise.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Render/Surface.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Sdl/SdlBackend.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Audio/EffectManager.h"

namespace {

struct AllOn : Lexaline::Player::IPreferencesDataProvider, Lexaline::Player::IAudioPreferences {
    std::optional<std::string> PlayerName() const override { return std::nullopt; }
    bool IsMusicEnabled() const override { return true; }
    bool IsSfxEnabled() const override { return true; }
    bool IsHapticsEnabled() const override { return true; }
};

struct Cue {
    double at;  // seconds after the device opened
    Lexaline::Audio::EffectTypes effect;
    bool done = false;
};

}  // namespace

int main() {
    using Lexaline::Audio::EffectTypes;
    Engine::Sdl::SdlBackend window;
    if (!window.Open("Lexaline sound check", 450, 800)) {
        std::fprintf(stderr, "check_window_sound: %s\n", window.Error().c_str());
        return 1;
    }
    int status = 0;
    {
        Engine::Player player;
        Engine::Time::SetTargetFrameRate(60);
        player.Boot();
        if (!Engine::AudioDevice::OpenWindowAudio()) return 1;
        const double opened = Engine::Time::RealtimeSinceStartup();
        std::printf("device %s\n", Engine::AudioDevice::Backend().Name());

        Engine::GameObject* keep = Engine::GameObject::Create("Bootstrap");
        Engine::Object::DontDestroyOnLoad(keep);
        Lexaline::Audio::AudioPlayer* audio = Lexaline::Audio::AudioPlayer::Create(keep);
        AllOn preferences;
        Lexaline::Audio::EffectManager::InitializeEffectManager(&preferences);
        audio->SetAudioPreferences(&preferences);

        std::vector<Cue> cues{{0.5, EffectTypes::PieceGrab},
                              {1.0, EffectTypes::PieceRelease},
                              {1.5, EffectTypes::PieceGrab},
                              {1.55, EffectTypes::PieceRelease}};
        const double end = 2.2;
        const Engine::Render::Surface blank{};
        player.Run(
            0, [&] { window.PumpEvents(player); },
            [&] {
                const double now = Engine::Time::RealtimeSinceStartup() - opened;
                for (Cue& cue : cues) {
                    if (cue.done || now < cue.at) continue;
                    cue.done = true;
                    Lexaline::Audio::EffectManager::PlayEffect(cue.effect);
                    std::printf("%s %.3f\n", Lexaline::Audio::EffectTypeName(cue.effect).c_str(), now);
                }
                window.Present(blank);
                if (now >= end) Engine::Application::Quit();
            });
        player.Shutdown();
    }
    return status;
}
