/*
 * Turns open requests into a handful of state fields, opens the popup, and lets Build read those
 * fields to choose the opening. Build clears the one-shot fields (_openFromLongPress,
 * _selectedStoryIndex), while _pendingUnlockIndex, _openedFromExplore and _openedFromLongPress
 * stay set to steer the later selection or close. _hideUiOnClose is shared by a timed routine and
 * the close callbacks, and whichever comes first gives the home interface back. A handler has to
 * set its fields before it calls Open, and Dismiss cuts off signals, routines and pending
 * transition callbacks.
 */
#include "_Game/MetaPopup/MetaPopup.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Analytics/Analytics.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/MainMenuContracts/MainMenuUiCover.h"
#include "_Game/MetaWidgets/SelectTransition.h"

namespace SL = Kovrin::Quillon::ServiceLocator;
using Kovrin::Tamber::GameData::Analytics;

namespace Lexaline::Meta::Popup {

namespace {

// The registrars are namespace-scope objects, so these types register during static initialisation
// without a call from elsewhere.
const Engine::TypeRegistrar<SafeArea::View, Engine::Component> safeAreaViewType{
    "Lexaline.Meta.Popup.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<CloseButtonGlyph, Engine::Component> glyphType{"Lexaline.Meta.CloseButtonGlyph", "Lexaline",
                                                                          Engine::TypeFlags::Component};
const Engine::TypeRegistrar<MetaPopupInstaller, SL::Installer> installerType{
    "Lexaline.Meta.Popup.MetaPopupInstaller", "Lexaline"};
const Engine::TypeRegistrar<MetaPopupComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Meta.Popup.MetaPopupComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

using MainMenu::UI::MainMenuUiCover;

}  // namespace

// --- the popup ---

ViewController::~ViewController() { StopRoutines(); }

// The routines are member coroutines that use this after they resume, so both the destructor and
// Dismiss stop them. Either handle may never have been given a routine.
void ViewController::StopRoutines() {
    _openRoutine.Stop();
    _showUiRoutine.Stop();
}

void ViewController::Initialize() {
    using namespace GlobalSignals::Meta;
    _follows.push_back(SL::ScopedFollow::Event<MetaStorySelected>(
        this, ENGINE_CALLBACK(this, ViewController, OnMetaStorySelected), 0));
    _follows.push_back(SL::ScopedFollow::Event<MetaLongPressOpenRequested>(
        this, ENGINE_CALLBACK(this, ViewController, OnMetaLongPressOpenRequested), 0));
    _follows.push_back(SL::ScopedFollow::Event<MetaCurrentPlaceOpenRequested>(
        this, ENGINE_CALLBACK(this, ViewController, OnMetaCurrentPlaceOpenRequested), 0));

    // A negative index means no unlock is waiting, and the controller then just listens for
    // signals. The index is copied before it is consumed, since Build and HandlePlaceSelected need
    // it later.
    const int pending = _metaPlaceProvider->PendingUnlockIndex();
    if (pending < 0) return;
    _pendingUnlockIndex = pending;
    _metaPlaceProvider->ConsumePendingUnlock();
    _hideUiOnClose = true;
    MainMenuUiCover::Hide(this, 0);
    if (Core::RoutineRunner* runner = Core::RoutineRunner::Instance()) {
        _openRoutine = runner->StartRoutine(OpenAfterFrame());
    } else {
        Engine::Debug::LogError("[MetaPopup] no routine runner: the pending unlock opens at once");
        Open(true, 0);
    }
}

// Ends what could still call into this controller: the routines, the followed signals and the
// transition callbacks.
void ViewController::Dismiss() {
    StopRoutines();
    // The catch keeps a std::exception from one Reset from skipping the clear and the new token
    // below.
    try {
        for (auto& follow : _follows) follow.Reset();
    } catch (const std::exception&) {
    }
    _follows.clear();
    // Transition callbacks hold only a weak_ptr to the old token, so replacing it expires them and
    // they return before touching this. Transitions started later would capture the new token.
    _alive = std::make_shared<const int>(0);
}

// Checks once per frame after the first wait. If another popup is open at the first two checks and
// gone at the third, the unlock opens at the third.
Engine::Routine ViewController::OpenAfterFrame() {
    co_await Engine::WaitForNextFrame();
    while (Core::OpenedPopups::IsAnyPopupOpened()) co_await Engine::WaitForNextFrame();
    Open(true, 0);
}

bool ViewController::IsRequestBlocked() const {
    return _metaPlaceProvider->IsPlaceholderActive() || Core::OpenedPopups::IsAnyPopupOpened();
}

// Clears the pending unlock because Build tests it before the story: with unlock 3 pending and
// story 1 chosen, leaving it set would open the unlock. _selectedStoryFromExplore serves Build
// only, while _openedFromExplore lasts until the popup is closed.
void ViewController::OnMetaStorySelected(GlobalSignals::Meta::MetaStorySelected& signal) {
    _pendingUnlockIndex = -1;
    _selectedStoryIndex = signal.StoryListIndex;
    _selectedStoryFromExplore = true;
    _openedFromExplore = true;
    _openedFromLongPress = false;
    Open(true, 0);
}

// Two similar flags with different lifetimes: Build consumes _openFromLongPress when it starts the
// zoom, and HandleCloseClicked reads _openedFromLongPress to decide where closing leads. The start
// position is stored before Open because Build passes it to the view.
void ViewController::OnMetaLongPressOpenRequested(GlobalSignals::Meta::MetaLongPressOpenRequested& signal) {
    if (IsRequestBlocked()) return;
    _selectedStoryFromExplore = false;
    _openedFromExplore = false;
    _openedFromLongPress = true;
    _openFromLongPress = true;
    _pendingUnlockIndex = -1;
    _selectedStoryIndex = -1;
    _longPressStartWorldCenter = signal.BackgroundWorldCenter;
    Open(true, 0);
}

// Resets every field that Build tests, so that its last branch, the current place, is taken.
void ViewController::OnMetaCurrentPlaceOpenRequested() {
    if (IsRequestBlocked()) return;
    _selectedStoryFromExplore = false;
    _openedFromExplore = false;
    _openedFromLongPress = false;
    _openFromLongPress = false;
    _pendingUnlockIndex = -1;
    _selectedStoryIndex = -1;
    Open(true, 0);
}

// Connects the view and the close layer first, then runs exactly one opening. The order of the
// branches is the priority when several fields are set.
void ViewController::Build() {
    IView* shown = view();
    if (!shown) return;
    // Remembered so that ViewUnsubscribe detaches from the very view that was connected here.
    _connected = shown;
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, ViewUnsubscribe));
    _safeAreaViewController->OnCloseRequested.Add(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    _safeAreaViewController->Open(false, 0);
    shown->OnPlaceSelected().Add(ENGINE_CALLBACK(this, ViewController, HandlePlaceSelected));
    shown->OnScrolledToUnlockedCard().Add(ENGINE_CALLBACK(this, ViewController, HandleScrolledToUnlockedCard));
    shown->OnReadMoreExpanded().Add(ENGINE_CALLBACK(this, ViewController, HandleReadMoreExpanded));
    // Follows the close layer's Open because the image belongs to that layer's view; a null image
    // is accepted.
    shown->SetCloseButtonImage(_safeAreaViewController->CloseButtonImage());

    MetaContracts::IMetaPlaceProvider& provider = *_metaPlaceProvider;
    if (_openFromLongPress) {
        _openFromLongPress = false;
        auto* transition = SL::ContextExtensions::Resolve<SelectTransitionViewController>(this, false);
        SelectTransitionView* transitionView = transition ? transition->TransitionView() : nullptr;
        // Preparation has to come before the play call, which zooms what this one sets up. The
        // transition view may be null, and the empty last argument means nothing here waits for
        // the end of the zoom.
        shown->OnOpenForReverseTransition(provider);
        shown->PlayReverseOpenTransition(transitionView, _longPressStartWorldCenter,
                                         _metaTransitionAnim->ReverseZoomDuration(),
                                         _metaTransitionAnim->ReverseUiFadeDuration(),
                                         _metaTransitionAnim->ReverseStartScaleMultiplier(), {});
    } else if (_pendingUnlockIndex >= 0) {
        // The index is left set, since HandlePlaceSelected compares it with the selected place to
        // recognise a claim.
        shown->OnOpenUnlock(provider, _pendingUnlockIndex);
    } else if (_selectedStoryIndex >= 0) {
        // Copied and cleared before the view is called, so the choice applies to this opening
        // only.
        const int story = _selectedStoryIndex;
        const bool fromExplore = _selectedStoryFromExplore;
        _selectedStoryIndex = -1;
        _selectedStoryFromExplore = false;
        if (fromExplore) {
            shown->OnOpenForStoryFromExplore(provider, story);
        } else {
            shown->OnOpenForStory(provider, story);
        }
    } else {
        shown->OnOpen(provider);
    }
}

