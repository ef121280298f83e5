/*
 * Keeps an in-memory list of store products and turns scripted outcomes or panel clicks into
 * listener calls. Initialize fills the list from the catalogue and hands this object over as both
 * controller and extension provider; purchases then end in Deliver or FailPending, which look the
 * product up by id and report a copy of it. The held set outlives the list, so receipts come back
 * when products are registered again. Listener calls run inside the method that causes them, so a
 * listener can re-enter the store before that method returns.
 */
#include "Tamber/StorePurchasing/SimStore.h"

#include <algorithm>
#include <future>

#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/UiArea.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Purchasing/PriceText.h"

namespace Kovrin::Tamber::IAP::Internal::Store {

namespace {

using Core::Log;
using Core::Internal::Tag;

constexpr int PanelSortingOrder = 32000;

using Kovrin::Tamber::Core::Area;

void Label(Engine::GameObject* parent, const std::string& text, int size) {
    auto* label = Area("Label", parent, {0, 0}, {1, 1})->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color::Black());
    // Keeps the text from taking the click meant for the button image behind it.
    label->SetRaycastTarget(false);
}

// The text serves both as the name given to the area and as the caption. The image is the button's
// target graphic and sits on the same object.
Engine::Button* PanelButton(Engine::GameObject* parent, const std::string& text, Engine::Vector2 min,
                            Engine::Vector2 max, Engine::Color colour) {
    Engine::GameObject* object = Area(text, parent, min, max)->GetGameObject();
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(colour);
    auto* button = object->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    Label(object, text, 28);
    return button;
}

}  // namespace

std::string ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached for a value outside the named cases, which comes out as its number: 42 gives "42".
    return std::to_string(static_cast<int32_t>(reason));
}

std::string ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return std::to_string(static_cast<int32_t>(reason));
}

SimStore::~SimStore() {
    // Assigning an empty jthread joins a running worker first. The panel goes next because its
    // button handlers capture this store, and it is left alone when no player exists.
    _servicesThread = {};
    if (Engine::Player::Current()) ClosePanel();
}

std::shared_future<void> SimStore::InitializeServices(const std::string& environmentName) {
    environment = environmentName;
    std::promise<void> started;
    std::shared_future<void> task = started.get_future().share();
    // The promise moves into the worker, which fulfils it there, so a waiter may wake before or
    // after this method returns. A second call joins the previous worker as the member is
    // replaced.
    _servicesThread = std::jthread([done = std::move(started)]() mutable { done.set_value(); });
    return task;
}

void SimStore::LoadCatalogue() {
    const auto asset = Engine::Resources::LoadText(CatalogueResource);
    if (!asset) return;
    try {
        const Tools::JsonObject root = Tools::TamberJson::Deserialize(asset->text);
        if (!root.IsMap()) return;
        const auto& map = root.DictValue();
        if (auto it = map.find("Currency"); it != map.end() && it->second.IsString()) currency = it->second.ToString();
        if (auto it = map.find("Products"); it != map.end()) {
            // Products must be read before titles, since a title is attached to an entry already
            // in the catalogue and ignored otherwise.
            for (const auto& [id, price] : it->second.DictValue()) catalogue[id] = Item{price.DoubleValue()};
        }
        if (auto it = map.find("Titles"); it != map.end() && it->second.IsMap()) {
            for (const auto& [id, title] : it->second.DictValue()) {
                if (auto item = catalogue.find(id); item != catalogue.end() && title.IsString()) {
                    item->second.title = title.ToString();
                }
            }
        }
    } catch (const std::exception& e) {
        // Whatever was read before the exception stays in place, and initialising carries on with
        // it.
        Log::Warning(Tag::IAP, std::string("Unreadable store catalogue: ") + e.what());
    }
}

