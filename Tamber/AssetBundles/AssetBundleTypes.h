#pragma once
// The data of the remote asset bundles: the remote record "DUZ_asset_bundle" (AssetBundleConfig), one record per
// downloaded bundle (BundleData, stored in the "Hashtable" entry of domain "DUZ.AssetBundle") and the result kinds
// of the download reports (RequestResult).

#include <map>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Engine/Http/HttpRequest.h"
#include "Tamber/Json/JsonAttributes.h"

namespace Kovrin::Tamber::Tools {

enum class RequestResult : int {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4,
    UnknownError = 5,
};

// A web request's outcome as a result kind (a time-out is a connection error).
RequestResult ToRequestResult(Engine::HttpResult::Status status);

struct AssetBundleConfig {
    std::string ServerURL;
    int RefreshInterval = 7;  // days
    int RefreshLimit = 14;    // days
    int ExpirationTime = 30;  // days
    int ForceRefreshHash = 0;
    std::map<std::string, std::string> CountryServerURLMapping;  // lower-case country code -> base address

    TAMBER_JSON_RECORD(AssetBundleConfig, TAMBER_JSON_FIELD(ServerURL, JsonAlias("server_url")),
                       TAMBER_JSON_FIELD(RefreshInterval, JsonAlias("refresh_interval")),
                       TAMBER_JSON_FIELD(RefreshLimit, JsonAlias("refresh_limit")),
                       TAMBER_JSON_FIELD(ExpirationTime, JsonAlias("expiration_time")),
                       TAMBER_JSON_FIELD(ForceRefreshHash, JsonAlias("force_refresh_hash")),
                       TAMBER_JSON_FIELD(CountryServerURLMapping, JsonAlias("country_server_url_map")))
};

namespace Internal {

struct BundleData {
    std::string Hash;
    Engine::DateTime LastUsage;
    Engine::DateTime LastRefresh;
    bool IsPersistent = false;

    BundleData() = default;
    BundleData(std::string hash, Engine::DateTime lastUsage, Engine::DateTime lastRefresh, bool isPersistent = false)
        : Hash(std::move(hash)), LastUsage(lastUsage), LastRefresh(lastRefresh), IsPersistent(isPersistent) {}
    // From the fields of the older text form: hash, last use and last refresh as yyyyMMdd, "true"/"false" (any case).
    BundleData(const std::string& hash, const std::string& lastUsage, const std::string& lastRefresh,
               const std::string& isPersistent);

    // Hash|yyyyMMdd|yyyyMMdd|true or false.
    std::string ToString() const;
    BundleData Clone() const { return *this; }

    TAMBER_JSON_RECORD(BundleData, TAMBER_JSON_FIELD(Hash, JsonAlias("h")),
                       TAMBER_JSON_FIELD(LastUsage, JsonAlias("u"), JsonDate("yyyyMMdd")),
                       TAMBER_JSON_FIELD(LastRefresh, JsonAlias("r"), JsonDate("yyyyMMdd")),
                       TAMBER_JSON_FIELD(IsPersistent, JsonAlias("p"), JsonIgnoreIfDefaultValue(false)))
};

}  // namespace Internal

}  // namespace Kovrin::Tamber::Tools
