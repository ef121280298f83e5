#pragma once
// The installers of the project context (which lives for the whole run under the bootstrap context) and of the
// bootstrap context. Every service is made with its parameterless constructor and is non-lazy, so the project
// context makes all of them when it initialises, in registration order (one resolved earlier is made then). A
// service bound only under interfaces has no key of its own type.
//
//   ProjectInstaller: the admin utility, the store products, the permission report (each under its own type), the
//     level catalogue, the player's level data, the meta service, the player's preferences, the version tracking and
//     the gameplay input lock (under their interfaces).
//   ProjectDataInstaller: the hint, coin, hint-price, progressive-event and daily-quest data services.
//   ProjectGlobalSignalsInstaller: the 26 global signal types, on the project context's bus, interface linking off.
//   ProjectComponentInstaller (component on the project context's object): multi-touch off, the tween engine's
//     settings and capacity, and the piece-pool and hint-letter-pool child contexts.
//   BootComponentInstaller (bootstrap context): nothing.

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Installers {

using Kovrin::Quillon::ServiceLocator::ComponentInstaller;
using Kovrin::Quillon::ServiceLocator::Context;
using Kovrin::Quillon::ServiceLocator::Installer;

class ProjectInstaller : public Installer {
public:
    void Install(Context& context) override;
};

class ProjectDataInstaller : public Installer {
public:
    void Install(Context& context) override;
};

class ProjectGlobalSignalsInstaller : public Installer {
public:
    // Registers the signal types, in the order of the catalogue (GlobalSignalTypes).
    void Install(Context& context) override;
};

class ProjectComponentInstaller : public ComponentInstaller {
public:
    static constexpr int TweenerCapacity = 5000;
    static constexpr int SequenceCapacity = 250;

    // Set in the context template. A pool context whose template is not set is not made (the pools come with the
    // pieces and the hint letters).
    Engine::TemplatePtr _piecePoolContextTemplate;
    Engine::TemplatePtr _hintLetterPoolContextTemplate;

    void Install(Context& context) override;
};

class BootComponentInstaller : public ComponentInstaller {
public:
    void Install(Context&) override {}
};

}  // namespace Lexaline::Installers
