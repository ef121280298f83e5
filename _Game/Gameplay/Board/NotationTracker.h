#pragma once
// The move notation of the level in progress: "|<cell>:<solution index>" for every board cell that takes a piece,
// "|<cell>:-1" for every one emptied, in the order they happened. It starts empty with the gameplay scene
// (Initialize) and is emptied by a level reset (ResetNotation); it is not saved.
//
//   tracker.AddNotation(7, 7);   // "|7:7"

#include <string>

#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GameplayContracts/GameplayContracts.h"

namespace Lexaline::Gameplay::Board {

class NotationTracker : public GameplayContracts::INotationTracker,
                        public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    const std::string& CurrentNotation() const override { return _currentNotation; }
    void AddNotation(int boardCellIndex, int solutionIndex) override {
        _currentNotation += '|';
        _currentNotation += std::to_string(boardCellIndex);
        _currentNotation += ':';
        _currentNotation += std::to_string(solutionIndex);
    }
    void ResetNotation() override { _currentNotation.clear(); }
    void Initialize() override { _currentNotation.clear(); }

private:
    std::string _currentNotation;
};

}  // namespace Lexaline::Gameplay::Board
