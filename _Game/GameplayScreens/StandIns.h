#pragma once
// Stand-in of the gameplay top bar, still to come: its process-wide flag that the clock is shown (false).

namespace Lexaline::Gameplay::UI {

class ViewController {
public:
    static inline bool IsTimerVisible = false;
};

}  // namespace Lexaline::Gameplay::UI
