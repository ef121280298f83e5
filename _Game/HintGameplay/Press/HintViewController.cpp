/*
 * Turns a press on the hint button into a revealed letter, settling payment and messages on the
 * way. OnHintButtonClicked filters presses, handles the tutorial's prepared hint and may first
 * send misplaced pieces back; ProceedWithHint then checks usability and payment and starts the
 * logic, and OnRevealed closes the books. A counter of running animations holds the input lock,
 * and a second field tracks coins spent on letters that have not appeared yet. Late callbacks
 * check a liveness token, which Dismiss and the destructor drop first.
 */
#include "_Game/HintGameplay/Press/HintViewController.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Runtime/Time.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Economy/EconomySupport.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GameplayContracts/EconomyContracts/InsufficientCoinsForHint.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Hint/HintSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Gameplay::Hint {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Utilities::MyLog;

namespace {

const Engine::TypeRegistrar<ViewController> viewControllerType{"Lexaline.Gameplay.Hint.ViewController", "Lexaline"};

// Labels handed to LogCurrencyChange when a hint was bought with coins.
constexpr const char* CoinCurrency = "coin";
constexpr const char* BuyHintReason = "buy_hint_with_coin";

}  // namespace

// Minus infinity as the last press time lets the first press pass: the time elapsed is then
// infinite and not below the cooldown. The default displacement constants are owned here, so the
// pointer can be used without a null check.
ViewController::ViewController()
    : _defaultDisplacementConstants(std::make_unique<AnimationConstants::BoardToDeckHintAnimationConstants>()),
      _lastHintClickTime(-std::numeric_limits<double>::infinity()) {
    _services.displacementConstants = _defaultDisplacementConstants.get();
}

// Drops the liveness token before anything else, so callbacks still held elsewhere find it
// expired. The banner is treated as possibly gone and is not touched.
ViewController::~ViewController() {
    _alive.reset();
    _delays.CancelAll();
    FollowBanner(false, true);
}

void ViewController::Resolve(SL::Injector& in) {
    in(_hintDataLazy);
    in(_services.tutorial);
    in(_services.coins);
    in(_services.price);
    in.Optional(_services.displacer);
    AnimationConstants::BoardToDeckHintAnimationConstants* displacement = nullptr;
    in.Optional(displacement);
    // Replaces the built-in defaults only when constants were found; a plain assignment would
    // overwrite them with null.
    if (displacement) _services.displacementConstants = displacement;
    in(_services.inputLock);
    AnimationConstants::GameplaySideButtonsEntryAnimationConstants* open = nullptr;
    in.Optional(open);
    _services.openAnimation = open;
    in.Optional(_services.info);
    AnimationConstants::HintTutorialAnimationConstants* tutorialConstants = nullptr;
    in.Optional(tutorialConstants);
    _services.tutorialConstants = tutorialConstants;
    in(_logicLazy);
    in(_services.board);
    in(_services.pieces);
    Base::Resolve(in);
}

void ViewController::SetServices(Services services) {
    // Keeps the rule that displacementConstants is not null, which ShowChainedInfo and the
    // displacement path rely on.
    if (!services.displacementConstants) services.displacementConstants = _defaultDisplacementConstants.get();
    _services = services;
}

GameplayContracts::Hint::IHintData* ViewController::HintData() {
    // Fetched on first use and then kept; a null result is not remembered, so the next call tries
    // again.
    if (!_services.hintData) _services.hintData = _hintDataLazy.GetValue(false);
    return _services.hintData;
}

IHintLogicRunner* ViewController::Logic() {
    return _services.logic ? _services.logic : _logicLazy.GetValue(false);
}

// Asks the tutorial service afresh on each call, because the tutorial can be completed while the
// level is still running. The field set in Initialize only records whether this was the tutorial's
// level at the start.
bool ViewController::IsTutorialLevelNow() {
    return _services.tutorial && _services.tutorial->IsTutorialLevel() && !_services.tutorial->IsTutorialCompleted();
}

void ViewController::Send(Signal signal) {
    switch (signal) {
        case Signal::HintUsedInTutorial:
            SL::ContextExtensions::SendEvent<HintTutorial::HintUsedInTutorial>(this, HintTutorial::HintUsedInTutorial{});
            break;
        case Signal::InsufficientCoinsForHint:
            SL::ContextExtensions::SendEvent<GameplayContracts::Economy::InsufficientCoinsForHint>(
                this, GameplayContracts::Economy::InsufficientCoinsForHint{});
            break;
        case Signal::HintUsed: SL::ContextExtensions::SendEvent<GlobalSignals::Hint::HintUsed>(this, GlobalSignals::Hint::HintUsed{}); break;
    }
}

