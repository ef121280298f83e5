// The place popup and the explore screen on the booted home screen with the shipped places (three stories of four
// places: requirements 4, 10, 18, 28 | 40, 54, 70, 88 | 108 ...), on the test clock: the pending-unlock opening and
// its wait for other popups, the unlock-and-claim timings, the back key during the unlock, claims and place changes,
// the hand-over back to the explore screen, the ignored requests, the camera after every closing, and the explore
// grid of the shipped stories.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/Core/MainMenuAnimationGate.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/GlobalSignals/MainMenu/MainMenuSignals.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/Meta/Data.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/MetaExplore/Explore.h"
#include "_Game/MetaPopup/MetaPopup.h"
#include "_Game/MetaPopup/PopupView.h"
#include "_Game/MetaWidgets/SelectTransitionView.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "tests/game_home/HomeFixture.h"

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace Popup = Lexaline::Meta::Popup;
namespace Explore = Lexaline::Meta::Explore;
namespace Signals = Lexaline::GlobalSignals;
using Kovrin::Tamber::GameData::Analytics;
using Lexaline::Core::MainMenuAnimationGate;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;

// Drives the booted home screen frame by frame and checks the popup through four outlets: signals
// collected by a probe, "meta_" analytics lines, the popup registry and the view's own state. Each
// test first sets the player's level or a pending unlock, then enters the home screen, then sends
// signals, presses keys or calls the view. The order matters: the project context must be up
// before the provider and the level setter can be resolved, and the probe must follow before the
// home screen loads, or the signals of the start frame are missed. Times are whole frames of 1/60
// s on a clock that advances only with the steps.
constexpr int Fps = 60;

// What the test hears on the buses.
struct Heard {
    // Durations in seconds, one entry per signal, so a test can check both how long a fade lasts
    // and that it was asked for exactly once.
    std::vector<float> shows, hides;
    // Grows together with `shows`: showTimes[i] is the test-clock time at which shows[i] arrived.
    std::vector<double> showTimes;
    std::vector<bool> metaButtons;
    int placeChanged = 0;
};

// Records into a Heard that outlives it. The callbacks are bound to this object's address, so it
// is built in place inside the fixture's optional and must not be copied or moved while it
// follows.
class Probe {
public:
    // Keeps references to the fixture's `heard` and `now`, so both must exist before the probe and
    // stay until it is gone.
    Probe(SL::Context& scene, Heard& heard, const double& now) : _heard(heard), _now(now) {
        const Engine::TypeInfo* asker = &Engine::TypeOf<Probe>();
        _follows.push_back(SL::ScopedFollow::Event<Signals::MainMenu::ShowMainMenuUi>(
            scene, ENGINE_CALLBACK(this, Probe, OnShow), asker));
        _follows.push_back(SL::ScopedFollow::Event<Signals::MainMenu::HideMainMenuUi>(
            scene, ENGINE_CALLBACK(this, Probe, OnHide), asker));
        _follows.push_back(SL::ScopedFollow::Event<Signals::Meta::MetaButtonClicked>(
            scene, ENGINE_CALLBACK(this, Probe, OnMetaButton), asker));
        _follows.push_back(SL::ScopedFollow::Event<Signals::Meta::MetaPlaceChanged>(
            scene, ENGINE_CALLBACK(this, Probe, OnPlaceChanged), asker));
    }
    void OnShow(Signals::MainMenu::ShowMainMenuUi& s) {
        _heard.shows.push_back(s.Duration);
        // Reads the clock when the signal arrives. Step() advances the clock before the driver, so
        // a signal sent during a frame carries the time of that frame's end.
        _heard.showTimes.push_back(_now);
    }
    void OnHide(Signals::MainMenu::HideMainMenuUi& s) { _heard.hides.push_back(s.Duration); }
    void OnMetaButton(Signals::Meta::MetaButtonClicked& s) { _heard.metaButtons.push_back(s.FromPopupBack); }
    void OnPlaceChanged() { ++_heard.placeChanged; }

private:
    Heard& _heard;
    const double& _now;
    // Keeps the follows alive; destroying the probe drops them, which is why the fixture resets it
    // before the contexts are torn down or restarted.
    std::vector<SL::ScopedFollow> _follows;
};

