/*
 * Drives the TCF consent form from loading the CMP to counting a closed form. One TCFState is
 * shared by all: the CMP's callbacks write its status, and the two request routines poll that
 * status each frame instead of being called back. LoadCMP must have subscribed the callbacks
 * before a routine can get an answer, which AskConsentAsync sees to by loading first when no CMP
 * exists. The first-request routine can give up with TimedOut; the forced one turns that back into
 * Loading and gives the CMP another chance.
 */
#include "Tamber/Privacy/TCFManager.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Crypto/Hash.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/PrivacyStartup.h"
#include "Tamber/RemoteConfig/ConfigText.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Tools/PreciseLocale.h"

namespace Kovrin::Tamber::Privacy {

using Core::Log;
using Core::Internal::Tag;
using GameData::Analytics;
using GameData::EventParam;
using Tools::Internal::ListenerControlExtensions;

namespace {

struct TCFState {
    TCFStatus status = TCFStatus::None;
    std::shared_ptr<BaseCMP> cmp;
    Tools::Listener<> onConsentChanged;
    Tools::Listener<> onCMPLoaded;
    // Keeps a CMP that reports a failed load several times from logging more than one failure
    // event.
    bool isFailEventSent = false;
};

// Built on first use, so other static objects can reach it in any order of initialisation. The
// object stays at one address for the whole run, which lets routines keep a reference to it across
// suspensions.
TCFState& State() {
    static TCFState state;
    return state;
}

std::string MachineId() {
    std::ifstream file("/etc/machine-id");
    std::string id;
    // When the file can't be opened the read fails and the id stays empty.
    std::getline(file, id);
    return id;
}

std::string DeviceId() {
    return TCFManager::DeviceUniqueIdentifier ? TCFManager::DeviceUniqueIdentifier() : MachineId();
}

// The placeholder is taken in the editor, in the Arcade store or for any remote choice other than
// "google", the default when the key has no value. Otherwise the Google type is looked up by name
// in the type registry, and both that type and a platform client must be present. The placeholder
// also fills in when no object could be created, so the result is not null.
std::shared_ptr<BaseCMP> CreateCMP() {
    const std::string choice = Core::RemoteConfigManager::GetString(TCFManager::CONSENT_MANAGER_KEY, "google");
    if (Engine::Application::IsEditor() || Core::ResourceData::GetStore() == Core::Store::Arcade || choice != "google") {
        Log::Info(Tag::PRIVACY, "Using placeholder CMP");
        return std::make_shared<CMPPlaceholder>();
    }
    // The platform-backed CMP is part of a build only together with its platform client.
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().FindByName(std::string(GoogleCMP::TypeName) + ", " +
                                                                               GoogleCMP::ModuleName);
    std::shared_ptr<BaseCMP> cmp;
    if (!type || !ConsentPlatform::HasClient()) {
        Log::Info(Tag::PRIVACY, "Using placeholder CMP");
    } else if (type->IsAssignableTo(Engine::TypeOf<BaseCMP>()) && type->CanCreate()) {
        cmp = type->CreateAs<BaseCMP>();
    }
    if (!cmp) cmp = std::make_shared<CMPPlaceholder>();
    Log::Info(Tag::PRIVACY, "Using Google as CMP");
    return cmp;
}

}  // namespace

void TCFManager::Init() {
    Tools::GeoLocation::RequestCountryCodeAsync(ENGINE_STATIC_CALLBACK(TCFManager::OnLocation), 4);
}

void TCFManager::OnLocation(const Tools::LocationData&) { LoadCMP(); }

void TCFManager::LoadCMP() {
    TCFState& s = State();
    // Offline, no CMP object is made, so IsLoaded stays false and the next AskConsentAsync tries
    // to load again.
    if (!Core::ConnectionListener::Reachable()) {
        Log::Info(Tag::PRIVACY, "No internet connection, CMP will not be loaded");
        s.status = TCFStatus::FailedToLoad;
        return;
    }
    if (s.cmp) {
        Log::Info(Tag::PRIVACY, "CMP already loaded");
        return;
    }
    // Clears a FailedToLoad left by an offline attempt; otherwise the first-request routine would
    // find no Loading status to wait on and end at once.
    s.status = TCFStatus::None;
    s.cmp = CreateCMP();
    // Subscribed before Load, so an answer given during the Load call itself isn't lost.
    s.cmp->onLoadCompleted += ENGINE_STATIC_CALLBACK(TCFManager::OnLoadCompleted);
    s.cmp->onClosed += ENGINE_STATIC_CALLBACK(TCFManager::OnClosed);
    s.cmp->onFailedToShow += ENGINE_STATIC_CALLBACK(TCFManager::OnFailedToShow);
    // Keep the object alive through its own Load, whatever its listeners do.
    const std::shared_ptr<BaseCMP> cmp = s.cmp;
    cmp->Load();
}

bool TCFManager::IsLoaded() { return static_cast<bool>(State().cmp); }

Engine::RoutineHandle TCFManager::AskConsentAsync(bool forced) {
    // Must come before the routine starts: the load may answer at once, and the routine then sees
    // the final status on its first pass.
    if (!IsLoaded()) LoadCMP();
    return Core::RoutineManager::Invoke(forced ? AskForcedConsentIEnumerator() : AskConsentIEnumerator());
}

bool TCFManager::LoaderHoldRequired() {
    const TCFStatus status = State().status;
    // None counts as loading because the location lookup comes before the load. With a show count
    // of 0, None or Loading holds the start-up; a count of 1 or a TimedOut status releases it.
    return (status == TCFStatus::Loading || status == TCFStatus::None) && !HasBeenShownBefore();
}

bool TCFManager::HasBeenShownBefore() { return GetShowCount() > 0; }

TCFStatus TCFManager::Status() { return State().status; }

int TCFManager::GetShowCount() { return Engine::PlayerPrefs::GetInt(SHOW_COUNT_KEY, 0); }

void TCFManager::AddShowCount() { Engine::PlayerPrefs::SetInt(SHOW_COUNT_KEY, GetShowCount() + 1); }

void TCFManager::AddConsentChangeListener(const Action& listener) { State().onConsentChanged += listener; }

void TCFManager::RemoveConsentChangeListener(const Action& listener) { State().onConsentChanged -= listener; }

void TCFManager::AddCMPLoadedListener(const Action& listener) {
    TCFState& s = State();
    if (s.cmp && s.cmp->isLoaded()) {
        ListenerControlExtensions::SafeInvoke(Tools::Listener<>(listener));
    } else {
        s.onCMPLoaded += listener;
    }
}

void TCFManager::RemoveCMPLoadedListener(const Action& listener) { State().onCMPLoaded -= listener; }

const std::vector<std::string>& TCFManager::TCFCountries() {
    static const std::vector<std::string> countries{
        "AT", "BE", "BG", "HR", "CY", "CH", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
        "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "IS", "NO", "LI", "UK"};
    return countries;
}

bool TCFManager::IsUserInTCFCountry() {
    // A stored location that is no longer fresh is ignored in favour of the device region. The
    // code is put in upper case because the list is, so "de" matches "DE".
    const std::string country = Tools::GeoLocation::IsFresh() ? Tools::GeoLocation::GetLocationData().CountryCode
                                                              : Tools::PreciseLocale::GetRegion();
    const std::string upper = Core::ConfigText::ToUpper(country);
    const auto& countries = TCFCountries();
    return std::find(countries.begin(), countries.end(), upper) != countries.end();
}

BaseCMP* TCFManager::CurrentCMP() { return State().cmp.get(); }

void TCFManager::RaiseConsentChanged() {
    const Tools::Listener<> listeners = State().onConsentChanged;
    if (listeners) ListenerControlExtensions::SafeInvoke(listeners);
}

void TCFManager::LogStatusEvent() {
    TCFState& s = State();
    Analytics::LogEvent(STATUS_EVENT, {EventParam("status", static_cast<std::int32_t>(s.status)),
                                       EventParam("value", GetShowCount()),
                                       EventParam("type", s.cmp ? s.cmp->Name() : std::string())});
}

void TCFManager::LogShownEvent(float loadTime, const char* reason) {
    TCFState& s = State();
    Analytics::LogEvent(STATUS_EVENT, {EventParam("status", static_cast<std::int32_t>(s.status)),
                                       EventParam("value", GetShowCount()),
                                       EventParam("type", s.cmp ? s.cmp->Name() : std::string()),
                                       EventParam("dur", loadTime), EventParam("reason", reason)});
}

void TCFManager::OnLoadCompleted(TCFStatus status) {
    TCFState& s = State();
    // Read before it is overwritten, to recognise an answer that comes after the first request
    // gave up. The late answer still replaces TimedOut, so a later revisit can open the form
    // without waiting.
    const TCFStatus previous = s.status;
    s.status = status;
    if (status == TCFStatus::FailedToLoad && !s.isFailEventSent) {
        LogStatusEvent();
        s.isFailEventSent = true;
    }
    if (previous == TCFStatus::TimedOut) {
        if (status == TCFStatus::FailedToLoad) {
            Log::Warning(Tag::PRIVACY, "TCF failed to load after timeout");
        } else {
            Log::Warning(Tag::PRIVACY, std::string("TCF loaded after timeout, status: ") + ToString(status));
        }
    }
    Log::Info(Tag::PRIVACY, std::string("TCF status: ") + ToString(status));
    if (s.status == TCFStatus::Loaded && s.onCMPLoaded) ListenerControlExtensions::SafeInvoke(s.onCMPLoaded);
}

// Setting Completed is what ends the routine waiting on the form. The event is logged before the
// count goes up, so the first form ever closed is logged with the value 0 and only then becomes a
// count of 1.
void TCFManager::OnClosed() {
    Log::Info(Tag::PRIVACY, "TCF completed");
    State().status = TCFStatus::Completed;
    LogStatusEvent();
    Core::MainThreadDispatcher::Enqueue(std::function<void()>(&TCFManager::AddShowCount));
    Analytics::LogEvent(DEVICE_ID_HASH_EVENT, {EventParam("id", Tools::Hash::GetSHA256Hash(DeviceId()))});
}

void TCFManager::OnFailedToShow() {
    Log::Warning(Tag::PRIVACY, "TCF failed to show");
    State().status = TCFStatus::FailedToShow;
    LogStatusEvent();
}

void TCFManager::Show(float loadTime) {
    Log::Info(Tag::PRIVACY, "TCF will be shown");
    const std::shared_ptr<BaseCMP> cmp = State().cmp;
    if (cmp) cmp->Show();
    // Done for a first request only; ForcedShow leaves the consent status as it was.
    GdprManager::SetStatus(ConsentStatus::TCFHandled);
    // The event reads the current status, so if the CMP closes or fails within its Show call, that
    // outcome is logged here instead of Showing.
    LogShownEvent(loadTime, "auto");
}

void TCFManager::ForcedShow(float loadTime) {
    Log::Info(Tag::PRIVACY, "TCF will be shown");
    const std::shared_ptr<BaseCMP> cmp = State().cmp;
    if (cmp) cmp->ForceShow();
    LogShownEvent(loadTime, "forced");
}

// Any status but these two keeps the wait going, so a CMP that shows a form must end with onClosed
// or onFailedToShow.
bool TCFManager::WaitingForForm() {
    const TCFStatus status = State().status;
    return status != TCFStatus::Completed && status != TCFStatus::FailedToShow;
}

Engine::Routine TCFManager::AskConsentIEnumerator() {
    TCFState& s = State();
    // Only None is changed: an answer the CMP has already given must survive, or the loop would
    // wait for one that does not come again.
    if (s.status == TCFStatus::None) s.status = TCFStatus::Loading;
    float elapsed = 0.f;
    double previous = Engine::Time::RealtimeSinceStartup();
    while (s.status == TCFStatus::Loading) {
        const double now = Engine::Time::RealtimeSinceStartup();
        if (Core::AppPauseTracker::GetPauseReason() != Core::PauseReason::None) {
            // Moving the mark along during a pause drops that time. With the 6 s limit, 4 s of
            // play, a 10 s pause and 3 s more count as 7 s, so the request times out about 2 s
            // after the pause ends, if the hold's own time hasn't ended it before.
            previous = now;  // paused time is not counted
        } else {
            elapsed += static_cast<float>(now - previous);
            previous = now;
            const float limit = PrivacyStartup::HoldLimit();
            // Either clock can end the wait. If the hold has already used up its time when the
            // request starts, the first unpaused pass times out without waiting a frame.
            if (PrivacyStartup::HoldTime() > limit || elapsed > limit) {
                Log::Info(Tag::PRIVACY, "TCF timed out");
                s.status = TCFStatus::TimedOut;
                if (s.cmp) LogStatusEvent();
                co_return;
            }
        }
        co_await Engine::WaitForNextFrame{};
    }
    if (s.status == TCFStatus::Loaded) {
        // Set before Show, because the CMP may close or fail during that call; setting it
        // afterwards would overwrite the outcome and the wait below would not end.
        s.status = TCFStatus::Showing;
        Show(PrivacyStartup::HoldTime());
        co_await Engine::WaitWhile(&TCFManager::WaitingForForm);
        co_return;
    }
    // Reached for NotNeeded and FailedToLoad, among others. The routine simply ends, so whoever
    // awaits it carries on without a form.
    Log::Info(Tag::PRIVACY, std::string("TCF not loaded: ") + ToString(s.status));
}

void TCFManager::SetLoadingBlocker(bool active) { Core::UIElements::LoadingBlocker()->SetActive(active); }

Engine::Routine TCFManager::AskForcedConsentIEnumerator() {
    TCFState& s = State();
    float loadTime = 0.f;
    // Only a blocker this routine showed is hidden again (none is made just to be hidden).
    bool blocking = false;
    if (s.status == TCFStatus::TimedOut) {
        SetLoadingBlocker(true);
        blocking = true;
        // Back to Loading so that the loop below waits for the late answer, which the CMP's
        // callback writes into the same status.
        s.status = TCFStatus::Loading;
    }
    while (s.status == TCFStatus::Loading) {
        co_await Engine::WaitForNextFrame{};
        // Unscaled time keeps counting when the game's time scale is 0. The test is strictly
        // greater: with frames of 0.5 s, the sixth reaches exactly 3.0 and goes on, and the
        // seventh gives up at 3.5.
        loadTime += Engine::Time::UnscaledDeltaTime();
        if (loadTime > MAX_FORCED_WAIT_TIME) {
            if (blocking) SetLoadingBlocker(false);
            co_return;
        }
    }
    if (blocking) SetLoadingBlocker(false);
    // Unlike a first request, a revisit also accepts Completed, so a form closed earlier in the
    // run can be opened again.
    if (s.status == TCFStatus::Loaded || s.status == TCFStatus::Completed) {
        // Needed above all when coming from Completed: WaitingForForm would otherwise be false at
        // once and the routine would end with the form still open.
        s.status = TCFStatus::Showing;
        ForcedShow(loadTime);
        co_await Engine::WaitWhile(&TCFManager::WaitingForForm);
        co_return;
    }
    Log::Info(Tag::PRIVACY, std::string("TCF not loaded: ") + ToString(s.status));
}

void TCFManager::ResetForTesting() {
    // Assigns a fresh value to the same object, which drops the CMP, all listeners and the failure
    // mark together. The show count in PlayerPrefs is not touched.
    State() = TCFState{};
    DeviceUniqueIdentifier = nullptr;
}

namespace {
const Core::StaticStateReset resetForTesting{&TCFManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Privacy
