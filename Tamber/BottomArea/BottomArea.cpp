/*
 * Lays out the strip that reserves room at the bottom of the screen, the banner frame above it and
 * an optional touch blocker, and tells listeners how much of the screen height they take. The
 * constructor builds both objects from templates; Activate sizes the strip and notifies,
 * SetBannerArea sizes the frame and switches the blocker, and Deactivate undoes Activate. The
 * active flag, the listeners and the current instance live in one static Shared, so the static
 * methods work without an object at hand. The blocker can take its height from the strip, so
 * Activate should come before SetBannerArea.
 */
#include "Tamber/BottomArea/BottomArea.h"

#include <cmath>
#include <limits>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Json/JsonFormat.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"
#include "Tamber/BottomArea/BottomAreaBlocker.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Monetization {

namespace {

using Core::Internal::BaseBottomAreaBlocker;
using Internal::PenaltyLink;
using Tools::Internal::ListenerControlExtensions;

const Engine::TypeRegistrar<Internal::SafeArea, Engine::Component> safeAreaType{
    "Kovrin.Tamber.Monetization.Internal.SafeArea", "Tamber", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Internal::BannerArea, Engine::Component> bannerAreaType{
    "Kovrin.Tamber.Monetization.Internal.BannerArea", "Tamber", Engine::TypeFlags::Component};

// Shared by the static methods and the current BottomArea. Visibility listeners sit here and not
// in the object, so they can be added before one exists and stay when it is destroyed.
struct Shared {
    BottomArea* instance = nullptr;
    Core::Internal::PairedListeners<float, float> onVisibilityChanged;
    bool isActive = false;
};

Shared& State() {
    static Shared shared;
    return shared;
}

const Core::StaticStateReset bottomAreaReset{&BottomArea::ResetForTesting};

// The bottom edge of the device safe area, in pixels.
float BottomInset() { return Tools::NativeData::SafeArea().y; }

// The engine's approximate equality with 0.
bool IsZero(float value) { return std::fabs(value) < 8 * std::numeric_limits<float>::denorm_min(); }

Engine::GameObject* Instantiate(const Core::TemplateRef& ref, const char* builtInName) {
    // Built-in templates are registered on first need. The canvas template is checked as well,
    // because the new object is parented to the SDK canvas below.
    if (!Engine::Resources::LoadTemplate(builtInName)) BottomArea::RegisterBuiltInTemplates();
    if (!Engine::Resources::LoadTemplate(Core::UIElements::CanvasTemplateName)) {
        Core::UIElements::RegisterBuiltInTemplates();
    }
    // The reference decides which template is used; the built-in name serves only for the
    // registration check above.
    Engine::TemplatePtr templ = ref.Get();
    if (!templ) throw Engine::ArgumentException("The Object you want to instantiate is null.");
    return templ->Instantiate(Core::UIElements::CanvasTransform());
}

// A full-screen root with an overlay canvas of its own, so that the strip draws whether or not the SDK canvas is one.
Engine::RectTransform* CanvasRoot(const char* name, Engine::GameObject* parent, int sortingOrder) {
    Engine::RectTransform* root = Engine::RectTransform::Create(name, parent);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    auto* canvas = root->GetGameObject()->AddComponent<Engine::Canvas>();
    // Without the override the sorting order would have no effect on a canvas nested under another
    // one.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    return root;
}

// A rectangle across the parent's width, standing on its bottom edge with no height.
Engine::RectTransform* BottomStrip(const char* name, Engine::GameObject* parent) {
    Engine::RectTransform* strip = Engine::RectTransform::Create(name, parent);
    // Both anchors lie on the parent's bottom edge, so the offsets alone set the height, which
    // LayOutStrip relies on.
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetSizeDelta({0, 0});
    strip->SetAnchoredPosition({0, 0});
    return strip;
}

Engine::RectTransform* Fill(const char* name, Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

Engine::GameObject* PenaltyBanner(const char* name, Engine::GameObject* parent, Engine::Color color,
                                  const char* text) {
    Engine::RectTransform* rect = Fill(name, parent);
    rect->GetGameObject()->AddComponent<Engine::Image>()->SetColor(color);
    auto* label = Fill("Label", rect->GetGameObject())->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(28);
    label->SetColor({1, 1, 1, 1});
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    // Each look starts hidden, and so does the skin object that holds both; the skin component
    // gets them to switch later.
    rect->GetGameObject()->SetActive(false);
    return rect->GetGameObject();
}

Engine::GameObject* BuildSafeArea(Engine::GameObject* parent) {
    // Order 500 puts the strip just beneath the banner frame, which uses 501.
    Engine::RectTransform* root = CanvasRoot(BottomArea::SafeAreaTemplateName, parent, 500);
    Engine::RectTransform* strip = BottomStrip("Strip", root->GetGameObject());
    Engine::GameObject* skinObject = Fill("PenaltySkin", strip->GetGameObject())->GetGameObject();
    Engine::GameObject* soft = PenaltyBanner("Soft", skinObject, {0.93f, 0.62f, 0.15f, 1}, "No connection");
    Engine::GameObject* hard =
        PenaltyBanner("Hard", skinObject, {0.80f, 0.16f, 0.16f, 1}, "No connection: ads keep the game free");
    // The penalty part plugs in through the PenaltyLink hooks. With no hook set the skin is null
    // and ChangeSkin does nothing.
    Engine::Component* skin = PenaltyLink::AttachSkin ? PenaltyLink::AttachSkin(skinObject, soft, hard) : nullptr;
    skinObject->SetActive(false);
    auto* safeArea = root->GetGameObject()->AddComponent<Internal::SafeArea>();
    safeArea->Wire(strip, skin);
    return root->GetGameObject();
}

Engine::GameObject* BuildBannerArea(Engine::GameObject* parent) {
    Engine::RectTransform* root = CanvasRoot(BottomArea::BannerAreaTemplateName, parent, 501);
    Engine::RectTransform* frame = BottomStrip("Frame", root->GetGameObject());
    auto* background = frame->GetGameObject()->AddComponent<Engine::Image>();
    // The close button stands on the frame's top edge at the right.
    Engine::RectTransform* close = Engine::RectTransform::Create("CloseButton", frame->GetGameObject());
    // Anchored to the frame's top right corner with its own bottom right corner as pivot, the 56
    // by 56 button spans 64 to 8 units left of the right edge and 4 to 60 units above the top
    // edge. It therefore moves up with the frame's height.
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 0});
    close->SetSizeDelta({56, 56});
    close->SetAnchoredPosition({-8, 4});
    auto* closeImage = close->GetGameObject()->AddComponent<Engine::Image>();
    closeImage->SetColor({0.15f, 0.15f, 0.18f, 0.9f});
    auto* button = close->GetGameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(closeImage);
    auto* mark = Fill("Label", close->GetGameObject())->GetGameObject()->AddComponent<Engine::Text>();
    mark->SetFontSize(36);
    Engine::Icons::Apply(mark, Engine::Icon::Close);
    mark->SetColor({1, 1, 1, 1});
    mark->SetAlignment(Engine::TextAnchor::MiddleCenter);
    mark->SetRaycastTarget(false);
    // Hidden until someone listens; AddCloseButtonListener shows it.
    close->GetGameObject()->SetActive(false);
    auto* bannerArea = root->GetGameObject()->AddComponent<Internal::BannerArea>();
    bannerArea->Wire(frame, background, button);
    return root->GetGameObject();
}

// Used by both Deactivate and the destructor. A strip that is already gone gives a null pointer,
// for which no callback can be formed, and the hook itself may be unset.
void UnfollowPenalty(Internal::SafeArea* safeArea) {
    if (safeArea && Internal::PenaltyLink::RemovePersistentListener) {
        Internal::PenaltyLink::RemovePersistentListener(ENGINE_CALLBACK(safeArea, Internal::SafeArea, ChangeSkin));
    }
}

template <class T>
Engine::WeakHandle<T> Made(Engine::GameObject* root) {
    T* component = root->GetComponent<T>();
    // A replacement template may lack the component; failing here names the missing type instead
    // of leaving an empty handle.
    if (!component) throw Engine::ArgumentException("The template has no " + Engine::TypeOf<T>().Name() + ".");
    return Engine::WeakHandle<T>(component);
}

}  // namespace

