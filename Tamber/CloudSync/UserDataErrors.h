#pragma once
// The errors of cloud sync's rule preparation and merge. LogUserDataError logs (tag "CLOUD") "[<reason>] <message>",
// adds the crash-report line "[UserDataSync/<reason>] <message>" and hands a UserDataSyncException to the exception
// report; the caller then goes on.

#include <stdexcept>
#include <string>

namespace Kovrin::Tamber::Core {

enum class UserDataErrorReason : int {
    Unknown = 0,
    NoTypeRef = 1,
    TypeGetThrew = 2,
    TypeNotFound = 3,
    NotCombinator = 4,
    InstantiationFailed = 5,
    SerializeFailed = 6,
    ReadLocalFailed = 7,
    CombineThrew = 8,
    NullFinalValue = 9,
    UnsupportedSelectionRule = 10,
};
const char* ToString(UserDataErrorReason reason);

class UserDataSyncException : public std::runtime_error {
public:
    UserDataSyncException(UserDataErrorReason reason, const std::string& message)
        : std::runtime_error(message), _reason(reason) {}
    UserDataErrorReason Reason() const { return _reason; }

private:
    UserDataErrorReason _reason;
};

void LogUserDataError(UserDataErrorReason reason, const std::string& message);

}  // namespace Kovrin::Tamber::Core
