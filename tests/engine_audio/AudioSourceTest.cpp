// Audio sources over the recording back-end, volume tweens on them, the synthesised clips, and the window's device
// opened on SDL's silent driver or failing over to silence.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/AudioSynth.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/AudioTweens.h"
#include "tests/support/TestDriver.h"

namespace {

using Engine::AudioSource;
using Engine::AudioSynth;
using Kind = Engine::RecordingAudioBackend::Kind;

// Plays sources into a back-end that records calls instead of making sound, so tests can read what
// reached it. The device owns the back-end; audio merely points at it and is valid as long as the
// device keeps it.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.Boot();
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        // The pointer is taken before the move, which leaves the unique_ptr empty.
        audio = backend.get();
        Engine::AudioDevice::SetBackend(std::move(backend));
        source = Engine::GameObject::Create("Music")->AddComponent<AudioSource>();
    }

    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
    Engine::RecordingAudioBackend* audio = nullptr;
    AudioSource* source = nullptr;
    // Half a second at 440 Hz; the step counts in the tests are chosen around this length.
    Engine::AudioClipPtr tone = AudioSynth::Tone({"Beep", 440, 0.5f});
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopPlaysForItsLengthInRealTime) {
    source->SetClip(tone);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Nine steps of 0.05 make 0.45 seconds, just short of the clip's 0.5. The two steps after that
    // reach 0.55, past its end.
    driver.Step(9, 0.05);
    EXPECT_TRUE(source->IsPlaying());
    driver.Step(2, 0.05);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    // Two seconds, four times the clip's length, so a source that ignored looping would have
    // stopped.
    driver.Step(40, 0.05);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    const auto plays = audio->EventsOf("Music", Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Beep");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    // The first clip ran out by itself and left no Stop event; the one recorded comes from the
    // explicit Stop call.
    EXPECT_EQ(audio->EventsOf("Music", Kind::Stop).size(), 1u);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesTheBackEndOnlyWhilePlaying) {
    source->SetVolume(0.5f);
    // A volume set on an idle source is remembered, not sent; it travels with the Play event
    // below.
    EXPECT_TRUE(audio->Events().empty());
    source->SetClip(tone);
    source->SetLoop(true);
    source->Play();
    EXPECT_FLOAT_EQ(audio->Events().back().volume, 0.5f);
    for (float v : {2.0f, -1.0f}) source->SetVolume(v);
    const auto volumes = audio->EventsOf("Music", Kind::Volume);
    // One event for each change made while playing. The 0.5 set earlier is not among them.
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_FLOAT_EQ(volumes[0].volume, 1);
    EXPECT_FLOAT_EQ(volumes[1].volume, 0);

    source->SetVolume(0.8f);
    source->PlayOneShot(tone, 0.5f);
    // A one-shot's volume is the source's times its own: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(audio->EventsOf("Music", Kind::OneShot).at(0).volume, 0.4f);
    EXPECT_TRUE(source->IsPlaying());  // a one-shot leaves the source's own clip alone

    source->SetClip(AudioSynth::Tone({"Other", 220, 0.1f}));
    EXPECT_FALSE(source->IsPlaying());  // a new clip stops the old one
    source->SetClip(nullptr);
    // Playing without a clip leaves the source stopped.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AVolumeTweenEndsSilentlyWithItsSourceAndTheSourceStops) {
    source->SetClip(tone);
    source->SetLoop(true);
    source->Play();
    bool completed = false;
    Engine::TweenVolume(source, 0, 1).OnComplete([&] { completed = true; });
    // A quarter of a second into a one-second fade towards 0, so the volume has already dropped.
    driver.Step(5, 0.05);
    EXPECT_LT(source->Volume(), 1);
    Engine::Object::Destroy(source->GetGameObject());
    // 1.5 seconds is longer than the rest of the fade. A tween that outlived its source would have
    // completed by now, or logged an error.
    driver.Step(30, 0.05);
    EXPECT_FALSE(completed);
    // Destroying a playing source stops it at the back-end, though the test never calls Stop.
    EXPECT_EQ(audio->EventsOf("Music", Kind::Stop).size(), 1u);
    EXPECT_TRUE(log.Texts(Engine::LogType::Error).empty());
}

TEST(AudioSynth, TonesAndMelodiesHaveTheirLengthPitchAndBounds) {
    const auto a = AudioSynth::Tone({"A", 440, 0.25f});
    EXPECT_NEAR(a->Length(), 0.25, 1e-3);
    EXPECT_EQ(a->sampleRate, AudioSynth::SampleRate);
    // Rising zero crossings of the sine with its octave: one per period of the fundamental.
    int crossings = 0;
    // The octave adds no crossings: sin(p) + sin(2p) / 4 equals sin(p) * (1 + cos(p) / 2), and the
    // bracket is always positive. A quarter of a second at 440 Hz gives 110 periods.
    for (std::size_t i = 1; i < a->samples.size(); ++i) crossings += a->samples[i - 1] < 0 && a->samples[i] >= 0;
    EXPECT_NEAR(crossings, 110, 3);
    // The same arguments give exactly the same samples, so the synthesiser uses no randomness.
    EXPECT_EQ(AudioSynth::Tone({"A", 440, 0.25f})->samples, a->samples);

    const auto song = AudioSynth::Melody("Song", {{60, 1}, {0, 1}, {64, 2}}, 120, 48);
    EXPECT_NEAR(song->Length(), 2.0, 1e-3);  // four beats at two a second
    float peak = 0;
    for (float s : song->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_NEAR(song->samples.front(), 0, 1e-3);  // loops without a click
    // Looser than for the first sample: the attack starts at exactly zero, while the last sample
    // is still one step away from the end of the release.
    EXPECT_NEAR(song->samples.back(), 0, 0.05);
    EXPECT_NEAR(AudioSynth::MidiFrequency(69), 440, 1e-3);
    // Twelve semitones up doubles the frequency.
    EXPECT_NEAR(AudioSynth::MidiFrequency(81), 880, 1e-3);
}

// The synthesiser advances its sines and decays incrementally; over a long steady note with a drone and over a glide
// the samples stay those of the closed forms sin(p) + sin(2p) / 4 with exp(-decay t) and sin(2 pi f t).
TEST(AudioSynth, LongNotesAndGlidesKeepTheirClosedFormSamples) {
    constexpr double TwoPi = 2 * 3.14159265358979323846, rate = AudioSynth::SampleRate;
    // Computes one expected sample from the formulas. The phase accumulates in the caller's
    // variable, so it must be called once per sample, in order, starting from phase 0. The
    // frequency runs linearly from the first value to the second across the note.
    const auto tone = [&](std::size_t i, std::size_t count, double from, double to, double gain, double decay,
                          double& phase) {
        const double progress = static_cast<double>(i) / static_cast<double>(count - 1);
        phase += TwoPi * (from + (to - from) * progress) / rate;
        double envelope = std::exp(-decay * static_cast<double>(i) / rate);
        // The note fades in over 5 ms and out over 10 ms. Each ramp is capped at a quarter of the
        // note, so they cannot overlap in a very short one.
        const double attack = std::min(0.005 * rate, count / 4.0), release = std::min(0.01 * rate, count / 4.0);
        if (static_cast<double>(i) < attack) envelope *= static_cast<double>(i) / attack;
        if (static_cast<double>(count - i) < release) envelope *= static_cast<double>(count - i) / release;
        // Dividing by 1.25, the sum of the two sines' amplitudes, keeps the wave within the gain.
        return gain * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase)) / 1.25;
    };

    // One 12-second note (a whole bar at 20 beats a minute) over a drone.
    const auto song = AudioSynth::Melody("Long", {{69, 4}}, 20, 45, 0.5f);
    ASSERT_EQ(song->samples.size(), static_cast<std::size_t>(12 * rate));
    const std::size_t total = song->samples.size();
    double phase = 0, worst = 0;
    const double note = AudioSynth::MidiFrequency(69), drone = AudioSynth::MidiFrequency(45);
    for (std::size_t i = 0; i < total; ++i) {
        // The drone fades in over the first tenth of the song and out over the last, 1.2 seconds
        // each here.
        const double edge = std::min({1.0, i / (total / 10.0), (total - i) / (total / 10.0)});
        // The note peaks at no more than 0.5 and the drone at 0.35 * 0.5 = 0.175, so their sum
        // stays below 1 and the clamp does not cut in here.
        const double expected = tone(i, total, note, note, 0.5, 2.5, phase) +
                                0.35 * 0.5 * edge * std::sin(TwoPi * drone * (static_cast<double>(i) / rate));
        worst = std::max(worst, std::abs(std::clamp(expected, -1.0, 1.0) - song->samples[i]));
    }
    EXPECT_LT(worst, 1e-6);

    const auto glide = AudioSynth::Tone({"Glide", 392, 0.5f, 784, 0.5f});
    // The phase still holds the whole song's advance and has to start again from zero.
    phase = worst = 0;
    for (std::size_t i = 0; i < glide->samples.size(); ++i) {
        // The decay is 3 divided by the length, here 6 a second, so a tone has fallen to exp(-3),
        // about a twentieth, by its end whatever its length.
        const double expected = tone(i, glide->samples.size(), 392, 784, 0.5, 3.0 / 0.5, phase);
        worst = std::max(worst, std::abs(expected - glide->samples[i]));
    }
    EXPECT_LT(worst, 1e-6);
}

