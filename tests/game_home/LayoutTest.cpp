// The home screen's widgets keep clear of each other from a 16:9 phone to a 19.5:9 one and on a tablet: the
// second-level prompt after the first win lies between the greeting and the meta-progress strip, well above the start
// button, the progressive event's bar keeps clear of the top bar and the greeting, and the first-run welcome's
// subtitle has room for its two lines. With LEXALINE_HOME_PICTURES naming a folder,
// each screen's home with the prompt is also written there as a picture.

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Runtime/Screen.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtons.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_home/HomeFixture.h"

namespace {

using namespace HomeTesting;
using namespace Lexaline;

struct ScreenCase {
    int width;
    int height;
};

// A widget's rectangle on the screen, in pixels.
struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

Box BoxOf(Engine::GameObject* object) {
    const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
    const Engine::Vector3 low = Engine::Camera::Main()->WorldToScreenPoint(corners[0]);
    const Engine::Vector3 high = Engine::Camera::Main()->WorldToScreenPoint(corners[2]);
    return {low.x, low.y, high.x, high.y};
}

Box ScreenBox(const std::string& name) {
    Engine::GameObject* object = Engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? BoxOf(object) : Box{};
}

class HomeLayoutTest : public HomeTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override { Engine::Screen::SetSize(GetParam().width, GetParam().height); }
};

TEST_P(HomeLayoutTest, TheSecondLevelPromptLiesBetweenTheGreetingAndTheStripClearOfTheStartButton) {
    BootToProject();
    Kovrin::Tamber::Core::UserData::SetProgress(2);
    Child("ProjectContext")
        ->SendEvent<GlobalSignals::Level::LevelCompleted>(GlobalSignals::Level::LevelCompleted{}, nullptr);
    LoadHome();
    driver.Step(60);  // the entry animations
    const Box prompt = ScreenBox("PlaySecondLevelView");
    for (const char* other : {"StartLevelButton", "MetaProgressView", "TitleContainer", "SubtitleContainer"}) {
        const Box box = ScreenBox(other);
        EXPECT_FALSE(prompt.Overlaps(box)) << "the prompt (" << prompt.bottom << " to " << prompt.top << ") overlaps "
                                           << other << " (" << box.bottom << " to " << box.top << ")";
    }
    EXPECT_GT(prompt.bottom, ScreenBox("StartLevelButton").top);
    if (const char* folder = std::getenv("LEXALINE_HOME_PICTURES")) {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        const std::string name = "home-second-level-prompt-" + std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        EXPECT_TRUE(Engine::WritePng(std::string(folder) + "/" + name, frame.width, frame.height, frame.rgba.data(),
                                     error))
            << error;
    }
}

// What a finger at a point of the screen reaches first: the topmost hit of every raycaster.
Engine::GameObject* TopHit(Engine::Vector2 at) {
    Engine::PointerEventData pointer;
    pointer.position = at;
    std::vector<Engine::RaycastResult> hits;
    Engine::EventSystem::RaycastAll(pointer, hits);
    return hits.empty() ? nullptr : hits.front().GameObjectHit();
}

bool Within(Engine::GameObject* object, Engine::GameObject* root) {
    for (; object; object = object->Parent()) {
        if (object == root) return true;
    }
    return false;
}

// Every shown side button takes a tap anywhere on its face: nothing of the home interface (the meta-progress strip's
// hit area above all) lies over it, with the quest button alone at the stack's base and with the whole stack.
TEST_P(HomeLayoutTest, EverySideButtonTakesATapAcrossItsFace) {
    namespace Side = Lexaline::MainMenu::HomeSideButtons;
    BootToHome();
    driver.Step(60);  // the entry animations
    Engine::GameObject* root = Engine::GameObject::Find("HomeSideButtonsView");
    auto* view = root ? root->GetComponent<Side::View>() : nullptr;
    ASSERT_NE(view, nullptr);
    view->ShowMetaButton();
    view->ShowDailyQuestButton();
    for (const bool wholeStack : {false, true}) {
        if (wholeStack) {
            view->ShowRemoveAdsButton();
            view->ShowDailyGiftButton();
        } else {
            view->HideRemoveAdsButton();
            view->HideDailyGiftButton();
        }
        driver.Step(60);
        int shown = 0;
        for (Engine::GameObject* button : root->Children()) {
            if (!button->ActiveInHierarchy() || !button->GetComponent<Engine::Button>()) continue;
            ++shown;
            const Box box = ScreenBox(button->Name());
            for (const auto& [fx, fy] : std::vector<std::pair<float, float>>{
                     {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
                const Engine::Vector2 at{box.left + (box.right - box.left) * fx,
                                         box.bottom + (box.top - box.bottom) * fy};
                Engine::GameObject* hit = TopHit(at);
                EXPECT_TRUE(Within(hit, button))
                    << button->Name() << " at (" << at.x << ", " << at.y << ") is covered by "
                    << (hit ? hit->Name() : std::string("nothing")) << (wholeStack ? " (whole stack)" : "");
            }
        }
        EXPECT_EQ(shown, wholeStack ? 4 : 2);
    }
}

// Once the progressive event is unlocked its bar stands in the top band of the home screen: clear of the coin bar and
// the settings button above it and of the greeting's two lines below it, which stay readable.
TEST_P(HomeLayoutTest, TheEventBarKeepsClearOfTheTopBarAndTheGreeting) {
    BootToProject();
    Kovrin::Tamber::Core::UserData::SetProgress(10);
    Child("ProjectContext")->Resolve<Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)->SetCurrentLevelIndex(10);
    LoadHome();
    driver.Step(90);  // the entry animations
    Engine::GameObject* view = Engine::GameObject::Find("ProgressiveEventBarView");
    ASSERT_NE(view, nullptr);
    Engine::GameObject* bar = view->FindChild("Bar");
    ASSERT_TRUE(bar && bar->ActiveInHierarchy()) << "the event bar is not shown at level 10";
    const Box box = BoxOf(bar);
    EXPECT_LE(box.top, static_cast<float>(Engine::Screen::Height()));
    for (const char* other : {"TitleContainer", "SubtitleContainer", "SettingsButton"}) {
        const Box clear = ScreenBox(other);
        EXPECT_FALSE(box.Overlaps(clear)) << "the event bar (" << box.bottom << " to " << box.top << ") overlaps "
                                          << other << " (" << clear.bottom << " to " << clear.top << ")";
    }
}

TEST_P(HomeLayoutTest, TheWelcomeSubtitleHasRoomForTwoLines) {
    BootToHome(0);
    Engine::GameObject* welcome = Engine::GameObject::Find("WelcomeView");
    ASSERT_NE(welcome, nullptr);
    Engine::GameObject* subtitle = welcome->FindChild("Subtitle");
    ASSERT_NE(subtitle, nullptr);
    auto* text = subtitle->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr);
    const float height = Engine::RectTransform::Of(subtitle)->GetRect().height;
    // Two lines of the font at its size, with the font's own line spacing.
    EXPECT_GE(height, 2.4f * static_cast<float>(text->FontSize())) << text->GetText();
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeLayoutTest,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{540, 1170}, ScreenCase{1170, 2532},
                                           ScreenCase{1536, 2048}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
