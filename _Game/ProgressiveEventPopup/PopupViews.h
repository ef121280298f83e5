#pragma once
// The progressive event popup's drawn views and their templates, made in code from the event's project-drawn sprites,
// rounded tiles and the default font: the ladder row (MissionItemView), the popup (header and scrolling ladder), its
// close/info layer with the tooltip, the info popup and its close layer.
//
// A row shows its number, or a check once completed, on a diamond of the rail, and a card with the reward (the amount
// and the reward's name, or the claimed text once completed); the rail piece depends on the row's place in the ladder
// (an end cap on the first and last rows, a lone diamond with a connector through the row between them, a lone
// diamond alone for a ladder of one). Missing sprites or parts skip the step that needs them.
//
// The popup view rebuilds every row on each SetMissions, scrolls the active row to the viewport's centre as far as the
// content allows, and lets the rows that are visible enter one after another (highest first). It follows the
// one-second tick from StartTimer until the cycle has ended or the view goes. The layers take the back key for their
// popup (ProgressiveEvent, ProgressiveEventInfo). The info popup shows the title's letter tiles above its rows and
// fills them for the current language and theme each time it opens. Every view kills its tweens when destroyed.
// Main thread.

#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/EntryAnimations/StaggeredEntryAnimator.h"
#include "_Game/InfoPopup/InfoPopupViews.h"
#include "_Game/Logo/Logo.h"
#include "_Game/ProgressiveEventBar/RewardIcons.h"
#include "_Game/ProgressiveEventPopup/PopupContracts.h"

namespace Lexaline::ProgressiveEvent::Popup {

class MissionItemView : public Engine::Component {
public:
    static constexpr float NATIVE_SIZE_DIVISOR = 3.0f;
    static constexpr float DIAMOND_ANCHOR_Y = 0.5f;
    static constexpr float END_DIAMOND_Y_OFFSET = 1.0f;
    static constexpr Engine::Color CLAIMED_REWARD_TEXT_COLOR{1, 1, 1, 1};

    struct Fields {
        Engine::Image* railImage = nullptr;
        Engine::Image* railConnectorImage = nullptr;
        Engine::SpritePtr railTopSprite, railMiddleSprite, railBottomSprite, railSingleSprite;
        float railEndDiamondCenterOffset = 24.7f;
        Engine::Image* innerDiamondImage = nullptr;
        BetterComponents::MyText* numberText = nullptr;
        Engine::Image* diamondCheckIcon = nullptr;
        Engine::SpritePtr innerDiamondGreenSprite, innerDiamondLightGreenSprite;
        Engine::Image* cardImage = nullptr;
        BetterComponents::MyText* rewardText = nullptr;
        Engine::Image* rewardIcon = nullptr;
        Engine::Image* cardCheckIcon = nullptr;
        Engine::SpritePtr cardGreenSprite, cardLightGreenSprite;
        Engine::SpritePtr hintIconSprite, coinIconSprite;
        RewardIconLayoutConfig iconLayouts;
        Engine::Color rewardTextColor{0.2f, 0.24f, 0.38f, 1};
    };
    MissionItemView() = default;
    explicit MissionItemView(Fields fields) : _fields(std::move(fields)) {}

    void Setup(const MissionDisplayData& data);
    void SetIndicatorPosition(bool first, bool last);
    // The card's rectangle, or null.
    Engine::RectTransform* CardRect() const;
    const Fields& Parts() const { return _fields; }
    bool IsCompletedLook() const { return _completedLook; }

protected:
    void Awake() override;

private:
    void ApplyLook(bool completed, int rewardType, int amount);
    void PlaceRail(Engine::Image* image, const Engine::SpritePtr& sprite, float bottom, float top, float lowerShift,
                   float upperShift);
    void PlaceCentredFrame();

    Fields _fields;
    int _rewardType = 0;
    Engine::Vector2 _rewardIconBase{};
    bool _completedLook = false;
};

class View : public Engine::Component, public IView {
public:
    static constexpr Engine::Color FOREGROUND_GREEN{24.0f / 255.0f, 49.0f / 255.0f, 40.0f / 255.0f, 1};

