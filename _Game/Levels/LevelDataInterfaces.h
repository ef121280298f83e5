#pragma once
// What the game asks the level catalogue: the loaded set's name and, per level index, the board size in letters, the
// piece texts, the pieces that start on the board and the deck rows; the first level with a square board of a given
// size; the last level's index; and the admin tool's replacement of the whole set. A level the set does not have
// answers neutrally (size 0x0, no pieces, nothing opened, no deck rows) after a warning logged once per index.

#include <string>
#include <string_view>
#include <vector>

#include "_Game/Levels/LevelGrid.h"

namespace Lexaline::Levels {

class ILevelDataProvider {
public:
    virtual ~ILevelDataProvider() = default;
    virtual const std::string& LevelCollectionName() const = 0;
    // Letter rows and columns.
    virtual BoardSize GetBoardDimension(int levelIndex) = 0;
    // The piece texts in piece order, with the board's letter rows and columns.
    virtual std::vector<std::string> GetPieces(int levelIndex, int& rowCount, int& columnCount) = 0;
    // `isHardMode` has no effect.
    virtual int GetInitiallyOpenedPiecesCount(int levelIndex, bool isHardMode) = 0;
    virtual std::vector<int> GetInitiallyOpenedPieceIndices(int levelIndex, bool isHardMode) = 0;
    // One list of piece indices per deck row, for the deck type in use.
    virtual std::vector<std::vector<int>> GetDeckLayout(int levelIndex) = 0;
    // The first level whose board is square with at least `minRows` rows; -1 when none.
    virtual int GetFirstLevelIndexWithBoardSize(int minRows) = 0;
};

class ILevelDataSetter {
public:
    virtual ~ILevelDataSetter() = default;
    // Replaces the loaded set with the given level-set text (the admin tool, after a download). The text is read and
    // checked first; a text that is not a level set, or holds no playable level, changes nothing and answers false.
    virtual bool SetLevelCollection(const std::string& collectionName, std::string_view levelJson) = 0;
};

class ILevelSetDataProvider {
public:
    virtual ~ILevelSetDataProvider() = default;
    // The "i" of the last playable level in the set's list; 0 for a set without one.
    virtual int GetMaximumLevelIndex() const = 0;
};

}  // namespace Lexaline::Levels
