/*
 * Records engine log lines in a shared, locked buffer and draws the newest of them in an overlay.
 * The mirror set by Install appends lines from the logging thread, while Update copies them into
 * the text only when the serial number has changed. The buffer is separate from the component, so
 * lines go on being kept while the overlay is hidden or absent.
 */
#include "Tamber/AdminPanels/DebugConsole.h"

#include <deque>
#include <mutex>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/AdminPanels/AdminWidgets.h"

namespace Kovrin::Tamber::Admin {

namespace {

const Engine::TypeRegistrar<DebugConsole, Engine::Component> regConsole{
    "Kovrin.Tamber.Admin.DebugConsole", "Tamber.AdminPanels", Engine::TypeFlags::Component};

// The mutex guards every other field, so they are to be touched only while it is held.
struct Kept {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::uint64_t serial = 0;  // changes with every line and every clear
    bool installed = false;
};

Kept& Store() {
    static Kept* kept = new Kept();  // lines may arrive during static teardown
    return *kept;
}

// A weak handle, so this static does not keep a destroyed console alive; Current checks it on each
// use.
Engine::WeakHandle<DebugConsole>& Instance() {
    static Engine::WeakHandle<DebugConsole> instance;
    return instance;
}

// The console draws plain text: markup meant for a rich-text console is left out.
std::string Marked(const Engine::LogEntry& entry) {
    std::string text = Engine::Debug::PlainText(entry.text);
    // A warning "low memory" becomes "warning: low memory"; ordinary lines get no mark.
    switch (entry.type) {
        case Engine::LogType::Warning: return "warning: " + text;
        case Engine::LogType::Error: return "error: " + text;
        case Engine::LogType::Exception: return "exception: " + text;
        default: return text;
    }
}

std::uint64_t Serial() {
    Kept& k = Store();
    std::lock_guard lock(k.mutex);
    return k.serial;
}

}  // namespace

void DebugConsole::Install() {
    Kept& k = Store();
    {
        std::lock_guard lock(k.mutex);
        if (k.installed) return;
        // Set under the lock so that two threads calling at once cannot both go on to set the
        // mirror.
        k.installed = true;
    }
    Engine::Debug::SetMirror([](const Engine::LogEntry& entry) {
        Kept& kept = Store();
        // The mutex is not recursive, so nothing called from here on may write to the log: the
        // mirror would wait for a lock its own thread holds.
        std::lock_guard lock(kept.mutex);
        kept.lines.push_back(Marked(entry));
        while (kept.lines.size() > MaxEntries) kept.lines.pop_front();
        ++kept.serial;
    });
}

std::vector<std::string> DebugConsole::Lines() {
    Kept& k = Store();
    std::lock_guard lock(k.mutex);
    return {k.lines.begin(), k.lines.end()};
}

void DebugConsole::Clear() {
    Kept& k = Store();
    std::lock_guard lock(k.mutex);
    k.lines.clear();
    // Without this step Update would see no change and leave the cleared lines on screen.
    ++k.serial;
}

DebugConsole* DebugConsole::Current() {
    DebugConsole* console = Instance().Get();
    // A console awaiting destruction counts as missing, so Show builds a new one; a hidden one is
    // still returned and can be reactivated.
    return console && !console->GetGameObject()->IsMarkedForDestroy() ? console : nullptr;
}

DebugConsole* DebugConsole::Show() {
    Install();
    if (DebugConsole* console = Current()) {
        console->GetGameObject()->SetActive(true);
        return console;
    }
    Engine::GameObject* root = Engine::GameObject::Create("TamberDebugConsole");
    Engine::Object::DontDestroyOnLoad(root);
    MakeAdminCanvas(root, DebugConsoleSortingOrder);
    Engine::RectTransform* page = AdminArea("Page", root, {0, 0}, {1, 1}, {20, 20}, {-20, -20});
    page->GetGameObject()->AddComponent<Engine::Image>()->SetColor({0.02f, 0.02f, 0.03f, 0.96f});
    // The component sits on the root, so activating or deactivating its object shows or hides the
    // whole canvas.
    auto* console = root->AddComponent<DebugConsole>();

    Engine::GameObject* bar = AdminArea("Bar", page->GetGameObject(), {0, 1}, {1, 1}, {10, -110}, {-10, -10})
                                  ->GetGameObject();
    AdminRowText(bar, "Debug console", 500);
    AdminRowButton(bar, "Clear", "Clear", 220)->onClick.AddLambda([] { Clear(); });
    AdminRowButton(bar, "Close", "Close", 0)->onClick.AddLambda([] { Hide(); });

    // The bar ends 110 units below the page's top and the log begins at 120, which leaves 10
    // between them.
    Engine::RectTransform* body = AdminArea("Log", page->GetGameObject(), {0, 0}, {1, 1}, {16, 16}, {-16, -120});
    console->_text = AdminLabel(body->GetGameObject(), "", AdminInkColor, 24);
    console->_text->SetAlignment(Engine::TextAnchor::LowerLeft);
    // Log text may contain angle brackets, which must appear as written.
    console->_text->SetSupportRichText(false);
    Instance() = Engine::WeakHandle<DebugConsole>(console);
    return console;
}

void DebugConsole::Hide() {
    if (DebugConsole* console = Current()) console->GetGameObject()->SetActive(false);
}

void DebugConsole::Update() {
    // The serial is read before the lines. A line arriving in between is drawn now and again next
    // frame; read the other way round, it could be marked as shown without being drawn.
    const std::uint64_t serial = Serial();
    if (serial == _shownSerial || !_text) return;
    _shownSerial = serial;
    const std::vector<std::string> lines = Lines();
    std::string text;
    // With 300 lines kept the first shown is index 260; with 40 or fewer, all are shown.
    const std::size_t first = lines.size() > ShownLines ? lines.size() - ShownLines : 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!text.empty()) text += '\n';
        text += lines[i];
    }
    _text->SetText(text);
}

}  // namespace Kovrin::Tamber::Admin
