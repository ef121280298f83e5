#pragma once
// Checks a level set before it is shipped or trusted. Every fault found is one refusal that names the level (its
// position in the list, counted from 1, and its "i") and the rule it breaks; a set is sound when there are none.
//
// The rules, per level:
//   i           "i" is the level's position (1, 2, 3, ... in list order)
//   di          "di" reads as rows, a lower-case x and columns
//   size        rows and columns are one of the playable board sizes (PlayableBoardSizes: multiples of 3)
//   da          "da" has as many letter rows as "di" says, each with as many characters as it has columns
//   alphabet    every character is "." or an upper-case letter of the set's language
//   word        every run of two or more letters, across and down, is a word of the language's list (checked only
//               when a word list is given: the tools and tests have one, the game does not)
//   ope         the pieces on the board at the start: integers, in range, each once
//   de, de1     the full-deck and two-row orders: integers, in range, each once, no piece from "ope", and every
//               other ("movable") piece present
//   de first row  no row of "de" longer than its first
//   blank piece   no movable piece is all blank squares
//   duplicate piece  no two movable pieces have the same nine characters (the win is judged by which piece lies
//               in which cell, so two equal pieces could look solved and still not count)
// A text that is not a level set at all (no "ls" list) gives one refusal with rule "file" and level 0.
//
//   auto refusals = ValidateLevelSetText(text, *FindLevelLanguage("EN"), &words);
//   for (const auto& r : refusals) log(r.Text());   // "level 3 (i 3): de: piece 5 is missing"

#include <string>
#include <string_view>
#include <vector>

#include "_Game/Levels/Level.h"
#include "_Game/Levels/LevelLanguage.h"

namespace Lexaline::Levels {

enum class LevelRule {
    File,
    Index,
    BoardDimension,
    BoardSize,
    BoardData,
    Alphabet,
    Word,
    OpenedPieces,
    DeckLayout,
    DeckLayout2Row,
    DeckFirstRow,
    BlankPiece,
    DuplicatePiece,
};

// The rule's name as refusals give it ("i", "di", "size", "da", "alphabet", "word", "ope", "de", "de1", ...).
std::string_view RuleName(LevelRule rule);

struct LevelRefusal {
    int position = 0;  // in the list, from 1; 0 for the file as a whole
    int index = 0;     // the level's "i"
    LevelRule rule = LevelRule::File;
    std::string detail;

    // "level <position> (i <index>): <rule>: <detail>", or "file: <detail>".
    std::string Text() const;
};

// `words` may be null: then the word rule is not checked.
std::vector<LevelRefusal> ValidateLevel(const LevelsContracts::Level& level, int position,
                                        const LevelLanguage& language, const WordList* words);
std::vector<LevelRefusal> ValidateLevelCollection(const LevelsContracts::LevelCollection& collection,
                                                  const LevelLanguage& language, const WordList* words);
// Reads the text with the SDK's JSON reader, then validates it.
std::vector<LevelRefusal> ValidateLevelSetText(std::string_view text, const LevelLanguage& language,
                                               const WordList* words);

}  // namespace Lexaline::Levels
