/*
 * Clears the start-button block in the shared MainMenuAnimationGate when the bar initialises; a
 * popup request only writes a log line.
 */
#include "_Game/Neighbours/LiveEvents.h"

#include "Engine/Core/Debug.h"
#include "_Game/Core/MainMenuAnimationGate.h"

namespace Lexaline::ProgressiveEvent {

void BarController::Initialize() { Core::MainMenuAnimationGate::SetIsStartButtonBlocked(false); }

void PopupOpener::OpenPopup() { Engine::Debug::Log("[ProgressiveEvent] the event popup is not built yet"); }

}  // namespace Lexaline::ProgressiveEvent
