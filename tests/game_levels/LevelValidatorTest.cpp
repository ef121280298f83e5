// The level-set validator: one small faulty level per rule, each refused under that rule alone and named by level
// and rule; the worked 6x6 level read back into its four piece texts; the languages' upper-casing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "_Game/Levels/LevelGrid.h"
#include "_Game/Levels/LevelLanguage.h"
#include "_Game/Levels/LevelValidator.h"

namespace {

using namespace Lexaline::Levels;

// The worked 6x6 level: piece 0 on the board, pieces 3, 1, 2 in the deck. Its words: STAR, EAST, ONE across; WON,
// APE, TOPS down.
struct LevelFields {
    // The defaults together form a level that breaks no rule, so a test that changes one field
    // gets refusals caused by that change alone.
    std::string i = "1";
    std::string di = "6x6";
    std::string ope = "0";
    std::string de = "3,1,2";
    std::string de1 = "3,1,2";
    // Rows are split at the bars and a dot is a cell without a letter. The first three characters
    // of the first three rows, STA, ..P and ..E, make piece 0.
    std::string da = "STAR..|..P...|..EAST|W....O|ONE..P|N....S";

    // Values are pasted in unescaped, so a quote or backslash in a field would break the JSON. i
    // goes in without quotes and has to read as a number; the other fields become JSON strings.
    std::string Json() const {
        return R"({"i":)" + i + R"(,"df":0,"di":")" + di + R"(","ope":")" + ope + R"(","de":")" + de +
               R"(","de1":")" + de1 + R"(","da":")" + da + R"("})";
    }
};

// The comma goes before every level but the first, so one level gives a list without a trailing
// comma and an empty vector gives an empty list.
std::string SetText(const std::vector<LevelFields>& levels) {
    std::string text = R"({"ls":[)";
    for (std::size_t k = 0; k < levels.size(); ++k) text += (k ? "," : "") + levels[k].Json();
    return text + "]}";
}

// Two equal pieces: piece 0 (top left) and piece 1 (below it) both read "CAT......"; pieces 2 and 3 are blank.
constexpr const char* TwinCats = "CAT...|......|......|CAT...|......|......";

// CAT is listed for the twin-piece layout, which would otherwise also be refused under the word
// rule. STAB has to stay out, since a refusal case depends on its absence.
const WordList& SmallWords() {
    static const WordList words({"STAR", "EAST", "ONE", "WON", "APE", "TOPS", "CAT"});
    return words;
}

// The lookup result is dereferenced unchecked, which relies on the code EN being known in exactly
// this upper-case spelling.
const LevelLanguage& English() { return *FindLevelLanguage("EN"); }

// The rule is the one that every refusal of the level must carry, however many refusals there are.
struct RefusalCase {
    const char* name;
    LevelFields level;
    LevelRule rule;
};

// Each call starts from a fresh sound level, so cases can't affect each other. The plain function
// pointer accepts only lambdas that capture nothing.
LevelFields With(void (*change)(LevelFields&)) {
    LevelFields level;
    change(level);
    return level;
}

