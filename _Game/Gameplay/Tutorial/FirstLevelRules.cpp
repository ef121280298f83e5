/*
 * Tests the progress count first, then the level, so an experienced player is refused without a
 * lookup.
 */
#include "_Game/Gameplay/Tutorial/FirstLevelRules.h"

#include "Tamber/UserData/UserData.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Lexaline::Gameplay::Tutorial {

bool PlaysFirstLevelRules(Kovrin::Quillon::ServiceLocator::Context& context) {
    if (Kovrin::Tamber::Core::UserData::GetProgress() > FirstLevelRulesProgressLimit) return false;
    const auto* levels = context.Resolve<Player::IPlayerLevelDataProvider>(nullptr, std::nullopt, false);
    // With no level record, a count of 1 gives true.
    return !levels || levels->CurrentLevelIndex() == FirstLevelIndex;
}

}  // namespace Lexaline::Gameplay::Tutorial
