/*
 * Decides when the user is asked for privacy consent and which consent screen asks. Init arms two
 * triggers, user progress and the unloading of scene 0, and both end in the coroutine
 * AskConsentIEnumerator, as the public requests do. There consentFlowRunning admits one flow at a
 * time, and IsFirstRequest picks the first-request path, which ends with the post-privacy step, or
 * the revisit path. LoaderHoldRequired tells whether an answer is still pending and can delay the
 * scene trigger.
 */
#include "Tamber/Privacy/PrivacyManager.h"

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Privacy/GdprManager.h"
#include "Tamber/Privacy/NativeConsentManager.h"
#include "Tamber/Privacy/PrivacyNoticeManager.h"
#include "Tamber/Privacy/PrivacyStartup.h"
#include "Tamber/Privacy/PrivacyViews.h"
#include "Tamber/Privacy/TCFManager.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Privacy {

using Core::Log;
using Core::Internal::Tag;

namespace {

// requiredProgress stays -1 until Init reads the remote value. timeToWait is in seconds, counted
// from initTime.
struct PrivacyState {
    bool consentFlowRunning = false;
    float initTime = 0.f;
    Engine::RoutineHandle autoAskRoutine;
    int requiredProgress = -1;
    int timeToWait = 5;
};

PrivacyState& State() {
    static PrivacyState state;
    return state;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// A missing resource record counts as ads available, which selects the TCF and GDPR path over the
// plain privacy notice.
bool AdsAvailable() {
    const auto resources = Core::ResourceData::Instance();
    return !resources || resources->AdsAvailable;
}

void IgnoreLocation(const Tools::LocationData&) {}

}  // namespace

void PrivacyManager::Init() {
    PrivacyState& s = State();
    // With no waiting time in the editor, the unloading of scene 0 asks at once.
    if (Engine::Application::IsEditor()) s.timeToWait = 0;
    s.initTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
    // Comes before NativeConsentManager::Init, which may instantiate a pre-prompt panel within its
    // own call.
    PrivacyViews::RegisterBuiltInTemplates();
    // Only makes sure a location lookup is under way.
    Tools::GeoLocation::RequestCountryCodeAsync(ENGINE_STATIC_CALLBACK(IgnoreLocation), 4);
    NativeConsentManager::Init();
    GdprManager::Init();
    TCFManager::Init();
    s.requiredProgress = Core::RemoteConfigManager::GetIntValue(REQUIRED_PROGRESS_KEY, 5);
    Log::Info(Tag::PRIVACY, "Required progress:" + std::to_string(s.requiredProgress));
    // The engine holds one scene at a time; "one loaded scene" is a valid active scene.
    const bool belowRequired = s.requiredProgress > 0 && Core::UserData::GetProgress() < s.requiredProgress;
    // With 5 required, progress 3 is enough to add the listener. At progress 7, or with a
    // requirement of 0 or less, it is added only if the active scene is valid.
    if (belowRequired || Engine::SceneManager::GetActiveScene().IsValid()) {
        Core::UserData::AddProgressListener(ENGINE_STATIC_CALLBACK(PrivacyManager::OnUserProgress));
    }
    Engine::SceneManager::SceneUnloaded().Add(ENGINE_STATIC_CALLBACK(PrivacyManager::OnSceneUnloaded));
}

// Passes false for revisiting, so it is meant for the first request; once that has run, the
// coroutine logs an error and asks nothing.
Engine::RoutineHandle PrivacyManager::AskConsentAsync() { return Core::RoutineManager::Invoke(AskConsentIEnumerator(false)); }

void PrivacyManager::ReopenPrivacyView() { AskConsentInternal(true); }

void PrivacyManager::AskConsentInternal(bool isRevisiting) {
    Core::RoutineManager::Invoke(AskConsentIEnumerator(isRevisiting));
}

bool PrivacyManager::ConsentFlowRunning() { return State().consentFlowRunning; }

void PrivacyManager::OnUserProgress(int progress) {
    PrivacyState& s = State();
    Log::Info(Tag::PRIVACY, "User progress:" + std::to_string(progress));
    // Progress 4 of 5 returns and keeps listening; progress 5 goes on and removes the listener, so
    // the check below is made once.
    if (progress < s.requiredProgress) return;
    Core::UserData::RemoveProgressListener(ENGINE_STATIC_CALLBACK(PrivacyManager::OnUserProgress));
    const bool tcfShown = TCFManager::HasBeenShownBefore();
    const bool gdprShown = GdprManager::HasBeenShownBefore();
    Log::Info(Tag::PRIVACY, std::string("Has TCF been shown before: ") + BoolText(tcfShown));
    Log::Info(Tag::PRIVACY, std::string("Has GDPR been shown before: ") + BoolText(gdprShown));
    // A consent screen shown before, of either kind, means there is nothing left to ask here.
    if (tcfShown || gdprShown) return;
    Log::Info(Tag::PRIVACY, "Showing level based privacy consent");
    // Set again because an earlier flow in this run may have cleared it; without this the
    // coroutine would reject the call as neither a revisit nor a first request.
    IsFirstRequest = true;
    AskConsentInternal(false);
}

void PrivacyManager::OnSceneUnloaded(const Engine::Scene& scene) {
    // Unloading any other scene is ignored and leaves the listener in place.
    if (scene.buildIndex != 0) return;
    PrivacyState& s = State();
    const float elapsed = static_cast<float>(Engine::Time::RealtimeSinceStartup()) - s.initTime;
    // Asks now if the waiting time is over or nothing holds the loader, else after the remainder:
    // 2 of 5 seconds elapsed schedules the request in 3.
    if (elapsed > static_cast<float>(s.timeToWait) || !LoaderHoldRequired()) {
        AskConsentInternal(false);
    } else {
        s.autoAskRoutine = Core::RoutineManager::InvokeAfterSecondsRealtime([] { AskConsentInternal(false); },
                                                                            static_cast<float>(s.timeToWait) - elapsed);
    }
    // Scene 0 triggers once; unloading it again asks nothing.
    Engine::SceneManager::SceneUnloaded().Remove(ENGINE_STATIC_CALLBACK(PrivacyManager::OnSceneUnloaded));
}

Engine::Routine PrivacyManager::AskConsentIEnumerator(bool isRevisiting) {
    PrivacyState& s = State();
    // A request made while a flow is open is dropped, not queued. The flag is set before the first
    // co_await, so no other request can slip in between.
    if (s.consentFlowRunning) co_return;
    s.consentFlowRunning = true;
    // Whichever trigger comes first cancels the scene listener and the delayed request. Otherwise
    // they would fire after IsFirstRequest is cleared and end in the error below.
    if (IsFirstRequest) {
        if (Engine::Player::Current()) {
            Engine::SceneManager::SceneUnloaded().Remove(ENGINE_STATIC_CALLBACK(PrivacyManager::OnSceneUnloaded));
        }
        if (s.autoAskRoutine.IsRunning()) Core::RoutineManager::Stop(s.autoAskRoutine);
        s.autoAskRoutine = {};
    }
    if (!isRevisiting && !IsFirstRequest) {
        Log::Error(Tag::PRIVACY, "AskConsent called with isRevisiting = false, but it's not the first request");
    } else {
        if (isRevisiting && IsFirstRequest) {
            Log::Warning(Tag::PRIVACY,
                         "AskConsent called with isRevisiting = true, but it's actually the first request, first "
                         "request flow will be applied");
        }
        if (IsFirstRequest) {
            co_await FirstRequest();
        } else {
            co_await Revisit();
        }
    }
    // Reached on the error path as well; if the flag stayed set, every later request would be
    // dropped.
    s.consentFlowRunning = false;
}

Engine::Routine PrivacyManager::FirstRequest() {
    // Cleared before the first wait, so the next accepted request takes the revisit path even if
    // this run showed no screen.
    IsFirstRequest = false;
    if (AdsAvailable()) {
        co_await TCFManager::AskConsentAsync(false);
        // The TCF status is read only after its flow has finished, and GDPR is asked only when
        // that status is NotNeeded, so the user does not answer both.
        if (TCFManager::Status() == TCFStatus::NotNeeded) co_await GdprManager::AskConsentIEnumerator(false);
    } else {
        co_await PrivacyNoticeManager::AskConsentIEnumerator(false);
    }
    // Runs after whichever branch was taken has finished, so the step waits for the consent flow.
    // Revisit does not run it.
    PrivacyStartup::RunPostPrivacyStep();
}

// Reopens the kind of screen the user has seen before, TCF first. If neither was shown, or ads are
// unavailable, the privacy policy is opened instead.
Engine::Routine PrivacyManager::Revisit() {
    const bool ads = AdsAvailable();
    if (ads && TCFManager::HasBeenShownBefore()) {
        co_await TCFManager::AskConsentAsync(true);
    } else if (ads && GdprManager::HasBeenShownBefore()) {
        co_await GdprManager::AskConsentIEnumerator(true);
    } else {
        OpenPrivacyPolicyURL();
    }
}

// The order of the tests decides the result. Denied ends the hold before GDPR or TCF is consulted.
// An unanswered tracking prompt holds even offline, while the other two count only with a
// connection, so an offline start does not wait for them.
bool PrivacyManager::LoaderHoldRequired() {
    if (GetAuthorizationStatus() == AuthorizationStatus::Denied) return false;
    if (NativeConsentManager::LoaderHoldRequired()) return true;
    if (!Core::ConnectionListener::Reachable()) return false;
    if (GdprManager::LoaderHoldRequired()) return true;
    return TCFManager::LoaderHoldRequired();
}

AuthorizationStatus PrivacyManager::GetAuthorizationStatus() { return NativeConsentManager::GetAuthorizationStatus(); }

void PrivacyManager::OpenPrivacyPolicyURL() {
    const auto data = Core::TamberData::Instance();
    const std::string url = data ? data->PrivacyPolicy : std::string(Core::TamberData::DefaultPrivacyPolicy);
    // Without a UrlOpener the address is only logged.
    if (UrlOpener) {
        UrlOpener(url);
    } else {
        Log::Info(Tag::PRIVACY, "Privacy policy: " + url);
    }
}

// The id is kept in the preferences, so until this run's fetch delivers one this returns the id of
// an earlier run, or an empty string if none was saved.
std::string PrivacyManager::GetIDFA() { return Engine::PlayerPrefs::GetString(LAST_IDFA_KEY, ""); }

void PrivacyManager::SetIDFA(const std::string& value) { Engine::PlayerPrefs::SetString(LAST_IDFA_KEY, value); }

void PrivacyManager::ResetForTesting() {
    PrivacyState& s = State();
    // The routine is stopped before the state is replaced, since its handle would be lost with the
    // old state and the delayed request could still fire.
    if (s.autoAskRoutine.IsRunning()) s.autoAskRoutine.Stop();
    if (Engine::Player::Current()) {
        Engine::SceneManager::SceneUnloaded().Remove(ENGINE_STATIC_CALLBACK(PrivacyManager::OnSceneUnloaded));
    }
    s = PrivacyState{};
    // These two live outside PrivacyState, so replacing the state does not reset them.
    IsFirstRequest = true;
    UrlOpener = nullptr;
}

namespace {
const Core::StaticStateReset resetForTesting{&PrivacyManager::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Privacy
