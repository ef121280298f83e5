/*
 * Gathers the signal headers under one include and lists the signal classes as a compile-time type
 * list. No signal object is made by the list; code that takes GlobalSignalTypes can unpack the
 * pack and handle the types one after another. A new signal needs its header included here and its
 * class added to the list, since the include alone does not put it there.
 */
#pragma once
// Every global signal, and their catalogue in registration order (the project context registers them all, so any
// scene below it may send and follow them).

#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Communication/CommunicationSignals.h"
#include "_Game/GlobalSignals/Economy/EconomySignals.h"
#include "_Game/GlobalSignals/Hint/HintSignals.h"
#include "_Game/GlobalSignals/HomeSideButtons/HomeSideButtonsSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/GlobalSignals/VersionTracking/VersionTrackingSignals.h"

namespace Lexaline::GlobalSignals {

// Carries types only, so a signal without a default constructor, such as TestCommunicationText,
// can be listed too.
template <class... TSignal>
struct SignalList {
    // Counts the entries at compile time, 26 for GlobalSignalTypes; a type listed twice would
    // count twice.
    static constexpr int Count = sizeof...(TSignal);
};

using GlobalSignalTypes = SignalList<
    Level::LevelCompleted, Level::ResetButtonClicked, Level::ResetInLevelData, Level::ResetInLevelDataAdmin,
    Level::RandomlyFillBoardFromDeckAdmin, Setting::LanguageChanged, Communication::TestCommunicationText,
    Hint::SetLegacyUserOverride, Hint::HintUsed, Economy::DailyGiftAdminReset, Economy::DailyGiftAdminForceOpen,
    Economy::DailyGiftAdminScheduleTestNotification, Economy::InGameRewardedAdminReset,
    HomeSideButtons::RemoveAdsButtonClicked, VersionTracking::VersionChangedEvent, Meta::MetaPlaceChanged,
    Meta::MetaButtonClicked, Meta::MetaPlaceUnlocked, Meta::MetaStorySelected, Meta::MetaLongPressOpenRequested,
    Meta::MetaCurrentPlaceOpenRequested, MainMenu::HideMainMenuUi, MainMenu::ShowMainMenuUi,
    MainMenu::HintRewardClosed, MainMenu::RateUsAdminForceOpen, Animations::ReplayEntryAnimationsAdmin>;

}  // namespace Lexaline::GlobalSignals
