// The first-level board: the level's pieces stay on it when the level's end returns pieces and clears cells (the
// pieces controller returns them), its size in pieces, and the removal and completion errors on a closed board.

#include <gtest/gtest.h>

#include "tests/game_board/BoardFixture.h"

namespace BoardTest {
namespace {

class TutorialTestBoard : public Board::ViewController_Tutorial {
public:
    bool open = true;
    Board::View* boardView = nullptr;

protected:
    bool IsBoardOpen() const override { return open; }
    Board::IView* BoardView() const override { return boardView; }
    bool IsHolderOpen() const override { return open; }
    ICellHolder* HolderView() const override { return boardView; }

public:
    void CompleteLevel() { OnLevelCompleted(); }
};

TEST_F(BoardFixture, TheTutorialBoardKeepsItsPiecesAtTheLevelsEndAndCountsItsSizeInPieces) {
    Board::View* view = MakeView(9, 9);
    levels.size = {9, 9};
    TutorialTestBoard board;
    board.boardView = view;
    board.SetLevelServices(&levels, &player);
    EXPECT_EQ(board.BoardDimension().RowCount, 3);
    EXPECT_EQ(board.BoardDimension().ColumnCount, 3);
    EXPECT_EQ(board.BoardSize(), 3);

    Piece* placed = MakePiece(4, PositionState::PlacedOnBoard);
    placed->SetBoardPlacedIndex(4);
    board.SetPiece(placed);
    ASSERT_EQ(board.GetEmptyCellsIndices().size(), 8u);
    board.ReturnToPool();
    board.ClearAllCells();
    EXPECT_EQ(board.GetEmptyCellsIndices().size(), 8u);
    EXPECT_EQ(board.GetCellsSolutionIndices()[4], 4);

    board.open = false;
    board.RemovePiece(placed);
    board.CompleteLevel();
    EXPECT_EQ(logs.Texts(Engine::LogType::Error),
              (std::vector<std::string>{Board::ViewController_Tutorial::RemoveOnClosedError,
                                        "BoardViewController_Tutorial: OnLevelComplete called when board is not open!"}));
    board.open = true;
    board.RemovePiece(placed);
    EXPECT_EQ(board.GetEmptyCellsIndices().size(), 9u);
}

}  // namespace
}  // namespace BoardTest
