#pragma once
// What analytics consults of the services above it: remote values (by key, as text) with the fetch notification,
// the installation's user group and progress, the user-id notification, the milestone lists of the settings record
// and the build's debug flag. The SDK's start-up fills it before Analytics::Init; tests fill it with fakes. Missing
// hooks answer as an empty service would: no remote values, every rate includes the user, progress 0.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovrin::Tamber::GameData {

struct MilestoneLevels {
    std::vector<int> FirebaseInterstitialEventLevels, FirebaseRewardedEventLevels, FirebaseProgressEventLevels,
        FirebaseRecurringProgressEventLevels;
    std::vector<int> AppsflyerInterstitialEventLevels, AppsflyerRewardedEventLevels, AppsflyerProgressEventLevels;
    std::vector<int> FacebookInterstitialEventLevels, FacebookRewardedEventLevels, FacebookProgressEventLevels;
};

struct AnalyticsEnvironment {
    std::function<std::string(std::string_view key)> RemoteText;
    std::function<void(std::function<void()>)> AddFetchListener;
    std::function<bool(int rate)> GroupIncludes;
    std::function<int()> GetProgress;
    std::function<void(std::function<void(int)>)> AddProgressListener;
    std::function<void(std::function<void(const std::string&)>)> AddUserIdListener;
    std::function<std::string()> StoreName;
    std::function<MilestoneLevels()> Milestones;
    std::function<bool()> IsDebugBuild;

    // The environment in force (reset for tests with the analytics state).
    static AnalyticsEnvironment& Current();
};

}  // namespace Kovrin::Tamber::GameData
