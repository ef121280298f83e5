#pragma once
// The SDK's development-build flag, kept here so that the SDK core and the services beside it can read it without
// reaching up to the start-up module that sets it. The start-up phases set it (true in a development build) and
// everyone above the core names it Initializer::IsDebug, the start-up sequencer deriving from this class; the core
// reads it as DevelopmentFlag::IsDebug. Guarded invocation raises failures again while it is true.
//
// Main thread only, like the start-up that writes it; tests set it directly.

namespace Kovrin::Tamber::Core {

class DevelopmentFlag {
public:
    DevelopmentFlag() = delete;

    static inline bool IsDebug = false;
};

}  // namespace Kovrin::Tamber::Core
