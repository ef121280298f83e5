/*
 * Checks levels against the rules and returns the breaches as refusals, in the order they are
 * found. A text is parsed into a collection, the collection is walked level by level, and each
 * level gets one LevelCheck that appends to the result list. The board size has to be readable and
 * playable first, since letters, words and piece numbers are all measured against it. Faults in
 * the letters do not stop the check of the piece lists, so one pass can report several faults.
 */
#include "_Game/Levels/LevelValidator.h"

#include <map>
#include <set>

#include "_Game/Levels/LevelGrid.h"

namespace Lexaline::Levels {

using LevelsContracts::Level;
using LevelsContracts::LevelCollection;

std::string_view RuleName(LevelRule rule) {
    switch (rule) {
        case LevelRule::File: return "file";
        case LevelRule::Index: return "i";
        case LevelRule::BoardDimension: return "di";
        case LevelRule::BoardSize: return "size";
        case LevelRule::BoardData: return "da";
        case LevelRule::Alphabet: return "alphabet";
        case LevelRule::Word: return "word";
        case LevelRule::OpenedPieces: return "ope";
        case LevelRule::DeckLayout: return "de";
        case LevelRule::DeckLayout2Row: return "de1";
        case LevelRule::DeckFirstRow: return "de first row";
        case LevelRule::BlankPiece: return "blank piece";
        case LevelRule::DuplicatePiece: return "duplicate piece";
    }
    return "?";
}

// Position 0 stands for the whole file and drops both the level and the rule name, so a missing
// list reads: file: no level list ("ls").
std::string LevelRefusal::Text() const {
    std::string head = position == 0 ? std::string("file")
                                     : "level " + std::to_string(position) + " (i " + std::to_string(index) + ")";
    if (position != 0) head += ": " + std::string(RuleName(rule));
    return head + ": " + detail;
}

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Ties the refusals of one level to its position and index. It keeps references to the level and
// to the result list, so both must outlive it.
class LevelCheck {
public:
    LevelCheck(const Level& level, int position, std::vector<LevelRefusal>& out)
        : _level(level), _position(position), _out(out) {}

    void Refuse(LevelRule rule, std::string detail) {
        _out.push_back({_position, _level._index, rule, std::move(detail)});
    }

