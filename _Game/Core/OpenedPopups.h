#pragma once
// The registry of open popups and the device back-key rule. Home and gameplay popups report opening and closing; a
// popup that reacts to the back key asks TryConsumeBackKey with its own name first and acts only on true, which is
// granted to the open popup on top, the one the player sees, at most once per engine frame. Popups that open at one
// home entry open in their features' order, which need not be the order they are drawn in (a popup opened later may
// sit on a lower viewer), so a popup reports its view's object when it opens and "on top" is the drawing order of
// those objects; a popup reported without one counts as drawn just above the popup opened before it, and of two
// drawn at one place the later opened is on top. Process-wide, main thread.

#include <string>
#include <utility>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"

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
    // `view` is an object of the popup's view (its place in the drawing order decides which popup is on top).
    static void PopupOpened(PopupNames name, Engine::GameObject* view = nullptr);
    // The object of a view known by its interface (null when the view is none or no component).
    template <class TView>
    static Engine::GameObject* ObjectOf(TView* view) {
        auto* component = dynamic_cast<Engine::Component*>(view);
        return component ? component->GetGameObject() : nullptr;
    }
    // Unlists the popup and logs "Popup Closed: <name>"; nothing when it is not listed.
    static void PopupClosed(PopupNames name);
    static bool IsPopupOpened(PopupNames name);
    static bool IsAnyPopupOpened() { return !OpenedPopupNames.empty(); }
    // True when `name` is the popup on top and no popup has been granted the back key in this frame. A screen under
    // the popups asks with None: granted only while no popup is open.
    static bool TryConsumeBackKey(PopupNames name);
    // The open popup on top (None when no popup is open).
    static PopupNames TopPopup();

    // In the order opened.
    static inline std::vector<PopupNames> OpenedPopupNames;
    // The engine frame in which the back key was last granted.
    static inline long long backKeyConsumedFrame = -1;

    static void ResetForTesting() {
        OpenedPopupNames.clear();
        _views.clear();
        backKeyConsumedFrame = -1;
    }

private:
    // The view object each listed popup reported, by name (an empty handle when none was given).
    static inline std::vector<std::pair<PopupNames, Engine::WeakHandle<Engine::GameObject>>> _views;
};

}  // namespace Lexaline::Core
