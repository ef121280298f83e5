#pragma once
// The hint logic of the gameplay scene (IHintLogicRunner): which letter a hint reveals, and the reveal itself.
//
// Candidates are the board cells that are empty or hold a wrong piece (a cell whose wrong piece is already flying
// back counts as empty), whose own piece exists and still has letters that are neither blank (".") nor hinted. The
// choice keeps the cells with the fewest hinted letters, then the lowest tier (1: its piece is on show in the deck
// and the cell touches a correct piece; 2: on show; 3: in the deck but hidden; 4: not in the deck), then picks a cell
// and one of its letters uniformly at random from the runner's random source (seedable for tests). Letters are
// indexed by code point, so a non-ASCII letter is revealed whole.
//
// Reveal: a wrong occupant is first sent back to the deck (a failure reveals and spends nothing), the reveal
// animator (the hint trail) flies to the letter when one is registered, the board shows it and the hint allowance
// books it: spent (Use), free (UseFree), paid with coins (UsePaid, no hint currency event) or rigged (UseRigged, the
// hint tutorial's fixed letter). Every failure ends in onComplete(0) or a result of 0 and books nothing.
//
// The placed hints of the level are shown again one frame after the start and after every reset. Delayed steps (the
// restore, the trail start delay, the delayed rigged hint) are owned by the runner and cancelled by Dismiss, so
// nothing of a finished scene runs later. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "_Game/AnimationConstants/BoardToDeckHintAnimationConstants.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IBoardToDeckDisplacer.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/HintGameplay/Logic/HintContracts.h"
#include "_Game/HintGameplay/Logic/OwnedDelays.h"

namespace Lexaline::Gameplay::Hint {

class LogicRunner : public IHintLogicRunner,
                    public Kovrin::Quillon::ServiceLocator::IInitializable,
                    public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr int TIER_VISIBLE_ADJACENT = 1;
    static constexpr int TIER_VISIBLE = 2;
    static constexpr int TIER_IN_DECK = 3;
    static constexpr int TIER_FALLBACK = 4;

    enum class HintConsumeMode { Spend = 0, Free = 1, Rigged = 2, Paid = 3 };

    struct EligiblePiece {
        int CellIndex = -1;
        std::u32string PieceData;
        std::vector<int> AvailableCharIndices;
        int HintCount = 0;
        int Tier = TIER_FALLBACK;
        bool HasWrongOccupant = false;
        GameplayContracts::IPiece* WrongOccupant = nullptr;
    };

    struct Services {
        GameplayContracts::IBoardController* board = nullptr;
        GameplayContracts::IPiecesController* pieces = nullptr;
        GameplayContracts::IDeckController* deck = nullptr;
        GameplayContracts::Hint::IHintData* hintData = nullptr;
        GameplayContracts::IBoardToDeckDisplacer* displacer = nullptr;
        IHintRevealAnimator* animator = nullptr;
        const AnimationConstants::BoardToDeckHintAnimationConstants* constants = nullptr;
    };
    // A uniform integer in 0 .. n - 1.
    using RandomSource = std::function<int(int)>;

    LogicRunner();
    ~LogicRunner() override;

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_services.board);
        in(_services.pieces);
        in(_services.deck);
        in(_hintDataLazy);
        in.Optional(_services.displacer);
        in.Optional(_services.animator);
        AnimationConstants::BoardToDeckHintAnimationConstants* constants = nullptr;
        in.Optional(constants);
        _services.constants = constants;
    }
    // For a runner made outside a context.
    void SetServices(Services services) { _services = services; }
    void SetRandomSource(RandomSource random) { _random = std::move(random); }

    void Initialize() override;
    void Dismiss() override;

    char32_t Use() override;
    char32_t UseFree() override;
    void UseRigged(int solutionIndex, int charIndex) override;
    bool IsHintUsable() override { return CheckUsability() == HintUsabilityStatus::Usable; }
    HintUsabilityStatus CheckUsability() override;
    bool TryPickHintTarget(HintTarget& target) override;
    void Use(OnComplete onComplete, std::optional<HintTarget> prePicked) override;
    void UseFree(OnComplete onComplete, std::optional<HintTarget> prePicked) override;
    void UsePaid(OnComplete onComplete, std::optional<HintTarget> prePicked) override;
    void Use(OnComplete onComplete) { Use(std::move(onComplete), std::nullopt); }
    void UseFree(OnComplete onComplete) { UseFree(std::move(onComplete), std::nullopt); }

    // The candidates of a snapshot (tiers not yet given); `any`: some cell is empty or wrong.
    std::vector<EligiblePiece> BuildEligible(const GameplayContracts::BoardStateSnapshot& snapshot, bool& any);
    // Shows the placed hints of the level again one frame from now.
    void RestorePlacedHints();

private:
    GameplayContracts::Hint::IHintData& HintData();
    GameplayContracts::IPiece* FindWrongOccupant(int cellIndex) const;
    std::optional<std::u32string> PieceLetters(int solutionIndex) const;
    void Execute(HintConsumeMode mode, OnComplete onComplete, std::optional<HintTarget> prePicked);
    void StartTrail(HintConsumeMode mode, HintTarget target, OnComplete onComplete);
    char32_t Reveal(const HintTarget& target);
    void Book(HintConsumeMode mode);
    void ShowPlacedHintsAgain();
    int RandomIndex(int count);

    Services _services;
    Kovrin::Quillon::ServiceLocator::Lazy<GameplayContracts::Hint::IHintData> _hintDataLazy;
    RandomSource _random;
    OwnedDelays _delays;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Kovrin::Quillon::ServiceLocator::ScopedFollow _resetFollow;
    int _lastHintCellIndex = -1;
    int _lastHintCharIndex = -1;
};

}  // namespace Lexaline::Gameplay::Hint
