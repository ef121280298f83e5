/*
 * Answers which configured id applies to the running build. Each getter fetches the settings
 * record through Require, then picks one of its fields by the platform and, for AppLovin and
 * Firebase, by the store that ResourceData reports. The choice is made anew at each call and
 * nothing is cached here, so a getter follows the record and store as they stand at that moment.
 * Fields holding more than an id, namely comma-separated unit lists and a JSON map of levels, are
 * parsed on the way out, and the Apple container names are built from the publisher's name.
 */
#include "Tamber/Settings/TamberData.h"

#include <cctype>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Core {

namespace {

bool IsAndroid() { return Engine::Application::Platform() == Engine::RuntimePlatform::Android; }
bool IsSamsung() { return ResourceData::GetStore() == Store::Samsung; }

// Galaxy on a Samsung-store Android build, Android on other Android builds, iOS elsewhere.
const std::string& ByStore(const std::string& galaxy, const std::string& android, const std::string& ios) {
    // The platform is tested before the store, so a store of Samsung has no effect off Android:
    // that combination still gives the iOS value.
    if (IsAndroid()) return IsSamsung() ? galaxy : android;
    return ios;
}

// Hands back a reference to one of its arguments, so it must be given strings that outlive the
// call, such as the record's fields. The getters copy the chosen one into their result.
const std::string& ByPlatform(const std::string& android, const std::string& ios) {
    return IsAndroid() ? android : ios;
}

// Wider than a test for a space: ids pasted with line breaks or tabs between them are trimmed as
// well.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The first word of the publisher's name, in lower case.
std::string PublisherWord(const std::string& publisher) {
    // Stops at the first space, so "Blue Fox" gives "blue". A name that is empty or starts with a
    // space gives an empty word.
    std::string word;
    for (char c : publisher) {
        if (c == ' ') break;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char can hold for bytes beyond ASCII.
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word;
}

}  // namespace

std::string TamberData::GetApplovinBannerAdUnit() {
    const TamberData& d = Require();
    return ByStore(d.ApplovinGalaxyBannerAdUnitId, d.ApplovinAndroidBannerAdUnitId, d.ApplovinIOSBannerAdUnitId);
}
std::string TamberData::GetApplovinBannerABTestAdUnit() {
    const TamberData& d = Require();
    // There is one Galaxy banner unit for the plain, A/B test and multi-mediation variants, so a
    // Samsung-store Android build gets the same id from all three getters. Interstitial and
    // rewarded units follow the same pattern.
    return ByStore(d.ApplovinGalaxyBannerAdUnitId, d.ApplovinAndroidBannerABTestAdUnitId,
                   d.ApplovinIOSBannerABTestAdUnitId);
}
std::string TamberData::GetApplovinBannerMultiMediationAdUnit() {
    const TamberData& d = Require();
    return ByStore(d.ApplovinGalaxyBannerAdUnitId, d.ApplovinAndroidBannerMultiMediationAdUnitId,
                   d.ApplovinIOSBannerMultiMediationAdUnitId);
}
std::string TamberData::GetApplovinInterstitialAdUnit() {
    const TamberData& d = Require();
    return ByStore(d.ApplovinGalaxyInterstitialAdUnitId, d.ApplovinAndroidInterstitialAdUnitId,
                   d.ApplovinIOSInterstitialAdUnitId);
}
std::vector<std::string> TamberData::GetApplovinInterstitialABTestAdUnits() {
    const TamberData& d = Require();
    // The A/B test field may list several ids. The Galaxy id goes through the same split, so a
    // single id comes back as a list of one and an unset field as an empty list.
    return SplitAdUnits(ByStore(d.ApplovinGalaxyInterstitialAdUnitId, d.ApplovinAndroidInterstitialABTestAdUnitId,
                                d.ApplovinIOSInterstitialABTestAdUnitId));
}
std::string TamberData::GetApplovinInterstitialMultiMediationAdUnit() {
    const TamberData& d = Require();
    return ByStore(d.ApplovinGalaxyInterstitialAdUnitId, d.ApplovinAndroidInterstitialMultiMediationAdUnitId,
                   d.ApplovinIOSInterstitialMultiMediationAdUnitId);
}
std::string TamberData::GetApplovinRewardedAdUnit() {
    const TamberData& d = Require();
    return ByStore(d.ApplovinGalaxyRewardedAdUnitId, d.ApplovinAndroidRewardedAdUnitId,
                   d.ApplovinIOSRewardedAdUnitId);
}
std::vector<std::string> TamberData::GetApplovinRewardedABTestAdUnits() {
    const TamberData& d = Require();
    return SplitAdUnits(ByStore(d.ApplovinGalaxyRewardedAdUnitId, d.ApplovinAndroidRewardedABTestAdUnitId,
                                d.ApplovinIOSRewardedABTestAdUnitId));
}
std::string TamberData::GetApplovinRewardedMultiMediationAdUnit() {
    const TamberData& d = Require();
    return ByStore(d.ApplovinGalaxyRewardedAdUnitId, d.ApplovinAndroidRewardedMultiMediationAdUnitId,
                   d.ApplovinIOSRewardedMultiMediationAdUnitId);
}
std::string TamberData::GetFirebaseAppId() {
    const TamberData& d = Require();
    // Android has one Firebase app whatever the store. The Arcade store is told apart only on the
    // other platforms, where it has an app id of its own.
    if (IsAndroid()) return d.FirebaseAndroidAppId;
    return ResourceData::GetStore() == Store::Arcade ? d.FirebaseArcadeAppId : d.FirebaseIOSAppId;
}

std::string TamberData::GetAmazonAppId() {
    const TamberData& d = Require();
    return ByPlatform(d.AmazonAndroidAppId, d.AmazonIOSAppId);
}
std::string TamberData::GetAmazonMaxBannerSlotUUID() {
    const TamberData& d = Require();
    return ByPlatform(d.AmazonAndroidBannerSlotUUID, d.AmazonIOSBannerSlotUUID);
}
std::string TamberData::GetAmazonMaxLeaderSlotUUID() {
    const TamberData& d = Require();
    return ByPlatform(d.AmazonAndroidLeaderSlotUUID, d.AmazonIOSLeaderSlotUUID);
}
std::string TamberData::GetAmazonMaxVideoInterstitialSlotUUID() {
    const TamberData& d = Require();
    return ByPlatform(d.AmazonAndroidVideoInterstitialSlotUUID, d.AmazonIOSVideoInterstitialSlotUUID);
}
std::string TamberData::GetAmazonMaxRewardedSlotUUID() {
    const TamberData& d = Require();
    return ByPlatform(d.AmazonAndroidRewardedSlotUUID, d.AmazonIOSRewardedSlotUUID);
}
// The LevelPlay getters read the LP fields, kept apart from the slots of the Max getters above, so
// changing one set leaves the other as it is.
std::string TamberData::GetAmazonLevelPlayBannerSlotUUID() {
    const TamberData& d = Require();
    return ByPlatform(d.AmazonAndroidLPBannerSlotUUID, d.AmazonIOSLPBannerSlotUUID);
}
std::string TamberData::GetAmazonLevelPlayVideoInterstitialSlotUUID() {
    const TamberData& d = Require();
    return ByPlatform(d.AmazonAndroidLPVideoInterstitialSlotUUID, d.AmazonIOSLPVideoInterstitialSlotUUID);
}
std::string TamberData::GetAmazonLevelPlayRewardedSlotUUID() {
    const TamberData& d = Require();
    return ByPlatform(d.AmazonAndroidLPRewardedSlotUUID, d.AmazonIOSLPRewardedSlotUUID);
}
// AdMob has no Galaxy fields: a Samsung-store Android build uses the Android unit here, unlike
// with AppLovin.
std::string TamberData::GetAdMobBannerAdUnit() {
    const TamberData& d = Require();
    return ByPlatform(d.AdMobAndroidBannerAdUnitId, d.AdMobIOSBannerAdUnitId);
}
std::string TamberData::GetAdMobBannerMultiMediationAdUnit() {
    const TamberData& d = Require();
    return ByPlatform(d.AdMobAndroidBannerMultiMediationAdUnitId, d.AdMobIOSBannerMultiMediationAdUnitId);
}
std::string TamberData::GetAdMobInterstitialAdUnit() {
    const TamberData& d = Require();
    return ByPlatform(d.AdMobAndroidInterstitialAdUnitId, d.AdMobIOSInterstitialAdUnitId);
}
std::string TamberData::GetAdMobInterstitialMultiMediationAdUnit() {
    const TamberData& d = Require();
    return ByPlatform(d.AdMobAndroidInterstitialMultiMediationAdUnitId, d.AdMobIOSInterstitialMultiMediationAdUnitId);
}
std::string TamberData::GetAdMobRewardedAdUnit() {
    const TamberData& d = Require();
    return ByPlatform(d.AdMobAndroidRewardedAdUnitId, d.AdMobIOSRewardedAdUnitId);
}
std::string TamberData::GetAdMobRewardedMultiMediationAdUnit() {
    const TamberData& d = Require();
    return ByPlatform(d.AdMobAndroidRewardedMultiMediationAdUnitId, d.AdMobIOSRewardedMultiMediationAdUnitId);
}

std::string TamberData::GetApplovinSDKKey() { return Require().ApplovinSDKKey; }
std::string TamberData::GetMeticaAppId() { return Require().MeticaAppID; }
std::string TamberData::GetMeticaAPIKey() { return Require().MeticaAPIKey; }

std::vector<std::string> TamberData::SplitAdUnits(std::string_view text) {
    std::vector<std::string> units;
    std::size_t start = 0;
    // The bound is inclusive so that the text after the last comma gets its turn even when it is
    // empty. For "a, b," the pieces are "a", " b" and "", which give "a" and "b"; start then
    // passes the size and the loop ends. An empty text makes one pass and adds nothing.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view piece = text.substr(start, comma - start);
        while (!piece.empty() && IsBlank(piece.front())) piece.remove_prefix(1);
        while (!piece.empty() && IsBlank(piece.back())) piece.remove_suffix(1);
        if (!piece.empty()) units.emplace_back(piece);
        start = comma + 1;
    }
    return units;
}

