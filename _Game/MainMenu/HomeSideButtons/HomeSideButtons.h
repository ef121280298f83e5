#pragma once
// The home screen's side buttons: places, remove ads, daily gift and daily quest, each shown while its feature is
// available, the gift and quest buttons with a notification badge.
//
// ViewController opens itself through the viewer's queue (not forced, priority 0) when the home contexts initialise
// and builds the view at once: the places button is shown unless the meta place is the placeholder (and from then on
// only ever shown, at a MetaPlaceChanged with a real place); the daily gift and daily quest buttons and their badges
// follow their openers' availability events; the remove-ads button is decided once (IsRemoveAdsButtonVisible) and
// afterwards only hidden, when the SDK's permanent no-ads right turns true. Clicks: remove ads sends
// RemoveAdsButtonClicked, places sends MetaCurrentPlaceOpenRequested, the gift and quest buttons open their features.
// The whole group follows HideMainMenuUi / ShowMainMenuUi and starts faded out when the home interface is hidden at
// its initialisation. The admin signal ReplayEntryAnimationsAdmin plays the entry again while the controller is open.
// Every follow and listener (signals, the openers' events, the SDK's no-ads list, the view's click lists) is an RAII
// connection left when the view starts closing and at Dismiss, so none outlives the home scene.
//
// View: the buttons are inert for INITIAL_DISABLE_DURATION (0.5 s of unscaled time) after the view becomes active,
// and one click gate serves all four: an accepted click makes every button ignore clicks for
// POST_CLICK_FREEZE_DURATION (0.8 s of unscaled time). The buttons of the stack are laid out again
// (HomeSideButtonLayoutCalculator) whenever one is shown or hidden. The entry animation slides every active button in
// from the side by EntryMoveOffset and fades it in; a running entry is completed before a new one starts; hidden
// buttons do not animate. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/HomeSideButtonsEntryAnimationConstants.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyGiftOpener.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyQuestOpener.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtonLayoutCalculator.h"
#include "_Game/MainMenu/HomeSideButtons/IHomeSideButton.h"
#include "_Game/MainMenu/HomeSideButtons/SideButtons.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/RemoveAdsContracts/IRemoveAdsDataProvider.h"

namespace Lexaline::MainMenu::HomeSideButtons {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnRemoveAdsClicked() = 0;
    virtual Engine::Notification<>& OnMetaButtonClicked() = 0;
    virtual Engine::Notification<>& OnDailyGiftClicked() = 0;
    virtual Engine::Notification<>& OnDailyQuestClicked() = 0;
    virtual void ShowRemoveAdsButton() = 0;
    virtual void HideRemoveAdsButton() = 0;
    virtual void ShowMetaButton() = 0;
    virtual void HideMetaButton() = 0;
    virtual void ShowDailyGiftButton() = 0;
    virtual void HideDailyGiftButton() = 0;
    virtual void SetDailyGiftNotificationBadgeVisible(bool visible) = 0;
    virtual void ShowDailyQuestButton() = 0;
    virtual void HideDailyQuestButton() = 0;
    virtual void SetDailyQuestNotificationBadgeVisible(bool visible) = 0;
    virtual void PlayOpenFade(float delay, float duration, Engine::Ease ease) = 0;
    virtual void PlayEntryAnimations(const AnimationConstants::HomeSideButtonsEntryAnimationConstants& constants) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void FadeIn(float duration) = 0;
};

class View : public Engine::Component, public IView {
public:
    static constexpr float INITIAL_DISABLE_DURATION = 0.5f;
    static constexpr float POST_CLICK_FREEZE_DURATION = 0.8f;
    static constexpr int BUTTON_ENTRY_TWEEN_COUNT = 2;

    // One button of the stack: its key, the button and its priority.
    struct LayoutItem {
        std::string id;
        IHomeSideButton* button = nullptr;
        int priority = 0;
        // The button is set and its object active.
        bool IsVisible() const;
    };

    struct Fields {
        IHomeSideButton* removeAdsButton = nullptr;
        IHomeSideButton* metaButton = nullptr;
        IHomeSideButton* dailyGiftButton = nullptr;
        IHomeSideButton* dailyQuestButton = nullptr;
        Engine::Vector2 stackBasePosition{150, 22.2f};
        Engine::Vector2 stackItemOffset{0, 67.8f};
        std::vector<LayoutItem> stackItems;
        // Over all four buttons; then each button's own group for its entry.
        Engine::CanvasGroup* canvasGroup = nullptr;
        Engine::CanvasGroup* metaGroup = nullptr;
        Engine::CanvasGroup* removeAdsGroup = nullptr;
        Engine::CanvasGroup* dailyGiftGroup = nullptr;
        Engine::CanvasGroup* dailyQuestGroup = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}

    Engine::Notification<>& OnRemoveAdsClicked() override { return _removeAdsClicked; }
    Engine::Notification<>& OnMetaButtonClicked() override { return _metaClicked; }
    Engine::Notification<>& OnDailyGiftClicked() override { return _dailyGiftClicked; }
    Engine::Notification<>& OnDailyQuestClicked() override { return _dailyQuestClicked; }
    void ShowRemoveAdsButton() override { SetShown(_fields.removeAdsButton, true, true); }
    void HideRemoveAdsButton() override { SetShown(_fields.removeAdsButton, false, true); }
    void ShowMetaButton() override { SetShown(_fields.metaButton, true, false); }
    void HideMetaButton() override { SetShown(_fields.metaButton, false, false); }
    void ShowDailyGiftButton() override { SetShown(_fields.dailyGiftButton, true, true); }
    void HideDailyGiftButton() override { SetShown(_fields.dailyGiftButton, false, true); }
    void SetDailyGiftNotificationBadgeVisible(bool visible) override;
    void ShowDailyQuestButton() override { SetShown(_fields.dailyQuestButton, true, true); }
    void HideDailyQuestButton() override { SetShown(_fields.dailyQuestButton, false, true); }
    void SetDailyQuestNotificationBadgeVisible(bool visible) override;
    void PlayOpenFade(float delay, float duration, Engine::Ease ease) override;
    void PlayEntryAnimations(const AnimationConstants::HomeSideButtonsEntryAnimationConstants& constants) override;
    void FadeOut(float duration) override { FadeTo(0, duration); }
    void FadeIn(float duration) override { FadeTo(1, duration); }

