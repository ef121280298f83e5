#pragma once
// An online-services test on a booted engine (the lifecycle fixture: manual clock, log capture, Info level, every
// static service reset before and after), online or offline as the test says. Worker threads and loopback servers
// finish in real time, so Settle steps frames until a condition holds, bounded in real time.

#include <string>

#include "Engine/Runtime/Application.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/tamber_lifecycle/LifecycleFixture.h"

namespace OnlineTesting {

class OnlineTest : public LifecycleTesting::LifecycleTest {
protected:
    void Online(bool online) {
        Engine::Application::SetInternetReachability(online ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                            : Engine::NetworkReachability::NotReachable);
        Kovrin::Tamber::Core::ConnectionListener::Init();
    }
    // Steps one frame at a time until `done` holds; false when it never does.
    template <class Done>
    bool Settle(Done done) {
        return Testing::WaitUntil([&] {
            driver.Step();
            return done();
        });
    }
    int LogCount(const std::string& fragment) const {
        int n = 0;
        for (const auto& text : log.AllTexts()) n += text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    std::string LogText() const {
        std::string all;
        for (const auto& text : log.AllTexts()) all += text + "\n";
        return all;
    }
};

}  // namespace OnlineTesting