// Each change must break one rule and leave the others satisfied. With the twin layout, opening
// pieces 2 and 3 takes the blanks out of the deck and leaves the equal pair 0 and 1 movable;
// opening 1 and 3 leaves one CAT and the blank piece 2. Some cases also fix which check gives way:
// STAr is not a listed word either, yet only the alphabet rule may be reported.
const std::vector<RefusalCase>& RefusalCases() {
    static const std::vector<RefusalCase> cases = {
        {"di capital X", With([](LevelFields& l) { l.di = "6X6"; }), LevelRule::BoardDimension},
        {"di without columns", With([](LevelFields& l) { l.di = "6x"; }), LevelRule::BoardDimension},
        {"size not a multiple of 3", With([](LevelFields& l) { l.di = "7x6"; }), LevelRule::BoardSize},
        {"size 3x3 outside the table", With([](LevelFields& l) { l.di = "3x3"; }), LevelRule::BoardSize},
        {"size 15x12 outside the table", With([](LevelFields& l) { l.di = "15x12"; }), LevelRule::BoardSize},
        {"da one row short", With([](LevelFields& l) { l.da = "STAR..|..P...|..EAST|W....O|ONE..P"; }),
         LevelRule::BoardData},
        {"da row too long", With([](LevelFields& l) { l.da = "STAR...|..P...|..EAST|W....O|ONE..P|N....S"; }),
         LevelRule::BoardData},
        {"ope out of range", With([](LevelFields& l) { l.ope = "0,4"; }), LevelRule::OpenedPieces},
        {"ope duplicated", With([](LevelFields& l) { l.ope = "0,0"; }), LevelRule::OpenedPieces},
        {"ope not an integer", With([](LevelFields& l) { l.ope = "0,x"; }), LevelRule::OpenedPieces},
        {"de out of range", With([](LevelFields& l) { l.de = "3,1,2,4"; }), LevelRule::DeckLayout},
        {"de negative", With([](LevelFields& l) { l.de = "3,1,2,-1"; }), LevelRule::DeckLayout},
        {"de duplicated", With([](LevelFields& l) { l.de = "3,1,2,1"; }), LevelRule::DeckLayout},
        {"de missing a movable piece", With([](LevelFields& l) { l.de = "3,1"; }), LevelRule::DeckLayout},
        {"de holding an opened piece", With([](LevelFields& l) { l.de = "3,1,2,0"; }), LevelRule::DeckLayout},
        {"de empty part", With([](LevelFields& l) { l.de = "3,,1,2"; }), LevelRule::DeckLayout},
        {"de1 missing a movable piece", With([](LevelFields& l) { l.de1 = "3;2"; }), LevelRule::DeckLayout2Row},
        {"de1 empty", With([](LevelFields& l) { l.de1 = ""; }), LevelRule::DeckLayout2Row},
        {"de1 out of range", With([](LevelFields& l) { l.de1 = "3,1;2,7"; }), LevelRule::DeckLayout2Row},
        {"de row 0 not the longest", With([](LevelFields& l) { l.de = "3;1,2"; }), LevelRule::DeckFirstRow},
        {"duplicate movable pieces",
         With([](LevelFields& l) { l.da = TwinCats, l.ope = "2,3", l.de = "0,1", l.de1 = "1,0"; }),
         LevelRule::DuplicatePiece},
        {"blank movable piece",
         With([](LevelFields& l) { l.da = TwinCats, l.ope = "1,3", l.de = "0,2", l.de1 = "2,0"; }),
         LevelRule::BlankPiece},
        {"i not 1 for the first level", With([](LevelFields& l) { l.i = "2"; }), LevelRule::Index},
        {"lower-case letter", With([](LevelFields& l) { l.da = "STAr..|..P...|..EAST|W....O|ONE..P|N....S"; }),
         LevelRule::Alphabet},
        {"letter of another language",
         With([](LevelFields& l) { l.da = "STÄR..|..P...|..EAST|W....O|ONE..P|N....S"; }), LevelRule::Alphabet},
        {"word not in the list", With([](LevelFields& l) { l.da = "STAB..|..P...|..EAST|W....O|ONE..P|N....S"; }),
         LevelRule::Word},
    };
    return cases;
}

// This is the baseline for the refusal cases: if the unchanged level were refused, their results
// would say nothing about the changed field.
TEST(LevelValidator, TheWorkedLevelIsSound) {
    EXPECT_TRUE(ValidateLevelSetText(SetText({LevelFields{}}), English(), &SmallWords()).empty());
}

TEST(LevelValidator, EachFaultIsRefusedUnderItsRuleAndNamesTheLevel) {
    for (const auto& c : RefusalCases()) {
        SCOPED_TRACE(c.name);
        const auto refusals = ValidateLevelSetText(SetText({c.level}), English(), &SmallWords());
        // Without this check a level that is wrongly accepted would pass, because the loop below
        // would have nothing to look at.
        ASSERT_FALSE(refusals.empty());
        for (const auto& refusal : refusals) {
            EXPECT_EQ(refusal.rule, c.rule) << refusal.Text();
            EXPECT_EQ(refusal.position, 1);
            const std::string head = "level 1 (i " + c.level.i + "): " + std::string(RuleName(c.rule)) + ": ";
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means that the text begins with the head.
            EXPECT_EQ(refusal.Text().rfind(head, 0), 0u) << refusal.Text();
        }
    }
}

// The second level stands at position 2 but says 3, so the two numbers in the text can be told
// apart. Its de1 stays complete, and comparing the whole vector also fixes the order of the
// refusals and rules out a third.
TEST(LevelValidator, RefusalsNameTheLevelByPositionAndIndex) {
    LevelFields second;
    second.i = "3";
    second.de = "3,1";
    const auto refusals = ValidateLevelSetText(SetText({LevelFields{}, second}), English(), &SmallWords());
    std::vector<std::string> texts;
    for (const auto& r : refusals) texts.push_back(r.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"level 2 (i 3): i: i is 3, expected 2",
                                               "level 2 (i 3): de: piece 2 is missing"}));
}

