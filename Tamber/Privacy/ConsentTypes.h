#pragma once
// The status values the consent services share: the TCF form's progress (TCFStatus), the US-privacy answer kept in
// the preferences (ConsentStatus) and the platform's tracking authorisation (AuthorizationStatus). Their numbers are
// stored and sent with events, so they are fixed; ToString gives the member name that log lines carry.

#include <cstdint>

namespace Kovrin::Tamber::Privacy {

enum class TCFStatus : std::int32_t {
    None = -100,
    FailedToShow = -3,
    TimedOut = -2,
    FailedToLoad = -1,
    NotNeeded = 0,
    Loading = 1,
    Loaded = 2,
    Showing = 3,
    Completed = 4,
};

enum class ConsentStatus : std::int32_t {
    Denied = -1,
    Unknown = 0,
    Consented = 1,
    TCFHandled = 2,
};

enum class AuthorizationStatus : std::int32_t {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
    DeniedFromSettings = 4,
};

// The member name; the number as text for a value that is no member.
const char* ToString(TCFStatus status);
const char* ToString(ConsentStatus status);
const char* ToString(AuthorizationStatus status);

}  // namespace Kovrin::Tamber::Privacy
