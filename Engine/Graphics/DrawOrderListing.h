#pragma once
// One draw-order listing shared by the raycasts of one pointer event. Every raycaster of a pointer event needs the
// graphics in draw order (Graphic::GraphicsInDrawOrder), and nothing changes the tree while they run, so listing it
// once per event instead of once per raycaster gives the same hits for a fraction of the work.
//
// While a GraphicListingPass is open, SharedGraphicsInDrawOrder() lists the graphics on its first call and hands
// every later caller that listing; outside a pass it lists afresh on each call. Whoever opens a pass promises that no
// object, component, activity, enabled state or sorting changes while it lives. Passes nest; the outermost one drops
// the listing when it closes. GraphicListingPassId() names the open pass (0 outside one), so that callers may keep
// their own facts about the listing for the length of the pass. Main thread only.
//
//   const GraphicListingPass pass;   // around the raycasts of one event
//   const std::vector<Graphic*>& graphics = SharedGraphicsInDrawOrder();

#include <cstdint>
#include <vector>

namespace Engine {

class Graphic;

class GraphicListingPass {
public:
    GraphicListingPass();
    ~GraphicListingPass();
    GraphicListingPass(const GraphicListingPass&) = delete;
    GraphicListingPass& operator=(const GraphicListingPass&) = delete;
};

// The graphics in draw order, listed once per open pass; valid until the pass closes (outside a pass: until the next
// call).
const std::vector<Graphic*>& SharedGraphicsInDrawOrder();
std::uint64_t GraphicListingPassId();

}  // namespace Engine
