#pragma once
// The desktop's URL opener on Linux: starts "xdg-open" found on PATH with the address as its one argument, through
// posix_spawnp and an argument vector, never through a shell, so nothing in the address is read as a command. The
// child is reaped on a detached thread. The caller decides whether an address may be opened at all.
//
//   if (!Tools::StartDesktopOpener(url)) Log::Warning(tag, "...");

#include <string>

namespace Kovrin::Tamber::Tools {

// False when the opener could not be started.
bool StartDesktopOpener(const std::string& url);

}  // namespace Kovrin::Tamber::Tools
