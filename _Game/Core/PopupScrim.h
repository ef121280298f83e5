#pragma once
// The colour of every popup's full-screen background: clear on the placeholder meta place (index 0), black at 60 %
// opacity on any other place, negative indices included. Main thread.

#include "Engine/Core/Math.h"

namespace Lexaline::Core {

class PopupScrim {
public:
    static constexpr int DefaultPlaceIndex = 0;
    static constexpr float MainMenuOpacity = 0.6f;
    static constexpr Engine::Color DefaultColor{0, 0, 0, 0};
    static constexpr Engine::Color MainMenuColor{0, 0, 0, MainMenuOpacity};

    // For the current meta place.
    static Engine::Color Resolve();
};

}  // namespace Lexaline::Core
