/*
 * Fills the hooks of the current AnalyticsEnvironment so that analytics can reach remote values,
 * user data, the store name and the settings record through plain functions. Each hook asks its
 * service when it is called, so no value is captured at connection time. The listener hooks wrap a
 * plain function in the listener type that the service expects.
 */
#include "Tamber/Startup/AnalyticsServices.h"

#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/Store.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/UserData/UserData.h"
#include "Tamber/UserIdentification/UserIdentification.h"

namespace Kovrin::Tamber::Core {

void ConnectAnalyticsServices() {
    GameData::AnalyticsEnvironment& env = GameData::AnalyticsEnvironment::Current();
    env.RemoteText = [](std::string_view key) { return RemoteConfigManager::GetString(key); };
    env.AddFetchListener = [](std::function<void()> listener) {
        RemoteConfigManager::AddFetchListener(Tools::Listener<>::Function::Lambda(std::move(listener), "Analytics"));
    };
    env.GroupIncludes = [](int rate) { return UserData::GroupIncludes(rate); };
    env.GetProgress = [] { return UserData::GetProgress(); };
    env.AddProgressListener = [](std::function<void(int)> listener) {
        UserData::AddProgressListener(UserData::ProgressListener::Lambda(std::move(listener), "Analytics"));
    };
    env.AddUserIdListener = [](std::function<void(const std::string&)> listener) {
        // The service passes an id and a flag; analytics takes the id alone, so the wrapper drops
        // the flag and owns the moved listener for as long as the callback exists.
        UserIdentification::AddUserIDListener(UserIdentification::UserIdListener::Function::Lambda(
            [listener = std::move(listener)](const std::string& id, bool) { listener(id); }, "Analytics"));
    };
    env.StoreName = [] { return ToString(ResourceData::GetStore()); };
    // Read at each call, so a change of the flag after connection is seen.
    env.IsDebugBuild = [] { return DevelopmentFlag::IsDebug; };
    env.Milestones = [] {
        GameData::MilestoneLevels m;
        const std::shared_ptr<TamberData> data = TamberData::Instance();
        // Without a settings record the lists stay as MilestoneLevels sets them by default, so the
        // caller gets a usable result and needs no null test.
        if (!data) return m;
        m.FirebaseInterstitialEventLevels = data->FirebaseInterstitialEventLevels;
        m.FirebaseRewardedEventLevels = data->FirebaseRewardedEventLevels;
        m.FirebaseProgressEventLevels = data->FirebaseProgressEventLevels;
        m.FirebaseRecurringProgressEventLevels = data->FirebaseRecurringProgressEventLevels;
        m.AppsflyerInterstitialEventLevels = data->AppsflyerInterstitialEventLevels;
        m.AppsflyerRewardedEventLevels = data->AppsflyerRewardedEventLevels;
        m.AppsflyerProgressEventLevels = data->AppsflyerProgressEventLevels;
        m.FacebookInterstitialEventLevels = data->FacebookInterstitialEventLevels;
        m.FacebookRewardedEventLevels = data->FacebookRewardedEventLevels;
        m.FacebookProgressEventLevels = data->FacebookProgressEventLevels;
        return m;
    };
}

}  // namespace Kovrin::Tamber::Core
