/*
 * Opens the launch view and carries the game from the launch scene to the main menu.
 * Controller::Initialize starts one coroutine that waits in three stages, publishes the theme,
 * place and deck choices, and loads the menu as its last step. The routine asks the view
 * controller whether a meta background showed; the view controller's forwarding calls do nothing,
 * or answer false, while it has no view.
 */
#include "_Game/Launch/LaunchController.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/RemoteConfig/RC.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Startup/Initializer.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Core/DateUtilities/ServerDateUtility.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/Core/SceneController.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Launch {

namespace {

using Kovrin::Tamber::GameData::Analytics;

double RealtimeNow() { return Engine::Time::RealtimeSinceStartup(); }

}  // namespace

void ViewController::Initialize() { Open(true, 0); }

void ViewController::Build() {
    if (IView* shown = view(); shown && _constants) shown->SetTintAlpha(_constants->TintAlpha());
}

void ViewController::PlayContentFadeOut(float duration, Engine::Ease ease) {
    if (IView* shown = view()) shown->PlayContentFadeOut(duration, ease);
}

bool ViewController::HasMetaBackground() const {
    const IView* shown = view();
    return shown && shown->HasMetaBackground();
}

// Subtracts the unused part of the cap from the cap: 0.5 gives 2 - 1.5 = 0.5, and 3 gives 2 - 0 =
// 2.
double Controller::FirstWaitSeconds(double fadeOutDuration) {
    return LoadingDurationCap - std::max(0.0, LoadingDurationCap - fadeOutDuration);
}

Common::DeckType Controller::NormalizeDeckType(int value) {
    switch (static_cast<Common::DeckType>(value)) {
        case Common::DeckType::Full:
        case Common::DeckType::Static:
        case Common::DeckType::Scrollable: return static_cast<Common::DeckType>(value);
    }
    // Reached by a number that matches no case, so a remote 2 becomes Full, stored and reported as
    // 1.
    return Common::DeckType::Full;
}

Controller::Probes& Controller::RequirementProbes() {
    static Probes probes;
    // Empty probes are filled on each call, so a test may replace one and leave the other at its
    // default.
    if (!probes.loaderHoldRequired) probes.loaderHoldRequired = &Kovrin::Tamber::Core::Initializer::LoaderHoldRequired;
    if (!probes.serverTimeRequesting) probes.serverTimeRequesting = &Core::ServerDateUtility::IsRequesting;
    return probes;
}

// Leaves both probes empty; the next RequirementProbes call puts the real functions back.
void Controller::ResetForTesting() { RequirementProbes() = Probes{}; }

void Controller::Initialize() {
    // The scene keys first: a routine with nothing to wait for runs to the main-menu load inside StartRoutine, and
    // that load sets them to the menu, which must stay.
    const std::string scene = Core::SceneController::CurrentSceneName();
    Analytics::SetCustomKey(Core::SceneController::PreviousSceneKey, scene);
    Analytics::SetCustomKey(Core::SceneController::CurrentSceneKey, scene);
    if (Core::RoutineRunner* runner = Core::RoutineRunner::Instance()) {
        _routine = runner->StartRoutine(ControlRequirementsChecked());
    } else {
        Engine::Debug::LogError("[Launch] no routine runner: the launch cannot go on to the main menu");
    }
}

Engine::Routine Controller::ControlRequirementsChecked() {
    using Kovrin::Tamber::Core::RemoteConfigManager;

    // Taken before the first wait, so that wait uses up part of the server-time limit: after 2 s
    // of it, about 3 s remain.
    const double startTime = RealtimeNow();
    const double firstWait = FirstWaitSeconds(_constants ? _constants->LaunchContentFadeOutDuration() : 0.0);
    if (firstWait > 0) co_await Engine::WaitForSeconds(firstWait);

    // The start-up hold has no time limit here; the 5 s limit applies to the server-time request
    // alone.
    while (RequirementProbes().loaderHoldRequired() ||
           (RequirementProbes().serverTimeRequesting() && RealtimeNow() - startTime < RequestWaitLimit)) {
        co_await Engine::WaitForSecondsRealtime(PollSeconds);
    }

    // A fresh start time gives the fetch its full limit even when the hold above lasted much
    // longer than 5 s.
    const double fetchWaitStart = RealtimeNow();
    while (!RemoteConfigManager::FetchStatus.has_value() && RealtimeNow() - fetchWaitStart < RequestWaitLimit) {
        co_await Engine::WaitForSecondsRealtime(PollSeconds);
    }

    Art::ViewTypeData::SetViewType(Art::ViewType::Light);

    const int placeIndex = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Analytics::SetCustomKey(CurrentThemeKey, std::to_string(placeIndex));
    Analytics::LogEvent(MetaPlaceSelectedEvent, {{"place_index", placeIndex}});

    // The 1 is the fallback passed with the key. Normalising first keeps the stored type and both
    // reports on the same number.
    const Common::DeckType deckType =
        NormalizeDeckType(RemoteConfigManager::GetIntValue(Kovrin::Tamber::Core::RC::deck_type, 1));
    const int deckNumber = static_cast<int>(deckType);
    Common::DeckTypeController::SetDeckType(deckType);
    Analytics::SetCustomKey(DeckTypeKey, std::to_string(deckNumber));
    Analytics::LogEvent(DeckTypeSelectedEvent, {{"deck_type", deckNumber}});

    // Marked before the load call, so the pending state is already set when the menu starts
    // loading.
    if (_viewController && _viewController->HasMetaBackground()) Core::LaunchToMainMenuTransitionState::MarkPending();
    Core::SceneController::LoadMainMenu();
}

}  // namespace Lexaline::Launch
