#pragma once
// One block of a FAQ article on the screen. The article renderer writes links as "<a href=ID>label</a>", which the
// engine's text does not know: MarkUpLinks turns every such link into its label in the link colour (the shown text)
// and, for finding a tapped link, into its label in a colour of its own (the probe text). The probe is laid out
// exactly like the shown text (colour tags take no room), so the runs of link k are where link k is drawn. A tap on
// a link hands its id to the panel; a tap anywhere else does nothing. Only the renderer's own "<a href=" tags are
// links: remote text reaches the block with every "<" of its own escaped.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/EventSystem/EventInterfaces.h"
#include "Engine/Runtime/Component.h"

namespace Engine {
class Text;
}

namespace Kovrin::Tamber::Support::Faq {

inline constexpr const char* kLinkColour = "#3B7DD8";

struct LinkMarkup {
    std::string shown;
    std::string probe;
    std::vector<std::string> ids;  // in the order of the block
};

LinkMarkup MarkUpLinks(std::string_view block);

class FaqHelpCenterArticleText final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    using LinkHandler = std::function<void(const std::string& id)>;

    // The block's text component sits on the same object.
    FaqHelpCenterArticleText(Engine::Text* text, LinkHandler onLink) : _text(text), _onLink(std::move(onLink)) {}

    void SetBlock(std::string_view block);
    // The id of the link drawn under a screen point (pixels, origin bottom left), or "".
    std::string LinkAt(Engine::Vector2 screenPoint) const;
    const std::vector<std::string>& LinkIds() const { return _markup.ids; }

    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    Engine::Text* _text;
    LinkHandler _onLink;
    LinkMarkup _markup;
};

}  // namespace Kovrin::Tamber::Support::Faq
