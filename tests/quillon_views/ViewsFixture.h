#pragma once
// The view tests' world: a booted player on a 1080 x 2000 screen on the manual clock, an event system, stand-in
// device facts and bottom strip behind the framework's facades, and contexts with a viewer (overlay canvas).
//
// PanelView<N> is the view of test controller N: a component (with an image, so it takes pointer hits) whose
// factory writes "spawn <name>" and "despawn <name>" to the journal. TestController<N> opens it; its Build writes
// "build <name>" and hooks "opened <name>" / "closed <name>" to its operator.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Ui/Canvas.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Tamber/BottomArea.h"
#include "Quillon/Tamber/NativeData.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/Viewer.h"
#include "tests/quillon_container/ContainerFixture.h"
#include "tests/support/EngineLogWrapper.h"
#include "tests/support/TestDriver.h"

namespace Kovrin::Quillon::Tamber {

// The device facts the tests set: the safe area and the screen size.
struct TestDevice {
    static Engine::Rect& SafeArea() {
        static Engine::Rect area{};
        return area;
    }
    static Engine::Vector2Int& ScreenSize() {
        static Engine::Vector2Int size{};
        return size;
    }
};

class NativeDataWrapper final : public NativeDataPlaceholder {
public:
    Engine::Rect SafeArea() override { return TestDevice::SafeArea(); }
    Engine::Vector2Int ScreenSize() override { return TestDevice::ScreenSize(); }
};

// A bottom strip the tests show and hide: persistent listeners are told (fraction, banner) on every change.
class BottomAreaWrapper final : public BottomAreaPlaceholder {
public:
    static float& Fraction() {
        static float fraction = 0;
        return fraction;
    }
    static std::vector<Listener>& Persistent() {
        static std::vector<Listener> listeners;
        return listeners;
    }
    static void Show(float fraction) {
        Fraction() = fraction;
        Notify(fraction, fraction);
    }
    static void Hide() {
        Fraction() = 0;
        Notify(0, 0);
    }
    float RelativeSafeHeight() override { return Fraction(); }
    void AddPersistentListener(const Listener& listener) override { Persistent().push_back(listener); }
    void RemovePersistentListener(const Listener& listener) override {
        auto& all = Persistent();
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (*it == listener) {
                all.erase(it);
                return;
            }
        }
    }

private:
    static void Notify(float fraction, float banner) {
        const std::vector<Listener> pass = Persistent();
        for (const auto& listener : pass) listener(fraction, banner);
    }
};

inline const Engine::TypeRegistrar<NativeDataWrapper, INativeDataWrapper> testNativeDataRegistration{
    "Kovrin.Quillon.Tamber.NativeDataWrapper", "Quillon.Tamber"};
inline const Engine::TypeRegistrar<BottomAreaWrapper, IBottomAreaWrapper> testBottomAreaRegistration{
    "Kovrin.Quillon.Tamber.BottomAreaWrapper", "Quillon.Tamber"};

}  // namespace Kovrin::Quillon::Tamber