void SimStore::AddProducts(const std::vector<ProductDefinition>& products) {
    for (const ProductDefinition& definition : products) {
        const auto item = catalogue.find(definition.id);
        // Ids the catalogue lacks are skipped without an error, and an id already listed keeps its
        // existing entry, so registering twice adds nothing.
        if (item == catalogue.end() || Find(definition.id)) continue;
        StoreProduct product{definition, item->second.available, false, "", "", std::nullopt};
        if (item->second.hasMetadata) product.metadata = ProductMetadata{item->second.price, currency, item->second.title};
        if (_held.contains(definition.id)) {
            product.hasReceipt = true;
            product.receipt = "{\"Store\":\"SimStore\",\"Product\":\"" + definition.id + "\"}";
        }
        // Growing the vector can move its elements, so pointers from Find or WithID must not be
        // kept across a registration.
        _products.push_back(std::move(product));
    }
}

void SimStore::Initialize(IStoreListener& listener, const std::vector<ProductDefinition>& products) {
    ++initializeCount;
    initializeThread = std::this_thread::get_id();
    _listener = &listener;
    // A scripted failure is reported through both overloads and leaves the product list as it was.
    if (initFailure) {
        listener.OnInitializeFailed(initFailure->first);
        listener.OnInitializeFailed(initFailure->first, initFailure->second);
        return;
    }
    if (catalogue.empty()) LoadCatalogue();
    // Clears the products but not the held or pending ids; AddProducts gives held ones their
    // receipt again.
    _products.clear();
    AddProducts(products);
    listener.OnInitialized(*this, *this);
    // Runs after OnInitialized so the listener already has its controller when these purchases
    // arrive. The list is then emptied so a later Initialize does not report them again.
    for (const std::string& id : completeAtStart) Deliver(id);
    completeAtStart.clear();
}

void SimStore::Detach(IStoreListener& listener) {
    // The comparison stops an earlier listener from disconnecting one that has since replaced it.
    // Without a listener, Deliver and FailPending report nothing.
    if (_listener == &listener) _listener = nullptr;
}

StoreProduct* SimStore::Find(const std::string& id) {
    auto it = std::find_if(_products.begin(), _products.end(), [&](const StoreProduct& p) { return p.definition.id == id; });
    return it == _products.end() ? nullptr : &*it;
}

const StoreProduct* SimStore::WithID(const std::string& id) const {
    return const_cast<SimStore*>(this)->Find(id);
}

void SimStore::Hold(const std::string& id) {
    // An id not registered yet is remembered here and gets its receipt in AddProducts.
    _held.insert(id);
    if (StoreProduct* product = Find(id)) {
        product->hasReceipt = true;
        product->receipt = "{\"Store\":\"SimStore\",\"Product\":\"" + id + "\"}";
    }
}

void SimStore::Deliver(const std::string& id) {
    StoreProduct* product = Find(id);
    if (!product || !_listener) return;
    // Numbers rise by one per delivery, restores included: the first is "SIM.1", the next "SIM.2".
    product->transactionID = "SIM." + std::to_string(++_transactions);
    product->hasReceipt = true;
    product->receipt = "{\"Store\":\"SimStore\",\"TransactionID\":\"" + product->transactionID + "\"}";
    // The listener gets a copy, and the product is looked up again afterwards, because
    // ProcessPurchase may register products and so move the list's elements.
    const StoreProduct reported = *product;
    const PurchaseProcessingResult result = _listener->ProcessPurchase(reported);
    product = Find(id);
    // Unless the listener answers Complete, the receipt stays on the product but the id is not
    // added to the held set.
    if (!product || result != PurchaseProcessingResult::Complete) return;
    if (product->definition.type == ProductType::Consumable) {
        product->hasReceipt = false;
        product->receipt.clear();
    } else {
        _held.insert(id);
    }
}

void SimStore::InitiatePurchase(const std::string& id) {
    purchases.push_back(id);
    switch (outcome) {
        case Outcome::Succeed: Deliver(id); break;
        case Outcome::Fail: FailPending(id, failReason, failMessage); break;
        case Outcome::Pending: _pending.insert(id); break;
        case Outcome::Panel:
            _pending.insert(id);
            OpenPanel(id);
            break;
    }
}

// Does not check that the id was pending; any registered product is delivered.
void SimStore::CompletePending(const std::string& id) {
    _pending.erase(id);
    if (_panelProduct == id) ClosePanel();
    Deliver(id);
}