    struct Fields {
        CollectibleSpriteDict rewardSprites;
        RewardIconLayoutConfig iconLayouts;
        Engine::GameObject* activeContent = nullptr;
        Engine::GameObject* completedContent = nullptr;
        BetterComponents::MyText* completedText = nullptr;
        Engine::RectTransform* listContent = nullptr;
        Engine::TemplatePtr rowTemplate;
        Engine::ScrollRect* scrollView = nullptr;
        AnimationConstants::StaggeredEntryAnimator* entryAnimator = nullptr;
        BetterComponents::MyText* timerText = nullptr;
        Engine::RectTransform* progressFill = nullptr;
        BetterComponents::MyText* progressText = nullptr;
        Engine::GameObject* rewardBadge = nullptr;
        BetterComponents::MyText* rewardCountText = nullptr;
        Engine::Image* rewardIcon = nullptr;
    };
    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_timeProvider); }

    void SetMissions(const std::vector<MissionDisplayData>& missions) override;
    void SetAllCompletedState() override;
    void StartTimer() override;
    void SetProgress(float normalized) override;
    void SetProgressText(const std::string& text) override;
    void SetRewardType(int rewardType) override;
    void SetRewardAmountText(int amount) override;
    void OnOpen() override;
    void OnClose() override;

    const Fields& Parts() const { return _fields; }
    const std::vector<MissionItemView*>& Rows() const { return _rows; }
    bool IsFollowingTick() const { return _followsTick; }
    // How many times the rows' entry has been played.
    int EntryCount() const { return _entryCount; }
    void ScrollToActiveMission(int index);
    void PlayVisibleItemsEntry();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTick();
    void LeaveTick();
    void DestroyRows();

    Fields _fields;
    Contracts::IProgressiveEventTimeProvider* _timeProvider = nullptr;
    std::vector<MissionItemView*> _rows;
    Engine::Vector2 _rewardIconBase{};
    bool _followsTick = false;
    int _entryCount = 0;
};

namespace SafeArea {
// Each showing gives the buttons back; an instant tooltip hide also clears its alpha.
class View : public InfoPopup::InfoButtonLayerViewOf<IView> {
public:
    using Fields = InfoPopup::InfoButtonLayerView::Buttons;
    View() : View(Fields{}) {}
    explicit View(Fields fields)
        : InfoButtonLayerViewOf(fields, {.backKeyPopup = Core::PopupNames::ProgressiveEvent,
                                         .enableButtonsOnEnable = true,
                                         .clearAlphaOnInstantHide = true}) {}
    const Fields& Parts() const { return LayerButtons(); }
};
}  // namespace SafeArea

namespace Info {
class View : public InfoPopup::InfoPanelViewOf<IView> {
public:
    struct Fields {
        Engine::CanvasGroup* tint = nullptr;
        BetterComponents::MyButton* tintButton = nullptr;
        std::vector<Engine::CanvasGroup*> rowGroups;
        std::vector<Engine::RectTransform*> rowRects;
        // Letter tiles, filled for the language and theme at each opening.
        std::vector<MainMenu::Background::Logo*> logos;
    };
    View() : View(Fields{}) {}
    explicit View(Fields fields)
        : InfoPanelViewOf({fields.tint, fields.tintButton, fields.rowGroups, fields.rowRects},
                          Core::PopupNames::ProgressiveEventInfo),
          _fields(std::move(fields)) {}

    void OnOpen() override;
    const Fields& Parts() const { return _fields; }

private:
    Fields _fields;
};

namespace SafeArea {
// Each showing gives the close button back.
class View : public InfoPopup::CloseLayerViewOf<IView> {
public:
    explicit View(BetterComponents::MyButton* close = nullptr)
        : CloseLayerViewOf(close, Core::PopupNames::ProgressiveEventInfo, true) {}
};
}  // namespace SafeArea
}  // namespace Info

Engine::TemplatePtr MissionRowTemplate();
Engine::TemplatePtr ProgressiveEventPopupViewTemplate();
Engine::TemplatePtr ProgressiveEventPopupSafeAreaViewTemplate();
Engine::TemplatePtr ProgressiveEventInfoViewTemplate();
Engine::TemplatePtr ProgressiveEventInfoSafeAreaViewTemplate();

}  // namespace Lexaline::ProgressiveEvent::Popup
