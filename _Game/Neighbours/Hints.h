#pragma once
// Stand-in of the hint allowance service.
//
// Stand-in behaviour: no letter has been revealed anywhere; the service follows its three signals (language change,
// in-level reset and its admin form) and does nothing on them.

#include <vector>

#include "Quillon/ServiceLocator/Lifecycle.h"

namespace Lexaline::Hint {

class IHintData {
public:
    virtual ~IHintData() = default;
};

class IHintPieceData {
public:
    virtual ~IHintPieceData() = default;
    // The letter indices (0 to 8, row by row in the 3x3 block) revealed in the board cell of that index.
    virtual std::vector<int> HintedCharIndices(int pieceIndex) const = 0;
};

class Data : public IHintData,
             public IHintPieceData,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    std::vector<int> HintedCharIndices(int) const override { return {}; }
    void Initialize() override;
    void Dismiss() override;

private:
    void OnLanguageChanged() {}
    void OnResetInLevelData() {}
    void OnResetInLevelDataAdmin() {}
};

}  // namespace Lexaline::Hint
