#pragma once
// The built-in templates of the two root contexts, which the framework instantiates by name.
//   "BootstrapContext": made before the first scene loads and kept for the run; it carries the bootstrap component
//     installer and the game's persistent components (the app life-cycle and the routine runner), so they exist
//     before the launch scene's services initialise.
//   "ProjectContext": made when the SDK's start-up hold ends, below the bootstrap context; its plain installers are
//     ProjectInstaller, ProjectDataInstaller and ProjectGlobalSignalsInstaller, its component installer
//     ProjectComponentInstaller (with the templates "PiecePoolContext" and "HintLetterPoolContext" when those are
//     registered), then the assets registered for it (ContextAssets).

namespace Lexaline::Installers {

inline constexpr const char* BootstrapContextName = "BootstrapContext";
inline constexpr const char* ProjectContextName = "ProjectContext";
inline constexpr const char* PiecePoolContextTemplateName = "PiecePoolContext";
inline constexpr const char* HintLetterPoolContextTemplateName = "HintLetterPoolContext";

// Registers both templates with the engine's resources (replacing earlier ones of the same names).
void RegisterRootContextTemplates();

}  // namespace Lexaline::Installers
