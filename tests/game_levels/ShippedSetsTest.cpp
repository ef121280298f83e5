// The level sets shipped in resources/levels (and the small fixture set) pass every rule of the validator with
// their language's installed word list, hold at least 300 levels, and are found by name as built-in resources.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Runtime/Resources.h"
#include "_Game/Levels/LevelGrid.h"
#include "_Game/Levels/LevelValidator.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Lexaline::Levels;
namespace Contracts = Lexaline::LevelsContracts;

struct ShippedSet {
    const char* name;
    const char* language;
    const char* path;  // from the source tree's root
    int minimumLevels;
};

void PrintTo(const ShippedSet& set, std::ostream* out) { *out << set.name; }

const ShippedSet Sets[] = {
    {"EN_LevelCollection_5", "EN", "resources/levels/EN_LevelCollection_5.json", 300},
    {"FR_LevelCollection_1", "FR", "resources/levels/FR_LevelCollection_1.json", 300},
    {"DE_LevelCollection_1", "DE", "resources/levels/DE_LevelCollection_1.json", 300},
    {"IT_LevelCollection_1", "IT", "resources/levels/IT_LevelCollection_1.json", 300},
    {"RU_LevelCollection_1", "RU", "resources/levels/RU_LevelCollection_1.json", 300},
    {"ES_LevelCollection_1", "ES", "resources/levels/ES_LevelCollection_1.json", 300},
    {"TR_LevelCollection_1", "TR", "resources/levels/TR_LevelCollection_1.json", 300},
    {"EN_Fixture", "EN", "tests/game_levels/fixtures/EN_Fixture.json", 16},
};

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(LEXALINE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first level (by "i") whose board is square with at least `rows` rows; -1 when none.
int FirstSquareLevel(const std::vector<Contracts::Level>& levels, int rows) {
    for (const auto& level : levels) {
        auto size = ParseBoardDimension(level._boardDimension);
        if (size && size->rows == size->columns && size->rows >= rows) return level._index;
    }
    return -1;
}

class ShippedSets : public ::testing::TestWithParam<ShippedSet> {};

TEST_P(ShippedSets, PassEveryRuleWithTheirWordList) {
    const ShippedSet& set = GetParam();
    const LevelLanguage* language = FindLevelLanguage(set.language);
    ASSERT_NE(language, nullptr);
    const std::string text = ReadSourceFile(set.path);
    ASSERT_FALSE(text.empty()) << set.path;
    const WordList words = WordList::LoadInstalled(*language);
    EXPECT_GT(words.Size(), 10000u);

    const auto refusals = ValidateLevelSetText(text, *language, &words);
    for (std::size_t k = 0; k < refusals.size() && k < 10; ++k) ADD_FAILURE() << refusals[k].Text();
    EXPECT_TRUE(refusals.empty()) << refusals.size() << " refusals";

    const auto collection = Kovrin::Tamber::Tools::TamberJson::Deserialize<Contracts::LevelCollection>(text);
    ASSERT_TRUE(collection._levels);
    EXPECT_GE(static_cast<int>(collection._levels->size()), set.minimumLevels);
}

INSTANTIATE_TEST_SUITE_P(All, ShippedSets, ::testing::ValuesIn(Sets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShippedSetsContent, SquareBoardsOfNineAndTwelveRowsComeEarly) {
    for (const auto& set : Sets) {
        if (set.minimumLevels < 300) continue;
        SCOPED_TRACE(set.name);
        const auto collection =
            Kovrin::Tamber::Tools::TamberJson::Deserialize<Contracts::LevelCollection>(ReadSourceFile(set.path));
        ASSERT_TRUE(collection._levels);
        const int nine = FirstSquareLevel(*collection._levels, 9);
        const int twelve = FirstSquareLevel(*collection._levels, 12);
        EXPECT_TRUE(nine >= 1 && nine <= 10) << nine;
        EXPECT_TRUE(twelve >= 1 && twelve <= 30) << twelve;
    }
}

// The guided first level places pieces 0 and 1 first unless a set says otherwise, and the first level with 9 or more
// letter rows shows character 1 of piece 1 as its first hint: those pieces must start in the deck, and that
// character must be a letter.
TEST(ShippedSetsContent, SuitTheDefaultTutorialAndFirstHint) {
    auto opened = [](const Contracts::Level& level, int piece) {
        for (auto part : SplitList(level._initiallyOpenedPieces, ',')) {
            if (ParseIndex(part) == piece) return true;
        }
        return false;
    };
    for (const auto& set : Sets) {
        SCOPED_TRACE(set.name);
        const auto collection =
            Kovrin::Tamber::Tools::TamberJson::Deserialize<Contracts::LevelCollection>(ReadSourceFile(set.path));
        ASSERT_TRUE(collection._levels && !collection._levels->empty());
        const auto& first = collection._levels->front();
        EXPECT_FALSE(opened(first, 0));
        EXPECT_FALSE(opened(first, 1));
        for (const auto& level : *collection._levels) {
            auto size = ParseBoardDimension(level._boardDimension);
            ASSERT_TRUE(size);
            if (size->rows < 9) continue;
            EXPECT_FALSE(opened(level, 1)) << "level " << level._index;
            const auto texts = PieceTexts(SplitBoardData(level._boardData), *size);
            EXPECT_NE(SplitCharacters(texts[1])[1], ".") << "level " << level._index;
            break;
        }
    }
}

TEST(ShippedSetsContent, AreFoundByNameAsBuiltInResources) {
    Engine::Testing::TestDriver driver;
    for (const auto& set : Sets) {
        if (set.minimumLevels < 300) continue;
        auto asset = Engine::Resources::LoadText(set.name);
        ASSERT_NE(asset, nullptr) << set.name;
        EXPECT_EQ(asset->text, ReadSourceFile(set.path));
    }
}

}  // namespace
