#pragma once
// The hidden QA and admin mode of the SDK: whether this install is in admin mode, the secret gesture by which a
// tester enters it, and the admin switches other parts of the SDK obey (verbose logging, forced ads, a forced
// mediation, the screenshot button, the admin overrides of remote values), with the ad counters of the current run.
//
// The gesture is the remote value "DUZ_admin_key" (AdminGesture.h); "kfthvjih", an empty key or none switch it off.
// Admin mode is on when the stored "Code" is the SHA-256 (lower-case hex) of the key in force, inside the editor, or
// in a development build; so a changed key ends gesture admin mode on every install at the next start (and at once in
// a run that started active, through the key-change check). Deactivate blocks the gesture on the install for good
// (only a key change unblocks it). The key itself is never logged or sent.
//
// Persistent state lives in the persistent-data domain "RAVED.SuperUser"; every query reads it at the time of the
// call and gives the entry's default when it is missing or unreadable, so no query throws. Everything runs on the
// main thread; the gesture is matched by a frame-driven routine on the SDK routine host, at most one at a time.
//
//   if (SuperUser::IsActive()) ...
//   if (SuperUser::HasForcedAdsStatus()) noAds = !SuperUser::GetForcedAds();
//   SuperUser::AddAdminActivatedListener(ENGINE_STATIC_CALLBACK(Panel::Register));

#include <optional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/PurchaseResult.h"

namespace Kovrin::Tamber::Admin {

// Ad counters of the current run, counted by the ad flow and shown by the admin pages.
struct AdStats {
    int ImpressionCount = 0;
    int NoFillCount = 0;
};

struct DetailedAdStats {
    int ImpressionCount = 0;
    int NoFillCount = 0;
    int NoConnectionCount = 0;
    int CooldownCount = 0;
    int LowLevelCount = 0;
    int LowEcpmCount = 0;
};

class SuperUser {
public:
    static constexpr const char* PD_DOMAIN = "RAVED.SuperUser";
    static constexpr const char* ADMIN_KEY = "DUZ_admin_key";
    static constexpr const char* LOCKED_KEY = "kfthvjih";
    static constexpr int FORCED_ADS_ON = 9999;

    // Stored entries of PD_DOMAIN.
    static constexpr const char* CODE = "Code";
    static constexpr const char* FULLY_BLOCKED = "FullyBlocked";
    static constexpr const char* VERBOSE_MODE = "VerboseMode";
    static constexpr const char* MODIFIED_REMOTE_CONFIG = "ModifiedRemoteConfig";
    static constexpr const char* FORCED_ADS = "ForcedAds";
    static constexpr const char* FORCE_MEDIATION = "ForceMediation";
    static constexpr const char* SCREENSHOT_ACTIVE = "ScreenshotActive";

    SuperUser() = delete;

    // Start-up step (after the remote configuration has loaded its layers): takes the key in force and the screen
    // size; in admin mode configures the admin components and watches for a key change, else listens for the
    // gesture (restarted at every announcement of new remote values).
    static void Init();

    static bool IsActive();
    // Stored "VerboseMode", or a product name containing "Tamber".
    static bool VerboseModeActive();

    // Enters admin mode with the key in force, unless active or blocked; then configures the admin components and
    // calls the activated-listeners one by one, each guarded.
    static void Activate();
    // Leaves admin mode and blocks the gesture: hides the admin objects, deletes "Code", stores "FullyBlocked", clears
    // the forced mediation and the stored overrides, and logs at Suppress. The forced-ads and screenshot switches stay.
    static void Deactivate();

    static void AddAdminActivatedListener(const Tools::Listener<>::Function& listener);
    static void RemoveAdminActivatedListener(const Tools::Listener<>::Function& listener);

    // Hides the admin panel object.
    static void CloseAdminPanel();
    // Verbose: logs at Verbose and stores "VerboseMode". Any other level: deletes "VerboseMode" and logs at Info in
    // admin mode, else at Suppress.
    static void SetLogLevel(Core::LogLevel level);

    static bool HasForcedAdsStatus();
    // The stored switch (default 0) is FORCED_ADS_ON.
    static bool GetForcedAds();
    // Stores the switch and asks the ad flow to re-evaluate its components.
    static void ForceAds(bool on);
    static void RevokeForcedAdsStatus();
    // Called after the switch changes: the ad flow, which sits above this module, sets it to reload its components.
    static inline void (*ForcedAdsChangedHook)() = nullptr;

    // Empty text deletes the entry.
    static void SetForcedMediation(const std::string& mediation);
    static std::string GetForcedMediation();
    static bool HasForcedMediation();

    static bool GetScreenshotActive();
    static void SetScreenshotActive(bool active);

    // The stored admin overrides of remote values, as value-set text (empty: none).
    static std::string GetModifiedRemoteConfigString();
    static void SetModifiedRemoteConfigString(const std::string& text);

    // The simulated purchase outcome the monetization page switches between Succeeded and Unknown; kept for a test
    // purchase path to read.
    static inline IAP::IAPAttemptResult PurchaseResult = IAP::IAPAttemptResult::Succeeded;

    // Ad counters of the run.
    static inline AdStats BannerStats;
    static inline AdStats RewardedStats;
    static inline DetailedAdStats InterStats;
    // The last "... not shown at ...: why" line of the ad flow (empty: none this run).
    static inline std::string LastFullscreenNotShown;

    // Whether the gesture listener runs (tests).
    static bool IsListening();
    // Back to the state before Init: no key, no listener, no callbacks, counters at 0. Stored entries stay.
    static void ResetForTesting();

private:
    static void ListenForTaps();
    static void ConfigureAdminComponents();
    static void CheckKeyChange();
    static Engine::Routine MatchGesture(std::string key);
};

}  // namespace Kovrin::Tamber::Admin
