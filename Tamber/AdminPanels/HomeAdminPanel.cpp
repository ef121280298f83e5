/*
 * Fills the admin home page with facts about the player, the build and the services, and wires its
 * action buttons. BuildWidgets makes the rows, and Start later writes the fixed facts, attaches
 * the actions and calls Refresh for the values that can change. After that each enable refreshes
 * again, and a connection listener, held only while the page is enabled, keeps the network line
 * current. Widgets may be absent: texts are written through a null-tolerant helper and the action
 * buttons are tested before use.
 */
#include "Tamber/AdminPanels/HomeAdminPanel.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/AdminPanels/AdminWidgets.h"
#include "Tamber/AdminPanels/ClearPreferences.h"
#include "Tamber/AdminPanels/DebugConsole.h"
#include "Tamber/AssetBundles/AssetBundleManager.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Penalty/PenaltyManager.h"
#include "Tamber/Performance/FPSTracker.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Reports/SessionSummarizer.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/Revenue/UserClassification.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Admin {

namespace {

const Engine::TypeRegistrar<HomeAdminPanel, Engine::Component> regHome{
    "Kovrin.Tamber.Admin.HomeAdminPanel", "Tamber.AdminPanels", Engine::TypeFlags::Component};

using Core::Log;
using Core::Internal::Tag;

void SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, and plain char may be signed, so
    // each character passes through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Rows stack in call order, so moving a line here moves the row on the page. These pointers must
// be set before Start, which runs its body once and would skip an action button that is still
// null.
void HomeAdminPanel::BuildWidgets() {
    Engine::GameObject* list = AdminArea("Facts", GetGameObject(), {0, 0}, {1, 1}, {30, 30}, {-30, -30})
                                   ->GetGameObject();
    _userGroupText = AdminFact(list, "User group");
    _regionText = AdminFact(list, "Region");
    _sdkVersionText = AdminFact(list, "SDK version");
    _appVersionText = AdminFact(list, "App version");
    _storeText = AdminFact(list, "Store");
    _levelText = AdminFact(list, "Level");
    _socialIdText = AdminFact(list, "Social id");
    _advertisingIdText = AdminFact(list, "Advertising id");
    _consentText = AdminFact(list, "Consent");
    _networkText = AdminFact(list, "Network");

    Engine::GameObject* row = AdminRow(list, "Actions", 100);
    // The first button takes 500 units and the second, with width 0, the rest of the row from 514
    // on; the Maintenance row is split the same way.
    _logStatusButton = AdminRowButton(row, "LogStatus", "Log status", 500);
    _disableAdminButton = AdminRowButton(row, "DisableAdmin", "Disable admin", 0);
    row = AdminRow(list, "Maintenance", 100);
    _clearPrefsButton = AdminRowButton(row, "ClearPrefs", "Clear preferences", 500);
    _idfaMailButton = AdminRowButton(row, "IdfaMail", "Mail IDFA", 0);

    // The title has a row of its own so that the penalty buttons can start at the left edge.
    Engine::GameObject* penaltyTitle = AdminRow(list, "PenaltyTitle", 56);
    AdminRowText(penaltyTitle, "Force penalty:")->SetColor(AdminDimInkColor);
    _penaltyRow = AdminRow(list, "Penalty", 90);
    // Counts through the enum from 0 up to Black, so it relies on the values being contiguous and
    // Black being the highest; a value added above Black would get no button. At 190 units plus 14
    // of spacing the buttons start at 0, 204, 408 and so on.
    for (int value = 0; value <= static_cast<int>(Tools::Penalty::Black); ++value) {
        Engine::Button* button =
            AdminRowButton(_penaltyRow, "Penalty", Tools::ToString(static_cast<Tools::Penalty>(value)), 190);
        // The value is captured by copy because the loop variable is gone by the time of a click.
        // These handlers are attached here, while those of the four action buttons wait for Start.
        button->onClick.AddLambda([value] { SetPenaltyValue(value); });
    }
}

void HomeAdminPanel::Start() {
    if (_filled) return;
    // Guards against attaching the handlers twice, which would run each action twice per click,
    // and tells OnEnable that the page may now be refreshed.
    _filled = true;
    FillFacts();
    if (_logStatusButton) _logStatusButton->onClick.AddLambda([] { LogServiceStatus(); });
    if (_disableAdminButton) _disableAdminButton->onClick.AddLambda([] { DisableAdminForever(); });
    if (_clearPrefsButton) _clearPrefsButton->onClick.AddLambda([] { ClearPrefsExclTamber(); });
    if (_idfaMailButton) _idfaMailButton->onClick.AddLambda([] { SendIDFAMail(); });
    Refresh();
}

void HomeAdminPanel::FillFacts() {
    // The number shown is the complement of the stored group: group 30 reads as 70.
    SetText(_userGroupText, std::to_string(100 - Core::UserData::GetGroup()));
    SetText(_regionText, Tools::GeoLocation::GetLocationData().CountryCode);
    const auto resources = Core::ResourceData::Instance();
    // Without the resource record the SDK version line simply stays empty.
    if (resources) {
        SetText(_sdkVersionText, std::to_string(resources->TamberVersion) + " (" +
                                     std::to_string(resources->TamberEdition) + ")");
    }
    SetText(_appVersionText, Engine::Application::Version() + " - " + Tools::NativeData::VersionCode());
    // A failure to work out the store must not stop the page: it is logged, the store line stays
    // empty if the name was not obtained, and Start goes on to attach the buttons.
    try {
        const std::string store = Core::ToString(Core::ResourceData::GetStore());
        SetText(_storeText, store);
        Log::Info(Tag::DATA, "Built for store: " + store);
    } catch (...) {
        Engine::Debug::Log("Store Data Exception: " + Engine::ExceptionText(std::current_exception()));
    }
}

void HomeAdminPanel::OnEnable() {
    // Made once and kept, so that OnDisable hands back the same callback that was added here,
    // however often the page is switched on and off.
    if (!_connectionListener) {
        _connectionListener = Core::ConnectionListener::StatusCallback::Lambda(
            [this](bool reachable) { OnConnectionChanged(reachable); }, "HomeAdminPanel.OnConnectionChanged", this);
    }
    Core::ConnectionListener::AddPersistentListener(_connectionListener);
    // Before Start has run there is nothing to update yet, and Start ends with its own Refresh.
    if (_filled) Refresh();
}

void HomeAdminPanel::OnDisable() {
    // The lambda holds a raw pointer to this page, so it must not stay registered while the page
    // is off.
    if (_connectionListener) Core::ConnectionListener::RemovePersistentListener(_connectionListener);
}

// Rereads the values that can change while the page is hidden, such as progress, login and
// consent. The facts from FillFacts are not read again.
void HomeAdminPanel::Refresh() {
    SetText(_levelText, std::to_string(Core::UserData::GetProgress()));
    SetText(_socialIdText, GameData::FacebookSDK::IsLoggedIn() ? Core::UserData::GetFBID() : "not logged in");
    // A missing entry and an empty one look the same here; both show "not available".
    const std::string idfa = Engine::PlayerPrefs::GetString(Privacy::PrivacyManager::LAST_IDFA_KEY, "");
    SetText(_advertisingIdText, idfa.empty() ? "not available" : Upper(idfa));
    SetText(_consentText, Privacy::ToString(Privacy::GdprManager::GetStatus()));
    // The listener reports through the same method, so the current state is passed in by hand to
    // fill the line without waiting for a change.
    OnConnectionChanged(Core::ConnectionListener::Reachable());
}

void HomeAdminPanel::OnConnectionChanged(bool reachable) { SetText(_networkText, reachable ? "OK" : "FAIL"); }

void HomeAdminPanel::LogServiceStatus() {
    // Title and report go out as one log entry, so lines from other threads cannot fall between
    // them.
    const auto entry = [](const char* title, const std::string& report) {
        Log::Info(Tag::DATA, std::string(title) + "\n" + report);
    };
    entry("FIREBASE", GameData::Analytics::GetServiceLog());
    entry("REMOTE CONFIG", Core::RemoteConfigManager::GetServiceLog());
    entry("SESSION TRACKER", Core::SessionTracker::GetServiceLog());
    entry("SESSION SUMMARIZER", GameData::Internal::SessionSummarizer::GetServiceLog());
    entry("REVENUE TRACKER", GameData::RevenueTracker::GetServiceLog());
    entry("USER CLASSIFICATION", GameData::UserClassification::GetServiceLog());
    entry("APP PAUSE TRACKER", Core::AppPauseTracker::GetServiceLog());
    entry("FPS TRACKER", GameData::FPSTracker::GetServiceLog());
    entry("ASSET BUNDLE MANAGER", Tools::AssetBundleManager::GetServiceLog());
    // Comes after the reports so that the overlay opens once they have all been written to the
    // log.
    DebugConsole::Show();
}

void HomeAdminPanel::DisableAdminForever() {
    GameData::Analytics::LogEvent("admin_bait_clicked");
    SuperUser::Deactivate();
}

void HomeAdminPanel::SendIDFAMail() { Support::MailSender::ContactUs("Copy the IDFA from here", "", std::nullopt); }

// The cast does not check its range; the buttons made in BuildWidgets pass only values from 0 to
// Black, and any other caller must do the same.
void HomeAdminPanel::SetPenaltyValue(int value) {
    Tools::PenaltyManager::ForcePenaltyStatus(static_cast<Tools::Penalty>(value));
}

}  // namespace Kovrin::Tamber::Admin