const Engine::TypeRegistrar<Probe> probeType{"MetaPopupTesting.Probe", "Tests"};

class MetaPopupTest : public HomeTesting::HomeTest {
protected:
    // Installs the analytics sink before any boot, so events logged during the boot are recorded
    // too.
    MetaPopupTest() {
        Analytics::EventSink = [this](std::string_view name, const Analytics::Parameters& ps) {
            // rfind with position 0 can only match at the start, so this is a prefix test that
            // drops every event not beginning with "meta_".
            if (std::string(name).rfind("meta_", 0) != 0) return;
            std::string line = std::string(name) + "(";
            // Flattens an event to one comparable line in parameter order, for example
            // meta_explore_opened(level_index=36,meta_story_index=1,meta_place_index=4).
            // Reordering an event's parameters therefore fails the exact comparisons.
            for (std::size_t i = 0; i < ps.size(); ++i) line += (i ? "," : "") + ps[i].Key + "=" + ps[i].ValueText();
            events.push_back(line + ")");
        };
    }
    // The sink is static and captures this fixture, so it has to be cleared here or a later event
    // would call into a destroyed object.
    ~MetaPopupTest() override {
        probe.reset();
        Analytics::EventSink = nullptr;
    }

    // A returning player at `level` (no first-run popup), the project context up.
    void BootAt(int level) {
        // Must come first: Setter() and Places() resolve from the project context that this call
        // brings up.
        BootToProject();
        Kovrin::Tamber::Core::UserData::SetProgress(2);
        Engine::PlayerPrefs::SetInt("language_ever_selected", 1);
        Setter()->SetCurrentLevelIndex(level);
        // Makes the provider work out the current place from the new level. A place counts once
        // the level index is past its requirement: index 11 gives place 2 (requirement 10), while
        // index 10 still gives place 1.
        Places()->RefreshPlace();
    }
    // Loads the home screen and runs its start frame.
    void EnterHome() {
        probe.emplace(*Child("ProjectContext"), heard, now);  // the signals live on the project buses
        LoadHome(0);
        // The start frame goes through Step() so that the test clock counts it.
        Step(1);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            now += 1.0 / Fps;
            driver.Step();
        }
    }
    // Rounds instead of truncating: a product such as 2.7 * 60 may land just below 162 in floating
    // point, and truncation would then lose a frame.
    void Seconds(double seconds) { Step(static_cast<int>(std::lround(seconds * Fps))); }

    static Lexaline::Player::IPlayerLevelDataSetter* Setter() {
        return Child("ProjectContext")->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true);
    }
    static Lexaline::MetaContracts::IMetaPlaceProvider* Places() {
        return Child("ProjectContext")->Resolve<Lexaline::MetaContracts::IMetaPlaceProvider>(nullptr, std::nullopt, true);
    }
    static Popup::ViewController* Controller() {
        return Child("MetaPopupContext")->Resolve<Popup::ViewController>(nullptr, std::nullopt, true);
    }
    // Null once the view's object is gone, which the tests use as proof that closing destroyed the
    // view and did not just hide it. Look it up again after each closing instead of keeping the
    // pointer.
    static Popup::View* PopupView() {
        Engine::GameObject* object = Engine::GameObject::Find("MetaPopupView");
        return object ? object->GetComponent<Popup::View>() : nullptr;
    }
    static Explore::View* ExploreView() {
        Engine::GameObject* object = Engine::GameObject::Find("MetaExploreView");
        return object ? object->GetComponent<Explore::View>() : nullptr;
    }
    // Asks the registry of open popups, not the scene, so this and PopupView() can be checked
    // against each other.
    static bool PopupOpen() { return OpenedPopups::IsPopupOpened(PopupNames::MetaPopup); }
    static bool ExploreOpen() { return OpenedPopups::IsPopupOpened(PopupNames::MetaExplore); }
    static bool CameraOrthographic() { return Popup::CameraProjection::IsOrthographic(Engine::Camera::Main()); }
    // Reads the persisted record, which can differ from the provider's state: during an unlock
    // Places() already reports -1 while the record still holds the place.
    static Lexaline::Meta::Data::SaveableData Saved() {
        return Lexaline::Core::PersistentDataService::GetData<Lexaline::Meta::Data::SaveableData>(
            Lexaline::Meta::Data::SAVE_KEY, Lexaline::Meta::Data::DOMAIN);
    }
    // Counts by the start of the line, so a prefix may stop in the middle of the parameters and
    // ignore the rest.
    int EventCount(const std::string& prefix) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

    // A player whose last level has just reached `place`: the place before it current, `place` the pending unlock.
    void BootWithPendingUnlock(int place) {
        BootAt(1);
        // Taken from the shipped data, so the set-up follows the requirement. For place 2 it is
        // 10: index 10 makes place 1 current, then index 11 is past the requirement.
        const int required = Places()->GetPlace(place).RequiredLevelCount;
        Setter()->SetCurrentLevelIndex(required);
        Places()->RefreshPlace();
        Setter()->SetCurrentLevelIndex(required + 1);
        // No RefreshPlace() follows the second level change, so the place before stays current and
        // the new one is only pending. A refresh here could make it current and leave nothing to
        // claim.
        Places()->AdminSetPendingUnlock(place);
    }
    // Its home screen; the popup opens one frame after the start frame.
    void HomeWithPendingUnlock(int place) {
        BootWithPendingUnlock(place);
        EnterHome();
        Step(1);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on, so a
        // failure here can be followed by others in the test itself.
        ASSERT_TRUE(PopupOpen());
        ASSERT_NE(PopupView(), nullptr);
        opened = now;
    }
    // The popup on the current place, from the meta side button.
    void OpenOnCurrentPlace() {
        Send(Signals::Meta::MetaCurrentPlaceOpenRequested{});
        // Sixty frames for the opening to settle before the caller touches the cards.
        Seconds(1);
        ASSERT_TRUE(PopupOpen());
    }
    // Calls the view's handler directly, without a pointer click, so it acts within the current
    // frame and its results can be checked before the next Step().
    void SelectFrontPlace() { PopupView()->HandleSelectClicked(); }

    Heard heard;
    double now = 0, opened = 0;
    std::optional<Probe> probe;
    std::vector<std::string> events;
};

