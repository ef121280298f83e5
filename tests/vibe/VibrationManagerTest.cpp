// The haptics facade over a recording device library: the on/off preference, the named registries, presets,
// emphasis against constant vibrations, the amplitude multiplier, curves played frame by frame, the placeholder's log
// and the admin panel's members.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Vibe/Vibrations/VibrationBackends.h"
#include "Vibe/Vibrations/VibrationManager.h"
#include "Vibe/Vibrations/VibrationsPanel.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Kovrin::Vibrations;
using Kind = RecordingHapticsLibrary::Kind;

constexpr const char* StatusKey = BaseVibrationManager::VIBRATION_STATUS_KEY;

// Tests speak to the static facade and read the outcome from the library, which the fixture and
// the installed Android implementation share. What they check is therefore what reaches the device
// library after registries, switch and multiplier have been applied.
class VibrationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.Boot();
        // A new instance for each test starts with empty registries, so names stored by one test
        // cannot decide the values in another.
        VibrationManager::SetInstance(std::make_unique<VibrationManagerAndroid>(library));
    }
    // The facade's instance is static and would otherwise outlive the fixture.
    void TearDown() override { VibrationManager::ResetForTesting(); }

    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
    std::shared_ptr<RecordingHapticsLibrary> library = std::make_shared<RecordingHapticsLibrary>();
};

// The switch is checked before a name is registered, so a request made while off leaves no entry
// that would later win over other values. Clips do not pass through the switch.
TEST_F(VibrationManagerTest, SwitchedOffPlaysAndStoresNothingButClipsStillPlay) {
    VibrationManager::DisableVibration();
    // The default of -1 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(StatusKey, -1), 0);

    VibrationManager::VibratePreset("Win", VibrationPreset::Success);
    VibrationManager::VibrateCustom("PieceGrab", 0.5f, 0.6f, 0.03f);
    VibrationManager::VibrateCurved("Swell", HapticCurve::Linear(0, 1), HapticCurve::Constant(0.5f), 1);
    // A curve is played over frames, so a few must pass before an empty log proves that it never
    // started. The missing host object shows the same from the other side.
    driver.Step(10);

    EXPECT_TRUE(library->Calls().empty());
    EXPECT_TRUE(VibrationManager::Instance().VibrationData.empty());
    EXPECT_TRUE(VibrationManager::Instance().CustomVibrationData.empty());
    EXPECT_TRUE(VibrationManager::Instance().AlternatingVibrationData.empty());
    EXPECT_EQ(Engine::GameObject::Find(BaseVibrationManager::HostObjectName), nullptr);

    VibrationManager::VibrateClip(LibraryClip{"Rumble", ""}, 0.25f);
    ASSERT_EQ(library->Calls().size(), 1u);
    EXPECT_EQ(library->Calls()[0].kind, Kind::Clip);
    EXPECT_EQ(library->Calls()[0].clip, "Rumble");
    EXPECT_FLOAT_EQ(library->Calls()[0].duration, 0.25f);

    VibrationManager::EnableVibration();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(StatusKey, -1), 1);
    EXPECT_TRUE(VibrationManager::IsVibrationEnabled());
}

