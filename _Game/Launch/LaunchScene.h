#pragma once
// The launch scene, the first scene of the build, put together in code: a main camera and a scene context from the
// template "LaunchContext" bound to the bootstrap context (the launch uses no project service, so it never makes the
// project context early). The context carries a viewer, LaunchInstaller, LaunchComponentInstaller with the launch
// view template, and the assets the context-asset registry lists for "LaunchContext". The view template draws the
// plain launch background (a gradient), the tint, the 3 x 3 title logo on rounded tiles and the loading text, all in
// the colours of the art data file.

#include "Engine/Runtime/Template.h"

namespace Lexaline::Launch {

inline constexpr const char* SceneName = "Launch";
inline constexpr const char* ContextTemplateName = "LaunchContext";
inline constexpr const char* LoadingText = "Loading...";

// Registers the scene, its context template and the art's background sprites.
void RegisterLaunchScene();
// The launch view template.
Engine::TemplatePtr LaunchViewTemplate();

}  // namespace Lexaline::Launch
