/*
 * Creates the SDK's canvas and the objects on it on demand, and remembers them in one shared set
 * of weak handles. A read first looks at its slot; if the object there is gone or about to go, a
 * new one is made from its template and stored. Objects that belong under the canvas ask
 * CanvasTransform for their parent, so reading any of them may create the canvas first. The
 * settings records have to be available by then, since the templates come from them.
 */
#include "Tamber/Settings/UIElements.h"

#include <string>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Runtime/Resources.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Settings/ResourceData.h"

namespace Kovrin::Tamber::Core {

namespace {

// The handles are weak because the scene owns the objects: keeping one here does not keep it
// alive.
struct Kept {
    Engine::WeakHandle<Engine::GameObject> canvas;
    Engine::WeakHandle<Engine::GameObject> loadingBlocker;
    Engine::WeakHandle<Engine::GameObject> adminPanelButton;
    Engine::WeakHandle<Engine::GameObject> adminPanel;
    Engine::WeakHandle<Engine::GameObject> screenShotButton;
    Engine::WeakHandle<Engine::GameObject> headerArea;
};

Kept& State() {
    static Kept kept;
    return kept;
}

Engine::GameObject* Instantiate(const TemplateRef& ref, Engine::GameObject* parent) {
    Engine::TemplatePtr templ = ref.Get();
    if (!templ) throw Engine::ArgumentException("The Object you want to instantiate is null.");
    return templ->Instantiate(parent);
}

// An object marked for destruction may still be reachable through its handle, so the mark is
// tested too. Otherwise a read could return an object that is about to vanish.
bool Alive(const Engine::WeakHandle<Engine::GameObject>& slot) {
    Engine::GameObject* kept = slot.Get();
    return kept && !kept->IsMarkedForDestroy();
}

// The kept object, or a new one from the template under the SDK canvas.
Engine::GameObject* OnCanvas(Engine::WeakHandle<Engine::GameObject>& slot, const TemplateRef& ref) {
    if (Alive(slot)) return slot.Get();
    Engine::GameObject* object = Instantiate(ref, UIElements::CanvasTransform());
    slot = Engine::WeakHandle<Engine::GameObject>(object);
    return object;
}

}  // namespace

Engine::GameObject* UIElements::CanvasTransform() {
    Kept& k = State();
    if (Alive(k.canvas)) return k.canvas.Get();
    Engine::GameObject* canvas = Instantiate(ResourceData::Require().Canvas, nullptr);
    Engine::Object::DontDestroyOnLoad(canvas);
    k.canvas = Engine::WeakHandle<Engine::GameObject>(canvas);
    return canvas;
}

Engine::GameObject* UIElements::LoadingBlocker() {
    Kept& k = State();
    if (Alive(k.loadingBlocker)) return k.loadingBlocker.Get();
    auto developer = DeveloperData::Instance();
    Engine::GameObject* blocker = nullptr;
    if (developer && developer->CustomLoadingBlocker.IsSet()) {
        // The canvas is fetched before the blocker is made: if its template is missing, the
        // exception leaves no stray blocker behind.
        Engine::GameObject* canvas = CanvasTransform();
        // Made at the top level first, because only the finished instance shows whether it carries
        // OwnCanvas.
        blocker = Instantiate(developer->CustomLoadingBlocker, nullptr);
        if (!blocker->GetComponent<OwnCanvas>()) blocker->SetParent(canvas);
    } else {
        blocker = Instantiate(ResourceData::Require().LoadingBlocker, CanvasTransform());
    }
    k.loadingBlocker = Engine::WeakHandle<Engine::GameObject>(blocker);
    return blocker;
}

Engine::GameObject* UIElements::AdminPanelButton() {
    return OnCanvas(State().adminPanelButton, ResourceData::Require().AdminPanelButton);
}

Engine::GameObject* UIElements::AdminPanel() {
    Kept& k = State();
    // Returns a kept panel before the SetActive below, which is meant for a new one only. Without
    // this, reading the panel while it is open would hide it.
    if (Alive(k.adminPanel)) return k.adminPanel.Get();
    Engine::GameObject* panel = OnCanvas(k.adminPanel, ResourceData::Require().AdminPanel);
    panel->SetActive(false);
    return panel;
}

Engine::GameObject* UIElements::ScreenShotButton() {
    return OnCanvas(State().screenShotButton, ResourceData::Require().ScreenShotButton);
}

Engine::GameObject* UIElements::HeaderArea() {
    return OnCanvas(State().headerArea, ResourceData::Require().HeaderArea);
}

void UIElements::RegisterBuiltInTemplates() {
    Engine::Resources::RegisterTemplate(CanvasTemplateName, [](Engine::GameObject* parent) {
        return Engine::GameObject::Create(CanvasTemplateName, parent);
    });
}

// Emptying the slots makes the next read of each object build a new one, even if the old one still
// exists.
void UIElements::ResetForTesting() { State() = Kept{}; }

namespace {
const StaticStateReset resetForTesting{&UIElements::ResetForTesting};
}  // namespace

}  // namespace Kovrin::Tamber::Core
