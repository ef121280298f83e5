/*
 * Runs the four side buttons of the home screen: their clicks, visibility, stacking and
 * animations. A click passes the view's shared freeze, becomes a view notification and reaches the
 * controller, which turns it into an event for the rest of the game. In the other direction,
 * signals, openers and the no-ads status make the controller show, hide or fade parts of the view.
 * Initialize follows the signals and opens the view; Build joins the listeners that last as long
 * as the view is open, and OnViewClosing or Dismiss drops them.
 */
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtons.h"

#include <map>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/HomeSideButtons/HomeSideButtonsSignals.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"

namespace Lexaline::MainMenu::HomeSideButtons {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Kovrin::Tamber::Core::UserData;

const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.MainMenu.HomeSideButtons.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<HomeSideButtonsInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.HomeSideButtons.HomeSideButtonsInstaller", "Lexaline"};
const Engine::TypeRegistrar<HomeSideButtonsComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.HomeSideButtons.HomeSideButtonsComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// The buttons are known by their interface only, so the cast finds the component behind it. A null
// button, or one that is no component, gives null, which the layout treats as absent.
Engine::GameObject* ObjectOf(IHomeSideButton* button) {
    auto* component = dynamic_cast<Engine::Component*>(button);
    return component ? component->GetGameObject() : nullptr;
}

}  // namespace

// ---- view ----

bool View::LayoutItem::IsVisible() const {
    Engine::GameObject* object = ObjectOf(button);
    return object && object->ActiveSelf();
}

// Built anew at each call, so OnDisable can remove what OnEnable added only because callbacks for
// the same object and method compare equal. Entries may hold a null button.
std::vector<std::pair<IHomeSideButton*, Engine::Callback<void()>>> View::ButtonHandlers() {
    return {{_fields.removeAdsButton, ENGINE_CALLBACK(this, View, HandleRemoveAdsClicked)},
            {_fields.metaButton, ENGINE_CALLBACK(this, View, HandleMetaClicked)},
            {_fields.dailyGiftButton, ENGINE_CALLBACK(this, View, HandleDailyGiftClicked)},
            {_fields.dailyQuestButton, ENGINE_CALLBACK(this, View, HandleDailyQuestClicked)}};
}

// The buttons start disabled and a delayed call turns them on after INITIAL_DISABLE_DURATION, so
// an early tap does nothing. A pending call is killed first, or one from an earlier enabling could
// turn them on too soon.
void View::OnEnable() {
    for (auto& [button, handler] : ButtonHandlers()) {
        if (!button) continue;
        button->OnClicked().Add(handler);
        button->SetEnabled(false);
    }
    ApplyStackLayout();
    _enablingCall.Kill();
    _enablingCall = Engine::Tweens::DelayedCall(INITIAL_DISABLE_DURATION, [this] { SetButtonsEnabled(true); }, true);
}

void View::OnDisable() {
    for (auto& [button, handler] : ButtonHandlers()) {
        if (button) button->OnClicked().Remove(handler);
    }
    // Otherwise the delayed call could enable buttons while the view is off; the next OnEnable
    // starts a new one.
    _enablingCall.Kill();
}

void View::OnDestroy() {
    _enablingCall.Kill();
    _openFadeTween.Kill();
    for (Engine::Tween& tween : _entryTweens) tween.Kill();
    _entryTweens.clear();
}

void View::SetButtonsEnabled(bool enabled) {
    for (IHomeSideButton* button :
         {_fields.removeAdsButton, _fields.metaButton, _fields.dailyGiftButton, _fields.dailyQuestButton}) {
        if (button) button->SetEnabled(enabled);
    }
}

// The layout reads each button's active state, so it has to come after Show or Hide. A caller that
// passes relayout as false leaves the stack as it is.
void View::SetShown(IHomeSideButton* button, bool shown, bool relayout) {
    if (!button) return;
    if (shown) {
        button->Show();
    } else {
        button->Hide();
    }
    if (relayout) ApplyStackLayout();
}

