/*
 * Builds and drives the two views of the coin offer: the popup with its tint, and the bar with
 * balance and close button. Clicks leave the views as notifications, while prices, visibility,
 * balance and opening come in through the interface methods. Each view joins the place-change
 * event in Awake and leaves it in OnDestroy, whereas button listening runs from Initialize to
 * Dismiss. The template functions at the end create the objects and hand them to the views as a
 * filled Fields struct, so the order in which pack rows are filled there must match the order used
 * for handlers and prices.
 */
#include "_Game/Coins/CoinOffer/CoinOfferView.h"

#include <vector>

#include "Engine/Graphics/Icons.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/SceneManager.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/Core/SceneController.h"
#include "_Game/IAP/IAPProductUtility.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::Economy::CoinOffer {

namespace {

using namespace Coins::Parts;
using Store::IAPProductType;

// Passes a null part through as null, so callers need one check on the group instead of two.
Engine::CanvasGroup* GroupOfPart(Engine::Component* part) { return part ? Group(part->GetGameObject()) : nullptr; }

bool InGameplay() { return Engine::SceneManager::GetActiveScene().name == Core::SceneController::GameplaySceneName; }

}  // namespace

// ---- popup ----

void View::Awake() {
    // Registers each part with its colour table; nothing is coloured until ApplyPlaceColors runs.
    // The button's image is looked up on the button's own object, which is why the null check
    // comes first.
    for (const PackRow& row : _fields.packs) {
        _palette.Add(row.amountText, _fields.amountTextColors);
        _palette.Add(row.background, _fields.rowColors);
        if (row.priceButton) {
            _palette.Add(row.priceButton->GetGameObject()->GetComponent<Engine::Image>(), _fields.priceButtonColors);
        }
    }
    _palette.Add(_fields.noAdsIcon, _fields.amountTextColors);
    _palette.Add(_fields.noAdsText, _fields.amountTextColors);
    _palette.Add(_fields.noAdsBackground, _fields.rowColors);
    if (_fields.noAdsButton) {
        _palette.Add(_fields.noAdsButton->GetGameObject()->GetComponent<Engine::Image>(), _fields.priceButtonColors);
    }
    _palette.Add(_fields.title, _fields.titleColors);
    _palette.Add(_fields.subtitle, _fields.titleColors);
    for (Engine::Image* divider : _fields.dividers) _palette.Add(divider, _fields.dividerColors);
    // The event is static and outlives this view, so OnDestroy has to remove the same callback.
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    // The event reports later changes, so the present place is applied once by hand.
    ApplyPlaceColors();
}

// The tint stays out of the palette because its colour also depends on the active scene. That
// choice is made again on each call, not stored at Awake.
void View::ApplyPlaceColors() {
    _palette.Apply();
    if (!_fields.tint) return;
    if (InGameplay() && _fields.gameplayTintColors) {
        _fields.tint->SetColor((*_fields.gameplayTintColors)[MetaContracts::MetaPlaceData::CurrentPlaceIndex]);
    } else {
        _fields.tint->SetColor(Core::PopupScrim::Resolve());
    }
}

// Handlers are paired with pack rows by position: packs[2] gets OnLargeClicked, which raises
// CoinPackLarge. Reordering the rows without this list would make a button raise the wrong
// product.
std::array<Engine::Callback<void()>, View::PackCount> View::PackHandlers() {
    return {ENGINE_CALLBACK(this, View, OnSmallClicked), ENGINE_CALLBACK(this, View, OnMediumClicked),
            ENGINE_CALLBACK(this, View, OnLargeClicked), ENGINE_CALLBACK(this, View, OnMegaClicked)};
}

// A repeated call while already listening returns at once, so the links are not built or joined a
// second time.
void View::Initialize() {
    if (_clicks.IsListening()) return;
    std::vector<BetterComponents::ButtonClicks::Link> links;
    const auto handlers = PackHandlers();
    for (std::size_t i = 0; i < PackCount; ++i) links.push_back({_fields.packs[i].priceButton, handlers[i]});
    links.push_back({_fields.noAdsButton, ENGINE_CALLBACK(this, View, OnNoAdsClicked)});
    _clicks.Listen(std::move(links));
}

