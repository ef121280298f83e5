/*
 * Runs the daily-quest popup: free functions turn quest data into fills, row states and texts, and
 * a controller carries data from the quest service to the view and clicks back to it. Opening
 * evaluates the cycle, then Build connects the view and the safe-area layer, draws, and marks the
 * progress as seen. The redraws compare current with last-seen values, so marking must follow
 * drawing. Handlers raise `_changingData` around their own changes, which keeps the service's
 * notice from redrawing too. Closing and dismissal both end in Disconnect.
 */
#include "_Game/DailyQuestPopup/DailyQuestPopup.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"

#include "Tamber/Analytics/Analytics.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/DateUtilities/DateFunctions.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/MainMenuContracts/MainMenuUiCover.h"

namespace Lexaline::DailyQuest::Popup {

using Core::OpenedPopups;
using Core::PopupNames;
using Kovrin::Tamber::GameData::Analytics;
namespace SL = Kovrin::Quillon::ServiceLocator;

namespace {
const Engine::TypeRegistrar<DailyQuestInstaller, SL::Installer> installerType{
    "Lexaline.DailyQuest.Popup.DailyQuestInstaller", "Lexaline"};
const Engine::TypeRegistrar<DailyQuestComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.DailyQuest.Popup.DailyQuestComponentInstaller", "Lexaline", Engine::TypeFlags::Component};
}  // namespace

// --- presentation rules ----------------------------------------------------------------------------------------------

std::string_view QuestTitleKey(QuestType type) {
    switch (type) {
        case QuestType::LevelsPassed: return LEVELS_PASSED_KEY;
        case QuestType::BlackSquares: return BLACK_SQUARES_KEY;
        case QuestType::HintsUsed: return HINTS_USED_KEY;
        case QuestType::CoinsEarned: return COINS_EARNED_KEY;
        case QuestType::None: break;
    }
    return "";
}

// Levels count from 1, hence the `level - 1`: 2 gives "II", while 0 or 4 lie outside the table and
// come out as plain digits.
std::string TierNumeral(int level) {
    static constexpr const char* Numerals[] = {"I", "II", "III"};
    return level >= 1 && level <= 3 ? Numerals[level - 1] : std::to_string(level);
}

// A quest without a usable target would divide by zero, so it counts as empty. Otherwise 3 of 4
// gives 0.75, and 5 of 4 is held at 1.
float Fraction(int value, int total) {
    if (total <= 0) return 0;
    return std::clamp(static_cast<float>(value) / static_cast<float>(total), 0.0f, 1.0f);
}

// Decides whether a row must first play its fill before it offers the claim. With Current 10,
// Target 10 and LastSeen 4, a claimable quest gets fill 1 and seen 0.4, so it starts as Normal
// with `fillToClaimable` set. Had LastSeen been 10, or `animateFill` false, it would be Claimable
// at once.
RowBinding BindQuestRow(const QuestProgress& quest, bool animateFill) {
    RowBinding binding;
    binding.fill = Fraction(quest.Current, quest.Target);
    binding.seen = Fraction(quest.LastSeen, quest.Target);
    binding.fillToClaimable =
        binding.fill >= 1 && binding.seen < 1 && !quest.IsAllDone && quest.IsClaimable && animateFill;
    binding.state = quest.IsAllDone ? RowState::Completed : quest.IsClaimable ? RowState::Claimable : RowState::Normal;
    if (binding.fillToClaimable) binding.state = RowState::Normal;  // until the fill has run
    return binding;
}

// Claimed is tested first, so it wins should both flags be set.
RowState CompletionRowState(bool claimable, bool claimed) {
    return claimed ? RowState::Completed : claimable ? RowState::Claimable : RowState::Normal;
}

// Adds up the amounts per kind and picks one or two displays. Coins 50 and 30 with 2 hints give a
// dual layout of 80 and 2; without the hints it is a single coin display of 80. Rewards of other
// kinds add nothing, and an empty list leaves the single fields at their defaults.
MissedRewardsLayout LayOutMissedRewards(const std::vector<QuestReward>& rewards) {
    MissedRewardsLayout layout;
    for (const auto& reward : rewards) {
        if (reward.RewardTypeEnum() == Contracts::CollectibleType::Coin) layout.coins += reward.amount;
        if (reward.RewardTypeEnum() == Contracts::CollectibleType::Hint) layout.hints += reward.amount;
    }
    layout.dual = layout.coins > 0 && layout.hints > 0;
    if (!layout.dual) {
        if (layout.hints > 0) {
            layout.singleKind = Contracts::CollectibleType::Hint;
            layout.singleAmount = layout.hints;
        } else if (layout.coins > 0) {
            layout.singleKind = Contracts::CollectibleType::Coin;
            layout.singleAmount = layout.coins;
        }
    }
    return layout;
}

// The cycle can end while the popup stays open, since ticks only read the end time; a negative
// rest is therefore shown as zero.
std::string CountdownText(Engine::TimeSpan timeLeft) {
    return Core::DateFunctions::FormatTimeCountdown(timeLeft.Ticks() < 0 ? Engine::TimeSpan() : timeLeft);
}

// --- popup -----------------------------------------------------------------------------------------------------------

void ViewController::Initialize() { _data->OnStateChanged().Add(ENGINE_CALLBACK(this, ViewController, OnDataStateChanged)); }

void ViewController::Dismiss() {
    _data->OnStateChanged().Remove(ENGINE_CALLBACK(this, ViewController, OnDataStateChanged));
    Disconnect();
}

// Progress made while the popup is shown (not by the popup's own claims and collects) reaches the rows at once: they
// fill from what was shown and pop to claimable when a tier is reached.
void ViewController::OnDataStateChanged() {
    // Sent ahead of the guards below, so listeners also hear of changes made while the popup is
    // closed or by its own claims.
    _onAvailabilityChanged.Invoke();
    if (!_connected || _changingData || !view()) return;
    _changingData = true;
    // No row was claimed here, so -1 is passed where a claim passes its row index.
    view()->RefreshSiblingRows(-1, _data->Quests(), true);
    RefreshOverallProgress(true);
    // Must come after the redraw: with 4 seen and 7 reached, marking first would make both 7 and
    // leave no fill to show.
    _data->MarkQuestsSeen();
    _changingData = false;
}

void ViewController::OpenDailyQuest() {
    // Evaluated before the view is built, so Build already reads the new cycle and finds the ended
    // one's unclaimed rewards among the missed ones.
    _data->EvaluateCycle();
    Open(true, 0);
}

void ViewController::Build() {
    OpenedPopups::PopupOpened(PopupNames::DailyQuest, OpenedPopups::ObjectOf(view()));
    MainMenu::UI::MainMenuUiCover::Hide(this, _animationConstants ? _animationConstants->MainMenuFadeOutDuration() : 0);
    IView* shown = view();
    // Remembers the view that was subscribed to, so Disconnect removes the callbacks from that
    // same object whatever `view()` returns by then. It also tells OnDataStateChanged that the
    // popup is connected.
    _connected = shown;
    if (shown) {
        shown->OnClaimClicked().Add(ENGINE_CALLBACK(this, ViewController, HandleClaimClicked));
        shown->OnCompleteAllClaimClicked().Add(ENGINE_CALLBACK(this, ViewController, HandleCompleteAllClaimClicked));
        shown->OnMissedRewardsCollected().Add(ENGINE_CALLBACK(this, ViewController, HandleMissedRewardsCollected));
        shown->OnTimerTick().Add(ENGINE_CALLBACK(this, ViewController, RefreshTimer));
    }
    if (viewOperator()) viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    // Subscribed before the layer opens, so a request raised during opening is not lost.
    _safeAreaViewController->OnCloseRequested.Add(ENGINE_CALLBACK(this, ViewController, CloseFromLayer));
    _safeAreaViewController->OnInfoPopupVisibilityChanged.Add(ENGINE_CALLBACK(this, ViewController, SetInfoPopupOpen));
    _safeAreaViewController->Open(false, 0);
    if (shown) shown->OnOpen();
    RefreshTimer();
    const std::vector<QuestReward> pending = _data->PendingMissedRewards();
    if (shown) {
        if (pending.empty()) {
            shown->HideMissedRewards();
        } else {
            shown->ShowMissedRewards(pending);
            // The layer stays hidden while missed rewards are shown; HandleMissedRewardsCollected
            // brings it back.
            _safeAreaViewController->SetVisible(false);
        }
        shown->SetQuests(_data->Quests(), true);
        shown->PlayQuestRowsEntry();
    }
    RefreshOverallProgress(true);
    _data->MarkQuestsSeen();
    // Invoked by hand because MarkQuestsSeen raises no notice.
    _onAvailabilityChanged.Invoke();
    Analytics::LogEvent("daily_quest_opened", {{"level_index", LevelIndex()},
                                               {"has_claimable", _data->HasClaimableReward()},
                                               {"completed_tiers", _data->CompletedTierCount()},
                                               {"total_tiers", _data->TotalTierCount()},
                                               {"has_missed_rewards", !pending.empty()}});
}

void ViewController::RefreshTimer() {
    if (!view()) return;
    view()->SetTimerText(CountdownText(Core::LocalDateUtility::GetTimeLeft(_data->CycleEndTimeUtc())));
}

void ViewController::RefreshOverallProgress(bool animateFill) {
    if (!view()) return;
    view()->SetOverallProgress(_data->CompletedTierCount(), _data->TotalTierCount(), _data->LastSeenCompletedTierCount(),
                               _data->AllCompleteRewards(), _data->IsAllCompleteClaimable(),
                               _data->IsAllCompleteClaimed(), animateFill);
}

void ViewController::SetInfoPopupOpen(bool open) {
    if (view()) view()->SetInfoPopupOpen(open);
}

void ViewController::HandleClaimClicked(int index) {
    // Taken before the claim, which moves the quest on to its next tier: after claiming tier 1, a
    // fresh read would describe tier 2 and the event would log the wrong level and reward.
    const std::vector<QuestProgress> before = _data->Quests();
    if (index >= 0 && index < static_cast<int>(before.size())) {
        const QuestProgress& row = before[static_cast<std::size_t>(index)];
        if (row.IsClaimable && row.Reward.RewardTypeEnum() != Contracts::CollectibleType::None) {
            Analytics::LogEvent(
                "daily_quest_tier_claimed",
                {{"quest_type", std::string(Contracts::QuestTypeName(row.Type))},
                 {"quest_tier", row.Level},
                 {"reward_type", std::string(Contracts::CollectibleTypeLowerName(row.Reward.RewardTypeEnum()))},
                 {"reward_amount", row.Reward.amount},
                 {"level_index", LevelIndex()}});
        }
    }
    _changingData = true;
    _data->Claim(index);
    // Read again after the claim, and shared by both view calls so that they draw the same state.
    const std::vector<QuestProgress> quests = _data->Quests();
    if (view()) {
        view()->PlayClaimTransition(index, quests);
        // The other rows can change too: a coin reward also counts toward a coins-earned quest.
        view()->RefreshSiblingRows(index, quests, true);
    }
    RefreshOverallProgress(true);
    _data->MarkQuestsSeen();
    _changingData = false;
}

void ViewController::HandleCompleteAllClaimClicked() {
    // Checked and logged before the claim, because the rewards are no longer claimable afterwards.
    if (_data->IsAllCompleteClaimable()) {
        int coins = 0;
        int hints = 0;
        const RewardList rewards = _data->AllCompleteRewards();
        for (const auto& reward : rewards) {
            // Missing entries add to neither sum but still count in `reward_count`: 50 coins, a
            // missing entry and 2 hints log 3, 50 and 2.
            if (!reward) continue;
            if (reward->RewardTypeEnum() == Contracts::CollectibleType::Coin) coins += reward->amount;
            if (reward->RewardTypeEnum() == Contracts::CollectibleType::Hint) hints += reward->amount;
        }
        Analytics::LogEvent("daily_quest_all_complete_claimed", {{"reward_count", static_cast<int>(rewards.size())},
                                                                 {"total_coin", coins},
                                                                 {"total_hint", hints},
                                                                 {"level_index", LevelIndex()}});
    }
    _changingData = true;
    _data->ClaimAllReward();
    _changingData = false;
    // No fill is animated, as every tier was already claimed before these rewards became
    // claimable; only the claimed state is new.
    RefreshOverallProgress(false);
}

void ViewController::HandleMissedRewardsCollected() {
    _changingData = true;
    _data->CollectMissedRewards();
    _changingData = false;
    if (view()) view()->HideMissedRewards();
    _safeAreaViewController->SetVisible(true);
    // Reads the quests after the payment, since collected coins may have advanced a coins-earned
    // quest.
    if (view()) view()->SetQuests(_data->Quests(), true);
    RefreshOverallProgress(true);
    _data->MarkQuestsSeen();
}

void ViewController::OnViewClosing() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    MainMenu::UI::MainMenuUiCover::Show(this, _animationConstants ? _animationConstants->MainMenuFadeInDuration() : 0);
    // Disconnected before the layer closes, so events raised by its closing do not come back to
    // this controller.
    Disconnect();
    _safeAreaViewController->Close();
    OpenedPopups::PopupClosed(PopupNames::DailyQuest);
}

