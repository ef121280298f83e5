#pragma once
// The FAQ panel on the engine's UI, made in code: a canvas of its own (1080 units wide, drawn at FaqSortingOrder,
// above the game's popups and below the SDK's admin canvases) with a header (back, title, refresh, close), the
// page area and a footer with the contact-us button. The pages: the main page's section buttons, a section's
// article entries under its title, an article's title and rich-text blocks (links tappable), and the error text;
// each scrolls vertically.
//
// FaqPanelView follows the controller's FaqPage once a frame: it shows what the page says (the panel stays
// transparent and lets taps through until the page is visible), and rebuilds the buttons, entries or blocks only
// when they change. Every frame it first runs `pump` (the client's delivery of answers), then the controller's
// Update with the back key of this frame. The buttons call the controller's operations; the view holds the
// controller weakly, so a view outliving its panel does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Tamber/Faq/FaqController.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Kovrin::Tamber::Support::Faq {

inline constexpr int FaqSortingOrder = 15000;
inline constexpr float FaqCanvasWidth = 1080;
inline constexpr float FaqCanvasHeight = 1920;

class FaqPanelView final : public Engine::Component {
public:
    struct Parts {
        Engine::CanvasGroup* group = nullptr;
        Engine::Text* headerTitle = nullptr;
        Engine::GameObject* backButton = nullptr;
        Engine::GameObject* mainPage = nullptr;
        Engine::RectTransform* sectionButtons = nullptr;
        Engine::GameObject* listPage = nullptr;
        Engine::Text* sectionTitle = nullptr;
        Engine::RectTransform* articleEntries = nullptr;
        Engine::GameObject* articlePage = nullptr;
        Engine::RectTransform* articleBlocks = nullptr;  // the title first, then the blocks
        Engine::Text* articleTitle = nullptr;
        Engine::GameObject* errorPanel = nullptr;
        Engine::Text* errorText = nullptr;
        Engine::GameObject* footer = nullptr;
        Engine::Text* contactUsLabel = nullptr;
    };

    FaqPanelView(Parts parts, std::weak_ptr<FaqController> faq, std::function<void()> pump)
        : _parts(parts), _faq(std::move(faq)), _pump(std::move(pump)) {}

    // Builds the panel's objects under a new root object and the view on it; the buttons call `faq`.
    static FaqPanelView* Build(const std::weak_ptr<FaqController>& faq, std::function<void()> pump);

    const Parts& GetParts() const { return _parts; }
    // Shows the page now (the view does it every frame).
    void Sync();

protected:
    void Update() override;

private:
    void ShowSections(const FaqPage& page, FaqController& faq);
    void ShowEntries(const FaqPage& page);
    void ShowBlocks(const FaqPage& page);

    Parts _parts;
    std::weak_ptr<FaqController> _faq;
    std::function<void()> _pump;
    // What the lists show now.
    std::vector<std::pair<std::int64_t, std::string>> _sections;
    std::vector<std::pair<std::int64_t, std::string>> _entries;
    std::vector<std::string> _blocks;
    std::string _labelsLocale;
};

}  // namespace Kovrin::Tamber::Support::Faq
