#pragma once
// The view samples: ExampleViewController opens ExampleView (a popup, queued at priority 0) 10 s of game time after
// it is initialised, from a routine hosted by the injected ExampleComponentInitializableClass; its Build sets the
// view's title. ExampleViewFactory spawns the view from the view template and destroys the view's object on despawn.
// ExamplePassiveView is a label and an image that a view shows and hides.
//
// These samples are not in a namespace of their own.

#include <string>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Routine.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Kovrin::Quillon::Example {
class ExampleComponentInitializableClass;
}

class IExamplePassiveView;

// Shows its title in its passive view (set by the view template).
class ExampleView : public Engine::Component, public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Initialize() override;
    void SetTitle(const std::string& title);
    IExamplePassiveView* _passiveView = nullptr;
    const std::string& Title() const { return _title; }
    bool IsReady() const { return _isReady; }

private:
    bool _isReady = false;
    std::string _title;
};

class ExampleViewFactory : public Kovrin::Quillon::View::ViewFactory<ExampleView, ExampleView> {};

class ExampleViewController : public Kovrin::Quillon::View::ViewController<ExampleView>,
                              public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_componentInitializableClass);
        Kovrin::Quillon::View::ViewController<ExampleView>::Resolve(in);
    }
    ~ExampleViewController() override { _openRoutine.Stop(); }
    void Initialize() override;
    void Build() override;

    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return true; }

private:
    Engine::Routine OpenLater();

    Kovrin::Quillon::Example::ExampleComponentInitializableClass* _componentInitializableClass = nullptr;
    Engine::RoutineHandle _openRoutine;
};

class IExamplePassiveView {
public:
    virtual ~IExamplePassiveView() = default;
    virtual void UpdateText(const std::string& text) = 0;
    virtual void SetVisible(bool visible) = 0;
};

class ExamplePassiveView : public Engine::Component, public IExamplePassiveView {
public:
    void UpdateText(const std::string& text) override;
    void SetVisible(bool visible) override;

    // Set by the view template.
    Engine::Text* _text = nullptr;
    Engine::Image* _background = nullptr;
};
