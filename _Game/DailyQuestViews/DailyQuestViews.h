#pragma once
// The drawn views of the daily-quest popup and their templates, made in code from flat rounded shapes and the default
// font: the popup (tint, three quest rows, the completion row, the countdown, the missed-rewards overlay), its
// close/info layer with the tooltip, the info popup and its close layer.
//
// A quest row binds by the popup's rules (DailyQuestPopupViews.h): a bar that fills from the last-seen value, a pop to
// Claimable at the end of a fill that reaches a tier not seen reached, and taps passed on only while claimable. A
// claim replays the row: a look-alike copy of the outgoing tier (the ghost, above the content and taking no taps)
// shrinks and fades away, then the next tier slides in from the right (its fill waiting for the slide) or the
// Completed card scales in. The ghost and its tweens go with the row when it is destroyed first. The popup view follows the one-second tick from its first timer text until it is destroyed; the
// layers take the back key for their popup (DailyQuest, DailyQuestInfo) while shown. Every view kills its tweens when
// destroyed. Missing constants fall back to the code defaults. Main thread.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/EntryAnimations/StaggeredEntryAnimator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/ProgressBar.h"
#include "_Game/DailyQuestPopup/DailyQuestPopupViews.h"
#include "_Game/InfoPopup/InfoPopupViews.h"

namespace Lexaline::DailyQuest::Popup {

class QuestRowView : public Engine::Component {
public:
    struct Fields {
        Engine::GameObject* content = nullptr;  // slid, scaled and faded during a claim
        BetterComponents::MyText* numeral = nullptr;
        BetterComponents::MyText* title = nullptr;
        BetterComponents::MyText* progress = nullptr;
        CommonComponents::ProgressBar* bar = nullptr;
        BetterComponents::MyText* state = nullptr;
        BetterComponents::MyText* reward = nullptr;  // the reward's amount
        Engine::Image* card = nullptr;               // the card's base
        BetterComponents::MyButton* button = nullptr;
        Engine::Image* numeralBackdrop = nullptr;
        Engine::Image* rewardBadge = nullptr;
        Engine::Graphic* coinIcon = nullptr;
        Engine::Graphic* hintIcon = nullptr;
        Engine::Graphic* checkMark = nullptr;
        Engine::Image* border = nullptr;
    };
    QuestRowView() = default;
    explicit QuestRowView(Fields fields) : _fields(fields) {}

    void Bind(int index, const QuestProgress& quest, bool animateFill, const DailyQuestAnimationConstants& constants);
    void PlayClaimTransition(bool completed, const std::function<void()>& bindNextTier,
                             const DailyQuestAnimationConstants& constants);

    // A tap while claimable, with the row's index.
    Engine::Notification<int> OnClaim;
    RowState State() const { return _state; }
    bool IsClaimable() const { return _claimable; }
    // The outgoing tier's ghost while it fades, else null.
    Engine::GameObject* Ghost() const { return _ghost.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingFill {
        bool present = false;
        float start = 0;
        float target = 0;
        bool claimable = false;
    };
    void ShowState(RowState state);
    void StartFillToClaimable(float delay, const DailyQuestAnimationConstants& constants);
    void PlayPendingFill(const DailyQuestAnimationConstants& constants);
    void HandleTap();
    void KillTweens();
    void SpawnGhost(const DailyQuestAnimationConstants& constants);
    void DropGhost();

    Fields _fields;
    int _index = -1;
    int _rewardKind = 0;
    bool _claimable = false;
    bool _deferNextFill = false;
    RowState _state = RowState::Normal;
    PendingFill _pendingFill;
    Engine::Tween _slide, _scale, _fade, _pulse, _stateTween;
    Engine::WeakHandle<Engine::GameObject> _ghost;
    Engine::Tween _ghostScale, _ghostFade;
};

class CompletionRowView : public Engine::Component {
public:
    // A reward chip of the balloon: its amount and the badge behind it (widened from 99 on).
    struct Chip {
        BetterComponents::MyText* amount = nullptr;
        Engine::RectTransform* badge = nullptr;
        Engine::Graphic* coinIcon = nullptr;
        Engine::Graphic* hintIcon = nullptr;
    };
    static constexpr float NARROW_BADGE_WIDTH = 18;
    struct Fields {
        BetterComponents::MyText* title = nullptr;
        BetterComponents::MyText* progress = nullptr;
        CommonComponents::ProgressBar* bar = nullptr;
        BetterComponents::MyText* state = nullptr;
        BetterComponents::MyText* rewards = nullptr;
        Engine::Image* card = nullptr;
        BetterComponents::MyButton* button = nullptr;
        BetterComponents::MyButton* infoButton = nullptr;
        Engine::GameObject* balloon = nullptr;
        std::vector<Chip> chips;
        Engine::Image* border = nullptr;
        Engine::Graphic* checkMark = nullptr;
        Engine::GameObject* claimedRoot = nullptr;
    };
    CompletionRowView() = default;
    explicit CompletionRowView(Fields fields) : _fields(std::move(fields)) {}

