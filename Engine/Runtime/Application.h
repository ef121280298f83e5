#pragma once
// The application as the engine sees it: lifecycle notifications, the three load-time hook lists, the data folder,
// the quit request, internet reachability and the facts of the build.
//
// Order at boot (Player::Boot): BeforeSplashScreen hooks, BeforeSceneLoad hooks, the first scene is built (its
// objects wake), SceneLoaded, AfterSceneLoad hooks, then one resume (pause false) and focus true go out to the
// components and the notifications below.

#include <string>

#include "Engine/Core/Build.h"
#include "Engine/Runtime/Notification.h"

namespace Engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

enum class LoadPhase { BeforeSplashScreen, BeforeSceneLoad, AfterSceneLoad };

class Application {
public:
    // pause(true) when the app goes to the background, pause(false) when it comes back.
    static Notification<bool>& PauseChanged();
    static Notification<bool>& FocusChanged();
    // Once, when the app quits, before objects are destroyed.
    static Notification<>& Quitting();

    // The hooks of one load phase, called once by Player::Boot in the order of the phases above.
    static Notification<>& LoadHooks(LoadPhase phase);

    static bool IsPaused();
    static bool IsFocused();
    static bool IsPlaying();

    // The app's persistent-data folder (created by the player).
    static const std::string& PersistentDataPath();
    // Once every saved entry has been deleted: nothing more is written into the data folder for the rest of the run
    // (what is set afterwards lives in memory only), so that the quit sequence writes nothing back. A new player
    // opens the folder again. Any thread may ask.
    static void CloseDataFolder();
    static bool DataFolderClosed();

    // Ends the run after the current frame.
    static void Quit();
    static bool QuitRequested();

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability value);

    // Facts of the build (process-wide, settable through BuildInfo::Current()).
    static RuntimePlatform Platform() { return BuildInfo::Current().platform; }
    static bool IsEditor() { return BuildInfo::Current().isEditor; }
    static bool IsDevelopmentBuild() { return BuildInfo::Current().isDevelopmentBuild; }
    static const std::string& ProductName() { return BuildInfo::Current().productName; }
    static const std::string& Version() { return BuildInfo::Current().version; }
    static const std::string& Identifier() { return BuildInfo::Current().identifier; }
};

// $XDG_DATA_HOME/lexaline, else ~/.local/share/lexaline; empty when neither variable is set.
std::string DefaultDataDirectory();
// $XDG_STATE_HOME/lexaline, else ~/.local/state/lexaline; empty when neither variable is set.
std::string DefaultStateDirectory();

// The machine's reachability as far as it can be told without contacting anyone: a default route on a wireless or
// wired interface reads as the local network, none as not reachable.
NetworkReachability ProbeInternetReachability();

}  // namespace Engine
