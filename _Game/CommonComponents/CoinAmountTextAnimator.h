#pragma once
// A coin balance in a text label that counts up in steps when it grows. SetAmount(target, steps, interval) stops a
// running count-up (the label keeps the number it shows, which becomes the start), then shows the target at once on
// the first call, when the interval is 0 or less, or when the target is not above the shown number; otherwise it runs
// the calculator's sequence on the game's routine runner, one number every `interval` seconds of scaled game time,
// the first after one interval (n numbers take n * interval). Numbers are written in the plain integer form.
//
// The animator is a plain object owned by the widget that shows the balance; its routine is stopped when it is
// destroyed (and by Stop), and the label is held weakly, so neither outlives the other dangling. Without a label
// SetAmount does nothing; without a routine runner a growth is shown at once. Main thread.
//
//   CoinAmountTextAnimator coins(label);
//   coins.SetAmount(balance, constants.StepCount(), constants.StepInterval());

#include <vector>

#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Routine.h"

namespace Lexaline::BetterComponents {
class MyText;
}

namespace Lexaline::CommonComponents {

class CoinAmountTextAnimator {
public:
    explicit CoinAmountTextAnimator(BetterComponents::MyText* text);
    ~CoinAmountTextAnimator();
    CoinAmountTextAnimator(const CoinAmountTextAnimator&) = delete;
    CoinAmountTextAnimator& operator=(const CoinAmountTextAnimator&) = delete;

    void SetAmount(int targetAmount, int stepCount, float stepInterval);
    void Stop();

    bool IsCounting() const { return _routine.IsRunning(); }
    int DisplayedAmount() const { return _displayedAmount; }

private:
    Engine::Routine CountUp(std::vector<int> sequence, float stepInterval);
    void Write(int amount);

    Engine::WeakHandle<BetterComponents::MyText> _text;
    Engine::RoutineHandle _routine;
    int _displayedAmount = 0;
    bool _hasDisplayedAmount = false;
};

}  // namespace Lexaline::CommonComponents
