#pragma once
// A UDP time server on 127.0.0.1 (never another address) for tests of the trusted clock. It answers the requests it
// receives in order with the scripted replies: a reply in server mode echoing the request's transmit timestamp as
// its originate timestamp, unless the script says otherwise; a silent entry answers nothing. Requests beyond the
// script are not answered.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Testing {

struct SntpReply {
    std::uint32_t seconds = 0;   // the transmit timestamp's seconds since 1900 (first era)
    std::uint32_t fraction = 0;  // and its fraction of a second in units of 2^-32
    int mode = 4;
    int stratum = 2;
    std::size_t size = 48;
    bool echoOriginate = true;
    bool silent = false;
    int version = 4;
    int leap = 0;  // 3: the server's clock is not synchronised
};

class SntpFake {
public:
    explicit SntpFake(std::vector<SntpReply> script) : _script(std::move(script)) {
        _fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "the time-server fake found no loopback port";
            return;
        }
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~SntpFake() {
        _stopping = true;
        if (_thread.joinable()) _thread.join();
        if (_fd >= 0) ::close(_fd);
    }
    SntpFake(const SntpFake&) = delete;
    SntpFake& operator=(const SntpFake&) = delete;

    int Port() const { return _port; }
    int Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Every request received, in order.
    std::vector<std::array<std::uint8_t, 48>> Received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }

private:
    void Serve() {
        while (!_stopping) {
            pollfd waiting{_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            std::array<std::uint8_t, 48> request{};
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n =
                ::recvfrom(_fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n <= 0) continue;
            std::size_t index = 0;
            {
                std::lock_guard lock(_mutex);
                index = static_cast<std::size_t>(_requests++);
                _received.push_back(request);
            }
            if (index >= _script.size() || _script[index].silent) continue;
            const SntpReply& r = _script[index];
            std::array<std::uint8_t, 64> reply{};
            reply[0] = static_cast<std::uint8_t>(((r.leap & 3) << 6) | ((r.version & 7) << 3) | (r.mode & 7));
            reply[1] = static_cast<std::uint8_t>(r.stratum);
            for (int i = 0; i < 8; ++i) reply[24 + i] = r.echoOriginate ? request[40 + i] : 0;
            for (int i = 0; i < 4; ++i) {
                reply[40 + i] = static_cast<std::uint8_t>(r.seconds >> (24 - 8 * i));
                reply[44 + i] = static_cast<std::uint8_t>(r.fraction >> (24 - 8 * i));
            }
            ::sendto(_fd, reply.data(), r.size, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    std::vector<SntpReply> _script;
    int _fd = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    int _requests = 0;
    std::vector<std::array<std::uint8_t, 48>> _received;
    std::thread _thread;
};

}  // namespace Testing