// Reached from both closing and Dismiss. Clearing `_connected` makes a second call skip the view
// and stops later data changes from redrawing it.
void ViewController::Disconnect() {
    if (_connected) {
        _connected->OnClaimClicked().Remove(ENGINE_CALLBACK(this, ViewController, HandleClaimClicked));
        _connected->OnCompleteAllClaimClicked().Remove(ENGINE_CALLBACK(this, ViewController, HandleCompleteAllClaimClicked));
        _connected->OnMissedRewardsCollected().Remove(ENGINE_CALLBACK(this, ViewController, HandleMissedRewardsCollected));
        _connected->OnTimerTick().Remove(ENGINE_CALLBACK(this, ViewController, RefreshTimer));
        _connected = nullptr;
    }
    if (_safeAreaViewController.GetValue(false)) {
        _safeAreaViewController->OnCloseRequested.Remove(ENGINE_CALLBACK(this, ViewController, CloseFromLayer));
        _safeAreaViewController->OnInfoPopupVisibilityChanged.Remove(
            ENGINE_CALLBACK(this, ViewController, SetInfoPopupOpen));
    }
}

void DailyQuestInstaller::Install(Kovrin::Quillon::ServiceLocator::Context& context) {
    // NonLazy creates the controller along with the context instead of at the first request, so it
    // can follow quest changes before the popup is ever opened.
    context.Register<ViewController>().To<GameplayContracts::Economy::IDailyQuestOpener>().ToSelf().FromNew().NonLazy();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
    context.Register<Info::ViewController>().ToSelf().FromNew();
    context.Register<Info::SafeArea::ViewController>().ToSelf().FromNew();
}

Engine::TemplatePtr DailyQuestContextTemplate(const std::string& name, DailyQuestComponentInstaller::ViewSources views,
                                              std::optional<short> sortingOrder) {
    // The lambda holds its own copy of `views`, as it may run after this function has returned.
    return Coins::Parts::ChildContext(
        name, sortingOrder, [views](Engine::GameObject& object, Kovrin::Quillon::ServiceLocator::Context& context) {
            context.AddInstaller<DailyQuestInstaller>();
            context.ComponentInstallers().emplace_back(object.AddComponent<DailyQuestComponentInstaller>(views));
        });
}

void ExposeDailyQuestServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& context) {
    // Exposes just the opener interface, so users outside the context open the popup without
    // depending on its controller.
    context.Expose<GameplayContracts::Economy::IDailyQuestOpener>();
}

}  // namespace Lexaline::DailyQuest::Popup
