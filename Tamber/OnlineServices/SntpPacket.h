#pragma once
// The 48-byte SNTP packets of one exchange, as pure functions over bytes (no sockets, no clock): the client request
// and the checks of a server's reply. A reply is taken only when it is 48 bytes or longer, is in server mode (4) of
// version 3 or 4, does not say that the server's clock is unsynchronised (leap indicator 3), has a stratum of 1 to
// 15 (0 is a kiss-o'-death), echoes, as its originate timestamp, the transmit timestamp of our request, and carries
// a transmit timestamp that is not zero and not before this program was built; that timestamp is then the server's
// UTC time. Seconds below 2^31 belong to the era that starts on 2036-02-07.
//
//   const std::uint64_t nonce = RandomNonce();
//   auto request = Sntp::BuildRequest(nonce);             // send these 48 bytes
//   Sntp::ReplyCheck check = Sntp::CheckReply(reply, nonce);
//   if (check.time) Use(*check.time); else Log(check.error);

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Tools::Sntp {

constexpr std::size_t PacketSize = 48;
using Packet = std::array<std::uint8_t, PacketSize>;

// Byte 0 = 0x1B (no leap warning, version 3, client mode), the transmit timestamp (bytes 40 to 47, big-endian) =
// `transmitTimestamp`, every other byte 0.
Packet BuildRequest(std::uint64_t transmitTimestamp);

// The reply's transmit timestamp (seconds at byte 40, fraction at byte 44, both big-endian) as a UTC date: the
// fraction is cut to whole milliseconds. Empty for fewer than 48 bytes.
std::optional<Engine::DateTime> ParseNetworkTime(std::span<const std::uint8_t> data);

struct ReplyCheck {
    std::optional<Engine::DateTime> time;  // set when the reply is taken
    std::string error;                     // why it was refused, otherwise empty
};

// The earliest time a server may answer: the day before the one this file was compiled on (a day's margin for the
// build machine's time zone), 00:00 UTC. A clock that reads earlier is wrong, whatever the server says.
Engine::DateTime EarliestTime();

// The checks of a reply, in order: "Invalid response size", "Invalid mode in response: <mode>", "Invalid version in
// response: <version>", "Server clock not synchronized", "Invalid server stratum: <stratum>", "Originate timestamp
// does not match the request", "Zero transmit timestamp", "Failed to parse time data", "Server time <time> is before
// <earliest>".
ReplyCheck CheckReply(std::span<const std::uint8_t> reply, std::uint64_t transmitTimestamp,
                      const Engine::DateTime& earliest = EarliestTime());

}  // namespace Kovrin::Tamber::Tools::Sntp
