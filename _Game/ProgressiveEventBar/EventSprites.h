#pragma once
// The pictures the progressive event's views are drawn with, made by the project in code (no image files): the coin
// and hint reward icons, the check mark, the ladder's diamond, and the four rail pieces of the popup's ladder (top and
// bottom end caps with a diamond, a middle strip, and a lone diamond for a ladder of one). Each picture is drawn once
// per process, on first use, white or in its own colours so that an image's colour can tint it.
//
// The rail pieces are drawn at three times their size on screen (the popup divides their size by 3); the end caps
// and the strip carry vertical nine-slice borders so that they stretch over a row's height. Main thread.

#include "Engine/Graphics/Sprite.h"

namespace Lexaline::ProgressiveEvent::EventSprites {

// A gold coin with a rim and a raised centre.
Engine::SpritePtr Coin();
// A white light bulb (tinted by the image's colour).
Engine::SpritePtr Hint();
// A white check mark.
Engine::SpritePtr Check();
// A white diamond (a square on its corner).
Engine::SpritePtr Diamond();
// A white clock face with two hands.
Engine::SpritePtr Clock();
// White rounded rectangle, sliced: the bars, cards and badges.
Engine::SpritePtr Rounded();
// The ladder's cards and diamonds in their two greens (a completed row swaps them).
Engine::SpritePtr CardGreen();
Engine::SpritePtr CardLightGreen();
Engine::SpritePtr DiamondGreen();
Engine::SpritePtr DiamondLightGreen();

// The ladder's rail: a strip with its end cap up (the last row), down (the first row), the plain strip, and a diamond
// alone.
Engine::SpritePtr RailTop();
Engine::SpritePtr RailBottom();
Engine::SpritePtr RailMiddle();
Engine::SpritePtr RailSingle();

}  // namespace Lexaline::ProgressiveEvent::EventSprites
