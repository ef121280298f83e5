#pragma once
// A home-screen test: the program booted on the test driver up to the project context (the frame in which the
// start-up hold ends), then the "MainMenu" scene loaded straight away, with every process-wide state of the shell
// emptied before and after. Helpers reach the home interface's controller and view, send signals from a service of
// the scene, and click a widget through the event system at its place on the screen.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Core/SceneController.h"
#include "_Game/Economy/DailyGift/Controller.h"
#include "_Game/MainMenu/UI/CloseGame.h"
#include "_Game/MainMenu/UI/MainMenuUI.h"
#include "_Game/Settings/MainMenu/MainMenuSettings.h"
#include "_Game/SettingsContracts/SettingsContracts.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_shell/ShellFixture.h"

namespace HomeTesting {

using Kovrin::Quillon::ServiceLocator::Context;
using Kovrin::Quillon::ServiceLocator::ContextExtensions;
namespace UI = Lexaline::MainMenu::UI;

class HomeTest : public ShellTesting::ShellTest {
protected:
    using ShellTesting::ShellTest::ShellTest;
    // Boots to the project context; the launch scene is still up.
    void BootToProject() {
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        driver.Boot();
        driver.Step();
    }
    // Loads the home screen and runs its first frames. Today's daily gift counts as claimed (its popup would open by
    // itself over the home screen); a daily-gift test deletes the record "daily_gift_data" first.
    void LoadHome(int frames = 2) {
        const std::string today =
            Lexaline::Economy::DailyGift::Controller::FormatDate(Lexaline::Core::LocalDateUtility::Now());
        Kovrin::Tamber::Core::PersistentData::Set(
            "daily_gift_data",
            R"({"d":")" + today + R"(","c":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15],"sb":")" + today + R"("})", "Default");
        Lexaline::Core::SceneController::LoadMainMenu();
        driver.Step(frames);
    }
    // Progress 2 by default: a player past the first level, whom the home screen keeps (no first-run welcome).
    void BootToHome(int progress = 2) {
        BootToProject();
        Kovrin::Tamber::Core::UserData::SetProgress(progress);
        LoadHome();
    }

    static Context* Scene() { return Kovrin::Quillon::ServiceLocator::SceneContextCreator::sceneContext(); }
    static Context* Child(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object ? object->GetComponent<Context>() : nullptr;
    }
    static UI::ViewController* UiController() {
        return Child("UIContext")->Resolve<UI::ViewController>(nullptr, std::nullopt, true);
    }
    static UI::View* UiView() {
        Engine::GameObject* object = Engine::GameObject::Find("MainMenuUIView");
        return object ? object->GetComponent<UI::View>() : nullptr;
    }
    static float AlphaOf(Engine::Component* component) {
        auto* group = component ? component->GetGameObject()->GetComponent<Engine::CanvasGroup>() : nullptr;
        return group ? group->Alpha() : 1.0f;
    }
    // A service of the scene that may send signals and cover the home interface (the home settings controller).
    static Lexaline::Settings::ISettingsViewer* SceneService() {
        return Scene()->Resolve<Lexaline::Settings::ISettingsViewer>(nullptr, std::string("MainMenu"), true);
    }
    template <class TEvent>
    static void Send(TEvent signal) {
        auto* sender = dynamic_cast<Lexaline::Settings::MainMenu::ViewController*>(SceneService());
        ContextExtensions::SendEvent<TEvent>(sender, signal);
    }

    // A press and a release at the centre of the object's rectangle, as a finger would make them.
    void Click(Engine::GameObject* object) {
        Engine::RectTransform* rect = Engine::RectTransform::Of(object);
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreenPoint(centre);
        driver.PointerDown({screen.x, screen.y});
        driver.Step();
        driver.PointerUp({screen.x, screen.y});
        driver.Step();
    }
    void PressBack() {
        driver.KeyDown(Engine::KeyCode::Escape);
        driver.Step();
        driver.KeyUp(Engine::KeyCode::Escape);
        driver.Step();
    }
};

}  // namespace HomeTesting
