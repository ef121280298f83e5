// Every level of every shipped set, laid on real pieces: each piece's nine labels are, in order, the letters of its
// 3x3 block of the grid (whole letters, not bytes: Cyrillic and Turkish letters are two bytes long), and every letter
// of every set has a glyph of its own in the face the pieces draw with.

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Engine/Core/Utf8.h"
#include "Engine/Graphics/Font.h"
#include "Engine/Graphics/Text.h"
#include "_Game/Gameplay/Piece/Piece.h"
#include "_Game/Gameplay/PieceController/PiecePool.h"
#include "_Game/Levels/Level.h"
#include "tests/game_pieces/PiecesFixture.h"

namespace PiecesTest {
namespace {

using Lexaline::Gameplay::Piece;

const char* const ShippedSets[] = {"EN_LevelCollection_5", "FR_LevelCollection_1", "DE_LevelCollection_1",
                                   "IT_LevelCollection_1", "RU_LevelCollection_1", "ES_LevelCollection_1",
                                   "TR_LevelCollection_1"};

std::string ReadSet(const std::string& name) {
    std::ifstream in(std::string(LEXALINE_SOURCE_DIR) + "/resources/levels/" + name + ".json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The grid's letters as code points, row by row, read independently of the game's own splitting.
std::vector<std::vector<std::string>> GridLetters(const std::string& boardData) {
    std::vector<std::vector<std::string>> rows(1);
    for (char32_t c : Engine::Utf8::Decode(boardData)) {
        if (c == U'|') {
            rows.emplace_back();
            continue;
        }
        std::string letter;
        Engine::Utf8::Append(letter, c);
        rows.back().push_back(letter);
    }
    return rows;
}

class PieceLettersTest : public PiecesFixture {
protected:
    ~PieceLettersTest() override { Piece::ResetForTesting(); }
};

TEST_F(PieceLettersTest, EveryPieceOfEveryShippedLevelShowsTheLettersOfItsBlock) {
    const Engine::TemplatePtr pieceTemplate = Lexaline::Gameplay::PieceController::PiecePool::PieceTemplate();
    std::set<char32_t> alphabet;
    for (const char* name : ShippedSets) {
        SCOPED_TRACE(name);
        const std::string text = ReadSet(name);
        ASSERT_FALSE(text.empty());
        const auto collection = Kovrin::Tamber::Tools::TamberJson::Deserialize<Lexaline::LevelsContracts::LevelCollection>(text);
        ASSERT_TRUE(collection._levels);
        int piecesChecked = 0;
        for (const auto& level : *collection._levels) {
            const Lexaline::Levels::BoardSize size = level.GetBoardDimension();
            const auto grid = GridLetters(level._boardData);
            ASSERT_EQ(static_cast<int>(grid.size()), size.rows) << "level " << level._index;
            for (char32_t c : Engine::Utf8::Decode(level._boardData)) {
                if (c != U'|' && c != U'.') alphabet.insert(c);
            }
            const std::vector<std::string> texts = level.GetPieces();
            const int pieceRows = size.rows / 3;
            ASSERT_EQ(static_cast<int>(texts.size()), pieceRows * (size.columns / 3)) << "level " << level._index;
            Engine::GameObject* object = pieceTemplate->Instantiate(nullptr);
            Piece* piece = object->GetComponent<Piece>();
            ASSERT_NE(piece, nullptr);
            for (int k = 0; k < static_cast<int>(texts.size()); ++k) {
                piece->Set(k, texts[static_cast<std::size_t>(k)], 100, 60, nullptr, nullptr, nullptr);
                const int top = 3 * (k % pieceRows), left = 3 * (k / pieceRows);
                int blanks = 0;
                for (int r = 0; r < 3; ++r) {
                    for (int c = 0; c < 3; ++c) {
                        const std::string& letter = grid[static_cast<std::size_t>(top + r)][static_cast<std::size_t>(left + c)];
                        const std::string shown = piece->Rows()[static_cast<std::size_t>(r)].Label(c)->Text();
                        blanks += letter == "." ? 1 : 0;
                        ASSERT_EQ(shown, letter == "." ? std::string() : letter)
                            << "level " << level._index << " piece " << k << " letter " << r << "," << c;
                    }
                }
                EXPECT_EQ(static_cast<int>(piece->Dots().size()), blanks) << "level " << level._index << " piece " << k;
                piece->OnDespawn();  // drops the dots before the next text
                driver.Step();
                ++piecesChecked;
            }
            Engine::Object::DestroyImmediate(object);
        }
        EXPECT_GT(piecesChecked, 300 * 4);
    }
    // Every letter the sets use is drawn from the pieces' face itself, never as its missing-glyph box.
    const Engine::Font& font = *Engine::Font::Default();
    std::string missing;
    for (char32_t c : alphabet) {
        if (!Engine::TextEngine::HasGlyph(font, Engine::FontStyle::Bold, c)) Engine::Utf8::Append(missing, c);
    }
    EXPECT_EQ(missing, "") << "letters without a glyph in " << font.File(Engine::FontStyle::Bold);
    EXPECT_GT(alphabet.size(), 26u + 33u);  // the Latin letters, the Cyrillic ones and the accented ones
}

}  // namespace
}  // namespace PiecesTest
