#pragma once
// A small HTTP server on 127.0.0.1 (never another address, port chosen by the system) for tests of web requests;
// test programs using it link lexaline_test_http_server (tests/CMakeLists.txt). It answers:
//   /ok      200 "hello"
//   /missing 404 "not here"
//   /slow    200 "late", answered only when the server stops, so any time-out shorter than the test ends first
// RefusedPort is a loopback port that refuses connections for as long as the object lives.
// WaitUntil (tests/support/WaitUntil.h) is a bounded wait on a condition that other threads make true.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/LoopbackSocket.h"
#include "tests/support/WaitUntil.h"

namespace Testing {

class LocalServer {
public:
    // `routes` may add handlers of the test's own before the server starts.
    explicit LocalServer(const std::function<void(httplib::Server&)>& routes = {}) {
        if (routes) routes(_server);
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _released.wait(lock, [this] { return _stopping; });
            res.set_content("late", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) {
            ADD_FAILURE() << "the test server found no loopback port";
            return;
        }
        _thread = std::thread([this] { _server.listen_after_bind(); });
        if (!WaitUntil([this] { return _server.is_running(); })) ADD_FAILURE() << "the test server did not start";
    }
    ~LocalServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    int _port = 0;
    std::thread _thread;
};

// A loopback port held bound but never listening: connections to it are refused, and no other program (or another
// test's server) can take the port while the object lives.
class RefusedPort {
public:
    RefusedPort() {
        _fd = BindLoopbackSocket(SOCK_STREAM, _port);
        if (_fd < 0) ADD_FAILURE() << "no loopback port to refuse connections on";
    }
    ~RefusedPort() {
        if (_fd >= 0) ::close(_fd);
    }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    int _fd = -1;
    int _port = 0;
};

}  // namespace Testing
