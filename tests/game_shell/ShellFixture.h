#pragma once
// A game-shell test on a fresh engine (manual clock, temporary data folder, engine-log capture), with the persistent
// data reconfigured for that folder and every process-wide state of the shell, and of the SDK start-up it boots
// through, emptied before and after.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Core/Debug.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Tools/Localization.h"
#include "Tamber/OnlineServices/DateTimeAPI.h"
#include "Tamber/Persistence/PersistentData.h"
#include "_Game/Core/Culture.h"
#include "_Game/Core/DateUtilities/DeviceTimeZone.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Utilities/SafeAreaInfo.h"
#include "tests/support/TestDriver.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace ShellTesting {

inline void ResetShellState() {
    using namespace Lexaline;
    Core::OpenedPopups::ResetForTesting();
    Core::MainMenuAnimationGate::ResetAll();
    Core::LaunchToMainMenuTransitionState::shouldPlayMainMenuTint = false;
    Core::LocalDateUtility::ResetTimeTravel();
    Core::DeviceTimeZone::SetOffset(std::nullopt);
    Core::DeviceTimeZone::SetZone(nullptr);
    Core::Culture::SetCurrent(Core::Culture::Invariant());
    MetaContracts::MetaPlaceData::ResetForTesting();
    Utilities::SafeAreaInfo::TopPush = Utilities::SafeAreaInfo::BottomPush = 0;
    Utilities::SafeAreaInfo::LeftPush = Utilities::SafeAreaInfo::RightPush = 0;
    Kovrin::Tamber::Tools::Localization::ResetForTesting();
    // The device speaks English whatever the machine running the tests does (its language picks the text table and
    // decides whether the home screen asks for a language).
    Kovrin::Tamber::Tools::Localization::SystemLanguage = Kovrin::Tamber::Tools::Language::English;
    Kovrin::Tamber::Tools::DateTimeAPI::ResetForTesting();
    Kovrin::Tamber::GameData::Analytics::CustomKeySink = nullptr;
    StartupTesting::ResetAll();
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest() : ShellTest(Engine::Testing::TestDriver::Options{}) {}
    // On a driver of its own screen size (the pictures compared with golden ones).
    explicit ShellTest(Engine::Testing::TestDriver::Options options) : driver(std::move(options)) {
        ResetShellState();
        Kovrin::Tamber::Core::PersistentData::Configure({});
    }
    ~ShellTest() override {
        Kovrin::Tamber::Core::PersistentData::Shutdown();
        ResetShellState();
    }

    int LogCount(const std::string& fragment) const { return StartupTesting::CountLines(log, fragment); }

    Engine::Testing::TestDriver driver;
    Engine::LogCapture log;
};

}  // namespace ShellTesting
