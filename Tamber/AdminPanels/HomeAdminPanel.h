#pragma once
// The admin panel's home page: the install's facts and the maintenance actions.
// - Filled once when it starts: user group (100 - group value), region (country code), SDK version
//   ("<version> (<edition>)"), app version ("<version> - <version code>") and build store (also logged at Info,
//   "DATA": "Built for store: <name>"; a store that cannot be read is written to the engine log and the other facts
//   are still filled).
// - Refreshed each time it is shown: level, social id (or "not logged in"), advertising id ("DUZ.LastIDFA" in upper
//   case, or "not available"), consent status, network ("OK"/"FAIL", kept current by a connectivity listener that
//   lives while the page is shown).
// - Actions: log the status of the nine services (Error, "DATA", "<TITLE>\n<report>" each) and show the debug
//   console; leave admin mode for good ("admin_bait_clicked" first); clear the preferences but the SDK's own; compose
//   the support mail that carries the advertising id; force an offline-play penalty status.

#include "Engine/Runtime/Component.h"
#include "Tamber/Lifecycle/ConnectionListener.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Kovrin::Tamber::Admin {

class HomeAdminPanel : public Engine::Component {
public:
    // Builds the page's texts and buttons under its object.
    void BuildWidgets();

    static void LogServiceStatus();
    static void DisableAdminForever();
    static void SendIDFAMail();
    static void SetPenaltyValue(int value);

    // Texts (null until built).
    Engine::Text* _userGroupText = nullptr;
    Engine::Text* _regionText = nullptr;
    Engine::Text* _sdkVersionText = nullptr;
    Engine::Text* _appVersionText = nullptr;
    Engine::Text* _storeText = nullptr;
    Engine::Text* _levelText = nullptr;
    Engine::Text* _socialIdText = nullptr;
    Engine::Text* _advertisingIdText = nullptr;
    Engine::Text* _consentText = nullptr;
    Engine::Text* _networkText = nullptr;
    Engine::Button* _logStatusButton = nullptr;
    Engine::Button* _disableAdminButton = nullptr;
    Engine::Button* _clearPrefsButton = nullptr;
    Engine::Button* _idfaMailButton = nullptr;
    Engine::GameObject* _penaltyRow = nullptr;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FillFacts();
    void Refresh();
    void OnConnectionChanged(bool reachable);

    bool _filled = false;
    Core::ConnectionListener::StatusCallback _connectionListener;
};

}  // namespace Kovrin::Tamber::Admin
