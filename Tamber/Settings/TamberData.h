#pragma once
// The SDK's build-time configuration of app identity, ad units, SDK keys and analytics thresholds: the built-in
// settings record "TamberData", loaded on first use and kept for the run. The getters pick the value for the running
// platform and the build's store.
//
// The record holds client keys of the services the SDK talks to: none of its values is ever written to a log. The
// web-payment shop secret (RussianStoreSecretKey) does not belong in a client build at all: the shipped record
// leaves it empty, and payments that need it are to be created by a server the shop controls.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Settings/SettingsValues.h"

#define TAMBER_DATA_TEXT_FIELDS(X) \
    X(PublisherName) \
    X(ApplicationName) \
    X(AppleAppId) \
    X(GooglePlayGamesAppId) \
    X(AppsflyerDevKey) \
    X(FacebookClientToken) \
    X(FirebaseAndroidAppId) \
    X(FirebaseIOSAppId) \
    X(FirebaseArcadeAppId) \
    X(ApplovinAndroidBannerAdUnitId) \
    X(ApplovinGalaxyBannerAdUnitId) \
    X(ApplovinIOSBannerAdUnitId) \
    X(ApplovinAndroidBannerABTestAdUnitId) \
    X(ApplovinAndroidBannerMultiMediationAdUnitId) \
    X(ApplovinIOSBannerABTestAdUnitId) \
    X(ApplovinIOSBannerMultiMediationAdUnitId) \
    X(ApplovinAndroidInterstitialAdUnitId) \
    X(ApplovinGalaxyInterstitialAdUnitId) \
    X(ApplovinIOSInterstitialAdUnitId) \
    X(ApplovinAndroidInterstitialABTestAdUnitId) \
    X(ApplovinAndroidInterstitialMultiMediationAdUnitId) \
    X(ApplovinIOSInterstitialABTestAdUnitId) \
    X(ApplovinIOSInterstitialMultiMediationAdUnitId) \
    X(ApplovinAndroidRewardedAdUnitId) \
    X(ApplovinGalaxyRewardedAdUnitId) \
    X(ApplovinIOSRewardedAdUnitId) \
    X(ApplovinAndroidRewardedABTestAdUnitId) \
    X(ApplovinAndroidRewardedMultiMediationAdUnitId) \
    X(ApplovinIOSRewardedABTestAdUnitId) \
    X(ApplovinIOSRewardedMultiMediationAdUnitId) \
    X(AmazonAndroidAppId) \
    X(AmazonIOSAppId) \
    X(AmazonAndroidBannerSlotUUID) \
    X(AmazonAndroidVideoInterstitialSlotUUID) \
    X(AmazonAndroidRewardedSlotUUID) \
    X(AmazonAndroidLPBannerSlotUUID) \
    X(AmazonAndroidLPVideoInterstitialSlotUUID) \
    X(AmazonAndroidLPRewardedSlotUUID) \
    X(AmazonIOSBannerSlotUUID) \
    X(AmazonIOSLeaderSlotUUID) \
    X(AmazonIOSVideoInterstitialSlotUUID) \
    X(AmazonIOSRewardedSlotUUID) \
    X(AmazonIOSLPBannerSlotUUID) \
    X(AmazonIOSLPVideoInterstitialSlotUUID) \
    X(AmazonIOSLPRewardedSlotUUID) \
    X(AdMobAndroidAppId) \
    X(AdMobIOSAppId) \
    X(AdMobAndroidBannerAdUnitId) \
    X(AdMobAndroidBannerMultiMediationAdUnitId) \
    X(AdMobAndroidInterstitialAdUnitId) \
    X(AdMobAndroidInterstitialMultiMediationAdUnitId) \
    X(AdMobAndroidRewardedAdUnitId) \
    X(AdMobAndroidRewardedMultiMediationAdUnitId) \
    X(AdMobIOSBannerAdUnitId) \
    X(AdMobIOSBannerMultiMediationAdUnitId) \
    X(AdMobIOSInterstitialAdUnitId) \
    X(AdMobIOSInterstitialMultiMediationAdUnitId) \
    X(AdMobIOSRewardedAdUnitId) \
    X(AdMobIOSRewardedMultiMediationAdUnitId) \
    X(ApplovinSDKKey) \
    X(MeticaAppID) \
    X(MeticaAPIKey) \
    X(IronsourceMediationKey) \
    X(ZendeskURL) \
    X(ZendeskAppID) \
    X(ZendeskClientID) \
    X(RussianStoreShopID) \
    X(RussianStoreSecretKey) \
    X(EarlyClassRewardedLevels) \
    X(RevenueCatAPIKeyApple) \
    X(RevenueCatAPIKeyGoogle) \
    X(RevenueCatAPIKeyAmazon)

