#pragma once
// The daily-quest popup's view contracts and the presentation rules its views follow.
//
// Four views: the popup (quest rows, the completion row, the missed-rewards overlay, the countdown), its safe-area
// layer (close and info buttons, the info tooltip), the info popup (tint and explanatory rows) and the info popup's
// safe-area layer (close button); the last three are the shared contracts of InfoPopupContracts.h (the layer's adds
// SetVisible). The controllers of DailyQuestPopup.h drive them and only forward taps; the rules
// below are what a row, the overlay, a balloon chip and the countdown show for given data, kept here so that every
// view (and a test) reads the same answers. Main thread.

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Engine/Runtime/Notification.h"
#include "_Game/AnimationConstants/DailyQuestAnimationConstants.h"
#include "_Game/DailyQuestContracts/DailyQuestContracts.h"
#include "_Game/InfoPopup/InfoPopupContracts.h"

namespace Lexaline::DailyQuest::Popup {

using AnimationConstants::DailyQuestAnimationConstants;
using Contracts::QuestProgress;
using Contracts::QuestReward;
using Contracts::QuestType;
using Contracts::RewardList;

// --- presentation rules ----------------------------------------------------------------------------------------------

enum class RowState : int { Normal = 0, Claimable = 1, Completed = 2 };

inline constexpr const char* LEVELS_PASSED_KEY = "lexaline_dailyquest_levels_passed";
inline constexpr const char* BLACK_SQUARES_KEY = "lexaline_dailyquest_black_squares";
inline constexpr const char* HINTS_USED_KEY = "lexaline_dailyquest_hints_used";
inline constexpr const char* COINS_EARNED_KEY = "lexaline_dailyquest_coins_earned";
inline constexpr const char* CLAIM_REWARD_KEY = "lexaline_dailyquest_claim_reward";
inline constexpr const char* COMPLETED_KEY = "lexaline_dailyquest_completed";
inline constexpr const char* COLLECT_ALL_KEY = "lexaline_dailyquest_collect_all";
inline constexpr const char* ALL_DONE_KEY = "lexaline_dailyquest_all_done";
inline constexpr const char* COIN_NAME_KEY = "lexaline_progressive_event_coin";
inline constexpr const char* HINT_NAME_KEY = "lexaline_hint_name";
// A balloon chip's amount badge is widened to this many units from 99 on.
inline constexpr float WIDE_BADGE_WIDTH = 23.8f;
inline constexpr float DEFAULT_BALLOON_AUTO_CLOSE_DELAY = 4;

// The title key of a quest kind; empty for any other kind.
std::string_view QuestTitleKey(QuestType type);
// "I", "II", "III" for tiers 1 to 3; any other tier number as decimal text.
std::string TierNumeral(int level);
// The balloon chip's badge is wide for 99 and more.
inline bool IsWideBadge(int amount) { return amount >= 99; }

// How a quest row binds: the bar's value and the last-seen value (0..1, both 0 for a target of 0 or less), whether
// the bar fills up to a claimable tier the player has not seen reached yet (then the row pops to Claimable at the end
// of the fill), and the state it shows otherwise.
struct RowBinding {
    float fill = 0;
    float seen = 0;
    bool fillToClaimable = false;
    RowState state = RowState::Normal;
};
RowBinding BindQuestRow(const QuestProgress& quest, bool animateFill);
// The completion row: Completed when claimed, else Claimable when claimable, else Normal.
RowState CompletionRowState(bool claimable, bool claimed);
// completed / total clamped to 0..1; 0 for a total of 0 or less.
float Fraction(int value, int total);

// The missed-rewards overlay: coin and hint totals (other kinds ignored); the dual layout when both are positive,
// else the single layout with the hint total when positive, else the coin total.
struct MissedRewardsLayout {
    int coins = 0;
    int hints = 0;
    bool dual = false;
    Contracts::CollectibleType singleKind = Contracts::CollectibleType::None;
    int singleAmount = 0;
};
MissedRewardsLayout LayOutMissedRewards(const std::vector<QuestReward>& rewards);

// The countdown of the time left, never negative: total hours, minutes, seconds ("30:00:05").
std::string CountdownText(Engine::TimeSpan timeLeft);

// --- view contracts --------------------------------------------------------------------------------------------------

class IView {
public:
    virtual ~IView() = default;
    // A claim tap on a claimable row, with the row's index.
    virtual Engine::Notification<int>& OnClaimClicked() = 0;
    virtual Engine::Notification<>& OnCompleteAllClaimClicked() = 0;
    virtual Engine::Notification<>& OnMissedRewardsCollected() = 0;
    // Every second once the timer text was first set.
    virtual Engine::Notification<>& OnTimerTick() = 0;
    virtual void OnOpen() = 0;
    virtual void SetQuests(const std::vector<QuestProgress>& quests, bool animateFill) = 0;
    virtual void RefreshSiblingRows(int excludedIndex, const std::vector<QuestProgress>& quests, bool animateFill) = 0;
    virtual void PlayClaimTransition(int index, const std::vector<QuestProgress>& quests) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
    virtual void SetOverallProgress(int completedTiers, int totalTiers, int lastSeenTiers, const RewardList& rewards,
                                    bool claimable, bool claimed, bool animateFill) = 0;
    virtual void ShowMissedRewards(const std::vector<QuestReward>& rewards) = 0;
    virtual void HideMissedRewards() = 0;
    virtual void SetInfoPopupOpen(bool open) = 0;
    virtual void PlayQuestRowsEntry() = 0;
};

namespace SafeArea {
class IView : public InfoPopup::IInfoButtonLayerView<const DailyQuestAnimationConstants*> {
public:
    virtual void SetVisible(bool visible) = 0;
};
}  // namespace SafeArea

namespace Info {
using IView = InfoPopup::IInfoPanelView<const DailyQuestAnimationConstants*>;

namespace SafeArea {
using IView = InfoPopup::ICloseLayerView<Info::IView>;
}  // namespace SafeArea
}  // namespace Info

}  // namespace Lexaline::DailyQuest::Popup
