/*
 * Shows short gameplay messages in one banner, and decides which message holds it when several
 * compete. The controller keeps the message state (chain queue, parked popup, conditional flag)
 * and reaches the banner through view(), which may be null and is therefore tested at each use.
 * The view owns two independent animations, one for the banner's opacity and one for the text, and
 * each new animation kills the one it replaces. Control returns to the controller through the
 * view's completion event, through callbacks handed over with timed messages, and through the hold
 * routine of a chain. The last part registers both with the container and builds the banner's
 * object tree.
 */
#include "_Game/GameplayScreens/GameplayInfo/GameplayInfo.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/GameplayScreens/ScreenParts.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Themes/PlaceThemes.h"

namespace Lexaline::Gameplay::Feedback::GameplayInfo {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

// These namespace-scope constants do their work in their constructors, during static
// initialisation, so nothing in this code refers to them by name.
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Gameplay.Feedback.GameplayInfo.View",
                                                              "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Installers::FeedbackInstaller, SL::Installer> installerType{
    "Lexaline.Gameplay.Feedback.Installers.FeedbackInstaller", "Lexaline"};
const Engine::TypeRegistrar<Installers::FeedbackComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Gameplay.Feedback.Installers.FeedbackComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

// Runs a step and swallows whatever it throws, so that the teardown steps after it still run.
template <class F>
void Guarded(F&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

// ---- view ----

View::View(Fields fields)
    : _fields(std::move(fields)),
      _backgroundImage(_fields.backgroundImage),
      _layoutRect(_fields.layoutRect),
      _messageText(_fields.messageText),
      _bannerGroup(_fields.bannerGroup),
      _baseFillGroup(_fields.baseFillGroup) {}

// Reads through the weak handle at each call and gives an empty string once the text element is
// gone.
std::string View::MessageText() const {
    const BetterComponents::MyText* text = _messageText.Get();
    return text ? text->Text() : std::string();
}

// Without a canvas group nothing dims the banner, so it counts as fully opaque.
float View::BannerOpacity() const {
    const Engine::CanvasGroup* group = _bannerGroup.Get();
    return group ? group->Alpha() : 1.0f;
}

// Switches both flags together, so that a faded-out banner neither reacts to input nor blocks what
// lies beneath it.
void View::SetGroupTouchable(bool touchable) {
    if (Engine::CanvasGroup* group = _bannerGroup.Get()) {
        group->SetInteractable(touchable);
        group->SetBlocksRaycasts(touchable);
    }
}

// Does nothing during a quick close, or when the group or the timings are missing; the opacity
// then stays as it was.
void View::OpenAnimation() {
    if (_isImmediateClosing) return;
    Engine::CanvasGroup* group = _bannerGroup.Get();
    if (!group || !_animationConstants) return;
    _openCloseTween.Kill();
    _openCloseTween = Engine::TweenAlpha(group, 1, _animationConstants->openingDuration)
                          .SetEase(_animationConstants->openingEase)
                          .SetDelay(_animationConstants->openAnimationStartDelay)
                          .OnComplete([this] {
                              // The mode is read when the fade ends, not when it starts. The
                              // controller relies on this: it opens the banner first and calls
                              // SetConditionalMode afterwards, and the later value still decides
                              // whether the banner closes by itself.
                              if (!_isConditionalMode) TriggerClose();
                          });
    SetGroupTouchable(true);
}

// Ignored during a quick close, which would otherwise be replaced by this slower, delayed fade. In
// other cases it replaces a running opening or closing fade.
void View::TriggerClose() {
    if (_isImmediateClosing) return;
    Engine::CanvasGroup* group = _bannerGroup.Get();
    if (!group || !_animationConstants) return;
    _openCloseTween.Kill();
    _openCloseTween = Engine::TweenAlpha(group, 0, _animationConstants->closingDuration)
                          .SetEase(_animationConstants->closingEase)
                          .SetDelay(_animationConstants->closeAnimationStartDelay)
                          .OnComplete([this] {
                              _onAnimationComplete.Invoke();
                              SetGroupTouchable(false);
                          });
}

void View::TriggerCloseImmediate() {
    Engine::CanvasGroup* group = _bannerGroup.Get();
    if (!group) return;
    // While this is set, OpenAnimation and TriggerClose return at once, so neither can replace the
    // quick fade. It is cleared in the completion before the event is raised, so listeners already
    // find the view in its ordinary state.
    _isImmediateClosing = true;
    _openCloseTween.Kill();
    _textTween.Kill();
    // Missing timings give a duration of 0, and the close still goes through the same completion.
    // With a closingDuration of 0.5 the fade takes 0.3 × 0.5 = 0.15 s.
    const float closing = _animationConstants ? _animationConstants->closingDuration : 0;
    const Engine::Ease ease = _animationConstants ? _animationConstants->closingEase : Engine::Ease::OutQuad;
    _openCloseTween = Engine::TweenAlpha(group, 0, ImmediateCloseShare * closing).SetEase(ease).OnComplete([this] {
        _isImmediateClosing = false;
        _onAnimationComplete.Invoke();
        SetGroupTouchable(false);
    });
}

// Fades the banner out for the caller alone: only onComplete is run and OnAnimationComplete is not
// raised, so the controller does not treat it as a finished close. The duration is a constant, so
// no injected timings are needed. Without a group onComplete runs before this method returns.
void View::CloseForOverride(std::function<void()> onComplete) {
    Engine::CanvasGroup* group = _bannerGroup.Get();
    if (!group) {
        if (onComplete) onComplete();
        return;
    }
    _openCloseTween.Kill();
    _textTween.Kill();
    _openCloseTween = Engine::TweenAlpha(group, 0, OverrideFadeDuration)
                          .SetEase(Engine::Ease::OutQuad)
                          .OnComplete([this, onComplete = std::move(onComplete)] {
                              SetGroupTouchable(false);
                              if (onComplete) onComplete();
                          });
}

// Picks the table by type, with the plain message colours for anything but Correct and Warning,
// and looks up the place that is current at the time of the call. A missing table gives white.
Engine::Color View::TextColor(InfoType type) const {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    const std::shared_ptr<Art::PlaceIndexColorDict>& table = type == InfoType::Correct   ? _fields.correctTextColors
                                                             : type == InfoType::Warning ? _fields.warningTextColors
                                                                                         : _fields.messageTextColors;
    return table ? (*table)[place] : Engine::Color::White();
}

void View::ApplyMessage(const std::string& message, InfoSize size, InfoType type, bool transparentText) {
    if (BetterComponents::MyText* text = _messageText.Get()) {
        text->SetText(message);
        Engine::Color color = TextColor(type);
        // Only the alpha is dropped. The new text already has its final hue, and CrossFade then
        // merely raises the opacity.
        if (transparentText) color.a = 0;
        text->SetColor(color, 0);
    }
    if (Engine::Image* background = _backgroundImage.Get()) {
        // Resizing is nested under the background image, so a banner without that image keeps its
        // size even if it has a layout rectangle.
        if (Engine::RectTransform* layout = _layoutRect.Get()) {
            layout->SetSizeDelta(size == InfoSize::Small   ? _fields.smallSize
                                 : size == InfoSize::Large ? _fields.largeSize
                                                           : _fields.mediumSize);
        }
        if (_fields.backgroundColors) background->SetColor((*_fields.backgroundColors)[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
    }
}

void View::SetMessage(const std::string& message, InfoSize size, InfoType type) {
    // A cross-fade still running would put up its own, older message when its callback came due,
    // so it is killed first.
    _textTween.Kill();
    ApplyMessage(message, size, type, false);
    // A killed cross-fade may have left the base fill partly faded; this brings it back to full.
    if (Engine::CanvasGroup* fill = _baseFillGroup.Get()) fill->SetAlpha(1);
}

// Builds the sequence without storing it; the callers keep it in _textTween so that the next
// message can kill it. Append adds a step after the previous one and Join runs alongside it, so
// text and fill fade together. The text is swapped at 0.2 s, when the old one is invisible, and
// the new one is fully up at 0.4 s.
Engine::Sequence View::CrossFade(const std::string& message, InfoSize size, InfoType type) {
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    Engine::Text* label = _messageText.Get() ? _messageText.Get()->Label() : nullptr;
    Engine::CanvasGroup* fill = _baseFillGroup.Get();
    if (label) sequence.Append(Engine::TweenAlpha(label, 0, TEXT_TRANSITION_DURATION).SetEase(Engine::Ease::OutQuad));
    if (fill) sequence.Join(Engine::TweenAlpha(fill, 0, TEXT_TRANSITION_DURATION).SetEase(Engine::Ease::OutQuad));
    // The message is captured by value because this runs 0.2 s later, when the caller's string may
    // no longer exist.
    sequence.AppendCallback([this, message, size, type] { ApplyMessage(message, size, type, true); });
    if (label) {
        // Fades up to the alpha of the table's colour rather than to 1, so a translucent text
        // colour stays translucent.
        sequence.Append(Engine::TweenAlpha(label, TextColor(type).a, TEXT_TRANSITION_DURATION).SetEase(Engine::Ease::InQuad));
    }
    if (fill) sequence.Join(Engine::TweenAlpha(fill, 1, TEXT_TRANSITION_DURATION).SetEase(Engine::Ease::InQuad));
    sequence.SetTarget(this);
    return sequence;
}

// Leaves the opening and closing fade alone, unlike the timed form below. Without a text element
// there is nothing to cross-fade, but SetMessage still applies size and background.
void View::TransitionMessage(const std::string& message, InfoSize size, InfoType type) {
    if (!_messageText.Get()) {
        SetMessage(message, size, type);
        return;
    }
    _textTween.Kill();
    _textTween = CrossFade(message, size, type);
}

void View::TransitionMessageWithCallback(const std::string& message, InfoSize size, InfoType type,
                                         float displayDuration, std::function<void()> onComplete) {
    if (!_messageText.Get()) {
        SetMessage(message, size, type);
        if (onComplete) onComplete();
        return;
    }
    // A pending automatic close would otherwise fade the banner out under the timed message. From
    // here on the view does not close by itself: what happens after the hold is up to onComplete.
    _openCloseTween.Kill();
    _textTween.Kill();
    // The fade just killed may have stopped halfway, so the banner is put at full opacity.
    if (Engine::CanvasGroup* group = _bannerGroup.Get()) group->SetAlpha(1);
    _textTween = CrossFade(message, size, type);
    // The hold starts after the cross-fade: with a displayDuration of 2, onComplete runs about 0.2
    // + 0.2 + 2 = 2.4 s after the call.
    _textTween.AppendInterval(displayDuration);
    _textTween.AppendCallback([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void View::OnDestroy() {
    // The callbacks of both tweens hold a plain pointer to this view, so they must not outlive it.
    _openCloseTween.Kill();
    _textTween.Kill();
    _onAnimationComplete.Clear();
}

// ---- controller ----

ViewController::~ViewController() { _holdRoutine.Stop(); }

void ViewController::Initialize() {
    _levelCompleted = SL::ScopedFollow::Event<GlobalSignals::Level::LevelCompleted>(
        this, ENGINE_CALLBACK(this, ViewController, OnLevelCompleted), 0);
}

// The order matters. The chain is stopped first, unfollowing is guarded so that an exception
// cannot skip the last step, and resetting _self makes every weak copy fail to lock, which turns
// view callbacks still pending into no-ops for this controller.
void ViewController::Dismiss() {
    CancelChain();
    Guarded([&] { _levelCompleted.Reset(); });
    _self.reset();
}

void ViewController::Build() {
    if (IView* shown = view()) shown->OnAnimationComplete().Add(ENGINE_CALLBACK(this, ViewController, OnViewAnimationComplete));
    if (const auto& op = viewOperator()) op->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, OnViewStartedClosing));
}

// Undoes exactly what Build added, with the same object and method pairs, so the next opening
// starts with one subscription each. Keep the two methods in step.
void ViewController::OnViewStartedClosing() {
    if (IView* shown = view()) shown->OnAnimationComplete().Remove(ENGINE_CALLBACK(this, ViewController, OnViewAnimationComplete));
    if (const auto& op = viewOperator()) op->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, OnViewStartedClosing));
}

void ViewController::OpenBanner() { Open(true, 0); }

// Handles three cases: over a conditional popup the message is a temporary cover, on a closed
// banner it opens a new one, and over any other message it cross-fades and then closes.
void ViewController::OpenWithCustomMessage(const std::string& message, InfoSize size, InfoType type,
                                           float displayDuration) {
    // Comes first, so that a chain's hold cannot later replace this message with a queued one.
    CancelChain();
    _infoOpened.Invoke();
    // The weak pointer tells a callback whether the controller still lives, without the callback
    // keeping anything alive.
    std::weak_ptr<ViewController*> self = _self;
    if (isOpen() && _isCurrentConditional && _currentConditionCheck) {
        // Setting the flag is enough here, because the popup's text and check were saved when it
        // was shown.
        _hasSuspendedPopup = true;
        if (IView* shown = view()) {
            shown->TransitionMessageWithCallback(message, size, type, displayDuration, [self] {
                if (const auto alive = self.lock()) (*alive)->TryRestoreSuspendedPopup();
            });
        }
        return;
    }
    if (!isOpen()) {
        OpenBanner();
        // The old check may stay in place: _currentConditionCheck is only consulted together with
        // this flag.
        _isCurrentConditional = false;
        if (IView* shown = view()) {
            shown->SetConditionalMode(false);
            // displayDuration plays no part on a fresh banner. It closes after its opening fade,
            // and the view's own delays and durations set the time on screen.
            shown->SetMessage(message, size, type);
        }
        return;
    }
    _isCurrentConditional = false;
    if (IView* shown = view()) {
        shown->SetConditionalMode(false);
        // The timed transition kills the automatic close, so the callback has to start the closing
        // fade itself.
        shown->TransitionMessageWithCallback(message, size, type, displayDuration, [self] {
            if (const auto alive = self.lock()) {
                if (IView* up = (*alive)->view()) up->TriggerClose();
            }
        });
    }
}

void ViewController::EnqueueChainedMessage(const std::string& message, InfoSize size, InfoType type,
                                           float holdDuration) {
    _infoOpened.Invoke();
    _chainQueue.push_back(ChainItem{message, size, type, holdDuration});
    // A running chain picks the new item up when the current hold ends. Only the first item of a
    // chain drops conditional and parked messages and starts showing.
    if (_chainActive) return;
    ClearSuspendedPopup();
    _chainActive = true;
    ShowNextChainItem();
}

// Shows one item and starts its hold, whose end calls this again until the queue is empty. The
// hold runs from the start of the transition: items A and B with 2 s each show A at 0 s, B at 2 s
// and begin the close at 4 s, and B's 0.4 s cross-fade counts towards its 2 s.
void ViewController::ShowNextChainItem() {
    if (_chainQueue.empty()) {
        // Cleared before the close, so that a message queued from now on starts a new chain.
        _chainActive = false;
        if (isOpen()) {
            if (IView* shown = view()) {
                shown->SetConditionalMode(false);
                shown->TriggerClose();
            }
        }
        return;
    }
    // Copied, because pop_front destroys the element.
    const ChainItem item = _chainQueue.front();
    _chainQueue.pop_front();
    if (isOpen()) {
        if (IView* shown = view()) {
            shown->SetConditionalMode(true);
            shown->TransitionMessage(item.Message, item.Size, item.Type);
        }
    } else {
        OpenBanner();
        _isCurrentConditional = false;
        if (IView* shown = view()) {
            // Conditional mode is borrowed here to stop the view from closing after its opening
            // fade; the hold decides when the item ends. _isCurrentConditional stays false, as a
            // chain item is no conditional popup.
            shown->SetConditionalMode(true);
            shown->SetMessage(item.Message, item.Size, item.Type);
        }
    }
    _holdRoutine.Stop();
    if (Core::RoutineRunner* runner = Core::RoutineRunner::Instance()) {
        _holdRoutine = runner->StartRoutine(HoldRoutine(item.HoldDuration));
    }
}

Engine::Routine ViewController::HoldRoutine(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    // The handle is emptied first because ShowNextChainItem stops whatever it holds, which would
    // be this very routine while it is still running.
    _holdRoutine = {};
    ShowNextChainItem();
}

// Stops the chain but leaves the banner up, so the caller decides what comes next.
void ViewController::CancelChain() {
    _holdRoutine.Stop();
    _holdRoutine = {};
    _chainQueue.clear();
    // Without an active chain, conditional mode may belong to a conditional popup and must not be
    // switched off here.
    if (!_chainActive) return;
    _chainActive = false;
    if (isOpen()) {
        if (IView* shown = view()) shown->SetConditionalMode(false);
    }
}

// Shows a message that stays until something closes it, and returns a function that does so. The
// condition is not polled: it is evaluated only in TryRestoreSuspendedPopup, when a covered popup
// is about to come back.
std::function<void()> ViewController::OpenWithConditionalClose(const std::string& message, InfoSize size,
                                                               InfoType type, ConditionCheck isConditionMet) {
    if (!isOpen()) OpenBanner();
    _infoOpened.Invoke();
    _isCurrentConditional = true;
    _currentConditionCheck = isConditionMet;
    IView* shown = view();
    if (shown) {
        shown->SetConditionalMode(true);
        shown->SetMessage(message, size, type);
    }
    // Only a popup with a condition is saved, so one without it cannot be covered and restored
    // later.
    if (isConditionMet) {
        _suspendedMessage = message;
        _suspendedSize = size;
        _suspendedType = type;
        _suspendedConditionCheck = isConditionMet;
    }
    // Closes the view up now; one closed or replaced meanwhile is not touched.
    std::weak_ptr<ViewController*> self = _self;
    return [self, shown] {
        const auto alive = self.lock();
        if (alive && shown && (*alive)->view() == shown) shown->TriggerClose();
    };
}

void ViewController::UpdateMessage(const std::string& message, InfoSize size, InfoType type) {
    // The saved copy is changed too; otherwise a popup restored after a temporary message would
    // return with its old text.
    if (_isCurrentConditional && _currentConditionCheck) {
        _suspendedMessage = message;
        _suspendedSize = size;
        _suspendedType = type;
    }
    if (IView* shown = view()) shown->TransitionMessage(message, size, type);
}

void ViewController::ShowTemporaryMessage(const std::string& message, InfoSize size, InfoType type,
                                          float displayDuration, std::function<void()> onComplete) {
    _infoOpened.Invoke();
    // Marks the conditional popup as covered, so that it is tried again when the temporary message
    // ends.
    if (_isCurrentConditional && _currentConditionCheck) _hasSuspendedPopup = true;
    IView* shown = view();
    if (!shown) return;  // a closed banner has no view to show it over
    std::weak_ptr<ViewController*> self = _self;
    shown->TransitionMessageWithCallback(message, size, type, displayDuration,
                                         [self, onComplete = std::move(onComplete)] {
                                             // Runs before the restore, so a popup that onComplete
                                             // parks with SetSuspendablePopup is considered
                                             // straight away.
                                             if (onComplete) onComplete();
                                             if (const auto alive = self.lock()) (*alive)->TryRestoreSuspendedPopup();
                                         });
}

// Parks a popup without showing it, replacing one saved earlier. It gets its turn when a temporary
// message ends, or when the closing fade of a non-conditional message completes.
void ViewController::SetSuspendablePopup(const std::string& message, InfoSize size, InfoType type,
                                         ConditionCheck isConditionMet) {
    _hasSuspendedPopup = true;
    _suspendedMessage = message;
    _suspendedSize = size;
    _suspendedType = type;
    _suspendedConditionCheck = std::move(isConditionMet);
}

// Returns true only if the parked popup was taken up again. If its condition has been met in the
// meantime, it is dropped instead.
bool ViewController::TryRestoreSuspendedPopup() {
    if (!_hasSuspendedPopup) return false;
    // The order of the tests matters: calling an empty std::function throws, so its presence is
    // tested first.
    if (!_suspendedConditionCheck || _suspendedMessage.empty() || _suspendedConditionCheck()) {
        ClearSuspendedPopup();
        return false;
    }
    _isCurrentConditional = true;
    _currentConditionCheck = _suspendedConditionCheck;
    if (IView* shown = view()) {
        shown->SetConditionalMode(true);
        shown->TransitionMessage(_suspendedMessage, _suspendedSize, _suspendedType);
    }
    // Only the flag is cleared. Message and check stay saved, so the popup can be covered and
    // restored again.
    _hasSuspendedPopup = false;
    return true;
}

// Resets the parked and the current conditional state together. Size and type may stay, since they
// are used only along with a saved message.
void ViewController::ClearSuspendedPopup() {
    _hasSuspendedPopup = false;
    _suspendedMessage.clear();
    _suspendedConditionCheck = nullptr;
    _currentConditionCheck = nullptr;
    _isCurrentConditional = false;
}

void ViewController::OnViewAnimationComplete() {
    // A parked popup is tried only behind a non-conditional message. If the closing message is
    // itself conditional, the banner closes even with the flag set.
    if (!_hasSuspendedPopup || _isCurrentConditional) {
        Close();
        _infoClosed.Invoke();
        return;
    }
    if (!TryRestoreSuspendedPopup()) _infoClosed.Invoke();
}

void ViewController::CloseImmediate() {
    // Both resets come before the fade. When it ends, OnViewAnimationComplete finds nothing parked
    // and closes the screen instead of bringing a popup back.
    CancelChain();
    ClearSuspendedPopup();
    if (isOpen()) {
        if (IView* shown = view()) shown->TriggerCloseImmediate();
    }
}

void ViewController::OnLevelCompleted() { CloseImmediate(); }

}  // namespace Lexaline::Gameplay::Feedback::GameplayInfo

namespace Lexaline::Gameplay::Feedback::Installers {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Info = GameplayInfo;

void FeedbackInstaller::Install(SL::Context& context) {
    // Code that depends on the IGameplayInfo contract gets the controller without knowing its
    // class.
    context.Register<Info::ViewController>().ToSelf().To<Info::IGameplayInfo>().FromNew();
}

// Binds the template given to this installer to the factory and exposes it as the source of IView,
// the type the controller's base class is built on.
void FeedbackComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<Info::View, Info::ViewFactory>(context, _gameplayInfoView)
        .To<Kovrin::Quillon::View::IViewSource<Info::IView>>();
}

}  // namespace Lexaline::Gameplay::Feedback::Installers

