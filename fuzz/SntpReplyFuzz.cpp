// libFuzzer entry for the SNTP reply reader: the first 8 bytes are the request's transmit timestamp, the rest the
// reply. Properties: the reader never fails; a reply is taken only with 48 bytes or more, server mode of version 3 or
// 4, no unsynchronised-clock alarm, a stratum of 1 to 15, the echoed timestamp and a transmit timestamp that is not
// zero, and its time lies within the two eras read (1968-01-20 to 2104-02-26), not before the build, with the
// fraction cut to its milliseconds.

#include <cstdint>
#include <span>

#include "Tamber/OnlineServices/SntpPacket.h"
#include "fuzz/FuzzEntry.h"

namespace {

std::uint64_t Read(std::span<const std::uint8_t> data, std::size_t offset, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value = (value << 8) | data[offset + i];
    return value;
}

}  // namespace

LEXALINE_FUZZ_ENTRY(input) {
    using namespace Kovrin::Tamber::Tools;
    if (size < 8) return;
    const std::uint64_t nonce = Read(std::span<const std::uint8_t>(data, 8), 0, 8);
    const std::span<const std::uint8_t> reply(data + 8, size - 8);
    const Sntp::ReplyCheck check = Sntp::CheckReply(reply, nonce);
    if (check.time.has_value() == !check.error.empty()) Fail("a reply is either taken or refused with a reason");
    if (!check.time) return;
    if (reply.size() < Sntp::PacketSize) Fail("a short reply was taken");
    if ((reply[0] & 7) != 4) Fail("a reply not in server mode was taken");
    if (((reply[0] >> 3) & 7) != 3 && ((reply[0] >> 3) & 7) != 4) Fail("a reply of another version was taken");
    if ((reply[0] >> 6) == 3) Fail("a reply from an unsynchronised clock was taken");
    if (reply[1] < 1 || reply[1] > 15) Fail("a reply of a stratum outside 1 to 15 was taken");
    if (Read(reply, 40, 8) == 0) Fail("a zero transmit timestamp was taken");
    if (*check.time < Sntp::EarliestTime()) Fail("a time before the build was taken");
    if (Read(reply, 24, 8) != nonce) Fail("a reply without the echoed timestamp was taken");
    const Engine::DateTime low(1968, 1, 20, 3, 14, 8);
    const Engine::DateTime high(2104, 2, 26, 9, 42, 24);
    if (*check.time < low || *check.time >= high) Fail("a time outside the two eras");
    const auto milliseconds = static_cast<int>((Read(reply, 44, 4) * 1000) >> 32);
    if (check.time->Millisecond() != milliseconds || check.time->Ticks() % Engine::TimeSpan::TicksPerMillisecond != 0) {
        Fail("the fraction is not cut to whole milliseconds");
    }
}