namespace Internal {

// Gives a bottom strip the height a banner has when stretched to the full screen width, plus the
// safe-area inset, and returns the banner part as a share of the screen height. Only the
// proportions of size count: 320 by 50 and 640 by 100 give the same strip. A width of 0 means no
// banner, which leaves just the inset and returns 0.
float LayOutStrip(Engine::RectTransform& rect, Engine::Vector2 size) {
    Engine::Canvas::ForceUpdateCanvases();  // the canvas's screen size and scale, for a strip made this frame
    // The strip's own scale is reset before LossyScale is read, so the factor below comes from its
    // parents alone.
    rect.SetLocalScale(1.0f);
    const float scale = rect.LossyScale().y;
    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    // Pixels are divided by the canvas scale to get canvas units. On a 1080 by 1920 screen at
    // scale 3, a 320 by 50 banner is 1080 / 320 * 50 = 168.75 pixels high, or 56.25 units.
    const float banner = size.x > 0 && scale > 0 ? screenWidth / size.x * size.y / scale : 0.0f;
    rect.SetOffsetMin({rect.OffsetMin().x, 0});
    rect.SetOffsetMax({rect.OffsetMax().x, banner});
    // Measured before the inset is added, so the share covers the banner only: 168.75 / 1920 is
    // about 0.088 in the example.
    const auto corners = rect.GetWorldCorners();
    const float pixels = corners[1].y - corners[0].y;
    const float relative = screenHeight > 0 ? pixels / screenHeight : 0.0f;
    // An inset of 102 pixels adds 34 units, raising the top from 56.25 to 90.25. The banner frame
    // goes through here too, so its background also covers the inset.
    if (scale > 0) rect.SetOffsetMax({rect.OffsetMax().x, banner + BottomInset() / scale});
    return relative;
}

// ---- safe strip ----

void SafeArea::Wire(Engine::RectTransform* rect, Engine::Component* skin) {
    _rectTransform = Engine::WeakHandle<Engine::RectTransform>(rect);
    _penaltySkin = Engine::WeakHandle<Engine::Component>(skin);
}

void SafeArea::Init() {
    // The flags are copied once, so a later BannerConfig::Refresh does not change the looks of a
    // strip that already exists.
    const BannerBackgroundConfig& background = BannerConfig::BannerBackground();
    _softPenaltyActive = background.softPenalty;
    _hardPenaltyActive = background.hardPenalty;
}

void SafeArea::SetActive(bool active) { GetGameObject()->SetActive(active); }

void SafeArea::SetSize(Engine::Vector2 size) {
    if (Engine::RectTransform* rect = _rectTransform.Get()) relativeHeight = LayOutStrip(*rect, size);
}

void SafeArea::ChangeSkin(Tools::Penalty penalty) {
    Engine::Component* skin = _penaltySkin.Get();
    // Both the skin and the hook are optional; the flags tell the hook which looks the settings
    // allow.
    if (skin && PenaltyLink::ApplySkin) PenaltyLink::ApplySkin(skin, penalty, _softPenaltyActive, _hardPenaltyActive);
}

// ---- banner frame ----

void BannerArea::Wire(Engine::RectTransform* rect, Engine::Image* background, Engine::Button* closeButton) {
    _rectTransform = Engine::WeakHandle<Engine::RectTransform>(rect);
    _bg = Engine::WeakHandle<Engine::Image>(background);
    _closeButton = Engine::WeakHandle<Engine::Button>(closeButton);
}

Engine::GameObject* BannerArea::CloseButtonObject() const {
    Engine::Button* button = _closeButton.Get();
    return button ? button->GetGameObject() : nullptr;
}

void BannerArea::Init() {
    Engine::Color color{0, 0, 0, 0};
    // A colour that cannot be parsed falls back to fully transparent, whatever the parser left in
    // the variable.
    if (!Tools::JsonFormat::ParseHtmlColor(BannerConfig::BannerBackground().color, color)) color = {0, 0, 0, 0};
    if (Engine::Image* background = _bg.Get()) background->SetColor(color);
    if (Engine::Button* button = _closeButton.Get()) {
        button->onClick.Add(ENGINE_CALLBACK(this, BannerArea, OnCloseButtonClicked));
    }
    // The button shows only while it has a listener; the add and remove methods below keep to the
    // same rule.
    if (Engine::GameObject* close = CloseButtonObject()) close->SetActive(static_cast<bool>(_closeButtonPress));
}

void BannerArea::SetActive(bool active) { GetGameObject()->SetActive(active); }

void BannerArea::SetSize(Engine::Vector2 size) {
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    // A zero height collapses the frame completely, without the inset LayOutStrip would add.
    // relativeHeight keeps its last value on this path.
    if (IsZero(size.y)) {
        rect->SetLocalScale(1.0f);
        rect->SetOffsetMin({rect->OffsetMin().x, 0});
        rect->SetOffsetMax({rect->OffsetMax().x, 0});
        return;
    }
    relativeHeight = LayOutStrip(*rect, size);
}

void BannerArea::AddCloseButtonListener(const CloseListener::Function& action) {
    Engine::GameObject* close = CloseButtonObject();
    if (close && !close->ActiveSelf()) close->SetActive(true);
    _closeButtonPress += action;
}

void BannerArea::RemoveCloseButtonListener(const CloseListener::Function& action) {
    // The listener goes first, so the test below sees whether it was the last one; while others
    // remain, the button stays.
    _closeButtonPress -= action;
    Engine::GameObject* close = CloseButtonObject();
    if (close && close->ActiveSelf() && !_closeButtonPress) close->SetActive(false);
}

void BannerArea::OnCloseButtonClicked() { ListenerControlExtensions::SafeInvoke(_closeButtonPress); }

// ---- blocked area ----

void BlockedArea::Init() {
    // Picks a height rule and keeps it as a function, so that the screen size, the inset and the
    // strip are read each time the blocker is created and not just once here. Results are in
    // pixels, cut to whole numbers.
    _blockedAreaConfig = BannerConfig::BannerBlocker();
    const float height = _blockedAreaConfig.height;
    switch (_blockedAreaConfig.heightType) {
        case BlockedAreaType::PixelBased: _getHeight = [height] { return static_cast<int>(height); }; break;
        case BlockedAreaType::SafeAreaBased: _getHeight = [] { return static_cast<int>(BottomInset()); }; break;
        case BlockedAreaType::RatioBased:
            // The configured height is a share of the screen: 0.25 on a screen 1920 pixels high
            // gives 480.
            _getHeight = [height] { return static_cast<int>(height * static_cast<float>(Engine::Screen::Height())); };
            break;
        case BlockedAreaType::BannerRelativeRatio:
            _getHeight = [height] {
                // The configured height scales the banner part only and the inset is added whole.
                // With a share of 168.75 / 1920, a height of 0.5 and an inset of 102 this is
                // 84.375 + 102, cut to 186.
                return static_cast<int>(BottomArea::RelativeSafeHeight() *
                                            static_cast<float>(Engine::Screen::Height()) * height +
                                        BottomInset());
            };
            break;
        default: _getHeight = nullptr; break;
    }
    if (!_getHeight) return;
    // A height of 0 or less needs no blocker, as with SafeAreaBased on a screen without a bottom
    // inset. BannerRelativeRatio is exempt because the strip has not been laid out yet at this
    // point, so its height says nothing so far.
    if (_getHeight() > 0 || _blockedAreaConfig.heightType == BlockedAreaType::BannerRelativeRatio) {
        _blocker = Core::Internal::ReflectionHelper::GetServiceInstance<BaseBottomAreaBlocker>();
    }
}

void BlockedArea::SetActive(bool isActive) {
    // A blocker exists only if Init also set _getHeight, so this one test covers both.
    if (!_blocker) return;
    if (isActive) {
        _blocker->Create(static_cast<float>(_getHeight()));
    } else {
        _blocker->Destroy();
    }
}

}  // namespace Internal

