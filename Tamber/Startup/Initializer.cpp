/*
 * Runs the SDK's start-up: AddLoadHooks ties the phases to the engine's load points, and the
 * phases pass their services' start functions to Try one by one. StartLoadingProcess launches a
 * routine that measures time frame by frame and ends in ReleaseHold, which runs the waiting
 * listeners. These parts share one HoldState, reached through State(), which ResetForTesting puts
 * back to its first values. The order of steps matters: analytics is connected before it starts,
 * and the mediation managers are registered before the ad flow's first step.
 */
#include "Tamber/Startup/Initializer.h"

#include <exception>
#include <string>
#include <utility>

#include "Engine/Core/Build.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/Lifecycle/ConnectionTracker.h"
#include "Tamber/Lifecycle/OrientationManager.h"
#include "Tamber/Ads/Ads.h"
#include "Tamber/Mediation/MediationModules.h"
#include "Tamber/AdmobAdapter/AdmobModule.h"
#include "Tamber/MeticaAdapter/MeticaModule.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Analytics/CountryTierTracker.h"
#include "Tamber/Analytics/EventRate.h"
#include "Engine/Runtime/Routine.h"
#include "Tamber/CrossPromotion/ArcadePromotionManager.h"
#include "Tamber/DeepLinks/DeeplinkManager.h"
#include "Tamber/Notifications/NotificationManager.h"
#include "Tamber/Privacy/NativeConsentBeggar.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/QuickActions/QuickActionManager.h"
#include "Tamber/Updater/Updater.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/CloudSync/UserDataSynchronizer.h"
#include "Tamber/UserIdentification/UserIdentification.h"
#include "Tamber/AssetBundles/AssetBundleManager.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "Tamber/Penalty/PenaltyManager.h"
#include "Tamber/Performance/FPSTracker.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Reports/ProgressiveReportLogger.h"
#include "Tamber/Reports/SessionSummarizer.h"
#include "Tamber/Revenue/FastConversionTracker.h"
#include "Tamber/Revenue/RevenueTracker.h"
#include "Tamber/Revenue/UserClassification.h"
#include "Tamber/Startup/AnalyticsServices.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "Tamber/Startup/LoadTimer.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/UserData/ReengagementManager.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"

