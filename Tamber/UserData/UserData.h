#pragma once
// The facts about the user that the SDK and the game share, kept in the engine's preferences under "DUZ." keys: the
// progress, the user group, the version of the first run, the no-ads and pro rights (permanent, or temporary with an
// end date on the server clock; temporary grants made before the server clock is known wait in a queue), the
// social-network id, start-up analytics facts and the activity ticks of the first run.
//
// Static, main thread only. Nothing is cached: every right is read from its entry at each test.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::Core {

enum class NoAdsReason : int { Default = 0, Reengagement = 1 };

std::string ToString(NoAdsReason reason);

struct PendingNoAdsGrant {
    float days = 0;
    int reason = 0;
    std::string queuedAtUtc;

    TAMBER_JSON_RECORD(PendingNoAdsGrant,
                       TAMBER_JSON_FIELD(days, Tools::JsonAlias("d")),
                       TAMBER_JSON_FIELD(reason, Tools::JsonAlias("r")),
                       TAMBER_JSON_FIELD(queuedAtUtc, Tools::JsonAlias("t")))
};

struct PendingProGrant {
    float days = 0;
    std::string queuedAtUtc;

    TAMBER_JSON_RECORD(PendingProGrant,
                       TAMBER_JSON_FIELD(days, Tools::JsonAlias("d")),
                       TAMBER_JSON_FIELD(queuedAtUtc, Tools::JsonAlias("t")))
};

class UserData {
public:
    UserData() = delete;

    static constexpr const char* PROGRESS_KEY = "DUZ.Progress";
    static constexpr const char* GROUP_KEY = "DUZ.Group";
    static constexpr const char* FIRST_VERSION_KEY = "DUZ.Version.First";
    static constexpr const char* NO_ADS_KEY = "DUZ.NoAds";
    static constexpr const char* PRO_KEY = "DUZ.Pro";
    static constexpr const char* TEMP_NO_ADS_KEY = "DUZ.TempNoAds";
    static constexpr const char* TEMP_PRO_KEY = "DUZ.TmpPro";
    static constexpr const char* TEMP_NO_ADS_PENDING_KEY = "DUZ.TempNoAds.Pending";
    static constexpr const char* TEMP_PRO_PENDING_KEY = "DUZ.TmpPro.Pending";
    static constexpr const char* FACEBOOK_ID_KEY = "DUZ.FBID";
    static constexpr const char* SCREEN_RESOLUTION_KEY = "DUZ.ScreenResolution";
    static constexpr const char* INSTALL_SOURCE_KEY = "DUZ.InstallSource";
    static constexpr const char* ACTIVITY_TICK_EVENT_KEY = "DUZ.ActivityTickEvent";
    static constexpr const char* TEMP_NO_ADS_DELIMITER = "|";

    // The values a permanent right's entry holds while the right is granted.
    static constexpr std::int32_t NO_ADS_MARKER = 7283;
    static constexpr std::int32_t PRO_MARKER = 9151;

    static constexpr float ACTIVITY_TICK_EVENT_LEVELS[12] = {5, 5, 5, 10, 10, 10, 20, 20, 20, 30, 30, 30};

    static void Init();

    static int GetProgress();
    static void SetProgress(int progress);
    static void SetLastLevel(int level);
    static bool GroupIncludes(int limit);
    static int GetGroup();
    static std::string GetFirstVersion();
    static bool IsNewUser();
    static std::string GetFBID();
    static void SetFBID(const std::string& id);
    static std::string GetInstallerPackageName();
    static void SetInstallerPackageName(const std::string& name);
    static bool GetActivityTickEventSend();
    static void SetActivityTickEventSend();

    static bool HasNoAds();
    static bool HasPermanentNoAds();
    static bool HasTempNoAds();
    static NoAdsReason GetTempNoAdsReason();
    static bool HasPro();
    static bool HasTempPro();

    static void SetNoAds();
    static void RevokeNoAds();
    static void SetPro();
    static void RevokePro();

    static void SetTempNoAds(float days, NoAdsReason reason);
    [[deprecated("give the reason")]] static void SetTempNoAds(float days);
    static void SetTempPro(float days);
    static void ApplyTempNoAds(float days, NoAdsReason reason);
    static void ApplyTempPro(float days);
    static void RevokeTempNoAds();
    static void RevokeTempPro();
    static void CheckRemainingNoAds();
    static void CheckRemainingPro();

    static void EnqueuePendingNoAds(float days, NoAdsReason reason, const Engine::DateTime& queuedAtUtc);
    static void EnqueuePendingPro(float days, const Engine::DateTime& queuedAtUtc);
    static std::vector<PendingNoAdsGrant> LoadPendingNoAdsGrants();
    static std::vector<PendingProGrant> LoadPendingProGrants();
    static void DrainPendingNoAdsGrants();
    static void DrainPendingProGrants();
    static float ComputeRemainingDays(float originalDays, const std::string& queuedAtUtcString,
                                      const Engine::DateTime& serverNow);
    static void ParseTempNoAdsStorage(Engine::DateTime& endDate, NoAdsReason& reason);
    static void WriteTempNoAdsStorage(const Engine::DateTime& endDate, NoAdsReason reason);

    using ProgressListener = Tools::Listener<int>::Function;
    using StatusListener = Tools::Listener<bool>::Function;
    using LevelListener = Tools::Listener<>::Function;
    static void AddProgressListener(const ProgressListener& listener);
    static void RemoveProgressListener(const ProgressListener& listener);
    static void AddProStatusListener(const StatusListener& listener);
    static void RemoveProStatusListener(const StatusListener& listener);
    static void AddNoAdsStatusListener(const StatusListener& listener);
    static void RemoveNoAdsStatusListener(const StatusListener& listener);
    static void AddNoAdsPermanentStatusListener(const StatusListener& listener);
    static void RemoveNoAdsPermanentStatusListener(const StatusListener& listener);
    static void AddLastLevelReachedListener(const LevelListener& listener);
    static void RemoveLastLevelReachedListener(const LevelListener& listener);

    // The in-memory state of a fresh process, for tests (the stored entries stay).
    static void ResetForTesting();

private:
    static void LogUserInGameTime(float timePassed);
    static void OnServerTimeAnswered();
    static void OnNoAdsStatusChanged(bool hasNoAds);
    static void OnProStatusChanged(bool hasPro);
    // After a write of a pro entry: when the pro status changed, the pro listeners and then, when the effective no-ads
    // status changed with it, the no-ads listeners (direct calls). False when the pro status did not change.
    static bool NotifyProChange(bool proBefore, bool noAdsBefore);
    // The stored temporary-pro end; an unreadable entry counts as expired.
    static bool TryReadTempProEnd(Engine::DateTime& endDate);

    static inline int _GroupValue = 0;
    static inline std::string _FirstVersion;
    static inline int _LastLevel = std::numeric_limits<int>::max();
    static inline int _activityTickEventLevelIndex = 0;
    static inline float _activityTickTotalTime = 0;
    static inline Engine::RoutineHandle _TempNoAdsRoutine;
    static inline Engine::RoutineHandle _TempProRoutine;
    static inline Tools::Listener<int> _OnUserMadeProgress;
    static inline Tools::Listener<bool> _ProStatusChanged;
    static inline Tools::Listener<bool> _NoAdStatusChanged;
    static inline Tools::Listener<bool> _NoAdPermanentStatusChanged;
    static inline Tools::Listener<> _LastLevelReached;
};

}  // namespace Kovrin::Tamber::Core
