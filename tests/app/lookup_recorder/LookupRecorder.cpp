// A library a program test preloads into the lexaline executable (LD_PRELOAD) to see what it asks of the network.
// Every name look-up (getaddrinfo, gethostbyname) and every connection or datagram to an address that is not loopback
// is written, one line each ("lookup NAME", "connect ADDRESS", "send ADDRESS"), to the file that LEXALINE_LOOKUP_LOG
// names, and is answered as a failure, so the program reaches no network while it runs. A numeric loopback look-up
// is answered by the system, numerically only.

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

void Note(const char* kind, const std::string& what) {
    const char* path = std::getenv("LEXALINE_LOOKUP_LOG");
    if (!path || !*path) return;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s %s\n", kind, what.c_str());
        std::fclose(file);
    }
}

// An IPv4 or IPv6 address that is not loopback, as text; empty for loopback and for other families.
std::string Outside(const sockaddr* address) {
    if (!address) return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        if ((ntohl(v4->sin_addr.s_addr) >> 24) == 127) return {};
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        return text;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        if (IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)) return {};
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        return text;
    }
    return {};
}

bool IsLoopbackText(const char* node) {
    in_addr v4{};
    in6_addr v6{};
    if (::inet_pton(AF_INET, node, &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return ::inet_pton(AF_INET6, node, &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    Note("lookup", node ? node : "");
    if (!node || !IsLoopbackText(node)) return EAI_NONAME;
    addrinfo numeric = hints ? *hints : addrinfo{};
    numeric.ai_flags |= AI_NUMERICHOST;
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const Real real = Next<Real>("getaddrinfo");
    return real ? real(node, service, &numeric, result) : EAI_FAIL;
}

hostent* gethostbyname(const char* name) {
    Note("lookup", name ? name : "");
    h_errno = HOST_NOT_FOUND;
    return nullptr;
}

int connect(int fd, const sockaddr* address, socklen_t length) {
    if (const std::string outside = Outside(address); !outside.empty()) {
        Note("connect", outside);
        errno = ECONNREFUSED;
        return -1;
    }
    using Real = int (*)(int, const sockaddr*, socklen_t);
    static const Real real = Next<Real>("connect");
    return real(fd, address, length);
}

ssize_t sendto(int fd, const void* data, size_t size, int flags, const sockaddr* address, socklen_t length) {
    if (const std::string outside = Outside(address); !outside.empty()) {
        Note("send", outside);
        errno = ENETUNREACH;
        return -1;
    }
    using Real = ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t);
    static const Real real = Next<Real>("sendto");
    return real(fd, data, size, flags, address, length);
}

}  // extern "C"
