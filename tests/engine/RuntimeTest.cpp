// Application lifecycle, input, screen, time and resources.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Runtime/Time.h"
#include "Recorder.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using EngineTests::Journal;
using EngineTests::Recorder;
using ::testing::ElementsAre;

namespace {

// Checks the order within each message: components come first, then the application's listeners,
// and quitting is followed by the destruction of the objects.
TEST(LifecycleTest, PauseFocusAndQuitReachActiveComponentsAndListeners) {
    Testing::TestDriver driver;
    auto journal = std::make_shared<Journal>();
    GameObject::Create("on")->AddComponent<Recorder>(journal);
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>(journal);
    off->SetActive(false);
    Application::PauseChanged().AddLambda([journal](bool p) { journal->push_back(p ? "pause" : "resume"); });
    Application::Quitting().AddLambda([journal] { journal->push_back("quitting"); });
    driver.Boot();
    driver.Step();
    // Drops what creation, Boot and the first frame wrote, so that the list below starts with the
    // first pause.
    journal->clear();

    driver.Pause(true);
    driver.Pause(true);  // a repeated value is not delivered again
    EXPECT_TRUE(Application::IsPaused());
    driver.Focus(false);
    driver.Pause(false);
    driver.Quit();
    // The second Pause(true) leaves no entry. The object "off" was disabled before the journal was
    // cleared, so it has an OnDestroy but no further OnDisable.
    EXPECT_THAT(*journal, ElementsAre("on.Pause(true)", "pause", "on.Focus(false)", "on.Pause(false)", "resume",
                                      "on.Quit", "quitting", "on.OnDisable", "on.OnDestroy", "off.OnDestroy"))
        << "an inactive object gets no application messages, but is destroyed like the others";
    EXPECT_TRUE(Application::QuitRequested());
}

TEST(LifecycleTest, BootSendsOneResumeAndFocusAfterTheFirstScene) {
    Testing::TestDriver driver;
    auto journal = std::make_shared<Journal>();
    SceneManager::RegisterScene("First", [journal](const Scene&) {
        GameObject::Create("x")->AddComponent<Recorder>(journal);
    });
    driver.Boot();
    // No frame has been stepped yet, so neither Start nor Update appears. The resume and focus
    // messages reach an object that the scene's builder has only just created.
    EXPECT_THAT(*journal, ElementsAre("x.Awake", "x.OnEnable", "x.Pause(false)", "x.Focus(true)"));
    EXPECT_TRUE(Application::IsPlaying());
}

TEST(LifecycleTest, AListenerMayDestroyItsOwnObjectAtOnce) {
    // Memory of an object destroyed inside a callback outlives the callback, whichever message it is.
    struct Owner : Component {
        int messages = 0;
        void Listen(Notification<>& n) { n.AddLambda([this] { Gone(); }); }
        void Listen(Notification<bool>& n) { n.AddLambda([this](bool) { Gone(); }); }
        // DestroyImmediate is called from a lambda that holds this, so both the component and the
        // running listener must stay in memory until the call returns.
        void Gone() {
            Object::DestroyImmediate(GetGameObject());
            ++messages;  // the object is destroyed, but this is still its memory
        }
    };
    const std::vector<std::pair<std::string, std::function<void(Testing::TestDriver&)>>> cases = {
        {"pause", [](Testing::TestDriver& d) { d.Pause(true); }},
        {"focus", [](Testing::TestDriver& d) { d.Focus(false); }},
        {"quit", [](Testing::TestDriver& d) { d.Quit(); }},
    };
    for (const auto& [name, send] : cases) {
        Testing::TestDriver driver;
        auto* owner = GameObject::Create("owner")->AddComponent<Owner>();
        // The weak handle is what the test reads after the message, because the raw pointer must
        // not be followed once the object is destroyed.
        WeakHandle<Owner> handle(owner);
        driver.Boot();
        driver.Step();
        // Listening starts only after Boot and one frame, so that start-up messages cannot end the
        // owner before the message under test is sent.
        if (name == "pause") owner->Listen(Application::PauseChanged());
        if (name == "focus") owner->Listen(Application::FocusChanged());
        if (name == "quit") owner->Listen(Application::Quitting());
        send(driver);
        EXPECT_FALSE(handle) << name;
    }
}

TEST(NotificationTest, ListenersRemovedDuringADispatchAreNotCalledByIt) {
    // An owner that goes away removes its listener; a dispatch under way must not call it afterwards.
    Notification<int> notification;
    std::vector<std::string> calls;
    // Stands for data owned by the listener "late". After the reset, a call to that listener would
    // dereference a null pointer, so a wrong dispatch does more than add a string.
    auto owned = std::make_unique<std::string>("late");
    Notification<int>::Listener late;
    Notification<int>::Listener self;
    self = notification.AddLambda([&](int) {
        calls.push_back("self");
        // The notification has to keep the running lambda alive here, since it is removing the
        // very function that is being executed.
        notification.Remove(self);  // removing itself while it runs
    });
    notification.AddLambda([&](int n) {
        calls.push_back("remover");
        // The second dispatch comes here again when late is already gone, so removing an absent
        // listener has to be harmless.
        notification.Remove(late);
        owned.reset();
        notification.AddLambda([&](int) { calls.push_back("added"); });
        // Thrown only in the first dispatch and after the changes above, which must still hold
        // although the listener failed. Invoke logs the exception and does not pass it on.
        if (n == 1) throw InvalidOperationException("listener failed");
    });
    late = notification.AddLambda([&](int) { calls.push_back(*owned); });
    LogCapture log;
    notification.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("self", "remover")) << "an added listener waits for the next dispatch";
    EXPECT_TRUE(log.Contains("listener failed"));
    calls.clear();
    notification.Invoke(2);
    // The first dispatch added one "added" listener, which runs now. The one added during this
    // dispatch waits again, so the entry appears once and not twice.
    EXPECT_THAT(calls, ElementsAre("remover", "added"));