void View::SetDailyGiftNotificationBadgeVisible(bool visible) {
    if (auto* gift = dynamic_cast<DailyGiftButton*>(_fields.dailyGiftButton)) gift->SetNotificationBadgeVisible(visible);
}

void View::SetDailyQuestNotificationBadgeVisible(bool visible) {
    if (auto* quest = dynamic_cast<DailyQuestButton*>(_fields.dailyQuestButton)) {
        quest->SetNotificationBadgeVisible(visible);
    }
}

// One freeze covers all four buttons, so two of them tapped together give one action. With a
// freeze of 0.5 s, a click taken at 10.0 blocks one at 10.4 and allows one at 10.5; a refused
// click does not extend the wait. Unscaled time keeps this working while the game's time scale is
// 0.
bool View::TryConsumeClick() {
    const double now = Engine::Time::UnscaledTime();
    if (now < _unfreezeTime) return false;
    _unfreezeTime = now + POST_CLICK_FREEZE_DURATION;
    return true;
}

void View::HandleRemoveAdsClicked() {
    if (TryConsumeClick()) _removeAdsClicked.Invoke();
}
void View::HandleMetaClicked() {
    if (TryConsumeClick()) _metaClicked.Invoke();
}
void View::HandleDailyGiftClicked() {
    if (TryConsumeClick()) _dailyGiftClicked.Invoke();
}
void View::HandleDailyQuestClicked() {
    if (TryConsumeClick()) _dailyQuestClicked.Invoke();
}

// Items without an id or an object are left out. Ids must differ, because the map keeps one rect
// per id and the results are matched back by id alone.
void View::ApplyStackLayout() {
    if (_fields.stackItems.empty()) return;
    std::vector<HomeSideButtonLayoutCalculator::Item> items;
    std::map<std::string, Engine::RectTransform*> rects;
    for (const LayoutItem& item : _fields.stackItems) {
        Engine::GameObject* object = ObjectOf(item.button);
        if (item.id.empty() || !object) continue;
        items.push_back({item.id, item.priority, item.IsVisible()});
        rects[item.id] = Engine::RectTransform::Of(object);
    }
    for (const auto& result :
         HomeSideButtonLayoutCalculator::CalculatePositions(items, _fields.stackBasePosition, _fields.stackItemOffset)) {
        if (Engine::RectTransform* rect = rects[result.Id]) rect->SetAnchoredPosition(result.Position);
    }
}

void View::PlayOpenFade(float delay, float duration, Engine::Ease ease) {
    if (!_fields.canvasGroup) return;
    _fields.canvasGroup->SetAlpha(0);
    Coins::Parts::Fade(_openFadeTween, _fields.canvasGroup, 1, duration, delay, ease);
}

// The running fade is killed before anything else, or it would go on overwriting the alpha set
// here. A duration of 0 or less applies the alpha at once.
void View::FadeTo(float alpha, float duration) {
    _openFadeTween.Kill();
    if (!_fields.canvasGroup) return;
    if (duration > 0) {
        Coins::Parts::Fade(_openFadeTween, _fields.canvasGroup, alpha, duration, 0, Engine::Ease::OutQuad);
    } else {
        _fields.canvasGroup->SetAlpha(alpha);
    }
}

// ButtonEntry takes the current x as the resting place, so an earlier run must first be brought to
// its end, which is what Kill(true) is for. Without it, a replay in mid-move would leave the
// buttons shifted. The list is emptied before the kills, so nothing they set off meets it half
// processed.
void View::PlayEntryAnimations(const AnimationConstants::HomeSideButtonsEntryAnimationConstants& constants) {
    std::vector<Engine::Tween> running = std::move(_entryTweens);
    _entryTweens.clear();
    for (Engine::Tween& tween : running) tween.Kill(true);
    const float offset = constants.EntryMoveOffset();
    ButtonEntry(_fields.metaGroup, -offset, constants);
    ButtonEntry(_fields.removeAdsGroup, offset, constants);
    ButtonEntry(_fields.dailyGiftGroup, offset, constants);
    ButtonEntry(_fields.dailyQuestGroup, -offset, constants);
}

