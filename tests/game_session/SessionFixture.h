/*
 * Puts one booted level under a test's control and keeps what the level did where the test can
 * read it. The constructor hooks the fakes and a scene-load listener into static places before the
 * test calls BootInto, and the destructor takes them out again. A test then sends signals, steps
 * the clock and reads the fakes' logs, the recorded events, the load list or the stored seconds.
 * The fixture shares ownership of the fakes, so their logs outlast the scene that used them. A
 * shown interstitial stays unfinished until the test itself calls the stored completion.
 */
#pragma once
// The session tests' world: the level fixture's booted program (a level of the shipped English set opened by the
// start option), an analytics recorder, fake banner and interstitial components behind the gameplay screen's ad
// sources, a count of main-menu loads, and helpers that send scene signals and step the manual clock.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/SceneManager.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "_Game/Core/SceneController.h"
#include "_Game/GameplayContracts/IGameplayTimer.h"
#include "_Game/GameplaySession/GameplayTimer.h"
#include "_Game/GameplaySession/GameplayViewController.h"
#include "tests/game_level/LevelFixture.h"

namespace SessionTest {

using namespace Lexaline::GameplayContracts;
using Lexaline::Core::PersistentDataService;
namespace AdI = Kovrin::Tamber::Monetization::Internal;
namespace Ad = Kovrin::Tamber::Monetization;

// Logs Create, Destroy, Show and Hide in the order they arrive, so a test can compare the whole
// sequence. The other calls leave no trace, and OnScreen answers false even after a Show.
class FakeBanner : public AdI::IBannerController {
public:
    std::vector<std::string> calls;
    void Activate() override {}
    void Deactivate() override {}
    double LoadedAdEcpm() const override { return 0; }
    bool OnScreen() const override { return false; }
    void Create() override { calls.push_back("Create"); }
    void Destroy() override { calls.push_back("Destroy"); }
    void Show() override { calls.push_back("Show"); }
    void Hide() override { calls.push_back("Hide"); }
};

// Stands in for a full-screen ad whose end the test decides. CanShow answers with gate; Show only
// notes the request and keeps the completion, so the level goes on waiting until the test calls
// it.
class FakeInterstitial : public AdI::IInterstitialController {
public:
    Ad::AdAttemptResult gate = Ad::AdAttemptResult::Success;
    std::vector<std::string> shown;  // "<screen>/<reason>"
    AdI::InterstitialCallback pending;
    void Activate() override {}
    void Deactivate() override {}
    double LoadedAdEcpm() const override { return 0; }
    Ad::AdAttemptResult CanShow(const Ad::AdConditionModifier* = nullptr) override { return gate; }
    void Show(const AdI::ScreenInternal& screen, const std::string& reason, AdI::InterstitialCallback callback,
              const Ad::AdConditionModifier* = nullptr) override {
        // With screen "Game" and reason "level_complete" the entry is "Game/level_complete".
        shown.push_back(screen.name + "/" + reason);
        // A later Show replaces the completion kept here, so a test that needs an earlier one
        // copies it first.
        pending = std::move(callback);
    }
    void SkipNextBgInter(bool) override {}
    void SetBGInterScreenActive(bool) override {}
    bool IsReady() const override { return true; }
    float TimeSinceLastImpression() const override { return 0; }
};

class SessionFixture : public LevelTest::LevelFixture {
protected:
    using ViewController = Lexaline::Gameplay::ViewController;

    // The sources are lambdas that read the members when they are called, so each scene opened
    // during the test gets the same two fakes. The load listener is in place before BootInto,
    // which is why the start's own menu counts as the first "MainMenu" load.
    explicit SessionFixture(Engine::Testing::TestDriver::Options options = {}) : LevelFixture(std::move(options)) {
        ViewController::AdsForTesting = {[this] { return banner; }, [this] { return interstitial; }};
        Engine::SceneManager::SceneLoaded().Add(ENGINE_CALLBACK(this, SessionFixture, OnSceneLoaded));
        recorder = std::make_unique<StartupTesting::EventRecorder>();
    }
    // Both hooks are static and hold a pointer to this fixture, so they must be emptied before it
    // goes.
    ~SessionFixture() override {
        Engine::SceneManager::SceneLoaded().Remove(ENGINE_CALLBACK(this, SessionFixture, OnSceneLoaded));
        ViewController::AdsForTesting = {};
    }

