// The audio player over the recording back-end: music switches, track rotation across scene loads, no restart of
// music already playing, fades in and out with their stops, and one-shot sounds.

#include "Engine/Runtime/SceneManager.h"
#include "_Game/Audio/GameAudioClips.h"
#include "tests/game_audio/AudioFixture.h"

namespace {

using namespace AudioTesting;

// These names serve twice: to find the game objects and to filter the recorded events by source.
constexpr const char* Home = "HomeMusicSource";
constexpr const char* Gameplay = "GameplayMusicSource";

class AudioPlayerTest : public AudioFixture {
protected:
    // The scenes are registered before the base class boots the driver. Their builders are empty,
    // since the tests need only the scene names. Preferences start with every switch on.
    void SetUp() override {
        Engine::SceneManager::RegisterScene("MainMenu", [](const Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("Gameplay", [](const Engine::Scene&) {});
        AudioFixture::SetUp();
        StartPreferences();
    }
    // The object must already exist, because the result of Find is used at once.
    Engine::AudioSource* Source(const char* name) {
        return Engine::GameObject::Find(name)->GetComponent<Engine::AudioSource>();
    }
    // The step lets one frame pass after the load, before the test makes its music calls.
    void Load(const char* scene) {
        Engine::SceneManager::LoadScene(scene);
        Step();
    }
};

TEST_F(AudioPlayerTest, WithMusicOffTheMusicCallsDoNothingAtAll) {
    player->PlayGameplayMusic();
    Step();
    preferences.music = false;
    // Drops the events of the gameplay start, so the empty list checked below covers only the
    // calls made with music off.
    audio->Clear();

    player->PlayMainMenuMusic();
    player->PlayGameplayMusic(0.5f);
    // One second, longer than the requested 0.5 s fade, so a fade begun by mistake would have left
    // events.
    Step(20);

    EXPECT_TRUE(audio->Events().empty());  // not even the fade-out of the playing gameplay music
    EXPECT_TRUE(Source(Gameplay)->IsPlaying());
    EXPECT_FLOAT_EQ(Source(Gameplay)->Volume(), 1);
    // The first call used track 0 and moved the index to 1; the ignored call must not move it
    // again.
    EXPECT_EQ(player->NextGameplayTrackIndex(), 1);

    // StopMusic and sounds follow their own switches.
    player->StopMusic(0);
    EXPECT_FALSE(Source(Gameplay)->IsPlaying());
    preferences.sfx = false;
    player->PlaySfx(Lexaline::Audio::GameAudioClips::EffectClip(Lexaline::Audio::EffectTypes::PieceGrab));
    EXPECT_TRUE(EventsOf("SfxSource", EventKind::OneShot).empty());
}

TEST_F(AudioPlayerTest, EachLevelEntryStartsTheNextTrackAcrossSceneLoads) {
    for (int entry = 0; entry < 3; ++entry) {
        Load("Gameplay");
        player->PlayGameplayMusic();
        // Ten frames are 0.5 s, enough for the 0.35 s fade to finish before the next scene load.
        // With two tracks, three entries play track 1, track 2 and track 1 again.
        Step(10);
        Load("MainMenu");
        player->PlayMainMenuMusic();
        Step(10);
    }
    EXPECT_EQ(ClipsPlayed(Gameplay), (std::vector<std::string>{"GameplayMusic1", "GameplayMusic2", "GameplayMusic1"}));
    EXPECT_EQ(Lexaline::Audio::AudioPlayer::Instance(), player);
    // Each return home faded the level's track out and stopped it.
    EXPECT_EQ(EventsOf(Gameplay, EventKind::Stop).size(), 3u);
}

TEST_F(AudioPlayerTest, HomeMusicAlreadyPlayingIsNotRestarted) {
    player->PlayMainMenuMusic();
    Step(30);
    player->PlayMainMenuMusic();
    // Asking for a fade-in must not restart the music from silence either: there is still one
    // start, and the volume is 1.
    player->PlayMainMenuMusic(0.5f);
    Step(30);
    EXPECT_EQ(ClipsPlayed(Home), (std::vector<std::string>{"HomeMusic"}));
    EXPECT_TRUE(EventsOf(Home, EventKind::Stop).empty());
    EXPECT_FLOAT_EQ(Source(Home)->Volume(), 1);
    EXPECT_TRUE(Source(Home)->Loop());
}

TEST_F(AudioPlayerTest, TheOtherSourceFadesOutOverTheFadeDurationThenStops) {
    player->PlayMainMenuMusic();
    Step();
    const double start = Engine::Time::RealtimeSinceStartup();
    player->PlayGameplayMusic();
    // Twelve frames are 0.6 s, well past the end of the fade.
    Step(12);

    const auto volumes = EventsOf(Home, EventKind::Volume);
    // A fade of 0.35 s spans about seven frames of 0.05 s, so five volume changes is a loose lower
    // bound that still rules out a sudden cut. ASSERT is used because the loop below would prove
    // nothing on an empty list.
    ASSERT_GE(volumes.size(), 5u);
    for (std::size_t i = 1; i < volumes.size(); ++i) EXPECT_LT(volumes[i].volume, volumes[i - 1].volume);
    const auto stops = EventsOf(Home, EventKind::Stop);
    ASSERT_EQ(stops.size(), 1u);
    // A fade can end only on a frame, so the stop may be one frame away from 0.35 s, between 0.30
    // and 0.40; the 1e-9 absorbs rounding.
    EXPECT_NEAR(stops[0].time - start, 0.35, Frame + 1e-9);
    EXPECT_FALSE(Source(Home)->IsPlaying());
    EXPECT_EQ(Source(Home)->Clip(), nullptr);
    EXPECT_FLOAT_EQ(Source(Home)->Volume(), 1);  // back to full for the next start
    EXPECT_TRUE(Source(Gameplay)->IsPlaying());
}

TEST_F(AudioPlayerTest, ReturningToAFadingTrackKeepsItPlayingAtFullVolume) {
    player->PlayMainMenuMusic();
    Step();
    player->PlayGameplayMusic();
    // Three frames are 0.15 s of 0.35 s, which leaves a linear fade at about 0.57. The limits
    // below are wide, as they need only show that the fade is neither new nor finished.
    Step(3);  // home half faded
    const float midway = Source(Home)->Volume();
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 0.9f);

    player->PlayMainMenuMusic();
    // One second is long enough for the old fade to have ended. Were it still running, it would
    // stop the home music within this time, while the gameplay music has time to fade out and
    // stop.
    Step(20);
    EXPECT_TRUE(Source(Home)->IsPlaying());
    EXPECT_FLOAT_EQ(Source(Home)->Volume(), 1);
    EXPECT_TRUE(EventsOf(Home, EventKind::Stop).empty());  // the killed fade never completes
    EXPECT_EQ(ClipsPlayed(Home).size(), 1u);
    EXPECT_FALSE(Source(Gameplay)->IsPlaying());
}

TEST_F(AudioPlayerTest, AFadeInStartsSilentAndRisesLinearly) {
    player->PlayMainMenuMusic(1.0f);
    const auto plays = EventsOf(Home, EventKind::Play);
    ASSERT_EQ(plays.size(), 1u);
    // The volume is recorded at the moment of the start, so 0 proves that it was lowered before
    // playback began and no loud first frame is heard.
    EXPECT_FLOAT_EQ(plays[0].volume, 0);
    EXPECT_TRUE(plays[0].loop);
    Step(10);
    // After 0.5 s of a 1 s fade the volume should be 0.5. The tolerance of 0.06 is just over the
    // 0.05 that one frame adds.
    EXPECT_NEAR(Source(Home)->Volume(), 0.5f, 0.06f);
    // In all 21 frames, or 1.05 s: one frame more than the fade needs, so rounding in the summed
    // time cannot leave it unfinished.
    Step(11);
    EXPECT_FLOAT_EQ(Source(Home)->Volume(), 1);
}

TEST_F(AudioPlayerTest, StopMusicFadesBothOrStopsAtOnce) {
    player->PlayMainMenuMusic();
    Step();
    player->StopMusic();
    // The default fade of StopMusic is longer than the 0.35 s between tracks: the music still
    // plays after 0.5 s and has stopped after 1.1 s.
    Step(10);
    EXPECT_TRUE(Source(Home)->IsPlaying());
    Step(12);
    EXPECT_FALSE(Source(Home)->IsPlaying());

    player->PlayGameplayMusic();
    Step();
    player->StopMusic(0);
    EXPECT_FALSE(Source(Gameplay)->IsPlaying());
    EXPECT_EQ(EventsOf(Gameplay, EventKind::Stop).size(), 1u);
}

TEST_F(AudioPlayerTest, TurningMusicOnPlaysTheActiveScenesMusic) {
    Load("Gameplay");
    // No track is named in the call; the active scene decides, so the same call gives gameplay
    // music here and home music after the next load.
    player->OnMusicEnabled();
    EXPECT_EQ(ClipsPlayed(Gameplay), (std::vector<std::string>{"GameplayMusic1"}));
    EXPECT_TRUE(ClipsPlayed(Home).empty());
    Load("MainMenu");
    player->OnMusicEnabled();
    EXPECT_EQ(ClipsPlayed(Home), (std::vector<std::string>{"HomeMusic"}));
}

TEST_F(AudioPlayerTest, OneShotsGoToTheSoundSourceAndADestroyedPlayerIsNoLongerTheInstance) {
    player->PlaySfx(Lexaline::Audio::GameAudioClips::EffectClip(Lexaline::Audio::EffectTypes::LevelEndWin));
    const auto shots = EventsOf("SfxSource", EventKind::OneShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, "LevelEndWin");
    EXPECT_FLOAT_EQ(shots[0].volume, 1);

    player->PlayMainMenuMusic();
    player->PlayGameplayMusic();  // a fade under way
    // The player is destroyed while the home music is still fading, and the following 20 frames
    // run past the end of that fade, so an update that still used the player would show itself
    // here.
    Engine::Object::Destroy(player->GetGameObject());
    Step(20);
    EXPECT_EQ(Lexaline::Audio::AudioPlayer::Instance(), nullptr);
    // Effects find no player and play no sound.
    order.clear();
    // The haptic does not go through the audio player, so it still plays when the sound has
    // nowhere to go.
    Lexaline::Audio::EffectManager::PlayEffect(Lexaline::Audio::EffectTypes::PieceGrab);
    EXPECT_EQ(order, (std::vector<std::string>{"haptic"}));
}

}  // namespace
