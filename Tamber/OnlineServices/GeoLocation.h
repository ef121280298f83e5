#pragma once
// The player's country from the device's public address, asked of an IP-geolocation web service. The last good
// answer is stored in the preferences ("DUZ.LatestConfidentGeoLocation", "...Region" and the refresh stamp
// "DUZ.GeoLocationRefresh", the device's local time as a packed 64-bit date value, "0" for never). It is fresh for
// 7 days, when it stands for this run's answer, and confident for 30. Without a live or fresh answer the country is
// "US".
//
// A lookup waits, frame by frame, for the network, then sends one GET through the engine's HTTP requests and reads
// the answer in a main-thread routine. The request has a time-out (a setting) and only a 2xx answer is read; the
// access key never appears in the log, and goes in a header when the settings name one, else in the query.
//
//   GeoLocation::RequestCountryCodeAsync(ENGINE_CALLBACK(this, Consent, OnCountry));   // called back within 4 s
//   if (GeoLocation::IsConfident()) Use(GeoLocation::GetLocationData().CountryCode);
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <string>

#include "Engine/Core/DateTime.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/OnlineServices/GeoLocationAnswer.h"

namespace Engine {
class Routine;
}

namespace Kovrin::Tamber::Tools {

// Where and how the service is asked.
struct GeoLocationSettings {
    // The environment variables that replace BaseAddress and AccessKey at start-up when set.
    static constexpr const char* BaseAddressVariable = "LEXALINE_GEOLOCATION_URL";
    static constexpr const char* AccessKeyVariable = "LEXALINE_GEOLOCATION_KEY";

    // The service's base address; the request adds "/json/?fields=..." to it. Empty (the default, as no service is
    // chosen): a lookup ends at once, with no request and no name look-up.
    std::string BaseAddress;
    // The service's access key (empty: none is sent).
    std::string AccessKey;
    // The header the service reads the key from; empty: the key goes in the query as "&key=<key>".
    std::string KeyHeader;
    // How long one request may take; zero or less: no limit.
    std::chrono::milliseconds RequestTimeout{10000};
};

class GeoLocation {
public:
    static constexpr const char* GEOLOCATION_LATEST_KEY = "DUZ.LatestConfidentGeoLocation";
    static constexpr const char* GEOLOCATION_LATEST_REGION_KEY = "DUZ.LatestConfidentGeoLocationRegion";
    static constexpr const char* GEOLOCATION_REFRESH_KEY = "DUZ.GeoLocationRefresh";
    static constexpr const char* COUNTRY_DATA_FIELD_ID = "2121734";
    static constexpr const char* PROXY_DATA_FIELD_ID = "131072";
    static constexpr const char* MOBILE_DATA_FIELD_ID = "65536";

    using LocationCallback = Listener<const LocationData&>::Function;
    using BoolCallback = Listener<bool>::Function;

    // Known (live or fresh): calls back at once. Else starts a lookup unless one runs, and calls back, guarded, with
    // GetLocationData() when it ends or after `timeout` seconds of unscaled frame time.
    static void RequestCountryCodeAsync(const LocationCallback& callback, int timeout = 4);
    // This run's answer; else a fresh stored one (which becomes this run's); else {"US", "", "", not IP based}.
    static LocationData GetLocationData();
    // The last good answer is less than 7 days old (device clock).
    static bool IsFresh();
    // The last good answer is less than 30 days old (device clock).
    static bool IsConfident();
    static bool IsRequesting() { return _isRequesting; }
    static bool IsRequestingProxy() { return _isRequestingProxy; }
    static bool IsRequestingMobileData() { return _isRequestingMobileData; }
    static const LocationData& SessionLocation() { return _sessionLocation; }

    // One-question lookups: every callback given while one runs waits for it; all get the same answer (false when
    // the lookup fails).
    static void IsUsingProxyAsync(const BoolCallback& callback);
    static void IsUsingMobileDataAsync(const BoolCallback& callback);

    static GeoLocationSettings& Settings();

    // Empty session, no lookup running, callbacks dropped, no service address: a test reaches only the server it
    // starts and configures itself.
    static void ResetForTesting();

private:
    struct Question;
    static Question& ProxyQuestion();
    static Question& MobileDataQuestion();

    static Engine::Routine Request(std::uint64_t run);
    static Engine::Routine InvokeCallback(LocationCallback callback, int timeout, std::uint64_t run);
    static Engine::Routine RequestField(Question& question, std::uint64_t run);
    static void Ask(Question& question, const BoolCallback& callback);
    static void AddGeoLocation(const std::string& countryCode, const std::string& region);
    static std::string GetLastValidCountry();
    static std::string GetLastValidRegion();
    static Engine::DateTime GetLastRefreshTime();
    static void SetLastRefreshTime();
    static bool StoredWithin(int days);

    static inline LocationData _sessionLocation;
    static inline bool _isRequesting = false;
    static inline bool _isRequestingProxy = false;
    static inline bool _isRequestingMobileData = false;
};

}  // namespace Kovrin::Tamber::Tools
