#pragma once
// The small pictures of the daily-gift popup, painted in code: the gift box, the coin, the hint bulb, the lock, the
// ad badge, the loading spinner (an open ring, so its turn can be seen), the tick, the close cross and the clock.
// Each call paints a fresh square sprite (anti-aliased shapes, pivot at the centre) in its own colours, to be drawn
// under a white image colour; the cross and the lock are white so the image colour themes them. Main thread.

#include "Engine/Graphics/Sprite.h"

namespace Lexaline::Economy::DailyGift::Sprites {

Engine::SpritePtr Gift();
Engine::SpritePtr Coin();
Engine::SpritePtr HintBulb();
Engine::SpritePtr Lock();
Engine::SpritePtr AdBadge();
Engine::SpritePtr Spinner();
Engine::SpritePtr Tick();
Engine::SpritePtr Close();
Engine::SpritePtr Clock();

}  // namespace Lexaline::Economy::DailyGift::Sprites
