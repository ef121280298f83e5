#pragma once
// The settings feature's full-screen background: one image coloured per meta place (at creation and on every place
// change). Its controller's build does nothing; the base settings controller closes it when a settings popup starts
// closing (closing a background that is not open does nothing). Main thread.

#include <memory>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/Art/LookupMaps.h"

namespace Lexaline::Settings::Background {

class IView {
public:
    virtual ~IView() = default;
};

class View : public Engine::Component, public IView {
public:
    struct Fields {
        Engine::Image* baseImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> baseImageColors;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyMeta();

    Fields _fields;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

class ViewController : public Kovrin::Quillon::View::ViewController<IView> {
public:
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return false; }
    bool affectedByBanner() const override { return false; }
    void Build() override {}
};

}  // namespace Lexaline::Settings::Background
