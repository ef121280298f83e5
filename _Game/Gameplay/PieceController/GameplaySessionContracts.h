#pragma once
// What the pieces controller needs of the gameplay session (built later; a stand-in serves it now): the level timer,
// which stores its seconds with every save of the positions, and the gameplay info banner, which shows a short
// message.

#include <string>

#include "_Game/Gameplay/Piece/Piece.h"

namespace Lexaline::Gameplay {

class IGameplayTimer {
public:
    virtual ~IGameplayTimer() = default;
    // Stores the elapsed seconds under "GameplayTimerSecondsData" in "InLevelData".
    virtual void Save() = 0;
};

class IGameplayInfoBanner {
public:
    virtual ~IGameplayInfoBanner() = default;
    virtual void OpenWithCustomMessage(const std::string& message, InfoSize size, InfoType type,
                                       float displayDuration) = 0;
};

}  // namespace Lexaline::Gameplay
