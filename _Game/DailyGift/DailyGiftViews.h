#pragma once
// What the daily-gift popup controller drives: the popup view (stage A, the first free gift with one claim button;
// stage B, the window of today's rewards, the countdown and the all-claimed panel) and the safe-area top bar (close
// button, coin bar, escape key), plus the countdown the view reads.
//
// The window holds today's unclaimed entries only, each with its index in today's list: those indices need not be
// consecutive (a free entry claimed in stage A after rewarded ones is left out), so the view never derives an index
// from the row's position. Only the top row (ActiveRewardIndex) is active; a tap on it reports that entry index.
// WindowVisibleCount is how many rows the window shows (at least 1). Callbacks given to the view run at most once and
// are dropped when the view is destroyed before they are due. Main thread.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Callback.h"
#include "Engine/Graphics/Fwd.h"
#include "Engine/Runtime/Notification.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/GameplayContracts/EconomyContracts/CollectibleType.h"

namespace Lexaline::Economy::DailyGift {

// The countdown to the next local midnight shown in stage B: "HH:MM:SS", never negative.
class IDailyGiftTimeProvider {
public:
    virtual ~IDailyGiftTimeProvider() = default;
    virtual std::string TimerText() = 0;
    virtual bool IsTimerExpired() = 0;
};

// One row of the window: the entry and its index in today's list.
struct WindowEntry {
    int index = -1;
    Controller::RewardEntry entry;
};

class IView {
public:
    virtual ~IView() = default;
    // Entry index of the tapped active row.
    virtual Engine::Notification<int>& OnRewardClaimClicked() = 0;
    // The stage A claim button.
    virtual Engine::Notification<>& OnFirstFreeClaimClicked() = 0;
    // The all-claimed panel's button.
    virtual Engine::Notification<>& OnAllClaimedBackClicked() = 0;
    // The countdown reached zero (raised once per opening).
    virtual Engine::Notification<>& OnTimerExpired() = 0;

    virtual int WindowVisibleCount() const = 0;
    // Entry index of the window's top row, -1 when the window is empty.
    virtual int ActiveRewardIndex() const = 0;

    // Sets the fixed texts and hides the all-claimed panel.
    virtual void OnOpen() = 0;
    // Shows the countdown and refreshes it every second.
    virtual void StartTimer() = 0;
    virtual void SetStageAGreeting(const std::string& title, const std::string& description) = 0;
    virtual void SetInitialStage(bool startWithStageA, int firstFreeAmount, Engine::SpritePtr firstFreeSprite,
                                 const std::string& firstFreeCurrencyName) = 0;
    virtual void PlayInitialFadeIn(float startDelay, bool playTintFade) = 0;
    virtual void HideTintInstant() = 0;
    // Rebuilds the rows: entries in display order, the first one active.
    virtual void BuildVisibleWindow(const std::vector<WindowEntry>& entries) = 0;
    virtual void PlayRewardItemsEntry() = 0;
    // Removes the top row, moves the others up and, when `newEntry` is given, slides it in at the bottom as the
    // row of entry `newEntryIndex`; `onComplete` runs when the movement ends.
    virtual void AnimateClaimAndAdvance(std::optional<Controller::RewardEntry> newEntry, int newEntryIndex,
                                        Engine::Callback<void()> onComplete) = 0;
    // Enables or blocks the top row; a blocked row shows its loading spinner only when asked.
    virtual void SetActiveRewardInteractable(bool interactable, bool showLoadingWhenBlocked) = 0;
    // Crossfade from stage A to stage B; `onStageBStarted` runs when stage B starts showing.
    virtual void PlayStageTransition(Engine::Callback<void()> onStageBStarted) = 0;
    virtual void ShowAllClaimed(bool animate) = 0;
    virtual void Disappear() = 0;
    // The picture of a currency, or null.
    virtual Engine::SpritePtr GetRewardSprite(GameplayContracts::Economy::CollectibleType type) = 0;
};

namespace SafeArea {

// The popup's top bar in the device's safe area.
class IView {
public:
    virtual ~IView() = default;
    // The close button, and the back key while escape is enabled.
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual Engine::Notification<>& OnCoinBarClicked() = 0;
    // Shows the balance; the bar counts up (or down) to it from what it shows.
    virtual void SetCoinBalance(int amount) = 0;
    virtual void SetTopElementsVisible(bool visible) = 0;
    // Fades the close button and the coin bar in after `startDelay`; `onCoinBarVisible` (may be empty) runs when the
    // coin bar has faded in.
    virtual void PlayTopElementsFadeIn(float startDelay, Engine::Callback<void()> onCoinBarVisible) = 0;
    virtual void SetEscapeEnabled(bool enabled) = 0;
};

}  // namespace SafeArea

}  // namespace Lexaline::Economy::DailyGift
