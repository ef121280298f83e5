#pragma once
// The deck layout the player gets, kept as the integer engine preference "DeckType". A missing entry reads as the
// full deck; a stored value that is not a deck type (0, 2, 5, ...) reads as the static deck. Nothing is cached: every
// call reads the preference again, so a change takes effect at the next gameplay scene. Main thread.
//
//   if (DeckTypeController::GetDeckType() == DeckType::Full) ...
//   DeckTypeController::SetDeckType(DeckType::Scrollable);

#include <cstdint>

namespace Lexaline::Common {

enum class DeckType : std::int32_t { Full = 1, Static = 3, Scrollable = 4 };

class DeckTypeController {
public:
    static constexpr const char* SAVE_KEY = "DeckType";

    static DeckType GetDeckType();
    static void SetDeckType(DeckType deckType);
};

}  // namespace Lexaline::Common
