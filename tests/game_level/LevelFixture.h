#pragma once
// The level tests' world: the program booted as the executable boots it (offline), with the start option opening a
// level of the shipped English set, so the whole gameplay scene runs: board, deck, stock and pieces contexts, the
// dragging layer, the event system. Helpers find the scene's services, turn world positions into screen pixels and
// drag a piece with the pointer onto a world position, steering the finger as a player would until the piece's
// centre is over the target.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/Camera.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/Persistence/PersistentDataPlatform.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GameplaySession/GameplaySession.h"
#include "_Game/Gameplay/Piece/GameplayEffects.h"
#include "_Game/Gameplay/PieceController/PiecesController.h"
#include "_Game/Gameplay/PieceController/PiecesControllerData.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Shell/Boot.h"
#include "tests/support/TestDriver.h"
#include "tests/tamber_startup/StartupFixture.h"

namespace LevelTest {

using namespace Lexaline::GameplayContracts;
using Kovrin::Quillon::ServiceLocator::Context;
using Lexaline::Core::PersistentDataService;
using Lexaline::Gameplay::PieceController::PiecesController;
using Lexaline::Gameplay::PieceController::SerializableData;

class LevelFixture : public ::testing::Test {
protected:
    explicit LevelFixture(Engine::Testing::TestDriver::Options options = {}) : driver(std::move(options)) {
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        StartupTesting::ResetAll();
        ForgetStoredDomains();
        Lexaline::Audio::EffectManager::ResetForTesting();
        Lexaline::Gameplay::GameplayEffects::Observer() = [this](Lexaline::Audio::EffectTypes effect) {
            effects.push_back(effect);
            if (effect == Lexaline::Audio::EffectTypes::LevelEndWin || effect == Lexaline::Audio::EffectTypes::LevelEndFail) {
                journal.push_back("effect " + std::to_string(static_cast<int>(effect)));
            }
        };
    }
    ~LevelFixture() override {
        Lexaline::Gameplay::GameplayEffects::Observer() = nullptr;
        Lexaline::GameplaySession::SetStartLevel(std::nullopt);
        StartupTesting::ResetAll();
        Lexaline::Audio::EffectManager::ResetForTesting();
    }

    // Boots (or boots again after a restart) and steps until the level's pieces are laid out. The player's progress
    // count is raised to `progress` first when it is lower; by default a player past the first level (progress 2,
    // the regular pieces controller), except on level 1, which a new player (progress 0) plays as the tutorial.
    void BootInto(int level, std::optional<int> progress = std::nullopt) {
        OpenLevel(level, progress);
        if (!Pieces()) return;
        driver.Step(90, 1.0 / 60.0);  // entry animations and layout
        FollowSignals();
    }
    // The boot up to the first frame (of 0.05 s) in which the level's pieces controller is there.
    void OpenLevel(int level, std::optional<int> progress = std::nullopt) {
        const int atLeast = progress.value_or(level <= 1 ? 0 : 2);
        if (Kovrin::Tamber::Core::UserData::GetProgress() < atLeast) Kovrin::Tamber::Core::UserData::SetProgress(atLeast);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        Lexaline::GameplaySession::SetStartLevel(level);
        if (beforeBoot) beforeBoot();
        driver.Boot();
        for (int i = 0; i < 400 && !Pieces(); ++i) driver.Step(1, 0.05);
        ASSERT_NE(Pieces(), nullptr) << "the gameplay scene did not open";
    }
    // A restart of the process on the same data folder.
    void Restart(int level) {
        scoped.clear();
        driver.Quit();
        driver.Restart();
        StartupTesting::ResetAll();
        ForgetStoredDomains();
        BootInto(level);
    }

    // A new player on an emptied data folder, not booted yet (the process state emptied as by a restart).
    void FreshPlayer() {
        scoped.clear();
        driver.Quit();
        for (const auto& entry : std::filesystem::directory_iterator(driver.DataDirectory())) {
            std::filesystem::remove_all(entry.path());
        }
        driver.Restart();
        StartupTesting::ResetAll();
        ForgetStoredDomains();
    }

    // Domains kept in memory by an earlier test (or the player before a restart) are dropped: the next access reads
    // this player's data folder.
    static void ForgetStoredDomains() {
        Kovrin::Tamber::Core::PersistentData::Configure(Kovrin::Tamber::Core::PersistentDataPlatform{});
    }