std::optional<std::vector<float>> TamberData::GetEarlyClassRewardedLevels(const std::string& country) {
    const TamberData& d = Require();
    Tools::JsonObject root;
    try {
        // The map is parsed again at each call, so a caller that needs the levels often should
        // keep the result.
        root = Tools::TamberJson::Deserialize(d.EarlyClassRewardedLevels);
    } catch (const Engine::FormatException&) {
        // Text that is not valid JSON counts as having no levels. Exceptions of other types pass
        // on to the caller.
        return std::nullopt;
    }
    if (!root.IsMap()) return std::nullopt;
    const auto& map = root.DictValue();
    auto it = map.find(country);
    // A null stored under the country is treated like a missing code. The lookup is exact, so the
    // letter case of the country has to match the key.
    if (it == map.end() || it->second.IsNone()) return std::nullopt;
    std::vector<float> levels;
    // The order of the JSON list is kept. An empty list gives an empty vector, which callers can
    // tell apart from none.
    for (const Tools::JsonObject& item : it->second.ArrayValue()) levels.push_back(item.FloatValue());
    return levels;
}

// The null test comes first and cuts the expression short, so asking before a reader is set gives
// false instead of a call through a null pointer.
bool TamberData::GetFirstSessionSkip() { return FirstSessionSkipReader && FirstSessionSkipReader(); }

// A publisher named "Blue Fox" gives "group.com.blue.tamber". The name changes with the first word
// of PublisherName, and so does the iCloud container's below.
std::string TamberData::GetAppGroupId() { return "group.com." + PublisherWord(Require().PublisherName) + ".tamber"; }

std::string TamberData::GetCloudContainerId() {
    return "iCloud.com." + PublisherWord(Require().PublisherName) + ".tamber";
}

}  // namespace Kovrin::Tamber::Core
