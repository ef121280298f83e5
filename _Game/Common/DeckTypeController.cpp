/*
 * Reads and writes one integer preference, checking the value when it is read and not when it is
 * written.
 */
#include "_Game/Common/DeckTypeController.h"

#include "Engine/Runtime/PlayerPrefs.h"

namespace Lexaline::Common {

DeckType DeckTypeController::GetDeckType() {
    const std::int32_t stored = Engine::PlayerPrefs::GetInt(SAVE_KEY, static_cast<std::int32_t>(DeckType::Full));
    // DeckType has a fixed underlying type, so any stored integer can be cast before it is
    // checked.
    switch (static_cast<DeckType>(stored)) {
        case DeckType::Full:
        case DeckType::Static:
        case DeckType::Scrollable:
            return static_cast<DeckType>(stored);
    }
    return DeckType::Static;
}

void DeckTypeController::SetDeckType(DeckType deckType) {
    Engine::PlayerPrefs::SetInt(SAVE_KEY, static_cast<std::int32_t>(deckType));
}

}  // namespace Lexaline::Common