TEST(AudioDeviceTest, HeadlessIsSilentAndTheWindowFallsBackToSilenceWithOneWarning) {
    Engine::Testing::TestDriver driver;
    EXPECT_STREQ(Engine::AudioDevice::Backend().Name(), "null");

    // Capturing starts after the driver is built, so the warning counted below comes from opening
    // the audio.
    Engine::LogCapture log;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Engine::AudioDevice::OpenWindowAudio());
    EXPECT_STREQ(Engine::AudioDevice::Backend().Name(), "null");
    ASSERT_EQ(log.Texts(Engine::LogType::Warning).size(), 1u);
    EXPECT_NE(log.Texts(Engine::LogType::Warning)[0].find("plays silently"), std::string::npos);

    // SDL's silent driver: a real device that makes no sound.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A failed attempt does not prevent a later one from succeeding.
    ASSERT_TRUE(Engine::AudioDevice::OpenWindowAudio());
    EXPECT_NE(std::string(Engine::AudioDevice::Backend().Name()).find("dummy"), std::string::npos);
    auto* source = Engine::GameObject::Create("Sfx")->AddComponent<AudioSource>();
    source->SetClip(AudioSynth::Melody("Song", {{60, 1}, {64, 1}}, 240, 48));
    source->SetLoop(true);
    // Nothing is recorded by this back-end; these calls run the real device's path for play,
    // volume, one-shot and stop.
    source->Play();
    source->SetVolume(0.5f);
    source->PlayOneShot(AudioSynth::Tone({"Tap", 880, 0.05f}));
    source->Stop();
    // Destroyed at once, without waiting for a frame, so the source is gone before the back-end is
    // replaced.
    Engine::Object::DestroyImmediate(source->GetGameObject());
    // The back-end is static state and would otherwise stay in place for tests run later in the
    // same process.
    Engine::AudioDevice::SetBackend(nullptr);
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
