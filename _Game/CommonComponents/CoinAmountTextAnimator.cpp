/*
 * Counts a label up with a routine that writes one number after each wait. The last number written
 * is kept as the start of the next change, and a new amount stops the old routine first, so one
 * routine at most writes to the label.
 */
#include "_Game/CommonComponents/CoinAmountTextAnimator.h"

#include <string>
#include <utility>

#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/CoinAmountTextAnimationCalculator.h"
#include "_Game/Core/RoutineRunner.h"

namespace Lexaline::CommonComponents {

CoinAmountTextAnimator::CoinAmountTextAnimator(BetterComponents::MyText* text) : _text(text) {}

// The routine uses this object's members, so it must not run on after them.
CoinAmountTextAnimator::~CoinAmountTextAnimator() { Stop(); }

void CoinAmountTextAnimator::SetAmount(int targetAmount, int stepCount, float stepInterval) {
    if (!_text.Get()) return;
    Stop();
    // A count from 100 to 160 stopped at 130 goes on from 130.
    const int current = _displayedAmount;
    const bool immediate = !_hasDisplayedAmount || stepInterval <= 0 || current >= targetAmount;
    _hasDisplayedAmount = true;
    std::vector<int> sequence =
        CoinAmountTextAnimationCalculator::BuildSequence(current, targetAmount, stepCount, immediate);
    Core::RoutineRunner* runner = Core::RoutineRunner::Instance();
    // A growth in a single step also lands here and is written without waiting for the interval.
    if (sequence.size() == 1 || !runner) {
        Write(sequence.back());
        return;
    }
    _routine = runner->StartRoutine(CountUp(std::move(sequence), stepInterval));
}

void CoinAmountTextAnimator::Stop() {
    if (_routine.Empty()) return;
    // Through the handle: it reaches the runner that hosts the routine, and is ignored once that runner is gone.
    _routine.Stop();
    _routine = {};
}

Engine::Routine CoinAmountTextAnimator::CountUp(std::vector<int> sequence, float stepInterval) {
    const Engine::WaitForSeconds wait(stepInterval);
    for (const int amount : sequence) {
        co_await wait;
        Write(amount);
    }
    _routine = {};
}

void CoinAmountTextAnimator::Write(int amount) {
    _displayedAmount = amount;
    if (BetterComponents::MyText* text = _text.Get()) text->SetText(std::to_string(amount));
}

}  // namespace Lexaline::CommonComponents
