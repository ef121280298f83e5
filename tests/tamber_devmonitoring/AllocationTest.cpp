// A steady display allocates nothing: 600 frames of a panel whose readings do not change, counted by a replaced
// global allocator, against the same frames with the panel switched off.

#include "bench/AllocationCounter.h"

#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "MonitoringFixture.h"
#include "Tamber/DevelopmentMonitoring/DevelopmentMonitoringPanel.h"

namespace MonitoringTest {
namespace {

using AllocationTest = MonitoringFixture;

TEST_F(AllocationTest, SixHundredSteadyFramesAllocateNothing) {
    battery->power = {DevelopmentMonitoringPowerMode::LiveReadingDischarging, 1.25f, true, 310};
    battery->thermal = {DevelopmentMonitoringThermalMode::DeviceTemperature, 35, 36, 0, false};
    cpu->available = true;
    cpu->percent = 23;
    level = 0.64f;
    status = DevelopmentMonitoringBatteryStatus::Discharging;

    Engine::GameObject* root = Engine::GameObject::Create("Monitor");
    DevelopmentMonitoringPanelParts parts;
    Engine::WeakHandle<Engine::Text>* labels[] = {&parts.PlatformText, &parts.CpuText,     &parts.GpuText,
                                                  &parts.PowerText,    &parts.BatteryText, &parts.ThermalText,
                                                  &parts.DrawCallsText, &parts.FrameText, &parts.NoteText};
    for (auto* label : labels) *label = Engine::GameObject::Create("Label", root)->AddComponent<Engine::Text>();
    auto* panel = root->AddComponent<DevelopmentMonitoringPanel>();
    panel->Configure(parts);
    driver.Step(120);  // every line built, the environment read twice
    ASSERT_EQ(parts.PowerText->GetText(), "Power consumption: 1.25 W | 310 mA | discharging");

    const long before = BenchSupport::Allocations();
    driver.Step(600);
    const long withPanel = BenchSupport::Allocations() - before;

    root->SetActive(false);
    driver.Step(1);
    const long baseBefore = BenchSupport::Allocations();
    driver.Step(600);
    const long withoutPanel = BenchSupport::Allocations() - baseBefore;

    RecordProperty("allocationsWithPanel", static_cast<int>(withPanel));
    EXPECT_EQ(withPanel, withoutPanel) << "the engine's own frames allocate " << withoutPanel;
    EXPECT_GE(battery->refreshes, 5);  // the readings were taken again, only nothing changed
}

}  // namespace
}  // namespace MonitoringTest
