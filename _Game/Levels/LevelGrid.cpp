/*
 * Turns level text into sizes, characters, letter rows and indices, reporting unreadable numbers
 * as an empty optional. ParseDigits is the one number reader, under both the board size and the
 * piece index. Characters are measured by SequenceLength and CharacterLength, on which
 * SplitCharacters and then SplitBoardData build; PieceTexts takes the resulting rows.
 */
#include "_Game/Levels/LevelGrid.h"

#include <algorithm>
#include <charconv>

namespace Lexaline::Levels {

bool IsPlayableBoardSize(BoardSize size) {
    return std::find(PlayableBoardSizes.begin(), PlayableBoardSizes.end(), size) != PlayableBoardSizes.end();
}

namespace {

std::optional<int> ParseDigits(std::string_view text) {
    // Checked up front because from_chars would accept a leading minus and stop quietly at the
    // first other character.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches overflow: "2147483648" does not fit an int and gives none.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t SequenceLength(std::string_view text) {
    // The text must not be empty. The unsigned cast keeps bytes above 0x7F from turning negative
    // before the shifts.
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte's top bits give the length: "Ş" starts with 0xC5, whose top three bits are
    // 110, so it takes two bytes. A continuation byte matches no case and gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) >> 6) != 0x2) return 0;
    }
    return length;
}

}  // namespace

std::optional<BoardSize> ParseBoardDimension(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto rows = ParseDigits(text.substr(0, x));
    // Only the first x separates, so in "9x6x1" the columns text is "6x1", which is not all
    // digits.
    auto columns = ParseDigits(text.substr(x + 1));
    if (!rows || !columns) return std::nullopt;
    return BoardSize{*rows, *columns};
}

// The minimum of 1 keeps every loop that strips characters moving forward; a length of 0 would
// never end.
std::size_t CharacterLength(std::string_view text) { return std::max<std::size_t>(1, SequenceLength(text)); }

std::vector<std::string> SplitCharacters(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        out.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

LetterRows SplitBoardData(std::string_view boardData) {
    LetterRows rows;
    std::size_t start = 0;
    while (true) {
        const auto bar = boardData.find('|', start);
        // Rows may be empty: "AB|" gives two rows, the second without characters, and an empty
        // text gives one empty row.
        rows.push_back(SplitCharacters(boardData.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return rows;
}

std::vector<std::string> PieceTexts(const LetterRows& rows, BoardSize size) {
    std::vector<std::string> texts;
    const int pieceRows = size.rows / 3;
    const int pieceColumns = size.columns / 3;
    // For a 9x6 board, pieceRows is 3, so piece 4 has top 3 * (4 % 3) = 3 and left 3 * (4 / 3) =
    // 3. With fewer than 3 rows the count is 0 and the loop body, with its division, is not
    // reached. The rows are indexed unchecked.
    for (int k = 0; k < pieceRows * pieceColumns; ++k) {
        const int top = 3 * (k % pieceRows);
        const int left = 3 * (k / pieceRows);
        std::string text;
        for (int r = top; r < top + 3; ++r) {
            for (int c = left; c < left + 3; ++c) text += rows[r][c];
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

// The parts are views into the given text, which must outlive them. Empty parts are kept: "1,,2"
// gives three.
std::vector<std::string_view> SplitList(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

std::optional<int> ParseIndex(std::string_view part) {
    const bool negative = !part.empty() && part[0] == '-';
    auto value = ParseDigits(negative ? part.substr(1) : part);
    if (!value) return std::nullopt;
    // Negating cannot overflow, since the digits already fit an int. For the same reason
    // "-2147483648" gives none.
    return negative ? -*value : *value;
}

}  // namespace Lexaline::Levels
