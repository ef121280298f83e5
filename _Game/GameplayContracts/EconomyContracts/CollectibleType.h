#pragma once
// What a reward pays.

namespace Lexaline::GameplayContracts::Economy {

enum class CollectibleType : int { None = 0, Hint = 1, Coin = 2 };

}  // namespace Lexaline::GameplayContracts::Economy
