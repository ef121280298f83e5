#pragma once
// How many seconds the app has been used online and offline, across runs. The totals are kept in the preferences
// ("DUZ.TotalOnlineTime", "DUZ.TotalOfflineTime"); time in the background counts as neither, time under an internal
// pause (an ad) counts normally. Main thread only.

namespace Kovrin::Tamber::Core {

class ConnectionTracker {
public:
    static constexpr const char* TotalOnlineTimeKey = "DUZ.TotalOnlineTime";
    static constexpr const char* TotalOfflineTimeKey = "DUZ.TotalOfflineTime";

    // Start-up step: loads both totals, starts the current stretch now, follows the pause state and connectivity.
    static void Init();

    // The stored total plus the current stretch when it is of that kind.
    static float GetOnlineTime();
    static float GetOfflineTime();
    // Offline time over all time measured; 0 while nothing has been measured yet.
    static float GetOfflineRatio();

    static float GetTotalOnlineTime();
    static void SetTotalOnlineTime(float seconds);
    static float GetTotalOfflineTime();
    static void SetTotalOfflineTime(float seconds);
    static float LastUpdateTime();

    // Unregisters the listeners and forgets the loaded totals. For tests.
    static void ResetForTesting();

private:
    static void UpdateTimes(bool online);
    static void OnPauseStateChanged(bool paused);
    static void OnConnectionStatusChanged(bool reachable);
};

}  // namespace Kovrin::Tamber::Core