    void Bind(int completed, int total, int lastSeen, const RewardList& rewards, bool claimable, bool claimed,
              bool animateFill, const DailyQuestAnimationConstants& constants);
    // The info button's toggle of the reward balloon; an opened balloon closes by itself after the auto-close delay
    // of real time (whatever the time scale).
    void ToggleBalloon();
    void CloseBalloon();
    bool IsBalloonOpen() const { return _balloonOpen; }
    Engine::Notification<> OnClaim;
    // The balloon opened (true) or closed (false).
    Engine::Notification<bool> OnBalloonVisibilityChanged;
    RowState State() const { return _state; }
    const Fields& Parts() const { return _fields; }
    void SetConstants(const DailyQuestAnimationConstants* constants) { _constants = constants; }

protected:
    void Awake() override;
    void OnDestroy() override { _autoClose.Kill(); }

private:
    void HandleTap() {
        if (_claimable) OnClaim.Invoke();
    }
    void SetBalloonOpen(bool open);
    Fields _fields;
    bool _claimable = false;
    bool _balloonOpen = false;
    RowState _state = RowState::Normal;
    const DailyQuestAnimationConstants* _constants = nullptr;
    Engine::Tween _autoClose;
};

// One reward of the missed-rewards card: its amount with the reward's name (in the kind's colour) on a badge, with
// the coin or the hint icon.
struct MissedRewardItem {
    BetterComponents::MyText* amount = nullptr;
    Engine::Graphic* coinIcon = nullptr;
    Engine::Graphic* hintIcon = nullptr;
    Engine::Image* badge = nullptr;
    void Show(Contracts::CollectibleType kind, int total) const;
};

class View : public Engine::Component, public IView {
public:
    struct Fields {
        Engine::Image* tint = nullptr;
        Engine::CanvasGroup* popupGroup = nullptr;
        Engine::GameObject* titleRoot = nullptr;
        std::array<QuestRowView*, Contracts::QUEST_ROW_SLOTS> rows{};
        CompletionRowView* completionRow = nullptr;
        AnimationConstants::StaggeredEntryAnimator* rowsEntry = nullptr;
        BetterComponents::MyText* timer = nullptr;
        Engine::GameObject* balloonBlocker = nullptr;
        BetterComponents::MyButton* balloonBlockerButton = nullptr;
        Engine::GameObject* missedRoot = nullptr;
        Engine::CanvasGroup* missedGroup = nullptr;
        BetterComponents::MyText* missedText = nullptr;  // optional: the amounts as one text
        BetterComponents::MyButton* collectButton = nullptr;
        // The card's two layouts: both kinds side by side (the first item shows coins), or one item.
        Engine::GameObject* missedDualRoot = nullptr;
        std::array<MissedRewardItem, 2> missedDualItems{};
        Engine::GameObject* missedSingleRoot = nullptr;
        MissedRewardItem missedSingleItem{};
    };
    View() = default;
    explicit View(Fields fields) : _fields(fields) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_constants); }