void View::Dismiss() {
    _clicks.Stop();
}

// The four prices are matched to rows by index, in the same small, medium, large, mega order as
// PackHandlers. Pointers avoid copying the strings.
void View::SetCoinPackPrices(const std::string& smallPrice, const std::string& mediumPrice,
                             const std::string& largePrice, const std::string& megaPrice) {
    const std::array<const std::string*, PackCount> prices{&smallPrice, &mediumPrice, &largePrice, &megaPrice};
    for (std::size_t i = 0; i < PackCount; ++i) {
        if (_fields.packs[i].priceText) _fields.packs[i].priceText->SetText(*prices[i]);
    }
}

void View::SetNoAdsPrice(const std::string& price) {
    if (_fields.noAdsPriceText) _fields.noAdsPriceText->SetText(price);
}

void View::SetNoAdsVisible(bool visible) {
    if (_fields.noAdsContainer) _fields.noAdsContainer->SetActive(visible);
}

// Switches the pack buttons and the ad-removal button together; OnOpen turns them off and the end
// of the popup fade turns them on.
void View::SetPurchaseButtonsEnabled(bool enabled) {
    for (const PackRow& row : _fields.packs) {
        if (row.priceButton) row.priceButton->SetButtonEnabled(enabled);
    }
    if (_fields.noAdsButton) _fields.noAdsButton->SetButtonEnabled(enabled);
}

// Resets both opacity groups before starting any fade, so a reopened popup does not begin from the
// opacity it was left with. The context argument is unnamed because the look does not depend on
// it.
void View::OnOpen(GameplayContracts::Economy::CoinOfferContext, bool playTintFade) {
    SetPurchaseButtonsEnabled(false);
    Engine::CanvasGroup* tint = GroupOfPart(_fields.tint);
    Engine::CanvasGroup* popup = Group(_fields.popup);
    for (Engine::CanvasGroup* group : {tint, popup}) {
        if (!group) continue;
        group->SetAlpha(0);
        // Both groups catch touches from the first moment, even at opacity 0, so a tap during the
        // fade does not reach what lies behind the popup.
        group->SetBlocksRaycasts(true);
    }
    // A tint fade left from an earlier opening would otherwise keep writing its own opacity over
    // the value set in either branch below.
    _tintFade.Kill();
    if (playTintFade) {
        Fade(_tintFade, tint, FULL_TINT_OPACITY, _constants->TintFadeDuration(), 0, _constants->TintFadeEase());
    } else if (tint) {
        tint->SetAlpha(FULL_TINT_OPACITY);
    }
    // Buying becomes possible when this fade completes: with a delay of 0.1 and a duration of 0.2,
    // that is 0.3 after opening. The callback uses this view, so OnDestroy kills the tween.
    Fade(_popupFade, popup, 1, _constants->PopupFadeDuration(), _constants->PopupFadeDelay(),
         _constants->PopupFadeEase(), [this] { SetPurchaseButtonsEnabled(true); });
    if (_fields.rowsEntry) _fields.rowsEntry->Play();
}

void View::HideTintInstant() {
    // The kill must come first, since a running fade would raise the opacity again after it was
    // set to 0.
    _tintFade.Kill();
    if (Engine::CanvasGroup* tint = GroupOfPart(_fields.tint)) tint->SetAlpha(0);
}

// Both fades are stopped here because they write to this view's objects, and the popup fade also
// calls back into the view.
void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    _tintFade.Kill();
    _popupFade.Kill();
}

// ---- safe-area bar ----

