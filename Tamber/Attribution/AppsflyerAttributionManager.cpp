/*
 * Passes game events, purchases and ad revenue to the attribution client, and turns the client's
 * conversion payload into a stored record, an analytics event and listener calls. Events logged
 * before EarlyInit sets the ready flag wait in a queue in the state shared through the base class.
 * In the other direction the client calls the callback host, which parses the payload and hands it
 * to the AppsFlyer facade; SetConversionData then takes such a map and drops repeats. EarlyInit
 * has to come before Init, because it prepares the client that Init starts.
 */
#include "Tamber/Attribution/AppsflyerAttributionManager.h"

#include <cctype>
#include <charconv>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Analytics/EventRate.h"
#include "Tamber/Core/AdminMode.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/Store.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Data {

using Core::Log;
using Core::Internal::Tag;
using Engine::PlayerPrefs;
using GameData::Analytics;
using GameData::EventParam;
using GameData::Internal::EventRate;

namespace {

const Engine::TypeRegistrar<AppsFlyerCallbackHost, Engine::Component> callbackHostType{
    "Kovrin.Tamber.Data.AppsFlyerCallbackHost", "Tamber", Engine::TypeFlags::Component};

// The attribution service's standard host of this build.
constexpr const char* StandardHost = "attribution.lexaline.app";

// DefaultName can be overwritten at run time, so a reset of the static state has to put the
// standard host back.
void ResetDefaultHost() { AppsflyerHostData::DefaultName() = StandardHost; }
const Core::StaticStateReset hostReset{&ResetDefaultHost};

// The environment's hook, when set, overrides the build flag. A true result makes both LogEvent
// methods log without sending.
bool IsDebugBuild() {
    const auto& hook = GameData::AnalyticsEnvironment::Current().IsDebugBuild;
    return hook ? hook() : Core::DevelopmentFlag::IsDebug;
}

// Writes a list of key and value pairs instead of one object, so the log keeps the order of the
// parameters and any repeated key.
std::string ParametersJson(const std::vector<EventParam>& parameters) {
    Tools::JsonArray list;
    for (const EventParam& p : parameters) list.emplace_back(Tools::JsonMap{{"key", p.Key}, {"value", p.ToJson()}});
    return Tools::TamberJson::Serialize(Tools::JsonObject(std::move(list)));
}

// A value of the conversion dictionary as an event parameter of the same kind.
EventParam AsParameter(const std::string& key, const Tools::JsonObject& value) {
    // Keeping the kind lets analytics receive a number as a number. A value of none of these four
    // kinds is passed on as the JSON value itself.
    if (value.IsString()) return EventParam(key, value.ToString());
    if (value.IsInteger()) return EventParam(key, value.LongValue());
    if (value.IsFloat()) return EventParam(key, value.DoubleValue());
    if (value.IsBool()) return EventParam(key, value.BoolValue());
    return EventParam(key, value);
}

// The whole text must be a number, read the same way in every locale: "1.25" gives 1.25, while
// "1.25 USD", " 1.25" and an empty text give nothing.
std::optional<double> ParseNumber(const std::string& text) {
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return number;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The local static is built on first use, so static initialisers elsewhere can call this in any
// order. Writing through the reference changes the name only for host records created afterwards.
std::string& AppsflyerHostData::DefaultName() {
    static std::string name = StandardHost;
    return name;
}

// ---- callback host ----

void AppsFlyerCallbackHost::onConversionDataSuccess(const std::string& json) {
    // The client is null until SetClient has run, and a callback before that is dropped. The raw
    // payload is logged before parsing, so it is on record even if parsing fails.
    if (!_client) return;
    _client->Log("onConversionDataSuccess", json);
    GameData::AppsFlyer::SetConversionData(_client->ParseCallbackData(json));
}

// This callback and the two app-open ones below only log; none of them touches the conversion
// data.
void AppsFlyerCallbackHost::onConversionDataFail(const std::string& error) {
    if (_client) _client->Log("onConversionDataFail", error);
}

void AppsFlyerCallbackHost::onAppOpenAttribution(const std::string& data) {
    if (_client) _client->Log("onAppOpenAttribution", data);
}

void AppsFlyerCallbackHost::onAppOpenAttributionFailure(const std::string& error) {
    if (_client) _client->Log("onAppOpenAttributionFailure", error);
}

// ---- adapter ----

AppsflyerAttributionManager::AppsflyerAttributionManager(std::shared_ptr<IAttributionClient> client)
    : _client(std::move(client)) {}

// The handle is weak and does not keep the component alive, so callers must be ready for null.
AppsFlyerCallbackHost* AppsflyerAttributionManager::CallbackHost() const { return _callbackHost.Get(); }

void AppsflyerAttributionManager::SetHost(const AppsflyerHostData& host) { _client->SetHost(host.Prefix, host.Name); }

void AppsflyerAttributionManager::CheckHostData() {
    try {
        const AppsflyerHostData host = Core::RemoteConfigManager::GetJsonClass<AppsflyerHostData>(HOST_KEY, {});
        // Name starts out as DefaultName(), so the record skipped here is one whose name and
        // prefix are both empty; the client then keeps the host it already has.
        if (!host.Name.empty() || !host.Prefix.empty()) SetHost(host);
    } catch (...) {
        SetHost(AppsflyerHostData{});
    }
}

// Meant to run once per start, since each call creates another callback object that outlives scene
// loads.
void AppsflyerAttributionManager::EarlyInit() {
    // 1-2: the host, and again after every successful fetch.
    if (Core::RemoteConfigManager::LastSuccessfulFetchVersion() == Engine::Application::Version()) {
        CheckHostData();
    } else {
        SetHost(AppsflyerHostData{});
    }
    Core::RemoteConfigManager::AddFetchListener(Tools::Listener<bool>::Function::Lambda(
        [](bool success) {
            if (!success) return;
            // The back-end is looked up when the fetch ends instead of being captured, so the
            // listener holds no pointer that could go stale. With a back-end of another type the
            // cast gives null and nothing happens.
            if (auto* self = dynamic_cast<AppsflyerAttributionManager*>(&GameData::AppsFlyer::Backend())) {
                self->CheckHostData();
            }
        },
        "CheckHostData"));
    // 3: the callback host.
    Engine::GameObject* object = Engine::GameObject::Create(Engine::TypeOf<AppsFlyerCallbackHost>().Name());
    AppsFlyerCallbackHost* host = object->AddComponent<AppsFlyerCallbackHost>();
    // The host needs its client before Init hands it over, because a conversion payload reaching a
    // host without a client would be lost.
    host->SetClient(_client);
    Engine::Object::DontDestroyOnLoad(object);
    _callbackHost = host;
    // 4-7: the client.
    _client->SetIsDebug(Core::AdminMode::IsActive());
    const std::shared_ptr<Core::TamberData> settings = Core::TamberData::Instance();
    // Without a settings record the client is initialised with empty keys.
    _client->Init(settings ? settings->AppsflyerDevKey : std::string(), settings ? settings->AppleAppId : std::string(),
                  host);
    _client->EnableTCFDataCollection(true);
    // Has to precede SubmitQueuedObjects: while the flag is false LogEvent only queues, so events
    // replayed through it would land in the queue again.
    State().isInitializedInternal = true;
    // 8: installs from other stores.
    const Core::Store store = Core::ResourceData::GetStore();
    if (store != Core::Store::PlayStore && store != Core::Store::AppStore && store != Core::Store::Arcade) {
        _client->SetOutOfStore(Lower(Core::ToString(store)));
    }
    // 9-12.
    _client->WaitForATTUserAuthorization(TRACKING_AUTHORIZATION_TIMEOUT_SECONDS);
    const std::string id = GetInstallID();
    // With an empty id the flag stays unset, so a later start that does get an id can still report
    // it. The flag is kept in PlayerPrefs and so outlasts a restart.
    if (!id.empty() && !PlayerPrefs::HasKey(DUZ_APPSFLYER_ID_SET)) {
        Analytics::LogEvent("af_id_set", {EventParam("id", id)});
        PlayerPrefs::SetInt(DUZ_APPSFLYER_ID_SET, 1);
    }
    SubmitQueuedObjects();
    // Unlike the event above, the property is set on every run, even when the id is empty.
    Analytics::SetUserProperty("af_id", std::string_view(id));
}

void AppsflyerAttributionManager::Init() { _client->Start(); }

std::string AppsflyerAttributionManager::GetInstallID() { return _client->GetAppsFlyerId(); }

void AppsflyerAttributionManager::LogEvent(const std::string& name) {
    if (!State().isInitializedInternal) {
        // The nullopt keeps an event logged without parameters distinct from one logged with an
        // empty list.
        State().eventQueue.push_back({name, std::nullopt});
        return;
    }
    // The rate check applies when the event is processed, not when it is queued. It also comes
    // before the debug test, so debug builds sample and log like others and differ only in not
    // sending.
    if (!EventRate::CheckAppsflyerEvent(name)) {
        Log::Info(Tag::DATA, "Skipped logging af event " + name + " because of log rate cap.");
        return;
    }
    if (Log::CompareLevel(Core::LogLevel::Info)) Log::Any(Tag::IAP, "AF event is logged: " + name);
    if (!IsDebugBuild()) _client->SendEvent(name, std::nullopt);
}

void AppsflyerAttributionManager::LogEvent(const std::string& name, const Parameters& parameters) {
    if (!State().isInitializedInternal) {
        State().eventQueue.push_back({name, parameters});
        return;
    }
    if (!EventRate::CheckAppsflyerEvent(name)) {
        Log::Info(Tag::DATA, "Skipped logging af event " + name + " because of log rate cap.");
        return;
    }
    std::map<std::string, std::string> values;
    for (const EventParam& p : parameters) {
        // A parameter without a text form is left out of what is sent. If two end up with the same
        // key, emplace keeps the first: a=1 followed by a=2 sends a=1, although the log line shows
        // both.
        auto [key, text] = p.ToAppsflyerParameter();
        if (text) values.emplace(std::move(key), std::move(*text));
    }
    // The level test avoids serialising the parameters when the line would not be logged.
    if (Log::CompareLevel(Core::LogLevel::Info)) {
        Log::Any(Tag::DATA, "AF event is logged: " + name + " (" + ParametersJson(parameters) + ")");
    }
    if (!IsDebugBuild()) _client->SendEvent(name, values);
}

void AppsflyerAttributionManager::LogPurchaseEvent(const std::string& transactionId, const std::string& productName,
                                                   float revenue, const std::string& currency) {
    // Going through LogEvent means a purchase is queued, sampled and held back in debug builds
    // like any other event. The transaction id serves as both receipt id and order id.
    LogEvent("af_purchase", {EventParam("af_revenue", revenue), EventParam("af_currency", currency),
                             EventParam("af_content_id", productName), EventParam("af_quantity", std::int32_t{1}),
                             EventParam("af_receipt_id", transactionId), EventParam("af_order_id", transactionId)});
}

void AppsflyerAttributionManager::LogAdRevenue(const std::string& network, GameData::Mediations mediation,
                                               double revenue, const std::string& currency,
                                               const std::map<std::string, std::string>& extra) {
    // ApplovinMax is also the fallback: a mediation other than Admob or LevelPlay is reported
    // under it, so a new one needs its own line here.
    AttributionMediationNetwork client = AttributionMediationNetwork::ApplovinMax;
    if (mediation == GameData::Mediations::Admob) client = AttributionMediationNetwork::GoogleAdMob;
    if (mediation == GameData::Mediations::LevelPlay) client = AttributionMediationNetwork::IronSource;
    _client->LogAdRevenue(network, client, currency, revenue, extra);
}

void AppsflyerAttributionManager::SetConversionData(const GameData::ConversionMap& map) {
    if (map.empty()) return;
    struct Field {
        const char* key;
        const char* parameter;
        std::string GameData::ConversionData::*text;
    };
    // Each row holds the payload key, the analytics parameter name and the record member for the
    // text. A null member marks the cost per install, which is stored as a number.
    static const Field fields[] = {
        {"campaign", "campaign", &GameData::ConversionData::CampaignName},
        {"af_referrer_uid", "referrer_id", &GameData::ConversionData::ReferrerID},
        {"media_source", "media_source", &GameData::ConversionData::MediaSource},
        {"af_siteid", "site_id", &GameData::ConversionData::SiteId},
        {"retargeting_conversion_type", "retargeting_type", &GameData::ConversionData::RetargetingType},
        {"af_status", "af_status", &GameData::ConversionData::AFStatus},
        {"install_time", "install_time", &GameData::ConversionData::InstallTime},
        {"click_time", "click_time", &GameData::ConversionData::ClickTime},
        {"af_cpi", "cpi", nullptr},
        {"af_channel", "channel", &GameData::ConversionData::Channel},
    };
    GameData::ConversionData record;
    Parameters parameters;
    for (const Field& field : fields) {
        const auto it = map.find(field.key);
        // A key present with a none value counts as absent, so it neither fills the record nor
        // becomes a parameter.
        if (it == map.end() || it->second.IsNone()) continue;
        const std::string text = it->second.ToString();
        if (!field.text) {
            // The cost per install counts only as a number.
            const std::optional<double> cpi = ParseNumber(text);
            // A cost of "0.35" sets CPI to 0.35 and adds the parameter cpi; "n/a" skips this field
            // alone and the rest of the payload still counts.
            if (!cpi) continue;
            record.CPI = *cpi;
            parameters.emplace_back(field.parameter, *cpi);
            continue;
        }
        // The record keeps text while the parameter keeps its kind: a numeric site id 123 is
        // stored as "123" but reported as the integer 123.
        record.*field.text = text;
        parameters.push_back(AsParameter(field.parameter, it->second));
        // This happens before the repeat check below, so a repeated payload sets the user property
        // again.
        if (std::string_view(field.key) == "campaign") Analytics::SetUserProperty("campaign_name", std::string_view(text));
    }
    // A payload with none of the known fields leaves the stored data and the waiting listeners
    // untouched.
    if (parameters.empty()) return;
    const std::string json = Tools::TamberJson::Serialize(record);
    // The saved JSON is compared as text, so any difference in it, including one caused by a
    // changed record layout, counts as new data and is reported.
    if (HasConversionData() && json == GetConversionData()) return;  // reported already
    Shared& s = State();
    // The record is stored before the listeners run, so a listener that reads the shared state
    // sees the new data.
    s.conversionData = record;
    BaseAttributionManager::SetConversionData(json);
    Analytics::LogEvent("af_conversion", parameters);
    // The list is emptied before the calls, so a registered listener is notified once, and one
    // added during the calls goes into the fresh list instead of changing the one being run.
    const ConversionListener listeners = std::exchange(s.onConversionDataReceived, {});
    Tools::Internal::ListenerControlExtensions::SafeInvoke(listeners, record);
}

}  // namespace Kovrin::Tamber::Data
