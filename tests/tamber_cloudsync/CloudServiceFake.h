#pragma once
// A fake of the cloud user-data service on 127.0.0.1 (port chosen by the system; never another address): GET of
// "/<app>/items/<user>" answers the stored JSON object or 404, PUT merges the body's entries into it (the newest
// value of each entry wins), DELETE forgets it. A test switches the answer of the next requests (an error status,
// a garbage body, a JSON text that is no object, a held GET or PUT that is answered only when the mode changes or the fake stops, a
// PUT whose connection is cut before any answer) and reads the requests it received.

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Tamber/Json/TamberJson.h"
#include "tests/support/LoopbackHttpServer.h"

namespace CloudTesting {

class CloudServiceFake {
public:
    enum class Mode { Normal, Status500, Garbage, NotAnObject, Hold, CutPut };
    struct Request {
        std::string method;
        std::string path;
        std::string body;
        std::string contentType;
    };

    CloudServiceFake() {
        _server.Get(R"(/(.+)/items/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            if (Intercept("GET", req, res)) return;
            std::lock_guard lock(_mutex);
            auto it = _items.find(req.path);
            if (it == _items.end()) {
                res.status = 404;
                return;
            }
            res.set_content(Kovrin::Tamber::Tools::TamberJson::Serialize(it->second), "application/json");
        });
        _server.Put(R"(/(.+)/items/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            if (Intercept("PUT", req, res)) return;
            std::lock_guard lock(_mutex);
            const auto tree = Kovrin::Tamber::Tools::TamberJson::Deserialize(req.body);
            if (!tree.IsMap()) {
                res.status = 400;
                return;
            }
            auto& stored = _items[req.path];
            for (const auto& [key, value] : tree.DictValue()) stored.InsertOrAssign(key, value);
            res.status = 200;
        });
        _server.Delete(R"(/(.+)/items/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            if (Intercept("DELETE", req, res)) return;
            std::lock_guard lock(_mutex);
            res.status = _items.erase(req.path) ? 200 : 404;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) {
            ADD_FAILURE() << "the cloud fake found no loopback port";
            return;
        }
        _thread = std::thread([this] { _server.listen_after_bind(); });
        if (!Testing::WaitUntil([this] { return _server.is_running(); })) ADD_FAILURE() << "the cloud fake did not start";
    }
    ~CloudServiceFake() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _released.notify_all();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    CloudServiceFake(const CloudServiceFake&) = delete;
    CloudServiceFake& operator=(const CloudServiceFake&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void SetMode(Mode mode) {
        {
            std::lock_guard lock(_mutex);
            _mode = mode;
        }
        _released.notify_all();
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::vector<Request> Requests(const std::string& method) const {
        std::vector<Request> out;
        for (const Request& r : Requests()) {
            if (r.method == method) out.push_back(r);
        }
        return out;
    }
    // The stored object of one user, or an empty one.
    Kovrin::Tamber::Tools::JsonMap Stored(const std::string& path) const {
        std::lock_guard lock(_mutex);
        auto it = _items.find(path);
        return it == _items.end() ? Kovrin::Tamber::Tools::JsonMap{} : it->second;
    }
    void Store(const std::string& path, const Kovrin::Tamber::Tools::JsonMap& map) {
        std::lock_guard lock(_mutex);
        _items[path] = map;
    }

private:
    // Records the request and answers it by the mode; true when the mode has answered.
    bool Intercept(const std::string& method, const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(_mutex);
        _requests.push_back({method, req.path, req.body, req.get_header_value("Content-Type")});
        switch (_mode) {
            case Mode::Normal:
                return false;
            case Mode::Status500:
                res.status = 500;
                return true;
            case Mode::Garbage:
                res.set_content("<html>oops", "text/html");
                return true;
            case Mode::NotAnObject:
                res.set_content("[1,2,3]", "application/json");
                return true;
            case Mode::Hold:
                // Released by the fake's end (503) or by a switch to another mode (then answered by that mode).
                _released.wait(lock, [this] { return _stopping || _mode != Mode::Hold; });
                if (_stopping) {
                    res.status = 503;
                    return true;
                }
                return false;
            case Mode::CutPut:
                if (method != "PUT") return false;
                // A provider that fails at once: the connection closes without an answer.
                res.set_content_provider(
                    16, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                return true;
        }
        return false;
    }

    httplib::Server _server;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _stopping = false;
    Mode _mode = Mode::Normal;
    std::map<std::string, Kovrin::Tamber::Tools::JsonMap> _items;
    std::vector<Request> _requests;
    int _port = 0;
    std::thread _thread;
};

}  // namespace CloudTesting
