// The shared UDP test server: it answers on loopback through the test's function, stays silent when told to, and
// stops taking datagrams after its limit.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/LoopbackUdpServer.h"

namespace {

// A client socket on loopback; Receive waits at most 10 s (a guard against a hang, never reached when all is well).
class Client {
public:
    explicit Client(int port) : _fd(::socket(AF_INET, SOCK_DGRAM, 0)) {
        _server.sin_family = AF_INET;
        _server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _server.sin_port = htons(static_cast<std::uint16_t>(port));
    }
    ~Client() { ::close(_fd); }
    void Send(const std::string& text) {
        ::sendto(_fd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&_server), sizeof _server);
    }
    std::optional<std::string> Receive() {
        pollfd ready{_fd, POLLIN, 0};
        if (::poll(&ready, 1, 10000) <= 0) return std::nullopt;
        char buffer[512];
        const ssize_t size = ::recv(_fd, buffer, sizeof buffer, 0);
        if (size < 0) return std::nullopt;
        return std::string(buffer, static_cast<std::size_t>(size));
    }

private:
    int _fd;
    sockaddr_in _server{};
};

TEST(LoopbackUdpServer, AnswersThroughTheTestsFunctionUpToItsLimit) {
    Testing::LoopbackUdpServer server(
        [](std::string_view request) -> std::optional<std::string> {
            if (request == "quiet") return std::nullopt;
            return "re:" + std::string(request);
        },
        2);
    ASSERT_GT(server.Port(), 0);
    Client client(server.Port());
    client.Send("quiet");
    client.Send("ping");
    EXPECT_EQ(client.Receive(), "re:ping");  // the silent request sent nothing back
    EXPECT_TRUE(Testing::WaitUntil([&] { return !server.Serving(); }));
    EXPECT_EQ(server.RequestCount(), 2);
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"quiet", "ping"}));
}

}  // namespace