    static Context* Scene() { return Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext(); }
    template <class T>
    static T* Find(std::optional<std::string> id = std::nullopt) {
        Context* scene = Scene();
        return scene ? scene->Resolve<T>(nullptr, id, false) : nullptr;
    }
    static IPiecesController* Pieces() {
        return Engine::SceneManager::GetActiveScene().name == "Gameplay" ? Find<IPiecesController>() : nullptr;
    }
    static IBoardController* Board() { return Find<IBoardController>(); }
    static IMoveCountData* Moves() { return Find<IMoveCountData>(); }
    static IPiece* PieceOf(int solutionIndex) {
        for (IPiece* piece : Pieces()->GetAllPieces()) {
            if (piece->SolutionIndex() == solutionIndex) return piece;
        }
        return nullptr;
    }
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static Engine::Vector3 CentreOf(IPiece* piece) { return piece->CenterTransform()->WorldPosition(); }

    // Presses the piece, drags it so that its centre comes over `target` (world), releases, and lets the drop settle
    // for `settleFrames` frames.
    void DragTo(IPiece* piece, Engine::Vector3 target, int settleFrames = 30) {
        Engine::Vector2 finger = ScreenOf(CentreOf(piece));
        driver.PointerDown(finger);
        driver.Step();
        const Engine::Vector2 goal = ScreenOf(target);
        for (int step = 1; step <= 6; ++step) {
            const float t = step / 6.0f;
            driver.PointerMove({finger.x + (goal.x - finger.x) * t, finger.y + (goal.y - finger.y) * t});
            driver.Step();
        }
        finger = goal;
        for (int round = 0; round < 4; ++round) {  // steer: the jump and the lead move the piece off the finger
            const Engine::Vector2 at = ScreenOf(CentreOf(piece));
            finger = {finger.x + (goal.x - at.x), finger.y + (goal.y - at.y)};
            driver.PointerMove(finger);
            driver.Step();
        }
        driver.PointerUp(finger);
        driver.Step();
        driver.Step(settleFrames, 1.0 / 60.0);
    }
    void DragToCell(IPiece* piece, int cell) { DragTo(piece, Board()->GetCellWorldPosition(cell)); }

    static std::optional<SerializableData> Stored() {
        if (!PersistentDataService::DataExists(PiecesController::SAVE_KEY, PersistentDataService::InLevelDataDomain)) {
            return std::nullopt;
        }
        return PersistentDataService::GetData<SerializableData>(PiecesController::SAVE_KEY,
                                                                PersistentDataService::InLevelDataDomain);
    }
    // The stored (state, cell) of a piece.
    static std::pair<PositionState, int> StoredOf(int solutionIndex) {
        const std::optional<SerializableData> stored = Stored();
        if (!stored) return {PositionState::Dragging, -99};
        for (const auto& entry : stored->PiecesData()) {
            if (entry.SolutionIndex() == solutionIndex) return {entry.Position(), entry.CurrentIndex()};
        }
        return {PositionState::Dragging, -99};
    }

    void FollowSignals() {
        Context* scene = Scene();
        auto follow = [&]<class T>(const char* name) {
            auto callback = Engine::Callback<void()>::Lambda([this, name] { journal.push_back(name); }, name, this);
            scoped.push_back(Kovrin::Quillon::ServiceLocator::ScopedFollow::Event<T>(*scene, callback, nullptr, 100));
        };
        follow.template operator()<Lexaline::Gameplay::Signals::PieceDragEnded>("PieceDragEnded");
        follow.template operator()<Lexaline::Gameplay::Signals::LevelNotCompletedCheck>("LevelNotCompletedCheck");
        follow.template operator()<Lexaline::GlobalSignals::Level::LevelCompleted>("LevelCompleted");
    }

    Engine::LogCapture log;
    Engine::Testing::TestDriver driver;
    // Run at every boot just before it starts (after the process state was emptied), e.g. to set remote values.
    std::function<void()> beforeBoot;
    std::vector<Lexaline::Audio::EffectTypes> effects;
    std::vector<std::string> journal;
    std::vector<Kovrin::Quillon::ServiceLocator::ScopedFollow> scoped;
};

}  // namespace LevelTest
