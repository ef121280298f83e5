// Levels resumed after a restart, through pointer events in the real gameplay scene: for each deck layout (full,
// static, scrollable) and each shipped language, twenty levels chosen to cover every board size with odd and even deck
// counts (levels whose deck has a free cell first) get a seeded run of drops: a deck piece into a free deck cell (the
// free cell of the deck's grid when there is one), and then at random deck to deck, deck to board, board to board
// (moves and swaps) and board to deck. After a restart on the same data folder every piece is in exactly the holder
// and cell it was in before (in the scrollable deck, whose rows are packed to the left when it is laid out, in the
// same row and order).

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Levels/LevelSet.h"
#include "tests/game_level/LevelFixture.h"

namespace LevelTest {
namespace {

using Kovrin::Tamber::Tools::Language;
using Lexaline::Common::DeckType;
using Lexaline::Common::DeckTypeController;

// Twenty levels per language make the whole table (420 levels, over a minute); the suite's run plays the first two
// of each language's choice (a free-cell level first), LEXALINE_RESUME_LEVELS=20 the whole of it.
int LevelsPerLanguage() {
    const char* value = std::getenv("LEXALINE_RESUME_LEVELS");
    const int n = value ? std::atoi(value) : 0;
    return n > 0 ? n : 2;
}
constexpr int ChosenPerLanguage = 20;
constexpr int RandomDrops = 6;

struct LanguageSet {
    Language language;
    const char* setName;
};

const LanguageSet Sets[] = {
    {Language::English, "EN_LevelCollection_5"}, {Language::French, "FR_LevelCollection_1"},
    {Language::German, "DE_LevelCollection_1"},  {Language::Italian, "IT_LevelCollection_1"},
    {Language::Russian, "RU_LevelCollection_1"}, {Language::Spanish, "ES_LevelCollection_1"},
    {Language::Turkish, "TR_LevelCollection_1"},
};

// The number of cells of the deck's grid for a level under a deck layout: the full deck has its layout's rows times
// its first row; the others one row up to 4 pieces, else two rows of half the pieces rounded up.
int DeckCellCount(DeckType deck, int deckPieces, const std::vector<std::vector<int>>& fullLayout) {
    if (deck == DeckType::Full) return fullLayout.empty() ? 0 : static_cast<int>(fullLayout.size() * fullLayout[0].size());
    return deckPieces < 5 ? deckPieces : 2 * ((deckPieces + 1) / 2);
}

struct LevelChoice {
    int index;
    Lexaline::Levels::BoardSize size;
    int deckPieces;
    bool freeCell;
};

// Per board size and deck-count parity the first level (from level 2 on) whose deck grid has a free cell, else the
// first at all; then further levels with a free cell, spread over the set, up to `count`.
std::vector<LevelChoice> ChooseLevels(const char* setName, DeckType deck, int count) {
    const auto asset = Engine::Resources::LoadText(setName);
    if (!asset) return {};
    std::string error;
    const auto set = Lexaline::Levels::LevelSet::Read(setName, asset->text, error);
    if (!set) return {};
    std::vector<LevelChoice> all;
    for (int i = 2; i <= set->MaximumLevelIndex(); ++i) {
        Lexaline::Levels::LevelSet::Lookup lookup;
        const auto* level = set->Find(i, lookup);
        if (!level) continue;
        const auto size = set->SizeOf(*level);
        const int pieces = (size.rows / 3) * (size.columns / 3);
        const int deckPieces = pieces - static_cast<int>(level->GetInitiallyOpenedPieces().size());
        // The full deck's layout is the level's "de" whatever the deck type in use.
        std::vector<std::vector<int>> full;
        std::stringstream rows(level->_deckLayout);
        for (std::string row; std::getline(rows, row, ';');) {
            full.emplace_back();
            std::stringstream entries(row);
            for (std::string entry; std::getline(entries, entry, ',');) full.back().push_back(std::stoi(entry));
        }
        if (deckPieces < 1) continue;
        all.push_back({i, size, deckPieces, DeckCellCount(deck, deckPieces, full) > deckPieces});
    }
    std::vector<LevelChoice> chosen;
    auto taken = [&](int index) {
        return std::any_of(chosen.begin(), chosen.end(), [index](const LevelChoice& c) { return c.index == index; });
    };
    std::map<std::tuple<int, int, int>, const LevelChoice*> bySizeAndParity;
    for (const LevelChoice& c : all) {
        const auto key = std::tuple{c.size.rows, c.size.columns, c.deckPieces % 2};
        auto [at, added] = bySizeAndParity.emplace(key, &c);
        if (!added && !at->second->freeCell && c.freeCell) at->second = &c;
    }
    for (const auto& [key, c] : bySizeAndParity) chosen.push_back(*c);
    const std::size_t stride = std::max<std::size_t>(1, all.size() / static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < all.size() && static_cast<int>(chosen.size()) < count; i += stride) {
        if (all[i].freeCell && !taken(all[i].index)) chosen.push_back(all[i]);
    }
    for (std::size_t i = 0; i < all.size() && static_cast<int>(chosen.size()) < count; ++i) {
        if (!taken(all[i].index)) chosen.push_back(all[i]);
    }
    return chosen;
}

// Where each piece is: its state and its cell in that holder, by solution index.
using Placement = std::vector<std::pair<PositionState, int>>;

class ResumeTable : public LevelFixture, public ::testing::WithParamInterface<DeckType> {
protected:
    ~ResumeTable() override {
        Kovrin::Tamber::Core::RemoteConfigManager::Values.erase("deck_type");
        DeckTypeController::SetDeckType(DeckType::Full);
        Lexaline::Core::LocalizationController::SetLanguage(Language::English);
    }
    static IDeckController* Deck() { return Find<IDeckController>(); }

