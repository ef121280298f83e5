/*
 * Reads the record into memory once with Load and works on that copy, so Load must precede Mark,
 * whose save would otherwise replace the levels stored earlier.
 */
#include "_Game/MainMenu/OfferBar/ShownLevels.h"

#include <algorithm>

#include "_Game/Core/PersistentDataService.h"

namespace Lexaline::MainMenu::OfferBar {

void ShownLevels::Load() {
    _record = Economy::EconomySupport::ReadRecord<ShownLevelsRecord>(_saveKey, Core::PersistentDataService::DefaultDomain);
}

bool ShownLevels::Contains(int level) const {
    return std::find(_record._shownLevels.begin(), _record._shownLevels.end(), level) != _record._shownLevels.end();
}

void ShownLevels::Mark(int level) {
    // With 5 already listed, Mark(5) returns without writing.
    if (Contains(level)) return;
    _record._shownLevels.push_back(level);
    Core::PersistentDataService::SaveData(_saveKey, _record);
}

}  // namespace Lexaline::MainMenu::OfferBar
