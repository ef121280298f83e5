#pragma once
// The attribution back-end over the attribution client (IAttributionClient), with the callback host the client
// reports to and the host record of remote configuration.
//
// EarlyInit (the late start-up phase), in this order: the service host (from "DUZ_appsflyer_host" only when the
// last successful remote-config fetch was made by this app version, else the default record), a fetch listener that
// applies the remote host again after every successful fetch, the callback host on a new engine object kept across
// scene loads, the client's debug logging (on in admin mode), the client's start-up with the developer key and the
// Apple app id of the settings record, the IAB TCF data collection, the ready flag, the out-of-store mark (the
// build store's name in lower case, except for PlayStore, AppStore and Arcade), a wait of up to 60 s for the
// tracking authorisation, "af_id_set" {id} once per installation, the replay of the queued events, and the
// analytics user property "af_id". Init (after consent) starts the client.
//
// Events wait in the base's queue until EarlyInit; then they are sampled (EventRate), logged, and, outside debug
// builds, sent. Ad revenue is never queued or sampled and is also sent in debug builds. A conversion payload becomes
// a ConversionData record; the same record twice is reported once ("af_conversion", the listeners).
// Main thread only.

#include <map>
#include <memory>
#include <string>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Attribution/AttributionClient.h"
#include "Tamber/Json/JsonAttributes.h"

namespace Kovrin::Tamber::Data {

// The attribution service's host. The default name is a setting (DefaultName), overridable.
struct AppsflyerHostData {
    std::string Prefix;
    std::string Name = DefaultName();

    static std::string& DefaultName();

    TAMBER_JSON_RECORD(AppsflyerHostData, TAMBER_JSON_FIELD(Prefix, Tools::JsonAlias("prefix")),
                       TAMBER_JSON_FIELD(Name, Tools::JsonAlias("name")))
};

// The component the attribution client calls back with text payloads.
class AppsFlyerCallbackHost : public Engine::Component {
public:
    // The conversion payload: logged through the client, read with its parser and handed to AppsFlyer.
    void onConversionDataSuccess(const std::string& json);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& data);
    void onAppOpenAttributionFailure(const std::string& error);

    void SetClient(std::shared_ptr<IAttributionClient> client) { _client = std::move(client); }

private:
    std::shared_ptr<IAttributionClient> _client;
};

class AppsflyerAttributionManager : public GameData::Internal::BaseAttributionManager {
public:
    static constexpr const char* DUZ_APPSFLYER_ID_SET = "DUZ.Appsflyer.IdSet";
    static constexpr const char* HOST_KEY = "DUZ_appsflyer_host";
    static constexpr int TRACKING_AUTHORIZATION_TIMEOUT_SECONDS = 60;

    explicit AppsflyerAttributionManager(std::shared_ptr<IAttributionClient> client);

    void EarlyInit() override;
    void Init() override;
    std::string GetInstallID() override;
    void SetConversionData(const GameData::ConversionMap& map) override;
    void LogPurchaseEvent(const std::string& transactionId, const std::string& productName, float revenue,
                          const std::string& currency) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;
    void LogAdRevenue(const std::string& network, GameData::Mediations mediation, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& extra) override;

    // Applies the host of "DUZ_appsflyer_host" when it names one; an unreadable record applies the default host.
    void CheckHostData();
    AppsFlyerCallbackHost* CallbackHost() const;

private:
    void SetHost(const AppsflyerHostData& host);

    std::shared_ptr<IAttributionClient> _client;
    Engine::WeakHandle<AppsFlyerCallbackHost> _callbackHost;
};

}  // namespace Kovrin::Tamber::Data
