#pragma once
// The offline-play penalty's level, from None to Black (Tamber/Penalty/PenaltyManager.h tells how it is reached).
// It lives here, beside the safe strip that shows its looks, because the bottom area stands below the penalty
// module: the strip names the level through PenaltyLink.h without including the module above it.

namespace Kovrin::Tamber::Tools {

enum class Penalty : int { None = 0, Green = 1, Yellow = 2, Red = 3, Black = 4 };

}  // namespace Kovrin::Tamber::Tools