    // A listener added twice and removed once is still called once.
    Notification<> twice;
    int count = 0;
    auto listener = twice.AddLambda([&] { ++count; });
    twice.Add(listener);
    // Runs after both registrations of the listener. The first dispatch counts 2 and then removes
    // one of them; the second counts the remaining one, which makes 3.
    twice.AddLambda([&] { twice.Remove(listener); });
    twice.Invoke();
    EXPECT_EQ(count, 2);
    twice.Invoke();
    EXPECT_EQ(count, 3);
}

TEST(InputTest, KeyAndPointerEventsBelongToTheFrameAfterTheyArrive) {
    Testing::TestDriver driver;
    // Input only queues the event. The next Step takes it over, which is why BackKeyDown is still
    // false right after this call.
    driver.KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::BackKeyDown());
    driver.Step();
    EXPECT_TRUE(Input::BackKeyDown());
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    driver.Step();
    EXPECT_FALSE(Input::BackKeyDown()) << "down only in the frame it went down";
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    driver.KeyUp(KeyCode::Escape);
    driver.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // A press and release between two frames is still seen.
    driver.KeyDown(KeyCode::Space);
    // Both edges fall into the same frame, so down and up are true together. The pointer below
    // behaves alike: button 0 went down and up, but is not held at the end of the frame.
    driver.KeyUp(KeyCode::Space);
    driver.PointerDown({10, 20});
    driver.PointerMove({15, 25});
    driver.PointerUp({30, 40});
    driver.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Down, move and up are kept as separate events in the frame's list, while MousePosition shows
    // just the last position.
    EXPECT_EQ(Input::PointerEvents().size(), 3u);
    EXPECT_EQ(Input::MousePosition(), (Vector2{30, 40}));
    driver.Step();
    EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST(ScreenTest, SizeChangeIsAnnouncedAtTheNextFrame) {
    struct Watcher : Component {
        int changes = 0;
        void OnRectTransformDimensionsChange() override { ++changes; }
    };
    Testing::TestDriver driver;
    auto* w = GameObject::Create("canvas")->AddComponent<Watcher>();
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    // The new size is applied by the next Step, so components hear of it once, at a fixed point of
    // the frame.
    driver.SetScreen(1920, 1080);
    EXPECT_EQ(w->changes, 0);
    driver.Step();
    EXPECT_EQ(w->changes, 1);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1920, 1080}));
    // Takes effect without a step and does not count as a size change: the watcher still has 1
    // after the next frame.
    Screen::SetSafeArea({0, 100, 1920, 900});
    EXPECT_EQ(Screen::SafeArea().y, 100);
    driver.Step();
    EXPECT_EQ(w->changes, 1);
}

TEST(TimeTest, FrameClockFollowsTheManualClock) {
    Testing::TestDriver driver;
    driver.Step(1, 0.25);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    Time::SetTimeScale(2);
    driver.Step(2, 0.25);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    // One frame of 0.25 s at scale 1 plus two frames of 0.25 s at scale 2 give 0.25 + 1.0 = 1.25
    // s; the unscaled sum is 0.75 s.
    EXPECT_DOUBLE_EQ(Time::ScaledTime(), 1.25);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.75);
    driver.Clock().Advance(0.1);
    EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 0.85) << "real time is read live";
    EXPECT_EQ(Time::TickCountMilliseconds(), 850);
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.75) << "frame values stay fixed within a frame";
    // A negative scale is clamped to 0, so scaled time can stand still but not run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const DateTime start = Time::UtcNow();
    driver.Clock().Advance(60);
    EXPECT_EQ((Time::UtcNow() - start).TotalSeconds(), 60.0);
    driver.Clock().SetLocalOffset(TimeSpan::FromHours(3));
    // Marking the local time as UTC keeps its clock reading, so the difference is the offset of
    // three hours.
    EXPECT_EQ((Time::LocalNow().WithKind(DateTimeKind::Utc) - Time::UtcNow()).TotalHours(), 3.0);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

