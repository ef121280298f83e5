/*
 * Holds the strip that tools add buttons to, and the recipe that builds it. The registered builder
 * makes a canvas with an items row inside and points a HeaderArea component at that row. Start
 * then publishes the component through the shared weak handle, and AddItem goes through this
 * handle to find its parent, so the strip has to start before items can be added.
 */
#include "Tamber/SafeArea/HeaderArea.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"

namespace Kovrin::Tamber::Tools {

namespace {

const Engine::TypeRegistrar<HeaderArea, Engine::Component> regHeader{"Kovrin.Tamber.Tools.HeaderArea",
                                                                     "Tamber.SafeArea", Engine::TypeFlags::Component};

constexpr float StripHeight = 120;
// Lower than the screenshot button's canvas at 20006, so that button is drawn over the strip where
// they overlap.
constexpr int SortingOrder = 20004;

}  // namespace

void HeaderArea::Start() { _Instance = Engine::WeakHandle<HeaderArea>(this); }

Engine::GameObject* HeaderArea::AddItem(const Engine::TemplatePtr& item) {
    HeaderArea* strip = _Instance.Get();
    if (!strip || !item) return nullptr;
    return item->Instantiate(strip->_headerArea ? strip->_headerArea : strip->GetGameObject());
}

void HeaderArea::RegisterBuiltInTemplate() {
    // An already registered template of this name is kept, so repeated calls change nothing.
    if (Engine::Resources::LoadTemplate(TemplateName)) return;
    Engine::Resources::RegisterTemplate(TemplateName, [](Engine::GameObject* parent) {
        Engine::RectTransform* root = Engine::RectTransform::Create(TemplateName, parent);
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        Engine::GameObject* object = root->GetGameObject();
        object->AddComponent<Engine::Canvas>()->SetSortingOrder(SortingOrder);
        auto* scaler = object->AddComponent<Engine::CanvasScaler>();
        scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(0);
        object->AddComponent<Engine::GraphicRaycaster>();

        Engine::RectTransform* items = Engine::RectTransform::Create("Items", root);
        // Anchored to the full top edge with the pivot on it, so the height extends downwards from
        // the edge.
        items->SetAnchors({0, 1}, {1, 1});
        items->SetPivot({0.5f, 1});
        items->SetSizeDelta({0, StripHeight});
        auto* row = items->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        // The row only positions the items; each keeps the width and height of its own template.
        row->SetChildControlWidth(false);
        row->SetChildControlHeight(false);
        row->SetChildForceExpandWidth(false);
        row->SetSpacing(10);
        object->AddComponent<HeaderArea>()->_headerArea = items->GetGameObject();
        return object;
    });
}

}  // namespace Kovrin::Tamber::Tools
