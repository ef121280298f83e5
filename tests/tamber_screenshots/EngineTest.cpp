// The screenshot tool on the engine: runs on the SDK routine host over a headless screen drawn in software, the
// files the gallery service writes, the per-language run, and the floating button driven by the scripted pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/EventSystem/EventSystem.h"
#include "Engine/EventSystem/PointerScript.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Time.h"
#include "Engine/Ui/RectTransform.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Screenshots/ScreenShotButton.h"
#include "Tamber/Screenshots/ScreenShotCapturer.h"
#include "Tamber/Settings/ScreenShotData.h"
#include "Tamber/Settings/UIElements.h"
#include "tests/support/TestDriver.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Kovrin::Tamber::Core::ScreenShotData;
using Kovrin::Tamber::Core::StaticState;

// Replaces the scripted environment with the real capturer, scenes, files and pointer input. The
// settings are small and short so that whole runs finish within a few thousand frames.
class ScreenShotEngineTest : public ::testing::Test {
protected:
    ScreenShotEngineTest() {
        // Settings and scenes are put in place before Boot, so that the player comes up with them.
        // The state left by an earlier test is cleared first, as clearing it later would undo this
        // setup.
        StaticState::ResetAllForTesting();
        auto data = std::make_shared<ScreenShotData>();
        data->ReloadTime = 0.1f;
        data->SecondsBeforeScreenShot = 0.3f;
        data->MenuSceneName = "MainMenu";
        data->GameSceneName = "Gameplay";
        data->Resolutions = {Size(40, 60), Size(30, 20)};
        // Keys and values belong together by position. English has levels 3 and 5, French has
        // none, and German has a text that is not a number, so one run meets a normal, an empty
        // and a faulty entry.
        data->LanguageKeys = {"English", "French", "German"};
        data->LanguageValues = {"3, 5", "", "x"};
        ScreenShotData::SetInstance(data);
        for (const char* scene : {"MainMenu", "Gameplay"}) {
            Engine::SceneManager::RegisterScene(scene, [this](const Engine::Scene& s) {
                // Records the order of scene loads for the tests. Each scene also gets its own
                // EventSystem, which the pointer input needs.
                loads.push_back(s.name);
                Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
            });
        }
        driver.Boot();
        // The captures read drawn pixels, so drawing has to be enabled even without a window.
        Engine::Render::FrameRenderer::Of(driver.GetPlayer()).Enable();
        // Forgets what Boot loaded, so the list holds the loads caused by the run alone.
        loads.clear();
    }
    ~ScreenShotEngineTest() override {
        // The settings are static and would otherwise reach the next test.
        ScreenShotData::SetInstance(nullptr);
        StaticState::ResetAllForTesting();
    }

