#pragma once
// Opens the explainer popup that offers free coins for a rewarded ad. The gameplay scene binds the real popup; the home
// scene binds a do-nothing opener, so the shared coin offer may ask for it after it closes. Main thread.

namespace Lexaline::GameplayContracts::Economy {

class IInGameRewardedOpener {
public:
    virtual ~IInGameRewardedOpener() = default;
    virtual void OpenPopup() = 0;
};

}  // namespace Lexaline::GameplayContracts::Economy
