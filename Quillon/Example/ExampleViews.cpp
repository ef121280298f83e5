#include "Quillon/Example/ExampleViews.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Quillon/Example/ExampleSamples.h"

namespace {

using Kovrin::Quillon::Example::ExampleLog;

const Engine::TypeRegistrar<ExampleView, Engine::Component> regView{"ExampleView", "Quillon",
                                                                   Engine::TypeFlags::Component};
const Engine::TypeRegistrar<ExampleViewController> regController{"ExampleViewController", "Quillon"};
const Engine::TypeRegistrar<ExampleViewFactory> regFactory{"ExampleViewFactory", "Quillon"};
const Engine::TypeRegistrar<ExamplePassiveView, Engine::Component, IExamplePassiveView> regPassive{
    "ExamplePassiveView", "Quillon", Engine::TypeFlags::Component};

}  // namespace

void ExampleView::Initialize() {
    _isReady = true;
    ExampleLog("[View] ExampleView initialized and ready");
}

void ExampleView::SetTitle(const std::string& title) {
    _title = title;
    if (_passiveView) _passiveView->UpdateText(title);
    ExampleLog("[View] Title set to: " + title);
}

void ExampleViewController::Initialize() { _openRoutine = _componentInitializableClass->StartRoutine(OpenLater()); }

Engine::Routine ExampleViewController::OpenLater() {
    co_await Engine::WaitForSeconds(10);
    ExampleLog("[ViewController] Opening example view");
    Open(false, 0);
}

void ExampleViewController::Build() {
    if (ExampleView* shown = view()) shown->SetTitle("Example View");
    ExampleLog("[ViewController] Build complete — view is wired up");
}

void ExamplePassiveView::UpdateText(const std::string& text) {
    if (_text) _text->SetText(text);
}

void ExamplePassiveView::SetVisible(bool visible) { GetGameObject()->SetActive(visible); }
