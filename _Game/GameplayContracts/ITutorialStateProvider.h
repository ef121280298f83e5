#pragma once
// The first level's forced order: which piece must go on the board now (-1 when none), how many forced placements
// were made, and whether a drop of a piece on a board cell is allowed now. Lives with the gameplay scene; main thread.

namespace Lexaline::GameplayContracts {

class ITutorialStateProvider {
public:
    virtual ~ITutorialStateProvider() = default;
    virtual bool IsTutorialActive() const = 0;
    virtual int CurrentRequiredSolutionIndex() const = 0;
    virtual int CurrentTutorialStep() const = 0;
    virtual void AdvanceStep() = 0;
    virtual bool IsCorrectPlacement(int solutionIndex, int boardCellIndex) const = 0;
};

}  // namespace Lexaline::GameplayContracts
