#pragma once
// Links and desktop actions on the command line: `lexaline LINK` (the desktop opens the game's links so, through the
// desktop entry's `Exec=lexaline %u`) and `lexaline --action NAME` (the desktop entry's actions). A running game
// gets the link over its hand-off socket and the second start ends; with no game running, the link becomes the one
// the game starts with. The running game polls its socket every frame and hands each link taken to the engine's link
// event, which the deep links follow.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Runtime/LinkHandoff.h"

namespace Lexaline::App {

// The reason a link is refused (not one of the game's "lexaline:" links, a control character, not UTF-8 text,
// longer than the deep links take), or none.
std::optional<std::string> LinkRefusal(std::string_view link);

// The link of a desktop action, or none when the name is not one of the desktop entry's actions.
std::optional<std::string> ActionLink(std::string_view name);
// The desktop actions' names, for the usage text.
std::string ActionNames();

// A second start: hands `link` to the running game. Answers the exit code when this start is over (0 taken, 1 when
// the running game refused it or could not be reached), or none when no game runs and this start is the game.
std::optional<int> HandOffToRunningGame(const std::string& link);

// The running game's side: listens on the hand-off socket (a log line says why not when it cannot).
std::unique_ptr<Engine::LinkReceiver> ListenForLinks();
// Hands the links taken since the last frame to the engine's link event.
void DeliverLinks(Engine::LinkReceiver& receiver);
// Once the SDK has started: every link the deep links hand to their listeners (the launch link at once) is written
// to the log as "Deep link received: <link>"; a desktop action's use is logged by the quick actions.
void LogDeepLinks();

}  // namespace Lexaline::App
