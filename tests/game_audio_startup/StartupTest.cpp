// The game's start-up wires the sound and feedback: the audio player on the persistent bootstrap object, and the
// preferences service, when the project context starts, starting the effect manager and handing the audio player
// its switches. Effects then follow the player's switches as the settings change them.

#include <memory>
#include <optional>
#include <string>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Vibe/Vibrations/VibrationManager.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using Kovrin::Quillon::ServiceLocator::Context;
using Kind = Engine::RecordingAudioBackend::Kind;
using namespace Lexaline;

class AudioStartupTest : public ShellTesting::ShellTest {
protected:
    AudioStartupTest() {
        Audio::EffectManager::ResetForTesting();
        Kovrin::Vibrations::VibrationManager::ResetForTesting();
    }
    ~AudioStartupTest() override {
        Audio::EffectManager::ResetForTesting();
        Kovrin::Vibrations::VibrationManager::ResetForTesting();
    }
};

TEST_F(AudioStartupTest, TheProjectStartHandsThePreferencesToTheEffectsAndTheAudioPlayer) {
    const Engine::DebugLogScope debugLines(true);  // the haptics' lines
    auto backend = std::make_unique<Engine::RecordingAudioBackend>();
    Engine::RecordingAudioBackend* audio = backend.get();
    Engine::AudioDevice::SetBackend(std::move(backend));
    Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();

    // Before the project context: the player exists, and nothing plays.
    Audio::AudioPlayer* player = Audio::AudioPlayer::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetGameObject()->Parent()->Name(), "BootstrapContext");
    Audio::EffectManager::PlayEffect(Audio::EffectTypes::PieceGrab);
    EXPECT_TRUE(audio->Events().empty());

    driver.Step();
    Engine::GameObject* object = Engine::GameObject::Find("ProjectContext");
    ASSERT_NE(object, nullptr);
    Context* project = object->GetComponent<Context>();
    ASSERT_NE(Audio::EffectManager::AudioList(), nullptr);

    driver.Step(10);
    Audio::EffectManager::PlayEffect(Audio::EffectTypes::PieceGrab);
    auto shots = audio->EventsOf("SfxSource", Kind::OneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "PieceGrab");
    EXPECT_TRUE(log.Contains("Vibration: constant amplitude 0.5 frequency 0.6 duration 0.03"));

    // The settings switch sound effects off: the haptic goes on alone.
    auto* setter = project->Resolve<Player::IPreferencesDataSetter>(nullptr, std::nullopt, false);
    ASSERT_NE(setter, nullptr);
    setter->SetSfxEnabled(false);
    setter->SetMusicEnabled(false);
    log.Clear();
    driver.Step(10);
    Audio::EffectManager::PlayEffect(Audio::EffectTypes::PlacePiece);
    player->PlayMainMenuMusic();
    EXPECT_EQ(audio->EventsOf("SfxSource", Kind::OneShot).size(), 1u);
    EXPECT_TRUE(audio->EventsOf("HomeMusicSource", Kind::Play).empty());
    EXPECT_TRUE(log.Contains("Vibration: constant amplitude 0.6 frequency 0.7 duration 0.04"));
}

}  // namespace
