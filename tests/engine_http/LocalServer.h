#pragma once
// A small HTTP server on 127.0.0.1 (never another address) for tests of web requests:
//   /ok      200 "hello"
//   /missing 404 "not here"
//   /slow    200 "late", answered only after `slowDelay` (or when the server stops)
// RefusedPort() gives a loopback port that nothing listens on.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Testing {

class LocalServer {
public:
    explicit LocalServer(std::chrono::milliseconds slowDelay = std::chrono::milliseconds(3000)) : _slowDelay(slowDelay) {
        _server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _released.wait_for(lock, _slowDelay, [this] { return _stopping; });
            res.set_content("late", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~LocalServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // A loopback port that was free a moment ago: bound, then closed without listening.
    static int RefusedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        const int port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

private:
    httplib::Server _server;
    std::chrono::milliseconds _slowDelay;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    int _port = 0;
    std::thread _thread;
};

}  // namespace Testing
