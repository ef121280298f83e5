#pragma once
// Links that open the app or reach it while it runs, as the platform reports them: the link the app was started with
// (LaunchLink) and the links that arrive later (Activated). The platform calls Activate for each link that arrives;
// while nothing follows Activated yet (the start-up has not got that far), the link is kept as the launch link
// instead, the latest one winning, so that whoever starts following later reads it there and nothing is lost.
// Per player; main thread only.

#include <string>

#include "Engine/Runtime/Notification.h"

namespace Engine {

class DeepLink {
public:
    static Notification<const std::string&>& Activated();
    // Announces a link to the followers of Activated, or keeps it as the launch link when there are none.
    static void Activate(const std::string& link);

    // The link the app was started with, or empty.
    static const std::string& LaunchLink();
    static void SetLaunchLink(std::string link);
};

}  // namespace Engine