void View::ButtonEntry(Engine::CanvasGroup* group, float dx,
                       const AnimationConstants::HomeSideButtonsEntryAnimationConstants& constants) {
    // An inactive group gets no animation, so visibility must be settled before the entry is
    // played.
    if (!group || !group->GetGameObject()->ActiveInHierarchy()) return;
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(group->GetGameObject())) {
        // With a resting x of 40 and an offset of 100, the meta group gets dx -100, starts at -60
        // and moves back to 40; the remove-ads group starts at 140.
        const float x = rect->AnchoredPosition().x;
        rect->SetAnchoredPosition({x + dx, rect->AnchoredPosition().y});
        _entryTweens.push_back(Engine::TweenAnchoredPositionX(rect, x, constants.EntryMoveDuration())
                                   .SetDelay(constants.EntryMoveDelay())
                                   .SetEase(Engine::Ease::Linear));
    }
    group->SetAlpha(0);
    _entryTweens.push_back(Engine::TweenAlpha(group, 1, constants.EntryFadeDuration())
                               .SetDelay(constants.EntryFadeDelay())
                               .SetEase(Engine::Ease::Linear));
}

// Finished tweens stay in the list until the next entry, so its size would count too many.
int View::RunningEntryTweens() const {
    int running = 0;
    for (const Engine::Tween& tween : _entryTweens) running += tween.IsActive() ? 1 : 0;
    return running;
}

// ---- controller ----

ViewController::Connection& ViewController::Connection::operator=(Connection&& other) noexcept {
    // The old listener is removed before the new one is taken over, and the source is left empty,
    // so each removal runs once.
    if (this != &other) {
        Reset();
        _remove = std::exchange(other._remove, {});
    }
    return *this;
}

// _remove is emptied before it is called, so a second or nested Reset finds nothing to do.
// Exceptions stop here because leaving a noexcept function with one would end the program.
void ViewController::Connection::Reset() noexcept {
    if (!_remove) return;
    try {
        std::exchange(_remove, {})();
    } catch (...) {
    }
}

// The listener is not taken out of the list but switched off: the Connection owns the only token,
// and once that is gone the lambda returns without touching this. Letting go therefore never needs
// the opener, which may be gone by then. The Connection must not outlive the controller.
ViewController::Connection ViewController::JoinOpener(Engine::Notification<>& list, void (ViewController::*update)(),
                                                     const char* name) {
    auto token = std::make_shared<const int>(0);
    std::weak_ptr<const int> alive = token;
    list.Add(Engine::Callback<void()>::Lambda(
        [this, alive, update] {
            if (!alive.expired()) (this->*update)();
        },
        name));
    return Connection([token]() mutable { token.reset(); });
}

// Needs an open view. The view may be destroyed before the Connection is reset, so the raw pointer
// is used only while the weak handle still finds the component.
ViewController::Connection ViewController::JoinView(Engine::Notification<>& (IView::*list)(),
                                                   Engine::Callback<void()> handler) {
    IView* shown = view();
    (shown->*list)().Add(handler);
    Engine::WeakHandle<Engine::Component> alive(dynamic_cast<Engine::Component*>(shown));
    return Connection([shown, alive, list, handler] {
        if (alive.Get()) (shown->*list)().Remove(handler);
    });
}

// Dismiss may have run already; a second pass finds both lists empty and changes nothing.
ViewController::~ViewController() { Dismiss(); }

