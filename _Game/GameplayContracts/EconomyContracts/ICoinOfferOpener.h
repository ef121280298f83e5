#pragma once
// Opens the coin shop. Each scene that shows a coin bar binds one opener: the coin-offer feature of that scene, or a
// stand-in until it exists. `onCloseReturn` runs when the shop closes; it may be empty. Main thread.

#include "Engine/Core/Callback.h"

namespace Lexaline::GameplayContracts::Economy {

// Where the shop was opened from.
enum class CoinOfferContext : int {
    MainMenu = 0,
    Gameplay = 1,
};

class ICoinOfferOpener {
public:
    virtual ~ICoinOfferOpener() = default;
    virtual void OpenCoinOffer(CoinOfferContext context, Engine::Callback<void()> onCloseReturn) = 0;
};

}  // namespace Lexaline::GameplayContracts::Economy
