// The letters of a level as a player sees them: the real gameplay scene booted headless on a phone's screen, one
// piece dropped on the board by the pointer, the frame drawn by the software renderer; then every letter label of
// every piece, pre-placed, placed and in the tray, must have ink where it stands (pixels that differ from the piece's
// own colour around it), and none may be a character the pieces' face has no glyph for. One level of each board size
// of the English set, and level 7 in Russian, Turkish and French, at 540x1170 and 1080x1920.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Screen.h"
#include "Tamber/Tools/Localization.h"
#include "_Game/Levels/Level.h"
#include "tests/game_level/LevelFixture.h"
#include "tests/support/DrawnLetters.h"

namespace LevelTest {
namespace {

using Kovrin::Tamber::Tools::Language;
using Kovrin::Tamber::Tools::Localization;

struct Case {
    Language language;
    int level;
    int width, height;
};

// The first level of the English set of each board size it holds.
std::vector<int> OneEnglishLevelPerBoardSize() {
    std::ifstream in(std::string(LEXALINE_SOURCE_DIR) + "/resources/levels/EN_LevelCollection_5.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto set = Kovrin::Tamber::Tools::TamberJson::Deserialize<Lexaline::LevelsContracts::LevelCollection>(text.str());
    std::map<std::string, int> first;
    if (set._levels) {
        for (const auto& level : *set._levels) {
            if (level._index > 1) first.emplace(level._boardDimension, level._index);  // level 1 is the tutorial
        }
    }
    std::vector<int> levels;
    for (const auto& [size, index] : first) levels.push_back(index);
    return levels;
}

class LetterDrawingTest : public LevelFixture {
protected:
    ~LetterDrawingTest() override { Localization::SystemLanguage.reset(); }

    // Drops the first piece of the tray on the first free board cell, as a player would.
    void PlaceOneFromTheTray() {
        IPiece* lifted = nullptr;
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            if (piece->GetPositionState() == PositionState::InDeck) {
                lifted = piece;
                break;
            }
        }
        ASSERT_NE(lifted, nullptr) << "no piece in the tray";
        std::vector<bool> taken(static_cast<std::size_t>(Pieces()->GetAllPieces().size()), false);
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            if (piece->BoardPlacedIndex() >= 0) taken[static_cast<std::size_t>(piece->BoardPlacedIndex())] = true;
        }
        const auto free = std::find(taken.begin(), taken.end(), false);
        ASSERT_NE(free, taken.end());
        const int cell = static_cast<int>(free - taken.begin());
        DragToCell(lifted, cell);
        ASSERT_EQ(lifted->BoardPlacedIndex(), cell) << "the dragged piece did not land";
    }

    // For review: LEXALINE_LETTER_PICTURES names a folder that gets each case's frame.
    static void Keep(const Engine::Render::Surface& frame, const std::string& name) {
        const char* folder = std::getenv("LEXALINE_LETTER_PICTURES");
        if (!folder || !*folder) return;
        std::string error;
        EXPECT_TRUE(Engine::WritePng(std::string(folder) + "/" + name + ".png", frame.width, frame.height,
                                     frame.rgba.data(), error))
            << error;
    }

    void Check(const Case& c) {
        Localization::SystemLanguage = c.language;
        driver.SetScreen(c.width, c.height);
        BootInto(c.level);
        ASSERT_NE(Pieces(), nullptr);
        PlaceOneFromTheTray();
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        ASSERT_EQ(frame.width, c.width);
        Keep(frame, std::string(Kovrin::Tamber::Tools::LanguageName(c.language).value_or("?")) + "-" +
                        std::to_string(c.level) + "-" + std::to_string(c.width) + "x" + std::to_string(c.height));
        const GameTesting::DrawnLetters drawn = GameTesting::CheckDrawnLetters(frame, Pieces()->GetAllPieces());
        for (const std::string& problem : drawn.problems) ADD_FAILURE() << problem;
        const int letters = drawn.letters;
        auto where = drawn.byState;
        EXPECT_GT(letters, 9);
        EXPECT_GT(where[static_cast<int>(PositionState::PlacedOnBoard)], 0);
        EXPECT_GT(where[static_cast<int>(PositionState::InDeck)], 0);
    }
};

TEST_F(LetterDrawingTest, EveryBoardAndTrayLetterIsInkedOnBothPhoneScreens) {
    std::vector<Case> cases;
    for (const auto& [width, height] : {std::pair{540, 1170}, std::pair{1080, 1920}}) {
        for (int level : OneEnglishLevelPerBoardSize()) cases.push_back({Language::English, level, width, height});
        for (Language language : {Language::Russian, Language::Turkish, Language::French}) {
            cases.push_back({language, 7, width, height});
        }
    }
    ASSERT_GE(cases.size(), 2u * (4 + 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Kovrin::Tamber::Tools::LanguageName(c.language).value_or("?")) + " level " + std::to_string(c.level) + " at " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        Check(c);
        if (HasFatalFailure()) return;
        scoped.clear();
        driver.Quit();
        driver.Restart();
        StartupTesting::ResetAll();
        ForgetStoredDomains();
    }
}

// The win screen keeps the solved board's words in view: a Russian level solved by the pointer, then every letter of
// the board is still drawn under the win popup.
TEST_F(LetterDrawingTest, TheWinScreenShowsTheSolvedWords) {
    Localization::SystemLanguage = Language::Russian;
    driver.SetScreen(540, 1170);
    BootInto(7);
    ASSERT_NE(Pieces(), nullptr);
    for (IPiece* piece : Pieces()->GetAllPieces()) {
        if (piece->GetPositionState() == PositionState::InDeck) DragToCell(piece, piece->SolutionIndex());
    }
    ASSERT_NE(std::find(journal.begin(), journal.end(), "LevelCompleted"), journal.end()) << "the level was not won";
    driver.Step(240, 1.0 / 60.0);  // the win animation and the popup
    auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    renderer.RenderNow();
    Keep(renderer.Frame(), "Russian-7-win-540x1170");
    const GameTesting::DrawnLetters drawn = GameTesting::CheckDrawnLetters(renderer.Frame(), Pieces()->GetAllPieces());
    for (const std::string& problem : drawn.problems) ADD_FAILURE() << problem;
    EXPECT_GT(drawn.letters, 9);
}

}  // namespace
}  // namespace LevelTest
