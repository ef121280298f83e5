#pragma once
// The shipped layouts of the daily-gift popup, made in code from flat rounded shapes, the default font and the
// painted pictures, on the 375 x 812 reference canvas (sizes written in design units, half a canvas unit each, as the
// other coin screens): the reward row (56 units high), the popup view with stage A, stage B's window of four slots,
// its countdown, the all-claimed panel and the balloon, and the safe-area top bar.

#include "Engine/Runtime/Template.h"

namespace Lexaline::Economy::DailyGift {

// The height of the shipped row's rectangle, in canvas units.
inline constexpr float ShippedRowHeight = 56.0f;

Engine::TemplatePtr DailyGiftRewardRowTemplate();
Engine::TemplatePtr DailyGiftViewTemplate();
Engine::TemplatePtr DailyGiftSafeAreaViewTemplate();

}  // namespace Lexaline::Economy::DailyGift
