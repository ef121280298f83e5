// The three switches of the home settings: each setting stored at once, its effect on the music, the next sound
// effect or the next haptic pulse, and the value shown when the popup opens again and after a restart; the version
// line.

#include "Engine/Core/Debug.h"
#include <functional>

#include "Engine/Audio/AudioBackend.h"
#include "Tamber/Tools/Localization.h"
#include "Vibe/Vibrations/VibrationManager.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_settings/SettingsFixture.h"

namespace {

using namespace SettingsTesting;
using Engine::RecordingAudioBackend;
using Kind = RecordingAudioBackend::Kind;
using Lexaline::Audio::EffectManager;
using Lexaline::Audio::EffectTypes;
using Lexaline::Settings::Base::ToggleButton;

class SwitchesTest : public SettingsTest {
protected:
    SwitchesTest() {
        EffectManager::ResetForTesting();
        Kovrin::Vibrations::VibrationManager::ResetForTesting();
        auto backend = std::make_unique<RecordingAudioBackend>();
        audio = backend.get();
        Engine::AudioDevice::SetBackend(std::move(backend));
    }

    static Lexaline::Player::IPreferencesDataProvider* Preferences() {
        return Child("ProjectContext")->Resolve<Lexaline::Player::IPreferencesDataProvider>(nullptr, std::nullopt, true);
    }
    void OpenSettings() {
        HomeSettings()->OpenView(true);
        driver.Step(30);
        ASSERT_NE(HomeSettingsView(), nullptr);
    }
    void CloseSettings() {
        Click(Overlay("MainMenuSettingsSafeAreaView")->CloseButton()->GetGameObject());
        driver.Step(2);
    }
    // A piece grab, as the board plays it: how many sounds and pulses it made.
    std::pair<std::size_t, int> PlayEffect() {
        const std::size_t sounds = audio->EventsOf("SfxSource", Kind::OneShot).size();
        log.Clear();
        driver.Step(10);  // past the release hold-back of the last grab
        // The haptics back-end tells of each pulse in a debug entry, written only while those are on.
        const bool debug = Engine::Debug::DebugEnabled();
        Engine::Debug::SetDebugEnabled(true);
        EffectManager::PlayEffect(EffectTypes::PieceGrab);
        Engine::Debug::SetDebugEnabled(debug);
        return {audio->EventsOf("SfxSource", Kind::OneShot).size() - sounds, LogCount("Vibration:")};
    }
    RecordingAudioBackend* audio = nullptr;
};

struct SwitchCase {
    const char* name;
    std::function<ToggleButton*(Lexaline::Settings::MainMenu::View*)> toggle;
    std::function<bool(Lexaline::Player::IPreferencesDataProvider*)> stored;
};

const std::vector<SwitchCase>& Switches() {
    static const std::vector<SwitchCase> cases{
        {"music", [](auto* view) { return view->MusicToggle(); }, [](auto* p) { return p->IsMusicEnabled(); }},
        {"sound", [](auto* view) { return view->SfxToggle(); }, [](auto* p) { return p->IsSfxEnabled(); }},
        {"haptics", [](auto* view) { return view->HapticsToggle(); }, [](auto* p) { return p->IsHapticsEnabled(); }},
    };
    return cases;
}

TEST_F(SwitchesTest, EachSwitchTakesEffectAtOnceIsStoredAndShowsItsValueAgainAndAfterARestart) {
    BootToHome();
    driver.Step(10);
    OpenSettings();
    for (const SwitchCase& entry : Switches()) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(entry.toggle(HomeSettingsView())->IsOn());  // all on by default
    }

    for (bool on : {false, true}) {
        for (const SwitchCase& entry : Switches()) {
            SCOPED_TRACE(std::string(entry.name) + (on ? " on" : " off"));
            const std::size_t musicPlays = audio->EventsOf("HomeMusicSource", Kind::Play).size();
            const std::size_t musicStops = audio->EventsOf("HomeMusicSource", Kind::Stop).size();
            Click(entry.toggle(HomeSettingsView())->Button()->GetGameObject());
            EXPECT_EQ(entry.toggle(HomeSettingsView())->IsOn(), on);
            EXPECT_EQ(entry.stored(Preferences()), on);

            const std::string name = entry.name;
            if (name == "music") {
                // On: the home music starts at once at full volume (no fade-in); off: it stops at once.
                if (on) {
                    const auto plays = audio->EventsOf("HomeMusicSource", Kind::Play);
                    ASSERT_EQ(plays.size(), musicPlays + 1);
                    EXPECT_FLOAT_EQ(plays.back().volume, 1.0f);
                } else {
                    EXPECT_EQ(audio->EventsOf("HomeMusicSource", Kind::Stop).size(), musicStops + 1);
                }
            }
            const auto [sounds, pulses] = PlayEffect();
            const bool soundOn = Preferences()->IsSfxEnabled();
            const bool hapticsOn = Preferences()->IsHapticsEnabled();
            EXPECT_EQ(sounds, soundOn ? 1u : 0u);
            EXPECT_EQ(pulses, hapticsOn ? 1 : 0);
        }
        CloseSettings();
        OpenSettings();
        for (const SwitchCase& entry : Switches()) {
            SCOPED_TRACE(std::string(entry.name) + " re-opened");
            EXPECT_EQ(entry.toggle(HomeSettingsView())->IsOn(), on);
        }
        if (on) break;

        // Off everywhere: a restart shows the stored values.
        CloseSettings();
        driver.Restart();
        auto backend = std::make_unique<RecordingAudioBackend>();
        audio = backend.get();
        Engine::AudioDevice::SetBackend(std::move(backend));
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        driver.Boot();
        driver.Step();
        LoadHome();
        driver.Step(10);
        EXPECT_TRUE(audio->EventsOf("HomeMusicSource", Kind::Play).empty());  // the home music stays off
        OpenSettings();
        for (const SwitchCase& entry : Switches()) {
            SCOPED_TRACE(std::string(entry.name) + " after the restart");
            EXPECT_FALSE(entry.toggle(HomeSettingsView())->IsOn());
        }
    }
}

TEST_F(SwitchesTest, TheVersionLineReplacesItsPlaceholderAndKeepsATextWithoutOne) {
    using Kovrin::Tamber::Tools::Language;
    using Kovrin::Tamber::Tools::Localization;
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Version <version>", "Version 1.4.2"}, {"v<version> (<version>)", "v1.4.2 (<version>)"}, {"Build", "Build"}};
    for (const auto& [text, shown] : cases) {
        Localization::SetTables(Localization::Tables{{Language::English, {{"lexaline_settings_version", text}}}});
        EXPECT_EQ(Lexaline::Settings::Base::VersionText::Compose("1.4.2"), shown) << text;
    }
}

}  // namespace
