#pragma once
// The small pictures of the daily-gift popup, painted in code: the gift box, the coin, the hint bulb, the lock, the
// ad badge, the loading spinner (an open ring, so its turn can be seen), the tick, the close cross and the clock.
// Each is a 128-pixel square sprite of anti-aliased shapes (pivot at the centre), painted at its first use and shared
// from then on; nothing changes it. The coin, gift, bulb and ad badge have colours of their own and are drawn under a
// white image colour; the spinner, lock, tick, cross and clock are white, so that the image colour themes them. Main
// thread.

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