// ---- bottom area ----

void BottomArea::RegisterBuiltInTemplates() {
    Engine::Resources::RegisterTemplate(SafeAreaTemplateName, &BuildSafeArea);
    Engine::Resources::RegisterTemplate(BannerAreaTemplateName, &BuildBannerArea);
}

BottomArea::BottomArea() {
    // Set before the parts are initialised, because BlockedArea::Init can call RelativeSafeHeight,
    // which finds the strip through this pointer.
    State().instance = this;
    FollowSceneUnloads();
    const Core::ResourceData& resources = Core::ResourceData::Require();
    _safeArea = Made<Internal::SafeArea>(Instantiate(resources.SafeArea, SafeAreaTemplateName));
    _safeArea->Init();
    _bannerArea = Made<Internal::BannerArea>(Instantiate(resources.BannerArea, BannerAreaTemplateName));
    _bannerArea->Init();
    _blockedArea.Init();
}

BottomArea::~BottomArea() {
    Shared& s = State();
    // A newer BottomArea may have taken the slot already; its pointer must stay.
    if (s.instance == this) s.instance = nullptr;
    UnfollowPenalty(_safeArea.Get());
}

void BottomArea::Activate(Engine::Vector2Int size) {
    Shared& s = State();
    if (s.isActive) return;
    // Set before any listener runs, so a listener sees IsActive() as true and a nested Activate
    // returns at once.
    s.isActive = true;
    Internal::SafeArea* safeArea = _safeArea.Get();
    Internal::BannerArea* bannerArea = _bannerArea.Get();
    if (bannerArea) bannerArea->SetActive(true);
    if (safeArea) {
        safeArea->SetActive(true);
        // The size comes before the notification because it computes the relativeHeight that
        // listeners receive.
        safeArea->SetSize({static_cast<float>(size.x), static_cast<float>(size.y)});
        // The current penalty is applied by hand, since the subscription below brings later
        // changes only.
        safeArea->ChangeSkin(PenaltyLink::Status ? PenaltyLink::Status() : Tools::Penalty::None);
    }
    // The strip's share goes first and the frame's second. The frame's value comes from the last
    // SetBannerArea, as Activate does not size the frame.
    s.onVisibilityChanged.Invoke(safeArea ? safeArea->relativeHeight : 0.0f,
                                 bannerArea ? bannerArea->relativeHeight : 0.0f);
    if (safeArea && PenaltyLink::AddPersistentListener) {
        PenaltyLink::AddPersistentListener(ENGINE_CALLBACK(safeArea, Internal::SafeArea, ChangeSkin));
    }
}

