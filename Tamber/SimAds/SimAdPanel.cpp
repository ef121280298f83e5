/*
 * Simulates a full-screen ad, either as a panel drawn over the game or, with the panel disabled,
 * as a timed callback. EndSimulatedShow chooses between the two. Open builds the panel, stores the
 * show with its callbacks and notes the start time; Update then follows the pointer and the reward
 * clock until Close ends the ad. Both ways call the reward before the close callback when an ad is
 * watched to its end, so callers can rely on that order. One weak handle tracks the open panel.
 */
#include "Tamber/SimAds/SimAdPanel.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/EventSystem/GraphicRaycaster.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/Core/UiArea.h"
#include "Tamber/SimAds/SimAds.h"

namespace Kovrin::Tamber::Monetization::Internal {

namespace {

const Engine::TypeRegistrar<SimAdPanel, Engine::Component> regPanel{
    "Kovrin.Tamber.Monetization.Internal.SimAdPanel", "Tamber.SimAds", Engine::TypeFlags::Component};

constexpr Engine::Color ScreenColour{0.07f, 0.08f, 0.12f, 1};
constexpr Engine::Color FrameColour{0.16f, 0.2f, 0.32f, 1};
constexpr Engine::Color InkColour{0.95f, 0.95f, 0.95f, 1};
constexpr Engine::Color DimInkColour{0.7f, 0.74f, 0.8f, 1};
constexpr Engine::Color CloseColour{0.9f, 0.9f, 0.9f, 1};

// Weak, so a panel destroyed by other means than Close leaves an empty handle here instead of a
// dangling pointer.
Engine::WeakHandle<SimAdPanel>& TheOpenPanel() {
    static Engine::WeakHandle<SimAdPanel> open;
    return open;
}

using Kovrin::Tamber::Core::Area;

// Rich text is off so that markup characters in a network or unit name appear as written. The
// label takes no raycasts, so a press on the word "Close" reaches the button under it.
Engine::Text* Words(Engine::GameObject* parent, const std::string& text, int size, Engine::Color colour) {
    auto* label = Area("Text", parent, {0, 0}, {1, 1})->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBestFit(true, 12);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(colour);
    label->SetSupportRichText(false);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

SimAdPanel* SimAdPanel::Open(SimShow show) {
    if (SimAdPanel* previous = Current()) Engine::Object::Destroy(previous->GetGameObject());
    Engine::GameObject* root = Engine::GameObject::Create("SimulatedAd");
    Engine::Object::DontDestroyOnLoad(root);
    Engine::RectTransform::Ensure(root);
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(SortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0);
    root->AddComponent<Engine::GraphicRaycaster>();
    auto* panel = root->AddComponent<SimAdPanel>();
    panel->_show = std::move(show);
    panel->_opened = SimAds::Now();
    // From here on the stored show is read, because the parameter has been moved from.
    const SimShow& s = panel->_show;

    Engine::GameObject* screen = Area("Screen", root, {0, 0}, {1, 1})->GetGameObject();
    screen->AddComponent<Engine::Image>()->SetColor(ScreenColour);  // takes every pointer off the game
    Engine::GameObject* frame = Area("Frame", screen, {0.06f, 0.3f}, {0.94f, 0.72f})->GetGameObject();
    frame->AddComponent<Engine::Image>()->SetColor(FrameColour);
    panel->_heading = Words(Area("Heading", frame, {0.05f, 0.7f}, {0.95f, 0.92f})->GetGameObject(),
                            "Simulated " + std::string(s.rewarded ? "rewarded ad" : "interstitial"), 64, InkColour);
    panel->_details =
        Words(Area("Details", frame, {0.05f, 0.32f}, {0.95f, 0.68f})->GetGameObject(),
              "Network: " + s.network + "\nFormat: " + s.format + "\nUnit: " + (s.unit.empty() ? "(none)" : s.unit),
              44, DimInkColour);
    panel->_countdown = Words(Area("Countdown", frame, {0.05f, 0.06f}, {0.95f, 0.28f})->GetGameObject(), "", 48,
                              InkColour);

    // Close, in the top-right corner as ads have it.
    Engine::GameObject* close = Area("Close", screen, {0.7f, 0.9f}, {0.96f, 0.97f})->GetGameObject();
    auto* image = close->AddComponent<Engine::Image>();
    image->SetColor(CloseColour);
    panel->_closeButton = close->AddComponent<Engine::Button>();
    panel->_closeButton->SetTargetGraphic(image);
    Words(close, "Close", 48, {0.1f, 0.1f, 0.12f, 1});
    // The click handler holds a weak handle instead of the raw pointer, so a click that arrives
    // after the panel is gone does nothing.
    Engine::WeakHandle<SimAdPanel> handle(panel);
    panel->_closeButton->onClick.AddLambda([handle] {
        if (handle) handle->Close();
    });
    // Fills the countdown at once, so the panel does not appear with an empty line until its first
    // Update. It needs the show, the start time and the label, all set above.
    panel->ShowCount();
    TheOpenPanel() = handle;
    Engine::Debug::Log("Simulated " + s.format + " ad shown (" + s.network + ", unit " +
                                                  (s.unit.empty() ? "(none)" : s.unit) + ")");
    return panel;
}

// A panel already marked for destruction does not count as open, even while its handle still
// resolves.
SimAdPanel* SimAdPanel::Current() {
    SimAdPanel* open = TheOpenPanel().Get();
    return open && !open->GetGameObject()->IsMarkedForDestroy() ? open : nullptr;
}

// Measured from the start time instead of summed per frame. With a reward time of 5 and a start at
// 100, the answer at 102.5 is 2.5, and at 106 it is 0 instead of -1. An interstitial has nothing
// to wait for and always gives 0.
double SimAdPanel::SecondsLeft() const {
    if (!_show.rewarded || _granted) return 0;
    return std::max(0.0, _show.rewardSeconds - (SimAds::Now() - _opened));
}

bool SimAdPanel::OverClose(Engine::Vector2 screen) const {
    if (!_closeButton) return false;
    // Corners 0 and 2 are used as the lower-left and upper-right ends of the button. Points
    // exactly on an edge count as inside.
    const auto corners = Engine::RectTransform::Of(_closeButton->GetGameObject())->GetWorldCorners();
    return screen.x >= corners[0].x && screen.x <= corners[2].x && screen.y >= corners[0].y && screen.y <= corners[2].y;
}

void SimAdPanel::Update() {
    if (_closed) return;
    // The panel stands for the network's own screen above the app: it reads the pointer itself, so a press and
    // release on Close end the ad whatever the game's event handling is doing meanwhile.
    for (const Engine::PointerEvent& event : Engine::Input::PointerEvents()) {
        if (event.button != 0) continue;
        // Each press of the main button overwrites the flag, so both ends of the gesture have to
        // be on Close: sliding onto it from elsewhere, or off it before release, does not end the
        // ad.
        if (event.kind == Engine::PointerEventKind::Down) _pressedClose = OverClose(event.position);
        if (event.kind == Engine::PointerEventKind::Up) {
            const bool close = _pressedClose && OverClose(event.position);
            _pressedClose = false;
            // Leaves before the reward test below, so an ad closed in the very frame its time runs
            // out counts as closed early.
            if (close) return Close();
        }
    }
    if (_show.rewarded && !_granted && SecondsLeft() <= 0) {
        // Set before the callback runs, so the reward cannot be given twice. It is also set when
        // the show grants none: it marks the wait as over, and ShowCount then says that there is
        // no reward.
        _granted = true;
        if (_show.grantsReward) {
            Engine::Debug::Log("Simulated rewarded ad watched to the end: reward granted");
            if (_show.reward) _show.reward();
        }
    }
    ShowCount();
}

void SimAdPanel::ShowCount() {
    if (!_countdown) return;
    if (!_show.rewarded) {
        _countdown->SetText("Close the ad to go on");
    } else if (!_granted) {
        // Rounded up, so 2.1 seconds left reads as 3 and the text does not show 0 while part of a
        // second remains.
        _countdown->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(SecondsLeft()))) +
                            " s (closing now gives none)");
    } else {
        _countdown->SetText(_show.grantsReward ? "Reward earned: close the ad" : "No reward for this ad");
    }
}

