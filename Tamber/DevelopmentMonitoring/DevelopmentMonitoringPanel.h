#pragma once
// The admin mode's live performance display: nine text lines fed by the shared telemetry coordinator, a timed
// recording with its summary view, and a pin button that floats one copy of the panel over the game (made from the
// template named PinnedTemplateName under the SDK canvas). The panel is a consumer of the telemetry while enabled;
// every frame it captures the frame timings once, feeds its own recorder while recording, and redraws only when the
// coordinator's version changed, writing a label only when its text differs. Every part may be absent.

#include <functional>
#include <string>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Object.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringPanelPresenter.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringRecorder.h"

namespace Engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace Engine

namespace Kovrin::Tamber::Admin {

// The panel's parts, as the layout that holds it supplies them.
struct DevelopmentMonitoringPanelParts {
    bool IsPinnedOverlay = false;
    Engine::WeakHandle<Engine::Text> PlatformText, CpuText, GpuText, PowerText, BatteryText, ThermalText,
        DrawCallsText, FrameText, NoteText;
    Engine::WeakHandle<Engine::Button> PinButton, UnpinButton;
    Engine::WeakHandle<Engine::InputField> DurationInput;
    Engine::WeakHandle<Engine::Button> RecordButton;
    Engine::WeakHandle<Engine::Text> RecordButtonLabel;
    Engine::WeakHandle<Engine::Button> ViewRecordingButton;
    Engine::WeakHandle<Engine::GameObject> MainContent, RecordingDetailPanel;
    Engine::WeakHandle<Engine::Text> RecordingDetailText;
    Engine::WeakHandle<Engine::Button> CloseRecordingButton;

    // The parts found by name among the descendants of `root` ("PlatformText", "PinButton", "DurationInput", ...:
    // the field names above).
    static DevelopmentMonitoringPanelParts FindUnder(Engine::GameObject& root);
};

class DevelopmentMonitoringPanel : public Engine::Component, public IDevelopmentMonitoringPanelView {
public:
    static constexpr const char* PinnedTemplateName = "Tamber/PinnedMonitoringOverlay";
    static constexpr const char* PinnedObjectName = "PinnedMonitoringOverlay";
    static constexpr float DefaultDurationSeconds = 30;

    // Takes the parts and wires them: the button handlers, the view-recording button off, the duration input to
    // decimal entry ("30" when empty), the detail view hidden.
    void Configure(const DevelopmentMonitoringPanelParts& parts);

    void Render(const DevelopmentMonitoringPanelRenderState& state) override;

    void OnPinButtonClick();
    void OnUnpinButtonClick();
    void OnRecordButtonClick();
    void OnViewRecordingClick();
    void OnCloseRecordingClick();

    const DevelopmentMonitoringRecorder& Recorder() const { return _recorder; }
    bool IsPinnedOverlay() const { return _parts.IsPinnedOverlay; }
    static DevelopmentMonitoringPanel* PinnedOverlay() { return _PinnedOverlay.Get(); }
    // Where the pinned copy goes: the SDK canvas (tests give a parent of their own).
    static std::function<Engine::GameObject*()> PinnedParent;

    // Sets the label's text only when the label exists and its text differs.
    static void SetTextIfChanged(Engine::Text* label, const std::string& text);
    // The entered duration when it is a number above 0, else 30 s.
    static float ParseDuration(const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void RefreshMetrics();
    void UpdateRecordButtonLabel();
    void OnRecordingFinished();

    DevelopmentMonitoringPanelParts _parts;
    DevelopmentMonitoringPanelPresenter _presenter;
    DevelopmentMonitoringRecorder _recorder;
    int _lastRenderedVersion = -1;
    bool _isConsumer = false;

    static Engine::WeakHandle<DevelopmentMonitoringPanel> _PinnedOverlay;
};

}  // namespace Kovrin::Tamber::Admin