TEST_F(MetaPopupTest, APopupDestroyedWithItsSceneLeavesNoRegistryEntryBehind) {
    BootAt(11);
    EnterHome();
    OpenOnCurrentPlace();
    // Destroys the context at once, without the back key or a closing animation, so the registry
    // entry and the camera must be restored by the teardown itself.
    Engine::Object::DestroyImmediate(Engine::GameObject::Find("MetaPopupContext"));
    EXPECT_FALSE(PopupOpen()) << "a stale entry would block the long press and every pending-unlock opening";
    EXPECT_TRUE(CameraOrthographic());
}

// Gives each parameterised suite the same fixture with its own parameter type; the aliases below
// supply the suite names.
template <class P>
class MetaPopupCases : public MetaPopupTest, public ::testing::WithParamInterface<P> {};

// Frames another popup stays open after the home screen's start.
using PendingUnlockTest = MetaPopupCases<int>;

TEST_P(PendingUnlockTest, OpensInTheFirstFrameNoPopupIsOpenAndNeverInTheStartFrame) {
    const int otherPopupFrames = GetParam();
    {
        BootWithPendingUnlock(2);
        // Opened before the home screen loads, so the other popup is already registered in the
        // start frame.
        if (otherPopupFrames) OpenedPopups::PopupOpened(PopupNames::HintReward);
        EnterHome();
        EXPECT_FALSE(PopupOpen()) << "not in the home screen's start frame";
        EXPECT_TRUE(MainMenuAnimationGate::IsUiHidden());
        EXPECT_EQ(heard.hides, std::vector<float>{0}) << "the home interface hides at once";
        EXPECT_EQ(Places()->PendingUnlockIndex(), -1) << "taken for this run";
        EXPECT_EQ(Saved().PendingUnlockIndex, 2) << "the saved value stays until the claim";
        // With 5, the popup stays shut in the five frames after the start frame and opens in the
        // one after the other popup closes. With 0 the loop is skipped and it opens in the second
        // frame.
        for (int frame = 0; frame < otherPopupFrames; ++frame) {
            Step(1);
            EXPECT_FALSE(PopupOpen());
        }
        // Runs for the parameter 0 as well, where this popup was never opened; closing it must
        // then change nothing.
        OpenedPopups::PopupClosed(PopupNames::HintReward);
        Step(1);
        EXPECT_TRUE(PopupOpen());
        // Longer than the whole unlock: the flip starts at 2.75 s for this place and has ended by
        // 4.3 s.
        Seconds(5);
        EXPECT_TRUE(PopupView()->IsAwaitingClaim());
    }
}

