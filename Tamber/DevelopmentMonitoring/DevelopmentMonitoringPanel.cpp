/*
 * Shows live device and frame metrics, records them for a chosen time and can pin a copy of itself
 * as an overlay. Configure connects the widgets; from then on Update drives the panel, feeding a
 * running recording and redrawing the labels when the coordinator has a new snapshot version. The
 * coordinator counts its consumers, so OnEnable and OnDisable take and give back one place each. A
 * recording can end by a click or inside Update, and both ways go through OnRecordingFinished.
 * Widgets are held weakly and checked at each use, so a layout without some of them still works.
 */
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringPanel.h"

#include <charconv>
#include <cmath>

#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/InputField.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringTelemetry.h"
#include "Tamber/Settings/UIElements.h"

namespace Kovrin::Tamber::Admin {

using Coordinator = DevelopmentMonitoringTelemetryCoordinator;

// Shared by all panels, so that at most one pinned overlay is tracked; it is weak and does not
// keep the overlay alive.
Engine::WeakHandle<DevelopmentMonitoringPanel> DevelopmentMonitoringPanel::_PinnedOverlay;
// Runs at each pin rather than at start-up, so the canvas is looked up only when it is needed.
std::function<Engine::GameObject*()> DevelopmentMonitoringPanel::PinnedParent = [] {
    return Core::UIElements::CanvasTransform();
};

namespace {

// Depth first, and the root itself is not tested. With duplicate names the first match wins, and a
// child's whole subtree is searched before its next sibling.
Engine::GameObject* FindDescendant(Engine::GameObject& root, const std::string& name) {
    for (Engine::GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (Engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

// Gives an empty handle both when no object has the name and when the object lacks the component.
template <class T>
Engine::WeakHandle<T> Part(Engine::GameObject& root, const char* name) {
    Engine::GameObject* object = FindDescendant(root, name);
    return Engine::WeakHandle<T>(object ? object->GetComponent<T>() : nullptr);
}

void SetInteractable(const Engine::WeakHandle<Engine::Button>& button, bool value) {
    if (button) button->SetInteractable(value);
}

void SetActive(const Engine::WeakHandle<Engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

// The names must match the objects in the layout; one that is not found leaves its part empty
// without a message.
DevelopmentMonitoringPanelParts DevelopmentMonitoringPanelParts::FindUnder(Engine::GameObject& root) {
    DevelopmentMonitoringPanelParts p;
    p.PlatformText = Part<Engine::Text>(root, "PlatformText");
    p.CpuText = Part<Engine::Text>(root, "CpuText");
    p.GpuText = Part<Engine::Text>(root, "GpuText");
    p.PowerText = Part<Engine::Text>(root, "PowerText");
    p.BatteryText = Part<Engine::Text>(root, "BatteryText");
    p.ThermalText = Part<Engine::Text>(root, "ThermalText");
    p.DrawCallsText = Part<Engine::Text>(root, "DrawCallsText");
    p.FrameText = Part<Engine::Text>(root, "FrameText");
    p.NoteText = Part<Engine::Text>(root, "NoteText");
    p.PinButton = Part<Engine::Button>(root, "PinButton");
    p.UnpinButton = Part<Engine::Button>(root, "UnpinButton");
    p.DurationInput = Part<Engine::InputField>(root, "DurationInput");
    p.RecordButton = Part<Engine::Button>(root, "RecordButton");
    p.RecordButtonLabel = Part<Engine::Text>(root, "RecordButtonLabel");
    p.ViewRecordingButton = Part<Engine::Button>(root, "ViewRecordingButton");
    if (Engine::GameObject* o = FindDescendant(root, "MainContent")) p.MainContent = o;
    if (Engine::GameObject* o = FindDescendant(root, "RecordingDetailPanel")) p.RecordingDetailPanel = o;
    p.RecordingDetailText = Part<Engine::Text>(root, "RecordingDetailText");
    p.CloseRecordingButton = Part<Engine::Button>(root, "CloseRecordingButton");
    return p;
}

// Each call adds click handlers to the given buttons, so configuring twice with the same buttons
// would run each handler twice per click.
void DevelopmentMonitoringPanel::Configure(const DevelopmentMonitoringPanelParts& parts) {
    _parts = parts;
    // The handlers hold the panel weakly: a button that outlives it does nothing when clicked.
    Engine::WeakHandle<DevelopmentMonitoringPanel> self(this);
    const auto wire = [&self](const Engine::WeakHandle<Engine::Button>& button, void (DevelopmentMonitoringPanel::*handler)()) {
        if (!button) return;
        button->onClick.Add(Engine::Callback<void()>::Lambda(
            [self, handler] {
                if (DevelopmentMonitoringPanel* panel = self.Get()) (panel->*handler)();
            },
            "DevelopmentMonitoringPanel.OnClick"));
    };
    wire(_parts.PinButton, &DevelopmentMonitoringPanel::OnPinButtonClick);
    wire(_parts.UnpinButton, &DevelopmentMonitoringPanel::OnUnpinButtonClick);
    wire(_parts.RecordButton, &DevelopmentMonitoringPanel::OnRecordButtonClick);
    wire(_parts.ViewRecordingButton, &DevelopmentMonitoringPanel::OnViewRecordingClick);
    wire(_parts.CloseRecordingButton, &DevelopmentMonitoringPanel::OnCloseRecordingClick);
    SetInteractable(_parts.ViewRecordingButton, false);
    if (Engine::InputField* input = _parts.DurationInput.Get()) {
        input->SetContentType(Engine::InputField::ContentType::DecimalNumber);
        // A duration already in the field is kept; the default is written without raising the
        // field's change event.
        if (input->GetText().empty()) input->SetTextWithoutNotify("30");
    }
    SetActive(_parts.RecordingDetailPanel, false);
    UpdateRecordButtonLabel();
    // The new labels have not been drawn yet, so the remembered version is dropped to make
    // RefreshMetrics draw even an unchanged snapshot.
    _lastRenderedVersion = -1;
    RefreshMetrics();
}

void DevelopmentMonitoringPanel::OnEnable() {
    _lastRenderedVersion = -1;
    // The flag keeps acquire and release paired: a repeated OnEnable takes no second place, and
    // OnDisable gives back only what was taken.
    if (!_isConsumer) {
        Coordinator::AcquireConsumer();
        _isConsumer = true;
    }
    RefreshMetrics();
}

void DevelopmentMonitoringPanel::OnDisable() {
    if (_isConsumer) {
        Coordinator::ReleaseConsumer();
        _isConsumer = false;
    }
    _lastRenderedVersion = -1;
}

void DevelopmentMonitoringPanel::OnDestroy() {
    // The comparison matters because an ordinary panel can be destroyed while another one is the
    // pinned overlay.
    if (_PinnedOverlay.Get() == this) _PinnedOverlay = nullptr;
}

void DevelopmentMonitoringPanel::Update() {
    Coordinator::CaptureFrameTimingsForCurrentFrame();
    if (_recorder.IsRecording()) {
        // A recording takes a fresh snapshot every frame, whereas the labels use the coordinator's
        // latest one.
        _recorder.FeedSnapshot(Coordinator::CaptureImmediateSnapshot());
        UpdateRecordButtonLabel();
        // FeedSnapshot can end the recording, so the state is tested again; without this the
        // duration field would stay locked.
        if (!_recorder.IsRecording()) OnRecordingFinished();
    }
    RefreshMetrics();
}

void DevelopmentMonitoringPanel::RefreshMetrics() {
    int version = 0;
    const DevelopmentMonitoringTelemetrySnapshot& snapshot = Coordinator::GetLatestSnapshot(version);
    // Nothing is formatted or compared while the version stays the same.
    if (version == _lastRenderedVersion) return;
    _lastRenderedVersion = version;
    Render(_presenter.CreateRenderState(snapshot));
}

void DevelopmentMonitoringPanel::Render(const DevelopmentMonitoringPanelRenderState& state) {
    SetTextIfChanged(_parts.PlatformText.Get(), state.PlatformText);
    SetTextIfChanged(_parts.CpuText.Get(), state.CpuText);
    SetTextIfChanged(_parts.GpuText.Get(), state.GpuText);
    SetTextIfChanged(_parts.PowerText.Get(), state.PowerText);
    SetTextIfChanged(_parts.BatteryText.Get(), state.BatteryText);
    SetTextIfChanged(_parts.ThermalText.Get(), state.ThermalText);
    SetTextIfChanged(_parts.DrawCallsText.Get(), state.DrawCallsText);
    SetTextIfChanged(_parts.FrameText.Get(), state.FrameText);
    SetTextIfChanged(_parts.NoteText.Get(), state.NoteText);
}

void DevelopmentMonitoringPanel::SetTextIfChanged(Engine::Text* label, const std::string& text) {
    if (label && label->GetText() != text) label->SetText(text);
}

// Reads seconds from typed text and falls back to the default for anything but a finite number
// above zero. " 12,5 " is trimmed, becomes "12.5" and gives 12.5; "1,000.5" becomes "1.000.5",
// where parsing stops at the second point, so the default is used.
float DevelopmentMonitoringPanel::ParseDuration(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    // Blank text has no first character to keep; this must come before the substr, which would
    // throw on npos.
    if (begin == std::string::npos) return DefaultDurationSeconds;
    std::string number = text.substr(begin, end - begin + 1);
    for (char& c : number) {
        if (c == ',') c = '.';  // either decimal mark
    }
    float value = 0;
    const char* last = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), last, value);
    // from_chars accepts a valid start such as "5" in "5s", hence the test that all characters
    // were used. It also reads "inf" and "nan", hence isfinite.
    if (ec != std::errc() || ptr != last || !std::isfinite(value) || value <= 0) return DefaultDurationSeconds;
    return value;
}

void DevelopmentMonitoringPanel::OnRecordButtonClick() {
    if (_recorder.IsRecording()) {
        _recorder.StopRecording();
        OnRecordingFinished();
        return;
    }
    Engine::InputField* input = _parts.DurationInput.Get();
    // Without an input field the text is empty, which ParseDuration turns into the default.
    _recorder.StartRecording(ParseDuration(input ? input->GetText() : std::string()));
    // Locked while recording, since the duration is read only at the start; OnRecordingFinished
    // unlocks it.
    if (input) input->SetInteractable(false);
    SetInteractable(_parts.ViewRecordingButton, false);
    UpdateRecordButtonLabel();
}

void DevelopmentMonitoringPanel::UpdateRecordButtonLabel() {
    Engine::Text* label = _parts.RecordButtonLabel.Get();
    if (!label) return;
    if (!_recorder.IsRecording()) {
        SetTextIfChanged(label, "RECORD");
        return;
    }
    // Rounded up, so 29.2 s left shows 30 and the label does not reach 0 while time remains. The
    // lower bound hides a negative remainder.
    const long seconds = std::max(0L, static_cast<long>(std::ceil(_recorder.RemainingSeconds())));
    SetTextIfChanged(label, "STOP (" + std::to_string(seconds) + "s)");
}

void DevelopmentMonitoringPanel::OnRecordingFinished() {
    if (Engine::InputField* input = _parts.DurationInput.Get()) input->SetInteractable(true);
    UpdateRecordButtonLabel();
    // Without a result the view button stays as StartRecording's click left it, disabled.
    if (_recorder.HasResult()) SetInteractable(_parts.ViewRecordingButton, true);
}

void DevelopmentMonitoringPanel::OnViewRecordingClick() {
    if (!_recorder.HasResult()) return;
    // The summary is written once on opening and does not follow later recordings while the detail
    // stays open.
    SetTextIfChanged(_parts.RecordingDetailText.Get(), _recorder.LastResult().FormatSummary());
    SetActive(_parts.MainContent, false);
    SetActive(_parts.RecordingDetailPanel, true);
}

void DevelopmentMonitoringPanel::OnCloseRecordingClick() {
    SetActive(_parts.RecordingDetailPanel, false);
    SetActive(_parts.MainContent, true);
}

void DevelopmentMonitoringPanel::OnPinButtonClick() {
    // An overlay that still exists is brought to the front and switched on again instead of
    // creating a second one.
    if (DevelopmentMonitoringPanel* pinned = _PinnedOverlay.Get()) {
        pinned->GetGameObject()->SetAsLastSibling();
        pinned->GetGameObject()->SetActive(true);
        return;
    }
    const Engine::TemplatePtr pinnedTemplate = Engine::Resources::LoadTemplate(PinnedTemplateName);
    if (!pinnedTemplate) return;
    Engine::GameObject* overlay = pinnedTemplate->Instantiate(PinnedParent ? PinnedParent() : nullptr);
    if (!overlay) return;
    overlay->SetName(PinnedObjectName);
    DevelopmentMonitoringPanel* panel = overlay->GetComponent<DevelopmentMonitoringPanel>();
    // A template without the component gets one here, with its parts found by name; one that
    // brings its own panel is only marked as pinned.
    if (!panel) {
        panel = overlay->AddComponent<DevelopmentMonitoringPanel>();
        DevelopmentMonitoringPanelParts parts = DevelopmentMonitoringPanelParts::FindUnder(*overlay);
        parts.IsPinnedOverlay = true;
        panel->Configure(parts);
    } else {
        panel->_parts.IsPinnedOverlay = true;
    }
    _PinnedOverlay = panel;
    overlay->SetAsLastSibling();
}

void DevelopmentMonitoringPanel::OnUnpinButtonClick() {
    // Cleared at once instead of waiting for OnDestroy, so a pin click from here on creates a new
    // overlay rather than reviving this one.
    if (_PinnedOverlay.Get() == this) _PinnedOverlay = nullptr;
    Engine::Object::Destroy(GetGameObject());
}

}  // namespace Kovrin::Tamber::Admin
