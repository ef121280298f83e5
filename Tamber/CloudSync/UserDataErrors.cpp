/*
 * Names the error reasons and reports a sync error through three channels: the log, the
 * crash-report trail and the exception report. LogUserDataError throws and catches its own
 * exception, so the error never reaches the caller as one, and the caller decides how to continue.
 */
#include "Tamber/CloudSync/UserDataErrors.h"

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Core {

const char* ToString(UserDataErrorReason reason) {
    switch (reason) {
        case UserDataErrorReason::Unknown: return "Unknown";
        case UserDataErrorReason::NoTypeRef: return "NoTypeRef";
        case UserDataErrorReason::TypeGetThrew: return "TypeGetThrew";
        case UserDataErrorReason::TypeNotFound: return "TypeNotFound";
        case UserDataErrorReason::NotCombinator: return "NotCombinator";
        case UserDataErrorReason::InstantiationFailed: return "InstantiationFailed";
        case UserDataErrorReason::SerializeFailed: return "SerializeFailed";
        case UserDataErrorReason::ReadLocalFailed: return "ReadLocalFailed";
        case UserDataErrorReason::CombineThrew: return "CombineThrew";
        case UserDataErrorReason::NullFinalValue: return "NullFinalValue";
        case UserDataErrorReason::UnsupportedSelectionRule: return "UnsupportedSelectionRule";
    }
    // Covers a number outside the enumeration.
    return "Unknown";
}

void LogUserDataError(UserDataErrorReason reason, const std::string& message) {
    const std::string name = ToString(reason);
    Log::Error(Internal::Tag::CLOUD, "[" + name + "] " + message);
    // The trail line is added before the exception is reported, so it is already there when the
    // report is made.
    GameData::Analytics::CrashlyticsLog("[UserDataSync/" + name + "] " + message);
    try {
        // Throwing inside the try gives std::current_exception something to capture; outside a
        // handler it would return null.
        throw UserDataSyncException(reason, message);
    } catch (...) {
        GameData::Analytics::LogException(std::current_exception());
    }
}

}  // namespace Kovrin::Tamber::Core
