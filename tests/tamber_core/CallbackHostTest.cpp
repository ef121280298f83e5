/*
 * Checks how engine events (update, pause, focus, quit) reach callbacks registered through static
 * calls on BaseCallbackHost. Adding a listener creates the host object if there is none; the
 * fixture's driver then boots the engine, steps frames or sends an event, and the host passes it
 * on. Events notes each call as a text, so a test compares both the order and the number of calls.
 * The listener lists are static and separate from the host object, so a host can exist with no
 * listener and a registration can outlast the host it was made with.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Core/CallbackHost.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using Kovrin::Tamber::Core::BaseCallbackHost;
using Kovrin::Tamber::Core::CallbackHostPlaceholder;

constexpr const char* kHostName = "Kovrin.Tamber.Core.BaseCallbackHost";

// One vector takes the notes of four kinds of event, so their order across kinds can be checked
// too. Callbacks are bound to this object's address, so it must stay in place while they can still
// run.
struct Events {
    std::vector<std::string> seen;
    void Update() { seen.push_back("update"); }
    void Pause(bool paused) { seen.push_back(paused ? "pause" : "resume"); }
    void Focus(bool focused) { seen.push_back(focused ? "focus" : "blur"); }
    void Quit() { seen.push_back("quit"); }
    void Throw() { throw std::runtime_error("listener failure"); }
};

class CallbackHostTest : public Testing::SdkTest {
protected:
    Events events;
};

TEST_F(CallbackHostTest, NoListenerNoHost) {
    driver.Boot();
    driver.Step(3);
    EXPECT_EQ(BaseCallbackHost::Instance(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(kHostName), nullptr);
}

TEST_F(CallbackHostTest, TheFirstListenerMakesOneHostKeptAcrossSceneLoads) {
    Engine::SceneManager::RegisterScene("First", nullptr);
    Engine::SceneManager::RegisterScene("Second", nullptr);
    driver.Boot();
    BaseCallbackHost::AddUpdateListener(BaseCallbackHost::Action());  // a null callback still makes the host
    BaseCallbackHost* host = BaseCallbackHost::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(BaseCallbackHost::OnUpdate);
    EXPECT_NE(dynamic_cast<CallbackHostPlaceholder*>(host), nullptr);
    EXPECT_EQ(host->GetGameObject()->Name(), kHostName);

    BaseCallbackHost::AddUpdateListener(ENGINE_CALLBACK(&events, Events, Update));
    EXPECT_EQ(BaseCallbackHost::Instance(), host);
    Engine::SceneManager::LoadScene("Second");
    driver.Step(2);
    EXPECT_EQ(BaseCallbackHost::Instance(), host);
    // The host must survive the scene change as the same object, and the load must not leave a
    // second one beside it.
    EXPECT_EQ(Engine::GameObject::FindObjectsOfType<BaseCallbackHost>().size(), 1u);
    // Two frames give two entries: the null callback left the list empty, and the registration
    // outlived the scene load.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"update", "update"}));
}

TEST_F(CallbackHostTest, AResumeBeforeTheFirstPauseIsDropped) {
    BaseCallbackHost::AddPauseListener(ENGINE_CALLBACK(&events, Events, Pause));
    driver.Boot();  // the engine reports a resume at start-up
    driver.Pause(false);
    EXPECT_TRUE(events.seen.empty());
    driver.Pause(true);
    driver.Pause(false);
    driver.Pause(true);
    // Both resumes that came before any pause are missing, the one from Boot and the explicit one.
    // After the first pause, resumes go through.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"pause", "resume", "pause"}));
}

TEST_F(CallbackHostTest, FocusAndQuitAreForwarded) {
    BaseCallbackHost::AddFocusListener(ENGINE_CALLBACK(&events, Events, Focus));
    BaseCallbackHost::AddQuitListener(ENGINE_CALLBACK(&events, Events, Quit));
    // Boot itself reports that focus was gained, which gives the leading "focus" entry, so the
    // focus listener has to be registered before it.
    driver.Boot();
    driver.Focus(false);
    driver.Quit();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"focus", "blur", "quit"}));
}

TEST_F(CallbackHostTest, AListenerAddedTwiceRunsTwiceAndARemovalLeavesOne) {
    // Removal finds a callback by equality, so the same value is used for adding and removing.
    const auto update = ENGINE_CALLBACK(&events, Events, Update);
    BaseCallbackHost::AddUpdateListener(update);
    BaseCallbackHost::AddUpdateListener(update);
    driver.Step();
    EXPECT_EQ(events.seen.size(), 2u);
    BaseCallbackHost::RemoveUpdateListener(update);
    driver.Step();
    // Two entries from the first frame plus one from the second, as the removal took away a single
    // registration.
    EXPECT_EQ(events.seen.size(), 3u);
    BaseCallbackHost::RemoveUpdateListener(update);
    driver.Step();
    EXPECT_EQ(events.seen.size(), 3u);
    EXPECT_NE(BaseCallbackHost::Instance(), nullptr);  // removing every listener leaves the host
}

TEST_F(CallbackHostTest, AThrowingListenerDoesNotStopTheOthersInARelease) {
    BaseCallbackHost::AddUpdateListener(ENGINE_CALLBACK(&events, Events, Throw));
    BaseCallbackHost::AddUpdateListener(ENGINE_CALLBACK(&events, Events, Update));
    driver.Step();
    EXPECT_EQ(events.seen, std::vector<std::string>{"update"});
    EXPECT_TRUE(log.Contains("TAMBER/EXEC: Throw method is broken."));
    // The failing listener stays registered; a failure is logged but does not drop the callback.
    EXPECT_EQ(BaseCallbackHost::OnUpdate.Count(), 2u);
}

TEST_F(CallbackHostTest, ANewEngineGetsANewHost) {
    BaseCallbackHost::AddUpdateListener(ENGINE_CALLBACK(&events, Events, Update));
    ASSERT_NE(BaseCallbackHost::Instance(), nullptr);
    driver.Restart();
    EXPECT_EQ(BaseCallbackHost::Instance(), nullptr);
    BaseCallbackHost::AddFocusListener(ENGINE_CALLBACK(&events, Events, Focus));
    EXPECT_NE(BaseCallbackHost::Instance(), nullptr);
    driver.Step();
    // No update listener is added after the restart, so this entry comes from the one registered
    // before it: the new host serves the old list.
    EXPECT_EQ(events.seen, std::vector<std::string>{"update"});
}

}  // namespace
