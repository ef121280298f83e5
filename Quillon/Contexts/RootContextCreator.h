#pragma once
// The two root-level contexts. The bootstrap context is the root of the tree, made before the first scene loads;
// the project context lives below it for the whole run and is made when the SDK's start-up hold ends. Each comes from
// the built-in template of its name ("BootstrapContext", "ProjectContext"), or is an empty context on an object of
// that name when there is no such template. Both are kept across scene loads. A context whose object has been
// destroyed counts as absent.
//
// The project context links to the bootstrap context upward only (resolution and bus routing); it is not one of the
// bootstrap context's children.

#include "Engine/Core/Callback.h"
#include "Quillon/ServiceLocator/Fwd.h"

namespace Kovrin::Quillon::ServiceLocator {

class RootContextCreator {
public:
    RootContextCreator() = delete;

    // The framework's load-time entry, before the first scene loads: the bootstrap context now, the project context
    // when the start-up hold has ended.
    static void LoadContexts();
    // Adds LoadContexts to the current player's before-scene-load hooks.
    static void AddLoadHook();

    // Each makes its context when it is absent; true when it made it now.
    static bool TryCreateBootstrapContext();
    static bool TryCreateProjectContext();

    // Framework only. The bootstrap context, made first when absent.
    static Context* BootstrapContext();
    // Framework only. The project context; made first when absent, which before the end of the start-up hold is
    // logged as an error.
    static Context* ProjectContext();

    // The exact error line of a project context made before the hold ended.
    static constexpr const char* EarlyProjectContextMessage =
        "ProjectContext was created sooner than expected. This could mean a dangerous violation in production "
        "environment. Please wait until LoaderHoldRequired is false.";

private:
    static void OnLoaderHoldCompleted();
};

// Run on a root-level context after its initialisation: each child context placed at the scene root is kept across
// scene loads; one placed under any other object than the root context's own subtree throws
// SubcontextImpersistenceException.
void CheckPersistence(Context& rootContext);

}  // namespace Kovrin::Quillon::ServiceLocator
