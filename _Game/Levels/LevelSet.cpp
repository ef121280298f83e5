/*
 * Turns the text of a level collection into a set ready for play and answers queries on it.
 * Reading parses the text, validates each level and fills two side tables: sizes kept in step with
 * the level list, and a map from index to position. A skipped level stays in the list without a
 * size, so positions still match the file and an empty size marks an entry that look-ups must pass
 * over.
 */
#include "_Game/Levels/LevelSet.h"

#include <exception>

#include "_Game/Levels/LevelValidator.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Levels {

namespace {

using LevelsContracts::Level;

// The refusals that make a level unplayable. The others (order of "i", letters outside the alphabet, the deck's
// first row, a single blank piece) leave a level that plays.
bool BlocksPlay(LevelRule rule) {
    switch (rule) {
        case LevelRule::BoardDimension:
        case LevelRule::BoardSize:
        case LevelRule::BoardData:
        case LevelRule::OpenedPieces:
        case LevelRule::DeckLayout:
        case LevelRule::DeckLayout2Row:
        case LevelRule::DuplicatePiece:
            return true;
        default:
            return false;
    }
}

// The first two characters of the set name choose the alphabet, so "EN_LevelCollection_5" gives
// "EN". An unknown prefix falls back to "EN", which must therefore stay in the language table.
const LevelLanguage& LanguageOfSet(std::string_view name) {
    const LevelLanguage* language = FindLevelLanguage(name.substr(0, 2));
    return language ? *language : *FindLevelLanguage("EN");
}

}  // namespace

std::optional<LevelSet> LevelSet::Read(std::string_view name, std::string_view text, std::string& error) {
    error.clear();
    LevelsContracts::LevelCollection collection;
    try {
        collection = Kovrin::Tamber::Tools::TamberJson::Deserialize<LevelsContracts::LevelCollection>(text);
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
    if (!collection._levels) return std::nullopt;

    LevelSet set;
    set._levels = std::move(*collection._levels);
    set._sizes.resize(set._levels.size());
    const LevelLanguage& language = LanguageOfSet(name);
    for (std::size_t position = 0; position < set._levels.size(); ++position) {
        const Level& level = set._levels[position];
        const LevelRefusal* blocking = nullptr;
        const auto refusals = ValidateLevel(level, static_cast<int>(position) + 1, language, nullptr);
        for (const LevelRefusal& refusal : refusals) {
            if (BlocksPlay(refusal.rule)) {
                blocking = &refusal;
                break;
            }
        }
        if (blocking) {
            ++set._skipped;
            Utilities::MyLog::LogWarning("Level collection " + std::string(name) + ": skipped " + blocking->Text());
            continue;
        }
        set._sizes[position] = level.GetBoardDimension();
        // try_emplace leaves an existing key alone, so the first playable entry keeps a repeated
        // index.
        set._byIndex.try_emplace(level._index, position);
    }
    return set;
}

const LevelsContracts::Level* LevelSet::Find(int levelIndex, Lookup& lookup) const {
    if (levelIndex < 1 || levelIndex > ListedCount()) {
        lookup = Lookup::OutOfBounds;
        return nullptr;
    }
    const auto position = static_cast<std::size_t>(levelIndex - 1);
    // If the first two entries are playable and both have index 2, Find(2) gives the second, which
    // sits at position 1; the map would give the first.
    if (_sizes[position] && _levels[position]._index == levelIndex) {
        lookup = Lookup::Found;
        return &_levels[position];
    }
    const auto entry = _byIndex.find(levelIndex);
    if (entry == _byIndex.end()) {
        lookup = Lookup::NotFound;
        return nullptr;
    }
    lookup = Lookup::Found;
    return &_levels[entry->second];
}

// The level must be a reference into this set's own list, as Find returns, because its position is
// worked out from its address.
BoardSize LevelSet::SizeOf(const LevelsContracts::Level& level) const {
    const auto position = static_cast<std::size_t>(&level - _levels.data());
    return position < _sizes.size() && _sizes[position] ? *_sizes[position] : level.GetBoardDimension();
}

// Takes the first match in list order, not the smallest: with boards 6x6, 9x6, 12x12 and 9x9, a
// minimum of 9 gives the index of the 12x12 level.
int LevelSet::FirstLevelIndexWithBoardSize(int minRows) const {
    for (std::size_t position = 0; position < _levels.size(); ++position) {
        const auto& size = _sizes[position];
        if (size && size->rows == size->columns && size->rows >= minRows) return _levels[position]._index;
    }
    return -1;
}

int LevelSet::MaximumLevelIndex() const {
    // The test compares before the decrement, so the body sees size - 1 down to 0 and an empty
    // list never enters it.
    for (std::size_t position = _levels.size(); position-- > 0;) {
        if (_sizes[position]) return _levels[position]._index;
    }
    return 0;
}

}  // namespace Lexaline::Levels
