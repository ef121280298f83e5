/*
 * Turns the player's level and the place list into the values the strip shows, and those values
 * into its text. Both functions deal with completion first, as no next place is left to count
 * towards.
 */
#include "_Game/MainMenu/MetaProgress/MetaProgressSetup.h"

#include <algorithm>

#include "_Game/Core/LocalizationController.h"
#include "_Game/Utilities/StringUtility.h"

namespace Lexaline::MainMenu::UI::MetaProgress {

MetaProgressSetup ComputeMetaProgressSetup(const MetaContracts::IMetaPlaceProvider& places, int currentLevelIndex) {
    const int completed = currentLevelIndex - 1;
    const int locked = places.FindFirstLockedPlaceIndexForCompletedLevels(completed);
    MetaProgressSetup setup;
    // A negative index means no place is locked; remainingLevels and isFirstCard then keep their
    // defaults of 0 and false.
    if (locked < 0) {
        setup.progress = 1;
        setup.isCompleted = true;
        setup.colorPlaceIndex = std::max(0, places.PlaceCount() - 1);
        return setup;
    }
    setup.progress = places.CalculateProgressForCompletedLevels(completed);
    // For level 13, completed is 12; if locked place 3 requires 20 levels, 8 remain and the colour
    // index is 2.
    setup.remainingLevels = std::max(0, places.GetPlace(locked).RequiredLevelCount - completed);
    setup.isFirstCard = locked == places.GetStoryStartPlaceIndex(1);
    setup.colorPlaceIndex = std::max(0, locked - 1);
    return setup;
}

std::string MetaProgressRemainingText(int remainingLevels, bool isFirstCard, bool isCompleted) {
    using Core::LocalizationController;
    if (isCompleted) return LocalizationController::GetLocalizedText(AllCollectedKey);
    std::string text = LocalizationController::GetLocalizedText(isFirstCard ? FirstCardLevelsLeftKey : LevelsLeftKey);
    const std::string number = std::to_string(remainingLevels);
    // The search resumes behind the inserted digits; 8 is the placeholder's length.
    for (std::size_t at = text.find("<number>"); at != std::string::npos; at = text.find("<number>", at + number.size())) {
        text.replace(at, 8, number);
    }
    return Utilities::StringUtility::ApplyLevelPluralization(text, remainingLevels);
}

}  // namespace Lexaline::MainMenu::UI::MetaProgress
