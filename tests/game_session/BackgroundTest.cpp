// The gameplay background: colours by meta place (background image, main-menu image, camera) and the fade of the
// background image alone when the player leaves a won level.

#include "Engine/Ui/Camera.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GameplayScreens/Background/Background.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/game_session/SessionFixture.h"

namespace SessionTest {
namespace {

using Lexaline::Art::ArtData;
using Lexaline::Gameplay::Background::View;
using Lexaline::MetaContracts::MetaPlaceData;

// Checks which colours the background view takes from the art tables, and which of them a fade
// leaves alone. The view is found by a depth-first walk from the scene context's object, testing
// each object before its children and giving null when there is none, so the tests assert it
// before use. The current place is static state shared between tests, so the test that changes it
// sets it back to 0.
View* FindView(Engine::GameObject* object) {
    if (!object) return nullptr;
    if (View* view = object->GetComponent<View>()) return view;
    for (Engine::GameObject* child : object->Children()) {
        if (View* view = FindView(child)) return view;
    }
    return nullptr;
}
// Without a scene context the search gets null and returns null.
View* BackgroundView() {
    auto* scene = Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext();
    return FindView(scene ? scene->GetGameObject() : nullptr);
}

TEST_F(SessionFixture, APlaceChangeRecoloursBothImagesAndTheCameraAtOnce) {
    BootInto(5);
    View* view = BackgroundView();
    ASSERT_NE(view, nullptr);
    const ArtData& art = ArtData::Shipped();
    for (int place : {0, 3, 77}) {  // 77 has no colour: the tables' fallback
        // The callback passes no place along, so the index has to be written before it is invoked.
        MetaPlaceData::CurrentPlaceIndex = place;
        MetaPlaceData::OnPlaceChanged.Invoke();
        // No frame is stepped between the callback and these checks, so a colour that arrived
        // through a fade would fail.
        EXPECT_EQ(view->BackgroundImage()->GetColor(), art.GameplayBackgroundColors()[place]) << place;
        EXPECT_EQ(view->MainMenuBackgroundImage()->GetColor(), art.GameplayMainMenuBackgroundColors()[place]) << place;
        EXPECT_EQ(view->MainMenuBackgroundImage()->GetSprite(), nullptr);
        EXPECT_EQ(Engine::Camera::Main()->BackgroundColor(), art.GameplayCameraBackgroundColors()[place]) << place;
    }
    MetaPlaceData::CurrentPlaceIndex = 0;
}

TEST_F(SessionFixture, LeavingAWonLevelFadesTheBackgroundImageAloneOverTheLevelEndValues) {
    BootInto(5);
    View* view = BackgroundView();
    ASSERT_NE(view, nullptr);
    // Both colours are copied before the click, to show afterwards that the fade touched neither.
    const Engine::Color menuColor = view->MainMenuBackgroundImage()->GetColor();
    const Engine::Color cameraColor = Engine::Camera::Main()->BackgroundColor();
    interstitial->gate = Ad::AdAttemptResult::LowLevel;
    Scene()->SendEvent<Lexaline::Gameplay::Signals::LevelEndToMainMenuClicked>(
        Lexaline::Gameplay::Signals::LevelEndToMainMenuClicked{}, nullptr);
    ASSERT_TRUE(view->Fade().IsActive());
    // The length is read from the running fade, so the test keeps working when the shipped timing
    // changes.
    const float duration = view->Fade().Duration(false);
    EXPECT_GT(duration, 0.0f);
    driver.Step(1, duration / 2);
    driver.Step();
    const float halfway = view->BackgroundImage()->GetAlpha();
    // Strict bounds instead of an exact 0.5 leave room for easing and for the extra frame.
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    // Together with the first half this passes one and a half durations, well beyond the end of
    // the fade.
    driver.Step(1, duration);
    driver.Step();
    EXPECT_FLOAT_EQ(view->BackgroundImage()->GetAlpha(), 0.0f);
    EXPECT_EQ(view->MainMenuBackgroundImage()->GetColor(), menuColor);
    EXPECT_EQ(Engine::Camera::Main()->BackgroundColor(), cameraColor);
}

}  // namespace
}  // namespace SessionTest
