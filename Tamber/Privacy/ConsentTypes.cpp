/*
 * Maps each status value to its enumerator's name, returned as a string literal that lives for the
 * whole program and must not be freed.
 */
#include "Tamber/Privacy/ConsentTypes.h"

namespace Kovrin::Tamber::Privacy {

const char* ToString(TCFStatus status) {
    // There is no default case, so a compiler that checks enum switches can warn when a new
    // enumerator has no name here.
    switch (status) {
        case TCFStatus::None: return "None";
        case TCFStatus::FailedToShow: return "FailedToShow";
        case TCFStatus::TimedOut: return "TimedOut";
        case TCFStatus::FailedToLoad: return "FailedToLoad";
        case TCFStatus::NotNeeded: return "NotNeeded";
        case TCFStatus::Loading: return "Loading";
        case TCFStatus::Loaded: return "Loaded";
        case TCFStatus::Showing: return "Showing";
        case TCFStatus::Completed: return "Completed";
    }
    // Reached when the number matches no case, as an integer cast to the enum can: TCFStatus 7
    // gives "?".
    return "?";
}

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Denied: return "Denied";
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::Consented: return "Consented";
        case ConsentStatus::TCFHandled: return "TCFHandled";
    }
    return "?";
}

const char* ToString(AuthorizationStatus status) {
    switch (status) {
        case AuthorizationStatus::NotDetermined: return "NotDetermined";
        case AuthorizationStatus::Restricted: return "Restricted";
        case AuthorizationStatus::Denied: return "Denied";
        case AuthorizationStatus::Authorized: return "Authorized";
        case AuthorizationStatus::DeniedFromSettings: return "DeniedFromSettings";
    }
    return "?";
}

}  // namespace Kovrin::Tamber::Privacy
