#pragma once
// The attribution facade (AppsFlyer) and the social app-events facade (FacebookSDK), with their back-end bases and
// placeholders. Each facade makes its back-end at the first call of any member (the factory installed with
// InstallBackend, else its placeholder) and keeps it for the run; the service adapters live in a module above the
// analytics and are installed by the start-up (tests install fakes the same way).
//
// Attribution: until the adapter's EarlyInit has configured its client, attribution events wait in a queue of the
// base (memory only) and are replayed by SubmitQueuedObjects. The conversion record reported by the service is kept
// as JSON text in the preference "DUZ.Appsflyer.Conversion"; conversion listeners added once a record is stored are
// called at once (guarded) and not kept; the others are called once, when a new record arrives, and dropped.
//
//   AppsFlyer::LogAdRevenue("network", Mediations::Max, 0.002, "USD", {{"ad_unit", "banner"}});
//   AppsFlyer::AddConversionListener(ENGINE_CALLBACK(this, Classes, OnConversion));
//
// Social: app events and the ad-revenue impression "AdImpression"; login, logout, profile and friends are offered.
// Everything runs on the main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Analytics/EventParam.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Json/JsonAttributes.h"
#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::GameData {

// The ad-mediation networks an ad-revenue record names.
enum class Mediations { Max = 0, LevelPlay = 1, Admob = 2 };

// Where the installation came from, as the attribution service reports it. Fields at their default are left out of
// the JSON text.
struct ConversionData {
    std::string ReferrerID;
    std::string CampaignName;
    std::string MediaSource;
    std::string SiteId;
    std::string RetargetingType;
    std::string Agency;
    std::string AFStatus;
    std::string InstallTime;
    std::string ClickTime;
    double CPI = 0.0;
    std::string Channel;