#define TAMBER_DATA_INT_LIST_FIELDS(X) \
    X(AppsflyerInterstitialEventLevels) \
    X(AppsflyerRewardedEventLevels) \
    X(AppsflyerProgressEventLevels) \
    X(AppsflyerDailyProgressEventLevels) \
    X(FacebookInterstitialEventLevels) \
    X(FacebookRewardedEventLevels) \
    X(FacebookProgressEventLevels) \
    X(FirebaseInterstitialEventLevels) \
    X(FirebaseRewardedEventLevels) \
    X(FirebaseProgressEventLevels) \
    X(FirebaseRecurringProgressEventLevels) \
    X(ProgressiveReportLevels)

#define TAMBER_DATA_FLOAT_LIST_FIELDS(X) \
    X(AppsflyerRevenueEventLevels) \
    X(AppsflyerRevenueWithRewardedEventLevels) \
    X(AppsflyerRecurringRevenueEventLevels) \
    X(FacebookRevenueEventLevels) \
    X(FirebaseRevenueEventLevels) \
    X(FirebaseRevenueWithRewardedEventLevels) \
    X(FirebaseRecurringRevenueEventLevels) \
    X(SKAdNetworkRevenueLevels) \
    X(RevenueEqualizerFactors) \
    X(FilteredRevenueEqualizerFactors)

#define TAMBER_DATA_DICT_FIELDS(X) \
    X(AppsflyerEqualizedRevenueEventLevels) \
    X(AppsflyerEqualizedFilteredRevenueEventLevels) \
    X(FirebaseEqualizedRevenueEventLevels) \
    X(FirebaseEqualizedFilteredRevenueEventLevels)

namespace Kovrin::Tamber::Core {

// One of the maker's other apps, for cross-promotion.
struct AppRelatedIds {
    std::string appName;
    std::string iOSbundleId;
    std::string androidBundleId;
    std::string appStoreId;

    template <class V>
    void VisitFields(V& v) {
        v("appName", appName);
        v("iOSbundleId", iOSbundleId);
        v("androidBundleId", androidBundleId);
        v("appStoreId", appStoreId);
    }
};

class TamberData : public SettingsRecord<TamberData> {
public:
    static constexpr const char* ResourceName = "TamberData";
    static constexpr const char* DefaultPrivacyPolicy = "https://lexaline.invalid/privacy";
    // Placeholder support addresses: the help centre's defaults and the built-in fallback recipient.
    static constexpr const char* DefaultSupportMail = "support@lexaline.invalid";
    static constexpr const char* DefaultVipSupportMail = "vip-support@lexaline.invalid";

#define TAMBER_DATA_DECLARE_TEXT(name) std::string name;
#define TAMBER_DATA_DECLARE_INTS(name) std::vector<int> name;
#define TAMBER_DATA_DECLARE_FLOATS(name) std::vector<float> name;
#define TAMBER_DATA_DECLARE_DICT(name) StrFloatDict name;
    TAMBER_DATA_TEXT_FIELDS(TAMBER_DATA_DECLARE_TEXT)
    TAMBER_DATA_INT_LIST_FIELDS(TAMBER_DATA_DECLARE_INTS)
    TAMBER_DATA_FLOAT_LIST_FIELDS(TAMBER_DATA_DECLARE_FLOATS)
    TAMBER_DATA_DICT_FIELDS(TAMBER_DATA_DECLARE_DICT)
#undef TAMBER_DATA_DECLARE_TEXT
#undef TAMBER_DATA_DECLARE_INTS
#undef TAMBER_DATA_DECLARE_FLOATS
#undef TAMBER_DATA_DECLARE_DICT
    std::string PrivacyPolicy = DefaultPrivacyPolicy;
    std::string SupportMail = DefaultSupportMail;
    std::string VipSupportMail = DefaultVipSupportMail;
    // Also read under its former, misspelt name "AmazonAndroidLeaderlSlotUUID".
    std::string AmazonAndroidLeaderSlotUUID;
    std::vector<AppRelatedIds> AllAppRelatedIds;
    float SKAdNetworkIAPRevenueThreshold = 0;
    int SKAdNetworkProgressThreshold = 0;
    bool IsSKANActive = false;
    // Hosts the SDK may send user data to or download from, when a remote value names the address (ServiceUrl.h);
    // the base address of the user-data service used while remote configuration names none.
    std::vector<std::string> AllowedServiceHosts;
    std::string UserDataApiUrl;