namespace Lexaline::Gameplay::Feedback::GameplayInfo {

namespace {

using ScreenParts::Rect;

std::shared_ptr<Art::PlaceIndexColorDict> SameForEveryPlace(Engine::Color color) {
    return Themes::SharedSame(color);
}

}  // namespace

// Builds the tree inside the callback, so each instantiation gets its own objects. The references
// are gathered in a local Fields, whose default sizes also give the banner its first size.
Engine::TemplatePtr View::CreateTemplate() {
    return Engine::MakeTemplate("GameplayInfoView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Rect("GameplayInfoView", parent, {0, 0}, {1, 1}, {0, 0})->GetGameObject();
        Fields fields;
        // Between the board's top edge and the top bar's buttons (the board keeps below the banner's band).
        fields.layoutRect = Rect("Banner", root, {0.5f, BannerAnchorY}, {0.5f, BannerAnchorY}, fields.mediumSize);
        Engine::GameObject* banner = fields.layoutRect->GetGameObject();
        fields.bannerGroup = banner->AddComponent<Engine::CanvasGroup>();
        // Starts invisible, since the opening fade raises the group from here to 1.
        fields.bannerGroup->SetAlpha(0);
        fields.backgroundImage = banner->AddComponent<Engine::Image>();
        fields.backgroundImage->SetRaycastTarget(false);
        // With stretched anchors the size is relative to the parent: -6 makes the fill 314 wide in
        // a banner 320 wide, and it follows each change of message size. The label below uses -24
        // in the same way and gets 296.
        Engine::GameObject* fill = Rect("BaseFill", banner, {0, 0}, {1, 1}, {-6, -6})->GetGameObject();
        fields.baseFillGroup = fill->AddComponent<Engine::CanvasGroup>();
        auto* fillImage = fill->AddComponent<Engine::Image>();
        fillImage->SetColor({0, 0, 0, 0.25f});
        fillImage->SetRaycastTarget(false);
        fields.messageText = ScreenParts::Label(Rect("Message", banner, {0, 0}, {1, 1}, {-24, 0})->GetGameObject(), 17,
                                                Engine::FontStyle::Bold);
        fields.messageTextColors = SameForEveryPlace(Engine::Color::White());
        fields.warningTextColors = SameForEveryPlace({1.0f, 0.85f, 0.48f, 1});
        fields.correctTextColors = SameForEveryPlace({0.62f, 0.96f, 0.66f, 1});
        // The banner in the deep tone of the place's backdrop.
        fields.backgroundColors = std::make_shared<Art::PlaceIndexColorDict>();
        const Art::PlaceIndexColorDict deep = Themes::Themed(Themes::Role::BackdropDeep);
        // Keeps the hue of each place and sets the alpha to 0.92, whatever the theme's own alpha
        // is.
        for (const auto& [place, color] : deep.Entries()) {
            fields.backgroundColors->Set(place, {color.r, color.g, color.b, 0.92f});
        }
        // Comes last because the View constructor takes its handles from these fields, so all
        // parts must exist by then; the local copy is moved from and must not be used afterwards.
        root->AddComponent<View>(std::move(fields));
        return root;
    });
}

}  // namespace Lexaline::Gameplay::Feedback::GameplayInfo
