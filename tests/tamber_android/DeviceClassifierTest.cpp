// The Android device class: the score from memory, API level and the GPU's tier score under the remote record, the
// class boundaries, the GPU key clean-up and the checked record (a zero memory bound or a short threshold list falls
// back to the defaults).

#include <string>
#include <vector>

#include "Tamber/Android/DeviceClassifierAndroid.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

using Kovrin::Tamber::Core::BaseRemoteConfigManager;
using Kovrin::Tamber::Tools::DeviceClass;
using Kovrin::Tamber::Tools::DeviceClassifier;
using namespace Kovrin::Tamber::Tools::Internal;

class DeviceClassifierTest : public AndroidTest {
protected:
    DeviceClassifierTest() : device(Presets::InstallDevice(jvm)) {}
    // The facade holds its classifier and score in static state, which would otherwise reach the
    // next test.
    ~DeviceClassifierTest() override { DeviceClassifier::ResetForTesting(); }

    // Stores the record under the classifier's remote key in a static map of defaults, replacing
    // the previous text, so a later read sees the new record.
    void Record(const std::string& json) {
        BaseRemoteConfigManager::_Defaults[Kovrin::Tamber::Tools::DeviceClassificationConfig::RemoteKey] = json;
    }

    std::shared_ptr<Presets::DeviceKnobs> device;
};

TEST_F(DeviceClassifierTest, ScoreAndClassUnderTheRemoteRecord) {
    struct Case {
        const char* record;
        float memory;
        int api;
        double score;
        DeviceClass expected;
    };
    // Without a "tiers" entry for the GPU it scores 50.
    const std::vector<Case> cases = {
        {"", 4, 33, 63.2857, DeviceClass::Tier2},
        {R"({"androidConfig":{"gpu_coefficient":1.5,"memory_coefficient":0,"api_level_coefficient":0}})", 4, 33, 75,
         DeviceClass::Tier1},
        {R"({"androidConfig":{"gpu_coefficient":1,"memory_coefficient":0,"api_level_coefficient":0}})", 4, 33, 50,
         DeviceClass::Tier2},
        {R"({"androidConfig":{"gpu_coefficient":0.9,"memory_coefficient":0,"api_level_coefficient":0}})", 4, 33, 45,
         DeviceClass::Tier3},
        {R"({"androidConfig":{"memory_upper_bound":16,"tier_thresholds":[10,20]}})", 8, 35, 65, DeviceClass::Tier1},
        // Unusable records: the whole default record applies.
        {R"({"androidConfig":{"memory_upper_bound":0,"gpu_coefficient":1.5}})", 4, 33, 63.2857, DeviceClass::Tier2},
        {R"({"androidConfig":{"tier_thresholds":[90]}})", 4, 33, 63.2857, DeviceClass::Tier2},
        {R"({"androidConfig":{"tier_thresholds":[]}})", 4, 33, 63.2857, DeviceClass::Tier2},
        {R"({"androidConfig":{"memory_upper_bound":-2}})", 4, 33, 63.2857, DeviceClass::Tier2},
        {"not json", 4, 33, 63.2857, DeviceClass::Tier2},
    };
    // The class boundaries are inclusive: with the default thresholds 50 and 75, a score of 75 is
    // Tier1, 50 is Tier2 and 45 is Tier3. A refused record loses its good fields as well: the row
    // with a zero bound also gives a GPU coefficient of 1.5, which would add 75 points instead of
    // 20, yet the default score comes out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Record(c.record);
        device->totalMemory = c.memory;
        device->apiLevel = c.api;
        // Built after the record and the knobs are set, so nothing read during construction can
        // belong to the previous row.
        DeviceClassifierAndroid classifier;
        // The default score adds up as 0.4 * 50 = 20 for the GPU, 0.3 * 50 = 15 for memory 4 of 8,
        // and 0.3 * (33 / 35 * 100) = 28.2857 for the API level, 63.2857 together. With the bound
        // at 16, memory 8 and API level 35 it is 20 + 15 + 30 = 65. The tolerance covers the
        // rounded literal and float arithmetic.
        EXPECT_NEAR(classifier.Score(), c.score, 1e-3);
        EXPECT_EQ(classifier.GetDeviceClass(), c.expected);
    }
}

