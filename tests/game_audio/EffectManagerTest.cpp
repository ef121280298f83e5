// The effect manager: haptic then sound by the player's switches, the haptic table, the quick grab-release rule and
// clips missing from the list.

#include <map>
#include <set>

#include "Engine/Runtime/Resources.h"
#include "_Game/Audio/EffectVibrationList.h"
#include "_Game/Audio/GameAudioClips.h"
#include "tests/game_audio/AudioFixture.h"

namespace {

using namespace AudioTesting;
using Lexaline::Audio::EffectManager;
using Lexaline::Audio::EffectTypes;

// Adds nothing to the fixture, so each test chooses when to call StartPreferences and can register
// its own clip list or check the silent state before that.
class EffectManagerTest : public AudioFixture {};

TEST_F(EffectManagerTest, APieceReleaseSoonAfterAGrabIsSilentAndNeverVibrates) {
    StartPreferences();
    struct Case {
        int framesAfterGrab;  // of 0.05 s
        bool releaseSound;
    };
    // Two frames are 0.10 s and the release is silent; four are 0.20 s and it sounds. The limit
    // lies somewhere between them, and the test does not fix it more closely.
    for (const Case c : {Case{2, false}, Case{4, true}}) {
        SCOPED_TRACE(c.framesAfterGrab);
        order.clear();
        Step();
        EffectManager::PlayEffect(EffectTypes::PieceGrab);
        Step(c.framesAfterGrab);
        EffectManager::PlayEffect(EffectTypes::PieceRelease);
        // Just one "haptic" is expected in both cases, the one from the grab, because the release
        // has zeros in the haptic table.
        std::vector<std::string> expected{"haptic", "sound PieceGrab"};
        if (c.releaseSound) expected.push_back("sound PieceRelease");
        EXPECT_EQ(order, expected);
    }
}

TEST_F(EffectManagerTest, TheSwitchesChooseHapticAndSoundHapticFirst) {
    StartPreferences();
    struct Case {
        bool haptics;
        bool sfx;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {true, true, {"haptic", "sound ButtonClickTap"}},
        {true, false, {"haptic"}},
        {false, true, {"sound ButtonClickTap"}},
        {false, false, {}},
    };
    // The switches change without another StartPreferences, so they have to be read anew for each
    // effect. Where both are on, the single list also proves that the haptic comes before the
    // sound.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.haptics) + std::to_string(c.sfx));
        order.clear();
        preferences.haptics = c.haptics;
        preferences.sfx = c.sfx;
        EffectManager::PlayEffect(EffectTypes::ButtonClickTap);
        EXPECT_EQ(order, c.played);
    }
}

TEST_F(EffectManagerTest, AnEffectMissingFromTheListWarnsEachTimeAndStillVibrates) {
    auto list = Lexaline::Audio::EffectAudioList::BuiltIn();
    auto clips = list->Clips();
    auto partial = std::make_shared<Lexaline::Audio::EffectAudioList>();
    // Copies every entry except PlacePiece, so the list is valid but has one gap.
    for (const auto& [effect, clip] : clips) {
        if (effect != EffectTypes::PlacePiece) partial->SetAudioClip(effect, clip);
    }
    // The list is registered before StartPreferences, so it is already in place when the effect
    // manager is initialized.
    Engine::Resources::RegisterInstance<Lexaline::Audio::EffectAudioList>("Audio List", partial);
    StartPreferences();

    EffectManager::PlayEffect(EffectTypes::PlacePiece);
    EffectManager::PlayEffect(EffectTypes::PlacePiece);

    // Two calls must give two equal warnings; a warning given only once per effect would fail
    // here.
    EXPECT_EQ(log.Texts(Engine::LogType::Warning),
              (std::vector<std::string>(2, "Audio clip for effect type PlacePiece not found.")));
    EXPECT_EQ(order, (std::vector<std::string>{"haptic", "haptic"}));
    const auto vibrations = haptics->CallsOf(HapticKind::Constant);
    ASSERT_EQ(vibrations.size(), 2u);
    // These are the PlacePiece values of the haptic table, so the missing clip changes nothing
    // about the vibration.
    EXPECT_FLOAT_EQ(vibrations[0].amplitude, 0.6f);
    EXPECT_FLOAT_EQ(vibrations[0].frequency, 0.7f);
    EXPECT_FLOAT_EQ(vibrations[0].duration, 0.04f);
}