std::string ViewController::Text(const char* key) const { return Core::LocalizationController::GetLocalizedText(key); }

void ViewController::Initialize() {
    // While hints are locked nothing is followed and no view is opened.
    if (!_services.tutorial || !_services.tutorial->IsHintUnlocked()) return;
    _isTutorialLevel = _services.tutorial->IsTutorialLevel();
    namespace Level = GlobalSignals::Level;
    // A failure to subscribe is logged and the button still opens. LevelCompleted is followed
    // twice at different priorities, because freezing the amounts and fading the view belong to
    // different steps of the win.
    try {
        _freeze = SL::ScopedFollow::Event<Level::LevelCompleted>(
            this, ENGINE_CALLBACK(this, ViewController, OnLevelCompletedFreezeAmounts),
            Level::LevelCompletedPriorityOrder::STOP_TIMER);
        _completed = SL::ScopedFollow::Event<Level::LevelCompleted>(
            this, ENGINE_CALLBACK(this, ViewController, OnLevelCompleted),
            Level::LevelCompletedPriorityOrder::PLAY_LEVEL_COMPLETED_ANIMATION);
        _replay = SL::ScopedFollow::Event<GlobalSignals::Animations::ReplayEntryAnimationsAdmin>(
            this, ENGINE_CALLBACK(this, ViewController, OnReplayEntryAnimations), 0);
    } catch (const std::exception& e) {
        MyLog::LogError(std::string("Hint: cannot follow the level signals: ") + e.what());
    }
    Open(true, 0);
    IView* view = View();
    if (!view) return;
    if (_services.openAnimation) view->PlayEntryAnimation(*_services.openAnimation);
    if (_isTutorialLevel && !_services.tutorial->IsTutorialCompleted() && !_services.tutorial->IsLegacyUser()) {
        // Tutorial mode goes first because it shows the free label, which SetHighlightActive(true)
        // then hides. In the reverse order the label would appear together with the highlight.
        view->SetTutorialMode(true);
        if (!_services.tutorial->IsRiggedHintUsed()) {
            view->SetHighlightActive(true);
            FollowBanner(true);
        }
    }
}

void ViewController::Build() {
    IView* view = this->view();
    if (view) _clicked = view->HintButtonClicked().AddLambda([this] { OnHintButtonClicked(); }, "OnHintButtonClicked");
    try {
        _tutorialUsed = SL::ScopedFollow::Event<HintTutorial::HintUsedInTutorial>(
            this, ENGINE_CALLBACK(this, ViewController, OnHintUsedInTutorial), 0);
    } catch (const std::exception& e) {
        MyLog::LogError(std::string("Hint: cannot follow HintUsedInTutorial: ") + e.what());
    }
}

// The flag makes repeated calls harmless: listeners are added only when none are active and
// dropped only when some are. Without an info service nothing is followed and the flag stays
// false.
void ViewController::FollowBanner(bool follow, bool bannerMayBeGone) {
    auto* info = _services.info;
    if (follow && info && !_isTutorialHighlightActive) {
        _isTutorialHighlightActive = true;
        std::weak_ptr<int> alive = _alive;
        _infoOpened = info->InfoOpened().AddLambda([this, alive] {
            if (!alive.expired()) OnGameplayInfoOpened();
        });
        _infoClosed = info->InfoClosed().AddLambda([this, alive] {
            if (!alive.expired()) OnGameplayInfoClosed();
        });
    } else if (!follow && _isTutorialHighlightActive) {
        _isTutorialHighlightActive = false;
        // At the scene's end the banner may have ended first: the listeners are then left in place, inert (they
        // check this controller's liveness), instead of being removed from a banner that is gone.
        if (info && !bannerMayBeGone) {
            info->InfoOpened().Remove(_infoOpened);
            info->InfoClosed().Remove(_infoClosed);
        }
    }
}