TEST(LevelValidator, TextsThatAreNoLevelSetAreRefusedAsAFile) {
    for (const char* text : {R"({"ls":[)", "[1,2]", R"({"levels":[]})", ""}) {
        SCOPED_TRACE(text);
        const auto refusals = ValidateLevelSetText(text, English(), &SmallWords());
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].rule, LevelRule::File);
        EXPECT_EQ(refusals[0].Text().rfind("file: ", 0), 0u);
    }
    // A list that is present but holds no levels is accepted, unlike a text where the list is
    // missing.
    EXPECT_TRUE(ValidateLevelSetText(R"({"ls":[]})", English(), &SmallWords()).empty());
}

TEST(LevelValidator, WithoutAWordListWordsAreNotChecked) {
    LevelFields level;
    // The same board is refused under the word rule when a list is given, so only the null list
    // makes the difference here.
    level.da = "STAB..|..P...|..EAST|W....O|ONE..P|N....S";
    EXPECT_TRUE(ValidateLevelSetText(SetText({level}), English(), nullptr).empty());
}

TEST(LevelGrid, TheWorkedLevelReadsBackIntoItsFourPieces) {
    const LevelFields level;
    auto size = ParseBoardDimension(level.di);
    ASSERT_TRUE(size);
    // Each text reads its 3x3 block row by row. Piece 1 lies below piece 0, not beside it: W..,
    // ONE and N.. give W..ONEN..
    EXPECT_EQ(PieceTexts(SplitBoardData(level.da), *size),
              (std::vector<std::string>{"STA..P..E", "W..ONEN..", "R.....AST", "..O..P..S"}));
    // With the installed English list too.
    const WordList words = WordList::LoadInstalled(English());
    EXPECT_TRUE(ValidateLevelSetText(SetText({level}), English(), &words).empty());
}

TEST(LevelGrid, PiecesAreNumberedDownEachPieceColumnAndCountCharacters) {
    // 6 rows x 9 columns of Cyrillic letters: piece k is in piece row k % 2, piece column k / 2.
    std::string da;
    const char* letters[6] = {"А", "Б", "В", "Г", "Д", "Е"};
    for (int r = 0; r < 6; ++r) {
        if (r) da += "|";
        // Row 4, column 1 gives index 1 + 2 * 0 = 1, the second letter. The last block, index 5,
        // is filled with dots instead. These letters take two bytes each in UTF-8 and a dot takes
        // one, so cutting rows by bytes would split them in the wrong places.
        for (int c = 0; c < 9; ++c) da += (c / 3 == 2 && r >= 3) ? "." : letters[(r / 3) + 2 * (c / 3)];
    }
    const auto texts = PieceTexts(SplitBoardData(da), BoardSize{6, 9});
    // The count is asserted first because the lines below index up to 5.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "ААААААААА");
    EXPECT_EQ(texts[1], "БББББББББ");
    EXPECT_EQ(texts[4], "ДДДДДДДДД");
    EXPECT_EQ(texts[5], ".........");
}

// An empty optional is expected when a word can't be written in the language's capitals: a letter
// it lacks, an apostrophe, or a capital already in the input. Turkish keeps dotted and dotless i
// apart, and the German sharp s becomes two letters, so the result can be longer than the input.
TEST(LevelLanguage, UpperCasesWithEachLanguagesOwnRules) {
    struct Case {
        const char* code;
        const char* lower;
        std::optional<std::string> upper;
    };
    const Case cases[] = {
        {"TR", "işçi", "İŞÇİ"}, {"TR", "ılık", "ILIK"},     {"TR", "quiz", std::nullopt},
        {"DE", "straße", "STRASSE"}, {"DE", "bär", "BÄR"}, {"FR", "été", "ÉTÉ"},
        {"RU", "ёжик", "ЁЖИК"}, {"ES", "niño", "NIÑO"},     {"IT", "jazz", std::nullopt},
        {"EN", "Paris", std::nullopt}, {"EN", "don't", std::nullopt}, {"EN", "café", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.lower);
        const LevelLanguage* language = FindLevelLanguage(c.code);
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->ToUpper(c.lower), c.upper);
    }
    EXPECT_TRUE(FindLevelLanguage("TR")->IsUpperLetter("İ"));
    EXPECT_FALSE(FindLevelLanguage("DE")->IsUpperLetter("ß"));
    // The lookup is case-sensitive, and an unknown code gives null.
    EXPECT_EQ(FindLevelLanguage("en"), nullptr);
}

}  // namespace
