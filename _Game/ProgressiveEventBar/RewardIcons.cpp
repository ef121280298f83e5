/*
 * Looks up a reward kind's icon layout or sprite in a map, puts a layout on a rectangle, and
 * colours the emblem's corners.
 */
#include "_Game/ProgressiveEventBar/RewardIcons.h"

#include "Engine/Core/TypeRegistry.h"

namespace Lexaline::ProgressiveEvent {

namespace {
const Engine::TypeRegistrar<EventIcon, Engine::Component> eventIconType{"Lexaline.ProgressiveEvent.EventIcon", "Lexaline",
                                                                         Engine::TypeFlags::Component};
}  // namespace

bool RewardIconLayoutConfig::TryGet(const CollectibleRewardIconLayoutDict& map, CollectibleType kind,
                                    RewardIconLayout& layout) {
    const auto found = map.Entries().find(kind);
    if (found == map.Entries().end()) {
        // Clearing the result keeps a caller that reuses one variable from carrying over the
        // previous kind's size.
        layout = {};
        return false;
    }
    layout = found->second;
    return true;
}

void RewardIconLayoutApplier::Apply(Engine::RectTransform* rect, const RewardIconLayout& layout,
                                    Engine::Vector2 basePosition) {
    if (!rect) return;
    rect->SetSizeDelta({layout.Width, layout.Height});
    // The offset is added to the caller's base, not to the current position, so repeated calls do
    // not drift: base (10, 5) with offset (2, -3) gives (12, 2) each time.
    rect->SetAnchoredPosition({basePosition.x + layout.OffsetX, basePosition.y + layout.OffsetY});
}

void RewardIconLayoutApplier::ApplySize(Engine::RectTransform* rect, const RewardIconLayout& layout) {
    if (rect) rect->SetSizeDelta({layout.Width, layout.Height});
}

Engine::SpritePtr SpriteOf(const CollectibleSpriteDict& sprites, CollectibleType kind) {
    const auto found = sprites.Entries().find(kind);
    return found == sprites.Entries().end() ? nullptr : found->second;
}

void EventIcon::SetColors(Engine::Color primary, Engine::Color secondary) {
    // Null corners are skipped, and the remaining ones still take their colour.
    for (Engine::Image* corner : _evenCorners) {
        if (corner) corner->SetColor(primary);
    }
    for (Engine::Image* corner : _oddCorners) {
        if (corner) corner->SetColor(secondary);
    }
}

}  // namespace Lexaline::ProgressiveEvent
