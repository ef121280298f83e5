#pragma once
// The hidden admin mode as the SDK core asks it (the logger's starting level). The admin-mode module, which builds on
// persistent data and remote configuration, sits above the core, so it answers through the two hooks below, set by
// that module before main. Without it (a program of the core alone) the answers are the build's: active inside the
// editor or in a development build, verbose when the product name contains "Tamber".
//
//   if (AdminMode::IsActive()) ...
//
// Read on the main thread or while the logger is made; the hooks are set once, before main.

namespace Kovrin::Tamber::Core {

class AdminMode {
public:
    using Query = bool (*)();

    AdminMode() = delete;

    static bool IsActive();
    static bool VerboseModeActive();

    // The admin-mode module's answers; a null hook falls back to the build's answer.
    static inline Query IsActiveHook = nullptr;
    static inline Query VerboseModeActiveHook = nullptr;
};

}  // namespace Kovrin::Tamber::Core
