/*
 * Plays five phases from the home screen and afterwards compares what they saw with the saved
 * records. PrepareBoot puts the help centre and the admin key in place before the boot, and
 * Register hands the phases to the Script. A phase sends input, waits for the popup, scene or
 * figure it should bring, and returns false as soon as one does not come. What it sees goes into
 * the facts of script.Current(), and CheckRecords later holds those facts against the persistent
 * data. The phases that win levels share WinLevel, HomeOrUnlock and ClaimUnlock, called in that
 * order.
 */
#include "tests/game_whole/session/LaterPhases.h"

#include <functional>
#include <sstream>
#include <string_view>

#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/Admin/QuillonAdminPanel.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/Crypto/Hash.h"
#include "Tamber/FaqViews/FaqPanel.h"
#include "Tamber/FaqViews/FaqPanelView.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/Persistence/PersistentData.h"
#include "Tamber/RemoteConfig/BaseRemoteConfigManager.h"
#include "Tamber/RemoteConfig/ValueSet.h"
#include "Tamber/Settings/UIElements.h"
#include "Tamber/SuperUser/SuperUser.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/DailyQuest/Controller.h"
#include "_Game/DailyQuestContracts/DailyQuestContracts.h"
#include "_Game/DailyQuestPopup/DailyQuestPopup.h"
#include "_Game/DailyQuestViews/DailyQuestViews.h"
#include "_Game/Economy/Coin/Data.h"
#include "_Game/GameplayScreens/Win/Win.h"
#include "_Game/MainMenu/MetaProgress/MetaProgress.h"
#include "_Game/Meta/Data.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/MetaExplore/Explore.h"
#include "_Game/MetaPopup/PopupView.h"
#include "_Game/ProgressiveEvent/Data.h"
#include "_Game/ProgressiveEventBar/BarView.h"
#include "_Game/ProgressiveEventContracts/ProgressiveEventContracts.h"
#include "_Game/ProgressiveEventPopup/PopupContracts.h"

