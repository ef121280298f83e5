#pragma once
// The controller behind the hint button (the hint screen of the gameplay scene).
//
// Opening: only when the hint tutorial offers hints on this level; then the screen opens forced and stays for the
// scene, the view plays its entry animation, and on the tutorial level of a new player the view goes into tutorial
// mode (free hints) with its highlight while the rigged hint is still to come; the highlight gives way to every
// banner message and goes off at the first tutorial press.
// A press is ignored while a hint runs or pieces fly back, and within 0.5 s of unscaled time of the last accepted
// press (an ignored press does not restart the cooldown). On the tutorial level before the rigged hint it only sends
// HintUsedInTutorial. A full board with wrong pieces is cleared first, with a target picked beforehand and two chained
// banner messages. Payment: the allowance; free on the tutorial level (not for legacy players); else coins at the
// hint price, TAKEN BEFORE THE REVEAL and given back when nothing was revealed, so a failed payment never delivers a
// letter; a coin-paid letter is booked as paid (no hint currency event) and logs the coin event "buy_hint_with_coin".
// Busy count: every operation under way raises it; the first one takes one input-lock hold and disables the button,
// the last one gives both back. Delayed steps (the delayed Proceed) are owned by the controller; Dismiss cancels them
// and gives back the hold, so nothing runs after the scene and the lock is free.
// LevelCompleted: the amounts freeze at order -1, the button fades out at order 4. Main thread.

#include <functional>
#include <optional>
#include <string>

#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "_Game/AnimationConstants/BoardToDeckHintAnimationConstants.h"
#include "_Game/AnimationConstants/HintTutorialAnimationConstants.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/EconomyContracts/IHintCoinPriceProvider.h"
#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/GameplayContracts/HintTutorial/IHintTutorialData.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IBoardToDeckDisplacer.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/HintGameplay/Logic/OwnedDelays.h"
#include "_Game/HintGameplay/Press/HintView.h"

namespace Lexaline::Gameplay::Hint {

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
    using Base = Kovrin::Quillon::View::ViewController<IView>;

public:
    static constexpr float HINT_CLICK_COOLDOWN = 0.5f;
    static constexpr float INFO_DURATION = 1.5f;
    static constexpr const char* WRONG_PIECES_RETURNING_KEY = "lexaline_hint_wrong_pieces_returning";
    static constexpr const char* ALL_USED_KEY = "lexaline_hint_all_used";
    static constexpr const char* NO_EMPTY_CELLS_KEY = "lexaline_hint_no_empty_cells";
    static constexpr const char* USAGE_KEY = "lexaline_hint_usage";

    using InfoSize = Feedback::GameplayInfo::InfoSize;
    using InfoType = Feedback::GameplayInfo::InfoType;
    enum class Signal { HintUsedInTutorial, InsufficientCoinsForHint, HintUsed };

    struct Services {
        GameplayContracts::Hint::IHintData* hintData = nullptr;
        GameplayContracts::HintTutorial::IHintTutorialData* tutorial = nullptr;
        GameplayContracts::Coin::ICoinData* coins = nullptr;
        GameplayContracts::Economy::IHintCoinPriceProvider* price = nullptr;
        GameplayContracts::IBoardToDeckDisplacer* displacer = nullptr;
        const AnimationConstants::BoardToDeckHintAnimationConstants* displacementConstants = nullptr;
        GameplayContracts::IGameplayInputLock* inputLock = nullptr;
        const AnimationConstants::GameplaySideButtonsEntryAnimationConstants* openAnimation = nullptr;
        Feedback::GameplayInfo::IGameplayInfo* info = nullptr;
        const AnimationConstants::HintTutorialAnimationConstants* tutorialConstants = nullptr;
        IHintLogicRunner* logic = nullptr;
        GameplayContracts::IBoardController* board = nullptr;
        GameplayContracts::IPiecesController* pieces = nullptr;
    };

    ViewController();
    ~ViewController() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in);
    void SetServices(Services services);

    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    // The screen's state as the trail reads it.
    virtual bool IsOpen() const { return isOpen(); }
    virtual IView* View() const { return view(); }

    void SetHighlightActive(bool active);
    void ShowInfo(const std::string& message, InfoSize size, InfoType type);
    void ShowChainedInfo(const std::string& message, InfoSize size, InfoType type);

    void OnHintButtonClicked();
    void ProceedWithHint();
    void DelayedProceedWithHint(float delay);
    void BeginAnimation();
    void EndAnimation();
    void OnHintUsedInTutorial();
    void OnGameplayInfoOpened();
    void OnGameplayInfoClosed();
    void OnLevelCompletedFreezeAmounts();
    void OnLevelCompleted();
    void OnReplayEntryAnimations();

    int AnimatingCount() const { return _animatingCount; }
    double LastHintClickTime() const { return _lastHintClickTime; }
    bool IsTutorialHighlightActive() const { return _isTutorialHighlightActive; }
    // The letter message: "<character>" replaced by the letter (one code point, UTF-8).
    static std::string UsageMessage(const std::string& text, char32_t letter);

protected:
    // The signals; in the scene they go on the bus.
    virtual void Send(Signal signal);
    // Localised text of a key.
    virtual std::string Text(const char* key) const;

private:
    GameplayContracts::Hint::IHintData* HintData();
    IHintLogicRunner* Logic();
    bool IsTutorialLevelNow();
    void OnRevealed(char32_t letter, bool needsCoinPayment, bool useFreeHint, int hintCoinPrice);
    void FollowBanner(bool follow, bool bannerMayBeGone = false);

    Services _services;
    Kovrin::Quillon::ServiceLocator::Lazy<GameplayContracts::Hint::IHintData> _hintDataLazy;
    Kovrin::Quillon::ServiceLocator::Lazy<IHintLogicRunner> _logicLazy;
    std::unique_ptr<AnimationConstants::BoardToDeckHintAnimationConstants> _defaultDisplacementConstants;
    double _lastHintClickTime;
    int _animatingCount = 0;
    bool _holdsLock = false;
    // Coins taken for a hint whose letter has not been revealed yet: given back when the scene ends first.
    int _coinsAwaitingReveal = 0;
    std::optional<HintTarget> _prePickedTarget;
    bool _chainHintRevealMessage = false;
    bool _isTutorialHighlightActive = false;
    bool _isTutorialLevel = false;
    OwnedDelays _delays;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Engine::Notification<>::Listener _infoOpened, _infoClosed, _clicked;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _freeze, _completed, _replay, _tutorialUsed;
};

}  // namespace Lexaline::Gameplay::Hint
