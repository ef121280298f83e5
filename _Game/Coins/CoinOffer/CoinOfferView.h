#pragma once
// The views of the coin offer.
//
// View: a tint behind the popup and the popup itself (title, subtitle, four pack rows with their amount and a price
// button, the ad-removal row), each of the tint and the popup with an opacity group. OnOpen disables the five
// purchase buttons, brings the tint in (faded or at once) and fades the popup in after its delay; the buttons are
// enabled when that fade completes, and the rows enter one after another. The tint takes the gameplay tint colour in
// the gameplay scene and the popup scrim elsewhere; the other colours follow the current meta place.
//
// SafeArea::View: the bar above the popup with the balance (counted up by the shared coin-amount animator, in the
// steps of the coin-balance constants when they are bound, else at once) and the close button, which also answers
// the back key while the popup registry grants it to the coin offer. Main thread.

#include <array>
#include <memory>
#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/AnimationConstants/CoinBalanceAnimationConstants.h"
#include "_Game/BetterComponents/ButtonClicks.h"
#include "_Game/Coins/CoinOffer/CoinOffer.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/CommonComponents/CoinAmountTextAnimator.h"
#include "_Game/EntryAnimations/StaggeredEntryAnimator.h"

namespace Lexaline::Economy::CoinOffer {

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr int DEFAULT_PLACE_INDEX = 0;
    static constexpr float FULL_TINT_OPACITY = 1.0f;
    static constexpr std::size_t PackCount = 4;

    struct PackRow {
        Store::IAPProductType type = Store::IAPProductType::None;
        Engine::Image* background = nullptr;
        BetterComponents::MyText* amountText = nullptr;
        BetterComponents::MyButton* priceButton = nullptr;
        BetterComponents::MyText* priceText = nullptr;
    };
    struct Fields {
        Engine::Image* tint = nullptr;
        Engine::GameObject* popup = nullptr;
        BetterComponents::MyText* title = nullptr;
        BetterComponents::MyText* subtitle = nullptr;
        std::array<PackRow, PackCount> packs;
        Engine::GameObject* noAdsContainer = nullptr;
        Engine::Image* noAdsBackground = nullptr;
        BetterComponents::MyText* noAdsText = nullptr;
        BetterComponents::MyButton* noAdsButton = nullptr;
        BetterComponents::MyText* noAdsPriceText = nullptr;
        Engine::Graphic* noAdsIcon = nullptr;
        std::array<Engine::Image*, 2> dividers{};
        AnimationConstants::StaggeredEntryAnimator* rowsEntry = nullptr;
        // Colour tables by meta place.
        std::shared_ptr<Art::PlaceIndexColorDict> gameplayTintColors, amountTextColors, titleColors, rowColors,
            priceButtonColors, dividerColors;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in(_constants); }

    Engine::Notification<Store::IAPProductType>& OnCoinPackPurchaseClicked() override { return _packClicked; }
    Engine::Notification<>& OnNoAdsPurchaseClicked() override { return _noAdsClicked; }
    void SetCoinPackPrices(const std::string& smallPrice, const std::string& mediumPrice, const std::string& largePrice,
                           const std::string& megaPrice) override;
    void SetNoAdsPrice(const std::string& price) override;
    void SetNoAdsVisible(bool visible) override;
    void OnOpen(GameplayContracts::Economy::CoinOfferContext context, bool playTintFade) override;
    void HideTintInstant() override;
    void Initialize() override;
    void Dismiss() override;

    const Fields& Parts() const { return _fields; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyPlaceColors();
    void SetPurchaseButtonsEnabled(bool enabled);
    void OnSmallClicked() { _packClicked.Invoke(Store::IAPProductType::CoinPackSmall); }
    void OnMediumClicked() { _packClicked.Invoke(Store::IAPProductType::CoinPackMedium); }
    void OnLargeClicked() { _packClicked.Invoke(Store::IAPProductType::CoinPackLarge); }
    void OnMegaClicked() { _packClicked.Invoke(Store::IAPProductType::CoinPackMega); }
    void OnNoAdsClicked() { _noAdsClicked.Invoke(); }
    std::array<Engine::Callback<void()>, PackCount> PackHandlers();

    Fields _fields;
    Coins::Parts::Palette _palette;
    AnimationConstants::CoinOfferAnimationConstants* _constants = nullptr;
    Engine::Notification<Store::IAPProductType> _packClicked;
    Engine::Notification<> _noAdsClicked;
    Engine::Tween _tintFade, _popupFade;
    BetterComponents::ButtonClicks _clicks;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

namespace SafeArea {

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    struct Fields {
        Engine::GameObject* content = nullptr;
        Engine::Image* coinBarBackground = nullptr;
        Engine::Graphic* coinIcon = nullptr;
        BetterComponents::MyText* balanceText = nullptr;
        BetterComponents::MyButton* closeButton = nullptr;
        Engine::Image* closeBackground = nullptr;
        BetterComponents::MyText* closeIcon = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors, foregroundColors;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_constants);
        in.Optional(_balanceConstants);
    }

    Engine::Notification<>& OnCloseClicked() override { return _closeClicked; }
    void SetCoinBalance(int amount) override;
    void PlayOpenFade() override;
    void Initialize() override;
    void Dismiss() override;

    const Fields& Parts() const { return _fields; }
    int DisplayedBalance() const { return _balance ? _balance->DisplayedAmount() : 0; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyPlaceColors() { _palette.Apply(); }
    void RaiseCloseClicked() { _closeClicked.Invoke(); }

    Fields _fields;
    Coins::Parts::Palette _palette;
    AnimationConstants::CoinOfferAnimationConstants* _constants = nullptr;
    AnimationConstants::CoinBalanceAnimationConstants* _balanceConstants = nullptr;
    std::unique_ptr<CommonComponents::CoinAmountTextAnimator> _balance;
    Engine::Notification<> _closeClicked;
    Engine::Tween _fade;
    BetterComponents::ButtonClicks _clicks;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};

}  // namespace SafeArea

// The shipped layouts.
Engine::TemplatePtr CoinOfferViewTemplate();
Engine::TemplatePtr CoinOfferSafeAreaViewTemplate();

}  // namespace Lexaline::Economy::CoinOffer