void ViewController::ViewUnsubscribe() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, ViewUnsubscribe));
    _safeAreaViewController->OnCloseRequested.Remove(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    if (_connected) {
        _connected->OnScrolledToUnlockedCard().Remove(
            ENGINE_CALLBACK(this, ViewController, HandleScrolledToUnlockedCard));
        _connected->OnReadMoreExpanded().Remove(ENGINE_CALLBACK(this, ViewController, HandleReadMoreExpanded));
        _connected = nullptr;
    }
}

// Turns a position in the story list into the story's own Index, which is what analytics logs:
// position 2 holding a story with Index 5 gives 5. A missing story gives -1.
int ViewController::ResolveStoryDeclaredIndex(int storyListIndex) const {
    const MetaContracts::StoryDefinition* story = _metaPlaceProvider->GetStory(storyListIndex);
    return story ? story->Index : -1;
}

// The range check comes first because the result of GetPlace is used directly. With 4 places, 0 to
// 3 are looked up, while -1 and 4 give -1.
int ViewController::PlaceDeclaredIndex(int placeIndex) const {
    if (placeIndex < 0 || placeIndex >= _metaPlaceProvider->PlaceCount()) return -1;
    return _metaPlaceProvider->GetPlace(placeIndex).Index;
}

void ViewController::HandlePlaceSelected(int placeIndex) {
    _safeAreaViewController->Close();
    // Both "from" values are read before the claim or SetPlace below, which may change the current
    // place; read later, they could equal the "to" values.
    const int fromStory = ResolveStoryDeclaredIndex(_metaPlaceProvider->CurrentStoryIndex());
    const int fromPlace = _metaPlaceProvider->CurrentPlace().Index;
    // With unlock 3 pending, selecting place 3 claims it and logs "claim"; selecting place 2 goes
    // through SetPlace and logs "holder".
    const bool claim = _pendingUnlockIndex >= 0 && _pendingUnlockIndex == placeIndex;
    if (claim) {
        _pendingUnlockIndex = -1;
        _metaPlaceProvider->ClaimPendingUnlock(placeIndex);
    } else {
        _metaPlaceProvider->SetPlace(placeIndex);
    }
    const int toStory = ResolveStoryDeclaredIndex(_metaPlaceProvider->GetStoryIndexForPlace(placeIndex));
    const int toPlace = PlaceDeclaredIndex(placeIndex);
    Analytics::LogEvent(PLACE_SELECTED_EVENT, {{"from_story_index", fromStory},
                                               {"from_place_index", fromPlace},
                                               {"to_story_index", toStory},
                                               {"to_place_index", toPlace},
                                               {"source", claim ? SOURCE_CLAIM : SOURCE_HOLDER}});

    auto* transition = SL::ContextExtensions::Resolve<SelectTransitionViewController>(this, false);
    SelectTransitionView* transitionView = transition ? transition->TransitionView() : nullptr;
    // Brings the home interface back during the zoom instead of at its end. With a scale duration
    // of 0.5 and a fade of 0.2, it starts to show after 0.5 seconds and takes 0.2. Without a
    // runner, the callback below does it when the transition ends.
    if (_hideUiOnClose) {
        if (Core::RoutineRunner* runner = Core::RoutineRunner::Instance()) {
            _showUiRoutine.Stop();
            _showUiRoutine =
                runner->StartRoutine(DelayedShowMainMenuUi(_anim->SelectScaleDuration(), _anim->CloseFadeDuration()));
        }
    }
    if (!view()) return;
    std::weak_ptr<const int> alive = _alive;
    // The token is checked before any member is used, because the transition can outlast the
    // controller's active life.
    view()->PlaySelectTransition(placeIndex, transitionView, [this, alive] {
        if (alive.expired()) return;
        Close();
        ShowMainMenuUiIfNeeded();
    });
}

