/*
 * Shows the kinds of registration a context accepts, spread over installers that each fill the
 * context passed to Install. The component installers take templates from their fields and use
 * their own object as a parent or argument, while ExampleInstaller works from the context's
 * object. Registrations are chained calls, from the source of the instance to its options and
 * further keys.
 */
#include "Quillon/Example/ExampleInstallers.h"

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Camera.h"
#include "Quillon/Example/ExampleSamples.h"
#include "Quillon/Example/ExampleStreams.h"
#include "Quillon/Example/ExampleTimers.h"
#include "Quillon/Example/ExampleViews.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "Quillon/ServiceLocator/Context.h"

namespace Kovrin::Quillon::Example {

namespace {

using ServiceLocator::Context;

// Each registrar names the installer's base type as well; the three component installers also
// carry the Component flag, which ExampleInstaller, a plain Installer, does not.
const Engine::TypeRegistrar<ExampleComponentInstaller, ServiceLocator::ComponentInstaller> regComponentInstaller{
    "Kovrin.Quillon.Example.ExampleComponentInstaller", "Quillon", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<ExampleInstaller, ServiceLocator::Installer> regInstaller{
    "Kovrin.Quillon.Example.ExampleInstaller", "Quillon"};
const Engine::TypeRegistrar<GameExampleComponentInstaller, ServiceLocator::ComponentInstaller> regGameInstaller{
    "Kovrin.Quillon.Example.GameExampleComponentInstaller", "Quillon", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<ExampleViewComponentInstaller, ServiceLocator::ComponentInstaller> regViewInstaller{
    "Kovrin.Quillon.Example.ExampleViewComponentInstaller", "Quillon", Engine::TypeFlags::Component};

// One of the three registrations of ExampleInitializableClass: main id, the id of its other two keys, argument.
void RegisterInitializable(Context& context, std::optional<std::string> id, std::optional<std::string> keysId,
                           int argument) {
    // The id is used once and can be moved, while keysId is needed for both further keys and is
    // therefore copied. For the call with "foo", "bar" and 12122, the main id is "foo", the
    // interface and self keys use "bar", and the arguments are "example" and 12122.
    context.Register<ExampleInitializableClass>(std::move(id))
        .FromNew()
        .WithArguments(std::string("example"), argument)
        .To<IExampleInterface>(keysId)
        .ToSelf(keysId)
        .NonLazy();
}

}  // namespace

void ExampleComponentInstaller::Install(Context& context) {
    // Serves as the parent of the component made from the template and as the argument of the
    // streamer, the priority handler and the timer handler.
    Engine::GameObject* own = GetGameObject();

    context.Register<ExampleComponentClass>().FromTemplate(componentTemplate).WithParent(own);
    context.RegisterEvent<ExampleFirstEventClass>();
    context.RegisterEvent<ExampleSecondEventClass>();
    context.RegisterEvent<ExampleThirdEventClass>();
    ServiceLocator::RegisterPool<ExampleComponentPoolableClass, ExampleComponentPoolableClassPool>(context,
                                                                                                 poolableTemplate)
        .WithMinimumCount(20)
        .NonLazy();

    // No parent is given here, unlike in GameExampleComponentInstaller. Expose names the one type
    // of the sub-context that this registration exposes.
    context.RegisterContext().FromTemplate(subContextTemplate).Expose<ExampleComponentInitializableClass>();
    context.Register<float>().FromInstance(std::make_shared<float>(1.2323f));

    context.Register<std::vector<std::string>>().FromNew();
    // The first registration has no ids at all; the next two use "foo" and "bar" in opposite
    // roles, and the differing numbers tell the three instances apart.
    RegisterInitializable(context, std::nullopt, std::nullopt, 12000);
    RegisterInitializable(context, "foo", "bar", 12122);
    RegisterInitializable(context, "bar", "foo", 12211);
    // The instance is made right here during Install, whereas FromNew leaves the making to the
    // context.
    context.Register<ExampleClass>().FromInstance(std::make_shared<ExampleClass>()).NonLazy();

    context.Register<ExampleStreamerClass>().FromNew().WithArguments(own).NonLazy();
    context.RegisterStream<ExampleStream>();
    context.RegisterStream<ExampleMultipleUseStream>();

    context.Register<ExampleStreamPriorityHandler>().FromNew().WithArguments(own).NonLazy();
    context.RegisterTimer<ExampleTimer>();
    context.RegisterTimer<ExampleUpdatingTimer>();
    context.Register<ExampleTimerHandler>().FromNew().WithArguments(own).NonLazy();

    context.Register<ExampleViewController>().FromNew().NonLazy();
    // The factory gets a further key, so it can also be asked for as the view source of
    // ExampleView.
    ServiceLocator::RegisterFactory<ExampleView, ExampleViewFactory>(context, viewTemplate)
        .NonLazy()
        .To<View::IViewSource<ExampleView>>();

    // The main camera is read once, during Install; if another camera becomes the main one later,
    // this registration still holds the first.
    context.Register<Engine::Camera>().FromInstance(Engine::Camera::Main());
}

void ExampleInstaller::Install(Context& context) {
    // The int in the type list is the type of the 5 passed after the context; it is separate from
    // the minimum count of 10.
    ServiceLocator::RegisterPool<ExamplePoolableClass, int, ExamplePoolableClassPool>(context, 5)
        .WithMinimumCount(10)
        .NonLazy();
    context.Register<ExampleComponentInitializableClass>()
        .FromInstance(context.GetGameObject()->GetComponentInChildren<ExampleComponentInitializableClass>(true))
        .NonLazy();
}

void GameExampleComponentInstaller::Install(Context& context) {
    // The settings context is placed below this installer's own object.
    context.RegisterContext().FromTemplate(settingsContextTemplate).WithParent(GetGameObject());
}

}  // namespace Kovrin::Quillon::Example