void ViewController::Dismiss() {
    // From here on, callbacks of a displacement or reveal still under way return early, so the
    // refund and the lock release below are not done a second time by them.
    _alive.reset();
    _delays.CancelAll();
    // An exception while unsubscribing is swallowed so that the refund and the lock release below
    // still happen.
    try {
        _freeze.Reset();
        _completed.Reset();
        _replay.Reset();
        _tutorialUsed.Reset();
        if (IView* view = View()) view->HintButtonClicked().Remove(_clicked);
        FollowBanner(false, true);
    } catch (...) {
    }
    // The wallet outlives the scene: a hint paid for whose letter never landed (the scene ended during its flight)
    // costs nothing.
    if (_coinsAwaitingReveal > 0 && _services.coins) _services.coins->AddCoins(_coinsAwaitingReveal);
    // Cleared after the refund, so a second Dismiss pays nothing back.
    _coinsAwaitingReveal = 0;
    // Releases the lock directly, however many animations were counted, and leaves the view alone.
    // EndAnimation would need one call per animation and would enable the button again.
    if (_animatingCount > 0) {
        _animatingCount = 0;
        if (_holdsLock && _services.inputLock) _services.inputLock->Release(this);
        _holdsLock = false;
    }
}

void ViewController::SetHighlightActive(bool active) {
    if (IView* view = IsOpen() ? View() : nullptr) view->SetHighlightActive(active);
}

void ViewController::ShowInfo(const std::string& message, InfoSize size, InfoType type) {
    if (_services.info) _services.info->OpenWithCustomMessage(message, size, type, INFO_DURATION);
}

void ViewController::ShowChainedInfo(const std::string& message, InfoSize size, InfoType type) {
    if (_services.info) {
        _services.info->EnqueueChainedMessage(message, size, type,
                                              _services.displacementConstants->ChainedInfoHoldDuration());
    }
}

void ViewController::OnHintButtonClicked() {
    auto* displacer = _services.displacer;
    // A press during a reveal or a displacement is dropped before the cooldown time is stored, so
    // it does not delay the next valid press.
    if (_animatingCount > 0 || (displacer && displacer->IsDisplacing())) return;
    const double now = Engine::Time::UnscaledTime();
    if (now - _lastHintClickTime < HINT_CLICK_COOLDOWN) return;
    _lastHintClickTime = now;
    _chainHintRevealMessage = false;
    // Each accepted press starts clean; a target or message flag left by a press that ended early
    // must not leak into this one.
    _prePickedTarget.reset();

    auto* tutorial = _services.tutorial;
    if (tutorial && tutorial->IsTutorialLevel() && !tutorial->IsTutorialCompleted() && !tutorial->IsRiggedHintUsed()) {
        // The prepared tutorial hint is not run here. The signal announces it, and
        // OnHintUsedInTutorial answers by removing the highlight.
        Send(Signal::HintUsedInTutorial);
        return;
    }
    if (!displacer || !displacer->ShouldTriggerBeforeHint()) {
        ProceedWithHint();
        return;
    }
    const bool isTutorialLevel = IsTutorialLevelNow();
    auto* hints = HintData();
    const int hintAmount = hints ? hints->HintAmount() : 0;
    const int coins = _services.coins ? _services.coins->CoinAmount() : 0;
    const int price = _services.price ? _services.price->HintCoinPrice() : 0;
    // Checked before any piece moves, so the board is not disturbed for a hint that cannot be had.
    // With 0 hints, 30 coins and a price of 50 outside the tutorial, the press ends here; a single
    // hint left would be enough to go on.
    if (!HintPaymentGate::CanUseHint(isTutorialLevel, hintAmount, coins, price)) {
        Send(Signal::InsufficientCoinsForHint);
        return;
    }
    IHintLogicRunner* logic = Logic();
    HintTarget target;
    if (!logic || !logic->TryPickHintTarget(target)) {
        // With no target to pick, ProceedWithHint runs the usability check itself and can tell the
        // player the reason.
        ProceedWithHint();
        return;
    }
    // The target is fixed before the pieces move and is the one the reveal later receives.
    _prePickedTarget = target;
    const auto snapshot = _services.board ? _services.board->GetBoardStateSnapshot()
                                          : GameplayContracts::BoardStateSnapshot{};
    // Makes OnRevealed queue its message behind the one about returning pieces.
    _chainHintRevealMessage = true;
    ShowChainedInfo(Text(WRONG_PIECES_RETURNING_KEY), InfoSize::Medium, InfoType::Info);
    // Displacement and reveal are counted separately. When they overlap the counter goes 1, 2, 1,
    // 0, and input is unlocked only after the later one has ended.
    BeginAnimation();
    std::weak_ptr<int> alive = _alive;
    displacer->DisplaceIncorrectlyPlacedPieces(target.CellIndex, snapshot.RowCount, [this, alive] {
        if (alive.expired()) return;
        // The board is saved once the pieces are back and before the lock can be released.
        if (_services.pieces) _services.pieces->SaveCurrentState();
        EndAnimation();
    });
    const float delay = _services.displacementConstants->HintProceedDelayWhenEmptyingBoard();
    if (delay > 0) {
        DelayedProceedWithHint(delay);
    } else {
        ProceedWithHint();
    }
}

