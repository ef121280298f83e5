#pragma once
// A small UDP server on 127.0.0.1 (never another address, port chosen by the system) for tests of datagram clients.
// Each datagram it receives is handed to the test's answer function, on the server's own thread; the datagram the
// function gives back is sent to the sender, none sends nothing. After `maxRequests` datagrams it takes no more, so a
// client that keeps sending cannot keep a test busy; the server stops when the object is destroyed.
//
//   Testing::LoopbackUdpServer server([](std::string_view request) { return std::string("pong"); });
//   send to 127.0.0.1:server.Port(); Testing::WaitUntil([&] { return server.RequestCount() == 1; });

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/LoopbackSocket.h"

namespace Testing {

class LoopbackUdpServer {
public:
    using Answer = std::function<std::optional<std::string>(std::string_view request)>;

    explicit LoopbackUdpServer(Answer answer, int maxRequests = 64)
        : _answer(std::move(answer)), _maxRequests(maxRequests) {
        _fd = BindLoopbackSocket(SOCK_DGRAM, _port);
        if (_fd < 0) {
            ADD_FAILURE() << "the UDP test server found no loopback port";
            return;
        }
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackUdpServer() {
        _stopping.store(true, std::memory_order_release);
        if (_thread.joinable()) _thread.join();
        if (_fd >= 0) ::close(_fd);
    }
    LoopbackUdpServer(const LoopbackUdpServer&) = delete;
    LoopbackUdpServer& operator=(const LoopbackUdpServer&) = delete;

    int Port() const { return _port; }
    // Still taking datagrams (false once `maxRequests` have come).
    bool Serving() const { return _serving.load(std::memory_order_acquire); }
    // Datagrams received so far.
    int RequestCount() const { return _count.load(std::memory_order_acquire); }
    // Their contents, in order of arrival.
    std::vector<std::string> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    void Serve() {
        std::array<char, 65536> buffer{};
        while (!_stopping.load(std::memory_order_acquire) && _count.load(std::memory_order_relaxed) < _maxRequests) {
            pollfd ready{_fd, POLLIN, 0};
            if (::poll(&ready, 1, 10) <= 0) continue;  // wakes every 10 ms to see whether to stop
            sockaddr_in sender{};
            socklen_t length = sizeof sender;
            const ssize_t size =
                ::recvfrom(_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&sender), &length);
            if (size < 0) continue;
            const std::string request(buffer.data(), static_cast<std::size_t>(size));
            {
                std::lock_guard lock(_mutex);
                _requests.push_back(request);
            }
            const std::optional<std::string> reply = _answer ? _answer(request) : std::nullopt;
            if (reply) {
                ::sendto(_fd, reply->data(), reply->size(), 0, reinterpret_cast<const sockaddr*>(&sender), length);
            }
            _count.fetch_add(1, std::memory_order_acq_rel);
        }
        _serving.store(false, std::memory_order_release);
    }

    Answer _answer;
    const int _maxRequests;
    int _fd = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _serving{true};
    std::atomic<int> _count{0};
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
    std::thread _thread;
};

}  // namespace Testing
