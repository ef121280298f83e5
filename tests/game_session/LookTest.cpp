// The level's screen on a 540 x 1170 screen, as drawn, compared with golden pictures: the top bar (settings and reset
// with their icons, the clock, the coin bar with its coin) and the hint button (the light bulb on its rounded face) of
// a level past the big boards, and a tray piece the tutorial dims (rounded, with no square box behind it).

#include <string>

#include "Engine/Render/DrawPass.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/HintGameplay/Tutorial/HintTutorial.h"
#include "tests/game_session/SessionFixture.h"
#include "tests/support/GoldenLook.h"

namespace SessionTest {
namespace {

class LookTest : public SessionFixture {
protected:
    LookTest() : SessionFixture(GoldenLook::Screen()) {}
    const Engine::Render::Surface& Draw() {
        auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
        renderer.RenderNow();
        return renderer.Frame();
    }
    static Engine::GameObject* Named(Engine::GameObject* object, const std::string& name) {
        if (!object) return nullptr;
        if (object->Name() == name && object->ActiveInHierarchy()) return object;
        for (Engine::GameObject* child : object->Children()) {
            if (Engine::GameObject* found = Named(child, name)) return found;
        }
        return nullptr;
    }
};

TEST_F(LookTest, TheTopBarAndTheHintButtonOfALevel) {
    BootInto(5);
    PersistentDataService::SaveData("first_9x9_completed", true);
    PersistentDataService::SaveData("first_12x12_completed", true);
    // The hint tutorial is behind the player, so the hint button is there.
    Lexaline::Gameplay::HintTutorial::Data::SaveableData tutorial;
    tutorial._completed = true;
    PersistentDataService::SaveData(Lexaline::Gameplay::HintTutorial::Data::SAVE_KEY, tutorial);
    Send<Lexaline::Gameplay::Signals::BackToMenuButtonClicked>();
    StepUntilMenu();
    OpenGameplayAgain();
    driver.Step(120, 1.0 / 60.0);
    Engine::GameObject* scene = Scene()->GetGameObject();
    Engine::GameObject* bar = Named(scene, "GameplayUIView");
    Engine::GameObject* hint = Named(scene, "HintView");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(hint, nullptr);
    Engine::GameObject* settingsButton = Named(bar, "SettingsButton");
    Engine::GameObject* hintButton = Named(hint, "HintButton");
    ASSERT_NE(settingsButton, nullptr);
    ASSERT_NE(hintButton, nullptr);
    const Engine::Render::Surface& frame = Draw();
    // The bar's row: from the top of the screen down past its buttons.
    const auto settings = GoldenLook::OnScreen(Engine::RectTransform::Of(settingsButton), frame.height, 6);
    EXPECT_TRUE(GoldenLook::MatchesGolden(frame, {0, settings.y, frame.width, settings.height}, "level-top-bar.png"));
    EXPECT_TRUE(GoldenLook::MatchesGolden(frame, GoldenLook::OnScreen(Engine::RectTransform::Of(hintButton), frame.height, 8),
                                          "hint-button.png"));
}

TEST_F(LookTest, ATrayPieceTheTutorialDims) {
    BootInto(1);
    driver.Step(60, 1.0 / 60.0);
    // The tray's right-most piece waits dimmed while the first one glows.
    IPiece* dimmed = nullptr;
    for (IPiece* piece : Pieces()->GetAllPieces()) {
        if (!dimmed || ScreenOf(CentreOf(piece)).x > ScreenOf(CentreOf(dimmed)).x) dimmed = piece;
    }
    ASSERT_NE(dimmed, nullptr);
    const Engine::Render::Surface& frame = Draw();
    const Engine::Vector2 centre = ScreenOf(CentreOf(dimmed));
    const int half = 78;
    const GoldenLook::PixelRect around{static_cast<int>(centre.x) - half, frame.height - static_cast<int>(centre.y) - half,
                                       2 * half, 2 * half};
    EXPECT_TRUE(GoldenLook::MatchesGolden(frame, around, "dimmed-tray-piece.png"));
}

}  // namespace
}  // namespace SessionTest