void SimAdPanel::Close() {
    // One release on Close can be noticed both by the button and by Update. The flag lets the
    // first one through and makes the second do nothing, so the close callback runs once.
    if (_closed) return;
    _closed = true;
    if (_show.rewarded && !_granted) {
        Engine::Debug::Log("Simulated rewarded ad closed early: no reward");
    }
    // Cleared only if the handle still refers to this panel, as a newer one may have taken the
    // place.
    if (TheOpenPanel().Get() == this) TheOpenPanel() = {};
    Engine::Object::Destroy(GetGameObject());
    // Comes last, when this panel is no longer the current one, so the callback may open the next
    // ad straight away.
    if (_show.close) _show.close();
}

void EndSimulatedShow(SimShow show, double showSeconds,
                      const std::function<void(double seconds, std::function<void()> action)>& later) {
    if (SimAdPanel::Enabled) {
        // A positive duration replaces the show's own reward time. For an interstitial it has no
        // effect on the panel, which stays until it is closed.
        if (show.rewarded && showSeconds > 0) show.rewardSeconds = showSeconds;
        SimAdPanel::Open(std::move(show));
        return;
    }
    // Without a panel nobody can close the ad early, so a rewarded show that grants its reward
    // pays whenever the delayed action runs.
    const bool pays = show.rewarded && show.grantsReward;
    // The callbacks are moved into the action because it may run after this function has returned
    // and the show is gone.
    later(showSeconds, [pays, reward = std::move(show.reward), close = std::move(show.close)] {
        if (pays && reward) reward();
        if (close) close();
    });
}

}  // namespace Kovrin::Tamber::Monetization::Internal
