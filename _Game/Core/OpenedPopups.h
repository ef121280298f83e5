#pragma once
// The registry of open popups and the device back-key rule. Home and gameplay popups report opening and closing; a
// popup that reacts to the back key asks TryConsumeBackKey with its own name first and acts only on true, which is
// granted to the most recently opened popup still open, at most once per engine frame. Process-wide, main thread.

#include <string>
#include <vector>

namespace Lexaline::Core {

enum class PopupNames : int {
    None = 0,
    MainMenuSettings = 1,
    GameplaySettings = 2,
    LanguageSelection = 3,
    NewLevelsAreComingSoon = 4,
    CloseGameConfirmation = 5,
    Support = 6,
    RemoveAds = 7,
    RateUs = 8,
    RateUsFeedback = 9,
    ProgressiveEvent = 10,
    CoinOffer = 11,
    InGameRewarded = 12,
    MetaPopup = 13,
    MetaExplore = 14,
    DailyGift = 15,
    HintReward = 16,
    ProgressiveEventInfo = 17,
    DailyQuest = 18,
    DailyQuestInfo = 19,
};

// The member name ("DailyGift"), or the number for a value without a member.
std::string PopupName(PopupNames name);

class OpenedPopups {
public:
    // Lists the popup (once) and logs "Popup Opened: <name>" through the game log; nothing when it is listed.
    static void PopupOpened(PopupNames name);
    // Unlists the popup and logs "Popup Closed: <name>"; nothing when it is not listed.
    static void PopupClosed(PopupNames name);
    static bool IsPopupOpened(PopupNames name);
    static bool IsAnyPopupOpened() { return !OpenedPopupNames.empty(); }
    // True when `name` is the last popup opened and no popup has been granted the back key in this frame. A screen
    // under the popups asks with None: granted only while no popup is open.
    static bool TryConsumeBackKey(PopupNames name);

    // In the order opened.
    static inline std::vector<PopupNames> OpenedPopupNames;
    // The engine frame in which the back key was last granted.
    static inline long long backKeyConsumedFrame = -1;

    static void ResetForTesting() {
        OpenedPopupNames.clear();
        backKeyConsumedFrame = -1;
    }
};

}  // namespace Lexaline::Core