void BottomArea::Deactivate() {
    Shared& s = State();
    if (!s.isActive) return;
    s.isActive = false;
    Internal::SafeArea* safeArea = _safeArea.Get();
    if (safeArea) {
        // Laying the strip out with no size brings relativeHeight back to 0, so RelativeSafeHeight
        // reports 0 while the area is off.
        safeArea->SetSize({0, 0});
        safeArea->SetActive(false);
    }
    if (Internal::BannerArea* bannerArea = _bannerArea.Get()) bannerArea->SetActive(false);
    s.onVisibilityChanged.Invoke(0.0f, 0.0f);
    UnfollowPenalty(safeArea);
}

void BottomArea::SetBannerArea(bool isActive, Engine::Vector2 size) {
    // This sizes the frame only. The strip keeps the size given to Activate, and the blocker's
    // relative height follows the strip, not this size.
    if (Internal::BannerArea* bannerArea = _bannerArea.Get()) bannerArea->SetSize(size);
    _blockedArea.SetActive(isActive);
}

float BottomArea::RelativeSafeHeight() {
    const BottomArea* instance = State().instance;
    const Internal::SafeArea* safeArea = instance ? instance->_safeArea.Get() : nullptr;
    return safeArea ? safeArea->relativeHeight : 0.0f;
}