TEST_F(DeviceClassifierTest, TheAndroidLocatorChoosesTheAndroidClassAndTheFacadeKeepsTheScore) {
    using Kovrin::Tamber::Core::Internal::ReflectionHelper;
    const auto locator = ReflectionHelper::CreateAssemblyLocator("Android");
    const Engine::TypeInfo& type = locator->DeviceClassifier();
    // An ASSERT, since the type is used below to create the instance that the facade will hold.
    ASSERT_EQ(type.FullName(), DeviceClassifierAndroid::ClassName);
    EXPECT_EQ(locator->QuickActionManager().FullName(), "Kovrin.Tamber.Tools.Internal.QuickActionManagerAndroid");
    DeviceClassifier::SetInstanceForTesting(type.CreateAs<BaseDeviceClassifier>());

    device->totalMemory = 4;
    device->apiLevel = 33;
    EXPECT_NEAR(DeviceClassifier::Score(), 63.2857, 1e-3);
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Tier2);
    // The score is kept for the run; the thresholds are read afresh.
    device->totalMemory = 8;
    // Under 70 and 80 the kept 63.2857 falls below the lower threshold, so the class moves from
    // Tier2 to Tier3. Had the score been worked out again with memory 8, it would be 78.2857 and
    // the class Tier2, so the last check also depends on the score being kept.
    Record(R"({"androidConfig":{"tier_thresholds":[70,80]}})");
    EXPECT_NEAR(DeviceClassifier::Score(), 63.2857, 1e-3);
    EXPECT_EQ(DeviceClassifier::GetDeviceType(), DeviceClass::Tier3);
}

// The replacement covers each " MC" that follows a space, which is why "Mali-MC4" stays as it is
// while both cores in the T830 name change. Removing the trademark also removes one of the spaces
// around it, so no double space is left in the key.
TEST_F(DeviceClassifierTest, GpuKeyReadsMcAsMpAndDropsTheTrademark) {
    const std::vector<std::pair<GraphicsDevice, std::string>> cases = {
        {{"ARM", "Mali-G76 MC4"}, "ARM Mali-G76 MP4"},
        {{"Qualcomm", "Adreno (TM) 640"}, "Qualcomm Adreno 640"},
        {{"ARM", "Mali-T830 MC2 (TM) MC1"}, "ARM Mali-T830 MP2 MP1"},
        {{"ARM", "Mali-MC4"}, "ARM Mali-MC4"},
        {{"", ""}, " "},
    };
    // The loop's device is a graphics device and hides the fixture's knobs of the same name.
    for (const auto& [device, key] : cases) EXPECT_EQ(GpuKey(device), key) << device.name;

    const std::string tiers = R"({"ARM Mali-G76 MP4": 72.5, "Qualcomm Adreno 640": 80})";
    // The scores can be compared exactly because 72.5, 80 and 50 have exact float values. The
    // lookup uses the cleaned key, so the tiers table must list "MP4" and not the "MC4" the driver
    // reports.
    EXPECT_EQ(DeviceClassifierAndroid::GpuScoreIn(tiers, GpuKey({"ARM", "Mali-G76 MC4"})), 72.5f);
    EXPECT_EQ(DeviceClassifierAndroid::GpuScoreIn(tiers, GpuKey({"Qualcomm", "Adreno (TM) 640"})), 80.0f);
    // A GPU that is not listed and a table that cannot be parsed give the same neutral 50.
    EXPECT_EQ(DeviceClassifierAndroid::GpuScoreIn(tiers, "PowerVR GE8320"), 50.0f);
    EXPECT_EQ(DeviceClassifierAndroid::GpuScoreIn("[1,2", "ARM Mali-G76 MP4"), 50.0f);
}

TEST_F(DeviceClassifierTest, TheRecordReaderKeepsAUsableRecordAndRefusesTheRest) {
    const auto kept = ReadAndroidClassConfig(
        R"({"androidConfig":{"memory_coefficient":0.2,"memory_upper_bound":12,"tier_thresholds":[40,60,90]}})");
    EXPECT_FLOAT_EQ(kept.memoryCoefficient, 0.2f);
    EXPECT_FLOAT_EQ(kept.memoryUpperBound, 12);
    // Three thresholds are accepted, so the list may be longer than the default pair.
    EXPECT_EQ(kept.tierThresholds, (std::vector<float>{40, 60, 90}));
    // The record does not give this coefficient, so it keeps its default: a usable record is laid
    // over the defaults field by field.
    EXPECT_FLOAT_EQ(kept.gpuCoefficient, 0.4f);

    // These cover text that does not parse, a root that is not an object, a bound of zero, a bound
    // given as text and a list with one threshold. The reader answers with the defaults for them
    // and does not throw.
    for (const char* refused : {"", "{", "[]", R"({"androidConfig":{"memory_upper_bound":0}})",
                                R"({"androidConfig":{"memory_upper_bound":"8"}})",
                                R"({"androidConfig":{"tier_thresholds":[1]}})"}) {
        const auto config = ReadAndroidClassConfig(refused);
        EXPECT_FLOAT_EQ(config.memoryUpperBound, 8) << refused;
        EXPECT_EQ(config.tierThresholds, (std::vector<float>{50, 75})) << refused;
        EXPECT_FLOAT_EQ(config.gpuCoefficient, 0.4f) << refused;
    }
}

}  // namespace
}  // namespace AndroidTesting
