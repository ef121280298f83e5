#pragma once
// The admin tool as the program runs it: the game booted on the test driver (offline) until the project context is
// made with the admin utility in it, and the utility's rows driven through the admin registries by path, as the
// admin panel drives them. `development` picks a development build (admin mode on) or a release build with the
// shipped defaults.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/Build.h"
#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Quillon/Admin/AdminRegistry.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Admin/AdminUtility.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Core/DateUtilities/LocalDateUtility.h"
#include "_Game/Gameplay/DraggingPieces/PieceDragOffsetValues.h"
#include "_Game/Levels/RequestConstants.h"
#include "_Game/Shell/Boot.h"
#include "tests/game_shell/ShellFixture.h"

namespace AdminTesting {

using Kovrin::Quillon::Admin::AdminMethodRegistry;
using Kovrin::Quillon::Admin::AdminValue;
using Kovrin::Quillon::Admin::AdminValueRegistry;
using Kovrin::Quillon::ServiceLocator::Context;
using Lexaline::Admin::AdminUtility;

inline void ResetAdminState() {
    AdminValueRegistry::ResetForTesting();
    AdminMethodRegistry::ResetForTesting();
    // The SDK's admin listeners are emptied between tests: the late pass must be armed again.
    Kovrin::Quillon::Admin::QuillonAdminLateRegistry::ResetForTesting();
    Lexaline::Gameplay::PieceDragOffsetValues::ResetForTesting();
    Lexaline::Art::ViewTypeData::ResetForTesting();
    Lexaline::Levels::RequestConstants::LevelServerBaseAddress = "https://levels.lexaline.invalid";
    Lexaline::Levels::RequestConstants::LevelRequestTimeout = std::chrono::milliseconds(15000);
}

class AdminTest : public ShellTesting::ShellTest {
protected:
    AdminTest() {
        // Offline: no time server or geolocation service is asked.
        ::setenv("LEXALINE_NTP_SERVERS", "", 1);
        ::setenv("LEXALINE_GEOLOCATION_URL", "", 1);
        Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        ResetAdminState();
    }
    ~AdminTest() override { ResetAdminState(); }

    // Boots until the project context exists; the utility is then `admin`.
    void Boot(bool development = true) {
        Engine::BuildInfo::Current().isDevelopmentBuild = development;
        Lexaline::Shell::RegisterBoot(driver.GetPlayer());
        driver.Boot();
        driver.Step();
        Engine::GameObject* object = Engine::GameObject::Find("ProjectContext");
        project = object ? object->GetComponent<Context>() : nullptr;
        ASSERT_NE(project, nullptr);
        admin = project->Resolve<AdminUtility>(nullptr, std::nullopt, false);
        ASSERT_NE(admin, nullptr);
    }

    // Steps frames until the active scene is `name` (at most `frames`).
    bool StepUntilScene(const std::string& name, int frames = 5 * 60) {
        for (int frame = 0; frame < frames && Engine::SceneManager::GetActiveScene().name != name; ++frame) {
            driver.Step();
        }
        return Engine::SceneManager::GetActiveScene().name == name;
    }

    // The utility's rows in registration order, as "value <path>" or "action <path>".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& [member, data] : AdminValueRegistry::MemberData()) {
            if (data.Context == project && data.Instance.Get() == admin) rows.push_back("value " + data.Path);
        }
        for (const auto& [path, data] : AdminMethodRegistry::MethodData()) {
            if (data.Context == project && data.Instance.Get() == admin) rows.push_back("action " + path);
        }
        return rows;
    }

    // What the panel does with a value field and a button.
    void Write(const std::string& path, const AdminValue& value) {
        const auto* member = AdminValueRegistry::GetMemberByPath(path);
        ASSERT_NE(member, nullptr) << path;
        ASSERT_TRUE(AdminValueRegistry::TrySetValue(member, value)) << path;
    }
    AdminValue Read(const std::string& path) {
        const auto* member = AdminValueRegistry::GetMemberByPath(path);
        if (!member) return std::monostate{};
        return AdminValueRegistry::GetInstance(member).value_or(std::monostate{});
    }
    void Press(const std::string& path) {
        ASSERT_NE(AdminMethodRegistry::TryGetMethod(path), nullptr) << path;
        AdminMethodRegistry::CallMethod(path);
    }

    Context* project = nullptr;
    AdminUtility* admin = nullptr;
};

}  // namespace AdminTesting
