/*
 * Maps quest and reward kinds to string literals, so the returned views never dangle; the records
 * cast raw configuration ints to these enums unchecked, so an unknown number can arrive and then
 * falls past the switch.
 */
#include "_Game/DailyQuestContracts/DailyQuestContracts.h"

namespace Lexaline::DailyQuest::Contracts {

std::string_view QuestTypeName(QuestType type) {
    switch (type) {
        case QuestType::LevelsPassed: return "LevelsPassed";
        case QuestType::BlackSquares: return "BlackSquares";
        case QuestType::HintsUsed: return "HintsUsed";
        case QuestType::CoinsEarned: return "CoinsEarned";
        case QuestType::None: break;
    }
    return "None";
}

std::string_view CollectibleTypeLowerName(CollectibleType type) {
    switch (type) {
        case CollectibleType::Hint: return "hint";
        case CollectibleType::Coin: return "coin";
        case CollectibleType::None: break;
    }
    return "none";
}

}  // namespace Lexaline::DailyQuest::Contracts