void ViewController::DelayedProceedWithHint(float delay) {
    // Capturing this is enough here, as Dismiss and the destructor cancel the pending delays.
    _delays.After(delay, [this] { ProceedWithHint(); });
}

void ViewController::ProceedWithHint() {
    if (!IsOpen()) return;
    IHintLogicRunner* logic = Logic();
    if (!logic) return;
    // A target picked earlier already stands for a usable hint, so the check is skipped. Without
    // one, full use of the hints and a board without empty cells get a message, while other
    // refusals end silently.
    const HintUsabilityStatus status = _prePickedTarget ? HintUsabilityStatus::Usable : logic->CheckUsability();
    const bool isTutorialLevel = IsTutorialLevelNow();
    if (!HintProceedDecision::CanProceed(status, _prePickedTarget)) {
        if (status == HintUsabilityStatus::AllHintsUsed) {
            ShowInfo(Text(ALL_USED_KEY), InfoSize::Medium, InfoType::Warning);
        } else if (status == HintUsabilityStatus::NoEmptyCells) {
            ShowInfo(Text(NO_EMPTY_CELLS_KEY), InfoSize::Medium, InfoType::Warning);
        }
        return;
    }
    // Three ways lead to a reveal. A tutorial player gets UseFree; with 0 hints outside the
    // tutorial level the price is taken and UsePaid runs; all others go through Use, including a
    // legacy user on the tutorial level.
    const bool useFreeHint = isTutorialLevel && !(_services.tutorial && _services.tutorial->IsLegacyUser());
    auto* hints = HintData();
    const int hintAmount = hints ? hints->HintAmount() : 0;
    const int price = _services.price ? _services.price->HintCoinPrice() : 0;
    const int coins = _services.coins ? _services.coins->CoinAmount() : 0;
    const bool needsCoinPayment = HintPaymentGate::NeedsCoinPayment(isTutorialLevel, hintAmount);
    if (!HintPaymentGate::CanUseHint(isTutorialLevel, hintAmount, coins, price)) {
        Send(Signal::InsufficientCoinsForHint);
        return;
    }
    // Coins are taken before anything is revealed and given back when nothing is.
    const bool payWithCoins = needsCoinPayment && !useFreeHint;
    // The balance read above is not relied on alone: TrySpendCoins can still refuse, and then
    // nothing has been revealed. A price of 0 skips the spending but keeps the paid path.
    if (payWithCoins && price > 0 && !(_services.coins && _services.coins->TrySpendCoins(price))) {
        Send(Signal::InsufficientCoinsForHint);
        return;
    }
    // Recorded before the logic starts, as is the animation below, so that both are in place even
    // if the result arrives during the call. Dismiss returns this amount if the letter never
    // appears.
    if (payWithCoins && price > 0) _coinsAwaitingReveal += price;
    BeginAnimation();
    // Moves the target out and clears the field, so it serves one reveal only.
    std::optional<HintTarget> prePicked = std::exchange(_prePickedTarget, std::nullopt);
    std::weak_ptr<int> alive = _alive;
    auto revealed = [this, alive, payWithCoins, useFreeHint, price](char32_t letter) {
        if (alive.expired()) return;
        OnRevealed(letter, payWithCoins, useFreeHint, price);
    };
    if (useFreeHint) {
        logic->UseFree(revealed, prePicked);
    } else if (payWithCoins) {
        logic->UsePaid(revealed, prePicked);
    } else {
        logic->Use(revealed, prePicked);
    }
}

