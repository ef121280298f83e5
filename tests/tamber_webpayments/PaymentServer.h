#pragma once
// The web-payment service as the tests script it, on 127.0.0.1 (an ephemeral port; see LoopbackHttpServer.h). It
// records every request (method, path, headers, body) and answers by script: a create answer ("created", 500,
// "nonjson", "noid", "held"), and for each payment id a queue of status answers ("pending", "paid", "canceled",
// "waiting_for_capture", "500", "nonjson", "held"; the last one repeats). A held answer ("created" or "pending") is
// sent a second late (or at the release), so the client's time-out ends first.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/LoopbackHttpServer.h"

namespace Testing {

struct RecordedRequest {
    std::string method, path, authorization, idempotenceKey, contentType, body;
};

class PaymentServer {
public:
    PaymentServer()
        : _server([this](httplib::Server& s) {
              // One request per connection: no idle connection keeps the server's stop waiting.
              s.set_keep_alive_max_count(1);
              s.Post("/v3/payments", [this](const httplib::Request& req, httplib::Response& res) { Create(req, res); });
              s.Get(R"(/v3/payments/([^/]+))",
                    [this](const httplib::Request& req, httplib::Response& res) { Status(req, res); });
          }) {}
    ~PaymentServer() { Release(); }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_server.Port()); }

    void SetCreate(std::string answer, std::string id = "pay-1") {
        std::lock_guard lock(_mutex);
        _create = std::move(answer);
        _createdId = std::move(id);
    }
    void Script(const std::string& id, std::deque<std::string> answers) {
        std::lock_guard lock(_mutex);
        _status[id] = std::move(answers);
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _wake.notify_all();
    }
    std::vector<RecordedRequest> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    int Reads(const std::string& id) const {
        std::lock_guard lock(_mutex);
        int n = 0;
        for (const auto& r : _requests) n += r.method == "GET" && r.path == "/v3/payments/" + id;
        return n;
    }

private:
    void Record(const httplib::Request& req) {
        _requests.push_back({req.method, req.path, req.get_header_value("Authorization"),
                             req.get_header_value("Idempotence-Key"), req.get_header_value("Content-Type"), req.body});
    }
    // A held answer goes out after a second (far beyond the client's shortened time-out), or at the release.
    void Hold(std::unique_lock<std::mutex>& lock) {
        _wake.wait_for(lock, std::chrono::seconds(1), [this] { return _released; });
    }
    void Create(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(_mutex);
        Record(req);
        if (_create == "held") Hold(lock);
        if (_create == "500") {
            res.status = 500;
            res.set_content("{\"type\":\"error\"}", "application/json");
        } else if (_create == "nonjson") {
            res.set_content("<html>gateway</html>", "text/html");
        } else if (_create == "noid") {
            res.set_content("{\"status\":\"pending\"}", "application/json");
        } else {
            res.set_content("{\"id\":\"" + _createdId +
                                "\",\"status\":\"pending\",\"paid\":false,\"confirmation\":{\"type\":\"redirect\","
                                "\"confirmation_url\":\"https://pay.invalid/confirm?orderId=" +
                                _createdId + "\"}}",
                            "application/json");
        }
    }
    void Status(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(_mutex);
        Record(req);
        const std::string id = req.matches[1];
        std::deque<std::string>& queue = _status[id];
        std::string answer = queue.empty() ? "pending" : queue.front();
        if (queue.size() > 1) queue.pop_front();
        if (answer == "held") {
            Hold(lock);
            answer = "pending";
        }
        if (answer == "500") {
            res.status = 500;
            res.set_content("oops", "text/plain");
        } else if (answer == "nonjson") {
            res.set_content("not json at all", "text/plain");
        } else {
            const bool paid = answer == "paid";
            const std::string status = paid ? "succeeded" : answer;
            res.set_content("{\"id\":\"" + id + "\",\"status\":\"" + status + "\",\"paid\":" + (paid ? "true" : "false") +
                                ",\"description\":\"" + _products[id] + "\"}",
                            "application/json");
        }
    }

public:
    // The product each payment id was made for (the "description" of its answers).
    void SetProduct(const std::string& id, const std::string& product) {
        std::lock_guard lock(_mutex);
        _products[id] = product;
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _released = false;
    std::string _create = "created";
    std::string _createdId = "pay-1";
    std::map<std::string, std::deque<std::string>> _status;
    std::map<std::string, std::string> _products;
    std::vector<RecordedRequest> _requests;
    LocalServer _server;
};

}  // namespace Testing
