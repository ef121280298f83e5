#pragma once
// The first launch after an app update, and the requests to update. Updater remembers the app version of the last
// check ("DUZ.Version.Last", seeded at the first start from "GameVersion" or the current version) and compares it at
// every check; a check acts only once a remote-configuration fetch has succeeded in the current version, so the
// remote values it reads are this version's. A changed version tells the update listeners (once) and asks for nothing
// in that pass; otherwise "DUZ_force_update" decides: 1 the flexible request, 2 the forced one, which is shown only
// when the store reports an update available (a remote switch alone never locks players out). Reaching the last level
// asks the store too when "DUZ_last_level_update" is on.
//
// At most one update popup is made per run: the developer's custom template for either kind, else the built-in
// "ForceUpdateImmediate" for the forced kind (an undismissable ForceUpdatePanel whose button opens the store page).
// There is no built-in flexible popup.
//
//   Updater::AddUpdateListener(ENGINE_STATIC_CALLBACK(Migrations::Run));
//
// Main thread only; listeners are guarded.

#include <functional>
#include <string>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Tamber/Core/Listener.h"

namespace Engine {
class Button;
}

namespace Kovrin::Tamber::Tools {

// Opens a web or store address with the platform's opener. This platform has none: the address is logged.
class UrlOpener {
public:
    static void Open(const std::string& url);
    // The platform's opener (tests record).
    static inline std::function<void(const std::string&)> Opener;
};

class Updater {
public:
    enum class UpdateType { Immediate = 0, Flexible = 1 };

    static constexpr const char* LAST_VERSION_KEY = "DUZ.Version.Last";
    static constexpr const char* GAME_VERSION_KEY = "GameVersion";
    static constexpr const char* FORCE_UPDATE_KEY = "DUZ_force_update";
    static constexpr const char* LAST_LEVEL_UPDATE_KEY = "DUZ_last_level_update";
    static constexpr const char* BUILT_IN_TEMPLATE = "TamberForceUpdateImmediate";

    Updater() = delete;

    // Early start-up: seeds the stored version, checks, checks again after every successful fetch, and follows the
    // last level when asked to.
    static void Init();
    static void CheckUpdate();
    static bool IsFirstLaunchAfterUpdate();
    static void AddUpdateListener(const Listener<>::Function& action);
    static void RemoveUpdateListener(const Listener<>::Function& action);
    static void StartUpdateFlexible();
    static void StartUpdateImmediate();
    static void OnLastLevelReached();
    static void OpenPopup(UpdateType type);
    // The popup made in this run, or null.
    static Engine::GameObject* UpdatePopup();

    // Registers the built-in forced-update template when this engine has none under its name.
    static void RegisterBuiltInTemplate();
    static void ResetForTesting();

private:
    // The forced request, when the store has an update.
    static void RequestImmediateIfUpdateAvailable();
};

// The logic of the force-update panel: its one action.
class ForceUpdatePresenter {
public:
    // Opens the app's store page.
    static void OpenStorePage();
};

// The panel of the forced request: its only button opens the store page; it has no way to close.
class ForceUpdatePanel : public Engine::Component {
public:
    Engine::Button* _updateButton = nullptr;
    void Start() override;
};

}  // namespace Kovrin::Tamber::Tools
