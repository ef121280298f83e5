#include "Tamber/SuperUser/SuperUser.h"

#include <utility>

#include "Engine/Core/Build.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Core/AdminMode.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Crypto/Hash.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/SuperUser/AdminGesture.h"
#include "Tamber/SuperUser/RemoteConfigPanel.h"

namespace Kovrin::Tamber::Admin {

namespace {

using Core::Log;
using Core::LogLevel;
using Core::PersistentData;
using Core::RemoteConfigManager;
using Core::Internal::Tag;

struct State {
    std::optional<std::string> targetCode;
    Engine::Vector2 screenSize{};
    Engine::RoutineHandle routine;
    Tools::Listener<> onAdminActivated;
};

State& St() {
    static State state;
    return state;
}

// A stored entry, or the default when it is missing or does not convert.
template <class T>
T Read(const char* key, T defaultValue) {
    try {
        return PersistentData::Get<T>(key, defaultValue, SuperUser::PD_DOMAIN);
    } catch (...) {
        return defaultValue;
    }
}

bool Has(const char* key) {
    try {
        return PersistentData::Has(key, SuperUser::PD_DOMAIN);
    } catch (...) {
        return false;
    }
}

std::string Digest(const std::string& key) { return Tools::Hash::GetSHA256Hash(key); }

bool StoredCodeMatches(const std::optional<std::string>& key) {
    if (!key) return false;
    const std::string code = Read<std::string>(SuperUser::CODE, std::string());
    return !code.empty() && code == Digest(*key);
}

// The admin object of a settings template, shown or hidden; nothing when this build has no such template.
void SetAdminObjectActive(Core::TemplateRef Core::ResourceData::*slot, Engine::GameObject* (*get)(), bool active) {
    const std::shared_ptr<Core::ResourceData> resources = Core::ResourceData::Instance();
    if (!resources || !((*resources).*slot).Get()) return;
    if (Engine::GameObject* object = get()) object->SetActive(active);
}

// The position of the primary pointer's last event of `kind` in this frame.
Engine::Vector2 EventPosition(Engine::PointerEventKind kind) {
    Engine::Vector2 position = Engine::Input::MousePosition();
    for (const Engine::PointerEvent& event : Engine::Input::PointerEvents()) {
        if (event.kind == kind && event.button == 0) position = event.position;
    }
    return position;
}

Engine::Vector2 ScreenFraction(Engine::Vector2 pixel) {
    const Engine::Vector2 size = St().screenSize;
    return {pixel.x / size.x, pixel.y / size.y};
}

const Core::StaticStateReset superUserReset{&SuperUser::ResetForTesting};

// The core's admin-mode questions (the logger's starting level) are answered here.
const bool hooksSet = [] {
    Core::AdminMode::IsActiveHook = &SuperUser::IsActive;
    Core::AdminMode::VerboseModeActiveHook = &SuperUser::VerboseModeActive;
    return true;
}();

}  // namespace

void SuperUser::Init() {
    State& s = St();
    s.targetCode = RemoteConfigManager::GetStringValue(ADMIN_KEY);
    s.screenSize = {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    if (IsActive()) {
        RemoteConfigManager::AddFetchListener(ENGINE_STATIC_CALLBACK(SuperUser::CheckKeyChange));
        ConfigureAdminComponents();
    } else {
        ListenForTaps();
        // A new key takes effect at the next start; each announcement only restarts the listener.
        RemoteConfigManager::AddFetchListener(ENGINE_STATIC_CALLBACK(SuperUser::ListenForTaps));
    }
}

bool SuperUser::IsActive() {
    if (Engine::BuildInfo::Current().isEditor || Core::DevelopmentFlag::IsDebug) return true;
    return StoredCodeMatches(St().targetCode);
}

bool SuperUser::VerboseModeActive() {
    return Read<bool>(VERBOSE_MODE, false) ||
           Engine::BuildInfo::Current().productName.find("Tamber") != std::string::npos;
}

void SuperUser::Activate() {
    const State& s = St();
    if (IsActive() || Read<bool>(FULLY_BLOCKED, false) || !s.targetCode) return;
    PersistentData::Set(CODE, Digest(*s.targetCode), PD_DOMAIN);
    ConfigureAdminComponents();
    // One by one: a failing listener is reported and the next one runs.
    Tools::Internal::ListenerControlExtensions::SafeInvoke(s.onAdminActivated);
}

void SuperUser::Deactivate() {
    CloseAdminPanel();
    SetAdminObjectActive(&Core::ResourceData::AdminPanelButton, &Core::UIElements::AdminPanelButton, false);
    SetAdminObjectActive(&Core::ResourceData::HeaderArea, &Core::UIElements::HeaderArea, false);
    PersistentData::Delete(CODE, PD_DOMAIN);
    PersistentData::Set(FULLY_BLOCKED, std::string("true"), PD_DOMAIN);
    SetForcedMediation(std::string());
    SetModifiedRemoteConfigString(std::string());
    SetLogLevel(LogLevel::Suppress);
}

void SuperUser::AddAdminActivatedListener(const Tools::Listener<>::Function& listener) {
    St().onAdminActivated += listener;
}

void SuperUser::RemoveAdminActivatedListener(const Tools::Listener<>::Function& listener) {
    St().onAdminActivated -= listener;
}

void SuperUser::CloseAdminPanel() {
    SetAdminObjectActive(&Core::ResourceData::AdminPanel, &Core::UIElements::AdminPanel, false);
}

void SuperUser::SetLogLevel(LogLevel level) {
    if (level == LogLevel::Verbose) {
        Log::SetLogRate(LogLevel::Verbose);
        PersistentData::Set(VERBOSE_MODE, true, PD_DOMAIN);
        Log::Verbose(Tag::ADMIN, "Verbose mode activated");
        return;
    }
    PersistentData::Delete(VERBOSE_MODE, PD_DOMAIN);
    Log::SetLogRate(IsActive() ? LogLevel::Info : LogLevel::Suppress);
}

bool SuperUser::HasForcedAdsStatus() { return Has(FORCED_ADS); }
bool SuperUser::GetForcedAds() { return Read<int>(FORCED_ADS, 0) == FORCED_ADS_ON; }

void SuperUser::ForceAds(bool on) {
    PersistentData::Set(FORCED_ADS, on ? FORCED_ADS_ON : 0, PD_DOMAIN);
    if (ForcedAdsChangedHook) ForcedAdsChangedHook();
}

void SuperUser::RevokeForcedAdsStatus() {
    PersistentData::Delete(FORCED_ADS, PD_DOMAIN);
    if (ForcedAdsChangedHook) ForcedAdsChangedHook();
}

void SuperUser::SetForcedMediation(const std::string& mediation) {
    if (mediation.empty()) {
        PersistentData::Delete(FORCE_MEDIATION, PD_DOMAIN);
    } else {
        PersistentData::Set(FORCE_MEDIATION, mediation, PD_DOMAIN);
    }
}

std::string SuperUser::GetForcedMediation() { return Read<std::string>(FORCE_MEDIATION, std::string()); }
bool SuperUser::HasForcedMediation() { return Has(FORCE_MEDIATION); }

bool SuperUser::GetScreenshotActive() { return Read<bool>(SCREENSHOT_ACTIVE, false); }
void SuperUser::SetScreenshotActive(bool active) { PersistentData::Set(SCREENSHOT_ACTIVE, active, PD_DOMAIN); }

std::string SuperUser::GetModifiedRemoteConfigString() {
    return Read<std::string>(MODIFIED_REMOTE_CONFIG, std::string());
}

void SuperUser::SetModifiedRemoteConfigString(const std::string& text) {
    PersistentData::Set(MODIFIED_REMOTE_CONFIG, text, PD_DOMAIN);
}

bool SuperUser::IsListening() { return St().routine.IsRunning(); }

// ---- gesture ----

void SuperUser::ListenForTaps() {
    State& s = St();
    s.routine.Stop();
    s.routine = {};
    if (!s.targetCode || s.targetCode->empty() || *s.targetCode == LOCKED_KEY) return;
    s.routine = Core::RoutineManager::Invoke(MatchGesture(*s.targetCode));
}

Engine::Routine SuperUser::MatchGesture(std::string key) {
    AdminGestureMatcher matcher(key);
    for (;;) {
        co_await Engine::WaitForNextFrame();
        AdminGestureMatcher::Outcome outcome = AdminGestureMatcher::Outcome::Continue;
        if (matcher.ExpectsPress()) {
            if (Engine::Input::GetMouseButtonDown(0)) {
                outcome = matcher.Press(ScreenFraction(EventPosition(Engine::PointerEventKind::Down)));
            }
        } else if (Engine::Input::GetMouseButtonUp(0)) {
            outcome = matcher.Release(ScreenFraction(EventPosition(Engine::PointerEventKind::Up)));
        }
        if (outcome == AdminGestureMatcher::Outcome::Activate) {
            Activate();
        } else if (outcome == AdminGestureMatcher::Outcome::Verbose) {
            SetLogLevel(LogLevel::Verbose);
            co_return;
        }
    }
}

void SuperUser::ConfigureAdminComponents() {
    RemoteConfigPanel::ParseCustomRemoteConfigParams();
    Log::SetLogRate(VerboseModeActive() ? LogLevel::Verbose : LogLevel::Info);
    SetAdminObjectActive(&Core::ResourceData::AdminPanelButton, &Core::UIElements::AdminPanelButton, true);
    SetAdminObjectActive(&Core::ResourceData::HeaderArea, &Core::UIElements::HeaderArea, true);
    SetAdminObjectActive(&Core::ResourceData::ScreenShotButton, &Core::UIElements::ScreenShotButton,
                         GetScreenshotActive());
    // The debug console is a platform package this build does not carry; in admin mode every SDK line already goes
    // to the engine log.
    GameData::Analytics::LogEvent("admin_activated");
}

void SuperUser::CheckKeyChange() {
    State& s = St();
    const std::optional<std::string> key = RemoteConfigManager::GetStringValue(ADMIN_KEY);
    if (key == s.targetCode) return;
    if (StoredCodeMatches(s.targetCode)) {
        Deactivate();
        if (key != LOCKED_KEY) PersistentData::Delete(FULLY_BLOCKED, PD_DOMAIN);
    }
    s.targetCode = key;
    ListenForTaps();
}

void SuperUser::ResetForTesting() {
    State& s = St();
    s.routine.Stop();
    s = State{};
    PurchaseResult = IAP::IAPAttemptResult::Succeeded;
    BannerStats = {};
    RewardedStats = {};
    InterStats = {};
    LastFullscreenNotShown.clear();
}

}  // namespace Kovrin::Tamber::Admin