INSTANTIATE_TEST_SUITE_P(OtherPopup, PendingUnlockTest, ::testing::Values(0, 1, 5));

struct FlipCase {
    const char* name;
    // Places count from 1 across all stories, pages from 0 within one story: place 2 is page 1 of
    // the first story, place 5 is page 0 of the second. The two pages differ only when a scroll
    // comes before the flip.
    int place, startPage, unlockedPage;
    double flipStart;
    const char* caption;
};
using FlipTest = MetaPopupCases<FlipCase>;

TEST_P(FlipTest, TheFlipStartsAfterTheScrollForALaterPlaceAndAtOnceForAStorysFirstPlace) {
    const FlipCase& c = GetParam();
    {
        HomeWithPendingUnlock(c.place);
        Popup::View* view = PopupView();
        EXPECT_FALSE(CameraOrthographic()) << "perspective for the unlock opening";
        EXPECT_EQ(view->CurrentPage(), c.startPage);
        EXPECT_FLOAT_EQ(view->LastUnlockTimeline().FlipStart, static_cast<float>(c.flipStart));
        EXPECT_EQ(view->ForcedLockedDisplayIndex(), c.unlockedPage) << "the new card shows its back";
        // Stops three frames before the flip: for place 2 at 2.70 s, when the scroll from page 0
        // to page 1 must already have ended.
        Seconds(c.flipStart - 0.05);
        EXPECT_EQ(view->CurrentPage(), c.unlockedPage);
        EXPECT_EQ(view->FlipAngle(), 0) << "not turning yet";
        EXPECT_EQ(view->GetParts().unlockedText->Text(), c.caption);
        // Six frames more, which ends about 0.05 s after the flip's start on either timeline.
        Seconds(0.1);
        EXPECT_GT(view->FlipAngle(), 0) << "turning";
        // Ends 1.55 s after the flip's start. The angle is 0 again after the turn as it was before
        // it, so only the check in between shows that the card moved.
        Seconds(1.5);
        EXPECT_EQ(view->FlipAngle(), 0);
        EXPECT_TRUE(view->IsAwaitingClaim());
        EXPECT_EQ(view->ForcedLockedDisplayIndex(), -1);
        EXPECT_EQ(view->GetParts().selectButtonText->Text(), "Claim");
        EXPECT_NE(Engine::GameObject::Find("MetaPopupSafeAreaView"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Unlocks, FlipTest,
                         ::testing::Values(FlipCase{"LaterPlace", 2, 0, 1, 2.75, "New place unlocked!"},
                                           FlipCase{"FirstPlaceOfAStory", 5, 0, 0, 2.25,
                                                    "Your first card is ready!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MetaPopupTest, TheBackKeyDuringTheUnlockClaimsNothingAndTheNextStartClaimsTheSavedUnlock) {
    HomeWithPendingUnlock(2);
    const int before = Places()->CurrentPlaceIndex();
    // Well before the flip at 2.75 s, so the key arrives while the claim is not yet offered.
    Seconds(1);
    PressBack();
    Seconds(1);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(PopupView(), nullptr);
    EXPECT_EQ(Places()->CurrentPlaceIndex(), before) << "no claim";
    EXPECT_EQ(heard.shows, std::vector<float>{0.2f}) << "the home interface once, with CloseFadeDuration";
    EXPECT_FALSE(MainMenuAnimationGate::IsUiHidden());
    EXPECT_EQ(Saved().PendingUnlockIndex, 2);
    EXPECT_TRUE(CameraOrthographic());
    EXPECT_EQ(EventCount("meta_place_selected"), 0);

    // The probe follows the buses of the project context that the restart replaces, so it has to
    // go first.
    probe.reset();
    driver.Restart();
    ShellTesting::ResetShellState();
    Kovrin::Tamber::Core::PersistentData::Configure({});
    // Boots without BootAt(), whose RefreshPlace() could move the player to place 2 from the level
    // alone and hide whether the start claimed the saved unlock.
    BootToProject();
    EXPECT_EQ(Places()->CurrentPlaceIndex(), 2) << "the next start claims it";
    EXPECT_EQ(Saved().PendingUnlockIndex, -1);
}

TEST_F(MetaPopupTest, AClaimShowsTheHomeInterfaceOnceAtSelectScaleDuration) {
    HomeWithPendingUnlock(2);
    Seconds(4);
    ASSERT_TRUE(PopupView()->IsAwaitingClaim());
    // No frame runs between this and the checks down to the event, so the place change, the saved
    // record and the log must all be updated inside the press itself.
    const double pressed = now;
    SelectFrontPlace();
    Engine::GameObject* layer = Engine::GameObject::Find("SelectTransitionView");
    ASSERT_NE(layer, nullptr) << "the select transition's layer is open beside the popup";
    EXPECT_TRUE(layer->GetComponent<Popup::SelectTransitionView>()->IsZooming()) << "the card grows in the layer";
    Engine::RectTransform* card = layer->GetComponent<Popup::SelectTransitionView>()->CardContainer();
    ASSERT_EQ(card->ChildCount(), 1u);
    EXPECT_GT(card->GetChild(0)->Size().y, 100) << "the card's artwork keeps its size in the layer";
    EXPECT_EQ(Places()->CurrentPlaceIndex(), 2);
    EXPECT_EQ(heard.placeChanged, 1);
    EXPECT_EQ(Saved().PendingUnlockIndex, -1);
    EXPECT_EQ(events.back(),
              "meta_place_selected(from_story_index=1,from_place_index=1,to_story_index=1,to_place_index=2,source=claim)");
    // 39 frames, just short of the expected 0.7 s (42 frames); the six that follow end at 0.75 s,
    // so the signal is caught between the two checks.
    Seconds(0.65);
    EXPECT_TRUE(heard.shows.empty());
    Seconds(0.1);
    ASSERT_EQ(heard.shows.size(), 1u);
    // One and a half frames of tolerance (0.025 s), because the signal can only be sent on a frame
    // boundary.
    EXPECT_NEAR(heard.showTimes[0] - pressed, 0.7, 1.5 / Fps);
    EXPECT_FLOAT_EQ(heard.shows[0], 0.2f);
    Seconds(5);
    EXPECT_EQ(heard.shows.size(), 1u) << "the end of the selection sends nothing more";
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(PopupView(), nullptr);
    EXPECT_TRUE(CameraOrthographic());
}

TEST_F(MetaPopupTest, ReadMoreIsLoggedTheCurrentPlaceIsAHolderAndAnotherUnlockedPlaceBecomesTheTheme) {
    BootAt(11);
    EnterHome();
    ASSERT_EQ(Places()->CurrentPlaceIndex(), 2);
    OpenOnCurrentPlace();
    // Raises the carousel's event directly. The argument is a place number, not a page: 1 comes
    // out as to_place_index=1, while the current place 2 is logged as the origin.
    PopupView()->Popup::CarouselView::OnReadMoreExpanded.Invoke(1);  // the description of the first place expanded
    EXPECT_EQ(events.back(), "meta_read_more_tapped(level_index=11,from_story_index=1,from_place_index=2,"
                             "to_story_index=1,to_place_index=1)");
    // The popup opened on the current place, so this selects place 2 from place 2: it is logged,
    // but no place change is sent.
    SelectFrontPlace();
    EXPECT_EQ(events.back(),
              "meta_place_selected(from_story_index=1,from_place_index=2,to_story_index=1,to_place_index=2,source=holder)");
    Seconds(5);
    EXPECT_EQ(heard.placeChanged, 0);
    EXPECT_TRUE(heard.shows.empty()) << "this opening never hid the home interface";
    EXPECT_FALSE(PopupOpen());

    OpenOnCurrentPlace();
    // Page 0 is place 1, which is unlocked but not current; selecting it has to change the place.
    PopupView()->SnapToPage(0, false);
    SelectFrontPlace();
    EXPECT_EQ(heard.placeChanged, 1);
    EXPECT_EQ(Places()->CurrentPlaceIndex(), 1);
    EXPECT_EQ(Lexaline::MetaContracts::MetaPlaceData::CurrentPlaceIndex, 1) << "the home screen follows the new place";
    EXPECT_EQ(events.back(),
              "meta_place_selected(from_story_index=1,from_place_index=2,to_story_index=1,to_place_index=1,source=holder)");
}

using HandOverTest = MetaPopupCases<bool>;  // opened from the explore screen, else by a long press

TEST_P(HandOverTest, ClosingAfterALongPressOrAnExploreOpeningHandsBackToTheExploreScreenFrontOnly) {
    const bool fromExplore = GetParam();
    {
        BootAt(11);
        EnterHome();
        if (fromExplore) {
            Send(Signals::Meta::MetaButtonClicked{});
            Seconds(1);
            ASSERT_TRUE(ExploreOpen());
            EXPECT_EQ(EventCount("meta_explore_opened"), 1);
            Explore::View* explore = ExploreView();
            ASSERT_NE(explore, nullptr);
            // The first tile is story 1; the tap closes the explore screen and opens the popup in
            // its stead.
            Click(explore->StoryItems()[0]->GetGameObject());
            Seconds(0.5);
            EXPECT_EQ(EventCount("meta_story_tapped(story_index=1,level_index=11"), 1);
            EXPECT_FALSE(ExploreOpen());
        } else {
            Signals::Meta::MetaLongPressOpenRequested press;
            press.BackgroundWorldCenter = {0, 0, 0};
            Send(press);
            // Six frames in, early enough to catch the reverse opening still zooming; it must be
            // Ready after the further second below.
            Seconds(0.1);
            EXPECT_EQ(PopupView()->ReverseOpen().Phase(), Popup::ReverseOpenPhase::Zooming);
        }
        Seconds(1);
        ASSERT_TRUE(PopupOpen());
        if (!fromExplore) {
            EXPECT_EQ(PopupView()->ReverseOpen().Phase(), Popup::ReverseOpenPhase::Ready);
        }
        // A snapshot, since the two openings differ: one event when the explore screen was opened
        // first, none after a long press. The return must leave either count as it is.
        const int openedEvents = EventCount("meta_explore_opened");
        PressBack();
        Seconds(0.5);
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(heard.metaButtons.back(), true) << "MetaButtonClicked {FromPopupBack = true}";
        ASSERT_TRUE(ExploreOpen());
        EXPECT_EQ(ExploreView()->Parts().overlayCanvasGroup->Alpha(), 1) << "front-only: the overlay does not fade in";
        EXPECT_EQ(EventCount("meta_explore_opened"), openedEvents) << "no analytics for the return";
        // The first back press closed only the popup; the explore screen it handed over to needs
        // its own.
        PressBack();
        Seconds(1);
        EXPECT_FALSE(ExploreOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Openings, HandOverTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FromExplore" : "LongPress"); });

// Level 1 is below the first requirement (4), so the home screen shows the placeholder; at level
// 11 a place is current and only the other popup stands in the way.
struct IgnoredCase {
    const char* name;
    int level;
    bool otherPopup, longPress;
};
using IgnoredRequestTest = MetaPopupCases<IgnoredCase>;

// Unlike a pending unlock, which waits for the other popup to close, these requests are lost if
// they cannot be served at once.
TEST_P(IgnoredRequestTest, TheLongPressAndTheSideButtonAreIgnoredOnThePlaceholderOrOverAnotherPopup) {
    const IgnoredCase& c = GetParam();
    {
        BootAt(c.level);
        EnterHome();
        if (c.otherPopup) OpenedPopups::PopupOpened(PopupNames::RateUs);
        if (c.longPress) {
            Send(Signals::Meta::MetaLongPressOpenRequested{});
        } else {
            Send(Signals::Meta::MetaCurrentPlaceOpenRequested{});
        }
        Seconds(1);
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(PopupView(), nullptr);
        OpenedPopups::PopupClosed(PopupNames::RateUs);
        Seconds(1);
        EXPECT_FALSE(PopupOpen()) << "dropped, not queued";
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, IgnoredRequestTest,
                         ::testing::Values(IgnoredCase{"PlaceholderLongPress", 1, false, true},
                                           IgnoredCase{"PlaceholderSideButton", 1, false, false},
                                           IgnoredCase{"OtherPopupLongPress", 11, true, true},
                                           IgnoredCase{"OtherPopupSideButton", 11, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The order is bound to the names in CloseName(), which uses the value as an index; a new value
// needs its name at the same position and an entry in the instantiation.
enum class Close { Plain, Front, Select, DuringTheFlip, CameraGone };
using CameraTest = MetaPopupCases<Close>;

TEST_P(CameraTest, TheCameraIsOrthographicAfterEveryClosing) {
    const struct {
        Close close;
    } c{GetParam()};
    {
        // These closings start from the unlock opening, the one that switches the camera to
        // perspective, so they prove a real switch back. The other two start from an ordinary home
        // screen.
        if (c.close == Close::DuringTheFlip || c.close == Close::CameraGone || c.close == Close::Select) {
            HomeWithPendingUnlock(2);
            EXPECT_FALSE(CameraOrthographic());
        } else {
            BootAt(11);
            EnterHome();
        }
        switch (c.close) {
            case Close::Plain:
                OpenOnCurrentPlace();
                PressBack();
                break;
            case Close::Front:
                Send(Signals::Meta::MetaLongPressOpenRequested{});
                Seconds(1);
                PressBack();
                break;
            case Close::Select:
                Seconds(4);
                SelectFrontPlace();
                break;
            case Close::DuringTheFlip:
                // 0.1 s past the flip's start at 2.75 s; the ASSERT makes sure the key really
                // arrives while the card is turning.
                Seconds(2.85);
                ASSERT_GT(PopupView()->FlipAngle(), 0);
                PressBack();
                break;
            case Close::CameraGone:
                Seconds(1);
                // Removes the camera after the popup has switched it to perspective, so the
                // closing must cope without the camera it would restore.
                Engine::Object::DestroyImmediate(Engine::Camera::Main()->GetGameObject());
                PressBack();
                break;
        }
        // Covers the slowest closing, the selection, whose transition runs on after the press.
        Seconds(5);
        EXPECT_FALSE(PopupOpen());
        EXPECT_TRUE(CameraOrthographic());
    }
}

std::string CloseName(const ::testing::TestParamInfo<Close>& info) {
    static const char* const names[] = {"Plain", "FrontAfterLongPress", "SelectAfterClaim", "BackKeyDuringTheFlip",
                                        "CameraDestroyedDuringTheUnlock"};
    // googletest accepts only letters, digits and underscores in these names and needs them unique
    // within the suite.
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Closings, CameraTest,
                         ::testing::Values(Close::Plain, Close::Front, Close::Select, Close::DuringTheFlip,
                                           Close::CameraGone),
                         CloseName);

using ExploreGridTest = MetaPopupCases<std::pair<int, const char*>>;  // level index, the forest tile's title

TEST_P(ExploreGridTest, TheExploreGridShowsTheShippedStoriesWithFillersAndTheLevelsLeft) {
    const auto& [level, text] = GetParam();
    {
        BootAt(level);
        EnterHome();
        Send(Signals::Meta::MetaButtonClicked{});
        Seconds(1);
        Explore::View* explore = ExploreView();
        ASSERT_NE(explore, nullptr);
        EXPECT_EQ(explore->Parts().titleText->Text(), "Explore");
        ASSERT_EQ(explore->StoryItems().size(), 6u) << "three stories and three coming-soon tiles";
        EXPECT_FALSE(explore->Parts().scrollRect->Enabled());
        // Item 1 is the second story. The count runs to the first index past the requirement, 41:
        // from 36 that is 5 levels, from 40 it is 1, which also tests the singular.
        EXPECT_EQ(explore->StoryItems()[1]->Parts().titleText->Text(), text) << "the forest's first place needs 40";
        EXPECT_EQ(explore->StoryItems()[3]->Parts().titleText->Text(), "Coming soon");
        // Both levels are past 28 but not past 40, so the current place is the fourth of the first
        // story in either case.
        EXPECT_EQ(events.back(), "meta_explore_opened(level_index=" + std::to_string(level) +
                                     ",meta_story_index=1,meta_place_index=4)");
    }
}

INSTANTIATE_TEST_SUITE_P(LevelsLeft, ExploreGridTest,
                         ::testing::Values(std::pair{36, "5 levels to the next place"},
                                           std::pair{40, "1 level to the next place"}));

}  // namespace