    void SetButtonsEnabled(bool enabled);
    // The shared gate: false while frozen; otherwise freezes every button for POST_CLICK_FREEZE_DURATION.
    bool TryConsumeClick();
    void ApplyStackLayout();
    const Fields& Parts() const { return _fields; }
    // Entry tweens still running (tests).
    int RunningEntryTweens() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetShown(IHomeSideButton* button, bool shown, bool relayout);
    void FadeTo(float alpha, float duration);
    void ButtonEntry(Engine::CanvasGroup* group, float dx,
                     const AnimationConstants::HomeSideButtonsEntryAnimationConstants& constants);
    void HandleRemoveAdsClicked();
    void HandleMetaClicked();
    void HandleDailyGiftClicked();
    void HandleDailyQuestClicked();
    // The four buttons with their handlers, in the order remove ads, places, daily gift, daily quest.
    std::vector<std::pair<IHomeSideButton*, Engine::Callback<void()>>> ButtonHandlers();

    Fields _fields;
    Engine::Notification<> _removeAdsClicked, _metaClicked, _dailyGiftClicked, _dailyQuestClicked;
    Engine::Tween _openFadeTween;
    std::vector<Engine::Tween> _entryTweens;
    Engine::Tween _enablingCall;
    double _unfreezeTime = 0;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    ViewController() = default;
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_removeAdsDataProvider);
        in(_openAnimation);
        in(_metaPlaceProvider);
        // A home screen without the daily gift or the daily quests keeps their buttons hidden.
        in.Optional(_dailyGiftOpener);
        in.Optional(_dailyQuestOpener);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override;

private:
    // A listener on an outside list, removed when the connection is reset or goes.
    class Connection {
    public:
        Connection() = default;
        explicit Connection(std::function<void()> remove) : _remove(std::move(remove)) {}
        Connection(Connection&& other) noexcept : _remove(std::exchange(other._remove, {})) {}
        Connection& operator=(Connection&& other) noexcept;
        ~Connection() { Reset(); }
        void Reset() noexcept;

    private:
        std::function<void()> _remove;
    };

    void OnViewClosing();
    void LeaveBuildListeners();
    void UpdateDailyGiftButtonVisibility();
    void UpdateDailyQuestButtonVisibility();
    void UpdateRemoveAdsButtonVisibility();
    void OnMetaPlaceChanged();
    void OnNoAdsStatusChanged(bool hasNoAds);
    void OnShowMainMenuUi(GlobalSignals::MainMenu::ShowMainMenuUi& signal);
    void OnHideMainMenuUi(GlobalSignals::MainMenu::HideMainMenuUi& signal);
    void OnReplayEntryAnimations();
    void OnRemoveAdsClicked();
    void OnMetaButtonClicked();
    void OnDailyGiftClicked() {
        if (_dailyGiftOpener) _dailyGiftOpener->OpenDailyGift();
    }
    void OnDailyQuestClicked() {
        if (_dailyQuestOpener) _dailyQuestOpener->OpenDailyQuest();
    }
    // Follows the availability list of an opener of another home row. That row's context may be torn down before
    // this one, so the connection never touches the list again: it only silences the handler it added.
    Connection JoinOpener(Engine::Notification<>& list, void (ViewController::*update)(), const char* name);
    // The same for a list of the view, removed only while the view still exists.
    Connection JoinView(Engine::Notification<>& (IView::*list)(), Engine::Callback<void()> handler);

    RemoveAdsContracts::IRemoveAdsDataProvider* _removeAdsDataProvider = nullptr;
    AnimationConstants::HomeSideButtonsEntryAnimationConstants* _openAnimation = nullptr;
    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
    GameplayContracts::Economy::IDailyGiftOpener* _dailyGiftOpener = nullptr;
    GameplayContracts::Economy::IDailyQuestOpener* _dailyQuestOpener = nullptr;

    std::vector<Kovrin::Quillon::ServiceLocator::ScopedFollow> _signals;
    // What the build joins, left when the view starts closing or at Dismiss.
    std::vector<Connection> _buildListeners;
};

class HomeSideButtonsInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class HomeSideButtonsComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    HomeSideButtonsComponentInstaller() = default;
    explicit HomeSideButtonsComponentInstaller(Engine::TemplatePtr homeSideButtonsView)
        : _homeSideButtonsView(std::move(homeSideButtonsView)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _homeSideButtonsView;
};

// The shipped view: the stack of three buttons at the right (remove ads, daily gift, daily quest) and the places
// button at the left.
Engine::TemplatePtr HomeSideButtonsViewTemplate();
// The home row on a viewer of its own at `sortingOrder` (under the home interface, over the background).
inline constexpr short HomeSideButtonsSortingOrder = 5;
Engine::TemplatePtr HomeSideButtonsContextTemplate(const std::string& name,
                                                   short sortingOrder = HomeSideButtonsSortingOrder);

}  // namespace Lexaline::MainMenu::HomeSideButtons
