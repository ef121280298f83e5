#pragma once
// One listener for the back key (the platform's escape key), checked every frame through the engine-callback hub
// while a listener is set. App Store builds have no back key: there it never listens. Main thread only.

#include "Engine/Core/Callback.h"

namespace Kovrin::Tamber::Core {

class BackButtonHelper {
public:
    using Action = Engine::Callback<void()>;

    // Replaces the one listener and starts the per-frame check; does nothing on App Store builds.
    static void SetBackButtonListener(const Action& listener);
    // Drops the listener and stops the check.
    static void Clear();
    static bool IsListening();

    static void ResetForTesting();

private:
    static void CheckBackButton();
};

}  // namespace Kovrin::Tamber::Core
