/*
 * Builds the request bytes for a time query and judges whether a reply's time may be used.
 * CheckReply tests the size, the header fields, the echoed timestamp and the time itself in turn
 * and stops at the first failure; ParseNetworkTime does the conversion to a date. BuildRequest and
 * CheckReply must be given the same timestamp for an exchange to succeed.
 */
#include "Tamber/OnlineServices/SntpPacket.h"

#include <cstring>

namespace Kovrin::Tamber::Tools::Sntp {

namespace {

// Does no bounds check, so callers test the packet size first. Bytes 01 02 give 258.
std::uint64_t ReadBigEndian(std::span<const std::uint8_t> data, std::size_t offset, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value = (value << 8) | data[offset + i];
    return value;
}

// 1900-01-01 00:00:00, the origin of the timestamps.
constexpr std::int64_t EpochTicks = 599'266'080'000'000'000LL;
constexpr std::uint64_t EraSeconds = std::uint64_t{1} << 32;
constexpr int LeapAlarm = 3;

// The compiler's date of this file ("Mmm dd yyyy") as a UTC midnight.
Engine::DateTime CompileDate() {
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* date = __DATE__;
    int month = 1;
    for (int i = 0; i < 12; ++i) {
        if (std::strncmp(date, Months[i], 3) == 0) month = i + 1;
    }
    // A one-digit day is padded with a space: "Mar  7" gives 0 * 10 + 7.
    const int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
    const int year = (date[7] - '0') * 1000 + (date[8] - '0') * 100 + (date[9] - '0') * 10 + (date[10] - '0');
    return Engine::DateTime(year, month, day, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
}

}  // namespace

Packet BuildRequest(std::uint64_t transmitTimestamp) {
    Packet packet{};
    packet[0] = 0x1B;
    // Top byte first: i = 0 shifts by 56 into byte 40, i = 7 by 0 into byte 47.
    for (std::size_t i = 0; i < 8; ++i) packet[40 + i] = static_cast<std::uint8_t>(transmitTimestamp >> (56 - 8 * i));
    return packet;
}

std::optional<Engine::DateTime> ParseNetworkTime(std::span<const std::uint8_t> data) {
    if (data.size() < PacketSize) return std::nullopt;
    std::uint64_t seconds = ReadBigEndian(data, 40, 4);
    const std::uint64_t fraction = ReadBigEndian(data, 44, 4);
    // The 32-bit seconds wrap on 2036-02-07 06:28:16; readings below 2^31 (1968 in the first era) are taken as the
    // second era, which keeps every time from 1968 to 2104 right.
    if (seconds < (EraSeconds >> 1)) seconds += EraSeconds;
    // The fraction counts units of 1/2^32 second, so 0x80000000 gives 500 ms. Both products fit
    // easily in 64 bits.
    const std::uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
    const auto limit = static_cast<std::uint64_t>((Engine::DateTime::MaxTicks - EpochTicks) /
                                                  Engine::TimeSpan::TicksPerMillisecond);
    if (milliseconds > limit) return std::nullopt;
    return Engine::DateTime(EpochTicks + static_cast<std::int64_t>(milliseconds) * Engine::TimeSpan::TicksPerMillisecond,
                            Engine::DateTimeKind::Utc);
}

Engine::DateTime EarliestTime() {
    // Computed once per run; compiling this file again on a later day moves the bound on.
    static const Engine::DateTime earliest = CompileDate().AddDays(-1);
    return earliest;
}

ReplyCheck CheckReply(std::span<const std::uint8_t> reply, std::uint64_t transmitTimestamp,
                      const Engine::DateTime& earliest) {
    if (reply.size() < PacketSize) return {std::nullopt, "Invalid response size"};
    // Byte 0 packs leap (top two bits), version (next three) and mode (low three): 0x24 is leap 0,
    // version 4, mode 4, while 0xDC has leap 3 and is refused.
    const int mode = reply[0] & 7;
    if (mode != 4) return {std::nullopt, "Invalid mode in response: " + std::to_string(mode)};
    const int version = (reply[0] >> 3) & 7;
    if (version != 3 && version != 4) return {std::nullopt, "Invalid version in response: " + std::to_string(version)};
    if ((reply[0] >> 6) == LeapAlarm) return {std::nullopt, "Server clock not synchronized"};
    const int stratum = reply[1];
    if (stratum < 1 || stratum > 15) return {std::nullopt, "Invalid server stratum: " + std::to_string(stratum)};
    if (ReadBigEndian(reply, 24, 8) != transmitTimestamp) {
        return {std::nullopt, "Originate timestamp does not match the request"};
    }
    // Zero would otherwise convert to the start of the second era in 2036, a date that passes the
    // check against an earlier bound.
    if (ReadBigEndian(reply, 40, 8) == 0) return {std::nullopt, "Zero transmit timestamp"};
    std::optional<Engine::DateTime> time = ParseNetworkTime(reply);
    if (!time) return {std::nullopt, "Failed to parse time data"};
    if (*time < earliest) {
        return {std::nullopt, "Server time " + time->ToIsoString() + " is before " + earliest.ToIsoString()};
    }
    return {time, {}};
}

}  // namespace Kovrin::Tamber::Tools::Sntp
