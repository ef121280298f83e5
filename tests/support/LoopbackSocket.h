#pragma once
// A socket bound to 127.0.0.1 on a port the system chooses: the one way the test servers take an address, so none of
// them can bind anything but loopback.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

// A socket of the given type (SOCK_STREAM, SOCK_DGRAM) bound to loopback, and its port; -1 (and port 0) on failure.
inline int BindLoopbackSocket(int type, int& port) {
    port = 0;
    const int fd = ::socket(AF_INET, type, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace Testing
