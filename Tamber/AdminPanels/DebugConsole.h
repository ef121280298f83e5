#pragma once
// The debug console on this platform: a log viewer drawn above the admin panel. From its first use it keeps the
// last MaxEntries lines of the engine log (every entry, whatever the log's sink; lines may come from any thread) and
// shows the newest ones that fit, most recent at the bottom, with a close and a clear button. It lives on a canvas of
// its own kept across scene loads.
//
//   DebugConsole::Show();            // e.g. after the home page logged the services' status

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"

namespace Engine {
class Text;
}

namespace Kovrin::Tamber::Admin {

class DebugConsole : public Engine::Component {
public:
    static constexpr std::size_t MaxEntries = 300;
    static constexpr std::size_t ShownLines = 40;

    // Starts keeping log lines (done by Show too).
    static void Install();
    // The console, made when missing, shown above the admin panel.
    static DebugConsole* Show();
    static void Hide();
    static DebugConsole* Current();
    // The kept lines, oldest first ("warning: "/"error: " marked).
    static std::vector<std::string> Lines();
    static void Clear();

    Engine::Text* LogText() const { return _text; }

protected:
    void Update() override;

private:
    std::uint64_t _shownSerial = ~std::uint64_t{0};
    Engine::Text* _text = nullptr;
};

}  // namespace Kovrin::Tamber::Admin
