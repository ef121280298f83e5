#pragma once
// The admin signals of the daily gift and of the in-game rewarded offer.

#include "Quillon/Bus/Event.h"

namespace Lexaline::GlobalSignals::Economy {

using Kovrin::Quillon::ServiceLocator::Event;

class DailyGiftAdminReset : public Event {};
class DailyGiftAdminForceOpen : public Event {};
class DailyGiftAdminScheduleTestNotification : public Event {};
class InGameRewardedAdminReset : public Event {};

}  // namespace Lexaline::GlobalSignals::Economy