float BottomArea::RelativeBannerHeight() {
    const BottomArea* instance = State().instance;
    const Internal::BannerArea* bannerArea = instance ? instance->_bannerArea.Get() : nullptr;
    return bannerArea ? bannerArea->relativeHeight : 0.0f;
}

bool BottomArea::IsActive() { return State().isActive; }

void BottomArea::FollowSceneUnloads() {
    // Without a running player nothing is followed. Both the constructor and AddListener come
    // through here, so a missed attempt is made up later, and FollowOnce keeps the repeats from
    // doubling the subscription.
    if (Engine::Player::Current()) {
        Core::Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(),
                                   ENGINE_STATIC_CALLBACK(BottomArea::OnSceneUnloaded));
    }
}

// Scene listeners are dropped when a scene unloads, so their owners need not remove them;
// persistent ones stay until removed.
void BottomArea::OnSceneUnloaded(const Engine::Scene&) { State().onVisibilityChanged.DropSceneScoped(); }

void BottomArea::AddListener(const VisibilityListener::Function& listener) {
    // A listener may be added before any BottomArea exists, so the unload subscription is ensured
    // here as well.
    FollowSceneUnloads();
    State().onVisibilityChanged.scene += listener;
}
void BottomArea::RemoveListener(const VisibilityListener::Function& listener) {
    State().onVisibilityChanged.scene -= listener;
}
void BottomArea::AddPersistentListener(const VisibilityListener::Function& listener) {
    State().onVisibilityChanged.persistent += listener;
}
void BottomArea::RemovePersistentListener(const VisibilityListener::Function& listener) {
    State().onVisibilityChanged.persistent -= listener;
}