// The driver is held by pointer because its options need the folder's path and the files are
// written first. As the later member it is also destroyed before the folder is removed.
struct ResourcesTest : ::testing::Test {
    Testing::TempDir dir;
    std::unique_ptr<Testing::TestDriver> driver;
    void SetUp() override {
        std::filesystem::create_directories(dir.Path() / "levels" / "Sets");
        std::filesystem::create_directories(dir.Path() / "sdk");
        // Each temporary stream is closed at the end of its statement, so the files are complete
        // before the driver is created.
        std::ofstream(dir.Path() / "Top.txt") << "top";
        std::ofstream(dir.Path() / "levels" / "Sets" / "EN_Set.json") << "{\"l\":[]}";
        std::ofstream(dir.Path() / "sdk" / "TamberData.json") << "sdk";
        // Has the same resource name as the file in the folder itself, to show which of the two is
        // found.
        std::ofstream(dir.Path() / "sdk" / "Top.txt") << "shadowed";
        Testing::TestDriver::Options options;
        options.resourceDirectory = dir.String();
        driver = std::make_unique<Testing::TestDriver>(options);
    }
};

TEST_F(ResourcesTest, TextAssetsAreFoundInTheFolderAndItsPacks) {
    ASSERT_NE(Resources::LoadText("Top"), nullptr);
    EXPECT_EQ(Resources::LoadText("Top")->text, "top") << "the folder itself comes before the packs";
    EXPECT_EQ(Resources::LoadText("Sets/EN_Set")->text, "{\"l\":[]}");
    EXPECT_EQ(Resources::LoadText("TamberData")->text, "sdk");
    // Compares pointers, not texts: the second load must return the same object.
    EXPECT_EQ(Resources::LoadText("Sets/EN_Set"), Resources::LoadText("Sets/EN_Set")) << "kept once loaded";
    EXPECT_EQ(Resources::LoadText("Missing"), nullptr);
    std::ofstream(dir.Path() / "Missing.txt") << "late";
    EXPECT_EQ(Resources::LoadText("Missing")->text, "late") << "a missing resource is looked for again";
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefused) {
    // The file really exists, so a null result below means that the name was refused and not just
    // that nothing was found. The names leading to "Top" work the same way.
    std::ofstream(dir.Path().parent_path() / "outside-secret.txt") << "secret";
    for (const std::string name : {"../outside-secret", "/etc/hostname", "levels/../Top", "..\\Top", "", "./Top"}) {
        EXPECT_EQ(Resources::LoadText(name), nullptr) << name;
    }
    // The file lies outside the temporary folder and would stay behind without this line.
    std::filesystem::remove(dir.Path().parent_path() / "outside-secret.txt");
}

TEST_F(ResourcesTest, RecordsAndTemplates) {
    struct Settings {
        int value = 0;
    };
    int calls = 0;
    bool available = false;
    // A factory that returns null is asked again at the next load, while a record it did make is
    // kept. The calls are one failed and one successful, and the third load takes the kept record,
    // so the count is 2.
    Resources::Register<Settings>("Settings", [&]() -> std::shared_ptr<Settings> {
        ++calls;
        if (!available) return nullptr;
        return std::make_shared<Settings>(Settings{7});
    });
    EXPECT_EQ(Resources::Load<Settings>("Settings"), nullptr);
    available = true;
    auto first = Resources::Load<Settings>("Settings");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 7);
    EXPECT_EQ(Resources::Load<Settings>("Settings"), first);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Resources::Load<int>("Settings"), nullptr) << "records are typed";

    Resources::RegisterTemplate("Cell", [](GameObject* parent) {
        GameObject* cell = GameObject::Create("Cell", parent);
        GameObject::Create("Label", cell);
        cell->GetTransform().localScale = {2, 2, 2};
        return cell;
    });
    EXPECT_EQ(Resources::LoadTemplate("Nope"), nullptr);
    GameObject* board = GameObject::Create("Board");
    // The given position is applied to the root made by the builder, and the scale set by the
    // builder stays.
    GameObject* made = Resources::LoadTemplate("Cell")->Instantiate(board, {1, 2, 0}, {});
    EXPECT_EQ(made->Parent(), board);
    EXPECT_NE(made->FindChild("Label"), nullptr);
    EXPECT_EQ(made->GetTransform().localPosition, (Vector3{1, 2, 0}));
    EXPECT_EQ(made->GetTransform().localScale, (Vector3{2, 2, 2}));
    // Whatever goes wrong in a builder, an exception of another type or a null result, reaches the
    // caller as InvalidOperationException.
    Template broken("Broken", [](GameObject*) -> GameObject* { throw FormatException("bad"); });
    EXPECT_THROW(broken.Instantiate(), InvalidOperationException);
    Template empty("Empty", [](GameObject*) -> GameObject* { return nullptr; });
    EXPECT_THROW(empty.Instantiate(), InvalidOperationException);
}

}  // namespace