namespace Kovrin::Tamber::Core {

using GameData::Analytics;
using GameData::AppsFlyer;
using GameData::FacebookSDK;
using GameData::Internal::EventRate;
using Privacy::PrivacyManager;
using Tools::ArcadePromotionManager;
using Tools::DeeplinkManager;
using Tools::NativeConsentBeggar;
using Tools::NotificationManager;
using Tools::QuickActionManager;
using Tools::Updater;

using GameData::FPSTracker;
using GameData::RevenueTracker;
using GameData::UserClassification;
using GameData::Internal::FastConversionTracker;
using GameData::Internal::NativeDataManager;
using GameData::Internal::ProgressiveReportLogger;
using GameData::Internal::SessionSummarizer;
using Tools::PenaltyManager;
using Tools::AssetBundleManager;
using Admin::SuperUser;
using Monetization::Ads;
using Tools::DateTimeAPI;
using Tools::NativeData;
using Support::HelpCenter;

namespace {

using Tools::Internal::ListenerControlExtensions;

struct HoldState {
    bool postPrivacySystemsInitialized = false;
    float maxInitialWaitTime = 6.f;
    bool loaderHoldRequired = true;
    float loadingTime = 0.f;
    bool loadingProcessStarted = false;
    Engine::RoutineHandle loadingProcess;
    Tools::Listener<> holdCompletedListeners;
    // While the listeners run, the flag still reads true; listeners added then are kept here and run in the same
    // release, after the current pass (otherwise they would be stored in a set that never runs again).
    bool releasing = false;
    Tools::Listener<> addedWhileReleasing;
};

// Built on first use, so static initialisers in other files may reach it whatever order they run
// in.
HoldState& State() {
    static HoldState state;
    return state;
}

constexpr float MinimumInitialWaitTime = 5.f;
constexpr float OfflineHoldSeconds = 1.f;

}  // namespace

// The observer is called outside the try block, so an exception from it leaves Try, whereas one
// from the step is caught. A step without a target type is reported with an empty type name, as in
// ".Init".
void Initializer::Try(const Step& step) {
    if (!step) return;
    if (StepStarting) {
        const Engine::TypeInfo* type = step.TargetType();
        StepStarting((type ? type->Name() : std::string()) + "." + std::string(step.MethodName()));
    }
    try {
        step();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        const Engine::TypeInfo* type = step.TargetType();
        std::string text = type ? type->FullName() : std::string();
        text += ".";
        text += step.MethodName();
        text += " method is broken:\n";
        text += Engine::ExceptionText(error);
        Log::Error(Internal::Tag::DATA, text);
        Analytics::LogException(error);
    }
}

void Initializer::SplashInitializeSystems() {
    // This engine has no on-screen developer console, so there is nothing to switch off.
    IsDebug = Engine::Application::IsDevelopmentBuild();
    Try(TAMBER_STEP(RemoteConfigManager, EarlyInit));
}

void Initializer::EarlyInitializeSystems() {
    Try(TAMBER_STEP(MainThreadDispatcher, Init));
    // The connection and pause services start ahead of PrivacyManager because the hold routine,
    // which the privacy service starts, reads both as soon as it begins to measure.
    Try(TAMBER_STEP(ConnectionListener, Init));
    Try(TAMBER_STEP(ConnectionTracker, Init));
    Try(TAMBER_STEP(SuperUser, Init));
    Try(TAMBER_STEP(AppPauseTracker, Init));
    Try(TAMBER_STEP(PersistentData, Init));
    Try(TAMBER_STEP(SessionTracker, Init));
    Try(TAMBER_STEP(UserData, Init));
    Try(TAMBER_STEP(DateTimeAPI, Init));
    // Only hooks are stored here, so no service has to be running yet, but Analytics may consult
    // them from its Init on; connecting later would leave that step without them.
    ConnectAnalyticsServices();
    Try(TAMBER_STEP(Analytics, Init));
    Try(TAMBER_STEP(EventRate, Init));
    Try(TAMBER_STEP(CountryTierTracker, Init));
    Try(TAMBER_STEP(UserIdentification, Init));
    Try(TAMBER_STEP(UserDataSynchronizer, Init));
    Try(TAMBER_STEP(ReengagementManager, Init));
    Try(TAMBER_STEP(PrivacyManager, Init));
    Try(TAMBER_STEP(OrientationManager, Init));
    // The mediation managers the ad flow may create by name. Registered here, after the services their controllers
    // follow have started, so that the flow's registry (made by the first registration) is destroyed before them.
    RegisterMediationModules();
    Try(TAMBER_STEP(Ads, EarlyInit));
    Try(TAMBER_STEP(Updater, Init));
    Try(TAMBER_STEP(RevenueTracker, Init));
    Try(TAMBER_STEP(FPSTracker, Init));
    Try(TAMBER_STEP(AssetBundleManager, Init));
    Try(TAMBER_STEP(QuickActionManager, Init));
}

void Initializer::RegisterMediationModules() {
    using Monetization::Mediation::MediationModules;
    MediationModules::Register();
    if (!MediationModules::SimulatedSdks) return;
    Monetization::Internal::Admob::AdmobModule::Register();
    Monetization::Internal::Metica::MeticaModule::Register();
}

void Initializer::StartDebugConsole() {
    // Only in admin mode; the test stands inside the step, so the step's guard covers it.
    if (!SuperUser::IsActive()) return;
    // The in-game debug console is a platform package that this build does not carry; in admin mode the SDK log
    // already writes every line to the engine log.
}

void Initializer::LateInitializeSystems() {
    Try(TAMBER_STEP(Initializer, StartDebugConsole));
    Try(TAMBER_STEP(ArcadePromotionManager, Init));
    Try(TAMBER_STEP(NativeData, InitMuteCheck));
    Try(TAMBER_STEP(AppsFlyer, EarlyInit));
    Try(TAMBER_STEP(NotificationManager, Init));
    Try(TAMBER_STEP(PenaltyManager, Init));
    Try(TAMBER_STEP(FastConversionTracker, Init));
    Try(TAMBER_STEP(DeeplinkManager, Init));
    Try(TAMBER_STEP(SessionSummarizer, Init));
    Try(TAMBER_STEP(UserClassification, Init));
    Try(TAMBER_STEP(NativeDataManager, Init));
    Try(TAMBER_STEP(HelpCenter, Init));
    Try(TAMBER_STEP(ProgressiveReportLogger, Init));

    const Engine::RuntimePlatform platform = Engine::Application::Platform();
    // On a phone the last phase waits for the privacy service, which calls it through
    // PrivacyStartup. Elsewhere, for example in a Linux build, it runs here at once, and a later
    // call from the privacy service returns early.
    if (platform != Engine::RuntimePlatform::Android && platform != Engine::RuntimePlatform::IPhonePlayer) {
        PostPrivacyInitializeSystems();
    }
}

void Initializer::PostPrivacyInitializeSystems() {
    HoldState& s = State();
    if (s.postPrivacySystemsInitialized) return;
    // Set before the steps run, so a step that leads back here returns at once, and
    // PostPrivacySystemsInitialized already reads true while AppsFlyer is still starting.
    s.postPrivacySystemsInitialized = true;
    Try(TAMBER_STEP(AppsFlyer, Init));
    Try(TAMBER_STEP(FacebookSDK, Init));
    Try(TAMBER_STEP(Ads, Init));
    Try(TAMBER_STEP(NativeConsentBeggar, Init));
}

// The state of the hold decides: once it has ended, the listener runs before this call returns;
// during the release it goes to the side set that ReleaseHold drains; otherwise it joins the main
// set. The main set cannot take it during a release, because that pass walks a copy made
// beforehand and would miss the newcomer.
void Initializer::AddLoaderHoldCompletedListener(const HoldListener& listener) {
    if (!listener) return;
    HoldState& s = State();
    if (!s.loaderHoldRequired) {
        ListenerControlExtensions::SafeInvoke(Tools::Listener<>(listener));
    } else if (s.releasing) {
        s.addedWhileReleasing += listener;
    } else {
        s.holdCompletedListeners += listener;
    }
}

// The side set is searched first because its entries are the later ones. A listener taken out of
// the main set during the first pass still runs if the pass has not reached it, since the pass
// walks a copy.
void Initializer::RemoveLoaderHoldCompletedListener(const HoldListener& listener) {
    HoldState& s = State();
    if (s.addedWhileReleasing.Contains(listener)) {
        s.addedWhileReleasing -= listener;
    } else {
        s.holdCompletedListeners -= listener;
    }
}

bool Initializer::LoaderHoldRequired() { return State().loaderHoldRequired; }

float Initializer::LoadingTime() { return State().loadingTime; }

float Initializer::MaxInitialWaitTime() { return State().maxInitialWaitTime; }

// The routine reads the limit anew in each measured frame, so a change acts on a running hold:
// lowering it from 8 to 3 stores 5, and a hold that has counted 5.5 seconds ends at its next test.
void Initializer::SetMaxInitialWaitTime(float seconds) {
    State().maxInitialWaitTime = seconds < MinimumInitialWaitTime ? MinimumInitialWaitTime : seconds;
}

bool Initializer::PostPrivacySystemsInitialized() { return State().postPrivacySystemsInitialized; }

void Initializer::StartLoadingProcess() {
    HoldState& s = State();
    if (s.loadingProcessStarted) return;
    // Stays set after the routine has ended, so a second hold cannot begin in the same process
    // unless ResetForTesting clears it.
    s.loadingProcessStarted = true;
    s.loadingProcess = RoutineManager::Invoke(LoadingProcess());
}

Engine::Routine Initializer::LoadingProcess() {
    HoldState& s = State();
    Log::Info(Internal::Tag::PRIVACY, "Loading process started");
    s.loadingTime = 0.f;
    double previous = Engine::Time::RealtimeSinceStartup();
    // Waiting before the loop gives the first measurement a whole frame to count, and the hold
    // cannot end before that frame.
    co_await Engine::WaitForNextFrame{};

    while (true) {
        if (AppPauseTracker::IsPaused()) {
            // No test in a paused frame, and the paused time is not counted.
            previous = Engine::Time::RealtimeSinceStartup();
            co_await Engine::WaitForNextFrame{};
            continue;
        }
        const double now = Engine::Time::RealtimeSinceStartup();
        s.loadingTime += static_cast<float>(now - previous);
        previous = now;

        const bool consentHold = PrivacyManager::LoaderHoldRequired();
        if (!consentHold && PrivacyManager::IsFirstRequest) {
            // The flow's time is counted as one measurement in the next frame.
            const Engine::RoutineHandle consentFlow = PrivacyManager::AskConsentAsync();
            // The clock reading in previous dates from before this wait. A flow of 9 seconds begun
            // at 0.1 leaves loadingTime at 0.1 for this frame's test; the next frame adds the 9,
            // and 9.1 exceeds the default limit of 6. A paused frame in between resets previous,
            // and the 9 seconds are then not counted.
            co_await consentFlow;
        }

        // Three ways out: the limit is passed; the device is unreachable once more than a second
        // has been counted; or the work is settled, with no consent hold, a fetch status of
        // whatever kind, and neither identification nor cloud sync still asking. The first two end
        // the hold even while consent is pending.
        const bool ended =
            s.loadingTime > s.maxInitialWaitTime ||
            (!ConnectionListener::Reachable() && s.loadingTime > OfflineHoldSeconds) ||
            (!consentHold && RemoteConfigManager::FetchStatus.has_value() && !UserIdentification::IsRequesting() &&
             !UserDataSynchronizer::IsRequesting());
        if (ended) break;
        co_await Engine::WaitForNextFrame{};
    }
    ReleaseHold();
}

// Runs the waiting listeners, then drains those added meanwhile, set by set, until a pass adds
// none. Example: A adds B while running; B goes to the side set and runs in the second pass, and
// only then does LoaderHoldRequired turn false.
void Initializer::ReleaseHold() {
    HoldState& s = State();
    s.releasing = true;
    // In a development build guarded invocation raises a listener's failure again. The other listeners still run and
    // the hold is still released; the first failure is raised afterwards, so a failing listener cannot keep the hold
    // on for ever.
    std::exception_ptr firstFailure;
    auto run = [&firstFailure](const Tools::Listener<>& listeners) {
        for (const auto& callback : listeners.Callbacks()) {
            try {
                // Called one by one rather than as a set: if the second of three fails in a
                // development build, the third still gets its call.
                ListenerControlExtensions::SafeInvoke(Tools::Listener<>(callback));
            } catch (...) {
                if (!firstFailure) firstFailure = std::current_exception();
            }
        }
    };
    const Tools::Listener<> listeners = s.holdCompletedListeners;  // a removal during the pass replaces the set
    run(listeners);
    while (s.addedWhileReleasing) run(std::exchange(s.addedWhileReleasing, {}));
    s.releasing = false;
    s.loaderHoldRequired = false;
    if (firstFailure) std::rethrow_exception(firstFailure);
}

// LoadTimer::Start stands before the splash phase and LoadTimer::Stop after the late phase, so the
// reported time takes in the phases between them; Stop also needs analytics, which the early phase
// starts.
void Initializer::AddLoadHooks() {
    using Engine::Application;
    using Engine::LoadPhase;
    Application::LoadHooks(LoadPhase::BeforeSplashScreen).Add(ENGINE_STATIC_CALLBACK(LoadTimer::Start));
    Application::LoadHooks(LoadPhase::BeforeSplashScreen).Add(ENGINE_STATIC_CALLBACK(Initializer::SplashInitializeSystems));
    Application::LoadHooks(LoadPhase::BeforeSceneLoad).Add(ENGINE_STATIC_CALLBACK(Initializer::EarlyInitializeSystems));
    Application::LoadHooks(LoadPhase::AfterSceneLoad).Add(ENGINE_STATIC_CALLBACK(Initializer::LateInitializeSystems));
    Application::LoadHooks(LoadPhase::AfterSceneLoad).Add(ENGINE_STATIC_CALLBACK(LoadTimer::Stop));
}

void Initializer::ResetForTesting() {
    HoldState& s = State();
    // The routine is stopped before the state is replaced: it holds a reference to that state and,
    // if resumed, would count time in the fresh one and release its hold.
    if (s.loadingProcess.IsRunning()) s.loadingProcess.Stop();
    s = HoldState{};
    IsDebug = false;
    StepStarting = nullptr;
}

namespace {
const StaticStateReset resetForTesting{&Initializer::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
