/*
 * Checks the SDK's settings records, the getters that pick among their fields, the shared UI
 * objects and the back key listener, on a booted engine. The getters read process-wide records,
 * which a test either installs with SetInstance or lets Instance() load from the resource
 * directory. Many answers also depend on the build's platform and store, so those tests call
 * UseStore before they read. As this state outlives a test, the fixture empties it before the
 * engine boots and again when the test ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Settings/BackButtonHelper.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/ScreenShotData.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Startup/Initializer.h"
#include "tests/support/TestDriver.h"

using namespace Kovrin::Tamber::Core;
using ::testing::ElementsAre;
using Engine::RuntimePlatform;

namespace {

// A null instance makes the next Instance() call look the record up again. The callback lists are
// replaced by empty ones because a listener may hold references to locals of a finished test and
// must not run in the next one. The whole BuildInfo is replaced too, so a platform chosen through
// UseStore does not carry over.
void ResetAll() {
    TamberData::SetInstance(nullptr);
    ResourceData::SetInstance(nullptr);
    DeveloperData::SetInstance(nullptr);
    ScreenShotData::SetInstance(nullptr);
    StaticState::ResetAllForTesting();
    BaseCallbackHost::OnUpdate = {};
    BaseCallbackHost::OnAppPause = {};
    BaseCallbackHost::OnAppQuit = {};
    BaseCallbackHost::OnAppFocus = {};
    Initializer::IsDebug = false;
    Engine::BuildInfo::Current() = Engine::BuildInfo{};
}

class SettingsTest : public ::testing::Test {
protected:
    // The driver member already exists when this body runs, but it is not booted yet. The state is
    // emptied and both scenes are registered before Boot starts the engine.
    SettingsTest() {
        ResetAll();
        Engine::SceneManager::RegisterScene("A", [](const Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("B", [](const Engine::Scene&) {});
        driver.Boot();
    }
    // A destructor's body runs before the members are destroyed, so the state is emptied while the
    // driver still exists.
    ~SettingsTest() override { ResetAll(); }

    // Installs a new ResourceData with default values apart from the store, so switches set on an
    // earlier record are dropped. The TamberData instance is left alone, which lets one set of ids
    // be read under several stores in turn.
    void UseStore(RuntimePlatform platform, Store store) {
        Engine::BuildInfo::Current().platform = platform;
        auto resources = std::make_shared<ResourceData>();
        resources->BuildStore = store;
        ResourceData::SetInstance(resources);
    }

    Engine::Testing::TestDriver driver;
};

TEST_F(SettingsTest, ShippedRecordsLoadWithTheirValues) {
    auto tamber = TamberData::Instance();
    auto resources = ResourceData::Instance();
    auto developer = DeveloperData::Instance();
    auto screenshots = ScreenShotData::Instance();
    ASSERT_TRUE(tamber && resources && developer && screenshots);
    EXPECT_EQ(TamberData::Instance(), tamber) << "kept for the run";

    EXPECT_EQ(tamber->PrivacyPolicy, TamberData::DefaultPrivacyPolicy);
    EXPECT_TRUE(tamber->RussianStoreSecretKey.empty()) << "the web-payment shop secret is not shipped";
    EXPECT_EQ(resources->Canvas.Name, UIElements::CanvasTemplateName);
    EXPECT_EQ(resources->BuildStore, Store::PlayStore) << "the desktop build buys through the simulated store";
    EXPECT_TRUE(resources->AdsAvailable && resources->IAPAvailable && resources->AnalyticsAvailable);
    EXPECT_EQ(resources->Environment, ProjectEnvironment::Dev);
    EXPECT_TRUE(developer->DateTimeAPIAutoRequest);
    EXPECT_FALSE(developer->UserIdentificationManual.Android);
    EXPECT_EQ(screenshots->MenuSceneName, "MainMenu") << "the screenshot tool names this game's scenes";
    EXPECT_EQ(screenshots->GameSceneName, "Gameplay");
    EXPECT_FLOAT_EQ(screenshots->ReloadTime, 0.5f);
}

TEST_F(SettingsTest, MissingResourceReadsAsNoneAndIsTriedAgain) {
    Engine::Testing::TempDir folder;
    // Empties the instances again so that the reads below go to the second driver's folder, which
    // holds no records yet.
    ResetAll();
    Engine::Testing::TestDriver::Options options;
    options.resourceDirectory = folder.String();
    Engine::Testing::TestDriver empty(options);
    empty.Boot();
    EXPECT_EQ(ScreenShotData::Instance(), nullptr);
    // A getter that needs a missing record throws, while Instance() itself answers null. Code that
    // can run without the record has to test Instance() first.
    EXPECT_THROW(TamberData::GetApplovinSDKKey(), Engine::NullReferenceException);

    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Instance() reads the file. The whole number 2 is also a valid text for the float field.
    std::ofstream(folder.Path() / "ScreenShotData.json") << R"({"MenuSceneName": "Title", "ReloadTime": 2})";
    auto record = ScreenShotData::Instance();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->MenuSceneName, "Title");
    EXPECT_FLOAT_EQ(record->ReloadTime, 2.0f);
    EXPECT_EQ(record->GameSceneName, "Game") << "fields the text does not mention keep their defaults";
    EXPECT_FLOAT_EQ(record->SecondsBeforeScreenShot, 3.0f);
}

TEST_F(SettingsTest, RecordTextsAndFormerNames) {
    // The misspelt Amazon key is a former name that still fills today's field. The other entries
    // cover the shapes a record can hold: number lists, a map by country, a flag and a list of
    // objects.
    auto data = TamberData::FromText(R"({
        "PublisherName": "Kovrin Games", "AmazonAndroidLeaderlSlotUUID": "leader-old",
        "AppsflyerInterstitialEventLevels": [1, 5, 10], "FirebaseRevenueEventLevels": [0.5, 1.25],
        "AppsflyerEqualizedRevenueEventLevels": {"US": 1.5}, "IsSKANActive": true,
        "AllAppRelatedIds": [{"appName": "Other", "appStoreId": "42"}]
    })");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->AmazonAndroidLeaderSlotUUID, "leader-old");
    EXPECT_THAT(data->AppsflyerInterstitialEventLevels, ElementsAre(1, 5, 10));
    EXPECT_THAT(data->FirebaseRevenueEventLevels, ElementsAre(0.5f, 1.25f));
    EXPECT_FLOAT_EQ(data->AppsflyerEqualizedRevenueEventLevels.at("US"), 1.5f);
    EXPECT_TRUE(data->IsSKANActive);
    ASSERT_EQ(data->AllAppRelatedIds.size(), 1u);
    EXPECT_EQ(data->AllAppRelatedIds[0].appStoreId, "42");
    EXPECT_EQ(data->PrivacyPolicy, TamberData::DefaultPrivacyPolicy);

    // The current name wins even though the former one comes later in the text, so the order of
    // the keys does not decide the value.
    auto both = TamberData::FromText(
        R"({"AmazonAndroidLeaderSlotUUID": "new", "AmazonAndroidLeaderlSlotUUID": "old"})");
    EXPECT_EQ(both->AmazonAndroidLeaderSlotUUID, "new");
    // A well-formed text whose root is a list is refused in the same way as one that breaks off,
    // so callers must check the result for null.
    EXPECT_EQ(TamberData::FromText("[1, 2]"), nullptr);
    EXPECT_EQ(TamberData::FromText("{\"a\": [1,"), nullptr) << "a broken text is no record";
}

TEST_F(SettingsTest, SplitAdUnits) {
    // The text is cut at its five commas into six pieces, each piece is trimmed, and the three
    // left blank are dropped, which leaves a1, b2 and c3 in their order.
    EXPECT_THAT(TamberData::SplitAdUnits("  a1 , b2,, ,c3 ,"), ElementsAre("a1", "b2", "c3"));
    EXPECT_TRUE(TamberData::SplitAdUnits("").empty());
    EXPECT_TRUE(TamberData::SplitAdUnits("   ").empty());
    EXPECT_THAT(TamberData::SplitAdUnits("only"), ElementsAre("only"));
}

TEST_F(SettingsTest, GettersPickByPlatformAndStore) {
    // Every field gets a different value, so a getter that reads the wrong one shows up in the
    // result.
    auto data = std::make_shared<TamberData>();
    data->ApplovinGalaxyBannerAdUnitId = "galaxy-banner";
    data->ApplovinAndroidBannerAdUnitId = "android-banner";
    data->ApplovinAndroidBannerABTestAdUnitId = "android-banner-ab";
    data->ApplovinAndroidBannerMultiMediationAdUnitId = "android-banner-mm";
    data->ApplovinIOSBannerAdUnitId = "ios-banner";
    data->ApplovinGalaxyInterstitialAdUnitId = "g1, g2";
    data->ApplovinAndroidInterstitialABTestAdUnitId = "a1,a2";
    data->ApplovinIOSInterstitialABTestAdUnitId = "i1";
    data->FirebaseAndroidAppId = "fb-android";
    data->FirebaseIOSAppId = "fb-ios";
    data->FirebaseArcadeAppId = "fb-arcade";
    data->AmazonAndroidAppId = "amazon-android";
    data->AmazonIOSAppId = "amazon-ios";
    TamberData::SetInstance(data);

    // For the Samsung store the plain, A/B test and multi-mediation banner getters all answer the
    // single Galaxy unit. The interstitial text "g1, g2" comes back as two ids without the space.
    UseStore(RuntimePlatform::Android, Store::Samsung);
    EXPECT_EQ(TamberData::GetApplovinBannerAdUnit(), "galaxy-banner");
    EXPECT_EQ(TamberData::GetApplovinBannerABTestAdUnit(), "galaxy-banner");
    EXPECT_EQ(TamberData::GetApplovinBannerMultiMediationAdUnit(), "galaxy-banner");
    EXPECT_THAT(TamberData::GetApplovinInterstitialABTestAdUnits(), ElementsAre("g1", "g2"));
    EXPECT_EQ(TamberData::GetAmazonAppId(), "amazon-android") << "no store test";
    EXPECT_EQ(TamberData::GetFirebaseAppId(), "fb-android");

    // Only the store changes here, and the A/B test and multi-mediation getters now read their own
    // Android fields.
    UseStore(RuntimePlatform::Android, Store::PlayStore);
    EXPECT_EQ(TamberData::GetApplovinBannerABTestAdUnit(), "android-banner-ab");
    EXPECT_EQ(TamberData::GetApplovinBannerMultiMediationAdUnit(), "android-banner-mm");
    EXPECT_THAT(TamberData::GetApplovinInterstitialABTestAdUnits(), ElementsAre("a1", "a2"));

    // Linux is not Android, so the iOS fields answer: they serve as the fall-back for other
    // platforms too, not just for iPhone.
    UseStore(RuntimePlatform::LinuxPlayer, Store::Unknown);
    EXPECT_EQ(TamberData::GetApplovinBannerAdUnit(), "ios-banner");
    EXPECT_THAT(TamberData::GetApplovinInterstitialABTestAdUnits(), ElementsAre("i1"));
    EXPECT_EQ(TamberData::GetAmazonAppId(), "amazon-ios");
    EXPECT_EQ(TamberData::GetFirebaseAppId(), "fb-ios");
    // The Arcade store takes precedence over the iOS id, which would otherwise be the answer on
    // this platform.
    UseStore(RuntimePlatform::IPhonePlayer, Store::Arcade);
    EXPECT_EQ(TamberData::GetFirebaseAppId(), "fb-arcade");
}

TEST_F(SettingsTest, StoreAndSwitches) {
    UseStore(RuntimePlatform::Android, Store::Huawei);
    EXPECT_EQ(ResourceData::GetStore(), Store::Huawei);
    // An unknown build store answers the install source; a Linux build is installed by no store.
    UseStore(RuntimePlatform::LinuxPlayer, Store::Unknown);
    EXPECT_EQ(ResourceData::GetStore(), Store::Unknown);

    // The store name is matched although its case differs from the enumerator's, and the
    // environment is given by number. IAPAvailable is not mentioned, so it keeps its default of
    // true, as checked below.
    auto resources = ResourceData::FromText(R"({"BuildStore": "samsung", "AdsAvailable": false, "Environment": 2})");
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources->BuildStore, Store::Samsung);
    EXPECT_EQ(resources->Environment, ProjectEnvironment::Prod);
    ResourceData::SetInstance(resources);
    EXPECT_FALSE(ResourceData::IsAdsAvailable());
    EXPECT_TRUE(ResourceData::IsIAPAvailable());
    // A number stands for the enumerator's value, so 3 gives Samsung. An unknown name gives
    // Unknown and does not make the whole record fail.
    EXPECT_EQ(ResourceData::FromText(R"({"BuildStore": 3})")->BuildStore, Store::Samsung);
    EXPECT_EQ(ResourceData::FromText(R"({"BuildStore": "Nowhere"})")->BuildStore, Store::Unknown);
    EXPECT_EQ(ToString(Store::RuStore), "RuStore");
}

TEST_F(SettingsTest, DerivedIdsAndEarlyClassLevels) {
    auto data = std::make_shared<TamberData>();
    data->PublisherName = "Kovrin Games Studio";
    data->EarlyClassRewardedLevels = R"({"US": [1, 2.5], "DE": []})";
    TamberData::SetInstance(data);
    EXPECT_EQ(TamberData::GetAppGroupId(), "group.com.kovrin.tamber");
    EXPECT_EQ(TamberData::GetCloudContainerId(), "iCloud.com.kovrin.tamber");

    // Three answers must be kept apart: levels for a listed country, an empty list for a country
    // listed without levels, and no value at all for a country that is not listed.
    EXPECT_THAT(*TamberData::GetEarlyClassRewardedLevels("US"), ElementsAre(1.0f, 2.5f));
    EXPECT_TRUE(TamberData::GetEarlyClassRewardedLevels("DE")->empty());
    EXPECT_FALSE(TamberData::GetEarlyClassRewardedLevels("FR").has_value());
    // The installed record is changed through the shared pointer, and the next call follows the
    // new text instead of the levels found before. A list at the root has no countries, so there
    // is no value.
    data->EarlyClassRewardedLevels = "[1, 2]";
    EXPECT_FALSE(TamberData::GetEarlyClassRewardedLevels("US").has_value());
    data->EarlyClassRewardedLevels = "";
    EXPECT_FALSE(TamberData::GetEarlyClassRewardedLevels("US").has_value());
}

TEST_F(SettingsTest, KeysAreNeverLogged) {
    // The capture starts before the record is parsed, so lines written while parsing, installing
    // or reading the keys would all be seen.
    Engine::LogCapture log;
    auto data = TamberData::FromText(
        R"({"ApplovinSDKKey": "sdk-key-7f3a", "MeticaAPIKey": "metica-key-19c2", "RussianStoreSecretKey": "shop-secret-55"})");
    TamberData::SetInstance(data);
    EXPECT_EQ(TamberData::GetApplovinSDKKey(), "sdk-key-7f3a");
    EXPECT_EQ(TamberData::GetMeticaAPIKey(), "metica-key-19c2");
    // The third key is not read through a getter here, so its check covers parsing and installing
    // only.
    for (const char* secret : {"sdk-key-7f3a", "metica-key-19c2", "shop-secret-55"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
}

TEST_F(SettingsTest, LanguageDict) {
    ScreenShotData data;
    data.LanguageKeys = {"en", "de", "en", "fr"};
    data.LanguageValues = {"English", "Deutsch", "English (US)"};  // one short: "fr" has no text
    // Keys and texts are paired by position up to the shorter list. Four keys and three texts make
    // three pairs, and the two for "en" share one entry, hence a size of 2.
    const auto dict = data.LanguageDict();
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at("en"), "English (US)") << "a repeated key keeps the later text";
    EXPECT_EQ(dict.at("de"), "Deutsch");
    EXPECT_EQ(dict.count("fr"), 0u);
}

TEST_F(SettingsTest, CanvasObjectsAreMadeOnceAndAgainWhenDestroyed) {
    UIElements::RegisterBuiltInTemplates();
    int made = 0;
    // The counter tells an object that was made from one that was merely returned again.
    Engine::Resources::RegisterTemplate("TamberAdminPanel", [&](Engine::GameObject* parent) {
        ++made;
        return Engine::GameObject::Create("AdminPanel", parent);
    });
    Engine::GameObject* canvas = UIElements::CanvasTransform();
    ASSERT_NE(canvas, nullptr);
    // The canvas lives in the persistent scene, which is why loading scene B further down leaves
    // it in place.
    EXPECT_EQ(canvas->SceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(UIElements::CanvasTransform(), canvas);

    // The first read makes the panel under the canvas and leaves it switched off, so whoever wants
    // to show it has to activate it.
    Engine::GameObject* panel = UIElements::AdminPanel();
    EXPECT_EQ(panel->Parent(), canvas);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(UIElements::AdminPanel(), panel);
    EXPECT_EQ(made, 1);

    Engine::SceneManager::LoadScene("B");
    driver.Step();
    EXPECT_EQ(UIElements::CanvasTransform(), canvas) << "the canvas survives scene loads";

    // The old pointer must not be used after this. The counter proves that a new panel was made;
    // comparing addresses would not, as a new object may get the old one's address.
    Engine::Object::DestroyImmediate(panel);
    EXPECT_NE(UIElements::AdminPanel(), nullptr);
    EXPECT_EQ(made, 2) << "a destroyed object is made again at the next read";
    EXPECT_THROW(UIElements::HeaderArea(), Engine::ArgumentException) << "no template of that name";
}

TEST_F(SettingsTest, CustomLoadingBlockerWithOrWithoutItsOwnCanvas) {
    UIElements::RegisterBuiltInTemplates();
    Engine::Resources::RegisterTemplate("PlainBlocker", [](Engine::GameObject* parent) {
        return Engine::GameObject::Create("PlainBlocker", parent);
    });
    Engine::Resources::RegisterTemplate("CanvasBlocker", [](Engine::GameObject* parent) {
        Engine::GameObject* o = Engine::GameObject::Create("CanvasBlocker", parent);
        // This component marks a blocker that brings its own canvas, and LoadingBlocker then
        // leaves it without a parent instead of placing it under the shared canvas.
        o->AddComponent<OwnCanvas>();
        return o;
    });
    auto developer = std::make_shared<DeveloperData>();
    developer->CustomLoadingBlocker.Name = "PlainBlocker";
    DeveloperData::SetInstance(developer);
    EXPECT_EQ(UIElements::LoadingBlocker()->Parent(), UIElements::CanvasTransform());

    // Forgets the blocker already made, so that the next read follows the new name. The registered
    // templates stay, since CanvasBlocker is still found afterwards.
    UIElements::ResetForTesting();
    developer->CustomLoadingBlocker.Name = "CanvasBlocker";
    EXPECT_EQ(UIElements::LoadingBlocker()->Parent(), nullptr);
}

TEST_F(SettingsTest, BackButtonListener) {
    std::vector<std::string> calls;
    UseStore(RuntimePlatform::LinuxPlayer, Store::PlayStore);
    BackButtonHelper::SetBackButtonListener(BackButtonHelper::Action::Lambda([&] { calls.push_back("first"); }));
    // A second listener replaces the first instead of joining it: the update list keeps one entry,
    // and the key press below reaches "second" alone.
    BackButtonHelper::SetBackButtonListener(BackButtonHelper::Action::Lambda([&] { calls.push_back("second"); }));
    EXPECT_TRUE(BackButtonHelper::IsListening());
    EXPECT_EQ(BaseCallbackHost::OnUpdate.Count(), 1u) << "one per-frame check";
    driver.Step();
    EXPECT_TRUE(calls.empty());
    driver.KeyDown(Engine::KeyCode::Escape);
    driver.Step();
    driver.Step();  // held, not went down again
    EXPECT_THAT(calls, ElementsAre("second"));

    // Clearing also takes the per-frame check off the update list, not just the listener.
    BackButtonHelper::Clear();
    EXPECT_FALSE(BackButtonHelper::IsListening());
    EXPECT_EQ(BaseCallbackHost::OnUpdate.Count(), 0u);

    // The platform is still Linux, so it is the store that decides here. The listener is turned
    // down without an error, and callers can ask IsListening to find out.
    UseStore(RuntimePlatform::LinuxPlayer, Store::AppStore);
    BackButtonHelper::SetBackButtonListener(BackButtonHelper::Action::Lambda([&] { calls.push_back("ios"); }));
    EXPECT_FALSE(BackButtonHelper::IsListening()) << "App Store builds have no back key";
}

}  // namespace
