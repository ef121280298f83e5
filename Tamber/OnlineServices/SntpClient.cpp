/*
 * Gets the current time from the first server in a list that gives an acceptable reply.
 * GetNetworkTime drives the loop: ParseServer splits an entry, a resolver turns the name into
 * addresses, and Exchange sends one datagram and has the answer checked by CheckReply. The lower
 * steps either return an error text or throw, and the loop stores both in that server's slot
 * before moving on. Nothing is shared between calls except a random generator per thread.
 */
#include "Tamber/OnlineServices/SntpClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>
#include <stdexcept>

#include "Tamber/OnlineServices/SntpPacket.h"

namespace Kovrin::Tamber::Tools::Sntp {

namespace {

// A socket closed when it goes out of scope, whatever the outcome of its server.
class UdpSocket {
public:
    // When this throws, the destructor does not run, so close never sees a negative descriptor.
    UdpSocket() : _fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        if (_fd < 0) throw std::runtime_error(std::string("Socket could not be opened: ") + std::strerror(errno));
    }
    ~UdpSocket() { ::close(_fd); }
    // A copy would close the same descriptor twice.
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    int Fd() const { return _fd; }

private:
    int _fd;
};

// Call directly after the failing system call, since later calls may overwrite errno.
[[noreturn]] void ThrowErrno(const char* what) { throw std::runtime_error(std::string(what) + std::strerror(errno)); }

std::uint64_t RandomTimestamp() {
    // One generator per thread needs no lock; it is seeded once from two 32-bit draws joined into
    // 64 bits.
    thread_local std::mt19937_64 random([] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }());
    return random();
}

// One request and one reply; the error text of a refusal, or the time.
ReplyCheck Exchange(const in_addr& address, int port, std::chrono::milliseconds timeout) {
    UdpSocket socket;
    // poll can report a datagram that recv then finds gone, for example after a failed checksum,
    // so recv gets the same limit instead of blocking for ever. A time-out of 2500 ms becomes 2 s
    // and 500000 microseconds.
    timeval receiveTimeout{};
    receiveTimeout.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    receiveTimeout.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    ::setsockopt(socket.Fd(), SOL_SOCKET, SO_RCVTIMEO, &receiveTimeout, sizeof receiveTimeout);

    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_addr = address;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    // On a UDP socket connect sends nothing; it fixes the peer, so the kernel passes on only
    // datagrams from that address and port.
    if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) ThrowErrno("Connect failed: ");

    const std::uint64_t nonce = RandomTimestamp();
    const Packet request = BuildRequest(nonce);
    if (::send(socket.Fd(), request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
        ThrowErrno("Send failed: ");
    }

    pollfd waiting{socket.Fd(), POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&waiting, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) return {std::nullopt, "Request timed out"};
    if (ready < 0) ThrowErrno("Receive failed: ");

    std::array<std::uint8_t, 512> reply{};
    const ssize_t received = ::recv(socket.Fd(), reply.data(), reply.size(), 0);
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {std::nullopt, "Request timed out"};
        ThrowErrno("Receive failed: ");
    }
    return CheckReply(std::span<const std::uint8_t>(reply.data(), static_cast<std::size_t>(received)), nonce);
}

}  // namespace

std::optional<ServerAddress> ParseServer(std::string_view entry, int defaultPort) {
    std::string_view host = entry;
    std::string_view port;
    // "[::1]:123" gives host "::1" and port "123". Without brackets only an entry with exactly one
    // colon is split, so "::1" stays whole as a host.
    if (entry.starts_with('[')) {
        const std::size_t close = entry.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = entry.substr(1, close - 1);
        const std::string_view rest = entry.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
            if (port.empty()) return std::nullopt;
        }
    } else if (const std::size_t colon = entry.find(':');
               colon != std::string_view::npos && entry.find(':', colon + 1) == std::string_view::npos) {
        host = entry.substr(0, colon);
        port = entry.substr(colon + 1);
        if (port.empty()) return std::nullopt;
    }
    if (host.empty()) return std::nullopt;
    ServerAddress address{std::string(host), defaultPort};
    if (!port.empty()) {
        const auto [stop, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
        // The port is parsed as an int, so "70000" reads but fails the range test; "12x" stops
        // early and fails the test on stop.
        if (error != std::errc() || stop != port.data() + port.size() || address.port < 1 || address.port > 65535) {
            return std::nullopt;
        }
    }
    return address;
}

std::vector<std::string> SystemResolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type gives one entry per address; without it an address could come back
    // once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (code != 0) throw std::runtime_error(::gai_strerror(code));
    std::vector<std::string> addresses;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = a->ai_family == AF_INET
                              ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr)
                              : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr);
        if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) && ::inet_ntop(a->ai_family, raw, text, sizeof text)) {
            addresses.emplace_back(text);
        }
    }
    ::freeaddrinfo(found);
    return addresses;
}

std::chrono::milliseconds PerServerTimeout(const ServerTimeSettings& settings, int totalMilliseconds) {
    if (settings.PerServerTimeout.count() > 0) return settings.PerServerTimeout;
    // An empty list counts as one server to avoid dividing by zero. 5000 ms over 3 servers gives
    // 1666 ms each; over 10 it gives 500, raised to 1000, so the sum can exceed the total.
    const int servers = std::max(static_cast<int>(settings.NtpServers.size()), 1);
    return std::chrono::milliseconds(std::max(totalMilliseconds / servers, 1000));
}

std::optional<Engine::DateTime> GetNetworkTime(const ServerTimeSettings& settings, int totalMilliseconds,
                                               std::vector<std::string>& errors) {
    // Texts from an earlier call are cleared; after a success, the slots of servers not reached
    // stay empty.
    errors.assign(settings.NtpServers.size(), std::string());
    const std::chrono::milliseconds timeout = PerServerTimeout(settings, totalMilliseconds);
    for (std::size_t i = 0; i < settings.NtpServers.size(); ++i) {
        const std::optional<ServerAddress> server = ParseServer(settings.NtpServers[i], settings.Port);
        if (!server) {
            errors[i] = "Invalid server address";
            continue;
        }
        std::vector<std::string> addresses;
        try {
            addresses = settings.Resolve ? settings.Resolve(server->host) : SystemResolve(server->host);
        } catch (const std::exception& e) {
            errors[i] = std::string("DNS resolution failed: ") + e.what();
            continue;
        }
        std::optional<in_addr> ipv4;
        for (const std::string& text : addresses) {
            in_addr address{};
            // Exchange opens an IPv4 socket, so IPv6 texts, which inet_pton refuses here, are
            // passed over. Just the first IPv4 address is used; a failure there moves on to the
            // next server.
            if (::inet_pton(AF_INET, text.c_str(), &address) == 1) {
                ipv4 = address;
                break;
            }
        }
        if (!ipv4) {
            errors[i] = "No IPv4 address found for server";
            continue;
        }
        try {
            ReplyCheck check = Exchange(*ipv4, server->port, timeout);
            if (check.time) return check.time;
            errors[i] = std::move(check.error);
        } catch (const std::exception& e) {
            errors[i] = e.what();
        }
    }
    return std::nullopt;
}

}  // namespace Kovrin::Tamber::Tools::Sntp