    void OnSceneLoaded(const Engine::Scene& scene, Engine::LoadSceneMode) { loads.push_back(scene.name); }
    // Counts exact name matches since the fixture was built, the boot included.
    int Loads(const std::string& name) const {
        int n = 0;
        for (const auto& loaded : loads) n += loaded == name ? 1 : 0;
        return n;
    }

    // Sends a default-built signal and then runs one frame, so work left for the next frame is
    // done before the test looks. Call it only while a scene is there, as it goes through Scene().
    template <class T>
    void Send() {
        Scene()->SendEvent<T>(T{}, nullptr);
        driver.Step();
    }
    static Lexaline::GameplayContracts::IGameplayTimer* Timer() {
        return Find<Lexaline::GameplayContracts::IGameplayTimer>();
    }
    // Steps frames of 0.1 s until the timer shows `seconds` (at most two minutes of game time).
    void StepUntilTimerAt(int seconds) {
        // 1200 steps of 0.1 s are the two minutes. The loop also ends when the timer disappears,
        // and the asserts below then tell the cases apart; a count already above the wanted value
        // fails too, since it must match exactly.
        for (int i = 0; i < 1200 && Timer() && Timer()->TimerSeconds() < seconds; ++i) driver.Step(1, 0.1);
        ASSERT_NE(Timer(), nullptr);
        ASSERT_EQ(Timer()->TimerSeconds(), seconds);
    }
    // Steps until the main menu is the active scene (or the frames run out).
    void StepUntilMenu() {
        // Gives up after 200 x 0.05 = 10 s without failing, so callers check the outcome
        // themselves.
        for (int i = 0; i < 200 && Engine::SceneManager::GetActiveScene().name != "MainMenu"; ++i) driver.Step(1, 0.05);
    }
    // Opens the gameplay scene again from the menu and steps until its pieces are there.
    void OpenGameplayAgain() {
        Lexaline::Core::SceneController::LoadGameplayScene();
        // Waits up to five seconds and does not assert; callers test Timer(), Pieces() or the bar
        // afterwards.
        for (int i = 0; i < 100 && !Pieces(); ++i) driver.Step(1, 0.05);
    }
    // Keeps the parameters' order, so comparing the result with a list checks the order as well as
    // the names.
    static std::vector<std::string> Keys(const StartupTesting::EventRecorder::Event& event) {
        std::vector<std::string> keys;
        for (const auto& p : event.parameters) keys.push_back(p.Key);
        return keys;
    }
    // The pointers lead into recorder->events, so use them before more events are recorded.
    std::vector<const StartupTesting::EventRecorder::Event*> All(const std::string& name) const {
        std::vector<const StartupTesting::EventRecorder::Event*> found;
        for (const auto& e : recorder->events) {
            if (e.name == name) found.push_back(&e);
        }
        return found;
    }
    // Keeps "nothing stored" apart from a stored zero: the result is empty right after a win and 0
    // once the won level has been left.
    static std::optional<int> StoredSeconds() {
        using Lexaline::Gameplay::GameplayTimer;
        if (!PersistentDataService::DataExists(GameplayTimer::SAVE_KEY, GameplayTimer::Domain)) return std::nullopt;
        return PersistentDataService::GetData<int>(GameplayTimer::SAVE_KEY, GameplayTimer::Domain);
    }

    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
    std::shared_ptr<FakeInterstitial> interstitial = std::make_shared<FakeInterstitial>();
    std::unique_ptr<StartupTesting::EventRecorder> recorder;
    std::vector<std::string> loads;
};

}  // namespace SessionTest