    // The indices of a list of rows: each part an integer in 0..count-1, listed once, not among `opened` (when
    // given); with `opened` given, every piece not opened must be present. Returns which pieces were listed.
    std::vector<bool> IndexRows(LevelRule rule, const std::vector<std::vector<std::string_view>>& rows, int count,
                                const std::vector<bool>* opened) {
        // With count 4, piece 3 opened and the rows 0,1 and 1,5, the second 1 is refused as listed
        // twice, 5 as outside 0..3 and piece 2 as missing; piece 3 is not asked for.
        std::vector<bool> listed(count, false);
        for (const auto& row : rows) {
            for (auto part : row) {
                // The range test has to come before the reads of listed and opened, which take the
                // index unchecked.
                auto index = ParseIndex(part);
                if (!index) {
                    Refuse(rule, Quoted(part) + " is not a piece index");
                } else if (*index < 0 || *index >= count) {
                    Refuse(rule, "piece " + std::to_string(*index) + " is out of range 0.." + std::to_string(count - 1));
                } else if (listed[*index]) {
                    Refuse(rule, "piece " + std::to_string(*index) + " is listed twice");
                } else if (opened && (*opened)[*index]) {
                    // Marked although refused, so a second mention is reported as listed twice.
                    listed[*index] = true;
                    Refuse(rule, "piece " + std::to_string(*index) + " is on the board at the start");
                } else {
                    listed[*index] = true;
                }
            }
        }
        if (opened) {
            for (int k = 0; k < count; ++k) {
                if (!listed[k] && !(*opened)[k]) Refuse(rule, "piece " + std::to_string(k) + " is missing");
            }
        }
        return listed;
    }

private:
    const Level& _level;
    int _position;
    std::vector<LevelRefusal>& _out;
};

// The parts are views into the text passed in, so that text must outlive the rows. The layout
// 3,1;0 gives one row of two parts and one row of a single part.
std::vector<std::vector<std::string_view>> LayoutRows(std::string_view text) {
    std::vector<std::vector<std::string_view>> rows;
    for (auto row : SplitList(text, ';')) rows.push_back(SplitList(row, ','));
    return rows;
}

// Every run of two or more letters across and down that is written in the language's letters and is not a word.
void CheckWords(LevelCheck& check, const LetterRows& rows, BoardSize size, const LevelLanguage& language,
                const WordList& words) {
    // Walks one line of the board; close ends the current run at a blank or at the edge. In C A T
    // . . A the run CAT is looked up at the first blank, the second blank closes an empty run, and
    // the lone A is too short to be checked.
    auto scan = [&](bool across, int line, int length) {
        std::string run;
        int letters = 0;
        bool clean = true;
        auto close = [&] {
            // letters counts squares, not the length of run, because a square holds a string that
            // may be longer than one char. A run with a foreign letter is left out, as the
            // alphabet rule already refuses that letter.
            if (letters >= 2 && clean && !words.Contains(run)) {
                check.Refuse(LevelRule::Word, Quoted(run) + " (" + (across ? "across, row " : "down, column ") +
                                                  std::to_string(line) + ") is not in the " + language.Code() +
                                                  " word list");
            }
            run.clear();
            letters = 0;
            clean = true;
        };
        for (int i = 0; i < length; ++i) {
            const std::string& ch = across ? rows[line][i] : rows[i][line];
            if (ch == ".") {
                close();
                continue;
            }
            run += ch;
            ++letters;
            clean = clean && language.IsUpperLetter(ch);
        }
        // A run that reaches the edge has no blank after it, so it is closed here.
        close();
    };
    for (int r = 0; r < size.rows; ++r) scan(true, r, size.columns);
    for (int c = 0; c < size.columns; ++c) scan(false, c, size.rows);
}

// Checks the piece lists first, then compares the pieces themselves. rows is null when the letters
// do not fill the board; the lists need only the piece count and are checked all the same.
void CheckPieces(LevelCheck& check, const Level& level, const LetterRows* rows, BoardSize size) {
    // A piece covers 3 by 3 squares, so a board of 9 rows and 6 columns has 3 * 2 = 6 pieces,
    // numbered 0 to 5.
    const int count = (size.rows / 3) * (size.columns / 3);
    // With no opened set passed in, pieces absent from this list are not reported missing; they
    // are the movable ones.
    std::vector<bool> opened =
        check.IndexRows(LevelRule::OpenedPieces, {SplitList(level._initiallyOpenedPieces, ',')}, count, nullptr);

    const auto deck = LayoutRows(level._deckLayout);
    check.IndexRows(LevelRule::DeckLayout, deck, count, &opened);
    for (std::size_t r = 1; r < deck.size(); ++r) {
        if (deck[r].size() > deck[0].size()) {
            check.Refuse(LevelRule::DeckFirstRow, "row " + std::to_string(r) + " has " +
                                                      std::to_string(deck[r].size()) + " pieces, row 0 only " +
                                                      std::to_string(deck[0].size()));
        }
    }
    check.IndexRows(LevelRule::DeckLayout2Row, LayoutRows(level._deckLayout2Row), count, &opened);

    if (!rows) return;
    const auto texts = PieceTexts(*rows, size);
    const std::string blank(9, '.');
    std::map<std::string, int> first;
    for (int k = 0; k < count; ++k) {
        if (opened[k]) continue;
        if (texts[k] == blank) {
            check.Refuse(LevelRule::BlankPiece, "piece " + std::to_string(k) + " is blank");
            continue;
        }
        // emplace keeps the first piece with a given text, so if pieces 1, 4 and 6 are alike the
        // refusals pair 1 with 4 and 1 with 6.
        auto [at, added] = first.emplace(texts[k], k);
        if (!added) {
            check.Refuse(LevelRule::DuplicatePiece, "pieces " + std::to_string(at->second) + " and " +
                                                        std::to_string(k) + " are both " + Quoted(texts[k]));
        }
    }
}

}  // namespace

