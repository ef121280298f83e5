#pragma once
// Measures the time from the earliest load-time point to the end of the first scene load and reports it to analytics
// as "load_time" {"dur": seconds}.

namespace Kovrin::Tamber::Core {

class LoadTimer {
public:
    LoadTimer() = delete;

    // Before the splash screen: notes the real time since start-up.
    static void Start();
    // After the first scene has loaded: logs "load_time" with the seconds since Start.
    static void Stop();

    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Core
