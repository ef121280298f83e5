/*
 * Turns the event's data into what the popup draws and keeps an open popup in step with that data.
 * The functions at the top compute rows, header, scroll position and reward text from their
 * arguments alone; the controller pushes the rows and the header to its view. Two sets of hooks
 * have different lifetimes: Initialize and Dismiss bracket the data notifications, while Build and
 * ViewUnsubscribe bracket the close requests and closing of one opening. The installer at the end
 * binds the controllers into the popup's context.
 */
#include "_Game/ProgressiveEventPopup/ProgressiveEventPopup.h"

#include <cmath>

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/LocalizationController.h"

namespace Lexaline::ProgressiveEvent::Popup {

namespace SL = Kovrin::Quillon::ServiceLocator;

namespace {
const Engine::TypeRegistrar<ProgressiveEventPopupInstaller, SL::Installer> installerType{
    "Lexaline.ProgressiveEvent.Popup.ProgressiveEventPopupInstaller", "Lexaline"};
const Engine::TypeRegistrar<ProgressiveEventPopupComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.ProgressiveEvent.Popup.ProgressiveEventPopupComponentInstaller", "Lexaline", Engine::TypeFlags::Component};
}  // namespace

// --- rules -----------------------------------------------------------------------------------------------------------

std::vector<MissionDisplayData> BuildMissionList(const IProgressiveEventData& data) {
    std::vector<MissionDisplayData> rows;
    const MissionList& missions = data.Missions();
    const bool allComplete = data.IsAllComplete();
    const int current = data.CurrentMissionIndex();
    for (int i = 0; i < static_cast<int>(missions.size()); ++i) {
        const auto& mission = missions[static_cast<std::size_t>(i)];
        MissionDisplayData row;
        row.MissionIndex = i;
        // With three missions and current index 1 the states are Completed, Active, Locked.
        // allComplete is tested first, so the current index no longer matters once the event is
        // finished.
        row.State = allComplete || i < current ? MissionState::Completed
                    : i == current             ? MissionState::Active
                                               : MissionState::Locked;
        // A null mission still gets a row, with target 0 and the default reward, so that row i
        // stands for mission i.
        row.Target = mission ? mission->target : 0;
        row.CurrentProgress = row.State == MissionState::Active ? data.CurrentProgress() : 0;
        if (mission && mission->reward) {
            row.RewardAmount = mission->reward->amount;
            row.RewardType = mission->reward->rewardType;
        }
        rows.push_back(row);
    }
    return rows;
}

// Returns the header for the current mission, or for the last one once all are complete. With no
// missions, or an index outside the list, it returns the state before valid is set, and
// UpdateProgressBar then leaves the view's header as it was.
HeaderState BuildHeader(const IProgressiveEventData& data) {
    HeaderState header;
    const MissionList& missions = data.Missions();
    if (missions.empty()) return header;
    const auto reward = [&header](const Contracts::ProgressiveEventMission* mission) {
        if (mission && mission->reward) {
            header.rewardType = mission->reward->rewardType;
            header.rewardAmount = mission->reward->amount;
        }
    };
    if (data.IsAllComplete()) {
        // The finished event shows its last mission as full: a last target of 30 gives fill 1 and
        // a fraction text made from 30 and 30.
        const Contracts::ProgressiveEventMission* last = Bar::BarRules::MissionAt(missions, static_cast<int>(missions.size()) - 1);
        const int target = last ? last->target : 0;
        header.valid = true;
        header.fill = 1;
        header.text = Bar::BarRules::FractionText(target, target);
        reward(last);
        return header;
    }
    const Contracts::ProgressiveEventMission* mission = Bar::BarRules::MissionAt(missions, data.CurrentMissionIndex());
    // The range is checked apart from the pointer because a null mission inside the list still
    // yields a valid header, with target 0 and an empty bar.
    const bool inside = data.CurrentMissionIndex() >= 0 && data.CurrentMissionIndex() < static_cast<int>(missions.size());
    if (!inside) return header;
    const int target = mission ? mission->target : 0;
    header.valid = true;
    // Progress 15 of 60 gives 0.25. The test avoids dividing by a target of 0, and the quotient is
    // not clamped here.
    header.fill = target > 0 ? static_cast<float>(data.CurrentProgress()) / static_cast<float>(target) : 0.0f;
    header.text = Bar::BarRules::FractionText(data.CurrentProgress(), target);
    reward(mission);
    return header;
}

// Gives the normalized scroll position that brings y nearest to the viewport's centre, 1 being the
// top of the content and 0 its end. Content 1000, viewport 400 and y 500 give range 600 and offset
// 300, so 0.5 without row tops. With row tops 0, 280 and 350 and half height 50, top 0 is rejected
// because it ends at 400, before the row's end at 550; 280 is closer to 300 than 350 is, so the
// result is 1 - 280/600, about 0.53.
std::optional<float> CentredScrollPosition(float content, float viewport, float y, const std::vector<float>& rowTops,
                                           float rowHalfHeight) {
    // Nothing can scroll here, and returning early also keeps the range above 0 for the division
    // at the end.
    if (content <= viewport) return std::nullopt;
    const float range = content - viewport;
    float offset = std::clamp(y - viewport / 2, 0.0f, range);
    std::optional<float> nearest;
    for (float top : rowTops) {
        // A row top is a candidate only if the content can scroll to it and the whole row around y
        // then fits in the viewport.
        if (top < 0 || top > range || top > y - rowHalfHeight || top + viewport < y + rowHalfHeight) continue;
        if (!nearest || std::abs(top - offset) < std::abs(*nearest - offset)) nearest = top;
    }
    // Snapping to a row top avoids a cut row at the upper edge; without a candidate the clamped
    // centre offset stands.
    if (nearest) offset = *nearest;
    return 1 - offset / range;
}

// Any type other than Coin takes the hint text.
std::string RewardText(int rewardType, int amount) {
    const bool coin = static_cast<CollectibleType>(rewardType) == CollectibleType::Coin;
    return Core::LocalizationController::CountText(amount, coin ? "lexaline_count_coin_" : "lexaline_count_hint_");
}

// --- popup -----------------------------------------------------------------------------------------------------------

bool ViewController::IsOpened() const {
    // Only the fully opened state counts, so notifications that arrive while the popup is closing
    // change nothing.
    return viewOperator() && viewOperator()->State() == Kovrin::Quillon::View::ViewState::Opened;
}

void ViewController::Initialize() {
    if (!_data) return;
    _data->OnProgressChanged().Add(ENGINE_CALLBACK(this, ViewController, OnProgressChanged));
    _data->OnCycleReset().Add(ENGINE_CALLBACK(this, ViewController, OnCycleReset));
    _followsData = true;
}

void ViewController::Dismiss() {
    try {
        // The flag limits removal to hooks that Initialize really added; exceptions are swallowed
        // so that teardown goes on.
        if (_followsData && _data) {
            _data->OnProgressChanged().Remove(ENGINE_CALLBACK(this, ViewController, OnProgressChanged));
            _data->OnCycleReset().Remove(ENGINE_CALLBACK(this, ViewController, OnCycleReset));
        }
        _followsData = false;
    } catch (...) {
    }
}

void ViewController::OpenPopup() {
    if (_data && _data->IsActive()) Open(true, 0);
}

void ViewController::Build() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, ViewUnsubscribe));
    _safeAreaViewController->OnCloseRequested.Add(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    // The layer opens before the view is checked, so its close request is hooked and usable even
    // when there is no view to fill.
    _safeAreaViewController->Open(false, 0);
    IView* shown = view();
    if (!shown) return;
    UpdateMissionList();
    shown->SetAllCompletedState();
    shown->StartTimer();
    shown->OnOpen();
}

