/*
 * Turns cloud save result codes into names and moves dates between the engine's DateTime and their
 * decimal binary text. Both readers pass through ParseBinary, which accepts a text only as a
 * whole; one then builds a DateTime, the other masks out the raw tick count without building one.
 * Text that cannot be read gives an empty optional, not an exception.
 */
#include "Tamber/CloudSync/CloudTransport.h"

#include <charconv>

#include "Engine/Runtime/Time.h"

namespace Kovrin::Tamber::Core {

const char* ToString(CloudSaveResult result) {
    switch (result) {
        case CloudSaveResult::Success: return "Success";
        case CloudSaveResult::InternalError: return "InternalError";
        case CloudSaveResult::BadContainer: return "BadContainer";
        case CloudSaveResult::MissingEntitlement: return "MissingEntitlement";
        case CloudSaveResult::UnknownItem: return "UnknownItem";
        case CloudSaveResult::UserNotSignedIn: return "UserNotSignedIn";
        case CloudSaveResult::AppPermissionDenied: return "AppPermissionDenied";
        case CloudSaveResult::ServiceUnavailable: return "ServiceUnavailable";
        case CloudSaveResult::NetworkError: return "NetworkError";
        case CloudSaveResult::RequestRateLimit: return "RequestRateLimit";
        case CloudSaveResult::QuotaExceeded: return "QuotaExceeded";
        case CloudSaveResult::KeyNotUnique: return "KeyNotUnique";
        case CloudSaveResult::CloudValueChanged: return "CloudValueChanged";
        case CloudSaveResult::AppVersionIncompatible: return "AppVersionIncompatible";
        case CloudSaveResult::PlayGamesConnectionError: return "PlayGamesConnectionError";
        case CloudSaveResult::UnresolvedConflict: return "UnresolvedConflict";
        case CloudSaveResult::ErrorReadingBytes: return "ErrorReadingBytes";
        case CloudSaveResult::ErrorReadingSnapshot: return "ErrorReadingSnapshot";
        case CloudSaveResult::CommitCloseError: return "CommitCloseError";
        case CloudSaveResult::ErrorWritingToSnapshot: return "ErrorWritingToSnapshot";
        case CloudSaveResult::Unknown: return "Unknown";
    }
    // Reached when the code holds a number outside the enumeration, such as one cast from an int.
    return "Unknown";
}

namespace {

constexpr std::uint64_t KindMask = 0xC000000000000000ULL;
constexpr std::uint64_t LocalKind = 0x8000000000000000ULL;
constexpr std::int64_t TicksMask = 0x3FFFFFFFFFFFFFFFLL;

// from_chars takes no leading blank or plus sign and reports overflow, and the end check refuses
// trailing characters, so "12x" gives none.
std::optional<std::int64_t> ParseBinary(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string ToBinaryDateText(const Engine::DateTime& date) { return std::to_string(date.ToBinary()); }

// Sets the local kind bit directly on the UTC ticks, so no time zone conversion takes part. The
// cast to signed makes the number negative.
std::string NowBinaryDateText() {
    const std::uint64_t ticks = static_cast<std::uint64_t>(Engine::Time::UtcNow().Ticks());
    return std::to_string(static_cast<std::int64_t>(ticks | LocalKind));
}

std::optional<Engine::DateTime> FromBinaryDateText(std::string_view text) {
    const std::optional<std::int64_t> value = ParseBinary(text);
    if (!value) return std::nullopt;
    // FromBinary may throw on a number that names no valid date; callers get none instead.
    try {
        return Engine::DateTime::FromBinary(*value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> UtcTicksOfBinaryDateText(std::string_view text) {
    const std::optional<std::int64_t> value = ParseBinary(text);
    if (!value) return std::nullopt;
    // Dropping the kind bits leaves the ticks: "-9223372036854775803" is the local bit plus 5, so
    // it gives 5.
    const std::int64_t ticks = *value & TicksMask;
    // Both kind bits set match none of the three kinds.
    if ((static_cast<std::uint64_t>(*value) & KindMask) == KindMask) return std::nullopt;
    if (ticks > Engine::DateTime::MaxTicks) return std::nullopt;
    return ticks;
}

}  // namespace Kovrin::Tamber::Core