namespace SafeArea {

// The bar has two colour roles: the coin bar and close button share the background table, the
// balance text and close icon the foreground table.
void View::Awake() {
    _palette.Add(_fields.coinBarBackground, _fields.backgroundColors);
    _palette.Add(_fields.closeBackground, _fields.backgroundColors);
    _palette.Add(_fields.balanceText, _fields.foregroundColors);
    _palette.Add(_fields.closeIcon, _fields.foregroundColors);
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    ApplyPlaceColors();
}

void View::Initialize() {
    // Listen returns false when the button is already being listened to; leaving then keeps the
    // existing animator and the amount it displays.
    if (!_clicks.Listen({{_fields.closeButton, ENGINE_CALLBACK(this, View, RaiseCloseClicked)}})) return;
    _balance = std::make_unique<CommonComponents::CoinAmountTextAnimator>(_fields.balanceText);
}

void View::Dismiss() {
    // Mirrors Initialize: a Dismiss without a matching Initialize, or a second one, does nothing.
    if (!_clicks.Stop()) return;
    if (_balance) _balance->Stop();
}

void View::SetCoinBalance(int amount) {
    // Covers a balance that arrives before Initialize has made the animator.
    if (!_balance) _balance = std::make_unique<CommonComponents::CoinAmountTextAnimator>(_fields.balanceText);
    if (_balanceConstants) {
        _balance->SetAmount(amount, _balanceConstants->StepCount(), _balanceConstants->StepInterval());
    } else {
        // Without the optional constants the change is made in one step with no interval, so the
        // new amount appears at once.
        _balance->SetAmount(amount, 1, 0);
    }
}

// Unlike the popup, the bar ignores touches until its fade completes, so the close button cannot
// be tapped while it is still appearing. The whole object is faded if no content part is set.
void View::PlayOpenFade() {
    Engine::CanvasGroup* group = Group(_fields.content ? _fields.content : GetGameObject());
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    Fade(_fade, group, 1, _constants->PopupFadeDuration(), _constants->PopupFadeDelay(), _constants->PopupFadeEase(),
         [group] { group->SetBlocksRaycasts(true); });
}

void View::Update() {
    // The key test comes first, so the registry is asked to consume a press only in a frame that
    // has one. A granted press takes the same path as a tap on the close button.
    if (Engine::Input::BackKeyDown() && Core::OpenedPopups::TryConsumeBackKey(Core::PopupNames::CoinOffer)) {
        RaiseCloseClicked();
    }
}

void View::OnDestroy() {
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, View, ApplyPlaceColors));
    _balance.reset();
    _fade.Kill();
}

}  // namespace SafeArea

// ---- the shipped layouts ----

namespace {

// Starting colours for the layouts. Parts registered in a palette are recoloured in Awake; the
// popup panel and the coin icons are not registered and keep these.
const Engine::Color PanelColour{0.99f, 0.96f, 0.9f, 1};
const Engine::Color InkColour{0.2f, 0.24f, 0.38f, 1};
const Engine::Color RowColour{1, 1, 1, 1};
const Engine::Color PriceColour{0.27f, 0.68f, 0.36f, 1};
const Engine::Color CoinColour{0.98f, 0.75f, 0.18f, 1};

// A price label: one line that shrinks to its button (the loading text is longer than a price in some languages),
// down to half its size.
BetterComponents::MyText* PriceLabel(Engine::GameObject* price) {
    BetterComponents::MyText* text = Text(Fill("PriceText", price)->GetGameObject(), 28, true);
    if (Engine::Text* label = text->Label()) {
        label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
        label->SetBestFit(true, label->FontSize() / 2);
    }
    text->SetColor(Engine::Color::White(), 0);
    return text;
}

// Builds one pack row and appends it to the entry list, so the order of calls is also the order of
// the staggered entry.
View::PackRow PackRowAt(Engine::GameObject* list, int index, IAPProductType type,
                        std::vector<AnimationConstants::StaggeredEntryAnimator::Element>& entry) {
    View::PackRow row;
    row.type = type;
    // Rows are 104 high and step by 118, leaving a gap of 14: index 0 sits at -10 and index 3 at
    // -364. The last row then ends at 468, inside the 480 of the list, so a fifth would not fit.
    Engine::RectTransform* rect = Place("Pack" + std::to_string(index), list, {0.5f, 1}, {560, 104},
                                        {0, -10.0f - 118.0f * static_cast<float>(index)});
    Engine::GameObject* object = rect->GetGameObject();
    // The handles are weak, so the entry animation does not keep a destroyed row alive.
    entry.push_back({Engine::WeakHandle<Engine::RectTransform>(rect), Engine::WeakHandle<Engine::CanvasGroup>(Group(object))});
    row.background = Tile(object, RowColour, 0.2f);
    // The row background does not take touches; the price button is the part of the row that does.
    row.background->SetRaycastTarget(false);
    Icon(Place("Coin", object, {0, 0.5f}, {56, 56}, {24, 0})->GetGameObject(), Engine::Icon::Coin, 52, CoinColour);
    row.amountText = Text(Place("Amount", object, {0, 0.5f}, {220, 60}, {92, 0})->GetGameObject(), 34, true);
    // The label is read from the product table rather than written here, so a changed pack size
    // shows without touching the layout.
    row.amountText->SetText(std::to_string(Store::IAPProductUtility::GetCoinAmount(type)));
    Engine::GameObject* price = Place("Price", object, {1, 0.5f}, {190, 72}, {-18, 0})->GetGameObject();
    // The tile has to be on the same object as the button, because Awake looks for the button's
    // image there.
    Tile(price, PriceColour, 0.4f);
    row.priceButton = Button(price);
    row.priceText = PriceLabel(price);
    return row;
}

}  // namespace

