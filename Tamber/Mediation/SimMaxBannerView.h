#pragma once
// What the simulated mediation SDK shows of its banners: while a banner unit is shown and has been filled, a plain
// panel labelled "Simulated MAX banner" stands where the SDK would put its native view, on an overlay canvas in
// screen pixels above the game (kept across scene loads). The place and size follow what the SDK was asked:
//   - the bottom-centre position: centred on the safe area's bottom edge;
//   - an "x,y" position: its top-left corner x, y density-independent units from the safe area's top-left corner;
//   - the width: the unit's banner width in density-independent units when one was set, else the safe area's width;
//   - the height: the SDK's adaptive banner height for that width.
// Sizes in density-independent units are multiplied by the SDK's screen density. SimMaxSdk::Update syncs the panels
// every frame; nothing is drawn without a running player. Main thread only.

#include <string>

#include "Engine/Core/Math.h"

namespace Engine {
class GameObject;
}

namespace Kovrin::Tamber::Monetization::Internal::Max {

// The banner's rectangle in screen pixels (origin bottom left) for a position text and a width (0: none set).
Engine::Rect SimBannerRect(const std::string& position, int widthDp, const Engine::Rect& safeArea, float density);

// Makes, moves or hides the panels to match the shown and filled banners.
void SyncSimBannerViews();

// The panel of a unit while it is drawn, else null (for tests).
Engine::GameObject* SimBannerViewOf(const std::string& unit);

}  // namespace Kovrin::Tamber::Monetization::Internal::Max
