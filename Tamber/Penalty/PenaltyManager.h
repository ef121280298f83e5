#pragma once
// The offline-play penalty. Per recent session (the current one last) it counts the interstitials that were shown
// or due but not loaded ("watched") and those lost because the device was offline ("missed"); while the device is
// offline, the share of watched interstitials over the kept sessions becomes a level from None to Black: the number
// of thresholds above the share. The ad flow's bottom area shows a no-connection banner by the level.
//
// Nobody is penalised while online (the level drops to None as soon as the network returns), below the minimum
// progress, with fewer kept sessions than the limit, or after a purchase (for the run; later runs see the purchase
// revenue and skip tracking). A new session entry is added when the session tracker starts a new session (at
// start-up or after a long absence), never on a mere return from the background. A level forced from the admin panel
// shows at once, online too, until the next change to online.
//
// The remote record "DUZ_penalty" replaces the defaults ({"session_limit":10, "minimum_progress":50,
// "thresholds":[10,25,50,75]}, percentages, at most four used); a record without "session_limit" keeps no sessions,
// one without "minimum_progress" or "thresholds" takes the default of that key. The lists are stored as decimal
// integers joined by "," ("DUZ.MissedInterstitialData", "DUZ.WatchedInterstitialData"); an item that does not read
// as an integer is skipped. Static, main thread only.

#include <string>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Tamber/BottomArea/PenaltyLevel.h"

namespace Engine {
struct Scene;
}

namespace Kovrin::Tamber::Tools {

// enum class Penalty (None, Green, Yellow, Red, Black): Tamber/BottomArea/PenaltyLevel.h.
const char* ToString(Penalty value);

class PenaltyManager {
public:
    PenaltyManager() = delete;

    static constexpr const char* MISSED_INTERSTITIAL_DATA_KEY = "DUZ.MissedInterstitialData";
    static constexpr const char* WATCHED_INTERSTITIAL_DATA_KEY = "DUZ.WatchedInterstitialData";
    static constexpr const char* REMOTE_CONFIG_KEY = "DUZ_penalty";
    static constexpr int DEFAULT_SESSION_LIMIT = 10;
    static constexpr int DEFAULT_MINIMUM_PROGRESS = 50;
    static constexpr int MAX_THRESHOLDS = 4;

    using StatusListener = Engine::Callback<void(Penalty)>;

    // Late start-up step; once per process.
    static void Init();

    static Penalty Status();
    static Penalty ForcedStatus();
    static bool DataChanged();
    static bool Initialized();
    static int SessionCount();
    static int MinimumProgress();
    static const std::vector<float>& Thresholds();
    static const std::vector<int>& MissedInterstitialData();
    static const std::vector<int>& WatchedInterstitialData();

    // Scene-scoped listeners (emptied at every scene unload) and persistent ones; told each new level, scene-scoped
    // first, each guarded.
    static void AddListener(const StatusListener& listener);
    static void RemoveListener(const StatusListener& listener);
    static void AddPersistentListener(const StatusListener& listener);
    static void RemovePersistentListener(const StatusListener& listener);

    // The ad flow: an interstitial shown (or due but not loaded), or due while offline.
    static void RegisterInterstitialWatched();
    static void RegisterInterstitialMissed();
    // The purchase flow, after every purchase: no penalty for the rest of the run.
    static void RegisterInAppPurchase();
    // Watched over watched plus missed, over the kept sessions; 1 when nothing was missed.
    static float GetWatchedInterstitialRatio();
    // The admin panel: forces the level (None: not forced) and shows it at once.
    static void ForcePenaltyStatus(Penalty status);

    // The list text as stored: the integers in decimal joined by ",". And back, skipping items that are not
    // integers.
    static std::string JoinList(const std::vector<int>& values);
    static std::vector<int> ParseList(const std::string& text);

    // The state before Init, listeners removed. For tests (the stored entries stay).
    static void ResetForTesting();

private:
    static void SetStatus(Penalty value);
    static void OnPause(bool paused);
    static void OnSessionStarted();
    static void OnConnectionChanged(bool reachable);
    static void OnSceneUnloaded(const Engine::Scene& scene);
    static void AddSessionEntry();
    static void Evaluate();
    static void RegisterInterstitial(bool watched);
};

}  // namespace Kovrin::Tamber::Tools
