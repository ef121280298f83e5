// The framework's samples in the admin mode: the sample component's frame step is the method "Example/Update".
#include <gtest/gtest.h>

#include "Engine/Runtime/SceneManager.h"
#include "Quillon/Admin/QuillonAdminPanel.h"
#include "Quillon/Example/ExampleScene.h"
#include "tests/quillon_admin/AdminFixture.h"
#include "tests/support/TestDriver.h"

namespace AdminTests {
namespace {

TEST(ExampleAdmin, TheSamplesShowExampleUpdateOnceTheModeIsSwitchedOn) {
    AdminMode::Reset();
    AdminValueRegistry::ResetForTesting();
    AdminMethodRegistry::ResetForTesting();
    QuillonAdminLateRegistry::ResetForTesting();
    Engine::Testing::TestDriver driver;
    Kovrin::Quillon::Example::RegisterExampleScene();
    driver.Boot();
    driver.Step(2);
    EXPECT_TRUE(AdminMethodRegistry::MethodData().empty());  // the mode is off
    AdminMode::Set(true);                                     // the late pass finds the sample component
    ASSERT_EQ(AdminMethodRegistry::MethodData().size(), 1u);
    EXPECT_EQ(AdminMethodRegistry::MethodData()[0].first, "Example/Update");
    EXPECT_FALSE(AdminMethodRegistry::CallMethod("Example/Update").has_value());
    AdminMethodRegistry::ResetForTesting();
}

}  // namespace
}  // namespace AdminTests
