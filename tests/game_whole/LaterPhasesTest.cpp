// The later phases of the whole session on their own, headless on the manual clock, through pointer input and the
// back key only: a returning player who has won level 1 (language chosen, today's gift claimed) wins levels until two
// places are unlocked and claimed, selects the other one from the explore screen, sees the event bar advance after a
// win and opens the event popup and its info, the back key closing the info first and then the popup; then opens the
// daily quests from their home side button, their info, and claims every completed quest by a tap on its row. The
// saved records are read back after the program has quit, and the record check must notice a record that disagrees
// with what the session saw.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/SceneManager.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/Persistence/PersistentDataPlatform.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/SceneController.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_whole/session/LaterPhases.h"
#include "tests/game_whole/session/WholeSession.h"
#include "tests/support/TestDriver.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace {

using Kovrin::Tamber::Core::PersistentData;

class DriverHost : public WholeSession::SessionHost {
public:
    explicit DriverHost(Engine::Testing::TestDriver& driver) : _driver(driver) {}
    void Frame() override { _driver.Step(); }
    void Pointer(Engine::PointerEventKind kind, Engine::Vector2 screen) override {
        Engine::Input::QueuePointer({kind, 0, screen});
    }
    bool Picture(const std::string&) override { return false; }

private:
    Engine::Testing::TestDriver& _driver;
};

void ResetProcess() {
    StartupTesting::ResetAll();
    PersistentData::Configure(Kovrin::Tamber::Core::PersistentDataPlatform{});
    Lexaline::Audio::EffectManager::ResetForTesting();
}

template <class T>
T* FromProject() {
    Engine::GameObject* project = Engine::GameObject::Find("ProjectContext");
    auto* context = project ? project->GetComponent<Kovrin::Quillon::ServiceLocator::Context>() : nullptr;
    return context ? context->Resolve<T>(nullptr, std::nullopt, false) : nullptr;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class LaterPhasesTest : public ::testing::Test {
protected:
    LaterPhasesTest() {
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        ResetProcess();
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~LaterPhasesTest() override {
        WholeSession::FeedbackLog::Uninstall();
        WholeSession::LaterPhases::ResetBoot();
        ResetProcess();
    }

    static Engine::Testing::TestDriver::Options Screen() {
        Engine::Testing::TestDriver::Options options;
        options.screenWidth = 540;
        options.screenHeight = 1170;
        return options;
    }

    // A player who has chosen a language and won level 1, with today's gift claimed, on the home screen.
    bool BootReturningPlayer() {
        WholeSession::FeedbackLog::Install();
        WholeSession::LaterPhases::PrepareBoot();
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Engine::PlayerPrefs::SetInt("language_ever_selected", 1);
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        driver.Boot();
        for (int frame = 0; frame < 20 * 60 && Engine::SceneManager::GetActiveScene().name != "MainMenu"; ++frame) {
            driver.Step();
        }
        auto* level = FromProject<Lexaline::Player::IPlayerLevelDataSetter>();
        auto* places = FromProject<Lexaline::MetaContracts::IMetaPlaceProvider>();
        if (!level || !places) return false;
        level->SetCurrentLevelIndex(2);
        places->RefreshPlace();
        const std::string today =
            Lexaline::Economy::DailyGift::Controller::FormatDate(Lexaline::Core::LocalDateUtility::Now());
        PersistentData::Set("daily_gift_data",
                            R"({"d":")" + today + R"(","c":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15],"sb":")" + today +
                                R"("})",
                            "Default");
        Lexaline::Core::SceneController::LoadMainMenu();
        return true;
    }

    Engine::Testing::TestDriver driver{Screen()};
};

TEST_F(LaterPhasesTest, AReturningPlayerUnlocksClaimsAndSelectsPlacesAndFollowsTheEventBarByInput) {
    ASSERT_TRUE(BootReturningPlayer());
    DriverHost host(driver);
    WholeSession::Script script(host);
    ASSERT_TRUE(script.HomeAtRest("the home screen")) << script.Current().failure;

    namespace Phases = WholeSession::LaterPhases;
    const std::vector<std::pair<const char*, bool (*)(WholeSession::Script&)>> phases = {
        {"meta place", Phases::MetaPlace},
        {"progressive event", Phases::ProgressiveEvent},
        {"daily quest", Phases::DailyQuest}};
    for (const auto& [name, phase] : phases) {
        script.Note(std::string("phase ") + name);
        ASSERT_TRUE(phase(script) && script.HomeAtRest(std::string("the home screen after ") + name))
            << name << ": " << script.Current().failure << "\n"
            << Lines(script.Current().journal);
    }
    const WholeSession::Result result = script.Current();
    const auto fact = [&result](const char* key) {
        const auto found = result.facts.find(key);
        return found == result.facts.end() ? std::string("(none)") : found->second;
    };
    // Places 1 and 2 are reached after 4 and 10 levels; the carousel's card before the current one is place 1.
    EXPECT_EQ(fact("meta.claimed"), "1,2");
    EXPECT_EQ(fact("meta.selected"), "1");
    EXPECT_EQ(fact("meta.unthemed"), "0") << "every themed home widget has a colour for the selected place";
    EXPECT_NE(fact("pe.before"), fact("pe.after")) << "the win moved the event on";
    EXPECT_EQ(fact("pe.infoSeen"), "1");
    EXPECT_EQ(fact("dq.infoSeen"), "1");

    // What the data folder holds once the program has quit, read by a new process.
    driver.Quit();
    driver.Restart();
    ResetProcess();
    EXPECT_EQ(Lines(Phases::CheckRecords(result)), "") << Lines(result.journal);

    // Each record disagreeing with the session is noticed.
    for (const auto& [key, wrong] : std::vector<std::pair<std::string, std::string>>{
             {"meta.selected", "2"}, {"pe.after", "0/0"}, {"dq.levels", "9,9,9"}}) {
        WholeSession::Result altered = result;
        altered.facts[key] = wrong;
        EXPECT_EQ(Phases::CheckRecords(altered).size(), 1u) << key;
    }
}

}  // namespace
