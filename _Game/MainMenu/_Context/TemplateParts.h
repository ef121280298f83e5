#pragma once
// The building blocks of the home screen's view templates, which are made in code: rectangles placed by anchor,
// labels, rounded tiles (the procedural "UI/RoundedRect" material), game buttons over an engine button, colour maps
// that give every meta place its theme's colour (or one colour), and the two-line text fade-in the home texts share. Main thread.

#include <memory>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Font.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "_Game/AnimationConstants/CommunicationAnimationConstants.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Themes/PlaceThemes.h"

namespace Lexaline::MainMenu::Templates {

// The highest meta place index the colour maps below fill.
inline constexpr int LastThemedPlace = 12;

// A rectangle filling its parent.
Engine::RectTransform* Stretched(const std::string& name, Engine::GameObject* parent);
// A rectangle of `size` anchored (and pivoted) at `anchor` of its parent, moved by `offset`.
Engine::RectTransform* Anchored(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchor,
                                Engine::Vector2 size, Engine::Vector2 offset = {0, 0});
// A centred label on `on`.
BetterComponents::MyText* Label(Engine::GameObject* on, const std::string& text, int fontSize,
                                Engine::FontStyle style = Engine::FontStyle::Normal,
                                Engine::Color color = Engine::Color::White());
// A rounded tile on `on` in `color` (the image's colour): corner radius and border width are fractions of the shorter
// side. With a border width the tile is that border only (a ring, an outline).
Engine::Image* RoundedTile(Engine::GameObject* on, Engine::Color color, float cornerRadius, float borderWidth = 0);
// A game button on `on` (an engine button over the object's image, which takes the hits).
BetterComponents::MyButton* GameButton(Engine::GameObject* on);
// A plain image that takes no pointer hits.
Engine::Image* Picture(Engine::GameObject* on, Engine::Color color);
// Every place from 0 to LastThemedPlace in one colour, for the parts that look alike everywhere.
std::shared_ptr<Art::PlaceIndexColorDict> OneColorForEveryPlace(Engine::Color color);
// Every place in its own colour of the theme `role`, at `alpha`.
std::shared_ptr<Art::PlaceIndexColorDict> ThemedForEveryPlace(Themes::Role role, float alpha = 1.0f);

// The colours of a yes/no panel on a light surface in the current place's theme: ink for the texts, the divider at
// `dividerAlpha`, the yes button in the accent and the no button outlined in ink on the panel colour.
template <class TFields>
void ThemeYesNoPanel(TFields& fields, float dividerAlpha) {
    fields.titleDescriptionColors = ThemedForEveryPlace(Themes::Role::Ink);
    fields.dividerColors = ThemedForEveryPlace(Themes::Role::Ink, dividerAlpha);
    fields.yesButtonBackgroundColors = ThemedForEveryPlace(Themes::Role::Accent);
    fields.yesButtonTextColors = ThemedForEveryPlace(Themes::Role::OnAccent);
    fields.noButtonBaseColors = ThemedForEveryPlace(Themes::Role::Panel);
    fields.noButtonBorderColors = ThemedForEveryPlace(Themes::Role::Ink);
}

// The colour of `place` in `colors`, given to the graphic or label; nothing when either is missing.
void Paint(Engine::Graphic* graphic, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place);
void Paint(BetterComponents::MyText* text, const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place);

// The fade group on the component's object, added when missing; null for no component.
Engine::CanvasGroup* GroupOf(Engine::Component* component);
// The two-line fade-in of the greeting texts: both groups to 0 (running fades killed), then each tweened to 1 with
// its delay, duration and ease. Missing groups are skipped.
void PlayLineFadeIns(Engine::CanvasGroup* title, Engine::CanvasGroup* subtitle,
                     const AnimationConstants::CommunicationAnimationConstants& constants, Engine::Tween& titleFade,
                     Engine::Tween& subtitleFade);

}  // namespace Lexaline::MainMenu::Templates
