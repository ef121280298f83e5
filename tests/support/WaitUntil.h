#pragma once
// WaitUntil is a bounded wait on a condition that other threads make true.

#include <chrono>
#include <thread>

namespace Testing {

// Polls `done` until it holds or `limit` has passed; false on the limit. The limit only guards against a hang: it is
// far longer than any wait the tests expect.
template <class Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Testing
