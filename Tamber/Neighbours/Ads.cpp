/*
 * Defines the guarded announcement here, so Ads.h does not need to include
 * ListenerControlExtensions.
 */
#include "Tamber/Neighbours/Ads.h"

#include "Tamber/Core/ListenerControlExtensions.h"

namespace Kovrin::Tamber::Core {

void BottomArea::TriggerVisibilityChanged() {
    Tools::Internal::ListenerControlExtensions::SafeInvoke(_listeners, 0.0f, 0.0f);
}

}  // namespace Kovrin::Tamber::Core