    TAMBER_JSON_RECORD(ConversionData,
                       TAMBER_JSON_FIELD(ReferrerID, Tools::JsonAlias("ref"), Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(CampaignName, Tools::JsonAlias("cp"), Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(MediaSource, Tools::JsonAlias("ms"), Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(SiteId, Tools::JsonAlias("st"), Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(RetargetingType, Tools::JsonAlias("rt"),
                                         Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(Agency, Tools::JsonAlias("ag"), Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(AFStatus, Tools::JsonAlias("s"), Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(InstallTime, Tools::JsonAlias("int"), Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(ClickTime, Tools::JsonAlias("clt"), Tools::JsonIgnoreIfDefaultValue("")),
                       TAMBER_JSON_FIELD(CPI, Tools::JsonAlias("cpi"), Tools::JsonIgnoreIfDefaultValue(0.0)),
                       TAMBER_JSON_FIELD(Channel, Tools::JsonAlias("ch"), Tools::JsonIgnoreIfDefaultValue("")))
};

// The conversion dictionary as the service's parser gives it: key -> JSON value.
using ConversionMap = Tools::JsonMap;

namespace Internal {

class BaseAttributionManager {
public:
    using Parameters = std::vector<EventParam>;
    using ConversionListener = Tools::Listener<const ConversionData&>;
    static constexpr const char* DUZ_CONVERSION_DATA = "DUZ.Appsflyer.Conversion";

    virtual ~BaseAttributionManager() = default;

    virtual void EarlyInit() = 0;
    virtual void Init() = 0;
    virtual std::string GetInstallID() = 0;
    // An empty map changes nothing.
    virtual void SetConversionData(const ConversionMap& map) = 0;
    virtual void LogPurchaseEvent(const std::string& transactionId, const std::string& productName, float revenue,
                                  const std::string& currency) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void LogAdRevenue(const std::string& network, Mediations mediation, double revenue,
                              const std::string& currency, const std::map<std::string, std::string>& extra) = 0;

    // True once the adapter's EarlyInit has configured its client.
    static bool IsInitialized();
    // The cached record; read from the stored text on first use (an empty record when none is stored).
    static const ConversionData& GetConversionRecord();
    // Stored record: called at once, guarded, and not kept; otherwise kept until a record arrives.
    static void AddConversionDataListener(const ConversionListener::Function& callback);
    // Nothing once a record is stored.
    static void RemoveConversionListener(const ConversionListener::Function& callback);
    // Replays the queued events, front to back.
    void SubmitQueuedObjects();
    // The preference "DUZ.Appsflyer.Conversion".
    static void SetConversionData(const std::string& text);
    static std::string GetConversionData();
    static bool HasConversionData();

    static void ResetForTesting();

protected:
    struct QueuedEvent {
        std::string name;
        std::optional<Parameters> parameters;
    };
    struct Shared {
        bool isInitializedInternal = false;
        std::deque<QueuedEvent> eventQueue;
        ConversionListener onConversionDataReceived;
        std::optional<ConversionData> conversionData;
    };
    static Shared& State();
};

// The back-end of a build without the attribution client: logs that it cannot.
class AttributionManagerPlaceholder : public BaseAttributionManager {
public:
    void EarlyInit() override {}
    void Init() override {}
    std::string GetInstallID() override { return ""; }
    void SetConversionData(const ConversionMap&) override { State().conversionData.reset(); }
    void LogPurchaseEvent(const std::string&, const std::string&, float, const std::string&) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Parameters&) override { LogEvent(name); }
    void LogAdRevenue(const std::string&, Mediations, double, const std::string&,
                      const std::map<std::string, std::string>&) override;
};

}  // namespace Internal

class AppsFlyer {
public:
    using Factory = std::function<std::unique_ptr<Internal::BaseAttributionManager>()>;
    static constexpr const char* DUZ_CONVERSION_DATA = Internal::BaseAttributionManager::DUZ_CONVERSION_DATA;

    // The back-end factory; takes effect when no back-end has been made yet.
    static void InstallBackend(Factory factory) { _factory = std::move(factory); }
    static Internal::BaseAttributionManager& Backend();

    static void EarlyInit() { Backend().EarlyInit(); }
    static void Init() { Backend().Init(); }
    static std::string GetInstallID() { return Backend().GetInstallID(); }
    static void SetConversionData(const ConversionMap& map) { Backend().SetConversionData(map); }
    static void LogPurchaseEvent(const std::string& transactionId, const std::string& productName, float revenue,
                                 const std::string& currency) {
        Backend().LogPurchaseEvent(transactionId, productName, revenue, currency);
    }
    static void LogEvent(std::string_view name) { Backend().LogEvent(std::string(name)); }
    static void LogEvent(std::string_view name, const std::vector<EventParam>& parameters) {
        Backend().LogEvent(std::string(name), parameters);
    }
    static void LogAdRevenue(const std::string& network, Mediations mediation, double revenue,
                             const std::string& currency, const std::map<std::string, std::string>& extra = {}) {
        Backend().LogAdRevenue(network, mediation, revenue, currency, extra);
    }
    static const GameData::ConversionData& GetConversionRecord() {
        Backend();
        return Internal::BaseAttributionManager::GetConversionRecord();
    }
    static void AddConversionListener(const Internal::BaseAttributionManager::ConversionListener::Function& callback) {
        Backend();
        Internal::BaseAttributionManager::AddConversionDataListener(callback);
    }
    static void RemoveConversionListener(
        const Internal::BaseAttributionManager::ConversionListener::Function& callback) {
        Internal::BaseAttributionManager::RemoveConversionListener(callback);
    }
    static void SetConversionData(const std::string& text) { Internal::BaseAttributionManager::SetConversionData(text); }
    static std::string GetConversionData() { return Internal::BaseAttributionManager::GetConversionData(); }
    static bool HasConversionData() { return Internal::BaseAttributionManager::HasConversionData(); }

    static void ResetForTesting();

private:
    static inline Factory _factory;
    static inline std::unique_ptr<Internal::BaseAttributionManager> _instance;
};

// ---- social app events ----

enum class FacebookLoginFlags { None = 0, FriendList = 1 };
enum class FacebookLoginStatus { Succeeded = 1, Failed = -1, AlreadyLoggedIn = 0 };

struct FacebookFriendData {
    std::string Id;
    std::string Name;
    std::string PictureUrl;
    TAMBER_JSON_RECORD(FacebookFriendData, TAMBER_JSON_FIELD(Id), TAMBER_JSON_FIELD(Name),
                       TAMBER_JSON_FIELD(PictureUrl))
};

namespace Internal {

class BaseFacebookManager {
public:
    using LoginCallback = std::function<void(const std::optional<std::string>& userId)>;
    using LogoutCallback = std::function<void()>;
    // The profile answer: the result list and the picture's address (empty when none).
    using ProfileCallback = std::function<void(const std::vector<Tools::JsonObject>& results,
                                               const std::string& picture)>;
    using FriendListCallback = std::function<void(const std::vector<FacebookFriendData>& friends)>;

    virtual ~BaseFacebookManager() = default;

    virtual void Init() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogIAPEvent(const std::string& name, float revenue, const std::string& currency) = 0;
    virtual void LogAdImpression(float revenue) = 0;
    virtual void Login(FacebookLoginFlags flags, LoginCallback callback) = 0;
    virtual void Login(LoginCallback callback) = 0;
    virtual void Logout(LogoutCallback callback) = 0;
    virtual void GetUserNameAndPicture(ProfileCallback callback) = 0;
    virtual void GetFriendList(FriendListCallback callback) = 0;
    virtual bool IsLoggedIn() = 0;
    virtual bool IsInitialized() = 0;

protected:
    LoginCallback _LoginCallback;
};

// The back-end of a build without the social client.
class FacebookManagerPlaceholder : public BaseFacebookManager {
public:
    void Init() override {}
    void LogEvent(const std::string& name) override;
    void LogIAPEvent(const std::string& name, float, const std::string&) override { LogEvent(name); }
    void LogAdImpression(float revenue) override;
    void Login(FacebookLoginFlags flags, LoginCallback callback) override;
    void Login(LoginCallback callback) override { Login(FacebookLoginFlags::None, std::move(callback)); }
    void Logout(LogoutCallback callback) override;
    // Not offered without the client: throws.
    void GetUserNameAndPicture(ProfileCallback callback) override;
    void GetFriendList(FriendListCallback callback) override;
    bool IsLoggedIn() override { return false; }
    bool IsInitialized() override { return false; }
};

}  // namespace Internal

class FacebookSDK {
public:
    using Factory = std::function<std::unique_ptr<Internal::BaseFacebookManager>()>;
    using Base = Internal::BaseFacebookManager;

    static void InstallBackend(Factory factory) { _factory = std::move(factory); }
    static Base& Backend();

    // (The login flags of a start are not used, so there is one form, which the start-up step can name.)
    static void Init() { Backend().Init(); }
    static void LogEvent(std::string_view name) { Backend().LogEvent(std::string(name)); }
    static void LogIAPEvent(const std::string& name, float price, const std::string& currency) {
        Backend().LogIAPEvent(name, price, currency);
    }
    static void LogAdImpression(float revenue) { Backend().LogAdImpression(revenue); }
    static void Login(Base::LoginCallback callback) { Backend().Login(std::move(callback)); }
    static void Login(FacebookLoginFlags flags, Base::LoginCallback callback) {
        Backend().Login(flags, std::move(callback));
    }
    static void Logout(Base::LogoutCallback callback) { Backend().Logout(std::move(callback)); }
    static void GetUserNameAndPicture(Base::ProfileCallback callback) {
        Backend().GetUserNameAndPicture(std::move(callback));
    }
    static void GetFriendList(Base::FriendListCallback callback) { Backend().GetFriendList(std::move(callback)); }
    static bool IsLoggedIn() { return Backend().IsLoggedIn(); }
    static bool IsInitialized() { return Backend().IsInitialized(); }

    static void ResetForTesting();

private:
    static inline Factory _factory;
    static inline std::unique_ptr<Base> _instance;
};

}  // namespace Kovrin::Tamber::GameData
