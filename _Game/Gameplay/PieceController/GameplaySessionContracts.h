#pragma once
// What the pieces controller needs of the gameplay session: the level timer, which stores its seconds with every
// save of the positions, and the gameplay info banner, which shows a short message.

#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/GameplayContracts/IGameplayTimer.h"

namespace Lexaline::Gameplay {

using GameplayContracts::IGameplayTimer;
using IGameplayInfoBanner = Feedback::GameplayInfo::IGameplayInfo;

}  // namespace Lexaline::Gameplay