namespace WholeSession::LaterPhases {

namespace {

using Kovrin::Tamber::Core::PersistentData;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;

// Waiting this long after an input event lets a frame read it before the next one is queued.
constexpr double Frame = 1.0 / 60.0;
// The persistence domain of the coin, event and quest records. The place record and the admin code
// are read from domains of their own.
constexpr const char* Default = "Default";
// Levels a phase may win while waiting for what it needs.
constexpr int MostLevels = 14;
// The admin key of these runs: taps in the top and the bottom middle cells, in turn, which the levels' drags and the
// win popups' taps do not draw; the shipped key leaves the gesture off.
constexpr const char* AdminKey = "2828";

// Looks a service up in the project-wide context. It gives null while the object or its Context
// component is missing, so callers test the result and fail with a message or fall back to -1.
template <class T>
T* FromProject() {
    Engine::GameObject* project = Engine::GameObject::Find("ProjectContext");
    auto* context = project ? project->GetComponent<Kovrin::Quillon::ServiceLocator::Context>() : nullptr;
    return context ? context->Resolve<T>(nullptr, std::nullopt, false) : nullptr;
}

// Goes through Visible, so an object that is there but hidden counts as not found, and a wait on
// this also waits until the object shows. Null also comes back when the object lacks the
// component.
template <class T>
T* Found(const char* name) {
    Engine::GameObject* object = Visible(name);
    return object ? object->GetComponent<T>() : nullptr;
}

bool Open(PopupNames name) { return OpenedPopups::IsPopupOpened(name); }

// Reads the stored record and not a running service, so it tells what the wallet has saved.
// Without a record it gives the amount of a default-made one.
int SavedCoins() {
    using Coin = Lexaline::Economy::Coin::Data;
    return PersistentData::Get<Coin::SaveableData>(Coin::SAVE_KEY, Coin::SaveableData{}, Default)._coinAmount;
}

// The figure the home top bar's coin bar shows, or "" while it is hidden.
std::string CoinFigure() {
    // The figure is compared as text with std::to_string of the saved coins. A hidden bar gives an
    // empty text, which equals no number, so a wait on the comparison also waits for the bar to be
    // back.
    Engine::GameObject* amount = VisibleIn("CoinBar", "CoinAmount");
    auto* text = amount ? amount->GetComponent<Lexaline::BetterComponents::MyText>() : nullptr;
    return text ? text->Text() : "";
}

// The descendant of `root` with that name, active or not.
Engine::GameObject* Named(Engine::GameObject* root, const std::string& name) {
    // Depth first: a child is compared before its own children, and a match deep under an earlier
    // child wins over a later sibling. `root` itself is not compared. A null root gives null, so a
    // lookup can be passed straight in.
    if (!root) return nullptr;
    for (Engine::GameObject* child : root->Children()) {
        if (child->Name() == name) return child;
        if (Engine::GameObject* found = Named(child, name)) return found;
    }
    return nullptr;
}

// The object when it is active and not faded out, else null.
Engine::GameObject* Shown(Engine::GameObject* object) {
    // Accepts null, so the result of Find or Named can be passed in unchecked.
    return object && object->ActiveInHierarchy() ? Visible(object) : nullptr;
}

std::string LabelOf(Engine::GameObject* object) {
    auto* text = object ? object->GetComponentInChildren<Engine::Text>() : nullptr;
    return text ? text->GetText() : "";
}

// The active children of `list`, in order.
std::vector<Engine::GameObject*> ActiveChildren(Engine::GameObject* list) {
    // Direct children only. A null list gives an empty result, so callers can use "not empty" as
    // the sign that a page has been filled.
    std::vector<Engine::GameObject*> shown;
    if (!list) return shown;
    for (Engine::GameObject* child : list->Children()) {
        if (child->ActiveInHierarchy()) shown.push_back(child);
    }
    return shown;
}

// The Android back key, pressed for one frame.
void Back(Script& script) {
    // Press and release are queued a frame apart, and the release gets a frame of its own before
    // this returns, so two calls in a row are two separate presses.
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    script.Wait(Frame);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    script.Wait(Frame);
}

// A finger's swipe from `from` by `dx` pixels over a quarter of a second.
void Swipe(Script& script, Engine::Vector2 from, float dx) {
    script.Pointer(Engine::PointerEventKind::Down, from);
    script.Wait(Frame);
    // Fifteen moves of dx/15 each, one a frame, make up the quarter second. With dx = 189 a step
    // is 12.6 pixels, and step 15 lands exactly where the finger is then lifted.
    for (int step = 1; step <= 15; ++step) {
        script.Pointer(Engine::PointerEventKind::Move, {from.x + dx * static_cast<float>(step) / 15.0f, from.y});
        script.Wait(Frame);
    }
    script.Pointer(Engine::PointerEventKind::Up, {from.x + dx, from.y});
    script.Wait(Frame);
}

// For objects drawn by the main camera: the mean of two opposite world corners is the centre,
// which the camera then turns into screen pixels.
Engine::Vector2 ScreenCentre(Engine::GameObject* object) {
    const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
    const Engine::Vector3 p = Engine::Camera::Main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    return {p.x, p.y};
}

// A tap in a cell of the screen's 3 x 3 keypad as the admin gesture reads it ("1" top left, "9" bottom right), where
// the home screen has nothing to press: the top row on the greeting's title under the event bar (a text that takes no
// taps), the bottom row below the start button.
void TapCell(Script& script, char digit) {
    // Digits count from 1, row by row. On a 540 by 1170 screen '6' gives column 2, row 1 and a tap
    // at (450, 585); '7' gives column 0, row 2 and a tap at (90, 58.5). The heights are not the
    // cells' middles, but each lies inside its own third.
    const int column = (digit - '1') % 3, row = (digit - '1') / 3;  // row 0: the top third
    const float up = row == 0 ? 0.78f : row == 1 ? 0.5f : 0.05f;
    script.TapScreen(static_cast<float>(Engine::Screen::Width()) * (static_cast<float>(column) + 0.5f) / 3.0f,
                     static_cast<float>(Engine::Screen::Height()) * up);
    script.Wait(0.2);
}

// The admin key drawn as the gesture. A tap in a cell the key does not use first sends the matcher back to the key's
// start, whatever the taps of the levels before left it at.
void DrawAdminKey(Script& script) {
    // This digit must not occur in AdminKey. A key that uses it needs another cell here, or the
    // first tap could count as part of the key.
    TapCell(script, '7');
    for (const char digit : std::string_view(AdminKey)) TapCell(script, digit);
}

// Gives -1 without the level service. The callers use the number only in messages and journal
// notes, so a missing service does not stop them here.
int CurrentLevel() {
    auto* level = FromProject<Lexaline::Player::IPlayerLevelDataProvider>();
    return level ? level->CurrentLevelIndex() : -1;
}

// From the home screen at rest: the start button (again while a bar sequence still holds it), the level solved, the
// win popup tapped away (low on the screen, clear of the admin button at its centre), back on the home screen.
bool WinLevel(Script& script) {
    // Read before the level is played, so that the notes and wait messages below name the level
    // being won and not the one after it.
    const int level = CurrentLevel();
    // Up to eight presses with a wait of at most 1.5 s each, so about 12 s for a held start button
    // to come free. The button is looked up again for each press and skipped while it is not
    // visible.
    for (int press = 0; press < 8 && !LevelOpen(); ++press) {
        if (Engine::GameObject* start = Visible("StartLevelButton")) script.Click(start);
        script.WaitFor("level " + std::to_string(level), [] { return LevelOpen(); }, 1.5);
    }
    if (!LevelOpen()) return false;
    // A press that came too early has left the failure of its wait behind. The level is open now,
    // so that text is wiped; otherwise a run that goes well would still carry it. When no press
    // worked, the return above keeps it as the reason.
    script.Current().failure.clear();
    script.Wait(1.2);
    if (!script.SolveLevel()) return false;
    using WinView = Lexaline::Gameplay::Win::View;
    if (!script.WaitFor("the win popup of level " + std::to_string(level),
                        [] {
                            // The view can be found before it takes the tap that ends it, so both
                            // are asked for.
                            auto* win = Engine::GameObject::FindObjectOfType<WinView>();
                            return win && win->CanSkip();
                        },
                        20)) {
        return false;
    }
    script.TapScreen(static_cast<float>(Engine::Screen::Width()) * 0.5f,
                     static_cast<float>(Engine::Screen::Height()) * 0.2f);
    if (!script.WaitFor("the home scene after level " + std::to_string(level),
                        [] { return ActiveSceneName() == "MainMenu"; }, 10)) {
        return false;
    }
    script.Note("won level " + std::to_string(level));
    return true;
}

Lexaline::Meta::Popup::View* PlacePopup() {
    return Found<Lexaline::Meta::Popup::View>("MetaPopupView");
}

// Both signs are needed: the name gone from the opened popups and the object gone from the scene.
// Find is used here and not Visible, so a popup that is still fading out counts as present and a
// later wait cannot take it for a new one.
bool PlacePopupGone() { return !Open(PopupNames::MetaPopup) && !Engine::GameObject::Find("MetaPopupView"); }

// After a win: the place popup opening by itself with the newly reached place, or the home screen at rest. The hint
// reward that the home screen announces by itself on the way (the end of the hint tutorial) is tapped away.
// `unlocked` tells whether the place popup came.
bool HomeOrUnlock(Script& script, bool& unlocked) {
    // Set at once, so that the caller reads false after any failed return.
    unlocked = false;
    // Each hint reward uses up one round, and the place popup or the resting home screen ends the
    // loop. A hint reward in all three rounds is a failure.
    for (int popup = 0; popup < 3; ++popup) {
        if (!script.WaitFor("the home screen or the place popup",
                            [] {
                                // The start button alone is not enough, as it can be visible under
                                // an open popup; it counts as home only when no popup is open.
                                return Open(PopupNames::MetaPopup) || Open(PopupNames::HintReward) ||
                                       (Visible("StartLevelButton") && !OpenedPopups::IsAnyPopupOpened());
                            },
                            15)) {
            return false;
        }
        // A popup opens a frame after the home screen starts at the earliest: look again a little later.
        script.Wait(0.5);
        if (Open(PopupNames::HintReward)) {
            script.Wait(1.0);
            script.Note("hint reward");
            script.Shot("hint-reward");
            // Its "tap to continue" line lets the tap through to the full-screen button under it.
            script.Click(Visible("TapToContinue"));
            if (!script.WaitFor("the hint reward to close", [] { return !Open(PopupNames::HintReward); }, 3)) {
                return false;
            }
            // Look again from the start: the place popup may follow once the hint reward is out of
            // the way.
            continue;
        }
        // With the place popup open the home screen cannot be at rest, so HomeAtRest is asked only
        // when it did not come.
        unlocked = Open(PopupNames::MetaPopup);
        return unlocked || script.HomeAtRest("the home screen after a win");
    }
    return script.Fail("popups kept opening on the home screen");
}

// The place popup of a new place: its card turns, the button offers the claim, a press claims it.
bool ClaimUnlock(Script& script, int& claimed) {
    auto* places = FromProject<Lexaline::MetaContracts::IMetaPlaceProvider>();
    // Taken from the saved record before the press, because the claim clears it: CheckRecords
    // expects -1 there at the end. It is the number that the place service must report as current
    // afterwards.
    const int pending = PersistentData::Get<Lexaline::Meta::Data::SaveableData>(
                            Lexaline::Meta::Data::SAVE_KEY, Lexaline::Meta::Data::SaveableData{},
                            Lexaline::Meta::Data::DOMAIN)
                            .PendingUnlockIndex;
    // The view is tested first, as the popup can be listed as open before its view is visible.
    if (!script.WaitFor("the claim in the place popup",
                        [] { return PlacePopup() && PlacePopup()->IsAwaitingClaim(); }, 10)) {
        return false;
    }
    script.Wait(0.5);
    script.Note("place " + std::to_string(pending) + " unlocked");
    script.Shot("place-unlocked-" + std::to_string(pending));
    script.Click(PlacePopup()->GetParts().selectButton->GetGameObject());
    if (!script.WaitFor("the place popup to close after the claim", PlacePopupGone, 8)) return false;
    if (!script.HomeAtRest("the home screen after the claim")) return false;
    claimed = places ? places->CurrentPlaceIndex() : -1;
    // Claiming a place also makes it the current one: with place 2 pending the service must now
    // say 2. A missing service gives -1 and fails here too.
    if (claimed != pending) {
        return script.Fail("claimed place " + std::to_string(pending) + " but place " + std::to_string(claimed) +
                           " is current");
    }
    script.Note("place " + std::to_string(claimed) + " claimed");
    script.Shot("place-claimed-" + std::to_string(claimed));
    return true;
}

// A second write under the same key replaces the first, so a fact holds the last value seen.
void Fact(Script& script, const std::string& key, const std::string& value) { script.Current().facts[key] = value; }
void Fact(Script& script, const std::string& key, int value) { Fact(script, key, std::to_string(value)); }

// A missing fact reads as an empty text, which CheckRecords takes to mean that the phase did not
// get that far, and it leaves out that record.
std::string FactOf(const Result& result, const std::string& key) {
    const auto found = result.facts.find(key);
    return found == result.facts.end() ? "" : found->second;
}

}  // namespace

// Has to run after the restart and before the boot: the stored remote values must be there when
// the booting game looks for them.
void PrepareBoot() {
    Kovrin::Tamber::Support::Faq::UseSampleHelpCenter();
    // The tester's admin key, as a fetch of the remote configuration in an earlier run would have stored it: the
    // offline fetch of this run fails, so the stored set is the layer in force when the admin gesture starts
    // listening.
    using Kovrin::Tamber::Core::BaseRemoteConfigManager;
    // Replaces the whole value under this key and adds nothing to it. AdsSession::PrepareBoot
    // writes the same key, so if both were called only the later one's values would stay.
    Engine::PlayerPrefs::SetString(
        BaseRemoteConfigManager::LAST_FETCHED_KEY,
        Kovrin::Tamber::Core::ValueSetText::Write({{Kovrin::Tamber::Admin::SuperUser::ADMIN_KEY, AdminKey}}));
}

// The order matters. The first two phases win the levels that the daily quests are then claimed
// for, and the admin phase, which leaves admin mode on with its button on the screen, comes last.
void Register(Script& script) {
    script.AddPhase("meta place", MetaPlace);
    script.AddPhase("progressive event", ProgressiveEvent);
    script.AddPhase("daily quest", DailyQuest);
    script.AddPhase("faq", Faq);
    script.AddPhase("admin", Admin);
}

// Wins levels until two places are claimed, then goes back to the place before the newer one, so
// that the selected place differs from the one the last claim made current.
bool MetaPlace(Script& script) {
    auto* places = FromProject<Lexaline::MetaContracts::IMetaPlaceProvider>();
    if (!places) return script.Fail("no place service");
    std::vector<int> claims;
    // Not every win unlocks a place, so this counts wins and stops at the second claim. The test's
    // places come after 4 and 10 levels, so 14 wins are enough even for a player who has won none.
    for (int won = 0; won < MostLevels && claims.size() < 2; ++won) {
        bool unlocked = false;
        if (!WinLevel(script) || !HomeOrUnlock(script, unlocked)) return false;
        int claimed = -1;
        if (unlocked && !ClaimUnlock(script, claimed)) return false;
        if (unlocked) claims.push_back(claimed);
    }
    if (claims.size() < 2) return script.Fail("fewer than two places unlocked by level " + std::to_string(CurrentLevel()));
    Fact(script, "meta.claimed", std::to_string(claims[0]) + "," + std::to_string(claims[1]));

    // Another place: the explore screen from the home strip, the story, one card back in the carousel, select.
    auto* strip = Found<Lexaline::MainMenu::UI::MetaProgress::View>("MetaProgressView");
    // The strip is looked up only now, because the home scene has been left and entered again with
    // each level won.
    if (!strip) return script.Fail("no meta-progress strip on the home screen");
    script.Click(strip->GetFields().metaProgressBar->GetGameObject());
    if (!script.WaitFor("the explore screen", [] { return Open(PopupNames::MetaExplore); }, 3)) return false;
    script.Wait(1.0);
    script.Note("explore screen");
    script.Shot("explore");
    auto* explore = Found<Lexaline::Meta::Explore::View>("MetaExploreView");
    // The tiles begin with story 1 (story 0 holds only the placeholder place).
    const int story = places->GetStoryIndexForPlace(claims[1]);
    // The tile's index is story - 1, so story 1 is tile 0. A story below 1 or past the last tile
    // is refused before the list is indexed.
    if (!explore || story < 1 || static_cast<int>(explore->StoryItems().size()) < story) {
        return script.Fail("no tile for story " + std::to_string(story) + " on the explore screen");
    }
    script.Click(explore->StoryItems()[story - 1]->GetGameObject());
    if (!script.WaitFor("the story's place popup", [] { return PlacePopup() != nullptr && Open(PopupNames::MetaPopup); },
                        3)) {
        return false;
    }
    script.Wait(1.2);
    Lexaline::Meta::Popup::View* popup = PlacePopup();
    // The page is read before the swipe, because success is measured against it: one page back and
    // no more.
    const int before = popup->CurrentPage();
    // To the right, which brings the previous card: 189 pixels on a screen 540 wide. The popup
    // must therefore have opened on a page other than its first.
    Swipe(script, ScreenCentre(popup->GetParts().scrollRect->GetGameObject()),
          static_cast<float>(Engine::Screen::Width()) * 0.35f);
    script.Wait(1.0);
    if (popup->CurrentPage() != before - 1) {
        return script.Fail("the swipe left the carousel on page " + std::to_string(popup->CurrentPage()) +
                           " (from " + std::to_string(before) + ")");
    }
    // Pages count from 0 within a story and places run through all stories. With a story that
    // starts at place 1, page 0 is place 1 and page 1 is place 2.
    const int chosen = popup->StoryStartPlaceIndex() + popup->CurrentPage();
    script.Note("carousel on place " + std::to_string(chosen));
    script.Shot("carousel-place-" + std::to_string(chosen));
    script.Click(popup->GetParts().selectButton->GetGameObject());
    if (!script.WaitFor("the place popup to close after the selection", PlacePopupGone, 6)) return false;
    if (!script.HomeAtRest("the home screen after the selection")) return false;
    // The place is kept twice, in the service and in the static index that the home theme goes by.
    // Both must have followed the selection.
    if (places->CurrentPlaceIndex() != chosen || Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex != chosen) {
        return script.Fail("selected place " + std::to_string(chosen) + ", current " +
                           std::to_string(places->CurrentPlaceIndex()) + ", home themed by " +
                           std::to_string(Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex));
    }
    // Widgets without a colour do not fail the phase. Their number is recorded as a fact, and the
    // test compares it with 0.
    const std::vector<std::string> unthemed = UnthemedGraphics(chosen);
    Fact(script, "meta.selected", chosen);
    Fact(script, "meta.unthemed", static_cast<int>(unthemed.size()));
    script.Note("home themed by place " + std::to_string(chosen));
    script.Shot("home-themed-place-" + std::to_string(chosen));
    return true;
}

// Notes the event's state and the bar's look, wins one level, waits until the bar and the coins
// have caught up, and then opens the popup and its info from the bar.
bool ProgressiveEvent(Script& script) {
    namespace Bar = Lexaline::ProgressiveEvent::Bar;
    auto* event = FromProject<Lexaline::ProgressiveEvent::Contracts::IProgressiveEventData>();
    if (!event || !event->IsActive()) return script.Fail("the progressive event is not active");
    // A lookup for each use and not a kept pointer: this phase leaves the home scene for a level
    // and comes back, and the bar from before is then no longer the one on the screen.
    auto bar = [] { return Found<Bar::View>("ProgressiveEventBarView"); };
    if (!script.WaitFor("the event bar", [&] { return bar() != nullptr; }, 3)) return false;
    const int progressBefore = event->CurrentProgress(), missionBefore = event->CurrentMissionIndex();
    const float fillBefore = bar()->Progress();
    const std::string figureBefore = CoinFigure();
    script.Shot("event-bar-before");

    bool unlocked = false;
    if (!WinLevel(script) || !HomeOrUnlock(script, unlocked)) return false;
    // This win can also reach a new place. Its popup is claimed here, as it would otherwise lie
    // over the bar that is read next.
    if (unlocked) {
        int claimed = -1;
        if (!ClaimUnlock(script, claimed)) return false;
    }
    // The bar's fill (and, past a mission, its completion sequence) plays once the home screen is back.
    if (!script.WaitFor("the event bar after the win", [&] { return bar() != nullptr; }, 3)) return false;
    const int progressAfter = event->CurrentProgress(), missionAfter = event->CurrentMissionIndex();
    if (!script.WaitFor("the event bar to show the new progress",
                        [&] {
                            // The first two conditions say that the event's data counts the new
                            // progress as shown; the third asks the bar itself, whose fill must
                            // have moved from where it stood before the win.
                            return event->LastDisplayedProgress() == progressAfter &&
                                   event->LastDisplayedMissionIndex() == missionAfter && bar()->Progress() != fillBefore;
                        },
                        12)) {
        return false;
    }
    // The coin bar counts up to the wallet once the bar has shown every mission it paid.
    if (!script.WaitFor("the coin bar to show the wallet's coins",
                        [] { return CoinFigure() == std::to_string(SavedCoins()); }, 6)) {
        return false;
    }
    script.Wait(0.5);
    const float fillAfter = bar()->Progress();
    const std::string figureAfter = CoinFigure();
    script.Note("event bar " + std::to_string(missionBefore) + "/" + std::to_string(progressBefore) + " -> " +
                std::to_string(missionAfter) + "/" + std::to_string(progressAfter) + ", coins shown " + figureBefore +
                " -> " + figureAfter);
    script.Shot("event-bar-after-win");
    // Written as mission/progress, so mission 0 with progress 3 is "0/3". CheckRecords builds the
    // same form from the saved record, so the two have to change together.
    Fact(script, "pe.before", std::to_string(missionBefore) + "/" + std::to_string(progressBefore));
    Fact(script, "pe.after", std::to_string(missionAfter) + "/" + std::to_string(progressAfter));
    Fact(script, "pe.fill", std::to_string(fillBefore) + "->" + std::to_string(fillAfter));
    Fact(script, "pe.coinFigure", figureBefore + "->" + figureAfter);
    Fact(script, "pe.coinsSaved", SavedCoins());

    // The popup from the bar; its info; back closes the info first, then the popup.
    script.Click(bar()->Parts().barButton->GetGameObject());
    if (!script.WaitFor("the event popup", [] { return Open(PopupNames::ProgressiveEvent); }, 3)) return false;
    script.Wait(1.5);
    script.Note("event popup");
    script.Shot("event-popup");
    // Searched inside this popup's view, because the daily-quest popup has an object named "Info"
    // as well.
    Engine::GameObject* info = VisibleIn("ProgressiveEventPopupSafeAreaView", "Info");
    if (!info) return script.Fail("the event popup has no info button");
    script.Click(info);
    if (!script.WaitFor("the event info", [] { return Open(PopupNames::ProgressiveEventInfo); }, 3)) return false;
    script.Wait(1.0);
    script.Note("event info");
    script.Shot("event-info");
    Back(script);
    if (!script.WaitFor("the back key to close the event info",
                        [] { return !Open(PopupNames::ProgressiveEventInfo); }, 3)) {
        return false;
    }
    script.Wait(0.5);
    // Looked at half a second after the info has gone, so that a popup closing late from the same
    // key press is noticed too.
    if (!Open(PopupNames::ProgressiveEvent)) return script.Fail("the first back key closed the event popup too");
    Back(script);
    if (!script.WaitFor("the back key to close the event popup", [] { return !Open(PopupNames::ProgressiveEvent); },
                        3)) {
        return false;
    }
    Fact(script, "pe.infoSeen", 1);
    script.Note("event popup closed by back");
    return true;
}

// Needs levels won by the earlier phases: with no quest row to claim it fails. Opens the popup and
// its info, claims what can be claimed, and records the tiers for CheckRecords.
bool DailyQuest(Script& script) {
    namespace Popup = Lexaline::DailyQuest::Popup;
    auto* quests = FromProject<Lexaline::DailyQuest::Contracts::IDailyQuestData>();
    if (!quests || !quests->IsUnlocked()) return script.Fail("the daily quests are not unlocked");
    if (!script.WaitFor("the daily-quest button", [] { return Visible("DailyQuestButton") != nullptr; }, 3)) {
        return false;
    }
    script.Tap(Visible("DailyQuestButton"));
    if (!script.WaitFor("the daily-quest popup", [] { return Open(PopupNames::DailyQuest); }, 3)) return false;
    script.Wait(1.5);
    script.Note("daily quests");
    script.Shot("daily-quests");

    Engine::GameObject* info = VisibleIn("DailyQuestSafeAreaView", "Info");
    if (!info) return script.Fail("the daily-quest popup has no info button");
    script.Tap(info);
    if (!script.WaitFor("the daily-quest info", [] { return Open(PopupNames::DailyQuestInfo); }, 3)) return false;
    script.Wait(1.0);
    script.Shot("daily-quest-info");
    Back(script);
    if (!script.WaitFor("the daily-quest info to close", [] { return !Open(PopupNames::DailyQuestInfo); }, 3)) {
        return false;
    }
    // The info must be off the rows before they are tapped.
    script.Wait(0.8);

    // Every quest whose tier is reached, claimed by a tap on its row.
    const int coinsBefore = SavedCoins();
    int claims = 0;
    // One claim a round, with the rows searched afresh each time, since a claim changes what they
    // offer. The loop ends when no row can be claimed, or after six claims.
    for (int round = 0; round < 6; ++round) {
        Popup::QuestRowView* claimable = nullptr;
        for (auto* row : Engine::GameObject::FindObjectsOfType<Popup::QuestRowView>()) {
            // The last matching row wins. The order does not matter, as the others are found in
            // later rounds.
            if (row->IsClaimable() && Visible(row->GetGameObject())) claimable = row;
        }
        if (!claimable) break;
        // Counted before the tap, because the proof of a claim is that this number grows, not that
        // the row looks different.
        const int tiers = quests->CompletedTierCount();
        script.Tap(Named(claimable->GetGameObject(), "Content"));
        if (!script.WaitFor("the quest's claim", [&] { return quests->CompletedTierCount() > tiers; }, 3)) return false;
        ++claims;
        script.Wait(1.5);
    }
    if (claims == 0) return script.Fail("no daily quest was completed by the levels won");
    std::string levels;
    // The tiers claimed per quest: the shown level is the one being worked on, one past the claimed tiers, until
    // the quest is all done.
    for (const auto& quest : quests->Quests()) {
        // A quest working on level 3 has 2 tiers claimed, and one all done at level 3 has 3, so
        // these two with an untouched quest at level 1 give "2,3,0". The order of the quests is
        // kept, as the saved list is compared with this text.
        levels += (levels.empty() ? "" : ",") + std::to_string(quest.IsAllDone ? quest.Level : quest.Level - 1);
    }
    script.Note("daily quests claimed " + std::to_string(claims) + ", tiers " + levels);
    script.Shot("daily-quest-claimed");
    Fact(script, "dq.claims", claims);
    Fact(script, "dq.levels", levels);
    Fact(script, "dq.coins", std::to_string(coinsBefore) + "->" + std::to_string(SavedCoins()));
    Fact(script, "dq.infoSeen", 1);

    Engine::GameObject* close = VisibleIn("DailyQuestSafeAreaView", "Close");
    if (!close) return script.Fail("the daily-quest popup has no close button");
    script.Tap(close);
    return script.WaitFor("the daily-quest popup to close", [] { return !Open(PopupNames::DailyQuest); }, 3);
}

// Goes from the home settings to the support topics and from there to the FAQ, opens its first
// section, closes the panel and backs out of the popups left under it. The sections come from the
// sample help centre that PrepareBoot puts in place.
bool Faq(Script& script) {
    using Kovrin::Tamber::Support::Faq::FaqPanel;
    using Kovrin::Tamber::Support::Faq::FaqPanelView;
    if (!script.OpenHomeSettings()) return false;
    Engine::GameObject* support = VisibleIn("MainMenuSettingsView", "SupportButton");
    if (!support) return script.Fail("the home settings have no support button");
    script.Click(support);
    if (!script.WaitFor("the support topics", [] { return Open(PopupNames::Support); }, 3)) return false;
    script.Wait(0.8);
    script.Shot("support");
    Engine::GameObject* topic = VisibleIn("SupportView", "OtherSupportButton");
    if (!topic) return script.Fail("the support popup has no topic buttons");
    script.Click(topic);
    auto view = [] {
        // The cast gives null for a missing controller or one of another type, and the view is
        // then null as well, so the waits below simply go on until they run out.
        auto* panel = dynamic_cast<FaqPanel*>(Kovrin::Tamber::Support::HelpCenter::FAQController());
        return panel ? panel->View() : nullptr;
    };
    // Empty while the panel is missing or shows another page, so a filled result means that the
    // main page is up and has its buttons.
    auto sections = [&] {
        FaqPanelView* shown = view();
        return shown && shown->GetParts().mainPage->ActiveInHierarchy()
                   ? ActiveChildren(shown->GetParts().sectionButtons->GetGameObject())
                   : std::vector<Engine::GameObject*>{};
    };
    if (!script.WaitFor("the FAQ's sections", [&] { return !sections().empty(); }, 5)) return false;
    script.Wait(0.5);
    // Kept in a list so that the number noted and the button tapped come from the same look. The
    // wait above has shown that there is a first one.
    const std::vector<Engine::GameObject*> listed = sections();
    script.Note("FAQ with " + std::to_string(listed.size()) + " sections");
    script.Shot("faq");
    Fact(script, "faq.sections", static_cast<int>(listed.size()));
    Fact(script, "faq.firstSection", LabelOf(listed.front()));
    script.Tap(listed.front());
    // The same for the section's page. The page is tested as well as its list, so that articles
    // are not counted before their page is on the screen.
    auto entries = [&] {
        FaqPanelView* shown = view();
        return shown && shown->GetParts().listPage->ActiveInHierarchy()
                   ? ActiveChildren(shown->GetParts().articleEntries->GetGameObject())
                   : std::vector<Engine::GameObject*>{};
    };
    if (!script.WaitFor("the FAQ section's articles", [&] { return !entries().empty(); }, 5)) return false;
    script.Wait(0.5);
    script.Note("FAQ section with " + std::to_string(entries().size()) + " articles");
    script.Shot("faq-section");
    Fact(script, "faq.articles", static_cast<int>(entries().size()));
    Engine::GameObject* close = Named(view()->GetGameObject(), "CloseButton");
    if (!close) return script.Fail("the FAQ panel has no close button");
    script.Tap(close);
    // Either end is accepted: the view taken away or only switched off.
    if (!script.WaitFor("the FAQ panel to close",
                        [&] { return !view() || !view()->GetGameObject()->ActiveInHierarchy(); }, 3)) {
        return false;
    }
    script.Note("FAQ closed");
    Fact(script, "faq.closed", 1);
    // What stays open under it goes away with the back key, the last opened first.
    for (int press = 0; press < 4 && OpenedPopups::IsAnyPopupOpened(); ++press) {
        Back(script);
        // Time for the popup to close, so that the loop's next look does not press the key once
        // more for one already on its way out.
        script.Wait(0.8);
    }
    return true;
}

bool Admin(Script& script) {
    using Kovrin::Tamber::Admin::SuperUser;
    using Kovrin::Tamber::Core::UIElements;
    // Looked up by name: the SDK's getter would make the button, shown, before admin mode is on.
    auto button = [] { return Shown(Engine::GameObject::Find("AdminButton")); };
    // Admin mode already on would let the wait after the gesture succeed without the gesture
    // having done anything.
    if (SuperUser::IsActive() || button()) return script.Fail("admin mode is on before the gesture");
    DrawAdminKey(script);
    // Both are asked for: the stored state having changed and its button being on the screen.
    if (!script.WaitFor("admin mode after the gesture", [&] { return SuperUser::IsActive() && button(); }, 3)) {
        return false;
    }
    script.Wait(0.5);
    script.Note("admin mode");
    script.Shot("admin-mode");
    Fact(script, "admin.entered", 1);

    script.Tap(button());
    auto panel = [] { return Shown(UIElements::AdminPanel()); };
    if (!script.WaitFor("the admin panel", [&] { return panel() != nullptr; }, 3)) return false;
    script.Wait(0.5);
    Engine::GameObject* tab = Shown(Named(panel(), "FrameworkTab"));
    if (!tab) return script.Fail("the admin panel has no framework tab");
    script.Tap(tab);
    using Kovrin::Quillon::Admin::QuillonAdminPanel;
    auto framework = [] { return Engine::GameObject::FindObjectOfType<QuillonAdminPanel>(); };
    // The group buttons count only while no group's page is open, so this turns empty again after
    // a group is tapped.
    auto groups = [&] {
        QuillonAdminPanel* page = framework();
        return page && !page->IsPathOpen() ? page->RootButtons() : std::vector<Engine::Button*>{};
    };
    if (!script.WaitFor("the game's admin groups", [&] { return !groups().empty(); }, 3)) return false;
    script.Wait(0.5);
    std::string names;
    Engine::Button* level = nullptr;
    for (Engine::Button* group : groups()) {
        const std::string label = QuillonAdminPanel::ButtonLabel(group);
        names += (names.empty() ? "" : ",") + label;
        // Picked out by its label and not by its position, so other groups may come and go. The
        // names are gathered in full for the message when it is missing.
        if (label == "Level") level = group;
    }
    script.Note("admin groups " + names);
    script.Shot("admin-groups");
    Fact(script, "admin.groups", names);
    if (!level) return script.Fail("the admin groups hold no \"Level\" group: " + names);
    script.Tap(level->GetGameObject());
    // The group's page: an editor per value, then a button per action.
    auto rows = [&] {
        QuillonAdminPanel* page = framework();
        std::vector<std::string> shown;
        // Another path or the root list gives no rows, so the wait below ends only on the page of
        // the group that was tapped.
        if (!page || !page->IsPathOpen() || page->SelectedPath() != "Level") return shown;
        for (const std::string& name : page->GetInputFieldNames("Level")) {
            // A field is listed only when the page really has an editor for it, so the recorded
            // rows are those that can be reached, not just those that are declared.
            if (page->Editor(name)) shown.push_back(name);
        }
        for (Engine::Button* method : page->MethodButtons()) shown.push_back(QuillonAdminPanel::ButtonLabel(method));
        return shown;
    };
    if (!script.WaitFor("the Level group's rows", [&] { return !rows().empty(); }, 3)) return false;
    script.Wait(0.5);
    std::string shown;
    for (const std::string& row : rows()) shown += (shown.empty() ? "" : ",") + row;
    script.Note("admin rows " + shown);
    script.Shot("admin-level-rows");
    Fact(script, "admin.levelRows", shown);
    // The admin button closes the panel again.
    script.Tap(button());
    if (!script.WaitFor("the admin panel to close", [&] { return panel() == nullptr; }, 3)) return false;
    Fact(script, "admin.closed", 1);
    // Admin mode itself stays on: CheckRecords looks for its stored code once the program has
    // quit.
    return true;
}

// To be called once the session has ended and the stored domains are read anew. It gathers each
// disagreement and does not stop at the first. The test alters one fact at a time and expects
// exactly one problem, so the fields that depend on the same fact are judged in a single expect.
std::vector<std::string> CheckRecords(const Result& result) {
    std::vector<std::string> problems;
    auto expect = [&problems](bool good, const std::string& what) {
        if (!good) problems.push_back(what);
    };
    if (const std::string selected = FactOf(result, "meta.selected"); !selected.empty()) {
        using Meta = Lexaline::Meta::Data;
        Meta::SaveableData saved;
        const bool has = PersistentData::TryGet(Meta::SAVE_KEY, saved, Meta::DOMAIN);
        // No unlock may be left pending (-1), since each place that came up was claimed. A missing
        // record also fails, and the message then shows the default values.
        expect(has && std::to_string(saved.ChosenPlaceIndex) == selected && saved.PendingUnlockIndex == -1,
               "\"meta_user_data\" in \"Meta\" holds cpi " + std::to_string(saved.ChosenPlaceIndex) + " pui " +
                   std::to_string(saved.PendingUnlockIndex) + ", the session selected place " + selected);
    }
    if (const std::string after = FactOf(result, "pe.after"); !after.empty()) {
        using Event = Lexaline::ProgressiveEvent::Data;
        Event::SaveableData saved;
        const bool has = PersistentData::TryGet(Event::SAVE_KEY, saved, Default);
        const std::string stored = std::to_string(saved._currentMissionIndex) + "/" + std::to_string(saved._currentProgress);
        const std::string shown =
            std::to_string(saved._lastDisplayedMissionIndex) + "/" + std::to_string(saved._lastDisplayedProgress);
        // The shown pair must match too, because the phase waited until the bar had caught up. A
        // fact altered to "0/0" disagrees with both pairs but still counts as one problem.
        expect(has && stored == after && shown == after && saved._cycleEndDate && !saved._cycleEndDate->empty(),
               "\"ProgressiveEventData\" holds " + stored + " shown " + shown + ", the session saw " + after);
        expect(PersistentData::Get<bool>(Lexaline::ProgressiveEvent::Popup::INFO_SEEN_KEY, false, Default),
               "\"progressive_event_info_seen\" is not stored after the info was opened");
    }
    if (const std::string levels = FactOf(result, "dq.levels"); !levels.empty()) {
        using Quests = Lexaline::DailyQuest::Controller;
        Quests::SaveableData saved;
        const bool has = PersistentData::TryGet(Quests::SAVE_KEY, saved, Default);
        std::string stored;
        // A record without a list reads as an empty one, which gives an empty text and so cannot
        // match the levels recorded.
        for (int level : saved.Levels.value_or(std::vector<int>{})) stored += (stored.empty() ? "" : ",") + std::to_string(level);
        expect(has && stored == levels, "\"daily_quest_data\" holds tiers " + stored + ", the session claimed up to " +
                                            levels);
        expect(PersistentData::Get<bool>(Lexaline::DailyQuest::Popup::INFO_SEEN_KEY, false, Default),
               "\"daily_quest_info_seen\" is not stored after the info was opened");
    }
    // Only the presence of the fact counts here; its value is not compared.
    if (!FactOf(result, "admin.entered").empty()) {
        using Kovrin::Tamber::Admin::SuperUser;
        const std::string code = PersistentData::Get<std::string>(SuperUser::CODE, "", SuperUser::PD_DOMAIN);
        // The record holds a digest and not the key, so the drawn key is hashed for the
        // comparison. A code deleted from the domain gives one problem, which the test relies on.
        expect(code == Kovrin::Tamber::Tools::Hash::GetSHA256Hash(AdminKey),
               "\"Code\" in \"RAVED.SuperUser\" is not the digest of the admin key drawn, so admin mode would be off at "
               "the next start: \"" + code + "\"");
    }
    return problems;
}

}  // namespace WholeSession::LaterPhases
