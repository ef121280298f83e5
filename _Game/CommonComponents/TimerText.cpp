/*
 * Turns a count of seconds into label text and passes the other calls on to the label. The label
 * is held by a weak handle that each call looks up anew, so once it is gone, or when none was
 * given, the calls do nothing.
 */
#include "_Game/CommonComponents/TimerText.h"

#include <cmath>
#include <cstdlib>

#include "Engine/Core/TypeRegistry.h"
#include "_Game/BetterComponents/MyText.h"

namespace Lexaline::CommonComponents {

namespace {
const Engine::TypeRegistrar<TimerText, Engine::Component> timerTextType{"Lexaline.CommonComponents.TimerText", "Lexaline",
                                                                        Engine::TypeFlags::Component};

// At least two digits, the sign in front ("05", "-05", "123").
std::string TwoDigits(int value) {
    // Widened before taking the absolute value, since the lowest int has no positive counterpart
    // in int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}
}  // namespace

TimerText::TimerText(BetterComponents::MyText* text) : _text(text) {}

std::string TimerText::Format(int time) {
    // The seconds are what the whole minutes leave over: 125 gives 2 minutes and 125 - 120 = 5
    // seconds, "02:05".
    const int minutes = static_cast<int>(std::floor(static_cast<float>(time) / 60.0f));
    const int seconds = time - minutes * 60;
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void TimerText::SetTime(int time) {
    if (BetterComponents::MyText* text = _text.Get()) text->SetText(Format(time));
}

void TimerText::SetColor(Engine::Color color) {
    if (BetterComponents::MyText* text = _text.Get()) text->SetColor(color, 0);
}

void TimerText::Enable() {
    if (BetterComponents::MyText* text = _text.Get()) text->Enable();
}

void TimerText::Disable() {
    if (BetterComponents::MyText* text = _text.Get()) text->Disable();
}

}  // namespace Lexaline::CommonComponents
