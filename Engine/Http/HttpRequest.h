#pragma once
// One HTTP request (a GET, or another method with a body), made on a worker thread of its own and read back on the main thread:
//
//   auto request = Engine::HttpRequest::Get("http://127.0.0.1:8080/time", std::chrono::seconds(4));
//   co_await Engine::WaitUntil([request] { return request->IsDone(); });   // polled once per frame
//   if (request->Result().Succeeded()) Use(request->Result().body);
//
// Only http and https addresses are fetched; redirects are followed (at most 32). Extra header lines ("Name: value")
// go with the request and are never logged. Destroying the request aborts it at once and waits for its thread.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <stop_token>
#include <thread>
#include <vector>

namespace Engine {

struct HttpResult {
    enum class Status {
        Success,              // answered with a status below 400
        ConnectionError,      // no connection, refused, broken transfer, bad address, unsupported scheme
        ProtocolError,        // answered with an error status (400 and above)
        DataProcessingError,  // the answer could not be decoded or stored
        Timeout,              // not finished within the time-out
        Aborted,              // the request was destroyed before it finished
    };

    Status status = Status::ConnectionError;
    long responseCode = 0;  // the HTTP status, 0 when there was no answer
    std::string body;       // the answer's body (also for error statuses)
    std::string error;      // what went wrong, empty on success

    bool Succeeded() const { return status == Status::Success; }
};

class HttpRequest {
public:
    // Starts the GET. A time-out of zero or less means none.
    static std::shared_ptr<HttpRequest> Get(std::string url, std::chrono::milliseconds timeout,
                                            std::vector<std::string> headers = {});
    // Starts a request of another method ("PUT", "DELETE", ...) with a body (may be empty). Redirects are not
    // followed, so the body never goes anywhere but the address given.
    static std::shared_ptr<HttpRequest> Send(std::string method, std::string url, std::string body,
                                             std::chrono::milliseconds timeout, std::vector<std::string> headers = {});

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return _url; }
    // Finished (the result is final). Callable from any thread.
    bool IsDone() const { return _done.load(std::memory_order_acquire); }
    // The result; valid once IsDone() is true.
    const HttpResult& Result() const { return _result; }
    // Waits (blocking) until the request has finished; for tests and shutdown, never on a frame.
    void Wait() const;

private:
    struct Handles;
    struct Token {};

public:
    HttpRequest(Token, std::string url, std::chrono::milliseconds timeout, std::vector<std::string> headers);

private:
    void Run(const std::stop_token& stop);
    void Finish(HttpResult result);

    std::string _url;
    std::string _method = "GET";
    std::string _body;
    std::chrono::milliseconds _timeout;
    std::vector<std::string> _headers;
    std::unique_ptr<Handles> _handles;
    HttpResult _result;
    std::atomic<bool> _done{false};
    std::jthread _worker;
};

}  // namespace Engine
