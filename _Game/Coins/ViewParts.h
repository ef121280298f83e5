#pragma once
// What the coin screens share: the pieces their view templates are made of (placed rectangles, labels, rounded
// tiles, buttons), the themed colours of a view (each graphic or label paired with its colour table by meta place,
// painted at once and again at every place change while the owner follows it), the fade of an opacity group with its
// input blocking, and the child context of a coin screen on its own object, with a viewer of its own at a sorting
// order when one is given. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Graphic.h"
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Themes/PlaceThemes.h"

namespace Lexaline::Coins::Parts {

// A rectangle under `parent` anchored (and pivoted) at `anchor`, `size` large, moved by `offset`. Sizes, offsets and
// font sizes are in design units, half a canvas unit each (the design is 750 units wide).
Engine::RectTransform* Place(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                             Engine::Vector2 size, Engine::Vector2 offset = {0, 0});
// A rectangle that fills its parent.
Engine::RectTransform* Fill(const std::string& name, Engine::GameObject* parent);
BetterComponents::MyText* Text(Engine::GameObject* on, int fontSize, bool bold = false);
// An icon on `on` at `fontSize` design units (see Engine/Graphics/Icons.h).
Engine::Text* Icon(Engine::GameObject* on, Engine::Icon icon, int fontSize, Engine::Color color = Engine::Color::White());
// A rounded rectangle image (it takes the pointer, so it can carry a button).
Engine::Image* Tile(Engine::GameObject* on, Engine::Color fill, float cornerRadius);
// A button over the object's image.
BetterComponents::MyButton* Button(Engine::GameObject* on);
// The object's opacity group, added when it has none.
Engine::CanvasGroup* Group(Engine::GameObject* object);
// Every place of the game in one colour, for the parts that look alike everywhere.
std::shared_ptr<Art::PlaceIndexColorDict> Colour(Engine::Color color);
// Every place in its own colour of the theme `role`, at `alpha`.
std::shared_ptr<Art::PlaceIndexColorDict> Colour(Themes::Role role, float alpha = 1.0f);

// The themed parts of one view.
class Palette {
public:
    void Add(Engine::Graphic* graphic, std::shared_ptr<Art::PlaceIndexColorDict> colors);
    void Add(BetterComponents::MyText* text, std::shared_ptr<Art::PlaceIndexColorDict> colors);
    // Paints every part with the current place's colour.
    void Apply() const;

private:
    struct Entry {
        Engine::WeakHandle<Engine::Graphic> graphic;
        Engine::WeakHandle<BetterComponents::MyText> text;
        std::shared_ptr<Art::PlaceIndexColorDict> colors;
    };
    std::vector<Entry> _entries;
};

// Fades `group` to `alpha` (the running tween in `tween` killed first); `onComplete` runs when it ends.
void Fade(Engine::Tween& tween, Engine::CanvasGroup* group, float alpha, float duration, float delay, Engine::Ease ease,
          std::function<void()> onComplete = {});

// A coin screen's child context on an object of its own: `fill` adds its installers; with `sortingOrder` it gets a
// viewer of its own on a canvas at that order.
Engine::TemplatePtr ChildContext(const std::string& name, std::optional<short> sortingOrder,
                                 std::function<void(Engine::GameObject&, Kovrin::Quillon::ServiceLocator::Context&)> fill);

}  // namespace Lexaline::Coins::Parts
