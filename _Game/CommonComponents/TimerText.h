#pragma once
// Minutes and seconds in a text label: SetTime(seconds) shows "MM:SS" (two digits at least each, no hours: 3725 shows
// "62:05"). SetColor sets the label's colour at once; Enable and Disable show and hide the label. Main thread.

#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"

namespace Lexaline::BetterComponents {
class MyText;
}

namespace Lexaline::CommonComponents {

class TimerText : public Engine::Component {
public:
    explicit TimerText(BetterComponents::MyText* text = nullptr);

    void SetTime(int time);
    void SetColor(Engine::Color color);
    void Enable();
    void Disable();

    // The text SetTime shows for `time` seconds.
    static std::string Format(int time);

private:
    Engine::WeakHandle<BetterComponents::MyText> _text;
};

}  // namespace Lexaline::CommonComponents
