/*
 * Assembles the two root contexts in code, as builder functions registered under the context
 * names. Each builder creates an object, adds its components and context, and then fills the
 * context's installer lists. The same name constant serves as template name, object name, context
 * name and key into ContextAssets, so these have to stay in step.
 */
#include "_Game/_Context/RootContextTemplates.h"

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Core/AppLifeCycle.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/_Context/Installers/ContextAssets.h"
#include "_Game/_Context/Installers/ProjectInstaller.h"

namespace Lexaline::Installers {

namespace {

using Kovrin::Quillon::ServiceLocator::Context;

Engine::GameObject* BuildBootstrapContext(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(BootstrapContextName, parent);
    object->AddComponent<Core::AppLifeCycle>();
    object->AddComponent<Core::RoutineRunner>();
    // The audio player must exist before the project context starts and lives for the run.
    Audio::AudioPlayer::Create(object);
    auto* installer = object->AddComponent<BootComponentInstaller>();
    Context* context = object->AddComponent<Context>(BootstrapContextName);
    context->ComponentInstallers().emplace_back(installer);
    // The assignment replaces the whole asset list, so an asset installer added to it earlier
    // would be lost.
    context->AssetInstallers() = ContextAssets::Create(BootstrapContextName);
    return object;
}

Engine::GameObject* BuildProjectContext(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(ProjectContextName, parent);
    auto* components = object->AddComponent<ProjectComponentInstaller>();
    // Set on the same component that is put into the installer list below, so its Install sees
    // them. An empty template is accepted there and leaves that pool context out.
    components->_piecePoolContextTemplate = Engine::Resources::LoadTemplate(PiecePoolContextTemplateName);
    components->_hintLetterPoolContextTemplate = Engine::Resources::LoadTemplate(HintLetterPoolContextTemplateName);
    Context* context = object->AddComponent<Context>(ProjectContextName);
    // The order of these calls matters: services are made in registration order, so those of
    // ProjectInstaller come before the data services.
    context->AddInstaller<ProjectInstaller>();
    context->AddInstaller<ProjectDataInstaller>();
    context->AddInstaller<ProjectGlobalSignalsInstaller>();
    context->ComponentInstallers().emplace_back(components);
    // Registrars that spell the context name out, as the one for the language levels does, must
    // use exactly the text of ProjectContextName, or their asset is not found here.
    context->AssetInstallers() = ContextAssets::Create(ProjectContextName);
    return object;
}

}  // namespace

// Only the builders' addresses are stored here; no object is made until a template is
// instantiated.
void RegisterRootContextTemplates() {
    Engine::Resources::RegisterTemplate(BootstrapContextName, &BuildBootstrapContext);
    Engine::Resources::RegisterTemplate(ProjectContextName, &BuildProjectContext);
}

}  // namespace Lexaline::Installers
