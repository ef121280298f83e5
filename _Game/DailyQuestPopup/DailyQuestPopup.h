#pragma once
// The daily-quest popup's controllers, in the home screen's daily-quest context.
//
// ViewController is also the home screen's IDailyQuestOpener: available while the quests are unlocked, badged while
// a reward waits, raising OnAvailabilityChanged at every change notice of the quest data and once at the end of each
// opening. OpenDailyQuest evaluates the cycle (an ended one is carried over and replaced first), then opens forced.
// The build registers the popup (DailyQuest), hides the home interface, connects the view and the safe-area layer,
// opens the layer, shows the missed rewards (hiding the layer's buttons, and so its back key, until they are
// collected) or hides the overlay, binds the rows and the completion row with fills, marks the quests seen and logs
// "daily_quest_opened". A claim logs "daily_quest_tier_claimed" (only for a claimable row with a reward), claims,
// plays the row's transition, re-binds the other rows and the completion row, and marks the quests seen. Closing
// gives the home interface back, disconnects everything, closes the layer (and an open info popup) and unregisters.
//
// SafeArea::ViewController is the close/info layer: the close button and the back key ask the popup to close; the
// info button (once at a time) stores "daily_quest_info_seen", hides the tooltip shown until then, makes both buttons
// non-interactable and opens the info popup; its closing gives the buttons back unless the layer itself is closing.
// Info::ViewController opens the info popup (DailyQuestInfo) with its own close layer; a tint tap, its close button,
// its back key and the popup's closing all end in one close and one closed callback. The three are the shared info
// popup controllers (InfoPopupControllers.h) over this popup's view contracts; the layer adds SetVisible, and raises
// OnInfoPopupVisibilityChanged, which the popup passes on to its view. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Callback.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/FunctionInstaller.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Quillon/Views/ViewSourceRegistration.h"
#include "_Game/DailyQuestPopup/DailyQuestPopupViews.h"
#include "_Game/GameplayContracts/EconomyContracts/IDailyQuestOpener.h"
#include "_Game/InfoPopup/InfoPopupControllers.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::DailyQuest::Popup {

inline constexpr char INFO_SEEN_KEY[] = "daily_quest_info_seen";

namespace Info::SafeArea {
using ViewController = ::Lexaline::InfoPopup::CloseLayerController<IView>;
}  // namespace Info::SafeArea

namespace Info {
using ViewController =
    ::Lexaline::InfoPopup::InfoPopupController<IView, SafeArea::ViewController, DailyQuestAnimationConstants>;
}  // namespace Info

namespace SafeArea {

class ViewController : public ::Lexaline::InfoPopup::InfoButtonLayerController<IView, Info::ViewController,
                                                                               DailyQuestAnimationConstants,
                                                                               INFO_SEEN_KEY> {
public:
    // Shows or hides the whole layer.
    void SetVisible(bool visible) {
        if (view()) view()->SetVisible(visible);
    }
};

}  // namespace SafeArea

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public GameplayContracts::Economy::IDailyQuestOpener,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_data);
        in(_playerLevelDataProvider);
        in(_safeAreaViewController);
        in.Optional(_animationConstants);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    bool IsAvailable() const override { return _data->IsUnlocked(); }
    bool HasClaimableReward() const override { return _data->HasClaimableReward(); }
    void OpenDailyQuest() override;
    Engine::Notification<>& OnAvailabilityChanged() override { return _onAvailabilityChanged; }

    void Initialize() override;
    void Dismiss() override;
    void Build() override;

private:
    void OnDataStateChanged();
    void HandleClaimClicked(int index);
    void HandleCompleteAllClaimClicked();
    void HandleMissedRewardsCollected();
    void RefreshTimer();
    void RefreshOverallProgress(bool animateFill);
    void SetInfoPopupOpen(bool open);
    void CloseFromLayer() { Close(); }
    void OnViewClosing();
    void Disconnect();
    int LevelIndex() const { return _playerLevelDataProvider->CurrentLevelIndex(); }

    IDailyQuestData* _data = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<SafeArea::ViewController> _safeAreaViewController;
    DailyQuestAnimationConstants* _animationConstants = nullptr;
    Engine::Notification<> _onAvailabilityChanged;
    IView* _connected = nullptr;
    // Set while the popup itself changes the data, whose change events it then does not re-show.
    bool _changingData = false;
};

class DailyQuestInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// Registers the four view sources it was given (IViewSource of each view contract).
class DailyQuestComponentInstaller
    : public Kovrin::Quillon::ServiceLocator::FunctionInstallerOf<Kovrin::Quillon::ServiceLocator::ComponentInstaller> {
public:
    using ViewSources = Function;
    using FunctionInstallerOf::FunctionInstallerOf;
};

// Each opening spawns a fresh view from its template, destroyed when it closes.
template <class TContract, class TView>
class ViewFactory : public Kovrin::Quillon::View::ViewFactory<TContract, TView> {};

// The view sources of the view components (popup, its layer, info popup, its layer) made from their templates.
template <class TView, class TSafeAreaView, class TInfoView, class TInfoSafeAreaView>
DailyQuestComponentInstaller::ViewSources ViewSourcesOf(Engine::TemplatePtr view, Engine::TemplatePtr safeAreaView,
                                                        Engine::TemplatePtr infoView,
                                                        Engine::TemplatePtr infoSafeAreaView) {
    return [=](Kovrin::Quillon::ServiceLocator::Context& context) {
        using Kovrin::Quillon::View::RegisterViewSource;
        RegisterViewSource<ViewFactory<IView, TView>>(context, view);
        RegisterViewSource<ViewFactory<SafeArea::IView, TSafeAreaView>>(context, safeAreaView);
        RegisterViewSource<ViewFactory<Info::IView, TInfoView>>(context, infoView);
        RegisterViewSource<ViewFactory<Info::SafeArea::IView, TInfoSafeAreaView>>(context, infoSafeAreaView);
    };
}

// The feature's child context: both installers and the given view sources, on a viewer of its own at
// `sortingOrder`. ExposeDailyQuestServices exposes IDailyQuestOpener to the scene.
inline constexpr short DailyQuestSortingOrder = 19;
Engine::TemplatePtr DailyQuestContextTemplate(const std::string& name, DailyQuestComponentInstaller::ViewSources views,
                                              std::optional<short> sortingOrder = DailyQuestSortingOrder);
void ExposeDailyQuestServices(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer& context);

}  // namespace Lexaline::DailyQuest::Popup
