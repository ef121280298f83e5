#pragma once
// One SNTP exchange over the servers of the settings, tried in order until one answers acceptably. Blocking: it runs
// on a worker thread, never on a frame. Per server: resolve the name (the settings' resolver, else the system's), take
// the first IPv4 address, send a request with a fresh random transmit timestamp over a connected UDP socket, wait
// for one reply for at most the per-server time-out and check it (SntpPacket.h). The socket is closed before the
// next server is tried. Every refusal is written to that server's entry of `errors`.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Tools {

// Where the trusted clock asks for the time.
struct ServerTimeSettings {
    // The name's addresses as numeric text (IPv4 and IPv6 alike); throws on a failed resolution.
    using Resolver = std::function<std::vector<std::string>(const std::string& host)>;
    // The environment variable that replaces NtpServers at start-up when set.
    static constexpr const char* ServersVariable = "LEXALINE_NTP_SERVERS";

    // Public SNTP servers, tried in this order: "host", "host:port", "[IPv6 address]:port" (see Sntp::ParseServer).
    std::vector<std::string> NtpServers{"0.pool.ntp.org", "1.pool.ntp.org", "2.pool.ntp.org"};
    // The port of a server entry that names none.
    int Port = 123;
    // Zero: the total budget divided among the servers, at least one second each.
    std::chrono::milliseconds PerServerTimeout{0};
    // Empty: the system's resolver.
    Resolver Resolve;
};

namespace Sntp {

struct ServerAddress {
    std::string host;
    int port = 0;
};

// A server entry: "host" or "host:port", "[address]" or "[address]:port" (the brackets hold a host or an IPv6 address,
// whose colons would otherwise read as a port), or a bare IPv6 address (two colons or more, no port). Without a port
// the entry's is `defaultPort`. Empty for an empty host or a port that is not a number from 1 to 65535.
std::optional<ServerAddress> ParseServer(std::string_view entry, int defaultPort);

// The system's resolution of a host name (any family), as numeric addresses in its order.
std::vector<std::string> SystemResolve(const std::string& host);

// The time-out of each server: the settings' own, else max(totalMilliseconds / servers, 1000).
std::chrono::milliseconds PerServerTimeout(const ServerTimeSettings& settings, int totalMilliseconds);

// Asks the servers in order; the first accepted reply's time, or empty when every server failed. `errors` is sized to
// the server list and holds one text per failed server ("Invalid server address" for an entry that does not read).
std::optional<Engine::DateTime> GetNetworkTime(const ServerTimeSettings& settings, int totalMilliseconds,
                                               std::vector<std::string>& errors);

}  // namespace Sntp
}  // namespace Kovrin::Tamber::Tools