TEST_F(EffectManagerTest, TheHapticTablePlaysNamedCustomVibrations) {
    StartPreferences();
    // With sounds off, each effect can lead only to a vibration.
    preferences.sfx = false;
    struct Row {
        EffectTypes effect;
        float amplitude, frequency, duration;
    };
    // Zeros mean that the effect has no vibration. The last row casts the number 40 to the enum
    // and expects the same zeros, so an unlisted value must not fail or borrow another row.
    const Row rows[] = {
        {EffectTypes::ButtonClickTap, 0.3f, 0.5f, 0.02f},
        {EffectTypes::ButtonClickRelease, 0.4f, 0.5f, 0.02f},
        {EffectTypes::ButtonClickReleaseOut, 0, 0, 0},
        {EffectTypes::PieceGrab, 0.5f, 0.6f, 0.03f},
        {EffectTypes::PieceRelease, 0, 0, 0},
        {EffectTypes::PlacePiece, 0.6f, 0.7f, 0.04f},
        {EffectTypes::InvalidPlacePiece, 0.8f, 0.4f, 0.08f},
        {EffectTypes::LevelEndWin, 0, 0, 0},
        {EffectTypes::LevelEndFail, 0, 0, 0},
        {EffectTypes::HintLetterReveal, 0.45f, 0.6f, 0.025f},
        {EffectTypes::PurchaseComplete, 0, 0, 0},
        {EffectTypes::MainMenuLongPressOpen, 1, 1, 0.02f},
        {static_cast<EffectTypes>(40), 0, 0, 0},
    };
    for (const Row& r : rows) {
        const std::string name = Lexaline::Audio::EffectTypeName(r.effect);
        SCOPED_TRACE(name);
        const auto values = Lexaline::Audio::EffectVibrationList::GetVibrationValues(r.effect);
        EXPECT_FLOAT_EQ(values.Amplitude(), r.amplitude);
        EXPECT_FLOAT_EQ(values.Frequency(), r.frequency);
        EXPECT_FLOAT_EQ(values.Duration(), r.duration);

        // Clears the recorded calls so that the count below belongs to this row alone.
        haptics->Clear();
        EffectManager::PlayEffect(r.effect);
        // The stored vibrations are not cleared between rows, so each row looks up only its own
        // name and says nothing about the size of the map.
        const auto& stored = Kovrin::Vibrations::VibrationManager::CustomVibrationData();
        if (r.amplitude > 0) {
            // ASSERT ends the test here when there is no call, because the next lines read element
            // 0; in the same way count is checked before at(), which throws for a missing key.
            ASSERT_EQ(haptics->Calls().size(), 1u);
            EXPECT_FLOAT_EQ(haptics->Calls()[0].amplitude, r.amplitude);
            EXPECT_FLOAT_EQ(haptics->Calls()[0].duration, r.duration);
            ASSERT_TRUE(stored.count(name));
            EXPECT_FLOAT_EQ(stored.at(name).Frequency, r.frequency);
        } else {
            // An effect with zeros must neither reach the haptics library nor leave an entry under
            // its name.
            EXPECT_TRUE(haptics->Calls().empty());
            EXPECT_FALSE(stored.count(name));
        }
    }
}

TEST_F(EffectManagerTest, NothingPlaysBeforeThePreferencesArrive) {
    EffectManager::PlayEffect(EffectTypes::PlacePiece);
    EXPECT_TRUE(order.empty());
    // No warning is logged either: without preferences the call ends quietly.
    EXPECT_TRUE(log.Texts(Engine::LogType::Warning).empty());

    // The audio player also waits for its own preferences.
    Lexaline::Audio::EffectManager::InitializeEffectManager(&preferences);
    // Only the effect manager has its preferences now, since StartPreferences was not called. The
    // haptic therefore plays, while the player, which has none yet, drops the sound.
    EffectManager::PlayEffect(EffectTypes::PlacePiece);
    EXPECT_EQ(order, (std::vector<std::string>{"haptic"}));
}

TEST_F(EffectManagerTest, TheBuiltInListHasAShortClipOfItsOwnForEveryEffect) {
    StartPreferences();
    const auto* list = EffectManager::AudioList();
    ASSERT_NE(list, nullptr);
    std::set<std::string> names;
    // Casting each number from 0 to EffectTypeCount - 1 covers every effect only as long as the
    // enum values run without gaps.
    for (int i = 0; i < Lexaline::Audio::EffectTypeCount; ++i) {
        const auto effect = static_cast<EffectTypes>(i);
        const Engine::AudioClipPtr clip = list->GetAudioClip(effect);
        ASSERT_NE(clip, nullptr) << i;
        EXPECT_EQ(clip->name, Lexaline::Audio::EffectTypeName(effect));
        EXPECT_GT(clip->Length(), 0.02);
        EXPECT_LT(clip->Length(), 1.0);
        names.insert(clip->name);
        // The peak is the largest absolute sample. It must exceed 0.1, so the clip is not close to
        // silence, and stay within 1, the full scale of a float sample.
        float peak = 0;
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
    // A set keeps equal names once, so a size equal to the number of effects proves that no two
    // effects share a clip name.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(Lexaline::Audio::EffectTypeCount));
    EXPECT_TRUE(log.Texts(Engine::LogType::Warning).empty());
    // Music tracks must last more than 3 s, in contrast to the effects, which must stay under 1 s.
    for (const auto& track : Lexaline::Audio::GameAudioClips::GameplayMusic()) EXPECT_GT(track->Length(), 3.0);
    EXPECT_GT(Lexaline::Audio::GameAudioClips::HomeMusic()->Length(), 3.0);
}

}  // namespace