Engine::Routine ViewController::DelayedShowMainMenuUi(float delay, float duration) {
    co_await Engine::WaitForSeconds(delay);
    // Checked after the wait, since the transition's callback may have given the interface back in
    // the meantime.
    if (!_hideUiOnClose) co_return;
    _hideUiOnClose = false;
    MainMenuUiCover::Show(this, duration);
}

// Clearing the flag before showing makes a second call do nothing, so the routine and the
// callbacks can both try.
void ViewController::ShowMainMenuUiIfNeeded() {
    if (!_hideUiOnClose) return;
    _hideUiOnClose = false;
    MainMenuUiCover::Show(this, _anim->CloseFadeDuration());
}

void ViewController::HandleCloseClicked() {
    _safeAreaViewController->Close();
    if (!view()) return;
    std::weak_ptr<const int> alive = _alive;
    // The flags are cleared as they are used, so they do not affect a later close. This path does
    // not give the home interface back, because the explore screen comes next.
    if (ShouldReopenExploreOnClose(_openedFromExplore, _openedFromLongPress)) {
        _openedFromExplore = false;
        _openedFromLongPress = false;
        view()->PlayFrontCloseTransition([this, alive] {
            if (alive.expired()) return;
            GlobalSignals::Meta::MetaButtonClicked back;
            back.FromPopupBack = true;
            SL::ContextExtensions::SendEvent<GlobalSignals::Meta::MetaButtonClicked>(this, back);
            Close();
        });
        return;
    }
    view()->PlayCloseTransition([this, alive] {
        if (alive.expired()) return;
        Close();
        ShowMainMenuUiIfNeeded();
    });
}

