// The monitoring panel on engine widgets: rendering through the coordinator, the record button with good and bad
// durations, the summary view, pinning once and unpinning, and its place as a telemetry consumer.

#include <string>

#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/InputField.h"
#include "MonitoringFixture.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringPanel.h"

namespace MonitoringTest {
namespace {

// Each name becomes one child object, and the tests look the parts up again by the same names. The
// order has no meaning, but a changed name must also be changed in the lookups.
const char* const TextNames[] = {"PlatformText", "CpuText",   "GpuText",          "PowerText",          "BatteryText",
                                 "ThermalText",  "DrawCallsText", "FrameText",    "NoteText",           "RecordButtonLabel",
                                 "RecordingDetailText"};
const char* const ButtonNames[] = {"PinButton", "UnpinButton", "RecordButton", "ViewRecordingButton",
                                   "CloseRecordingButton"};

// A panel layout: every part as a named child, the detail text inside the detail panel.
Engine::GameObject* BuildLayout(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* root = Engine::GameObject::Create(name, parent);
    Engine::GameObject* main = Engine::GameObject::Create("MainContent", root);
    Engine::GameObject* detail = Engine::GameObject::Create("RecordingDetailPanel", root);
    for (const char* text : TextNames) {
        // The detail text gets its own parent because the summary view hides MainContent and shows
        // the detail panel. Under MainContent it would disappear together with the lines it
        // replaces.
        Engine::GameObject::Create(text, std::string(text) == "RecordingDetailText" ? detail : main)
            ->AddComponent<Engine::Text>();
    }
    for (const char* button : ButtonNames) Engine::GameObject::Create(button, main)->AddComponent<Engine::Button>();
    Engine::GameObject::Create("DurationInput", main)->AddComponent<Engine::InputField>();
    return root;
}

class PanelTest : public MonitoringFixture {
protected:
    void SetUp() override {
        // The scripted hooks have to be in place before the panel is added, because the panel
        // takes its first snapshot before any frame has run.
        MonitoringFixture::SetUp();
        canvas = Engine::GameObject::Create("Canvas");
        // A static hook that captures this, which is why TearDown sets it back to null. The canvas
        // is read at the time of the call and becomes the parent of a pinned overlay.
        DevelopmentMonitoringPanel::PinnedParent = [this] { return canvas; };
        root = BuildLayout("Monitor", canvas);
        panel = root->AddComponent<DevelopmentMonitoringPanel>();
        panel->Configure(DevelopmentMonitoringPanelParts::FindUnder(*root));
    }
    void TearDown() override {
        DevelopmentMonitoringPanel::PinnedParent = nullptr;
        MonitoringFixture::TearDown();
    }
    template <class T>
    static T* FindPart(Engine::GameObject* under, const std::string& name) {
        // Searches depth first and does not test the starting object itself. The first child with
        // the right name ends the search at its level, even when it has no T, in which case the
        // result is null.
        for (Engine::GameObject* child : under->Children()) {
            if (child->Name() == name) return child->GetComponent<T>();
            if (T* found = FindPart<T>(child, name)) return found;
        }
        return nullptr;
    }
    const std::string& Label(const char* name) { return FindPart<Engine::Text>(root, name)->GetText(); }
    // Invokes the click handler directly, so the button's Interactable state is not consulted
    // here. Pass under for the overlay, whose buttons have the same names as those of the first
    // panel.
    void Click(const char* name, Engine::GameObject* under = nullptr) {
        FindPart<Engine::Button>(under ? under : root, name)->onClick.Invoke();
    }

    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* root = nullptr;
    DevelopmentMonitoringPanel* panel = nullptr;
};

TEST_F(PanelTest, RendersTheNineLinesAndIsAConsumerWhileEnabled) {
    driver.Step(31);  // the first snapshot came before any frame; the next one half a second later
    EXPECT_EQ(DevelopmentMonitoringTelemetryCoordinator::ConsumerCount(), 1);
    EXPECT_EQ(Label("PlatformText"), "LinuxPlayer | target 60 FPS");
    // The scripted processor is unavailable, hence the warming up text. With no counter or frame
    // timing scripted, the CPU time is the frame delta, and 16.7 ms of a 16.7 ms budget is a load
    // of 100%.
    EXPECT_EQ(Label("CpuText"), "CPU utilization: warming up | frame load 100%");
    EXPECT_EQ(Label("GpuText"), "GPU utilization: unavailable");
    EXPECT_EQ(Label("PowerText"), "Power consumption: unavailable");
    EXPECT_EQ(Label("BatteryText"), "Battery: Unknown");
    EXPECT_EQ(Label("ThermalText"), "Thermal: unavailable");
    EXPECT_EQ(Label("DrawCallsText"), "Draw calls: unavailable");
    EXPECT_EQ(Label("FrameText"), "Frame timing: CPU 16.7 ms | GPU n/a ms | budget 16.7 ms");
    EXPECT_EQ(Label("NoteText"), DevelopmentMonitoringPanelPresenter::DEVICE_NOTE_TEXT);
    EXPECT_EQ(Label("RecordButtonLabel"), "RECORD");
    EXPECT_FALSE(FindPart<Engine::Button>(root, "ViewRecordingButton")->Interactable());
    EXPECT_EQ(FindPart<Engine::InputField>(root, "DurationInput")->GetText(), "30");
    EXPECT_EQ(FindPart<Engine::InputField>(root, "DurationInput")->GetContentType(),
              Engine::InputField::ContentType::DecimalNumber);
    EXPECT_FALSE(FindPart<Engine::Text>(root, "RecordingDetailText")->GetGameObject()->Parent()->ActiveSelf());

    level = 0.5f;  // shows at the next environment refresh, 2 s after the first
    // 31 + 60 = 91 frames are about 1.5 s, so snapshots were rebuilt but the environment was not
    // read again. The next 70 frames make 161, about 2.7 s, which passes the 2 s mark.
    driver.Step(60);
    EXPECT_EQ(battery->refreshes, 1);
    EXPECT_EQ(Label("BatteryText"), "Battery: Unknown");
    driver.Step(70);
    EXPECT_EQ(Label("BatteryText"), "Battery: 50% | Unknown");

    // Hiding the object gives up its place as a consumer and showing it takes the place again, so
    // a hidden panel does not keep the telemetry running.
    root->SetActive(false);
    EXPECT_EQ(DevelopmentMonitoringTelemetryCoordinator::ConsumerCount(), 0);
    root->SetActive(true);
    EXPECT_EQ(DevelopmentMonitoringTelemetryCoordinator::ConsumerCount(), 1);
}

TEST_F(PanelTest, UnreadableOrNonPositiveDurationsRecordForThirtySeconds) {
    driver.Step();
    auto* input = FindPart<Engine::InputField>(root, "DurationInput");
    // Zero, a negative number, a word, an empty field and a lone separator all have to end at the
    // same default of 30 seconds.
    for (const char* text : {"0", "-5", "word", "", "."}) {
        SCOPED_TRACE(text);
        input->SetTextWithoutNotify(text);
        Click("RecordButton");
        // No frame runs between the click and this check, so the whole duration is still left.
        EXPECT_FLOAT_EQ(panel->Recorder().RemainingSeconds(), 30);
        EXPECT_EQ(Label("RecordButtonLabel"), "STOP (30s)");
        // The duration field is locked while a recording runs and is released again by the stop.
        EXPECT_FALSE(input->Interactable());
        Click("RecordButton");  // stops
        EXPECT_FALSE(panel->Recorder().IsRecording());
        EXPECT_TRUE(input->Interactable());
        EXPECT_EQ(Label("RecordButtonLabel"), "RECORD");
    }
    // Surrounding spaces are ignored and a comma is accepted as the decimal separator.
    EXPECT_FLOAT_EQ(DevelopmentMonitoringPanel::ParseDuration(" 2,5 "), 2.5f);
}

TEST_F(PanelTest, ARecordingFinishesByItselfAndItsSummaryIsShown) {
    driver.Step();
    FindPart<Engine::InputField>(root, "DurationInput")->SetTextWithoutNotify("1.5");
    Click("RecordButton");
    // 30 frames are 0.5 s, which leaves 1.0 of the 1.5 s and gives the label its 1s.
    driver.Step(30);
    EXPECT_EQ(Label("RecordButtonLabel"), "STOP (1s)");
    Click("ViewRecordingButton");  // no result yet: nothing
    EXPECT_TRUE(FindPart<Engine::Text>(root, "CpuText")->GetGameObject()->Parent()->ActiveSelf());
    // 100 frames in all are about 1.67 s, past the 1.5 s asked for, so the recorder has stopped
    // without a second click.
    driver.Step(70);
    EXPECT_FALSE(panel->Recorder().IsRecording());
    EXPECT_EQ(Label("RecordButtonLabel"), "RECORD");
    EXPECT_TRUE(FindPart<Engine::Button>(root, "ViewRecordingButton")->Interactable());
    // 1.5 s at 60 frames per second are 90 samples. The tolerance of 1 covers the frame that falls
    // on the end of the time.
    EXPECT_NEAR(panel->Recorder().LastResult().SampleCount, 90, 1);

    Click("ViewRecordingButton");
    // The lookup walks the children whether they are active or not, so it still finds the text
    // inside the hidden MainContent.
    Engine::GameObject* main = FindPart<Engine::Text>(root, "CpuText")->GetGameObject()->Parent();
    Engine::GameObject* detail = FindPart<Engine::Text>(root, "RecordingDetailText")->GetGameObject()->Parent();
    EXPECT_FALSE(main->ActiveSelf());
    EXPECT_TRUE(detail->ActiveSelf());
    EXPECT_EQ(Label("RecordingDetailText"), panel->Recorder().LastResult().FormatSummary());
    Click("CloseRecordingButton");
    EXPECT_TRUE(main->ActiveSelf());
    EXPECT_FALSE(detail->ActiveSelf());
}

TEST_F(PanelTest, PinningMakesOneOverlayAndUnpinRemovesIt) {
    driver.Step();
    Click("PinButton");  // no template: nothing happens
    EXPECT_EQ(DevelopmentMonitoringPanel::PinnedOverlay(), nullptr);

    // The template has the same layout and part names as the first panel. Its own name does not
    // survive, since pinning renames the object.
    Engine::Resources::RegisterTemplate(DevelopmentMonitoringPanel::PinnedTemplateName,
                                        [](Engine::GameObject* parent) { return BuildLayout("Template", parent); });
    Click("PinButton");
    DevelopmentMonitoringPanel* pinned = DevelopmentMonitoringPanel::PinnedOverlay();
    ASSERT_NE(pinned, nullptr);
    EXPECT_TRUE(pinned->IsPinnedOverlay());
    Engine::GameObject* overlay = pinned->GetGameObject();
    EXPECT_EQ(overlay->Name(), "PinnedMonitoringOverlay");
    EXPECT_EQ(overlay->Parent(), canvas);
    // The first panel and the overlay each count as one consumer.
    EXPECT_EQ(DevelopmentMonitoringTelemetryCoordinator::ConsumerCount(), 2);
    driver.Step();
    EXPECT_EQ(FindPart<Engine::Text>(overlay, "PlatformText")->GetText(), "LinuxPlayer | target 60 FPS");

    // The overlay is hidden and a new sibling is placed after it, so the next click has to do
    // both: activate it and move it to the end of the canvas. The three children are then Monitor,
    // Other and the overlay.
    overlay->SetActive(false);
    Engine::GameObject::Create("Other", canvas);
    Click("PinButton");  // brought to the front, not made again
    EXPECT_EQ(DevelopmentMonitoringPanel::PinnedOverlay(), pinned);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(canvas->Children().back(), overlay);
    EXPECT_EQ(canvas->Children().size(), 3u);

    Click("UnpinButton", overlay);
    EXPECT_EQ(DevelopmentMonitoringPanel::PinnedOverlay(), nullptr);
    // The overlay pointer is already null after the click, but the canvas is counted only after a
    // frame has run. Monitor and Other remain, and only Monitor's panel is still a consumer.
    driver.Step();
    EXPECT_EQ(canvas->Children().size(), 2u);
    EXPECT_EQ(DevelopmentMonitoringTelemetryCoordinator::ConsumerCount(), 1);
}

}  // namespace
}  // namespace MonitoringTest
