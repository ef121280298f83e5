// The attribution adapter: the early set-up's steps in order with the host choice and the out-of-store mark, the
// queued events, the installation's id event, conversions, the debug-build rules and ad revenue.

#include <gtest/gtest.h>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "tests/tamber_attribution/AttributionFixture.h"

namespace {

using namespace AttributionTesting;
using Kovrin::Tamber::Core::BaseRemoteConfigManager;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Kovrin::Tamber::GameData::ConversionData;
using Kovrin::Tamber::GameData::ConversionMap;
using Kovrin::Tamber::GameData::Mediations;
using Kovrin::Tamber::Tools::JsonObject;
using ConversionFunction = Kovrin::Tamber::Tools::Listener<const ConversionData&>::Function;

TEST_F(AttributionTest, EarlyInitRunsItsStepsInOrderAndReplaysTheQueuedEvents) {
    // The stored fetch version equals the app version, which is what lets the remote host through
    // below.
    Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, "3.1");
    RemoteConfigManager::Values["DUZ_appsflyer_host"] = R"({"prefix":"p","name":"remote.example.invalid"})";
    SetStore(Store::Amazon);
    // One event with a parameter and one without, both logged before set-up, show that the queue
    // keeps the order and the absence of values: the second comes out later as "af:plain" with no
    // brackets.
    AppsFlyer::LogEvent("early", {EventParam("n", std::int32_t{1})});
    AppsFlyer::LogEvent("plain");
    EXPECT_TRUE(sent.empty());

    AppsFlyer::EarlyInit();
    // The order is what is being checked: host and debug mode precede init, the consent, store and
    // wait settings follow it, and the queued events go last, once the client is fully configured.
    EXPECT_EQ(sent, (Strings{"host:p/remote.example.invalid", "debug:off", "init:dev,apple,host", "tcf:on",
                             "out-of-store:amazon", "att-wait:60", "af:early(n=1;)", "af:plain"}));
    EXPECT_EQ(analytics, (Strings{"event:af_id_set(id=af-123456)", "prop:af_id=af-123456"}));
    EXPECT_TRUE(AppsFlyer::Backend().IsInitialized());
    Engine::GameObject* host = Engine::GameObject::Find("AppsFlyerCallbackHost");
    ASSERT_NE(host, nullptr);
    // The component found through the object's name must be the very one the adapter holds, so
    // both ways lead to a single host.
    EXPECT_EQ(host->GetComponent<AppsFlyerCallbackHost>(), Adapter().CallbackHost());

    AppsFlyer::Init();
    // Starting belongs to Init: "start" is absent from the full list checked after EarlyInit.
    EXPECT_EQ(sent.back(), "start");
}

TEST_F(AttributionTest, TheRemoteHostCountsOnlyWhenTheLastSuccessfulFetchWasThisVersion) {
    RemoteConfigManager::Values["DUZ_appsflyer_host"] = R"({"prefix":"p","name":"remote.example.invalid"})";
    // Against app version 3.1, a fetch stored as 3.0 is stale and gives the built-in host with an
    // empty prefix; one stored as 3.1 gives the remote prefix and name.
    const struct {
        const char* fetchedVersion;
        const char* host;
    } cases[] = {{"3.0", "host:/attribution.lexaline.app"}, {"3.1", "host:p/remote.example.invalid"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fetchedVersion);
        sent.clear();
        // Without this, listeners left by the first round could answer the fetch at the end as
        // well, and the single host line expected there would appear twice.
        BaseRemoteConfigManager::OnFetchCompleted = {};  // one early set-up per run
        AppsFlyer::ResetForTesting();
        AppsFlyer::InstallBackend([this] { return std::make_unique<AppsflyerAttributionManager>(client); });
        Engine::PlayerPrefs::SetString(BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, c.fetchedVersion);
        AppsFlyer::EarlyInit();
        EXPECT_EQ(sent.front(), c.host);
    }
    // A later successful fetch applies the remote host again.
    sent.clear();
    RemoteConfigManager::CompleteFetch(true);
    // The exact list shows that a fetch repeats the host call alone, not the rest of the set-up.
    EXPECT_EQ(sent, Strings{"host:p/remote.example.invalid"});
}

