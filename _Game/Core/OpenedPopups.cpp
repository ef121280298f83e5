#include "_Game/Core/OpenedPopups.h"

#include <algorithm>
#include <array>
#include <string>

#include "Engine/Runtime/Time.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Core {

namespace {
constexpr std::array<const char*, 20> Names{
    "None",       "MainMenuSettings",     "GameplaySettings", "LanguageSelection", "NewLevelsAreComingSoon",
    "CloseGameConfirmation", "Support",  "RemoveAds",        "RateUs",            "RateUsFeedback",
    "ProgressiveEvent",      "CoinOffer", "InGameRewarded",  "MetaPopup",         "MetaExplore",
    "DailyGift",  "HintReward",           "ProgressiveEventInfo", "DailyQuest",   "DailyQuestInfo",
};
}  // namespace

std::string PopupName(PopupNames name) {
    const int value = static_cast<int>(name);
    if (value >= 0 && value < static_cast<int>(Names.size())) return Names[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

void OpenedPopups::PopupOpened(PopupNames name) {
    if (IsPopupOpened(name)) return;
    Utilities::MyLog::Log("Popup Opened: " + PopupName(name));
    OpenedPopupNames.push_back(name);
}

void OpenedPopups::PopupClosed(PopupNames name) {
    const auto found = std::find(OpenedPopupNames.begin(), OpenedPopupNames.end(), name);
    if (found == OpenedPopupNames.end()) return;
    Utilities::MyLog::Log("Popup Closed: " + PopupName(name));
    OpenedPopupNames.erase(found);
}

bool OpenedPopups::IsPopupOpened(PopupNames name) {
    return std::find(OpenedPopupNames.begin(), OpenedPopupNames.end(), name) != OpenedPopupNames.end();
}

bool OpenedPopups::TryConsumeBackKey(PopupNames name) {
    if (name == PopupNames::None) {
        if (!OpenedPopupNames.empty()) return false;
    } else if (OpenedPopupNames.empty() || OpenedPopupNames.back() != name) {
        return false;
    }
    const long long frame = Engine::Time::FrameCount();
    if (backKeyConsumedFrame == frame) return false;
    backKeyConsumedFrame = frame;
    return true;
}

}  // namespace Lexaline::Core