namespace ViewsTest {

using namespace Kovrin::Quillon::View;
using namespace Kovrin::Quillon::ServiceLocator;
using ContainerTest::FunctionInstaller;
using ContainerTest::Journal;
using Kovrin::Quillon::Tamber::BottomAreaWrapper;
using Kovrin::Quillon::Tamber::TestDevice;

class IPanelView {
public:
    virtual ~IPanelView() = default;
    virtual const std::string& Title() const = 0;
};
// The view interface of panel N (each controller has a view interface of its own).
template <int N>
class IPanel : public IPanelView {};

template <int N>
class PanelView : public Engine::Component, public IPanel<N> {
public:
    const std::string& Title() const override { return title; }
    std::string title;
};

template <int N>
class PanelFactory : public ViewFactory<IPanel<N>, PanelView<N>> {
    using Base = ViewFactory<IPanel<N>, PanelView<N>>;

public:
    using Base::Spawn;
    IPanel<N>* Spawn(Engine::RectTransform* parent) override {
        IPanel<N>* view = Base::Spawn(parent);
        static_cast<PanelView<N>*>(view)->title = Name();
        Journal().push_back("spawn " + Name());
        return view;
    }
    void Despawn(IPanel<N>* item) override {
        Journal().push_back("despawn " + item->Title());
        Base::Despawn(item);
    }
    static std::string Name() { return "P" + std::to_string(N); }
};

template <int N>
Engine::TemplatePtr PanelTemplate() {
    return Engine::MakeTemplate("Panel", [](Engine::GameObject* parent) {
        Engine::RectTransform* rect = Engine::RectTransform::Create("Panel", parent);
        rect->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
        rect->GetGameObject()->template AddComponent<Engine::Image>();
        rect->GetGameObject()->template AddComponent<PanelView<N>>();
        return rect->GetGameObject();
    });
}

// A controller of panel N with settable safe-area flags and durations.
template <int N>
class TestController : public ViewController<IPanel<N>> {
public:
    bool hasSafeArea() const override { return safeArea; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return banner; }
    void Build() override {
        Journal().push_back("build " + Name());
        ViewOperator& opening = *this->viewOperator();
        opening.OpeningDuration = openingDuration;
        opening.ClosingDuration = closingDuration;
        opening.OnCompletedOpening.Add(ENGINE_CALLBACK(this, TestController, OnOpened));
        opening.OnCompletedClosing.Add(ENGINE_CALLBACK(this, TestController, OnClosed));
    }
    void OnOpened() { Journal().push_back("opened " + Name()); }
    void OnClosed() { Journal().push_back("closed " + Name()); }
    static std::string Name() { return PanelFactory<N>::Name(); }
    Engine::GameObject* ViewObject() const {
        auto* view = dynamic_cast<Engine::Component*>(this->view());
        return view ? view->GetGameObject() : nullptr;
    }

    bool safeArea = false;
    bool banner = false;
    float openingDuration = 0;
    float closingDuration = 0;
};

class ViewsFixture : public ::testing::Test {
protected:
    ViewsFixture() : driver(Options()) {
        Journal().clear();
        TestDevice::SafeArea() = {0, 0, 1080, 2000};
        TestDevice::ScreenSize() = {1080, 2000};
        BottomAreaWrapper::Fraction() = 0;
        BottomAreaWrapper::Persistent().clear();
        driver.Boot();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    static Engine::Testing::TestDriver::Options Options() {
        Engine::Testing::TestDriver::Options o;
        o.screenWidth = 1080;
        o.screenHeight = 2000;
        return o;
    }

    // A context on a new object with a viewer (overlay canvas unless `properties` says otherwise), filled by
    // `install`, registered below `parent` and initialised.
    Context& MakeViewerContext(const std::string& name, std::function<void(Context&)> install,
                               ViewerProperties properties = OverlayProperties(), Context* parent = nullptr) {
        return MakeContext(name, std::move(install), parent, std::move(properties));
    }
    // The same; without properties the context has no viewer of its own.
    Context& MakeContext(const std::string& name, std::function<void(Context&)> install, Context* parent,
                         std::optional<ViewerProperties> properties = std::nullopt) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        if (properties) object->AddComponent<ViewerSettings>()->properties = std::move(*properties);
        Context* context = object->AddComponent<Context>();
        context->SetHasViewer(properties.has_value());
        if (install) context->AssetInstallers().push_back(std::make_shared<FunctionInstaller>(std::move(install)));
        context->Register(parent);
        context->Initialize();
        return *context;
    }

    static ViewerProperties OverlayProperties() {
        ViewerProperties properties;
        properties.renderSpace = RenderSpace::Overlay;
        return properties;
    }

    // Registers the controller TestController<N> and its panel factory.
    template <int N>
    static void AddPanel(Context& context) {
        Kovrin::Quillon::ServiceLocator::RegisterFactory<PanelView<N>, PanelFactory<N>>(context, PanelTemplate<N>())
            .template To<IViewSource<IPanel<N>>>();
        context.Register<TestController<N>>().FromNew();
    }

    template <class T>
    static T* Get(Context& context) {
        return context.Resolve<T>(nullptr, std::nullopt, true);
    }

    void Frames(int count, double seconds = 0.1) { driver.Step(count, seconds); }

    ContainerTest::BuildMode release{false};
    Engine::Testing::TestDriver driver;
};

}  // namespace ViewsTest