TEST_F(AttributionTest, OnlyStoresOutsideTheMainOnesAreMarkedOutOfStore) {
    // A null mark means that no out-of-store line may appear. An unknown store is marked like any
    // other outside store.
    const struct {
        Store store;
        const char* mark;
    } cases[] = {{Store::PlayStore, nullptr},    {Store::AppStore, nullptr}, {Store::Arcade, nullptr},
                 {Store::Amazon, "amazon"},      {Store::Huawei, "huawei"},  {Store::Unknown, "unknown"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Kovrin::Tamber::Core::ToString(c.store));
        sent.clear();
        // Each round needs a new adapter, because the mark is sent during the early set-up. The
        // store must therefore be in place before EarlyInit is called.
        AppsFlyer::ResetForTesting();
        AppsFlyer::InstallBackend([this] { return std::make_unique<AppsflyerAttributionManager>(client); });
        SetStore(c.store);
        AppsFlyer::EarlyInit();
        Strings marks;
        for (const auto& line : sent) {
            if (line.rfind("out-of-store:", 0) == 0) marks.push_back(line);
        }
        // Comparing the whole filtered list, not just searching it, also catches a mark that is
        // sent twice.
        EXPECT_EQ(marks, c.mark ? Strings{std::string("out-of-store:") + c.mark} : Strings{});
    }
}

TEST_F(AttributionTest, TheIdEventGoesOutOncePerInstallationAndTheIdPropertyAtEveryStart) {
    AppsFlyer::EarlyInit();
    // The reset drops the adapter but leaves PlayerPrefs alone, so the stored flag carries over as
    // it would between two launches.
    AppsFlyer::ResetForTesting();  // the next run of the same installation
    AppsFlyer::InstallBackend([this] { return std::make_unique<AppsflyerAttributionManager>(client); });
    AppsFlyer::EarlyInit();
    // The first run gives the event and the property; the second finds the flag at 1 and gives the
    // property alone.
    EXPECT_EQ(analytics, (Strings{"event:af_id_set(id=af-123456)", "prop:af_id=af-123456", "prop:af_id=af-123456"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AppsflyerAttributionManager::DUZ_APPSFLYER_ID_SET, 0), 1);
}

TEST_F(AttributionTest, AConversionIsReportedOnceAndStoredForLaterRuns) {
    int heard = 0;
    // Registered before any conversion is known, so this listener has to wait for the payload.
    AppsFlyer::AddConversionListener(ConversionFunction::Lambda([&heard](const ConversionData&) { ++heard; }, "L"));
    AppsFlyer::EarlyInit();
    analytics.clear();
    // The cost arrives as the text "0.35" and must come out as a number. The key "unrelated" must
    // show up neither in the event nor in the stored record.
    const char* payload = R"({"campaign":"spring","media_source":"web","af_cpi":"0.35","af_status":"Non-organic",
                             "unrelated":"x"})";
    Adapter().CallbackHost()->onConversionDataSuccess(payload);
    Adapter().CallbackHost()->onConversionDataSuccess(payload);  // the same payload again: no new event

    EXPECT_EQ(analytics.front(), "prop:campaign_name=spring");
    Strings events;
    for (const auto& line : analytics) {
        if (line.rfind("event:", 0) == 0) events.push_back(line);
    }
    // The event has its own fixed order: af_cpi stands before af_status in the payload, yet cpi
    // closes the event. The list holds one entry although the payload came twice.
    EXPECT_EQ(events, Strings{"event:af_conversion(campaign=spring,media_source=web,af_status=Non-organic,cpi=0.35)"});
    EXPECT_EQ(heard, 1);
    // The record is stored under short keys, and the cost is written without quotes because it has
    // been converted.
    EXPECT_EQ(AppsFlyer::GetConversionData(), R"({"cp":"spring","ms":"web","s":"Non-organic","cpi":0.35})");
    EXPECT_DOUBLE_EQ(AppsFlyer::GetConversionRecord().CPI, 0.35);

    // A later run: a new listener hears the stored record at once and is not kept.
    AppsFlyer::ResetForTesting();
    AppsFlyer::InstallBackend([this] { return std::make_unique<AppsflyerAttributionManager>(client); });
    std::string campaign;
    AppsFlyer::AddConversionListener(ConversionFunction::Lambda(
        [&campaign](const ConversionData& record) { campaign += record.CampaignName; }, "Later"));
    // EarlyInit has not run yet in this second run, so the value can only come from the stored
    // record.
    EXPECT_EQ(campaign, "spring");
    AppsFlyer::EarlyInit();
    Adapter().SetConversionData(ConversionMap{{"campaign", JsonObject("summer")}});
    // The listener appends to the string, so a second call would leave "springsummer" here.
    EXPECT_EQ(campaign, "spring");
}