void ViewController::UpdateMissionList() {
    // An empty mission list leaves both the rows and the header untouched, since the header is
    // refreshed only through here or by a direct call.
    if (!view() || _data->Missions().empty()) return;
    view()->SetMissions(BuildMissionList(*_data));
    UpdateProgressBar();
}

void ViewController::UpdateProgressBar() {
    const HeaderState header = BuildHeader(*_data);
    if (!header.valid || !view()) return;
    view()->SetProgress(header.fill);
    view()->SetProgressText(header.text);
    view()->SetRewardType(header.rewardType);
    view()->SetRewardAmountText(header.rewardAmount);
}

void ViewController::OnProgressChanged() {
    // A change missed while the popup is not open needs no catching up, because Build reads the
    // data afresh.
    if (!IsOpened()) return;
    UpdateMissionList();
    if (view()) view()->SetAllCompletedState();
}

void ViewController::OnCycleReset() {
    if (IsOpened()) Close();
}

void ViewController::ViewUnsubscribe() {
    // These removals mirror the hooks made in Build; one left behind would be added again at the
    // next opening. The close request is unhooked before the layer closes, so the layer cannot ask
    // for another close meanwhile.
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, ViewUnsubscribe));
    _safeAreaViewController->OnCloseRequested.Remove(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    _safeAreaViewController->Close();
    if (view()) view()->OnClose();
}

void ProgressiveEventPopupInstaller::Install(Kovrin::Quillon::ServiceLocator::Context& context) {
    context.Register<ViewController>()
        .To<IProgressiveEventPopupOpener>()
        .To<Contracts::IProgressiveEventTimeProvider>()
        .ToSelf()
        .FromNew()
        .NonLazy();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
    context.Register<Info::ViewController>().ToSelf().FromNew();
    context.Register<Info::SafeArea::ViewController>().ToSelf().FromNew();
}

Engine::TemplatePtr ProgressiveEventPopupContextTemplate(const std::string& name,
                                                         ProgressiveEventPopupComponentInstaller::ViewSources views,
                                                         std::optional<short> sortingOrder) {
    // The view sources are captured by value because the parameter is gone once this function
    // returns, while the template may use the lambda later.
    return Coins::Parts::ChildContext(name, sortingOrder, [views](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<ProgressiveEventPopupInstaller>();
        context.ComponentInstallers().emplace_back(object.AddComponent<ProgressiveEventPopupComponentInstaller>(views));
    });
}

void ExposeProgressiveEventPopupServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& context) {
    context.Expose<IProgressiveEventPopupOpener>();
}

}  // namespace Lexaline::ProgressiveEvent::Popup