TEST_F(VibrationManagerTest, StoredStatusReadsOnOnlyForOne) {
    struct Case {
        const char* name;
        void (*store)();
        bool enabled;
    };
    // Only the integer 1 or the default reads as on; other integers, 2 and -1 included, read as
    // off. A text or float entry under the key falls back to the default, which is on, even when
    // its content is "off" or 0.
    const Case cases[] = {
        {"missing", [] { Engine::PlayerPrefs::DeleteKey(StatusKey); }, true},
        {"one", [] { Engine::PlayerPrefs::SetInt(StatusKey, 1); }, true},
        {"zero", [] { Engine::PlayerPrefs::SetInt(StatusKey, 0); }, false},
        {"two", [] { Engine::PlayerPrefs::SetInt(StatusKey, 2); }, false},
        {"minus one", [] { Engine::PlayerPrefs::SetInt(StatusKey, -1); }, false},
        // Entries of another kind read as the default.
        {"text", [] { Engine::PlayerPrefs::SetString(StatusKey, "off"); }, true},
        {"float zero", [] { Engine::PlayerPrefs::SetFloat(StatusKey, 0.0f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preference is written behind the manager's back, after the instance was made, and
        // must still take effect on the next call. A status cached at construction would fail
        // here.
        c.store();
        library->Clear();
        EXPECT_EQ(VibrationManager::IsVibrationEnabled(), c.enabled);
        // With an empty name nothing is registered, so the cases cannot influence one another.
        VibrationManager::VibrateCustom("", 0.5f, 0.5f, 0);
        EXPECT_EQ(library->Calls().size(), c.enabled ? 1u : 0u);
    }
}

TEST_F(VibrationManagerTest, ANameKeepsTheValuesItWasFirstGivenUntilSetReplacesThem) {
    VibrationManager::VibrateCustom("PieceGrab", 0.5f, 0.3f, 0);
    // The first call stored duration 0 under this name, so the 0.2 s given here is ignored along
    // with the other values. Otherwise this call would be a constant vibration.
    VibrationManager::VibrateCustom("PieceGrab", 1, 1, 0.2f);
    auto emphases = library->CallsOf(Kind::Emphasis);
    ASSERT_EQ(emphases.size(), 2u);
    for (const auto& call : emphases) {
        EXPECT_FLOAT_EQ(call.amplitude, 0.5f);
        EXPECT_FLOAT_EQ(call.frequency, 0.3f);
    }
    EXPECT_TRUE(library->CallsOf(Kind::Constant).empty());

    VibrationManager::VibratePreset("Win", VibrationPreset::Success);
    VibrationManager::VibratePreset("Win", VibrationPreset::Failure);
    auto presets = library->CallsOf(Kind::Preset);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].preset, LibraryPreset::Success);
    EXPECT_EQ(presets[1].preset, LibraryPreset::Success);

    // Set overwrites an existing entry, unlike the Vibrate calls, which only fill in a missing
    // one.
    VibrationManager::SetCustomVibration("PieceGrab", 1, 1, 0.2f);
    VibrationManager::SetPresetVibration("Win", VibrationPreset::HeavyImpact);
    library->Clear();
    VibrationManager::VibrateCustom("PieceGrab", 0.1f, 0.1f, 0);
    VibrationManager::VibratePreset("Win", VibrationPreset::Selection);
    ASSERT_EQ(library->Calls().size(), 2u);
    // The call passed duration 0, but the stored 0.2 s decides, which turns the emphasis into a
    // constant vibration.
    EXPECT_EQ(library->Calls()[0].kind, Kind::Constant);
    EXPECT_FLOAT_EQ(library->Calls()[0].amplitude, 1);
    EXPECT_FLOAT_EQ(library->Calls()[0].duration, 0.2f);
    EXPECT_EQ(library->Calls()[1].preset, LibraryPreset::HeavyImpact);
}

// An empty name means that the values given in the call are used directly. If it were treated as a
// key, the first unnamed request would fix the values of all later ones.
TEST_F(VibrationManagerTest, AnEmptyNameNeitherReadsNorWritesARegistry) {
    VibrationManager::SetCustomVibration("", 0.9f, 0.9f, 0.9f);  // the absent name: ignored
    VibrationManager::SetPresetVibration("", VibrationPreset::Failure);
    VibrationManager::VibrateCustom("", 0.2f, 0.4f, 0);
    VibrationManager::VibratePreset("", VibrationPreset::Soft);
    VibrationManager::VibrateCurved("", HapticCurve::Constant(1), HapticCurve::Constant(1), 0.1f);

    EXPECT_TRUE(VibrationManager::Instance().VibrationData.empty());
    EXPECT_TRUE(VibrationManager::Instance().CustomVibrationData.empty());
    EXPECT_TRUE(VibrationManager::Instance().AlternatingVibrationData.empty());
    ASSERT_EQ(library->CallsOf(Kind::Emphasis).size(), 1u);
    // The 0.9 offered to SetCustomVibration under the empty name must not appear here.
    EXPECT_FLOAT_EQ(library->CallsOf(Kind::Emphasis)[0].amplitude, 0.2f);
    EXPECT_EQ(library->CallsOf(Kind::Preset).at(0).preset, LibraryPreset::SoftImpact);

    // Asking for an unknown name gives zeros and must not insert them: a stored zero entry would
    // silence a later first VibrateCustom under that name.
    const VibrationParameters unknown = VibrationManager::GetCustomVibration("Nobody");
    EXPECT_EQ(unknown.Amplitude, 0);
    EXPECT_EQ(unknown.Frequency, 0);
    EXPECT_EQ(unknown.Duration, 0);
    EXPECT_TRUE(VibrationManager::Instance().CustomVibrationData.empty());
}

TEST_F(VibrationManagerTest, DurationZeroIsAnEmphasisAnyOtherAConstantVibration) {
    struct Case {
        float duration;
        Kind kind;
    };
    // The comparison with zero is exact. Even 1e-6 s counts as a duration and is passed on
    // unchanged, without rounding to an emphasis.
    for (const Case c : {Case{0, Kind::Emphasis}, Case{0.03f, Kind::Constant}, Case{1e-6f, Kind::Constant},
                         Case{2, Kind::Constant}}) {
        SCOPED_TRACE(c.duration);
        library->Clear();
        VibrationManager::VibrateCustom("", 0.6f, 0.7f, c.duration);
        ASSERT_EQ(library->Calls().size(), 1u);
        EXPECT_EQ(library->Calls()[0].kind, c.kind);
        if (c.kind == Kind::Constant) {
            EXPECT_FLOAT_EQ(library->Calls()[0].duration, c.duration);
        }
    }
}

// On Android the amplitude is multiplied on its way to the library, for emphasis and constant
// alike: 0.8 * 0.5 = 0.4. The frequency stays 0.2.
TEST_F(VibrationManagerTest, TheAndroidMultiplierScalesEveryAmplitudeTheOtherDeviceDoesNot) {
    EXPECT_FLOAT_EQ(VibrationManager::AndroidAmplitudeMultiplier(), 1);
    VibrationManager::SetAndroidAmplitudeMultiplier(0.5f);
    VibrationManager::VibrateCustom("", 0.8f, 0.2f, 0);
    VibrationManager::VibrateCustom("", 0.8f, 0.2f, 0.1f);
    ASSERT_EQ(library->Calls().size(), 2u);
    EXPECT_FLOAT_EQ(library->Calls()[0].amplitude, 0.4f);
    EXPECT_FLOAT_EQ(library->Calls()[0].frequency, 0.2f);
    EXPECT_FLOAT_EQ(library->Calls()[1].amplitude, 0.4f);

    auto other = std::make_shared<RecordingHapticsLibrary>();
    VibrationManager::SetInstance(std::make_unique<VibrationManagerIOS>(other));
    // Set again after the swap, so that the instance now installed is the one shown to ignore it:
    // 0.8 arrives as 0.8.
    VibrationManager::SetAndroidAmplitudeMultiplier(0.5f);
    VibrationManager::VibrateCustom("", 0.8f, 0.2f, 0);
    EXPECT_FLOAT_EQ(other->Calls().at(0).amplitude, 0.8f);
}

TEST_F(VibrationManagerTest, PresetsMapOntoTheLibrarysPresets) {
    const std::pair<VibrationPreset, LibraryPreset> table[] = {
        {VibrationPreset::Selection, LibraryPreset::Selection},
        {VibrationPreset::Success, LibraryPreset::Success},
        {VibrationPreset::Warning, LibraryPreset::Warning},
        {VibrationPreset::Failure, LibraryPreset::Failure},
        {VibrationPreset::LightImpact, LibraryPreset::LightImpact},
        {VibrationPreset::MediumImpact, LibraryPreset::MediumImpact},
        {VibrationPreset::HeavyImpact, LibraryPreset::HeavyImpact},
        {VibrationPreset::Rigid, LibraryPreset::RigidImpact},
        {VibrationPreset::Soft, LibraryPreset::SoftImpact},
    };
    for (const auto& [preset, expected] : table) {
        // Clearing each time lets the size check prove exactly one call per preset.
        library->Clear();
        VibrationManager::VibratePreset("", preset);
        ASSERT_EQ(library->Calls().size(), 1u);
        EXPECT_EQ(library->Calls()[0].preset, expected);
    }
    library->Clear();
    // A value outside the table plays nothing; it does not fall back to some preset.
    VibrationManager::VibratePreset("", static_cast<VibrationPreset>(42));
    EXPECT_TRUE(library->Calls().empty());
}

TEST_F(VibrationManagerTest, AOneSecondCurveAtSixtyFramesASecondIsAboutSixtyShortConstantVibrations) {
    VibrationManager::SetAndroidAmplitudeMultiplier(0.5f);
    VibrationManager::VibrateCurved("Swell", HapticCurve::Linear(0, 1), HapticCurve::Constant(0.3f), 1);
    // Ninety frames are 1.5 s, half a second more than the curve, so the upper bound below also
    // proves that playing stops at the curve's end.
    driver.Step(90);

    const auto steps = library->CallsOf(Kind::Constant);
    // A curve of 1 s gives about sixty samples. The bounds leave room for whether the first and
    // last frames fall inside it.
    EXPECT_GE(steps.size(), 59u);
    EXPECT_LE(steps.size(), 62u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Each vibration lasts 0.15 s, about nine frames, so it is still running when the next one
        // replaces it and the curve has no holes.
        EXPECT_FLOAT_EQ(steps[i].duration, 0.15f);
        EXPECT_FLOAT_EQ(steps[i].frequency, 0.3f);
        if (i > 0) {
            EXPECT_GT(steps[i].time, steps[i - 1].time);  // one per frame
        }
    }
    // Linear(0, 1) starts at 0, and the first sample is sent as well, though it has no strength.
    EXPECT_FLOAT_EQ(steps.front().amplitude, 0);
    // The last sample may fall one frame before the end, at 59/60 * 0.5 = 0.492, which the
    // tolerance of 0.01 admits.
    EXPECT_NEAR(steps.back().amplitude, 0.5f, 0.01f);  // the curve's end, halved

    Engine::GameObject* host = Engine::GameObject::Find(BaseVibrationManager::HostObjectName);
    ASSERT_NE(host, nullptr);
    // The host lives in the scene that survives scene loads, so a change of scene does not cut off
    // a curve or lose the component.
    EXPECT_EQ(host->SceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(VibrationManager::Instance().Component(), host->GetComponent<VibrationComponent>());

    // The stored curve wins over a second call's, and the host is reused.
    library->Clear();
    // These arguments would last 0.1 s, about six frames. Finding at least 59 steps proves that
    // the stored duration is used together with the stored curves.
    VibrationManager::VibrateCurved("Swell", HapticCurve::Constant(1), HapticCurve::Constant(1), 0.1f);
    driver.Step(90);
    EXPECT_GE(library->CallsOf(Kind::Constant).size(), 59u);
    // One object in total: a second host would mean two components playing curves side by side.
    EXPECT_EQ(Engine::GameObject::AllObjects().size(), 1u);
}

// Here the curve is a single constant vibration of the full length, started with the curves' first
// values, and each frame then adjusts its level and frequency. Android instead sends a new short
// vibration every frame.
TEST_F(VibrationManagerTest, TheOtherDevicesCurveHoldsOneVibrationAndShiftsItsLevelEachFrame) {
    auto other = std::make_shared<RecordingHapticsLibrary>();
    VibrationManager::SetInstance(std::make_unique<VibrationManagerIOS>(other));
    VibrationManager::VibrateCurved("", HapticCurve::Linear(0.2f, 1), HapticCurve::Constant(0.4f), 0.5f);
    driver.Step(60);

    const auto constant = other->CallsOf(Kind::Constant);
    // A second constant call would restart the vibration in the middle of the curve.
    ASSERT_EQ(constant.size(), 1u);
    EXPECT_FLOAT_EQ(constant[0].amplitude, 0.2f);
    EXPECT_FLOAT_EQ(constant[0].frequency, 0.4f);
    EXPECT_FLOAT_EQ(constant[0].duration, 0.5f);
    const auto levels = other->CallsOf(Kind::ClipLevel);
    // 0.5 s at sixty frames a second is thirty frames, give or take one at the ends.
    EXPECT_GE(levels.size(), 29u);
    EXPECT_LE(levels.size(), 31u);
    // Level and frequency are sent as a pair each frame, even though the frequency curve here is
    // constant.
    EXPECT_EQ(other->CallsOf(Kind::FrequencyShift).size(), levels.size());
    EXPECT_LT(levels.back().amplitude, 1.0f);  // the loop ends before t reaches 1
}

// One debug entry per request while debug entries are on; none at all (a release run, where every grab and
// placement of a piece asks for a haptic) while they are off.
TEST(VibrationPlaceholder, LogsOneDebugLinePerRequest) {
    // This is a plain TEST because the fixture would install a recording library, and the
    // placeholder would then never be asked.
    Engine::Testing::TestDriver driver;
    driver.Boot();
    for (const bool debug : {true, false}) {
        // Declared inside the loop so that each pass starts with an empty log and the entry counts
        // do not add up across passes.
        Engine::LogCapture log;
        Engine::DebugLogScope scope(debug);
        // After a reset no implementation has been installed by the test, so the requests end at
        // the placeholder.
        VibrationManager::ResetForTesting();
        VibrationManager::VibrateCustom("", 0.5f, 0.6f, 0.03f);
        VibrationManager::VibrateCustom("", 0.3f, 0.5f, 0);
        VibrationManager::VibratePreset("", VibrationPreset::Rigid);
        if (debug) {
            EXPECT_EQ(log.Texts(Engine::LogType::Debug),
                      (std::vector<std::string>{"Vibration: constant amplitude 0.5 frequency 0.6 duration 0.03",
                                                "Vibration: emphasis amplitude 0.3 frequency 0.5 duration 0",
                                                "Vibration: preset rigid impact"}));
        }
        // Entries covers every kind of log line, so this also rules out warnings or errors beside
        // the three debug lines, and any output at all when debug is off.
        EXPECT_EQ(log.Entries().size(), debug ? 3u : 0u);
        EXPECT_FALSE(VibrationManager::IsVersionSupported());
    }
    VibrationManager::ResetForTesting();
}

// Collects the panel's members by path.
struct PanelLister {
    // Paths are kept in the order the panel lists them, which the test compares exactly.
    std::vector<std::string> paths;
    std::map<std::string, std::function<void()>> methods;
    // Only the setter is kept for the target, since the test cares about what choosing a name does
    // to the panel's fields.
    std::function<void(VibrationName)> setTarget;
    std::function<float()> getMultiplier;
    std::function<void(float)> setMultiplier;
    template <class T>
    void Value(const char* path, T&) {
        // The reference to the field is not kept; the test reads and writes the panel's fields
        // directly.
        paths.emplace_back(path);
    }
    template <class T>
    void Property(const char* path, std::function<T()> get, std::function<void(T)> set) {
        paths.emplace_back(path);
        // Properties are told apart by type alone. Whatever is not a VibrationName is taken for
        // the float multiplier, so a further property of another type needs its own branch, and a
        // second float one would overwrite the first.
        if constexpr (std::is_same_v<T, VibrationName>) {
            setTarget = set;
        } else {
            getMultiplier = get;
            setMultiplier = set;
        }
    }
    void Method(const char* path, std::function<void()> action) {
        paths.emplace_back(path);
        // Actions are keyed by full path, because "Vibrate" and "Set Vibration" occur in both the
        // custom and the preset group.
        methods[path] = std::move(action);
    }
};

TEST_F(VibrationManagerTest, ThePanelListsItsMembersAndActsThroughTheFacade) {
    library->capabilities[3] = true;
    VibrationsPanel panel;
    PanelLister lister;
    panel.ListAdminMembers(lister);
    EXPECT_EQ(lister.paths,
              (std::vector<std::string>{
                  "Custom Vibration/Amplitude", "Custom Vibration/Frequency", "Custom Vibration/Duration",
                  "Custom Vibration/Target Enum", "Custom Vibration/Android Amplitude Multiplier",
                  "Custom Vibration/Vibrate", "Custom Vibration/Set Vibration", "Preset Vibration/Vibration Pattern",
                  "Preset Vibration/Target Vibration", "Preset Vibration/Vibrate", "Preset Vibration/Set Vibration",
                  "Vibration Capabilities/Is Version Supported",
                  "Vibration Capabilities/Is Advanced Haptics Supported",
                  "Vibration Capabilities/Has Amplitude Modulation",
                  "Vibration Capabilities/Has Frequency Modulation"}));

    VibrationManager::SetCustomVibration("ChestOpen", 0.7f, 0.8f, 0.09f);
    // Choosing a target loads the values registered under its name into the panel's fields, so
    // editing starts from what is in use.
    lister.setTarget(VibrationName::ChestOpen);
    EXPECT_FLOAT_EQ(panel._amplitude, 0.7f);
    EXPECT_FLOAT_EQ(panel._duration, 0.09f);

    // Only the amplitude is edited. The duration loaded before, 0.09 s, remains, which is why the
    // vibration played below is a constant one and not an emphasis.
    panel._amplitude = 0.25f;
    lister.methods["Custom Vibration/Set Vibration"]();
    EXPECT_FLOAT_EQ(VibrationManager::GetCustomVibration("ChestOpen").Amplitude, 0.25f);
    lister.methods["Custom Vibration/Vibrate"]();
    // 0.25 has an exact float form and the multiplier is still 1, so plain equality holds.
    EXPECT_EQ(library->CallsOf(Kind::Constant).at(0).amplitude, 0.25f);

    panel._targetPreset = VibrationPreset::Warning;
    panel._targetPresetVibration = "Alarm";
    // Set has to come before Vibrate: playing first would register the name by itself, and the
    // check of the registry would no longer prove that Set wrote it.
    lister.methods["Preset Vibration/Set Vibration"]();
    EXPECT_EQ(VibrationManager::VibrationData().at("Alarm"), VibrationPreset::Warning);
    lister.methods["Preset Vibration/Vibrate"]();
    EXPECT_EQ(library->CallsOf(Kind::Preset).at(0).preset, LibraryPreset::Warning);

    // Set through the panel and read back through both the facade and the panel, which shows that
    // the panel keeps no copy of its own.
    lister.setMultiplier(0.75f);
    EXPECT_FLOAT_EQ(VibrationManager::AndroidAmplitudeMultiplier(), 0.75f);
    EXPECT_FLOAT_EQ(lister.getMultiplier(), 0.75f);
}

}  // namespace
