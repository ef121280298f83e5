#pragma once
// The arithmetic behind the home screen's meta-progress bar, free of views so it can be checked on its own.
//
// ComputeMetaProgressSetup takes the player's next level L (so L - 1 levels are completed) and the meta places: the
// first locked place i (from 1 up) gives the share of the way from place i - 1 to place i, the levels left to it, the
// first-card flag (i is the start place of story 1) and the colour index i - 1 (the most recently unlocked place).
// With every place reached the bar is full, nothing is left, and the colours are those of the last place.
// MetaProgressRemainingText picks the all-collected, first-card or plain text, puts the count in every "<number>" and
// says "level" for a single one. Pure functions apart from the localisation lookup.

#include <string>

#include "_Game/MetaContracts/IMetaPlaceProvider.h"

namespace Lexaline::MainMenu::UI::MetaProgress {

inline constexpr const char* AllCollectedKey = "lexaline_meta_all_collected";
inline constexpr const char* FirstCardLevelsLeftKey = "lexaline_meta_first_card_levels_left";
inline constexpr const char* LevelsLeftKey = "lexaline_meta_levels_left";

struct MetaProgressSetup {
    float progress = 0;
    int remainingLevels = 0;
    bool isFirstCard = false;
    bool isCompleted = false;
    int colorPlaceIndex = 0;
    friend bool operator==(const MetaProgressSetup&, const MetaProgressSetup&) = default;
};

MetaProgressSetup ComputeMetaProgressSetup(const MetaContracts::IMetaPlaceProvider& places, int currentLevelIndex);

// The remaining-levels text from the localised templates (all-collected, first-card, plain).
std::string MetaProgressRemainingText(int remainingLevels, bool isFirstCard, bool isCompleted);

}  // namespace Lexaline::MainMenu::UI::MetaProgress
