#pragma once
// The sample installers and the templates they use.
//
// ExampleComponentInstaller (on the scene context's object) registers, in this order: the component sample from
// its template under the installer's object; the three events; the template pool of pooled components (20 made
// ahead, non-lazy); a child context from the sub-context template exposing ExampleComponentInitializableClass; the
// float 1.2323; a text list; ExampleInitializableClass three times ("example", 12000 without ids; main id "foo"
// resolving under id "bar", 12122; main id "bar" resolving under "foo", 12211), each under IExampleInterface and its
// own type, non-lazy; ExampleClass from a new instance, non-lazy; the streamer with its two stream types, the
// priority handler, the two timer types and the timer handler (components added to the installer's object,
// non-lazy); the view controller and the view factory (non-lazy, under IViewSource<ExampleView>); the main camera.
//
// ExampleInstaller (in the sub-context) registers the argument pool of plain objects (default argument 5, 10 made
// ahead, non-lazy) and ExampleComponentInitializableClass, the component found among the context object's children.
// GameExampleComponentInstaller places a child context from the settings-context template under its own object.
// ExampleViewComponentInstaller registers nothing.

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Kovrin::Quillon::Example {

class ExampleComponentInstaller : public ServiceLocator::ComponentInstaller {
public:
    void Install(ServiceLocator::Context& context) override;

    // Editor values: the templates of the component sample, the pooled component, the sub-context and the view.
    Engine::TemplatePtr componentTemplate;
    Engine::TemplatePtr poolableTemplate;
    Engine::TemplatePtr subContextTemplate;
    Engine::TemplatePtr viewTemplate;
};

class ExampleInstaller : public ServiceLocator::Installer {
public:
    void Install(ServiceLocator::Context& context) override;
};

class GameExampleComponentInstaller : public ServiceLocator::ComponentInstaller {
public:
    void Install(ServiceLocator::Context& context) override;

    Engine::TemplatePtr settingsContextTemplate;
};

class ExampleViewComponentInstaller : public ServiceLocator::ComponentInstaller {
public:
    void Install(ServiceLocator::Context&) override {}
};

}  // namespace Kovrin::Quillon::Example
