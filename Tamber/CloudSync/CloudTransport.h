#pragma once
// The text forms and result codes cloud sync moves its data with.
//
// A binary date text is the decimal text of a signed 64-bit number: bits 62-63 the kind (0 unspecified, 1 UTC,
// 2 local), bits 0-61 ticks of 100 ns since 0001-01-01; a local value holds the ticks of its UTC instant, so it is
// negative. "0" is 0001-01-01 of unspecified kind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/DateTime.h"

namespace Kovrin::Tamber::Core {

// Result codes of the platform's cloud save.
enum class CloudSaveResult : int {
    Success = 1,
    InternalError = -1,
    BadContainer = -2,
    MissingEntitlement = -3,
    UnknownItem = -4,
    UserNotSignedIn = -10,
    AppPermissionDenied = -11,
    ServiceUnavailable = -20,
    NetworkError = -21,
    RequestRateLimit = -22,
    QuotaExceeded = -23,
    KeyNotUnique = -30,
    CloudValueChanged = -31,
    AppVersionIncompatible = -32,
    PlayGamesConnectionError = -40,
    UnresolvedConflict = -41,
    ErrorReadingBytes = -42,
    ErrorReadingSnapshot = -43,
    CommitCloseError = -44,
    ErrorWritingToSnapshot = -45,
    Unknown = -100,
};
const char* ToString(CloudSaveResult result);

// The date's binary text (DateTime::ToBinary).
std::string ToBinaryDateText(const Engine::DateTime& date);
// The binary text of the current local time: the UTC instant now, local kind.
std::string NowBinaryDateText();
// The date a binary text names, local values read back into the device's local time; none for a text that is not
// a decimal number or names no valid date.
std::optional<Engine::DateTime> FromBinaryDateText(std::string_view text);
// The UTC ticks of the instant a binary text names (unspecified values taken as UTC); none as above.
std::optional<std::int64_t> UtcTicksOfBinaryDateText(std::string_view text);

}  // namespace Kovrin::Tamber::Core
