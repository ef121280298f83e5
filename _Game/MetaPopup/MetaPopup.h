#pragma once
// The place popup's controller and its safe-area close layer, in the home screen's place-popup context.
//
// ViewController decides how the popup opens, from four sources:
// - a pending unlock found at Initialize: taken from the meta service (ConsumePendingUnlock, the saved value stays
//   until the claim), the home interface hidden at once under the popup's cover, and the popup opened forced one
//   frame later at the earliest, in the first frame no popup is registered as open (never in the frame in which the
//   home screen starts);
// - MetaStorySelected from the explore screen (never ignored);
// - MetaLongPressOpenRequested from the home background, and MetaCurrentPlaceOpenRequested from the meta side button,
//   both ignored while the placeholder place is current or any popup is open.
// Build picks the view's opening (long press, else unlock, else story, else the current place). A selection claims
// the pending unlock when it is the unlocked place (else SetPlace), logs "meta_place_selected" (declared indices,
// "claim" or "holder"), and plays the select transition; after an unlock opening the home interface comes back
// SelectScaleDuration after the press, with CloseFadeDuration, once. Closing after an explore or long-press opening
// hands over to the explore screen (MetaButtonClicked {FromPopupBack = true}); any other close gives the home
// interface back when this opening hid it. The expanded description logs "meta_read_more_tapped".
//
// SafeArea::ViewController is the close layer (safe area, fade, no banner): its view relays the close button and the
// back key of any frame (read directly, not through the popup registry); it opens at once and fades its close button
// out over CloseFadeDuration when it closes.
//
// The home interface is hidden and given back through the popup's own cover (MainMenuUiCover), so another popup's
// cover keeps it hidden. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Routine.h"
#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/FunctionInstaller.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "Quillon/Views/ViewSourceRegistration.h"
#include "_Game/AnimationConstants/MainMenuMetaTransitionAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaPopup/CloseLayer.h"
#include "_Game/MetaPopup/PopupContracts.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Engine {
class Image;
}

namespace Lexaline::Meta::Popup {

namespace SafeArea {

class View : public CloseLayerView<IView> {
public:
    using CloseLayerView<IView>::CloseLayerView;
};

class ViewController : public CloseLayerController<IView> {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_anim);
        CloseLayerController<IView>::Resolve(in);
    }

protected:
    float ClosingDuration() const override { return _anim ? _anim->CloseFadeDuration() : 0; }

private:
    AnimationConstants::MetaPopupAnimationConstants* _anim = nullptr;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace SafeArea

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* PLACE_SELECTED_EVENT = "meta_place_selected";
    static constexpr const char* READ_MORE_EVENT = "meta_read_more_tapped";
    static constexpr const char* SOURCE_CLAIM = "claim";
    static constexpr const char* SOURCE_HOLDER = "holder";

    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_metaPlaceProvider);
        in(_safeAreaViewController);
        in(_anim);
        in(_metaTransitionAnim);
        in(_playerLevelDataProvider);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Dismiss() override;
    void Build() override;

    void OnMetaStorySelected(GlobalSignals::Meta::MetaStorySelected& signal);
    void OnMetaLongPressOpenRequested(GlobalSignals::Meta::MetaLongPressOpenRequested& signal);
    void OnMetaCurrentPlaceOpenRequested();
    void HandleCloseClicked();
    void HandlePlaceSelected(int placeIndex);
    void HandleReadMoreExpanded(int viewedPlaceIndex);
    void HandleScrolledToUnlockedCard(int) {}
    void ShowMainMenuUiIfNeeded();

    static bool ShouldReopenExploreOnClose(bool openedFromExplore, bool openedFromLongPress) {
        return openedFromExplore || openedFromLongPress;
    }
    int ResolveStoryDeclaredIndex(int storyListIndex) const;

    // The state the requests set (tests).
    int PendingUnlockIndex() const { return _pendingUnlockIndex; }
    bool HidesUiOnClose() const { return _hideUiOnClose; }

private:
    Engine::Routine OpenAfterFrame();
    Engine::Routine DelayedShowMainMenuUi(float delay, float duration);
    void ViewUnsubscribe();
    bool IsRequestBlocked() const;
    int PlaceDeclaredIndex(int placeIndex) const;
    void StopRoutines();

    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<SafeArea::ViewController> _safeAreaViewController;
    AnimationConstants::MetaPopupAnimationConstants* _anim = nullptr;
    AnimationConstants::MainMenuMetaTransitionAnimationConstants* _metaTransitionAnim = nullptr;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;

    int _pendingUnlockIndex = -1;
    int _selectedStoryIndex = -1;
    bool _selectedStoryFromExplore = false;
    bool _openedFromExplore = false;
    bool _openedFromLongPress = false;
    bool _openFromLongPress = false;
    bool _hideUiOnClose = false;
    Engine::Vector3 _longPressStartWorldCenter{};

    std::vector<Kovrin::Quillon::ServiceLocator::ScopedFollow> _follows;
    Engine::RoutineHandle _openRoutine, _showUiRoutine;
    IView* _connected = nullptr;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class MetaPopupInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// Registers the view sources it was given (popup and close layer), then the select transition's child context from
// its template, parented to the installer's object and exposing SelectTransitionViewController.
class MetaPopupComponentInstaller
    : public Kovrin::Quillon::ServiceLocator::FunctionInstallerOf<Kovrin::Quillon::ServiceLocator::ComponentInstaller> {
public:
    using ViewSources = Function;
    using FunctionInstallerOf::FunctionInstallerOf;
};

// The view sources of the given view components made from their templates, then the select transition's context
// (none for a null template).
template <class TView, class TSafeAreaView>
MetaPopupComponentInstaller::ViewSources ViewSourcesOf(Engine::TemplatePtr view, Engine::TemplatePtr safeAreaView,
                                                       Engine::TemplatePtr selectTransitionContext);
void RegisterSelectTransitionContext(Kovrin::Quillon::ServiceLocator::Context& context,
                                     Engine::TemplatePtr selectTransitionContext, Engine::GameObject* parent);

template <class TView, class TSafeAreaView>
MetaPopupComponentInstaller::ViewSources ViewSourcesOf(Engine::TemplatePtr view, Engine::TemplatePtr safeAreaView,
                                                       Engine::TemplatePtr selectTransitionContext) {
    return [=](Kovrin::Quillon::ServiceLocator::Context& context) {
        using Kovrin::Quillon::View::RegisterViewSource;
        RegisterViewSource<Kovrin::Quillon::View::ViewFactory<IView, TView>>(context, view);
        RegisterViewSource<Kovrin::Quillon::View::ViewFactory<SafeArea::IView, TSafeAreaView>>(context, safeAreaView);
        RegisterSelectTransitionContext(context, selectTransitionContext, context.GetGameObject());
    };
}

// The select transition layer's context (its two installers, a viewer of its own over the popup).
Engine::TemplatePtr SelectTransitionContextTemplate();

// The feature's child context: both installers and the given view sources, on a viewer of its own at `sortingOrder`.
inline constexpr short MetaPopupSortingOrder = 22;
Engine::TemplatePtr MetaPopupContextTemplate(const std::string& name, MetaPopupComponentInstaller::ViewSources views,
                                             std::optional<short> sortingOrder = MetaPopupSortingOrder);

}  // namespace Lexaline::Meta::Popup