void ViewController::OnRevealed(char32_t letter, bool paidWithCoins, bool useFreeHint, int hintCoinPrice) {
    // Runs first so that a failed reveal also gives back the lock and the button.
    EndAnimation();
    // The payment is settled from here on, either refunded below or kept, so Dismiss must no
    // longer return it.
    if (paidWithCoins && hintCoinPrice > 0) _coinsAwaitingReveal = std::max(0, _coinsAwaitingReveal - hintCoinPrice);
    // Letter 0 means that nothing was revealed: the price goes back and no usage signal, log entry
    // or message follows.
    if (letter == 0) {
        if (paidWithCoins && hintCoinPrice > 0 && _services.coins) _services.coins->AddCoins(hintCoinPrice);
        return;
    }
    if (paidWithCoins) {
        Economy::EconomySupport::LogCurrencyChange(CoinCurrency, -hintCoinPrice,
                                                   _services.coins ? _services.coins->CoinAmount() : 0, BuyHintReason);
    }
    // Free tutorial hints are not announced as used.
    if (!useFreeHint) Send(Signal::HintUsed);
    const std::string message = UsageMessage(Text(USAGE_KEY), letter);
    if (_chainHintRevealMessage) {
        _chainHintRevealMessage = false;
        ShowChainedInfo(message, InfoSize::Small, InfoType::Info);
    } else {
        ShowInfo(message, InfoSize::Small, InfoType::Info);
    }
}

// Replaces each placeholder with the letter in UTF-8. The search goes on behind the inserted text,
// so that text is not scanned again: "Letter <character>!" with U'A' becomes "Letter A!".
std::string ViewController::UsageMessage(const std::string& text, char32_t letter) {
    static const std::string placeholder = "<character>";
    std::string letterText;
    Engine::Utf8::Append(letterText, letter);
    std::string out = text;
    for (std::size_t at = out.find(placeholder); at != std::string::npos;
         at = out.find(placeholder, at + letterText.size())) {
        out.replace(at, placeholder.size(), letterText);
    }
    return out;
}

void ViewController::BeginAnimation() {
    // Only the step from 0 to 1 locks input and disables the button; nested animations just raise
    // the count. _holdsLock records that the lock was really acquired, so that it is released only
    // in that case.
    if (_animatingCount++ == 0) {
        if (_services.inputLock) {
            _services.inputLock->Acquire(this);
            _holdsLock = true;
        }
        if (IView* view = IsOpen() ? View() : nullptr) view->ToggleHintButton(false);
    }
}

void ViewController::EndAnimation() {
    // An unmatched call is ignored, which keeps the count from going below zero and the next
    // BeginAnimation working from 0.
    if (_animatingCount == 0) return;
    if (--_animatingCount == 0) {
        if (_holdsLock && _services.inputLock) _services.inputLock->Release(this);
        _holdsLock = false;
        if (IView* view = IsOpen() ? View() : nullptr) view->ToggleHintButton(true);
    }
}

void ViewController::OnHintUsedInTutorial() {
    // With tutorial mode on, switching the highlight off also brings back the free label. The
    // banner is no longer followed afterwards, since there is no highlight left to fade.
    if (IView* view = View()) view->SetHighlightActive(false);
    FollowBanner(false);
}

void ViewController::OnGameplayInfoOpened() {
    // The highlight fades out while the banner is open and back in when it closes, taking 0.2 when
    // no constants were provided.
    const float duration = _services.tutorialConstants ? _services.tutorialConstants->HighlightInfoFadeDuration() : 0.2f;
    if (IView* view = IsOpen() ? View() : nullptr) view->FadeHighlight(false, duration);
}

void ViewController::OnGameplayInfoClosed() {
    const float duration = _services.tutorialConstants ? _services.tutorialConstants->HighlightInfoFadeDuration() : 0.2f;
    if (IView* view = IsOpen() ? View() : nullptr) view->FadeHighlight(true, duration);
}

void ViewController::OnLevelCompletedFreezeAmounts() {
    // Stops the redraws so that hint and coin changes made later during the win do not alter the
    // button before it fades. Disappear asks for the same again, which then has no effect.
    if (IView* view = IsOpen() ? View() : nullptr) view->FreezeAmountUpdates();
}

void ViewController::OnLevelCompleted() {
    if (IView* view = IsOpen() ? View() : nullptr) {
        view->Disappear();
    } else {
        // The level signal is followed only when hints are unlocked and a view was requested, so a
        // closed view at this point is unexpected and logged.
        MyLog::LogError("View is not open when trying to close it on level completed.");
    }
}

void ViewController::OnReplayEntryAnimations() {
    IView* view = IsOpen() ? View() : nullptr;
    if (view && _services.openAnimation) view->PlayEntryAnimation(*_services.openAnimation);
}

}  // namespace Lexaline::Gameplay::Hint