// The "from" values describe the place currently set and the "to" values the card being viewed;
// they differ when the player has moved to another card without selecting it.
void ViewController::HandleReadMoreExpanded(int viewedPlaceIndex) {
    Analytics::LogEvent(READ_MORE_EVENT,
                        {{"level_index", _playerLevelDataProvider->CurrentLevelIndex()},
                         {"from_story_index", ResolveStoryDeclaredIndex(_metaPlaceProvider->CurrentStoryIndex())},
                         {"from_place_index", _metaPlaceProvider->CurrentPlace().Index},
                         {"to_story_index",
                          ResolveStoryDeclaredIndex(_metaPlaceProvider->GetStoryIndexForPlace(viewedPlaceIndex))},
                         {"to_place_index", PlaceDeclaredIndex(viewedPlaceIndex)}});
}

// --- installers and templates ---

void MetaPopupInstaller::Install(SL::Context& context) {
    // Created without waiting for a resolve, because its Initialize must follow the signals and
    // look for a pending unlock. The close layer can wait until the controller's Lazy field needs
    // it.
    context.Register<ViewController>().ToSelf().FromNew().NonLazy();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
}

// Exposing the controller lets ViewController resolve it from outside the child context. With a
// null template nothing is registered, and the popup passes a null transition view instead.
void RegisterSelectTransitionContext(SL::Context& context, Engine::TemplatePtr selectTransitionContext,
                                     Engine::GameObject* parent) {
    if (!selectTransitionContext) return;
    context.RegisterContext()
        .FromTemplate(std::move(selectTransitionContext))
        .WithParent(parent)
        .Expose<SelectTransitionViewController>();
}

Engine::TemplatePtr SelectTransitionContextTemplate() {
    // One above the popup's 22, so 23, which puts the transition over the popup. The sum is an
    // int, hence the cast back to short.
    return Coins::Parts::ChildContext(
        "SelectTransitionContext", static_cast<short>(MetaPopupSortingOrder + 1),
        [](Engine::GameObject& object, SL::Context& context) {
            context.AddInstaller<Installers::SelectTransitionInstaller>();
            context.ComponentInstallers().emplace_back(
                object.AddComponent<Installers::SelectTransitionComponentInstaller>(SelectTransitionViewTemplate()));
        });
}

Engine::TemplatePtr MetaPopupContextTemplate(const std::string& name, MetaPopupComponentInstaller::ViewSources views,
                                             std::optional<short> sortingOrder) {
    // The view sources are captured by value, so the template can build its context after this
    // call has returned.
    return Coins::Parts::ChildContext(name, sortingOrder, [views](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<MetaPopupInstaller>();
        context.ComponentInstallers().emplace_back(object.AddComponent<MetaPopupComponentInstaller>(views));
    });
}

}  // namespace Lexaline::Meta::Popup
