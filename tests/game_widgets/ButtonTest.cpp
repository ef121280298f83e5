// The game's button under the scripted pointer: which gestures give which effects, scales and clicks, the rest scale
// kept through a second press, the reset when disabled mid-press, and the inert button without its engine button.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Widgets/Button.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/Audio/EffectManager.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/PressScaleFeedback.h"
#include "tests/game_widgets/WidgetsFixture.h"

namespace WidgetsTest {
namespace {

using Lexaline::BetterComponents::MyButton;
using Lexaline::BetterComponents::PressScaleFeedback;
using Lexaline::BetterComponents::PressScaleMotor;
using Strings = std::vector<std::string>;

// Logs its effects and clicks instead of playing them.
class RecordingButton : public MyButton {
public:
    // The effects are recorded by the overrides below, but the click comes through OnClick, so
    // "click" is logged only when MyButton itself reports one, not whenever the pointer is
    // released.
    RecordingButton(Engine::Button* button, Strings* log) : MyButton(button), _log(log) {
        OnClick.AddLambda([this] { _log->push_back("click"); });
    }

protected:
    void PlayTapEffect() override { _log->push_back("tap"); }
    void PlayReleaseOutEffect() override { _log->push_back("releaseOut"); }
    void PlayReleaseEffect() override { _log->push_back("release"); }

private:
    // Not owned: points at the fixture's list, which the tests clear and compare.
    Strings* _log;
};

// The rect spans 100 to 300 on both axes, so (200, 200) is its centre, while (350, 700) lies past
// it on both axes. Outside also misses the 100 x 100 rects that some tests place at (100, 400).
const Engine::Vector2 Inside{200, 200};
const Engine::Vector2 Outside{350, 700};

// A 200 x 200 button at (100, 100).
class ButtonTest : public WidgetsFixture {
protected:
    // The engine button has to exist before the RecordingButton, which takes it as a constructor
    // argument. One frame then passes before any test body starts.
    ButtonTest() {
        rect = Place("Button", {100, 100}, {200, 200});
        rect->GetGameObject()->AddComponent<Engine::Image>();
        engineButton = rect->GetGameObject()->AddComponent<Engine::Button>();
        button = rect->GetGameObject()->AddComponent<RecordingButton>(engineButton, &log);
        Frames(1);
    }

    float Scale() const { return rect->LocalScale().x; }

    // Plays the script and gives the smallest scale seen after any of its frames.
    float PlayWatchingScale(Engine::PointerScript& script) {
        // Starts from the scale before the script, so a gesture that never shrinks the button
        // gives that scale back, 1.0 at rest. The callback has to step the frame itself, and it
        // samples after the step.
        float smallest = Scale();
        script.Run([&] {
            Frames(1);
            smallest = std::min(smallest, Scale());
        });
        return smallest;
    }

