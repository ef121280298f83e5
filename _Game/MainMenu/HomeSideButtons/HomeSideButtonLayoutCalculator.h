#pragma once
// The stack layout of the home side buttons as a pure function: the visible items sorted by priority (ascending),
// equal priorities by id in ordinal (byte) order, the i-th of them (from 0) placed at basePosition + itemOffset * i.
// Hidden items get no result (their buttons keep the place they had); an empty list gives an empty result.

#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Lexaline::MainMenu::HomeSideButtons {

class HomeSideButtonLayoutCalculator {
public:
    struct Item {
        std::string Id;
        int Priority = 0;
        bool Visible = false;
    };
    struct Result {
        std::string Id;
        Engine::Vector2 Position;
    };

    static std::vector<Result> CalculatePositions(const std::vector<Item>& items, Engine::Vector2 basePosition,
                                                  Engine::Vector2 itemOffset);
};

}  // namespace Lexaline::MainMenu::HomeSideButtons
