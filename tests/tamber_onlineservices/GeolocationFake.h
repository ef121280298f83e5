/*
 * Runs a small HTTP server on its own thread and lets a test decide how it answers. The handler
 * notes each request first and then either sends the set answer or blocks on a condition variable
 * until destruction. One mutex guards the answer, the flags and the list, because handler threads
 * and the test touch them at the same time.
 */
#pragma once
// An IP-geolocation service fake on 127.0.0.1 (never another address): GET /json/ answers with the status and body
// set by the test, or hangs until the fake stops. It records the query members "fields" and "key" and the header
// "X-Geo-Key" of every request.

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"

namespace Testing {

class GeolocationFake {
public:
    struct Seen {
        std::string fields;
        std::string key;
        std::string headerKey;
    };

    GeolocationFake() {
        _server.Get("/json/", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _seen.push_back({req.get_param_value("fields"), req.get_param_value("key"),
                             req.get_header_value("X-Geo-Key")});
            if (_hang) {
                // The wait gives up the mutex, so Requests and Answer still work while a request
                // hangs. It ends when the fake is destroyed and not on a later Answer.
                _released.wait(lock, [this] { return _stopping; });
                return;
            }
            res.status = _status;
            res.set_content(_body, "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) {
            ADD_FAILURE() << "the geolocation fake found no loopback port";
            return;
        }
        _thread = std::thread([this] { _server.listen_after_bind(); });
        if (!WaitUntil([this] { return _server.is_running(); })) ADD_FAILURE() << "the geolocation fake did not start";
    }
    // The order matters: hanging handlers are released first, because the server's thread cannot
    // finish while one is still blocked. The joinable check covers a constructor that returned
    // early without a port.
    ~GeolocationFake() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    GeolocationFake(const GeolocationFake&) = delete;
    GeolocationFake& operator=(const GeolocationFake&) = delete;

    void Answer(int status, std::string body) {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
        _hang = false;
    }
    void Hang() {
        std::lock_guard lock(_mutex);
        _hang = true;
    }
    // Returns a copy taken under the lock, so a caller can read it while further requests come in.
    std::vector<Seen> Requests() const {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    std::string BaseAddress() const { return "http://127.0.0.1:" + std::to_string(_port); }

private:
    httplib::Server _server;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    bool _hang = false;
    int _status = 200;
    std::string _body;
    std::vector<Seen> _seen;
    int _port = 0;
    std::thread _thread;
};

}  // namespace Testing
