#pragma once
// The device browser: opens a web page for the player. Every request is logged (tag "IAP") and recorded in Opened.
// Only "https://" addresses are handed on (and "http://127.0.0.1" while ServiceUrl::AllowLoopbackHttp is set); on
// Linux they go to the desktop's URL opener ("xdg-open", started without a shell, the address as its one argument)
// while UseDesktopOpener is set, which the window run of the executable does. Main thread.
//
//   DeviceBrowser::OpenURL(confirmationUrl);

#include <string>
#include <vector>

namespace Kovrin::Tamber::Tools {

class DeviceBrowser {
public:
    DeviceBrowser() = delete;

    // False (and nothing opened) for an address of another scheme.
    static bool OpenURL(const std::string& url);
    static bool IsOpenable(const std::string& url);

    static inline bool UseDesktopOpener = false;
    // The addresses asked for, openable or not, in order.
    static inline std::vector<std::string> Opened;
};

}  // namespace Kovrin::Tamber::Tools
