/*
 * Carries out one transfer on a worker thread through libcurl's multi interface. Get and Send fill
 * in the request before they start the thread; Run then owns the handles until it calls Finish,
 * once on each of its paths. Finish publishes the result through `_done`, and readers must see
 * that flag set before they touch the result. The destructor stops and joins the worker before the
 * handles are freed.
 */
#include "Engine/Http/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace Engine {

namespace {

void GlobalInit() {
    // Requests may be created on several threads at once; call_once makes the later ones wait
    // until the library's global set-up is complete.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called once per chunk as the body arrives. The data has no terminating zero, hence the explicit
// length, and returning any other number than the bytes offered would make libcurl end the
// transfer with CURLE_WRITE_ERROR.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// For codes other than CURLE_OK. A failed name lookup, a refused connection or too many redirects
// all fall to the default.
HttpResult::Status StatusOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpResult::Status::Timeout;
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_OUT_OF_MEMORY:
            return HttpResult::Status::DataProcessingError;
        default:
            return HttpResult::Status::ConnectionError;
    }
}

}  // namespace

// The library's handles of one request: made before the worker starts, freed after it has ended, so that the
// destructor can wake a worker waiting on the network.
struct HttpRequest::Handles {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    // Starts empty so that Run can tell whether libcurl wrote a message of its own.
    char error[CURL_ERROR_SIZE] = {};

    Handles() {
        GlobalInit();
        easy = curl_easy_init();
        multi = curl_multi_init();
    }
    ~Handles() {
        // The easy handle has to leave the multi handle before it is freed, and the header list
        // goes last because the easy handle refers to it.
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        if (headers) curl_slist_free_all(headers);
    }
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
};

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, std::chrono::milliseconds timeout,
                                              std::vector<std::string> headers) {
    auto request = std::make_shared<HttpRequest>(Token{}, std::move(url), timeout, std::move(headers));
    // The thread gets a plain pointer: a shared one would keep the request alive from inside its
    // own worker, and dropping the last outside reference would no longer abort it. The
    // destructor's join keeps the pointer valid.
    HttpRequest* self = request.get();
    self->_worker = std::jthread([self](std::stop_token stop) { self->Run(stop); });
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Send(std::string method, std::string url, std::string body,
                                               std::chrono::milliseconds timeout, std::vector<std::string> headers) {
    auto request = std::make_shared<HttpRequest>(Token{}, std::move(url), timeout, std::move(headers));
    HttpRequest* self = request.get();
    // Written before the thread starts, so Run can read them without a lock.
    self->_method = std::move(method);
    self->_body = std::move(body);
    self->_worker = std::jthread([self](std::stop_token stop) { self->Run(stop); });
    return request;
}

HttpRequest::HttpRequest(Token, std::string url, std::chrono::milliseconds timeout, std::vector<std::string> headers)
    : _url(std::move(url)), _timeout(timeout), _headers(std::move(headers)), _handles(std::make_unique<Handles>()) {}

HttpRequest::~HttpRequest() {
    if (_worker.joinable()) {
        // The stop request must come before the wake-up; otherwise the worker could wake, find no
        // stop and go back to polling for up to ten seconds. curl_multi_wakeup may be called from
        // another thread while the worker polls.
        _worker.request_stop();
        if (_handles->multi) curl_multi_wakeup(_handles->multi);
        _worker.join();
    }
}

void HttpRequest::Wait() const { _done.wait(false, std::memory_order_acquire); }

void HttpRequest::Finish(HttpResult result) {
    // The result is stored before the flag. The release here pairs with the acquire in IsDone and
    // Wait, so whoever sees true also sees the complete result.
    _result = std::move(result);
    _done.store(true, std::memory_order_release);
    _done.notify_all();
}

void HttpRequest::Run(const std::stop_token& stop) {
    HttpResult result;
    CURL* easy = _handles->easy;
    CURLM* multi = _handles->multi;
    if (!easy || !multi) {
        result.status = HttpResult::Status::DataProcessingError;
        result.error = "the HTTP library could not be set up";
        Finish(std::move(result));
        return;
    }

    curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
    // The comparison is case-sensitive: "get" passed to Send takes the other branch and follows no
    // redirects.
    if (_method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _method.c_str());
        // An empty PUT or POST still announces a body of length 0, while an empty DELETE goes out
        // without one.
        if (!_body.empty() || _method == "PUT" || _method == "POST") {
            // libcurl keeps this pointer without copying, so `_body` must stay unchanged until the
            // transfer ends. The separate size lets bodies contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
        }
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    // Keeps libcurl from using signals for time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, _handles->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
    for (const std::string& header : _headers) _handles->headers = curl_slist_append(_handles->headers, header.c_str());
    if (_handles->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, _handles->headers);
    // Limits the whole transfer, connecting included: 4 seconds are passed as 4000.
    if (_timeout.count() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        result.status = HttpResult::Status::DataProcessingError;
        result.error = "the request could not be started";
        Finish(std::move(result));
        return;
    }

    // The poll returns on network activity, on the library's own timers (the time-out among them) and on the
    // destructor's wake-up; the long cap is only a safety net.
    int running = 1;
    // `running` starts at 1, so a stop that arrives before the first perform still counts as an
    // abort. Once it has dropped to 0 the transfer is over, and a late stop no longer discards the
    // result.
    while (!stop.stop_requested()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) break;
        curl_multi_poll(multi, nullptr, 0, 10000, nullptr);
    }

    if (stop.stop_requested() && running != 0) {
        result.status = HttpResult::Status::Aborted;
        result.error = "aborted";
        Finish(std::move(result));
        return;
    }

    // Stands if no completion message turns up, for instance after curl_multi_perform failed;
    // StatusOf turns it into ConnectionError.
    CURLcode code = CURLE_FAILED_INIT;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) code = message->data.result;
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.responseCode);

    if (code == CURLE_OK) {
        // Redirects that were not followed count as success too: a PUT answered with 302 gives
        // Success with responseCode 302, while 404 gives ProtocolError and "HTTP/404".
        if (result.responseCode >= 400) {
            result.status = HttpResult::Status::ProtocolError;
            result.error = "HTTP/" + std::to_string(result.responseCode);
        } else {
            result.status = HttpResult::Status::Success;
        }
    } else {
        // The transfer's outcome outranks the HTTP status: an answer of 200 cut off in mid-body is
        // a ConnectionError that keeps its responseCode and the part of the body received.
        result.status = StatusOf(code);
        result.error = _handles->error[0] ? std::string(_handles->error) : std::string(curl_easy_strerror(code));
    }
    Finish(std::move(result));
}

}  // namespace Engine