TEST_F(AttributionTest, ANonNumericCostIsIgnoredAndAMapWithoutKnownKeysChangesNothing) {
    AppsFlyer::EarlyInit();
    analytics.clear();
    // The cost is not a number and the other key is unknown, so nothing usable remains: no event
    // goes out and no record is stored.
    Adapter().SetConversionData(ConversionMap{{"af_cpi", JsonObject("free")}, {"other", JsonObject("x")}});
    EXPECT_TRUE(analytics.empty());
    EXPECT_FALSE(AppsFlyer::HasConversionData());
    // One known key is enough to make a conversion. The unusable cost is left out of both the
    // event and the record instead of being written as zero.
    Adapter().SetConversionData(ConversionMap{{"af_cpi", JsonObject("free")}, {"af_channel", JsonObject("c")}});
    EXPECT_EQ(analytics, Strings{"event:af_conversion(channel=c)"});
    EXPECT_EQ(AppsFlyer::GetConversionData(), R"({"ch":"c"})");
}

TEST_F(AttributionTest, ADebugBuildSendsNoEventsButStillSendsAdRevenue) {
    // Set before EarlyInit, so the whole set-up already runs as a debug build; its lines are then
    // cleared away.
    debugBuild = true;
    AppsFlyer::EarlyInit();
    sent.clear();
    AppsFlyer::LogEvent("level_reached_5");
    AppsFlyer::LogPurchaseEvent("t-1", "coin_pack_small", 1.99f, "EUR");
    AppsFlyer::LogAdRevenue("network-a", Mediations::Max, 0.002, "USD", {{"ad_unit", "banner"}});
    AppsFlyer::LogAdRevenue("network-b", Mediations::Admob, 0.5, "USD");
    AppsFlyer::LogAdRevenue("network-c", Mediations::LevelPlay, 1.0, "USD");
    // The second field is the client's enum number, so the three calls pin the mapping: Admob 0,
    // LevelPlay 1, Max 2. The last field counts the extra values: 1 for the call with "ad_unit", 0
    // for those without. The event and the purchase leave no line.
    EXPECT_EQ(sent, (Strings{"revenue:network-a,2,USD,0.002,1", "revenue:network-b,0,USD,0.5,0",
                             "revenue:network-c,1,USD,1,0"}));
}

TEST_F(AttributionTest, APurchaseIsOneSampledEventWithItsFixedKeys) {
    AppsFlyer::EarlyInit();
    sent.clear();
    AppsFlyer::LogPurchaseEvent("t-1", "coin_pack_small", 1.99f, "EUR");
    // The transaction id fills both the order id and the receipt id, and the quantity is fixed at
    // 1. The price is a float, yet it must read "1.99" and not its widened form, 1.9900000095.
    EXPECT_EQ(sent, Strings{"af:af_purchase(af_content_id=coin_pack_small;af_currency=EUR;af_order_id=t-1;"
                            "af_quantity=1;af_receipt_id=t-1;af_revenue=1.99;)"});
}

}  // namespace
