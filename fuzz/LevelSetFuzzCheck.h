#pragma once
// One input of the level-set fuzz target, also replayed by the regular tests over the checked-in corpus. Returns an
// empty text when every property holds, else what failed.
//
// Properties: reading a set never throws or crashes, whatever the text; every level the read set answers by index
// has a readable size of 1..15 letters a side, one nine-character text per 3x3 piece of its board, and opened pieces
// that lie on the board; the set's summary questions answer without failing.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "_Game/Levels/LevelGrid.h"
#include "_Game/Levels/LevelSet.h"

namespace LevelSetFuzz {

inline std::string CheckLevelSetInput(const std::uint8_t* data, std::size_t size) {
    using Lexaline::Levels::LevelSet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::string error;
        const auto set = LevelSet::Read("EN_Fuzz", text, error);
        if (!set) return {};
        (void)set->MaximumLevelIndex();
        (void)set->FirstLevelIndexWithBoardSize(9);
        for (int index = 1; index <= set->ListedCount(); ++index) {
            LevelSet::Lookup lookup{};
            const auto* level = set->Find(index, lookup);
            if (!level) continue;
            const auto board = set->SizeOf(*level);
            if (board.rows < 1 || board.rows > 15 || board.columns < 1 || board.columns > 15) {
                return "level " + std::to_string(index) + ": size out of range";
            }
            const auto pieces = level->GetPieces();
            const std::size_t expected = static_cast<std::size_t>(board.rows / 3) * (board.columns / 3);
            if (pieces.size() != expected) return "level " + std::to_string(index) + ": piece count";
            for (const std::string& piece : pieces) {
                if (Lexaline::Levels::SplitCharacters(piece).size() != 9) {
                    return "level " + std::to_string(index) + ": a piece without nine characters";
                }
            }
            for (const int opened : level->GetInitiallyOpenedPieces()) {
                if (opened < 0 || static_cast<std::size_t>(opened) >= expected) {
                    return "level " + std::to_string(index) + ": opened piece off the board";
                }
            }
        }
    } catch (const std::exception& failure) {
        return std::string("escaped: ") + failure.what();
    } catch (...) {
        return "escaped: a non-standard exception";
    }
    return {};
}

}  // namespace LevelSetFuzz
