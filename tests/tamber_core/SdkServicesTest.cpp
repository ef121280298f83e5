/*
 * Checks static services by writing their shared state directly and reading it back through their
 * public calls: stored configuration text, the resource instance, the build flags and an ad
 * listener. Because that state is process-wide, a test depends on it being emptied around it,
 * which the fixture and the clean-up lines here do together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Ads/AdCallbacks.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/Core/AdminMode.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Core;
using Kovrin::Tamber::Monetization::AdCallbacks;
namespace Tools = Kovrin::Tamber::Tools;

class SdkServicesTest : public Testing::SdkTest {};

// The initial values 5 and 2 differ from the default record 7 and 9 used below, so a result shows
// where each field came from.
struct Params {
    int interval = 5;
    int retries = 2;
    TAMBER_JSON_RECORD(Params, TAMBER_JSON_FIELD(interval), TAMBER_JSON_FIELD(retries))
};

TEST_F(SdkServicesTest, RemoteConfigurationAnswersStoredRecordsOrTheDefault) {
    RemoteConfigManager::Init();  // the build's back-end settles its fetch at once, as failed
    ASSERT_TRUE(RemoteConfigManager::FetchStatus.has_value());  // the start-up hold does not wait for a fetch
    EXPECT_FALSE(*RemoteConfigManager::FetchStatus);

    struct Case {
        const char* text;  // null: the key has no value
        int interval;
        int retries;
    };
    const Case cases[] = {
        {nullptr, 7, 9},                 // no value: the default record
        {"{\"interval\":2}", 2, 2},    // a read leaves unmentioned fields at their initial values
        {"null", 7, 9},                  // reads as nothing
        {"{\"interval\":", 7, 9},      // fails to read
    };
    for (const Case& c : cases) {
        // Emptied first so that the null case really has no value under the key.
        RemoteConfigManager::Values.clear();
        if (c.text) RemoteConfigManager::Values["DUZ_test"] = c.text;
        // For the text holding only interval 2 the result is 2 and 2: retries keeps the initial 2
        // of Params, not the 9 of the default, which is used only as a whole record.
        const Params params = RemoteConfigManager::GetJsonClass<Params>("DUZ_test", Params{7, 9});
        EXPECT_EQ(params.interval, c.interval) << (c.text ? c.text : "(none)");
        EXPECT_EQ(params.retries, c.retries) << (c.text ? c.text : "(none)");
    }
    RemoteConfigManager::Values.clear();
}

TEST_F(SdkServicesTest, TheInstallSourceIsTheBuildStore) {
    for (Store store : {Store::Unknown, Store::PlayStore, Store::Samsung}) {
        auto resources = std::make_shared<ResourceData>();
        resources->BuildStore = store;
        ResourceData::SetInstance(resources);
        EXPECT_EQ(Tools::NativeData::InstallSource(), store) << static_cast<int>(store);
        EXPECT_EQ(ResourceData::GetStore(), store) << static_cast<int>(store);
    }
    // Drops the instance so that the last store tried does not remain set.
    ResourceData::SetInstance(nullptr);
}

// Whatever is stored, the editor and a development build are in admin mode.
TEST_F(SdkServicesTest, AdminModeIsOnInTheEditorAndInDevelopmentBuilds) {
    struct Case {
        bool editor;
        bool debug;
        bool active;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        Engine::BuildInfo::Current().isEditor = c.editor;
        Initializer::IsDebug = c.debug;
        EXPECT_EQ(AdminMode::IsActive(), c.active) << c.editor << c.debug;
    }
}

TEST_F(SdkServicesTest, RecordingStandInsRecordAndAreResetTogether) {
    float revenue = 0;
    AdCallbacks::AddPersistentRewardedAdLoadListener(
        AdCallbacks::RevenueListener::Function::Lambda([&](float r) { revenue = r; }, "OnLoaded"));
    AdCallbacks::RaiseRewardedAdLoaded(0.25f);
    EXPECT_FLOAT_EQ(revenue, 0.25f);

    // The listener was added as persistent and is not removed by hand, so the reset alone must
    // drop it: the second raise with 1.0 leaves revenue at 0.25.
    StaticState::ResetAllForTesting();
    AdCallbacks::RaiseRewardedAdLoaded(1.0f);
    EXPECT_FLOAT_EQ(revenue, 0.25f);
}

}  // namespace
