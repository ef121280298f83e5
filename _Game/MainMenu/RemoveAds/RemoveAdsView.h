#pragma once
// The remove-ads popup's view: a full-screen dimming tint and the popup body (the two-part offer icon, title,
// description, the purchase button with its title and price, a divider, the continue button with the bottom text),
// each of the tint and the body under an opacity group. OnOpen disables both buttons, sets both groups to alpha 0
// and fades them in with the offer constants (opened by itself) or the button constants (opened from the side
// button); the buttons are enabled when the body's fade completes. Colours follow the current meta place from waking
// to destruction (the tint from PopupScrim). Main thread.

#include <memory>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/ButtonClicks.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/MainMenu/RemoveAds/RemoveAds.h"

namespace Lexaline::MainMenu::RemoveAds {

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        Engine::Image* iconPart1Image = nullptr;
        Engine::Image* iconPart2Image = nullptr;
        Engine::Image* purchaseButtonBaseImage = nullptr;
        Engine::Image* tintImage = nullptr;
        Engine::Image* dividerImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> foregroundColors, iconColors, dividerColors, buttonTextColors,
            purchaseButtonBaseColors;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* descriptionText = nullptr;
        BetterComponents::MyText* purchaseButtonTitleText = nullptr;
        BetterComponents::MyText* priceText = nullptr;
        BetterComponents::MyText* bottomText = nullptr;
        BetterComponents::MyButton* purchaseButton = nullptr;
        BetterComponents::MyButton* continueButton = nullptr;
        Engine::CanvasGroup* tintCanvasGroup = nullptr;
        Engine::CanvasGroup* popupCanvasGroup = nullptr;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_animationConstants); }

    Engine::Notification<>& OnPurchaseClicked() override { return _purchaseClicked; }
    Engine::Notification<>& OnContinueClicked() override { return _continueClicked; }
    void SetPriceText(const std::string& text) override;
    void SetBottomText(const std::string& text) override;
    void OnOpen(bool isFromButton) override;
    void Initialize() override;
    void Dismiss() override;

    const Fields& Parts() const { return _fields; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyTheme();
    void SetButtonsEnabled(bool enabled);
    void HandlePurchaseClicked() { _purchaseClicked.Invoke(); }
    void HandleContinueClicked() { _continueClicked.Invoke(); }

    Fields _fields;
    AnimationConstants::RemoveAdsAnimationConstants* _animationConstants = nullptr;
    Engine::Notification<> _purchaseClicked, _continueClicked;
    Engine::Tween _tintFadeTween, _popupFadeTween;
    BetterComponents::ButtonClicks _clicks;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

// The shipped popup.
Engine::TemplatePtr RemoveAdsViewTemplate();

}  // namespace Lexaline::MainMenu::RemoveAds