Engine::TemplatePtr CoinOfferViewTemplate() {
    return Engine::MakeTemplate("CoinOfferView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("CoinOfferView", parent)->GetGameObject();
        View::Fields f;
        // This colour is a placeholder until Awake; ApplyPlaceColors replaces it with the scene's
        // tint.
        f.tint = Tile(Fill("Tint", root)->GetGameObject(), Engine::Color{0, 0, 0, 0.6f}, 0);
        f.popup = Place("Popup", root, {0.5f, 0.5f}, {620, 860}, {0, -30})->GetGameObject();
        Tile(f.popup, PanelColour, 0.06f);
        f.title = Text(Place("Title", f.popup, {0.5f, 1}, {560, 60}, {0, -24})->GetGameObject(), 40, true);
        f.title->SetTextWithLocalizationKey("lexaline_coin_offer_title");
        f.subtitle = Text(Place("Subtitle", f.popup, {0.5f, 1}, {560, 40}, {0, -86})->GetGameObject(), 24);
        f.subtitle->SetTextWithLocalizationKey("lexaline_coin_offer_subtitle");
        f.dividers[0] = Tile(Place("Divider1", f.popup, {0.5f, 1}, {540, 3}, {0, -136})->GetGameObject(), InkColour, 0);
        Engine::GameObject* list = Place("Packs", f.popup, {0.5f, 1}, {560, 480}, {0, -144})->GetGameObject();
        std::vector<AnimationConstants::StaggeredEntryAnimator::Element> entry;
        // This order fixes which product each row shows, and it must stay in step with
        // PackHandlers and SetCoinPackPrices.
        const std::array<IAPProductType, View::PackCount> types{IAPProductType::CoinPackSmall, IAPProductType::CoinPackMedium,
                                                                IAPProductType::CoinPackLarge, IAPProductType::CoinPackMega};
        for (std::size_t i = 0; i < View::PackCount; ++i) f.packs[i] = PackRowAt(list, static_cast<int>(i), types[i], entry);
        f.dividers[1] = Tile(Place("Divider2", f.popup, {0.5f, 0}, {540, 3}, {0, 176})->GetGameObject(), InkColour, 0);
        Engine::RectTransform* noAds = Place("NoAds", f.popup, {0.5f, 0}, {560, 130}, {0, 26});
        f.noAdsContainer = noAds->GetGameObject();
        // Added after the packs, so the ad-removal row comes fifth in the entry list.
        entry.push_back({Engine::WeakHandle<Engine::RectTransform>(noAds),
                         Engine::WeakHandle<Engine::CanvasGroup>(Group(f.noAdsContainer))});
        f.noAdsBackground = Tile(f.noAdsContainer, RowColour, 0.2f);
        f.noAdsBackground->SetRaycastTarget(false);
        f.noAdsIcon = Icon(Place("Icon", f.noAdsContainer, {0, 0.5f}, {64, 64}, {22, 0})->GetGameObject(), Engine::Icon::NoAds,
                           64, InkColour);
        f.noAdsText = Text(Place("Text", f.noAdsContainer, {0, 0.5f}, {250, 90}, {96, 0})->GetGameObject(), 28, true);
        f.noAdsText->SetTextWithLocalizationKey("lexaline_coin_offer_no_ads");
        Engine::GameObject* price = Place("Price", f.noAdsContainer, {1, 0.5f}, {190, 72}, {-18, 0})->GetGameObject();
        Tile(price, PriceColour, 0.4f);
        f.noAdsButton = Button(price);
        f.noAdsPriceText = PriceLabel(price);
        // The list is moved into the animator, so every row must have been appended before this
        // point.
        f.rowsEntry = root->AddComponent<AnimationConstants::StaggeredEntryAnimator>(
            std::make_shared<const AnimationConstants::StaggeredEntryAnimationConstants>(), std::move(entry));

        // The group reaches opacity 1, so the strength of the dimming comes from the 0.75 alpha of
        // this colour.
        f.gameplayTintColors = Colour({0.05f, 0.07f, 0.15f, 0.75f});
        f.amountTextColors = Colour(Themes::Role::Ink);
        f.titleColors = Colour(Themes::Role::Ink);
        f.rowColors = Colour(RowColour);
        f.priceButtonColors = Colour(Themes::Role::Accent);
        f.dividerColors = Colour({0.2f, 0.24f, 0.38f, 0.25f});
        // The view takes its fields in the constructor, so they must be complete here; Awake reads
        // them to fill the palette.
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

// Builds the bar with the same helpers as the popup. The coin icon is stored in the fields but
// joins no palette, so it keeps its own colour in every place.
Engine::TemplatePtr CoinOfferSafeAreaViewTemplate() {
    return Engine::MakeTemplate("CoinOfferSafeAreaView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Fill("CoinOfferSafeAreaView", parent)->GetGameObject();
        SafeArea::View::Fields f;
        f.content = Place("Bar", root, {0.5f, 1}, {680, 96}, {0, -16})->GetGameObject();
        Engine::GameObject* coins = Place("CoinBar", f.content, {0, 0.5f}, {240, 76}, {10, 0})->GetGameObject();
        f.coinBarBackground = Tile(coins, InkColour, 0.5f);
        f.coinBarBackground->SetRaycastTarget(false);
        f.coinIcon = Icon(Place("Coin", coins, {0, 0.5f}, {56, 56}, {10, 0})->GetGameObject(), Engine::Icon::Coin, 52, CoinColour);
        f.balanceText = Text(Place("Balance", coins, {1, 0.5f}, {160, 60}, {-12, 0})->GetGameObject(), 32, true);
        Engine::GameObject* close = Place("Close", f.content, {1, 0.5f}, {76, 76}, {-10, 0})->GetGameObject();
        f.closeBackground = Tile(close, InkColour, 0.5f);
        f.closeButton = Button(close);
        f.closeIcon = Text(Fill("X", close)->GetGameObject(), 36, true);
        // The cross is drawn through the text's label, which is why the close icon is a text part
        // and takes the foreground colour.
        Engine::Icons::Apply(f.closeIcon->Label(), Engine::Icon::Close);
        f.backgroundColors = Colour(Themes::Role::Ink);
        f.foregroundColors = Colour(Themes::Role::Panel);
        root->AddComponent<SafeArea::View>(std::move(f));
        return root;
    });
}

}  // namespace Lexaline::Economy::CoinOffer
