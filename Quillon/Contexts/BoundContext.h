#pragma once

namespace Kovrin::Quillon::ServiceLocator {

// The context a scene's context hangs below.
enum class BoundContext { None = 0, Bootstrap = 1, Project = 2 };

}  // namespace Kovrin::Quillon::ServiceLocator