    Strings log;  // before the driver: the button writes to it until the player is gone
    Engine::RectTransform* rect = nullptr;
    Engine::Button* engineButton = nullptr;
    RecordingButton* button = nullptr;
};

// One row of the gesture table. The expected entries are compared in order, and smallestScale is
// the minimum over the whole gesture, so 1.0 means the button never shrank.
struct GestureCase {
    const char* name;
    // Runs after all three switches are turned on, so a row names only what differs from the
    // default.
    std::function<void(MyButton&)> setUp;
    std::function<void(Engine::PointerScript&)> gesture;
    Strings expected;
    float smallestScale;
};

// Eight waits are enough for the shrink to reach 0.96 before the release; a shorter hold could let
// go in the middle of it.
void Tap(Engine::PointerScript& s) { s.Press(Inside).Wait(8).Release(); }

// What counts is where the pointer is on release: leaving and coming back still clicks, and the
// excursion logs nothing of its own. The click is logged before the release effect. Effects, scale
// and click are independent: switching off effects keeps the click and the shrink, and switching
// off the scale keeps the effects.
TEST_F(ButtonTest, GesturesGiveTheirEffectsScalesAndClicks) {
    const std::vector<GestureCase> cases = {
        {"disabled", [](MyButton& b) { b.SetButtonEnabled(false); }, Tap, {}, 1.0f},
        {"tap", [](MyButton&) {}, Tap, {"tap", "click", "release"}, 0.96f},
        {"out and back in", [](MyButton&) {},
         [](Engine::PointerScript& s) { s.Press(Inside).Wait(8).MoveTo(Outside, 2).Wait(2).MoveTo(Inside, 2).Release(); },
         {"tap", "click", "release"}, 0.96f},
        {"released outside", [](MyButton&) {},
         [](Engine::PointerScript& s) { s.Press(Inside).Wait(8).MoveTo(Outside, 2).Release(); },
         {"tap", "releaseOut"}, 0.96f},
        {"effects off", [](MyButton& b) { b.SetClickEffectEnabled(false); }, Tap, {"click"}, 0.96f},
        {"scale off", [](MyButton& b) { b.SetPressScaleEnabled(false); }, Tap, {"tap", "click", "release"}, 1.0f},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one button, so the switches are restored first; otherwise the "disabled"
        // row would silence those after it.
        button->SetButtonEnabled(true);
        button->SetClickEffectEnabled(true);
        button->SetPressScaleEnabled(true);
        c.setUp(*button);
        // Cleared after setUp, so that only the gesture can fill the log.
        log.clear();
        Engine::PointerScript script;
        c.gesture(script);
        // Gives the return time to end, so the rest check below holds and the next row starts from
        // 1.0.
        script.Wait(10);
        const float smallest = PlayWatchingScale(script);
        EXPECT_EQ(log, c.expected);
        EXPECT_NEAR(smallest, c.smallestScale, 1e-4f);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "back at rest";
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST_F(ButtonTest, SecondPressDuringTheReturnShrinksFromTheFirstRestScale) {
    // A rest scale other than 1 shows whether the shrink is relative: 0.96 of 2 is 1.92.
    rect->SetLocalScale(2.0f);
    Engine::PointerScript script;
    script.Press(Inside).Wait(8).Release().Wait(2);
    Play(script);
    // These two checks prove that the second press really lands between 1.92 and 2. If the rest
    // scale were captured again there, say at 1.96, the press would go down to about 1.88 and the
    // release would end at 1.96.
    ASSERT_GT(Scale(), 2 * 0.96f) << "on its way back";
    ASSERT_LT(Scale(), 2.0f);

    Engine::PointerScript again;
    again.Press(Inside).Wait(8);
    Play(again);
    EXPECT_NEAR(Scale(), 2 * 0.96f, 1e-4f);
    Engine::PointerScript release;
    release.Release().Wait(10);
    Play(release);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(ButtonTest, DisablingMidPressEndsItAtRestWithoutAClick) {
    // Held until the shrink is over: no tween runs any more, the target still has its pressed size.
    Engine::PointerScript script;
    script.Press(Inside).Wait(10);
    Play(script);
    ASSERT_NEAR(Scale(), 0.96f, 1e-4f);
    // This counts listeners on the engine button's onClick, not on MyButton's OnClick, where the
    // test's own lambda sits.
    ASSERT_EQ(engineButton->onClick.Count(), 1u);

    button->SetEnabled(false);
    // No frame is stepped after disabling, so the reset must happen inside SetEnabled and not
    // through a tween.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(engineButton->onClick.Count(), 0u) << "the click listener goes with the component's enabled state";

    // The pointer is still down from the first script. Letting go now must add neither a click nor
    // a release effect.
    Engine::PointerScript release;
    release.Release().Wait(2);
    Play(release);
    EXPECT_EQ(log, (Strings{"tap"}));

    button->SetEnabled(true);
    // Exactly one again: a second listener would report each click twice.
    EXPECT_EQ(engineButton->onClick.Count(), 1u);
    Engine::PointerScript tap;
    Tap(tap);
    tap.Wait(10);
    // Had the pressed size been kept as the rest scale, this tap would reach about 0.92 and end at
    // 0.96.
    EXPECT_NEAR(PlayWatchingScale(tap), 0.96f, 1e-4f) << "shrinks from the true rest scale";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonTest, EngineButtonDisabledWhileHeldReturnsToRestWithoutEffectsOrClick) {
    Engine::PointerScript press;
    press.Press(Inside).Wait(10);
    Play(press);
    ASSERT_NEAR(Scale(), 0.96f, 1e-4f);
    // Only the engine button is switched off here; the component stays enabled, and the scale is
    // checked after the release has played. Released outside, an enabled button would have logged
    // "releaseOut".
    button->SetButtonEnabled(false);
    Engine::PointerScript release;
    release.MoveTo(Outside, 2).Release().Wait(10);
    Play(release);
    EXPECT_EQ(log, (Strings{"tap"}));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    button->SetButtonEnabled(true);
    Engine::PointerScript tap;
    Tap(tap);
    tap.Wait(10);
    EXPECT_NEAR(PlayWatchingScale(tap), 0.96f, 1e-4f) << "shrinks from the true rest scale";
}

TEST_F(ButtonTest, WithoutItsEngineButtonItLogsAndStaysInert) {
    Engine::RectTransform* bare = Place("Bare", {100, 400}, {100, 100});
    bare->GetGameObject()->AddComponent<Engine::Image>();
    auto* inert = bare->GetGameObject()->AddComponent<MyButton>();
    EXPECT_TRUE(logs.Contains(
        "MyButton on 'Bare' has no Button assigned to _thisButton; button will not respond to clicks."));
    EXPECT_FALSE(inert->ButtonEnabled());
    // Asking for an enabled button has no effect without an engine button, so the getter still
    // answers false.
    inert->SetButtonEnabled(true);
    EXPECT_FALSE(inert->ButtonEnabled());

    Engine::PointerScript script;
    script.Press({150, 450}).Wait(8).Release().Wait(2);
    Play(script);
    EXPECT_FALSE(inert->IsPressed());
    EXPECT_FLOAT_EQ(bare->LocalScale().x, 1.0f);
}

TEST_F(ButtonTest, EngineButtonDestroyedFirstLeavesNothingDangling) {
    Engine::PointerScript press;
    press.Press(Inside).Wait(2);
    Play(press);
    // Destroyed while the press is held. From here on the test doesn't use engineButton, and each
    // call on the component has to cope with the missing button.
    Engine::Object::Destroy(engineButton);
    Frames(1);
    EXPECT_FALSE(button->ButtonEnabled());
    button->SetButtonEnabled(true);
    button->SetEnabled(false);  // would take its listener off the gone button
    button->SetEnabled(true);   // logs: no button any more
    EXPECT_TRUE(logs.Contains("has no Button assigned to _thisButton"));
    Engine::PointerScript release;
    release.Release().Wait(10);
    Play(release);
    EXPECT_EQ(log, (Strings{"tap"}));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonTest, PressTargetAndFeedbackScaleTheirTarget) {
    Engine::RectTransform* icon = Place("Icon", {0, 0}, {50, 50}, rect);
    button->SetPressScaleTarget(icon->GetGameObject());
    EXPECT_EQ(button->PressTarget(), icon->GetGameObject());

    Engine::RectTransform* card = Place("Card", {100, 400}, {100, 100});
    card->GetGameObject()->AddComponent<Engine::Image>();
    auto* feedback = card->GetGameObject()->AddComponent<PressScaleFeedback>();

    Engine::PointerScript tapButton, tapCard;
    tapButton.Press(Inside).Wait(8);
    Play(tapButton);
    EXPECT_NEAR(icon->LocalScale().x, 0.96f, 1e-4f);
    // Only the assigned target shrinks; the button's own rect keeps its scale.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    tapButton.Release().Wait(10);
    Play(tapButton);

    tapCard.Press({150, 450}).Wait(8);
    Play(tapCard);
    EXPECT_NEAR(card->LocalScale().x, 0.96f, 1e-4f);
    // The card is still held at 0.96 here, and no frame passes before the check.
    feedback->SetEnabled(false);
    EXPECT_FLOAT_EQ(card->LocalScale().x, 1.0f) << "disabling puts it back at once";
}

// Sound effects on, haptics off.
struct SoundOnly : Lexaline::Player::IPreferencesDataProvider, Lexaline::Player::IAudioPreferences {
    std::optional<std::string> PlayerName() const override { return std::nullopt; }
    bool IsMusicEnabled() const override { return false; }
    bool IsSfxEnabled() const override { return true; }
    bool IsHapticsEnabled() const override { return false; }
};

TEST_F(ButtonTest, EffectsReachTheEffectManager) {
    auto backend = std::make_unique<Engine::RecordingAudioBackend>();
    // Ownership moves to the audio device on the next line, so this raw pointer is kept for
    // reading the events later.
    Engine::RecordingAudioBackend* audio = backend.get();
    Engine::AudioDevice::SetBackend(std::move(backend));
    SoundOnly preferences;
    Lexaline::Audio::AudioPlayer::Create(Engine::GameObject::Create("Bootstrap"))->SetAudioPreferences(&preferences);
    Lexaline::Audio::EffectManager::InitializeEffectManager(&preferences);

    Engine::RectTransform* plainRect = Place("Plain", {100, 400}, {100, 100});
    plainRect->GetGameObject()->AddComponent<Engine::Image>();
    // A plain MyButton, because RecordingButton overrides the effects and nothing would reach the
    // manager. The inner call adds the engine button first, as it is the argument of the outer
    // one.
    plainRect->GetGameObject()->AddComponent<MyButton>(plainRect->GetGameObject()->AddComponent<Engine::Button>());
    Engine::PointerScript tap, outside;
    tap.Press({150, 450}).Wait(2).Release().Wait(2);
    outside.Press({150, 450}).Wait(2).MoveTo(Outside, 2).Release().Wait(2);
    Play(tap);
    Play(outside);

    Strings sounds;
    for (const auto& e : audio->Events()) {
        // Other kinds of event are skipped. The first two clips come from the tap, the last two
        // from the release outside.
        if (e.kind == Engine::RecordingAudioBackend::Kind::OneShot) sounds.push_back(e.clip);
    }
    EXPECT_EQ(sounds, (Strings{"ButtonClickTap", "ButtonClickRelease", "ButtonClickTap", "ButtonClickReleaseOut"}));
    // Runs while the local preferences, whose address the manager was given, still exist.
    Lexaline::Audio::EffectManager::ResetForTesting();
}

TEST(PressScaleMotorTest, ReleaseAndResetBeforeAnyPressDoNothing) {
    Engine::Testing::TestDriver driver;
    driver.Boot();
    Engine::GameObject* target = Engine::GameObject::Create("Target");
    // A scale of 3 would expose a motor that writes a default rest scale although none was
    // captured.
    target->GetTransform().localScale = {3, 3, 3};
    PressScaleMotor motor;
    motor.Release(target, 0.1f);
    motor.ResetImmediate(target);
    driver.Step(10);
    EXPECT_FALSE(motor.RestScaleCaptured());
    EXPECT_FLOAT_EQ(target->GetTransform().localScale.x, 3.0f);

    // A target destroyed under a running tween ends it silently.
    motor.Press(target, 0.5f, 1.0f);
    // The tween from the press is still to run when its target goes; the steps and Kill that
    // follow must simply get through without touching it.
    Engine::Object::Destroy(target);
    driver.Step(10);
    motor.Kill();  // the handle is already inactive: nothing of the target is touched
}

}  // namespace
}  // namespace WidgetsTest
