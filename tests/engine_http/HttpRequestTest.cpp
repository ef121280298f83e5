#include "Engine/Http/HttpRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/engine_http/LocalServer.h"

namespace {

using Engine::HttpRequest;
using Engine::HttpResult;
using namespace std::chrono_literals;

HttpResult Fetch(const std::string& url, std::chrono::milliseconds timeout = 5000ms) {
    auto request = HttpRequest::Get(url, timeout);
    request->Wait();
    EXPECT_TRUE(request->IsDone());
    return request->Result();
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
    Testing::LocalServer server(3000ms);
    const auto start = std::chrono::steady_clock::now();
    HttpResult result = Fetch(server.Url("/slow"), 300ms);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.status, HttpResult::Status::Timeout);
    EXPECT_FALSE(result.error.empty());
    EXPECT_LT(took, 2500ms);
}

TEST(HttpRequest, RefusedConnectionIsAConnectionError) {
    HttpResult result = Fetch("http://127.0.0.1:" + std::to_string(Testing::LocalServer::RefusedPort()) + "/ok");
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
    Testing::LocalServer server(3000ms);
    auto request = HttpRequest::Get(server.Url("/slow"), 0ms);
    EXPECT_FALSE(request->IsDone());
    const auto start = std::chrono::steady_clock::now();
    request.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

}  // namespace
