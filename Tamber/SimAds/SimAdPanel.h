#pragma once
// The picture of a simulated fullscreen ad in a window run: a panel over everything that says what it is (network,
// format, unit) with a Close button; a rewarded ad also counts down the seconds until its reward, and grants the
// reward when the count ends (when its script grants one). Close ends the show at any time: a rewarded ad closed
// before its count ended pays nothing, and says so (on the panel and in the engine log, whatever the SDK's log level:
// the simulator is a tester's tool). Every
// simulated SDK ends its shows through EndSimulatedShow: with panels switched on (Enabled, the window run of
// --simulated-ads) by the panel, otherwise (headless runs, tests) on its script's timing, as before.
//
// The panel reads the pointer itself (a press and release on Close), as a network's own screen above the app would,
// besides its button taking clicks through the event system. The count runs on the SimAds clock (real time, or the tests' clock). At most one panel is open; a new one
// replaces it. Main thread only.
//
//   SimAdPanel::Enabled = true;
//   EndSimulatedShow({"SimAds", "Rewarded", "sim-rewarded-1", true, true, 5, reward, close}, showSeconds, later);

#include <functional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Kovrin::Tamber::Monetization::Internal {

struct SimShow {
    std::string network;
    std::string format;  // "Interstitial" or "Rewarded"
    std::string unit;
    bool rewarded = false;
    bool grantsReward = true;     // a rewarded ad watched to the end pays
    double rewardSeconds = 5;     // the count of a rewarded ad, seconds
    std::function<void()> reward;  // the network's reward report
    std::function<void()> close;   // the network's close report
};

class SimAdPanel : public Engine::Component {
public:
    static inline bool Enabled = false;
    static constexpr int SortingOrder = 32100;
    // The count of a rewarded ad when its script gives no show time.
    static constexpr double DefaultRewardSeconds = 5;

    static SimAdPanel* Open(SimShow show);
    static SimAdPanel* Current();

    // The Close button's action.
    void Close();

    const SimShow& Show() const { return _show; }
    bool RewardGranted() const { return _granted; }
    // Seconds until the reward (0 once granted, or for an interstitial).
    double SecondsLeft() const;
    Engine::Text* Heading() const { return _heading; }
    Engine::Text* Details() const { return _details; }
    Engine::Text* Countdown() const { return _countdown; }
    Engine::Button* CloseButton() const { return _closeButton; }

protected:
    void Update() override;

private:
    void ShowCount();
    bool OverClose(Engine::Vector2 screen) const;

    SimShow _show;
    double _opened = 0;
    bool _granted = false;
    bool _closed = false;
    bool _pressedClose = false;
    Engine::Text* _heading = nullptr;
    Engine::Text* _details = nullptr;
    Engine::Text* _countdown = nullptr;
    Engine::Button* _closeButton = nullptr;
};

// Ends a show: the panel when SimAdPanel::Enabled; otherwise, `showSeconds` later through `later`, the reward (a
// rewarded ad whose script grants one) then the close.
void EndSimulatedShow(SimShow show, double showSeconds,
                      const std::function<void(double seconds, std::function<void()> action)>& later);

}  // namespace Kovrin::Tamber::Monetization::Internal
