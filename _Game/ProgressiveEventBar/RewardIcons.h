#pragma once
// What the event bar and the event popup share about a reward's picture: the icon's size and offset per reward kind
// (RewardIconLayout, three maps of them in RewardIconLayoutConfig: the bar's icon, the popup header's icon and the
// popup rows' icon), the applier that puts such a layout on a rectangle, the sprite of each reward kind
// (CollectibleSpriteDict), and the event's emblem with its two colours of corners (EventIcon).
//
// A look-up of a kind that has no entry (or a config without that map) gives an all-zero layout and false; the
// applier does nothing without a rectangle. The sprites the project draws for these parts (coin, hint, the emblem,
// the rail pieces of the popup's ladder) come from EventSprites. Main thread.
//
//   RewardIconLayout layout;
//   if (config.TryGetBarLayout(CollectibleType::Coin, layout)) RewardIconLayoutApplier::Apply(icon, layout, base);

#include <map>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"

namespace Lexaline::ProgressiveEvent {

using Contracts::CollectibleType;

struct RewardIconLayout {
    float Width = 0;
    float Height = 0;
    float OffsetX = 0;
    float OffsetY = 0;
};

using CollectibleRewardIconLayoutDict = Art::SerializableDict<CollectibleType, RewardIconLayout>;

class RewardIconLayoutConfig {
public:
    RewardIconLayoutConfig() = default;
    CollectibleRewardIconLayoutDict& BarIconLayouts() { return _barIconLayouts; }
    CollectibleRewardIconLayoutDict& DecorativeBarIconLayouts() { return _decorativeBarIconLayouts; }
    CollectibleRewardIconLayoutDict& ListItemIconLayouts() { return _listItemIconLayouts; }

    bool TryGetBarLayout(CollectibleType kind, RewardIconLayout& layout) const {
        return TryGet(_barIconLayouts, kind, layout);
    }
    bool TryGetDecorativeBarLayout(CollectibleType kind, RewardIconLayout& layout) const {
        return TryGet(_decorativeBarIconLayouts, kind, layout);
    }
    bool TryGetListItemLayout(CollectibleType kind, RewardIconLayout& layout) const {
        return TryGet(_listItemIconLayouts, kind, layout);
    }

private:
    static bool TryGet(const CollectibleRewardIconLayoutDict& map, CollectibleType kind, RewardIconLayout& layout);
    CollectibleRewardIconLayoutDict _barIconLayouts;
    CollectibleRewardIconLayoutDict _decorativeBarIconLayouts;
    CollectibleRewardIconLayoutDict _listItemIconLayouts;
};

class RewardIconLayoutApplier {
public:
    // Size (Width, Height) and anchored position basePosition + (OffsetX, OffsetY).
    static void Apply(Engine::RectTransform* rect, const RewardIconLayout& layout, Engine::Vector2 basePosition);
    static void ApplySize(Engine::RectTransform* rect, const RewardIconLayout& layout);
};

// The picture of each reward kind.
using CollectibleSpriteDict = Art::SerializableDict<CollectibleType, Engine::SpritePtr>;

// The sprite of `kind` in `sprites`, or null.
Engine::SpritePtr SpriteOf(const CollectibleSpriteDict& sprites, CollectibleType kind);

// The event's emblem: every even corner takes the primary colour, every odd corner the secondary one.
class EventIcon : public Engine::Component {
public:
    EventIcon() = default;
    EventIcon(std::vector<Engine::Image*> oddCorners, std::vector<Engine::Image*> evenCorners)
        : _oddCorners(std::move(oddCorners)), _evenCorners(std::move(evenCorners)) {}
    void SetColors(Engine::Color primary, Engine::Color secondary);

private:
    std::vector<Engine::Image*> _oddCorners;
    std::vector<Engine::Image*> _evenCorners;
};

}  // namespace Lexaline::ProgressiveEvent
