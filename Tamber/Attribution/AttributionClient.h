#pragma once
// The client interfaces the attribution and social adapters talk to. Their callbacks arrive on the main thread.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::Data {

class AppsFlyerCallbackHost;

// The mediation networks as the attribution client names them.
enum class AttributionMediationNetwork { GoogleAdMob, IronSource, ApplovinMax };

class IAttributionClient {
public:
    virtual ~IAttributionClient() = default;
    virtual void SetHost(const std::string& prefix, const std::string& name) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void Init(const std::string& devKey, const std::string& appleAppId, AppsFlyerCallbackHost* host) = 0;
    virtual void EnableTCFDataCollection(bool enabled) = 0;
    virtual void SetOutOfStore(const std::string& store) = 0;
    virtual void WaitForATTUserAuthorization(int seconds) = 0;
    virtual std::string GetAppsFlyerId() = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const std::optional<std::map<std::string, std::string>>& values) = 0;
    virtual void LogAdRevenue(const std::string& monetizationNetwork, AttributionMediationNetwork mediation,
                              const std::string& currency, double revenue,
                              const std::map<std::string, std::string>& extra) = 0;
    // The client's own log function and its reader of callback JSON.
    virtual void Log(const std::string& method, const std::string& text) = 0;
    virtual GameData::ConversionMap ParseCallbackData(const std::string& json) = 0;
};

// A Graph answer: the result list, the picture's address, the result map and the error text (empty on success).
struct GraphResult {
    std::vector<Tools::JsonObject> resultList;
    std::string picture;
    Tools::JsonMap resultDictionary;
    std::string error;
};

class ISocialClient {
public:
    struct LoginResult {
        bool loggedIn = false;
        std::string userId;  // the access token's user id
    };

    virtual ~ISocialClient() = default;
    virtual bool IsInitialized() = 0;
    virtual void Init(std::function<void()> initComplete, std::function<void(bool shown)> gameShown) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const std::map<std::string, Tools::JsonObject>& parameters) = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> result) = 0;
    virtual void LogOut() = 0;
    virtual void GraphGet(const std::string& path, std::function<void(const GraphResult&)> result) = 0;
};

}  // namespace Kovrin::Tamber::Data
