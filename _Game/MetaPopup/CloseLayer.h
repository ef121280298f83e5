#pragma once
// The close layer both full-screen meta screens (the place popup, the explore screen) keep in the safe area: a view
// with one close button and a controller that opens it at once and fades the button out while it closes.
//
// CloseLayerView<TIView> (TIView declares OnCloseClicked() and CloseButtonImage()) raises OnCloseClicked for a click
// of its button, connected from Awake to OnDestroy, and in every frame in which the back key went down, whether or
// not another popup is on top (it reads the key directly, not through the popup registry). With a colour table it
// paints its button in the current place's colour when created.
//
// CloseLayerController<TIView> (safe area, fade, no banner): its Build relays the view's OnCloseClicked as
// OnCloseRequested, sets an opening duration of 0 and a closing duration of ClosingDuration(), and while closing
// sets the button's opacity to the closing progress (1 down to 0) in the colour it had when the close started; the
// relay ends when the close starts. CloseButtonGlyph keeps a glyph over the button in step with the button's image.
// Main thread.

#include <memory>

#include "Engine/Core/Math.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Object.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewOperator.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Meta {

template <class TIView>
class CloseLayerView : public Engine::Component, public TIView {
public:
    CloseLayerView() = default;
    CloseLayerView(BetterComponents::MyButton* closeButton, Engine::Image* closeButtonImage,
                   std::shared_ptr<Art::PlaceIndexColorDict> closeButtonColors = nullptr)
        : _closeButton(closeButton), _closeButtonImage(closeButtonImage), _closeButtonColors(std::move(closeButtonColors)) {}

    Engine::Notification<>& OnCloseClicked() override { return _onCloseClicked; }
    Engine::Image* CloseButtonImage() const override { return _closeButtonImage; }
    BetterComponents::MyButton* CloseButton() const { return _closeButton; }

protected:
    void Awake() override {
        if (_closeButtonImage && _closeButtonColors) {
            _closeButtonImage->SetColor((*_closeButtonColors)[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
        }
        if (_closeButton && !_listening) {
            _closeButton->OnClick.Add(ENGINE_CALLBACK(this, CloseLayerView, HandleCloseClicked));
            _listening = true;
        }
    }
    void Update() override {
        if (Engine::Input::BackKeyDown()) _onCloseClicked.Invoke();
    }
    void OnDestroy() override {
        if (_closeButton && _listening) _closeButton->OnClick.Remove(ENGINE_CALLBACK(this, CloseLayerView, HandleCloseClicked));
        _listening = false;
    }

private:
    void HandleCloseClicked() { _onCloseClicked.Invoke(); }

    BetterComponents::MyButton* _closeButton = nullptr;
    Engine::Image* _closeButtonImage = nullptr;
    std::shared_ptr<Art::PlaceIndexColorDict> _closeButtonColors;
    Engine::Notification<> _onCloseClicked;
    bool _listening = false;
};

// The glyph drawn over a close button (its cross): it shows exactly while the button's image is enabled, at the
// image's opacity, so that hiding or fading the image takes the glyph along.
class CloseButtonGlyph : public Engine::Component {
public:
    CloseButtonGlyph() = default;
    CloseButtonGlyph(Engine::Image* button, Engine::Graphic* glyph) : _button(button), _glyph(glyph) {}

protected:
    void LateUpdate() override {
        Engine::Image* button = _button.Get();
        Engine::Graphic* glyph = _glyph.Get();
        if (!button || !glyph) return;
        glyph->SetEnabled(button->Enabled());
        Engine::Color color = glyph->GetColor();
        color.a = button->GetColor().a;
        glyph->SetColor(color);
    }

private:
    Engine::WeakHandle<Engine::Image> _button;
    Engine::WeakHandle<Engine::Graphic> _glyph;
};

template <class TIView>
class CloseLayerController : public Kovrin::Quillon::View::ViewController<TIView> {
    using Base = Kovrin::Quillon::View::ViewController<TIView>;

public:
    bool hasSafeArea() const override { return true; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Build() override {
        if (!Base::view()) return;
        Base::view()->OnCloseClicked().Add(ENGINE_CALLBACK(this, CloseLayerController, HandleCloseClicked));
        const std::shared_ptr<Kovrin::Quillon::View::ViewOperator>& op = Base::viewOperator();
        if (!op) return;
        op->OnStartedClosing.Add(ENGINE_CALLBACK(this, CloseLayerController, OnViewStartedClosing));
        op->OnCompletedClosing.Add(ENGINE_CALLBACK(this, CloseLayerController, OnViewCompletedClosing));
        op->OpeningDuration = 0;
        op->ClosingDuration = ClosingDuration();
        op->WhileClosing.Add(ENGINE_CALLBACK(this, CloseLayerController, OnWhileClosing));
    }

    Engine::Image* CloseButtonImage() const { return Base::view() ? Base::view()->CloseButtonImage() : nullptr; }
    Engine::Notification<> OnCloseRequested;

protected:
    virtual float ClosingDuration() const = 0;

private:
    void HandleCloseClicked() { OnCloseRequested.Invoke(); }
    void OnViewStartedClosing() {
        Base::viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, CloseLayerController, OnViewStartedClosing));
        if (Base::view()) Base::view()->OnCloseClicked().Remove(ENGINE_CALLBACK(this, CloseLayerController, HandleCloseClicked));
        if (Engine::Image* image = CloseButtonImage()) _closeButtonTargetColor = image->GetColor();
    }
    void OnWhileClosing(float progress) {
        Engine::Image* image = CloseButtonImage();
        if (!image) return;
        Engine::Color color = _closeButtonTargetColor;
        color.a = progress;
        image->SetColor(color);
    }
    void OnViewCompletedClosing() {
        Base::viewOperator()->OnCompletedClosing.Remove(
            ENGINE_CALLBACK(this, CloseLayerController, OnViewCompletedClosing));
        Base::viewOperator()->WhileClosing.Remove(ENGINE_CALLBACK(this, CloseLayerController, OnWhileClosing));
    }

    Engine::Color _closeButtonTargetColor = Engine::Color::White();
};

}  // namespace Lexaline::Meta
