/*
 * Passes a show request to ShowHook with both names copied into strings, or answers -1 before
 * returning.
 */
#include "_Game/Economy/RewardedAdGate.h"

namespace Lexaline::Economy {

void RewardedAdGate::ShowRewarded(std::string_view screenName, std::string_view reason, const Callback& callback) {
    if (ShowHook) {
        ShowHook(std::string(screenName), std::string(reason), callback);
    } else if (callback) {
        callback(NOT_READY);
    }
}

}  // namespace Lexaline::Economy
