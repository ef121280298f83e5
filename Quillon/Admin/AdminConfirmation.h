#pragma once
// A question the admin tools ask before an action that cannot be undone: a dialog on a canvas of its own above the
// admin overlay (1080 units wide), a dimmed backdrop that takes every pointer, the question, a "Cancel" button and a
// button that does the action. Either button closes the dialog; only the confirming one runs the action. At most one
// question is open: a new one replaces it. Main thread.
//
//   AdminConfirmation::Ask("Delete every saved entry and quit?", "Clear all data", [] { ... });

#include <functional>
#include <string>

#include "Engine/Runtime/Component.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Kovrin::Quillon::Admin {

class AdminConfirmation : public Engine::Component {
public:
    static constexpr int SortingOrder = 20020;

    static AdminConfirmation* Ask(const std::string& question, const std::string& confirmLabel,
                                  std::function<void()> action);
    // The open question, or null.
    static AdminConfirmation* Current();

    // What the buttons do.
    void Confirm();
    void Cancel();

    Engine::Text* Question() const { return _question; }
    Engine::Button* ConfirmButton() const { return _confirm; }
    Engine::Button* CancelButton() const { return _cancel; }

private:
    void Close();

    std::function<void()> _action;
    Engine::Text* _question = nullptr;
    Engine::Button* _confirm = nullptr;
    Engine::Button* _cancel = nullptr;
};

}  // namespace Kovrin::Quillon::Admin
