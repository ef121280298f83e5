/*
 * Imitates a banner network by comparing time stamps whenever it is polled. Create and load only
 * stamp a request; Poll later turns the stamp into an answer, and the age of that answer into the
 * next request. The on-screen view drives Poll from its Update and passes taps back through a raw
 * owner pointer, which the banner clears when it dies. Visibility is separate from this cycle, so
 * a hidden banner goes on refreshing until it is destroyed.
 */
#include "Tamber/SimAds/SimBanner.h"

#include <string>

#include "Engine/Graphics/Icons.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/SimAds/SimAds.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {

// Anchors at the parent's corners with no size delta make the child exactly as large as its
// parent.
Engine::RectTransform* Fill(const char* name, Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

Engine::Text* Label(Engine::GameObject* parent, const char* text, int size) {
    auto* label = Fill("Label", parent)->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor({0.12f, 0.12f, 0.16f, 1});
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Lets taps through to the button beneath the text.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

void SimBannerView::Update() {
    // The owner is null once the banner has been destructed, so a call that still reaches the view
    // does nothing.
    if (owner) owner->Poll();
}

void SimBannerView::OnPanelClicked() {
    if (owner) owner->OnBannerClicked(SimBanner::NETWORK_NAME, "banner", "sim-creative", owner->LoadedAdEcpm() / 1000);
}

// Hides the panel but leaves the canvas root active, since the polling component sits on the root.
// The state is updated before the callback, so a handler that shows the banner again is not undone
// here.
void SimBannerView::OnCloseClicked() {
    if (!owner) return;
    owner->viewVisible = false;
    if (Engine::GameObject* panel = owner->View()) panel->SetActive(false);
    owner->OnBannerClosed();
}

SimBanner::~SimBanner() {
    if (Engine::GameObject* root = _root.Get()) {
        // Detach first: the view must not call into a banner that is being destructed.
        if (auto* component = root->GetComponent<SimBannerView>()) component->owner = nullptr;
        Engine::Object::Destroy(root);
    }
}

void SimBanner::MakeView() {
    // Without a player there is no view, and Poll has to be called by other code. An existing root
    // is reused, so creating again after a destroy does not add a second canvas.
    if (!Engine::Player::Current() || _root.Get()) return;
    Engine::RectTransform* root = Engine::RectTransform::Create("SimBannerView");
    Engine::Object::DontDestroyOnLoad(root->GetGameObject());
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    auto* canvas = root->GetGameObject()->AddComponent<Engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(502);
    root->GetGameObject()->AddComponent<SimBannerView>()->owner = this;

    // The banner's height in canvas units, standing on the safe inset.
    const Engine::Vector2Int size = BannerSize();
    const float scale = canvas->ScaleFactor();
    // Width times the banner's aspect ratio gives pixels, and the canvas scale turns them into
    // canvas units. For a 1080 pixel screen, a 320 by 55 banner and scale 3: 1080 × 55 / 320 / 3 =
    // 61.875.
    const float height = static_cast<float>(Engine::Screen::Width()) * static_cast<float>(size.y) /
                         static_cast<float>(size.x) / scale;
    Engine::RectTransform* panel = Engine::RectTransform::Create("Panel", root->GetGameObject());
    panel->SetAnchors({0, 0}, {1, 0});
    panel->SetPivot({0.5f, 0});
    panel->SetSizeDelta({0, height});
    // The bottom pivot makes this offset the gap under the panel. The inset is divided by the same
    // scale as the height.
    panel->SetAnchoredPosition({0, Tools::NativeData::SafeArea().y / scale});
    auto* background = panel->GetGameObject()->AddComponent<Engine::Image>();
    background->SetColor({0.93f, 0.94f, 0.97f, 1});
    auto* click = panel->GetGameObject()->AddComponent<Engine::Button>();
    click->SetTargetGraphic(background);
    click->onClick.Add(ENGINE_CALLBACK(root->GetGameObject()->GetComponent<SimBannerView>(), SimBannerView,
                                       OnPanelClicked));
    Label(panel->GetGameObject(), "Simulated banner ad", static_cast<int>(height * 0.32f));

    Engine::RectTransform* close = Engine::RectTransform::Create("Close", panel->GetGameObject());
    close->SetAnchors({1, 0.5f}, {1, 0.5f});
    close->SetPivot({1, 0.5f});
    // Sized from the banner's height: at height 60 the button is a square of 36, set 12 in from
    // the right edge.
    close->SetSizeDelta({height * 0.6f, height * 0.6f});
    close->SetAnchoredPosition({-height * 0.2f, 0});
    auto* closeImage = close->GetGameObject()->AddComponent<Engine::Image>();
    closeImage->SetColor({0.75f, 0.76f, 0.8f, 1});
    auto* closeButton = close->GetGameObject()->AddComponent<Engine::Button>();
    closeButton->SetTargetGraphic(closeImage);
    closeButton->onClick.Add(ENGINE_CALLBACK(root->GetGameObject()->GetComponent<SimBannerView>(), SimBannerView,
                                             OnCloseClicked));
    Engine::Icons::Apply(Label(close->GetGameObject(), "", static_cast<int>(height * 0.45f)), Engine::Icon::Close);

    // Stays hidden until ShowInternal; the root stays active.
    panel->GetGameObject()->SetActive(false);
    _root = Engine::WeakHandle<Engine::GameObject>(root->GetGameObject());
    _view = Engine::WeakHandle<Engine::GameObject>(panel->GetGameObject());
}

void SimBanner::Request() {
    // Replaces a pending stamp, so overlapping requests merge and the latency restarts. With
    // latency 2, requests at 10 and 11 give one answer, at 13.
    _requestedAt = SimAds::Now();
}

void SimBanner::CreateInternal() {
    ++creates;
    viewExists = true;
    MakeView();
    Request();
}

// Clearing both stamps cancels the pending answer and the next refresh. The view objects are only
// hidden, ready for another create.
void SimBanner::DestroyInternal() {
    ++destroys;
    viewExists = false;
    viewVisible = false;
    _requestedAt.reset();
    _answeredAt.reset();
    if (Engine::GameObject* view = _view.Get()) view->SetActive(false);
}

void SimBanner::LoadInternal(bool) {
    ++loads;
    Request();
}

// The flag is set even when there is no view, so the state can be read without a player.
void SimBanner::ShowInternal() {
    viewVisible = true;
    if (Engine::GameObject* view = _view.Get()) view->SetActive(true);
}

void SimBanner::HideInternal() {
    viewVisible = false;
    if (Engine::GameObject* view = _view.Get()) view->SetActive(false);
}

void SimBanner::Poll() {
    if (!viewExists) return;
    const double now = SimAds::Now();
    if (_requestedAt && now >= *_requestedAt + _script.latency) {
        // Cleared before the callbacks, so a load started by a handler keeps its new stamp.
        _requestedAt.reset();
        // The refresh interval runs from the poll that answered, not from the moment the answer
        // was due. If that poll comes at 11.02, a 30 second refresh starts at the first poll from
        // 41.02.
        _answeredAt = now;
        if (_script.fill) {
            // Counts fills only, so a failed request leaves no gap in the ids.
            ++_shownCount;
            OnBannerShown("sim-banner-" + std::to_string(_shownCount), NETWORK_NAME, _script.ecpm / 1000.0,
                          "sim-creative", true, "simulated banner");
        } else {
            OnBannerFailedToLoad(true, "simulated no fill");
        }
        return;
    }
    // A zero or negative rate falls back to the network's own interval.
    const int interval = networkRefreshRate > 0 ? networkRefreshRate : NETWORK_REFRESH_SECONDS;
    // The old answer stamp remains while a request is pending. Without the first test each poll
    // would stamp the request anew, and its latency would keep restarting.
    if (!_requestedAt && _answeredAt && now >= *_answeredAt + interval) Request();
}

}  // namespace Kovrin::Tamber::Monetization::Internal
