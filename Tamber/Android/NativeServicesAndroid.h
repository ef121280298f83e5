#pragma once
// The game-services sign-in, the cloud save of text values and the device's app-set id, over the maker's games
// manager ("com.kovrin.playgamesmanager.PlayGamesManager", made on first use with the activity and kept) and the
// platform's app-set service.
//
// Sign-in rules (EnsureSignedIn): at most one sign-in completes per run unless forced; none is tried offline before
// that; after maxSignInTries failed unforced sign-ins (stored in "DUZ.AndroidSignInTryCount", which only grows) the
// app never asks on its own again; a forced sign-in is always tried and its failure does not count. Every caller
// hears an outcome, exactly once:
// - a sign-in that is skipped answers at once: the follow-up runs when this run's sign-in succeeded, else the
//   caller's not-signed-in action runs (a cloud read then answers UserNotSignedIn);
// - a caller that comes while a sign-in is under way joins it and hears its outcome;
// - a failed unforced sign-in runs the not-signed-in actions, a failed forced one logs and runs the follow-ups.
// Each wait for Java has a time-out (sign-in SignInTimeoutSeconds, cloud save and load CloudTimeoutSeconds, the
// app-set id AppSetTimeoutSeconds): a Java request that never answers, or that throws, completes as a failure
// (status NoAnswer, the app-set id as the empty text); a late answer after that is ignored.
//
// Saved values are not logged: the save's log line gives the key and the value's length.
//
// Main thread only; Java's answers come back through the main-thread queue (NativeBridgeAndroid's rule), every
// callback runs guarded.
//
//   NativeServicesAndroid::RetrieveStringFromCloudAfterAuth("DUZ.KovrinID", onLoaded, /*force=*/false);

#include <functional>
#include <string>

#include "Tamber/AndroidJava/JavaBridge.h"

namespace Kovrin::Tamber::Core::Internal {

class NativeServicesAndroid {
public:
    using Action = std::function<void()>;
    using StatusCallback = std::function<void(int status)>;
    using SaveCallback = std::function<void(int status, const std::string& errorInfo)>;
    using LoadCallback = std::function<void(const std::string& data, int status, const std::string& errorInfo)>;
    using IdCallback = std::function<void(const std::string& id)>;

    static constexpr const char* GamesManagerClass = "com.kovrin.playgamesmanager.PlayGamesManager";
    static constexpr const char* AuthenticationCallbackInterface =
        "com.kovrin.playgamesmanager.PlayGamesManager$AuthenticationCallback";
    static constexpr const char* CloudSaveCallbackInterface =
        "com.kovrin.playgamesmanager.PlayGamesManager$CloudSaveCallback";
    static constexpr const char* CloudLoadCallbackInterface =
        "com.kovrin.playgamesmanager.PlayGamesManager$CloudLoadCallback";
    static constexpr const char* AppSetClass = "com.google.android.gms.appset.AppSet";
    static constexpr const char* SuccessListenerInterface = "com.google.android.gms.tasks.OnSuccessListener";
    static constexpr const char* SignInTryCountKey = "DUZ.AndroidSignInTryCount";
    static constexpr int maxSignInTries = 2;
    // The status of a Java request that never answered or could not be made (the cloud save's "Unknown").
    static constexpr int NoAnswer = -100;
    static constexpr int UserNotSignedIn = -10;
    static constexpr float SignInTimeoutSeconds = 60;
    static constexpr float CloudTimeoutSeconds = 30;
    static constexpr float AppSetTimeoutSeconds = 5;

    NativeServicesAndroid() = delete;

    // A sign-in is under way; a sign-in has completed in this run.
    static bool IsAuthenticating();
    static bool TriedToAuthenticate();

    // True when no sign-in is attempted (the outcome has then been given already), false when one was started or
    // joined. See the rules above.
    static bool EnsureSignedIn(const Action& callback, bool force, const Action& onNotSignedIn = nullptr);
    // "authenticate": signs the player in; status 0 is success.
    static void Authenticate(const StatusCallback& callback);
    // "isAuthenticated": 0 when signed in, without prompting.
    static void AlreadyAuthenticated(const StatusCallback& callback);
    static void SaveStringToCloud(const std::string& key, const std::string& value, const SaveCallback& callback);
    static void RetrieveStringFromCloud(const std::string& key, const LoadCallback& callback);
    // The retrieve after EnsureSignedIn; not signed in, the callback hears ("", UserNotSignedIn, ...).
    static void RetrieveStringFromCloudAfterAuth(const std::string& key, const LoadCallback& callback, bool force);
    // The app-set id, or the empty text when it cannot be had.
    static void GetAppSetId(const IdCallback& callback);

    // The games manager, made on first use.
    static const Java::JObject& GamesManager();

    static void ResetForTesting();

private:
    static void OnSignInCompleted(int status);
};

}  // namespace Kovrin::Tamber::Core::Internal
