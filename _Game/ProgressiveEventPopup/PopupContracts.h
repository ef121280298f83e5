#pragma once
// The progressive event popup's view contracts and the rules its views follow.
//
// Four views: the popup (header with the current mission's fill, fraction, reward and time left; a scrolling ladder of
// one row per mission), its safe-area layer (close and info buttons, the tooltip shown until the info has been seen),
// the info popup (tint, explanatory rows and the title's letter tiles) and the info popup's safe-area layer (close
// button); the last three are the shared contracts of InfoPopupContracts.h. The controllers of ProgressiveEventPopup.h
// drive them and only forward taps.
//
// The rules, kept here so that every view (and a test) reads the same answers: the ladder's rows from the event data
// (Completed below the current mission, Active on it unless all is complete, Locked above; every row Completed once
// all is complete; only the active row carries the progress), the header's fill, fraction and reward, and the scroll
// position that centres a row in the viewport as far as the content allows. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/Notification.h"
#include "_Game/AnimationConstants/ProgressiveEventInfoAnimationConstants.h"
#include "_Game/InfoPopup/InfoPopupContracts.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"

namespace Lexaline::ProgressiveEvent::Popup {

using AnimationConstants::ProgressiveEventInfoAnimationConstants;
using Contracts::CollectibleType;
using Contracts::MissionList;

inline constexpr const char* HINT_NAME_KEY = "lexaline_hint_name";
inline constexpr const char* COIN_NAME_KEY = "lexaline_progressive_event_coin";
inline constexpr const char* CLAIM_KEY = "lexaline_progressive_event_claim";
inline constexpr char INFO_SEEN_KEY[] = "progressive_event_info_seen";

enum class MissionState : int { Locked = 0, Active = 1, Completed = 2 };

struct MissionDisplayData {
    int MissionIndex = 0;
    int Target = 0;
    int CurrentProgress = 0;  // the event's progress on the active row, 0 on the others
    int RewardAmount = 0;
    int RewardType = 0;  // a CollectibleType value
    MissionState State = MissionState::Locked;
};

// One row per ladder entry (an absent entry shows a target and reward of 0); empty without missions.
std::vector<MissionDisplayData> BuildMissionList(const IProgressiveEventData& data);

// What the header shows: the fill (0..1 as given, 0 for a target of 0 or less), the fraction text and the reward.
// All complete: the last mission, full, its target twice. `valid` is false when there is nothing to show (no
// missions, or the current index outside them).
struct HeaderState {
    bool valid = false;
    float fill = 0;
    std::string text;
    int rewardType = 0;
    int rewardAmount = 0;
};
HeaderState BuildHeader(const IProgressiveEventData& data);

// The vertical scroll position (1 at the top) that centres a point `y` below the content's top edge in a viewport of
// height `viewport` over content of height `content`; nullopt when the content fits (nothing scrolls). Given the
// rows' top edges (below the content's top), the viewport's top edge goes to the row top nearest to that within the
// scroll range that keeps the centred row (`rowHalfHeight` either side of `y`) whole in view, so that no row is cut
// at the top of the list, under the popup's header; where none does, the centred position stands.
std::optional<float> CentredScrollPosition(float content, float viewport, float y,
                                           const std::vector<float>& rowTops = {}, float rowHalfHeight = 0);

// The reward text of a row: "<amount> <coin name>" for coins, "<amount> <hint name>" for any other kind.
std::string RewardText(int rewardType, int amount);

class IView {
public:
    virtual ~IView() = default;
    virtual void SetMissions(const std::vector<MissionDisplayData>& missions) = 0;
    virtual void SetAllCompletedState() = 0;
    virtual void StartTimer() = 0;
    virtual void SetProgress(float normalized) = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void SetRewardType(int rewardType) = 0;
    virtual void SetRewardAmountText(int amount) = 0;
    // Registers the popup (ProgressiveEvent) as open, and as closed.
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;
};

namespace SafeArea {
using IView = InfoPopup::IInfoButtonLayerView<const ProgressiveEventInfoAnimationConstants&>;
}  // namespace SafeArea

namespace Info {
// OnOpen registers ProgressiveEventInfo.
using IView = InfoPopup::IInfoPanelView<const ProgressiveEventInfoAnimationConstants&>;

namespace SafeArea {
using IView = InfoPopup::ICloseLayerView<Info::IView>;
}  // namespace SafeArea
}  // namespace Info

}  // namespace Lexaline::ProgressiveEvent::Popup
