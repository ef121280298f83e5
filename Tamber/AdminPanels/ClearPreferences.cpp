/*
 * Clears the player's preferences down to a fixed keep-list, then deletes the persistent data.
 * PreferenceKeepList holds the fixed names, KeptPreferenceKeys adds the names that depend on the
 * stored subscriptions, and ClearPreferencesExceptKept deletes whatever is not in that set. Keys
 * are compared as whole strings, so a new entry that must survive the clear has to be listed under
 * the exact name it is written with.
 */
#include "Tamber/AdminPanels/ClearPreferences.h"

#include <algorithm>

#include "Tamber/CloudSync/CloudSyncConfig.h"
#include "Tamber/Persistence/PersistentData.h"

namespace Kovrin::Tamber::Admin {

namespace {

// Appends in the order texts, integers, decimals, which callers of PreferenceKeepList may rely on;
// a new key belongs in the group of its kind. The clear itself looks at the key alone and ignores
// the kind.
std::vector<KeptPref> BuildKeepList() {
    std::vector<KeptPref> list;
    const auto add = [&](PrefKind kind, std::initializer_list<const char*> keys) {
        for (const char* key : keys) list.push_back({key, kind});
    };
    // Spells out indexed entries, since a prefix alone would keep nothing: a count of 7 gives
    // "DUZ.SessionLength.0" to "DUZ.SessionLength.6".
    const auto numbered = [&](PrefKind kind, const std::string& prefix, int count) {
        for (int i = 0; i < count; ++i) list.push_back({prefix + std::to_string(i), kind});
    };
    add(PrefKind::Text,
        {"DUZ.AssetBundle.Hashtable", "DUZ.AssetBundle.Uncleared", "DUZ.AssetBundle.InvalidateHash",
         "DUZ.AssetBundle.PersistentBundles", "DUZ.LatestConfidentGeoLocation", "DUZ.LatestConfidentGeoLocationRegion",
         "DUZ.GeoLocationRefresh", "DUZ.UserId", "GameVersion", "DUZ.MissedInterstitialData",
         "DUZ.WatchedInterstitialData", "IABConsent_SubjectToGDPR", "IABConsent_ConsentString", "DUZ.ConsentedIDFA",
         "DUZ.LastIDFA", "IABUSPrivacy_String", "DUZ.LatestMediation", "DUZ.FlowECPM.Banner", "DUZ.FlowECPM.Inter",
         "DUZ.FlowECPM.Rewarded", "DUZ.FlowTime.Banner", "DUZ.FlowTime.Inter", "DUZ.FlowTime.Rewarded",
         "DUZ.FlowFillData.Banner", "DUZ.FlowFillData.Inter", "DUZ.FlowFillData.Rewarded", "DUZ.Subscriptions",
         "DUZ.IAP.LastPurchase", "DUZ.IAP.SessionVelocity", "DUZ.ExpiredSubscriptions", "DUZ.UserProperties",
         "DUZ.ExtraProperties", "DUZ.SKAdNetworkTotalRevenue", "DUZ.RemoteConfig.LastFetched",
         "DUZ.LastSuccessfulFetchVersion", "DUZ.UserClass.Days", "DUZ.UserClass.Revenue"});
    numbered(PrefKind::Text, "DUZ.SessionLength.", 7);
    numbered(PrefKind::Text, "DUZ.AvgSessionStart.", 7);
    add(PrefKind::Text,
        {"DUZ.OlderSessionDateTime", "DUZ.LastSessionDateTime", "DUZ.AppKillDateTime", "DUZ.FirstOpen",
         "DUZ.Session.LastScene", "DUZ.ScreenResolution", "DUZ.Version.First", "DUZ.TempNoAds", "DUZ.TmpPro",
         "DUZ.FBID", "DUZ.Admin", "DUZ.FullyErasedAdmin", "Tamber.Admin.RemoteConfig", "Tamber.Admin.ForceMediation",
         "DUZ.Version.Last", "DUZ.UserIdentification.ID", "DUZ.SuperUser.ButtonPosition", "DUZ.Appsflyer.Conversion",
         "DUZ.Localization.Language", "DUZ.Banner.MaxWaterfallTest", "DUZ.Inter.MaxWaterfallTest",
         "DUZ.Rewarded.MaxWaterfallTest", "DUZ.ChangedUserData", "DUZ.LastDataChange", "DUZ.LastDeviceChange"});
    add(PrefKind::Int,
        {"DUZ.AssetBundle.RefreshHash", "TBP.GDPRStatus", "DUZ.IAP.PurchaseCount", "DUZ.SKAdNetworkProgress",
         "DUZ.SKAdConversionValue", "DUZ.Session.FirstLevel", "DUZ.Session.SpikeCount", "DUZ.UserClass.Class",
         "DUZ.UserClass.EarlyClass", "DUZ.SessionCount", "DUZ.ActiveDayCount", "DUZ.LastUserDay", "DUZ.Group",
         "DUZ.Progress", "DUZ.NoAds", "DUZ.Pro", "Tamber.Admin.ForcedAds", "DUZ.UserIdentification.Verified",
         "DUZ.Appsflyer.IdSet", "DUZ.Performance.SpikeCount", "DUZ.Privacy.InfoPopupSeen", "DUZ.TCF.ShowCount"});
    // The per-format names come from the shared AdFormatKeys helper instead of being typed here,
    // so they follow any change made there.
    for (const std::string& key : Core::AdFormatKeys("DUZ.ImpressionCount.")) list.push_back({key, PrefKind::Int});
    add(PrefKind::Decimal,
        {"DUZ.SKAdNetworkIAPRevenue", "DUZ.TotalMoneySpent", "DUZ.Session.AdRevenue", "DUZ.Session.IAPRevenue",
         "DUZ.Session.InterDuration", "Duz.Session.RewardedDuration", "DUZ.Session.LevelDuration",
         "DUZ.Session.AverageFPS", "DUZ.Session.UnstableDuration", "DUZ.UserClass.FirstRwdRevenue",
         "DUZ.UserClass.FirstIntRevenue", "DUZ.KilledSessionLength", "DUZ.OlderSessionLength", "DUZ.DailyTimeSpent",
         "DUZ.TotalTimeSpent", "DUZ.Performance.AverageFPS", "DUZ.Performance.TotalUnstableDuration"});
    for (const std::string& key : Core::AdFormatKeys("DUZ.AdRevenue.")) list.push_back({key, PrefKind::Decimal});
    return list;
}

}  // namespace

const std::vector<KeptPref>& PreferenceKeepList() {
    // Built on the first call and shared afterwards; the language makes this initialisation
    // thread-safe, and the returned reference stays valid between calls.
    static const std::vector<KeptPref> list = BuildKeepList();
    return list;
}

std::set<std::string> KeptPreferenceKeys(const Engine::PrefsStore& prefs) {
    std::set<std::string> keys;
    for (const KeptPref& entry : PreferenceKeepList()) keys.insert(entry.key);
    // The id entries exist only for subscriptions the player has, so their names must be read from
    // the store each time.
    const std::string subscriptions = prefs.GetString("DUZ.Subscriptions");
    std::size_t start = 0;
    // For "a,b" the first pass keeps the entry for "a" and moves start to 2, the second keeps "b"
    // and moves start to 4, past the size of 3, which ends the loop. An empty list adds nothing.
    while (!subscriptions.empty() && start <= subscriptions.size()) {
        // find gives npos after the last comma; min turns that into the end of the string, so the
        // last id is cut correctly and comma + 1 cannot wrap to 0.
        const std::size_t comma = std::min(subscriptions.find(',', start), subscriptions.size());
        // Ids are taken exactly as stored, with no trimming of spaces around the commas.
        keys.insert("DUZ.Subscription.Id." + subscriptions.substr(start, comma - start));
        start = comma + 1;
    }
    return keys;
}

std::size_t ClearPreferencesExceptKept(Engine::PrefsStore& prefs, const std::function<void()>& afterEachDeletion) {
    // The whole set is worked out before the first deletion, so the order in which entries go
    // cannot affect what is kept.
    const std::set<std::string> kept = KeptPreferenceKeys(prefs);
    std::size_t deleted = 0;
    for (const std::string& key : prefs.Keys()) {
        if (kept.count(key) > 0) continue;
        prefs.DeleteKey(key);
        ++deleted;
        // Calling an empty std::function would throw, so the default argument is tested first. An
        // exception from the callback ends the clear with the remaining entries still in place.
        if (afterEachDeletion) afterEachDeletion();
    }
    return deleted;
}

void ClearPrefsExclTamber() {
    Engine::PrefsStore& prefs = Engine::PlayerPrefs::Store();
    ClearPreferencesExceptKept(prefs);
    // One save after the whole pass, and before the persistent data is deleted.
    prefs.Save();
    Core::PersistentData::DeleteAll();
}

}  // namespace Kovrin::Tamber::Admin