void BottomArea::AddCloseButtonListener(const CloseButtonListener::Function& action) {
    const BottomArea* instance = State().instance;
    // Close listeners live in the banner frame and not in Shared: with no current instance or
    // frame the call does nothing, and the listener is not kept for later.
    if (Internal::BannerArea* bannerArea = instance ? instance->_bannerArea.Get() : nullptr) {
        bannerArea->AddCloseButtonListener(action);
    }
}

void BottomArea::RemoveCloseButtonListener(const CloseButtonListener::Function& action) {
    const BottomArea* instance = State().instance;
    if (Internal::BannerArea* bannerArea = instance ? instance->_bannerArea.Get() : nullptr) {
        bannerArea->RemoveCloseButtonListener(action);
    }
}

void BottomArea::TriggerVisibilityChanged() {
    Engine::Debug::Log("TriggerVisibilityChanged");
    // Reaches the scene listeners alone, with both heights 0; the active flag and the layout stay
    // as they are.
    ListenerControlExtensions::SafeInvoke(State().onVisibilityChanged.scene, 0.0f, 0.0f);
}

void BottomArea::ResetForTesting() {
    Shared& s = State();
    // Only the static state is cleared. Existing objects stay, and the destructor copes with the
    // emptied instance pointer.
    s.onVisibilityChanged = {};
    s.isActive = false;
    s.instance = nullptr;
    Core::Internal::Unfollow(&Engine::SceneManager::SceneUnloaded, ENGINE_STATIC_CALLBACK(BottomArea::OnSceneUnloaded));
}

}  // namespace Kovrin::Tamber::Monetization
