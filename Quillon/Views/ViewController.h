#pragma once
// View controllers: plain services that open and close one view each. Every screen or popup is a view interface, a
// view component implementing it, a view factory registered as IViewSource<IView>, and a controller derived from
// ViewController<IView>:
//
//   class ShopController : public ViewController<IShopView> {
//       bool hasSafeArea() const override { return true; }  ... hasFade, affectedByBanner
//       void Build() override { viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ShopController, OnClosing)); }
//   };
//   context.Register<ShopController>().FromNew().NonLazy();
//   shop->Open(/*forceOpen*/ true, /*queuePriority*/ 0);
//
// The names: ViewController<> is the untyped base (the viewer, the safe-area rectangle, the operator, the parent);
// ViewController<TView, TModel> adds the view source, the view, Open(model) and BuildFrom(model); ViewController<TView>
// (TModel = ViewModel) adds Open(forceOpen, queuePriority), Open(parent, parentTransform) and Build(), which its
// BuildFrom(model) calls (a name of its own, so that no controller's Build() hides the model's hook).
//
// Open(model): on an opening or opened controller nothing; on a closing one the closing turns back into an opening
// of the same view. Otherwise a new operator, a view spawned at once (under the parent's transform for a child, else
// under a new safe-area rectangle or the viewer), Build, the reset hooked to the end of the closing, and the opening
// handed to the viewer (forced: at once; else queued). The reset despawns the view and forgets the operator.
//
// Lifetime: a controller destroyed while its view is open takes the view with it (destroyed at once, so the view
// calls nothing of the controller afterwards), stops its operator's routine and unhooks itself from its parent; a
// queued popup that was showing hands the queue on. A view destroyed by someone else ends its operator (see
// ViewOperator.h) and the controller forgets it. Main thread only.

#include <memory>
#include <type_traits>

#include "Engine/Core/Callback.h"
#include "Engine/Core/Debug.h"
#include "Engine/Runtime/Object.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Views/ViewOperator.h"
#include "Quillon/Views/ViewSource.h"
#include "Quillon/Views/Viewer.h"

namespace Engine {
class Canvas;
}

namespace Kovrin::Quillon::View {

struct ViewModel;

template <class TView = void, class TModel = ViewModel>
class ViewController;

// One opening request: forced or queued with a priority, or a child under a parent controller's view.
struct ViewModel {
    ViewModel(bool forceOpen, int queuePriority) : forceOpen(forceOpen), queuePriority(queuePriority) {}
    // A child: always forced, priority 0.
    ViewModel(ViewController<>* parentViewController, Engine::RectTransform* parentTransform)
        : forceOpen(true), parentViewController(parentViewController), parentTransform(parentTransform) {}
    virtual ~ViewModel() = default;

    const bool forceOpen;
    const int queuePriority = 0;
    ViewController<>* const parentViewController = nullptr;
    Engine::RectTransform* const parentTransform = nullptr;
};

template <>
class ViewController<void, ViewModel> {
public:
    ViewController() = default;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;
    virtual ~ViewController();

    void Resolve(ServiceLocator::Injector& in) {
        in(viewer);
        _viewerHandle = Engine::WeakHandle<Viewer>(viewer);
    }

    // The view is placed inside a safe-area rectangle.
    [[nodiscard]] virtual bool hasSafeArea() const = 0;
    // A declared trait of the screen; nothing in the framework reads it.
    [[nodiscard]] virtual bool hasFade() const = 0;
    // The safe-area rectangle also keeps clear of the bottom banner strip.
    [[nodiscard]] virtual bool affectedByBanner() const = 0;
    virtual void Close();
    virtual void CloseImmediately();

    // The operator of the current opening; none before the first Open and after the reset of a closing.
    [[nodiscard]] const std::shared_ptr<ViewOperator>& viewOperator() const noexcept { return _viewOperator; }
    // Opening, opened or closing. A queued opening that has not started reports false.
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] Engine::Canvas* canvas() const;
    // In the viewer's canvas units; defined while the controller holds a safe-area rectangle (0 otherwise).
    [[nodiscard]] float topSafeAreaHeight() const;
    [[nodiscard]] float bottomSafeAreaHeight() const;
    [[nodiscard]] Engine::RectTransform* GetSafeAreaRect() const { return safeAreaRect.Get(); }
    [[nodiscard]] ViewController<>* GetParentViewController() const noexcept { return parentViewController; }
    [[nodiscard]] Viewer* GetViewer() const { return _viewerHandle.Get(); }
    // A new "SafeAreaAdjuster" rectangle under the viewer, fitted to the safe area (and the banner strip when
    // affectedByBanner()).
    Engine::RectTransform* CreateSafeAreaAdjuster();

protected:
    void SetViewOperator(std::shared_ptr<ViewOperator> value) { _viewOperator = std::move(value); }
    // The viewer while it exists.
    [[nodiscard]] Viewer* LiveViewer() const { return _viewerHandle.Get(); }
    void DestroySafeAreaRect();

    Viewer* viewer = nullptr;
    Engine::WeakHandle<Engine::RectTransform> safeAreaRect;
    ViewController<>* parentViewController = nullptr;
    // The parent's operator, by which the child unhooks itself (the parent may have gone first).
    std::weak_ptr<ViewOperator> _parentOperator;

private:
    std::shared_ptr<ViewOperator> _viewOperator;
    Engine::WeakHandle<Viewer> _viewerHandle;
};