void ViewController::Initialize() {
    _signals.push_back(SL::ScopedFollow::Event<GlobalSignals::Meta::MetaPlaceChanged>(
        this, ENGINE_CALLBACK(this, ViewController, OnMetaPlaceChanged), 0));
    _signals.push_back(SL::ScopedFollow::Event<GlobalSignals::MainMenu::ShowMainMenuUi>(
        this, ENGINE_CALLBACK(this, ViewController, OnShowMainMenuUi), 0));
    _signals.push_back(SL::ScopedFollow::Event<GlobalSignals::MainMenu::HideMainMenuUi>(
        this, ENGINE_CALLBACK(this, ViewController, OnHideMainMenuUi), 0));
    _signals.push_back(SL::ScopedFollow::Event<GlobalSignals::Animations::ReplayEntryAnimationsAdmin>(
        this, ENGINE_CALLBACK(this, ViewController, OnReplayEntryAnimations), 0));
    Open(false, 0);
    // A hide signal sent before this controller began to follow was missed, so the gate is asked
    // once. This comes after Open, and the zero duration hides the buttons at once.
    if (Core::MainMenuAnimationGate::IsUiHidden()) {
        if (IView* shown = view()) shown->FadeOut(0);
    }
}

void ViewController::Build() {
    IView* shown = view();
    if (!shown) return;
    shown->PlayOpenFade(_openAnimation->OpenFadeDelay(), _openAnimation->OpenFadeDuration(), _openAnimation->OpenFadeEase());
    _buildListeners.push_back(JoinView(&IView::OnRemoveAdsClicked, ENGINE_CALLBACK(this, ViewController, OnRemoveAdsClicked)));
    _buildListeners.push_back(JoinView(&IView::OnMetaButtonClicked, ENGINE_CALLBACK(this, ViewController, OnMetaButtonClicked)));
    _buildListeners.push_back(JoinView(&IView::OnDailyGiftClicked, ENGINE_CALLBACK(this, ViewController, OnDailyGiftClicked)));
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    if (_metaPlaceProvider->IsPlaceholderActive()) {
        shown->HideMetaButton();
    } else {
        shown->ShowMetaButton();
    }
    // Each update runs once by hand for the present state, then the opener's notification repeats
    // it on changes. Without an opener the button stays hidden.
    UpdateDailyGiftButtonVisibility();
    if (_dailyGiftOpener) {
        _buildListeners.push_back(JoinOpener(_dailyGiftOpener->OnAvailabilityChanged(),
                                             &ViewController::UpdateDailyGiftButtonVisibility,
                                             "UpdateDailyGiftButtonVisibility"));
    }
    _buildListeners.push_back(JoinView(&IView::OnDailyQuestClicked, ENGINE_CALLBACK(this, ViewController, OnDailyQuestClicked)));
    UpdateDailyQuestButtonVisibility();
    if (_dailyQuestOpener) {
        _buildListeners.push_back(JoinOpener(_dailyQuestOpener->OnAvailabilityChanged(),
                                             &ViewController::UpdateDailyQuestButtonVisibility,
                                             "UpdateDailyQuestButtonVisibility"));
    }
    const auto noAds = ENGINE_CALLBACK(this, ViewController, OnNoAdsStatusChanged);
    UserData::AddNoAdsPermanentStatusListener(noAds);
    // The same callback value is kept for the removal, which the Connection runs when the list is
    // cleared.
    _buildListeners.emplace_back([noAds] { UserData::RemoveNoAdsPermanentStatusListener(noAds); });
    UpdateRemoveAdsButtonVisibility();
    // Last, because the entry skips inactive groups and the updates above decide which buttons are
    // shown.
    shown->PlayEntryAnimations(*_openAnimation);
}

// The handler also takes itself off, so that the next Build adds it just once.
void ViewController::OnViewClosing() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewClosing));
    LeaveBuildListeners();
}

void ViewController::LeaveBuildListeners() { _buildListeners.clear(); }

void ViewController::Dismiss() {
    try {
        _signals.clear();
        LeaveBuildListeners();
    } catch (...) {
    }
}

// The badge is set on its own from HasUnseenReward, whether or not the button is shown; with no
// opener both are off.
void ViewController::UpdateDailyGiftButtonVisibility() {
    IView* shown = view();
    if (!shown) return;
    if (_dailyGiftOpener && _dailyGiftOpener->IsAvailable()) {
        shown->ShowDailyGiftButton();
    } else {
        shown->HideDailyGiftButton();
    }
    shown->SetDailyGiftNotificationBadgeVisible(_dailyGiftOpener && _dailyGiftOpener->HasUnseenReward());
}