    Placement Now() const {
        Placement placement;
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            const auto index = static_cast<std::size_t>(piece->SolutionIndex());
            if (placement.size() <= index) placement.resize(index + 1);
            placement[index] = {piece->GetPositionState(), piece->BelongingHolderIndex()};
        }
        return placement;
    }
    static Placement StoredPlacement() {
        Placement placement;
        const auto stored = Stored();
        if (!stored) return placement;
        for (const auto& entry : stored->PiecesData()) {
            const auto index = static_cast<std::size_t>(entry.SolutionIndex());
            if (placement.size() <= index) placement.resize(index + 1);
            placement[index] = {entry.Position(), entry.CurrentIndex()};
        }
        return placement;
    }

    // The deck cells a finger reaches: all of the full deck; the first four columns of the others (the static
    // window, the strip scrolled to its left edge).
    std::vector<int> ReachableEmptyDeckCells(int deckPieces) const {
        const int rows = GetParam() == DeckType::Full ? 0 : (deckPieces < 5 ? 1 : 2);
        std::vector<int> cells;
        for (int cell : Deck()->GetEmptyDeckCellIndicesColumnFirst()) {
            if (rows == 0 || cell / rows < 4) cells.push_back(cell);
        }
        return cells;
    }
    std::vector<IPiece*> ReachableDeckPieces() const {
        const IndexSet visible = Deck()->GetVisibleDeckPieceSolutionIndices();
        std::vector<IPiece*> pieces;
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            if (piece->GetPositionState() == PositionState::InDeck && visible.Contains(piece->SolutionIndex())) {
                pieces.push_back(piece);
            }
        }
        return pieces;
    }
    std::vector<IPiece*> MovedBoardPieces() const {
        std::vector<IPiece*> pieces;
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            if (piece->GetPositionState() == PositionState::PlacedOnBoard) pieces.push_back(piece);
        }
        return pieces;
    }
    // Board cells a piece may be dropped on: every cell but those of the initially placed pieces, and no empty cell
    // when only one is left (so that no drop can end the level).
    std::vector<int> BoardTargets() const {
        const BoardDimension size = Board()->BoardDimension();
        std::vector<bool> fixed(static_cast<std::size_t>(size.RowCount * size.ColumnCount), false), taken = fixed;
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            const int cell = piece->BoardPlacedIndex();
            if (cell < 0 || piece->GetPositionState() == PositionState::InDeck) continue;
            taken[static_cast<std::size_t>(cell)] = true;
            if (piece->GetPositionState() == PositionState::InitiallyPlacedOnBoard) fixed[static_cast<std::size_t>(cell)] = true;
        }
        const auto empty = static_cast<int>(std::count(taken.begin(), taken.end(), false));
        std::vector<int> cells;
        for (std::size_t cell = 0; cell < fixed.size(); ++cell) {
            if (!fixed[cell] && (taken[cell] || empty > 1)) cells.push_back(static_cast<int>(cell));
        }
        return cells;
    }

    // One drop of the given kind with random choices; false when the kind is not possible now.
    bool Drop(int kind, std::mt19937& random, int deckPieces, std::string& what) {
        auto pick = [&random](const auto& list) { return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)]; };
        const auto deckPiecesNow = ReachableDeckPieces();
        const auto boardPieces = MovedBoardPieces();
        const auto emptyDeck = ReachableEmptyDeckCells(deckPieces);
        const auto board = BoardTargets();
        IPiece* piece = nullptr;
        switch (kind) {
            case 0: {  // deck to an empty deck cell
                if (deckPiecesNow.empty() || emptyDeck.empty()) return false;
                piece = pick(deckPiecesNow);
                const int cell = pick(emptyDeck);
                what = "deck " + std::to_string(piece->SolutionIndex()) + " to deck cell " + std::to_string(cell);
                DragTo(piece, Deck()->GetCellWorldPosition(cell), 15);
                return true;
            }
            case 1: {  // deck to board (a move, or a swap with a moved piece)
                if (deckPiecesNow.empty() || board.empty()) return false;
                piece = pick(deckPiecesNow);
                const int cell = pick(board);
                what = "deck " + std::to_string(piece->SolutionIndex()) + " to board cell " + std::to_string(cell);
                DragTo(piece, Board()->GetCellWorldPosition(cell), 15);
                return true;
            }
            case 2: {  // board to board
                if (boardPieces.empty()) return false;
                piece = pick(boardPieces);
                std::vector<int> others;
                for (int cell : board) {
                    if (cell != piece->BoardPlacedIndex()) others.push_back(cell);
                }
                if (others.empty()) return false;
                const int cell = pick(others);
                what = "board " + std::to_string(piece->SolutionIndex()) + " to board cell " + std::to_string(cell);
                DragTo(piece, Board()->GetCellWorldPosition(cell), 15);
                return true;
            }
            case 3: {  // board to an empty deck cell
                if (boardPieces.empty() || emptyDeck.empty()) return false;
                piece = pick(boardPieces);
                const int cell = pick(emptyDeck);
                what = "board " + std::to_string(piece->SolutionIndex()) + " to deck cell " + std::to_string(cell);
                DragTo(piece, Deck()->GetCellWorldPosition(cell), 15);
                return true;
            }
        }
        return false;
    }

    // The scrollable deck packs every row to the left when it is laid out, as it is after a restore: a piece left
    // right of a gap (a move between deck cells shifts nothing) comes back packed, in the same row and order.
    Placement Packed(Placement placement, int deckPieces) const {
        if (GetParam() != DeckType::Scrollable) return placement;
        const int rows = deckPieces < 5 ? 1 : 2;
        for (int row = 0; row < rows; ++row) {
            std::vector<std::pair<int, std::size_t>> inRow;  // (cell, piece)
            for (std::size_t k = 0; k < placement.size(); ++k) {
                if (placement[k].first == PositionState::InDeck && placement[k].second % rows == row) {
                    inRow.emplace_back(placement[k].second, k);
                }
            }
            std::sort(inRow.begin(), inRow.end());
            for (std::size_t column = 0; column < inRow.size(); ++column) {
                placement[inRow[column].second].second = row + static_cast<int>(column) * rows;
            }
        }
        return placement;
    }

    static std::string Describe(const Placement& placement) {
        std::string text;
        for (std::size_t k = 0; k < placement.size(); ++k) {
            text += std::to_string(k) + (placement[k].first == PositionState::InDeck ? ":deck " : ":board ") +
                    std::to_string(placement[k].second) + " ";
        }
        return text;
    }
};