namespace detail {

inline constexpr const char* ParentNotOpenMessage = "Parent view controller is not open. Cannot open child view.";

template <class TView, class TModel>
class TypedViewController : public ViewController<> {
    static_assert(std::is_base_of_v<ViewModel, TModel>, "a view model derives from ViewModel");

public:
    ~TypedViewController() override { ReleaseOnDestruction(); }

    void Resolve(ServiceLocator::Injector& in) {
        in(_source);
        ViewController<>::Resolve(in);
    }

    // The view of the current opening; none when closed or once its object is destroyed.
    [[nodiscard]] TView* view() const { return _viewObject ? _view : nullptr; }

    virtual void Open(const TModel& model);
    virtual void BuildFrom(const TModel& model) = 0;
    // Run when the closing has completed: despawns the view, forgets the operator.
    void Reset();

protected:
    IViewSource<TView>* _source = nullptr;

private:
    Engine::Callback<void()> CloseImmediatelyListener() {
        return ENGINE_CALLBACK(static_cast<ViewController<>*>(this), ViewController<>, CloseImmediately);
    }
    Engine::Callback<void()> ResetListener() { return ENGINE_CALLBACK(this, TypedViewController, Reset); }
    void UnhookFromParent() {
        if (const std::shared_ptr<ViewOperator> parent = _parentOperator.lock()) {
            parent->OnCompletedClosing.Remove(CloseImmediatelyListener());
        }
        _parentOperator.reset();
    }
    void ReleaseOnDestruction();

    TView* _view = nullptr;
    Engine::WeakHandle<Engine::GameObject> _viewObject;
};

template <class TView, class TModel>
void TypedViewController<TView, TModel>::Open(const TModel& model) {
    if (const std::shared_ptr<ViewOperator>& current = viewOperator()) {
        switch (current->State()) {
            case ViewState::Opening:
            case ViewState::Opened: return;
            case ViewState::Closing:
                if (Viewer* host = LiveViewer()) current->Open(*host);
                return;
            case ViewState::Closed:
                // An earlier opening still waits in the queue with its view: it gives way to this one, so that no
                // second view is left behind.
                if (view()) Reset();
                break;
        }
    }
    Viewer* host = LiveViewer();
    if (!host) return;
    SetViewOperator(ViewOperator::Create());
    const std::shared_ptr<ViewOperator> opening = viewOperator();
    if (ViewController<>* parent = model.parentViewController) {
        if (!parent->isOpen()) {
            Engine::Debug::LogError(ParentNotOpenMessage);
            return;
        }
        _view = _source->Spawn(model.parentTransform);
        parentViewController = parent;
        _parentOperator = parent->viewOperator();
        parent->viewOperator()->OnCompletedClosing.Add(CloseImmediatelyListener());
    } else if (hasSafeArea()) {
        Engine::RectTransform* rect = CreateSafeAreaAdjuster();
        safeAreaRect = Engine::WeakHandle<Engine::RectTransform>(rect);
        _view = _source->Spawn(rect);
    } else {
        _view = _source->Spawn(host->GetRectTransform());
    }
    auto* component = dynamic_cast<Engine::Component*>(_view);
    _viewObject = Engine::WeakHandle<Engine::GameObject>(component ? component->GetGameObject() : nullptr);
    opening->BindView(_viewObject.Get());
    BuildFrom(model);
    opening->ResetViewAction.push_back(ResetListener());
    host->Open(opening, model.forceOpen, model.queuePriority);
}

template <class TView, class TModel>
void TypedViewController<TView, TModel>::Reset() {
    if (parentViewController) UnhookFromParent();
    if (const std::shared_ptr<ViewOperator>& current = viewOperator()) current->UnbindView();
    if (_view && _viewObject && !_viewObject->IsMarkedForDestroy()) _source->Despawn(_view);
    DestroySafeAreaRect();
    parentViewController = nullptr;
    SetViewOperator(nullptr);
    _view = nullptr;
    _viewObject.Reset();
}

template <class TView, class TModel>
void TypedViewController<TView, TModel>::ReleaseOnDestruction() {
    const std::shared_ptr<ViewOperator> current = viewOperator();
    if (!current) return;
    SetViewOperator(nullptr);
    // Whatever the closing would have run after this controller's reset (the queue's hand-over) still runs; the
    // reset itself and every listener of this controller are dropped.
    ListenerList<> handOver;
    const Engine::Callback<void()> ownReset = ResetListener();
    for (const auto& action : current->ResetViewAction) {
        if (!(action == ownReset)) handOver.push_back(action);
    }
    current->Detach();
    UnhookFromParent();
    if (Engine::GameObject* object = _viewObject.Get()) Engine::Object::DestroyImmediate(object);
    _view = nullptr;
    _viewObject.Reset();
    DestroySafeAreaRect();
    SafeListenerExtensions::SafeInvoke(handOver);
}

}  // namespace detail

// A controller whose openings carry a model of their own.
template <class TView, class TModel>
class ViewController : public detail::TypedViewController<TView, TModel> {};

// The controller of the game's screens and popups.
template <class TView>
class ViewController<TView, ViewModel> : public detail::TypedViewController<TView, ViewModel> {
    using Base = detail::TypedViewController<TView, ViewModel>;

public:
    using Base::Open;
    void BuildFrom(const ViewModel&) override { Build(); }
    virtual void Open(bool forceOpen, int queuePriority) { Open(ViewModel(forceOpen, queuePriority)); }
    virtual void Open(ViewController<>* parent, Engine::RectTransform* parentTransform) {
        Open(ViewModel(parent, parentTransform));
    }
    virtual void Build() = 0;
};

}  // namespace Kovrin::Quillon::View