    static JsonObject Size(int width, int height) {
        // A size is a JSON map with integer entries, the form in which the settings hold their
        // resolutions.
        JsonMap map;
        map.InsertOrAssign("width", JsonObject(static_cast<std::int64_t>(width)));
        map.InsertOrAssign("height", JsonObject(static_cast<std::int64_t>(height)));
        return JsonObject(std::make_shared<JsonMap>(std::move(map)));
    }
    void RunWhile(const std::function<bool()>& busy, int limit = 2000) {
        // Steps until the condition is false or the limit is reached; the assertion afterwards
        // turns a run that got stuck into a failure.
        for (int i = 0; i < limit && busy(); ++i) driver.Step();
        ASSERT_FALSE(busy());
    }
    // The gallery's files, by name.
    static std::vector<std::string> Saved() {
        std::vector<std::string> names;
        const auto folder = std::filesystem::path(Engine::Application::PersistentDataPath()) / "TamberImages";
        // A missing folder counts as no files, since iterating over it would throw.
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
        // The order of a directory iterator is unspecified. Sorted by name, the 30x20 file comes
        // before the 40x60 one, which the tests rely on for their indexes.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::optional<Engine::DecodedImage> Decode(const std::string& name) {
        // Opened as binary so that no byte of the image is translated while reading.
        std::ifstream in(std::filesystem::path(Engine::Application::PersistentDataPath()) / "TamberImages" / name,
                         std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::string error;
        return Engine::DecodeImageBytes(bytes, error);
    }
    static bool Contains(const std::string& name, const std::string& part) {
        return name.find(part) != std::string::npos;
    }

    // A small screen keeps the software drawing of every frame cheap.
    static Engine::Testing::TestDriver::Options SmallScreen() {
        Engine::Testing::TestDriver::Options options;
        options.screenWidth = 216;
        options.screenHeight = 384;
        return options;
    }

    Engine::Testing::TestDriver driver{SmallScreen()};
    Engine::LogCapture log;
    std::vector<std::string> loads;
};

TEST_F(ScreenShotEngineTest, AButtonRunSavesEveryConfiguredSizeAndPutsTheScreenBack) {
    EXPECT_EQ(ScreenShotCapturer::Resolutions(), (std::vector<Resolution>{{40, 60}, {30, 20}}));
    const Engine::RoutineHandle run = ScreenShotCapturer::CaptureScreenshots("def");
    // Time is frozen as soon as the call returns, before any frame has passed.
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    RunWhile([&] { return run.IsRunning(); });
    const std::vector<std::string> saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(Contains(saved[0], "screenshot_30x20_") && Contains(saved[0], "_def.png")) << saved[0];
    EXPECT_TRUE(Contains(saved[1], "screenshot_40x60_")) << saved[1];
    const auto image = Decode(saved[1]);
    ASSERT_TRUE(image);
    // Checked in the decoded image and not in the file name, so the screen really had the
    // requested size when it was drawn.
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(image->height, 60);
    EXPECT_EQ(image->rgba[3], 255);
    // Back to the size the driver was created with.
    EXPECT_EQ(Engine::Screen::Width(), 216);
    EXPECT_EQ(Engine::Screen::Height(), 384);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_TRUE(loads.empty());  // no hooks: no reload
}

TEST_F(ScreenShotEngineTest, ThePerLanguageRunVisitsTheMenuAtTheFirstLevelThenEachLevelAndStopsAtABadList) {
    std::vector<int> before;
    std::vector<int> after;
    // The game sets the level between these two callbacks' turns, so each level is recorded once
    // by each list.
    ScreenShotCapturer::AddSetLevelListener(
        Listener<int>::Function::Lambda([&](int level) { before.push_back(level); }, "before"),
        Listener<int>::Function::Lambda([&](int level) { after.push_back(level); }, "after"));
    const Engine::RoutineHandle run = ScreenShotCapturer::CaptureAllScreenshots();
    RunWhile([&] { return run.IsRunning(); }, 5000);
    // The first 3 belongs to the menu, the second 3 and the 5 to the gameplay scene. French adds
    // nothing, and German ends the run before a level is set.
    EXPECT_EQ(before, (std::vector<int>{3, 3, 5}));
    EXPECT_EQ(after, before);
    // One load for the menu, one for each of the two levels, and a last one that leaves the player
    // in the menu.
    EXPECT_EQ(loads, (std::vector<std::string>{"MainMenu", "Gameplay", "Gameplay", "MainMenu"}));
    const std::vector<std::string> saved = Saved();
    EXPECT_EQ(saved.size(), 4u);  // two sizes at levels 3 and 5; the menu's level-3 capture shares their names
    for (const std::string& name : saved) EXPECT_TRUE(Contains(name, "_English_level")) << name;
    EXPECT_TRUE(log.Contains("Screenshot run ended at German"));
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
}

TEST_F(ScreenShotEngineTest, LevelListsReadWholeNumbersOnly) {
    // Spaces around a number are accepted.
    EXPECT_EQ(ScreenShotCapturer::ParseLevels(" 3, 5 ,7"), (std::vector<int>{3, 5, 7}));
    // A faulty entry rejects the whole list instead of being skipped: an empty one in the middle,
    // a letter, a fraction, and the empty one after a trailing comma.
    for (const char* bad : {"3,,5", "x", "3.5", "2,"}) EXPECT_THROW(ScreenShotCapturer::ParseLevels(bad), Engine::FormatException) << bad;
}

TEST_F(ScreenShotEngineTest, TheButtonCapturesOnATapSwitchesTransparencyOnAHoldAndMovesOnADrag) {
    // Both sets of templates have to be registered before the button is requested below.
    Kovrin::Tamber::Core::UIElements::RegisterBuiltInTemplates();
    ScreenShotTemplates::RegisterBuiltInTemplates();
    Engine::GameObject* root = Kovrin::Tamber::Core::UIElements::ScreenShotButton();
    driver.Step(2);
    auto* button = root->GetComponentInChildren<ScreenShotButton>();
    ASSERT_TRUE(button);
    auto* image = button->GetGameObject()->GetComponent<Engine::Image>();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle. It is worked out anew
    // on each call because the drag moves the button.
    const auto centre = [&] {
        const auto corners = Engine::RectTransform::Of(button->GetGameObject())->GetWorldCorners();
        return Engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    };
    EXPECT_EQ(Engine::RectTransform::Of(button->GetGameObject())->AnchoredPosition(), (Engine::Vector2{-20, 80}));

    // Held for more than a second: transparent mode on, the button green; no capture.
    Engine::PointerScript().Press(centre()).Wait(70).Release().Run([&] { driver.Step(); });
    EXPECT_TRUE(ScreenShotCapturer::TransparentMode());
    EXPECT_EQ(image->GetColor().g, 1);
    EXPECT_EQ(image->GetColor().r, 0);
    // Leaves time for a capture to begin, in case the release after the hold were also taken as a
    // tap.
    driver.Step(10);
    EXPECT_FALSE(ScreenShotCapturer::Running());

    // A drag moves it and starts nothing.
    const Engine::Vector2 from = centre();
    Engine::PointerScript().Press(from).MoveTo({from.x - 300, from.y + 200}, 5).Release().Run([&] { driver.Step(); });
    // A pixel of tolerance allows for rounding between pointer and layout positions.
    EXPECT_NEAR(centre().x, from.x - 300, 1);
    // Sixty frames outlast the countdown of 0.3 seconds, so a capture started by the drag would
    // show up here.
    driver.Step(60);
    EXPECT_TRUE(Saved().empty());

    // A tap: the countdown, then a transparent run for "def".
    Engine::PointerScript().Press(centre()).Release().Run([&] { driver.Step(); });
    // Two waits are needed: during the countdown no run is under way yet, so waiting for the end
    // alone would return at once.
    RunWhile([&] { return !ScreenShotCapturer::Running(); }, 100);
    RunWhile([&] { return ScreenShotCapturer::Running(); });
    const std::vector<std::string> saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    // The mode switched on by the hold is still in force, although a drag and a tap came after it.
    EXPECT_TRUE(Contains(saved[0], "_def_transparent.png")) << saved[0];
    EXPECT_TRUE(root->ActiveSelf());  // shown again after the run
}

}  // namespace
