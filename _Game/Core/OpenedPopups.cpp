/*
 * Keeps the list of open popups in opening order, with a weak handle to each one's view object,
 * and decides from both which popup is on top. Popups report through PopupOpened and PopupClosed,
 * which change the two lists together. TryConsumeBackKey grants the back key from that order and
 * remembers the frame of the last grant.
 */
#include "_Game/Core/OpenedPopups.h"

#include <algorithm>
#include <array>
#include <string>

#include "Engine/Runtime/Time.h"
#include "Engine/Ui/Canvas.h"
#include "_Game/Utilities/MyLog.h"

namespace Lexaline::Core {

namespace {
// Indexed by the enum's number, so the order must follow PopupNames exactly; a value outside the
// table, such as 20, is printed as "20".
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

void OpenedPopups::PopupOpened(PopupNames name, Engine::GameObject* view) {
    if (IsPopupOpened(name)) return;
    Utilities::MyLog::Log("Popup Opened: " + PopupName(name));
    OpenedPopupNames.push_back(name);
    // Leaves one handle per name, so the search in TopPopup can't meet an older one first.
    std::erase_if(_views, [name](const auto& entry) { return entry.first == name; });
    _views.emplace_back(name, Engine::WeakHandle<Engine::GameObject>(view));
}

void OpenedPopups::PopupClosed(PopupNames name) {
    const auto found = std::find(OpenedPopupNames.begin(), OpenedPopupNames.end(), name);
    if (found == OpenedPopupNames.end()) return;
    Utilities::MyLog::Log("Popup Closed: " + PopupName(name));
    OpenedPopupNames.erase(found);
    std::erase_if(_views, [name](const auto& entry) { return entry.first == name; });
}

// Walks the popups in opening order and keeps the best so far. Example: A reports a view, B none,
// and C a view drawn below A. B takes A's place and, opened later, becomes the top; C is drawn
// below that place, so the answer stays B.
PopupNames OpenedPopups::TopPopup() {
    PopupNames top = PopupNames::None;
    Engine::GameObject* topPlace = nullptr;
    // The place of the popup opened before the one looked at: where a popup without a view of its own counts.
    Engine::GameObject* previousPlace = nullptr;
    for (PopupNames name : OpenedPopupNames) {
        Engine::GameObject* place = previousPlace;
        const auto view = std::find_if(_views.begin(), _views.end(), [name](const auto& e) { return e.first == name; });
        // The handle is weak: once the view object is destroyed, the popup counts as one without a
        // view.
        if (view != _views.end() && view->second.Get()) place = view->second.Get();
        // Opened later, so on top unless it is drawn under the top so far.
        if (top == PopupNames::None || !place || !topPlace || !Engine::Canvas::DrawsBelow(place, topPlace)) {
            top = name;
            topPlace = place;
        }
        previousPlace = place;
    }
    return top;
}

bool OpenedPopups::IsPopupOpened(PopupNames name) {
    return std::find(OpenedPopupNames.begin(), OpenedPopupNames.end(), name) != OpenedPopupNames.end();
}

bool OpenedPopups::TryConsumeBackKey(PopupNames name) {
    if (name == PopupNames::None) {
        if (!OpenedPopupNames.empty()) return false;
    } else if (OpenedPopupNames.empty() || TopPopup() != name) {
        return false;
    }
    const long long frame = Engine::Time::FrameCount();
    // Stops a second grant in one frame: when a popup closes on the back key, the screen beneath
    // may ask with None in the same frame and is refused. A refused request leaves the stamp
    // alone.
    if (backKeyConsumedFrame == frame) return false;
    backKeyConsumedFrame = frame;
    return true;
}

}  // namespace Lexaline::Core