std::vector<LevelRefusal> ValidateLevel(const Level& level, int position, const LevelLanguage& language,
                                        const WordList* words) {
    std::vector<LevelRefusal> out;
    LevelCheck check(level, position, out);
    if (level._index != position) {
        check.Refuse(LevelRule::Index, "i is " + std::to_string(level._index) + ", expected " +
                                           std::to_string(position));
    }
    auto size = ParseBoardDimension(level._boardDimension);
    // Without a usable size there is nothing to measure letters or pieces against, so a level
    // refused here or for its board size is checked no further.
    if (!size) {
        check.Refuse(LevelRule::BoardDimension, Quoted(level._boardDimension) + " is not rows x columns");
        return out;
    }
    if (!IsPlayableBoardSize(*size)) {
        check.Refuse(LevelRule::BoardSize, level._boardDimension + " is not a playable board size");
        return out;
    }

    const LetterRows rows = SplitBoardData(level._boardData);
    // Stays true only while the letters form a full grid of the stated size, which CheckWords
    // needs because it indexes rows and columns without testing their length.
    bool complete = true;
    if (static_cast<int>(rows.size()) != size->rows) {
        complete = false;
        check.Refuse(LevelRule::BoardData, std::to_string(rows.size()) + " letter rows, di says " +
                                               std::to_string(size->rows));
    }
    std::set<std::string> foreign;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (static_cast<int>(rows[r].size()) != size->columns) {
            complete = false;
            check.Refuse(LevelRule::BoardData, "row " + std::to_string(r) + " has " + std::to_string(rows[r].size()) +
                                                   " characters, di says " + std::to_string(size->columns));
        }
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& ch = rows[r][c];
            // insert tells whether the character is new, so a foreign one is reported once per
            // level, at its first square in reading order.
            if (ch != "." && !language.IsUpperLetter(ch) && foreign.insert(ch).second) {
                check.Refuse(LevelRule::Alphabet, "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " +
                                                      Quoted(ch) + " is not an upper-case letter of " +
                                                      language.Code());
            }
        }
    }
    if (complete && words) CheckWords(check, rows, *size, language, *words);
    CheckPieces(check, level, complete ? &rows : nullptr, *size);
    return out;
}

std::vector<LevelRefusal> ValidateLevelCollection(const LevelCollection& collection, const LevelLanguage& language,
                                                  const WordList* words) {
    // A missing list is a fault of the file, while an empty list gives no refusals.
    if (!collection._levels) return {{0, 0, LevelRule::File, "no level list (\"ls\")"}};
    std::vector<LevelRefusal> out;
    int position = 0;
    for (const auto& level : *collection._levels) {
        auto refusals = ValidateLevel(level, ++position, language, words);
        out.insert(out.end(), std::make_move_iterator(refusals.begin()), std::make_move_iterator(refusals.end()));
    }
    return out;
}

std::vector<LevelRefusal> ValidateLevelSetText(std::string_view text, const LevelLanguage& language,
                                               const WordList* words) {
    LevelCollection collection;
    // A reader failure becomes a refusal with position 0, so callers handle one kind of answer for
    // bad text and bad levels.
    try {
        collection = Kovrin::Tamber::Tools::TamberJson::Deserialize<LevelCollection>(text);
    } catch (const std::exception& e) {
        return {{0, 0, LevelRule::File, std::string("not readable: ") + e.what()}};
    }
    return ValidateLevelCollection(collection, language, words);
}

}  // namespace Lexaline::Levels
