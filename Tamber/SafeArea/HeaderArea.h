#pragma once
// The SDK's header strip, into which SDK tools add their buttons. The strip that started last is the one AddItem
// uses; before any has started AddItem has no parent and returns null (callers take the strip from
// UIElements::HeaderArea first, which makes it). Admin mode shows the strip and hides it again when it ends.
// RegisterBuiltInTemplate registers "TamberHeaderArea": a strip 120 units high along the top edge of a canvas of
// its own, its items placed side by side from the left.
//
//   Engine::GameObject* button = HeaderArea::AddItem(itemTemplate);

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"

namespace Kovrin::Tamber::Tools {

class HeaderArea : public Engine::Component {
public:
    static constexpr const char* TemplateName = "TamberHeaderArea";

    // A copy of `item` under the strip's items object; null before any strip has started or without a template.
    static Engine::GameObject* AddItem(const Engine::TemplatePtr& item);
    static HeaderArea* Instance() { return _Instance.Get(); }
    static void RegisterBuiltInTemplate();

    // Where items go (set by the template; the strip's own object otherwise).
    Engine::GameObject* _headerArea = nullptr;

protected:
    void Start() override;

private:
    static inline Engine::WeakHandle<HeaderArea> _Instance;
};

}  // namespace Kovrin::Tamber::Tools
