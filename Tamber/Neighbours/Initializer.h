#pragma once
// Stand-in for the SDK's start-up sequencer until it is built: only the development-build flag that logging and
// guarded invocation read. The start-up phases set it (true in a development build); tests set it directly.

namespace Kovrin::Tamber::Core {

struct Initializer {
    // True in a development build: guarded invocation raises failures again, the log starts at Info or Verbose.
    static inline bool IsDebug = false;
};

}  // namespace Kovrin::Tamber::Core