void ViewController::UpdateDailyQuestButtonVisibility() {
    IView* shown = view();
    if (!shown) return;
    if (_dailyQuestOpener && _dailyQuestOpener->IsAvailable()) {
        shown->ShowDailyQuestButton();
    } else {
        shown->HideDailyQuestButton();
    }
    shown->SetDailyQuestNotificationBadgeVisible(_dailyQuestOpener && _dailyQuestOpener->HasClaimableReward());
}

void ViewController::UpdateRemoveAdsButtonVisibility() {
    IView* shown = view();
    if (!shown) return;
    if (_removeAdsDataProvider->IsRemoveAdsButtonVisible()) {
        shown->ShowRemoveAdsButton();
    } else {
        shown->HideRemoveAdsButton();
    }
}

// Only ever shows the button: while the placeholder is active nothing changes, and hiding is left
// to Build.
void ViewController::OnMetaPlaceChanged() {
    if (_metaPlaceProvider->IsPlaceholderActive()) return;
    if (IView* shown = view()) shown->ShowMetaButton();
}

void ViewController::OnNoAdsStatusChanged(bool hasNoAds) {
    // A false status does not bring the button back; that choice stays with
    // UpdateRemoveAdsButtonVisibility.
    if (!hasNoAds) return;
    if (IView* shown = view()) shown->HideRemoveAdsButton();
}

void ViewController::OnShowMainMenuUi(GlobalSignals::MainMenu::ShowMainMenuUi& signal) {
    // Another cover may still hide the home interface.
    if (Core::MainMenuAnimationGate::IsUiHidden()) return;
    if (IView* shown = view()) shown->FadeIn(signal.Duration);
}

// Unlike the show signal this one ignores the gate and fades out each time.
void ViewController::OnHideMainMenuUi(GlobalSignals::MainMenu::HideMainMenuUi& signal) {
    if (IView* shown = view()) shown->FadeOut(signal.Duration);
}

// Repeats the two animations of Build without joining listeners again, so a replay adds no second
// click handler.
void ViewController::OnReplayEntryAnimations() {
    if (!isOpen()) return;
    if (IView* shown = view()) {
        shown->PlayOpenFade(_openAnimation->OpenFadeDelay(), _openAnimation->OpenFadeDuration(),
                            _openAnimation->OpenFadeEase());
        shown->PlayEntryAnimations(*_openAnimation);
    }
}

// The controller does no work of its own for this click; whoever follows the event acts on it.
void ViewController::OnRemoveAdsClicked() {
    SL::ContextExtensions::SendEvent<GlobalSignals::HomeSideButtons::RemoveAdsButtonClicked>(
        this, GlobalSignals::HomeSideButtons::RemoveAdsButtonClicked{});
}

void ViewController::OnMetaButtonClicked() {
    SL::ContextExtensions::SendEvent<GlobalSignals::Meta::MetaCurrentPlaceOpenRequested>(
        this, GlobalSignals::Meta::MetaCurrentPlaceOpenRequested{});
}

// ---- installers and the context ----

void HomeSideButtonsInstaller::Install(SL::Context& context) {
    // NonLazy has the controller created without waiting for another object to ask for it.
    context.Register<ViewController>().ToSelf().FromNew().NonLazy();
}

void HomeSideButtonsComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<View, ViewFactory>(context, _homeSideButtonsView)
        .To<Kovrin::Quillon::View::IViewSource<IView>>();
}

// The controller and the view source are installed in the same child context, which is where the
// controller finds its view.
Engine::TemplatePtr HomeSideButtonsContextTemplate(const std::string& name, short sortingOrder) {
    return Coins::Parts::ChildContext(name, sortingOrder, [](Engine::GameObject& object, SL::Context& context) {
        context.AddInstaller<HomeSideButtonsInstaller>();
        context.ComponentInstallers().emplace_back(
            object.AddComponent<HomeSideButtonsComponentInstaller>(HomeSideButtonsViewTemplate()));
    });
}

}  // namespace Lexaline::MainMenu::HomeSideButtons