    Engine::Notification<int>& OnClaimClicked() override { return _claim; }
    Engine::Notification<>& OnCompleteAllClaimClicked() override { return _completeAll; }
    Engine::Notification<>& OnMissedRewardsCollected() override { return _collect; }
    Engine::Notification<>& OnTimerTick() override { return _tick; }
    void OnOpen() override;
    void SetQuests(const std::vector<QuestProgress>& quests, bool animateFill) override;
    void RefreshSiblingRows(int excludedIndex, const std::vector<QuestProgress>& quests, bool animateFill) override;
    void PlayClaimTransition(int index, const std::vector<QuestProgress>& quests) override;
    void SetTimerText(const std::string& text) override;
    void SetOverallProgress(int completedTiers, int totalTiers, int lastSeenTiers, const RewardList& rewards,
                            bool claimable, bool claimed, bool animateFill) override;
    void ShowMissedRewards(const std::vector<QuestReward>& rewards) override;
    void HideMissedRewards() override;
    void SetInfoPopupOpen(bool open) override;
    void PlayQuestRowsEntry() override;

    const Fields& Parts() const { return _fields; }
    bool IsFollowingTick() const { return _timerSubscribed; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const DailyQuestAnimationConstants& Constants() const;
    void RaiseClaim(int index) { _claim.Invoke(index); }
    void RaiseCompleteAll() { _completeAll.Invoke(); }
    void RaiseCollect() { _collect.Invoke(); }
    void RaiseTick() { _tick.Invoke(); }
    void OnBalloonVisibility(bool open);
    void CloseBalloon();
    void UpdateTitle();

    Fields _fields;
    DailyQuestAnimationConstants* _constants = nullptr;
    Engine::Notification<int> _claim;
    Engine::Notification<> _completeAll, _collect, _tick;
    bool _timerSubscribed = false;
    bool _missedVisible = false;
    bool _infoVisible = false;
    Engine::Tween _popupFade, _missedFade;
};

namespace SafeArea {
// Hidden by SetVisible, the layer leaves the back key to the screens below.
class View : public InfoPopup::InfoButtonLayerViewOf<IView> {
public:
    struct Fields {
        Engine::CanvasGroup* root = nullptr;
        BetterComponents::MyButton* close = nullptr;
        BetterComponents::MyButton* info = nullptr;
        Engine::CanvasGroup* tooltip = nullptr;
    };
    View() : View(Fields{}) {}
    explicit View(Fields fields)
        : InfoButtonLayerViewOf({fields.close, fields.info, fields.tooltip},
                                {.backKeyPopup = Core::PopupNames::DailyQuest}),
          _fields(fields) {}

    void SetVisible(bool visible) override;
    const Fields& Parts() const { return _fields; }

protected:
    bool TakesBackKey() const override { return _visible; }

private:
    Fields _fields;
    bool _visible = true;
};
}  // namespace SafeArea

namespace Info {
class View : public InfoPopup::InfoPanelViewOf<IView> {
public:
    struct Fields {
        Engine::CanvasGroup* tint = nullptr;
        BetterComponents::MyButton* tintButton = nullptr;
        std::vector<Engine::CanvasGroup*> rows;
    };
    View() : View(Fields{}) {}
    // Each row slides its own rectangle.
    explicit View(Fields fields) : InfoPanelViewOf(PanelOf(fields), Core::PopupNames::DailyQuestInfo) {}

private:
    static Panel PanelOf(const Fields& fields);
};

namespace SafeArea {
class View : public InfoPopup::CloseLayerViewOf<IView> {
public:
    explicit View(BetterComponents::MyButton* close = nullptr)
        : CloseLayerViewOf(close, Core::PopupNames::DailyQuestInfo, false) {}
};
}  // namespace SafeArea
}  // namespace Info

Engine::TemplatePtr DailyQuestViewTemplate();
Engine::TemplatePtr DailyQuestSafeAreaViewTemplate();
Engine::TemplatePtr DailyQuestInfoViewTemplate();
Engine::TemplatePtr DailyQuestInfoSafeAreaViewTemplate();

}  // namespace Lexaline::DailyQuest::Popup