TEST_P(ResumeTable, EveryPieceIsBackInItsCellAfterARestart) {
    const DeckType deck = GetParam();
    // The launch takes the deck type from the remote configuration at every start.
    beforeBoot = [deck] {
        Kovrin::Tamber::Core::RemoteConfigManager::Values["deck_type"] = std::to_string(static_cast<int>(deck));
    };
    int freeCellDrops = 0;
    for (const LanguageSet& set : Sets) {
        auto levels = ChooseLevels(set.setName, deck, ChosenPerLanguage);
        ASSERT_EQ(static_cast<int>(levels.size()), ChosenPerLanguage) << set.setName;
        // The short run takes levels with a free cell first, a different board size in each language.
        std::stable_partition(levels.begin(), levels.end(), [](const LevelChoice& c) { return c.freeCell; });
        std::rotate(levels.begin(), levels.begin() + (&set - Sets) % 4, levels.end());
        levels.resize(static_cast<std::size_t>(std::min<int>(LevelsPerLanguage(), ChosenPerLanguage)));
        for (const LevelChoice& level : levels) {
            SCOPED_TRACE(std::string(set.setName) + " level " + std::to_string(level.index));
            FreshPlayer();
            Lexaline::Core::LocalizationController::SetLanguage(set.language);
            BootInto(level.index);
            ASSERT_NE(Pieces(), nullptr);
            ASSERT_EQ(Find<Lexaline::Levels::ILevelDataProvider>()->LevelCollectionName(), set.setName);
            ASSERT_EQ(DeckTypeController::GetDeckType(), deck);

            std::mt19937 random(static_cast<unsigned>(level.index * 131 + static_cast<int>(deck) * 7 +
                                                      static_cast<int>(set.language)));
            std::vector<std::string> drops;
            // First a deck piece into a cell the initial layout left free (the grid's free cell, when there is one).
            const auto initiallyFree = ReachableEmptyDeckCells(level.deckPieces);
            const auto deckPieces = ReachableDeckPieces();
            if (!initiallyFree.empty() && !deckPieces.empty()) {
                DragTo(deckPieces.front(), Deck()->GetCellWorldPosition(initiallyFree.back()), 15);
                drops.push_back("deck " + std::to_string(deckPieces.front()->SolutionIndex()) + " to free deck cell " +
                                std::to_string(initiallyFree.back()));
                if (deckPieces.front()->DeckPlacedIndex() == initiallyFree.back()) ++freeCellDrops;
            }
            for (int n = 0, tries = 0; n < RandomDrops && tries < 40; ++tries) {
                std::string what;
                if (Drop(std::uniform_int_distribution<int>(0, 3)(random), random, level.deckPieces, what)) {
                    drops.push_back(what);
                    ++n;
                }
            }
            driver.Step(30, 1.0 / 60.0);
            const Placement before = Now();
            std::string played;
            for (const std::string& d : drops) played += d + "; ";
            ASSERT_EQ(StoredPlacement(), before) << "saved after the last drop: " << played;

            Restart(level.index);
            ASSERT_NE(Pieces(), nullptr);
            driver.Step(30, 1.0 / 60.0);
            EXPECT_EQ(Now(), Packed(before, level.deckPieces)) << "drops: " << played << "\nbefore: " << Describe(before)
                                     << "\nafter:  " << Describe(Now());
        }
    }
    EXPECT_GT(freeCellDrops, 0) << "no level put a piece into its deck's free cell";
}

INSTANTIATE_TEST_SUITE_P(DeckTypes, ResumeTable,
                         ::testing::Values(DeckType::Full, DeckType::Static, DeckType::Scrollable),
                         [](const ::testing::TestParamInfo<DeckType>& info) {
                             return info.param == DeckType::Full     ? std::string("Full")
                                    : info.param == DeckType::Static ? std::string("Static")
                                                                     : std::string("Scrollable");
                         });

}  // namespace
}  // namespace LevelTest