    template <class V>
    void VisitFields(V& v) {
#define TAMBER_DATA_VISIT(name) v(#name, name);
        TAMBER_DATA_TEXT_FIELDS(TAMBER_DATA_VISIT)
        TAMBER_DATA_INT_LIST_FIELDS(TAMBER_DATA_VISIT)
        TAMBER_DATA_FLOAT_LIST_FIELDS(TAMBER_DATA_VISIT)
        TAMBER_DATA_DICT_FIELDS(TAMBER_DATA_VISIT)
#undef TAMBER_DATA_VISIT
        v("PrivacyPolicy", PrivacyPolicy);
        v("SupportMail", SupportMail);
        v("VipSupportMail", VipSupportMail);
        v("AmazonAndroidLeaderSlotUUID", AmazonAndroidLeaderSlotUUID, "AmazonAndroidLeaderlSlotUUID");
        v("AllAppRelatedIds", AllAppRelatedIds);
        v("SKAdNetworkIAPRevenueThreshold", SKAdNetworkIAPRevenueThreshold);
        v("SKAdNetworkProgressThreshold", SKAdNetworkProgressThreshold);
        v("IsSKANActive", IsSKANActive);
        v("AllowedServiceHosts", AllowedServiceHosts);
        v("UserDataApiUrl", UserDataApiUrl);
    }

    // AppLovin ad units: the Galaxy unit on Samsung-store Android builds, the Android unit on other Android builds,
    // the iOS unit elsewhere.
    static std::string GetApplovinBannerAdUnit();
    static std::string GetApplovinBannerABTestAdUnit();
    static std::string GetApplovinBannerMultiMediationAdUnit();
    static std::string GetApplovinInterstitialAdUnit();
    static std::vector<std::string> GetApplovinInterstitialABTestAdUnits();
    static std::string GetApplovinInterstitialMultiMediationAdUnit();
    static std::string GetApplovinRewardedAdUnit();
    static std::vector<std::string> GetApplovinRewardedABTestAdUnits();
    static std::string GetApplovinRewardedMultiMediationAdUnit();
    static std::string GetFirebaseAppId();

    // Android field on Android, iOS field elsewhere.
    static std::string GetAmazonAppId();
    static std::string GetAmazonMaxBannerSlotUUID();
    static std::string GetAmazonMaxLeaderSlotUUID();
    static std::string GetAmazonMaxVideoInterstitialSlotUUID();
    static std::string GetAmazonMaxRewardedSlotUUID();
    static std::string GetAmazonLevelPlayBannerSlotUUID();
    static std::string GetAmazonLevelPlayVideoInterstitialSlotUUID();
    static std::string GetAmazonLevelPlayRewardedSlotUUID();
    static std::string GetAdMobBannerAdUnit();
    static std::string GetAdMobBannerMultiMediationAdUnit();
    static std::string GetAdMobInterstitialAdUnit();
    static std::string GetAdMobInterstitialMultiMediationAdUnit();
    static std::string GetAdMobRewardedAdUnit();
    static std::string GetAdMobRewardedMultiMediationAdUnit();

    static std::string GetApplovinSDKKey();
    static std::string GetMeticaAppId();
    static std::string GetMeticaAPIKey();

    // The comma-separated ids, trimmed, empty pieces dropped, in order; empty for an empty or blank text.
    static std::vector<std::string> SplitAdUnits(std::string_view text);
    // The float list stored under the country code in EarlyClassRewardedLevels (a JSON map from country code to a
    // list); none when the text gives no map or the code is absent.
    static std::optional<std::vector<float>> GetEarlyClassRewardedLevels(const std::string& country);
    // Refreshes the full-screen ad configuration and answers its interstitial first-session-skip flag, through the
    // reader the ad flow sets (false while none is set).
    static bool GetFirstSessionSkip();
    static inline bool (*FirstSessionSkipReader)() = nullptr;
    // "group.com." + the first word of PublisherName in lower case + ".tamber".
    static std::string GetAppGroupId();
    // "iCloud.com." + the same word + ".tamber".
    static std::string GetCloudContainerId();
};

}  // namespace Kovrin::Tamber::Core
