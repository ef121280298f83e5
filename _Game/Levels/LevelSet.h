#pragma once
// One level set read for play: the file's levels as the SDK's JSON reader gives them, each checked by the validator
// when the set is read. A level that cannot be played (its size unreadable or without a layout, its letters not
// filling the board, its piece lists out of range, two movable pieces alike) is skipped with a warning naming the
// rule; the others play. Look-ups go through a map from "i" to the first playable entry, so none searches the list.
//
// A look-up honours the file's order: the entry at position i - 1 when it has index i, else the first playable entry
// with that index. Indices below 1 or above the number of entries in the file are out of bounds.
//
//   std::string error;
//   auto set = LevelSet::Read("EN_LevelCollection_5", text, error);   // none: `error` says why
//   const Level* level = set->Find(12, lookup);

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "_Game/Levels/Level.h"
#include "_Game/Levels/LevelGrid.h"

namespace Lexaline::Levels {

class LevelSet {
public:
    enum class Lookup { Found, OutOfBounds, NotFound };

    // None when the text does not parse (`error` holds the reader's message) or has no level list (`error` empty).
    // An empty list is a set without levels.
    static std::optional<LevelSet> Read(std::string_view name, std::string_view text, std::string& error);

    const LevelsContracts::Level* Find(int levelIndex, Lookup& lookup) const;
    // The size of a level Find answered.
    BoardSize SizeOf(const LevelsContracts::Level& level) const;

    int FirstLevelIndexWithBoardSize(int minRows) const;
    // The "i" of the last playable entry; 0 when there is none.
    int MaximumLevelIndex() const;
    int PlayableCount() const { return static_cast<int>(_byIndex.size()); }
    int SkippedCount() const { return _skipped; }
    int ListedCount() const { return static_cast<int>(_levels.size()); }

private:
    std::vector<LevelsContracts::Level> _levels;
    std::vector<std::optional<BoardSize>> _sizes;  // none for a skipped entry
    std::unordered_map<int, std::size_t> _byIndex;
    int _skipped = 0;
};

}  // namespace Lexaline::Levels
