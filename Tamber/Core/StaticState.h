#pragma once
// The process-wide state of the SDK's static services, as tests see it. Every service that keeps such state has a
// ResetForTesting() that brings it back to the state before its Init, and registers it where the service is defined,
// with one namespace-scope object beside the class:
//
//   const StaticStateReset uiElementsReset{&UIElements::ResetForTesting};
//
// A test fixture then calls StaticState::ResetAllForTesting() once, and every service linked into the program is
// reset: a service added later cannot be forgotten by a hand-kept list. Each reset stands on its own (a reset that
// unfollows another service's listeners does nothing when that one was reset first), so their order does not matter;
// they run in registration order.
//
// Registration happens before main; the resets run on the main thread, with the test's engine alive.

#include <cstddef>

namespace Kovrin::Tamber::Core {

class StaticState {
public:
    using Reset = void (*)();

    StaticState() = delete;

    // Runs every registered reset once.
    static void ResetAllForTesting();
    // How many resets are registered.
    [[nodiscard]] static std::size_t RegisteredCount() noexcept;

private:
    friend class StaticStateReset;
    static void Register(Reset reset);
};

// Registers one service's reset; see above.
class StaticStateReset {
public:
    explicit StaticStateReset(StaticState::Reset reset) { StaticState::Register(reset); }
};

}  // namespace Kovrin::Tamber::Core
