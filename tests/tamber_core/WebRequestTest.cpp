/*
 * Sends real HTTP requests through RoutineManager to a local server and checks what reaches the
 * callback, and when. The server works in real time while callbacks are delivered as the driver
 * steps frames, so the tests bring the two together through RunUntil. Answers collect in a fixture
 * member whose address the callbacks are given, so it has to outlive the requests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tamber/Core/RoutineManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using Kovrin::Tamber::Core::RoutineManager;
using namespace std::chrono_literals;

// Receiver for both callback forms: one is given just the body text, the other the whole result.
// Throw plays a receiver that fails.
struct Answers {
    std::vector<std::string> bodies;
    std::vector<Engine::HttpResult> results;
    void OnAnswer(const std::string& body) { bodies.push_back(body); }
    void OnResult(const Engine::HttpResult& result) { results.push_back(result); }
    void Throw(const std::string&) { throw std::runtime_error("callback failure"); }
};

class WebRequestTest : public Testing::SdkTest {
protected:
    // Runs frames until `done` holds (the request is served by a real local server, so real time has to pass). The
    // limit only guards against a hang.
    template <class Done>
    bool RunUntil(Done done) {
        // The condition is tested before each step, so no further frame is run once it holds.
        return Testing::WaitUntil([&] {
            if (done()) return true;
            driver.Step();
            return false;
        });
    }

    Testing::LocalServer server;
    Testing::RefusedPort refused;
    Answers answers;
};

TEST_F(WebRequestTest, TheCallbackGetsTheBodyOrTheEmptyText) {
    struct Case {
        std::string url;
        int timeout;
        std::string expected;
    };
    const Case cases[] = {
        {server.Url("/ok"), 20, "hello"},
        {server.Url("/missing"), 20, ""},  // an error status: the body is not passed
        {server.Url("/slow"), 1, ""},     // answered after the time-out
        {refused.Url("/ok"), 20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        answers.bodies.clear();
        RoutineManager::SendWebRequest(c.url, ENGINE_CALLBACK(&answers, Answers, OnAnswer), c.timeout);
        EXPECT_TRUE(answers.bodies.empty());  // never inside the call
        ASSERT_TRUE(RunUntil([&] { return !answers.bodies.empty(); }));
        // Three more frames give a repeated callback the chance to show up.
        driver.Step(3);
        EXPECT_EQ(answers.bodies, std::vector<std::string>{c.expected});  // exactly once
    }
}

TEST_F(WebRequestTest, TheResultFormTellsAFailureFromAnEmptyAnswer) {
    RoutineManager::SendWebRequest(server.Url("/missing"), ENGINE_CALLBACK(&answers, Answers, OnResult), 20);
    // The second request is sent only after the first has ended, which fixes the order: entry 0 is
    // the 404, entry 1 the time-out. In the body form both would be the empty text.
    ASSERT_TRUE(RunUntil([&] { return answers.results.size() == 1; }));
    RoutineManager::SendWebRequest(server.Url("/slow"), ENGINE_CALLBACK(&answers, Answers, OnResult), 1);
    ASSERT_TRUE(RunUntil([&] { return answers.results.size() == 2; }));
    EXPECT_EQ(answers.results[0].status, Engine::HttpResult::Status::ProtocolError);
    EXPECT_EQ(answers.results[0].responseCode, 404);
    EXPECT_EQ(answers.results[1].status, Engine::HttpResult::Status::Timeout);
}

TEST_F(WebRequestTest, AThrowingCallbackIsReported) {
    RoutineManager::SendWebRequest(server.Url("/ok"), ENGINE_CALLBACK(&answers, Answers, Throw), 20);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Throw method is broken."); }));
    EXPECT_TRUE(log.Contains("callback failure"));
}

TEST_F(WebRequestTest, AStoppedRequestNeverCallsBack) {
    auto handle = RoutineManager::SendWebRequest(server.Url("/slow"), ENGINE_CALLBACK(&answers, Answers, OnAnswer), 0);
    driver.Step();
    const auto start = std::chrono::steady_clock::now();
    RoutineManager::Stop(handle);
    // Measured on the real clock, since the driver's manual one would not show Stop blocking.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3000ms);  // the request is aborted, not waited for
    driver.Step(5);
    EXPECT_TRUE(answers.bodies.empty());
}

}  // namespace
