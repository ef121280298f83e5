#include "Engine/Http/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/LoopbackHttpServer.h"

namespace {

using Engine::HttpRequest;
using Engine::HttpResult;
using namespace std::chrono_literals;

HttpResult Fetch(const std::string& url, std::chrono::milliseconds timeout = 20000ms) {
    auto request = HttpRequest::Get(url, timeout);
    EXPECT_TRUE(Testing::WaitUntil([&] { return request->IsDone(); })) << url;
    return request->IsDone() ? request->Result() : HttpResult{};
}

TEST(HttpRequest, AnswersOfTheLocalServer) {
    Testing::LocalServer server;
    struct Case {
        std::string path;
        HttpResult::Status status;
        long code;
        std::string body;
    };
    const Case cases[] = {
        {"/ok", HttpResult::Status::Success, 200, "hello"},
        {"/missing", HttpResult::Status::ProtocolError, 404, "not here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResult result = Fetch(server.Url(c.path));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.responseCode, c.code);
        EXPECT_EQ(result.body, c.body);
        EXPECT_EQ(result.Succeeded(), c.status == HttpResult::Status::Success);
    }
}

TEST(HttpRequest, AnswerAfterTheTimeOutIsATimeOut) {
    // The server answers only when it stops, after the test: the request can end only by its own time-out.
    Testing::LocalServer server;
    const auto start = std::chrono::steady_clock::now();
    HttpResult result = Fetch(server.Url("/slow"), 300ms);
    // Ended by the time-out itself, not by the worker's next look at the network several seconds later.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8000ms);
    EXPECT_EQ(result.status, HttpResult::Status::Timeout);
    EXPECT_TRUE(result.body.empty());
    EXPECT_FALSE(result.error.empty());
}

TEST(HttpRequest, RefusedConnectionIsAConnectionError) {
    Testing::RefusedPort refused;
    HttpResult result = Fetch(refused.Url("/ok"));
    EXPECT_EQ(result.status, HttpResult::Status::ConnectionError);
    EXPECT_EQ(result.responseCode, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST(HttpRequest, OnlyWebAddressesAreFetched) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"}) {
        SCOPED_TRACE(url);
        HttpResult result = Fetch(url);
        EXPECT_EQ(result.status, HttpResult::Status::ConnectionError);
        EXPECT_TRUE(result.body.empty());
    }
}

TEST(HttpRequest, DestroyingAPendingRequestAbortsAtOnce) {
    Testing::LocalServer server;
    auto request = HttpRequest::Get(server.Url("/slow"), 0ms);  // no time-out, and the server never answers first
    EXPECT_FALSE(request->IsDone());
    const auto start = std::chrono::steady_clock::now();
    request.reset();
    // The worker is woken, not left to its next look at the network (several seconds away), and the answer is not
    // waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3000ms);
}

}  // namespace