void SimStore::FailPending(const std::string& id, PurchaseFailureReason reason, const std::string& message) {
    _pending.erase(id);
    if (_panelProduct == id) ClosePanel();
    StoreProduct* product = Find(id);
    if (!product || !_listener) return;
    const StoreProduct reported = *product;
    // Both overloads are called for one failure, first with the bare reason, then with the
    // description.
    _listener->OnPurchaseFailed(reported, reason);
    _listener->OnPurchaseFailed(reported, PurchaseFailureDescription{id, reason, message});
}

void SimStore::Pay() {
    // The copy matters: CompletePending takes a reference and closes the panel, which clears
    // _panelProduct before the id is used for delivery. Cancel copies for the same reason.
    if (!_panelProduct.empty()) CompletePending(std::string(_panelProduct));
}

void SimStore::Cancel() {
    if (!_panelProduct.empty()) {
        FailPending(std::string(_panelProduct), PurchaseFailureReason::UserCancelled, "Purchase cancelled");
    }
}

void SimStore::OpenPanel(const std::string& id) {
    ClosePanel();
    // Set after ClosePanel, which clears it. A purchase whose panel is replaced here stays in the
    // pending set.
    _panelProduct = id;
    Engine::GameObject* root = Engine::GameObject::Create("SimStorePanel");
    Engine::Object::DontDestroyOnLoad(root);
    Engine::RectTransform::Ensure(root);
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(PanelSortingOrder);
    // Lets the canvas receive pointer input, which the two buttons depend on.
    root->AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject* dim = Area("Dim", root, {0, 0}, {1, 1})->GetGameObject();
    dim->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.5f});
    // Anchors are fractions of the parent: 0.1 to 0.9 and 0.35 to 0.65 give a box 80% wide and 30%
    // high, centred.
    Engine::GameObject* box = Area("Box", dim, {0.1f, 0.35f}, {0.9f, 0.65f})->GetGameObject();
    box->AddComponent<Engine::Image>()->SetColor(Engine::Color::White());
    const StoreProduct* product = Find(id);
    std::string text = product && product->metadata && !product->metadata->localizedTitle.empty()
                           ? product->metadata->localizedTitle
                           : id;
    if (product && product->metadata) {
        text += "\n" + PriceText::Format(product->metadata->localizedPrice) + " " + product->metadata->isoCurrencyCode;
    }
    Label(Area("Title", box, {0, 0.45f}, {1, 1})->GetGameObject(), text, 30);
    PanelButton(box, "Pay", {0.08f, 0.08f}, {0.46f, 0.38f}, {0.55f, 0.85f, 0.55f, 1})->onClick.AddLambda([this] { Pay(); });
    PanelButton(box, "Cancel", {0.54f, 0.08f}, {0.92f, 0.38f}, {0.9f, 0.6f, 0.6f, 1})->onClick.AddLambda([this] {
        Cancel();
    });
    _panel = Engine::WeakHandle<Engine::GameObject>(root);
}

void SimStore::ClosePanel() {
    _panelProduct.clear();
    // The weak handle yields null if the panel object is already gone, so closing twice does
    // nothing.
    if (Engine::GameObject* panel = _panel.Get()) Engine::Object::Destroy(panel);
    _panel = nullptr;
}

void SimStore::FetchAdditionalProducts(const std::vector<ProductDefinition>& products, std::function<void()> success,
                                       std::function<void(InitializationFailureReason, const std::string&)> fail) {
    if (additionalFailure) {
        if (fail) fail(additionalFailure->first, additionalFailure->second);
        return;
    }
    // Ids unknown to the catalogue are dropped silently and success still runs, before this method
    // returns.
    AddProducts(products);
    if (success) success();
}

void SimStore::RestoreTransactions(std::function<void(bool, const std::string&)> callback) {
    if (restoreSucceeds) {
        // Loops over a copy because Deliver writes to the held set. Held ids that are not
        // registered are passed over, and the callback comes after the last delivery.
        const std::set<std::string> held = _held;
        for (const std::string& id : held) Deliver(id);
    }
    if (callback) callback(restoreSucceeds, restoreSucceeds ? "Restored" : "Restore failed");
}

}  // namespace Kovrin::Tamber::IAP::Internal::Store
