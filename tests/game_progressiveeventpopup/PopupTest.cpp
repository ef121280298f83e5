// The progressive event popup: the ladder's rules; the popup with its drawn views over a recording event service on
// the booted home screen (rows and rail, header, the scroll centred on the active row, the tooltip until the info has
// been seen, the info popup and the back key, changes while open, what a hundred openings leave behind); and the
// home screen's own bar and popup over the real event service.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Graphics/Png.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Render/DrawPass.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Tween/TweenEngine.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Art/ViewType.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PersistentDataService.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/PlayerContracts/PlayerContracts.h"
#include "_Game/ProgressiveEvent/Data.h"
#include "_Game/ProgressiveEventBar/BarView.h"
#include "_Game/ProgressiveEventBar/EventSprites.h"
#include "_Game/ProgressiveEventPopup/PopupViews.h"
#include "_Game/ProgressiveEventPopup/ProgressiveEventPopup.h"
#include "tests/game_progressiveeventbar/BarTestSupport.h"

namespace {

namespace Popup = Lexaline::ProgressiveEvent::Popup;
namespace Sprites = Lexaline::ProgressiveEvent::EventSprites;
using EventTesting::CollectibleType;
using EventTesting::FakeEventData;
using EventTesting::Mission;
using Lexaline::Core::OpenedPopups;
using Lexaline::Core::PopupNames;
using Popup::MissionState;

// Coins sit at even indexes and pay 20 + i, hints at odd ones and pay 1, each with a target of 10.
// Ladder(5) pays 20 coins, 1 hint, 22 coins, 1 hint, 24 coins, so a reward amount read back in a
// test tells which mission it came from.
EventTesting::MissionList Ladder(int count) {
    EventTesting::MissionList missions;
    for (int i = 0; i < count; ++i) {
        missions.push_back(Mission(10, i % 2 ? CollectibleType::Hint : CollectibleType::Coin, i % 2 ? 1 : 20 + i));
    }
    return missions;
}

// The rules take the event data as an argument, so a bare FakeEventData is enough here and no home
// screen is booted.
TEST(PopupRules, TheLadderTheHeaderAndTheCentredScroll) {
    FakeEventData data;
    data.missions = Ladder(5);
    data.mission = 2;
    data.progress = 3;
    const auto rows = Popup::BuildMissionList(data);
    ASSERT_EQ(rows.size(), 5u);
    // A row's state follows from its index against the current one: below 2 completed, 2 active,
    // above 2 locked.
    const MissionState states[] = {MissionState::Completed, MissionState::Completed, MissionState::Active,
                                   MissionState::Locked, MissionState::Locked};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].State, states[i]) << i;
        // Only the active row carries the event's progress; completed rows report 0 as well, not
        // their target.
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].CurrentProgress, i == 2 ? 3 : 0) << i;
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].MissionIndex, i);
    }
    // The header describes the active mission: 3 of 10 gives a fill of 0.3, and index 2 pays 20 +
    // 2 = 22 coins.
    Popup::HeaderState header = Popup::BuildHeader(data);
    EXPECT_TRUE(header.valid);
    EXPECT_EQ(header.text, "3/10");
    EXPECT_FLOAT_EQ(header.fill, 0.3f);
    EXPECT_EQ(header.rewardAmount, 22);

    // When all is complete the current index is one past the end (5 of 5 rows). The header then
    // falls back to the last mission, shown full, with its reward of 20 + 4 = 24.
    data.allComplete = true;
    data.mission = 5;
    data.progress = 0;
    for (const auto& row : Popup::BuildMissionList(data)) EXPECT_EQ(row.State, MissionState::Completed);
    header = Popup::BuildHeader(data);
    EXPECT_EQ(header.text, "10/10");
    EXPECT_FLOAT_EQ(header.fill, 1.0f);
    EXPECT_EQ(header.rewardAmount, 24);

    // The index is still 5, now without the all-complete flag. No mission matches it, so the
    // header is marked invalid and its other fields are not to be used.
    data.allComplete = false;
    EXPECT_FALSE(Popup::BuildHeader(data).valid) << "current index past the ladder";
    data.missions.clear();
    EXPECT_TRUE(Popup::BuildMissionList(data).empty());

    // Heights and `y` share one unit, with `y` the centre of the active row measured down from the
    // content's top. The expected position is normalized: 1 is the top, 0 the bottom, and nullopt
    // means the content needs no scrolling. Cases with an empty `rowTops` test plain centring
    // without snapping to rows.
    struct Case {
        const char* what;
        float content, viewport, y;
        std::optional<float> position;
        std::vector<float> rowTops;
        float rowHalfHeight = 0;
    };
    // Rows of 75 from the content's top.
    const std::vector<float> rowTops{0, 75, 150, 225, 300, 375, 450, 525, 600, 675, 750, 825};
    // The scroll range is 900 - 420 = 480. Centring 487.5 puts the view's top at 487.5 - 210 =
    // 277.5, and the nearest row top to that is 300. For 787.5 the wanted top, 577.5, is past the
    // range, so the last row top within it, 450, is taken. For 862.5 a top of 450 would end the
    // view at 870 and cut the last row, which reaches 900, so the scroll goes to the full 480.
    const Case cases[] = {
        {"content fits: no scroll", 375, 420, 187.5f, std::nullopt, {}},
        {"centred", 900, 420, 487.5f, 1 - 277.5f / 480, {}},
        {"near the top: stays at the top", 900, 420, 100, 1.0f, {}},
        {"near the bottom: stays at the bottom", 900, 420, 860, 0.0f, {}},
        {"centred, the top edge on the nearest row's top", 900, 420, 487.5f, 1 - 300.0f / 480, rowTops, 37.5f},
        {"near the top: stays at the top with rows", 900, 420, 112.5f, 1.0f, rowTops, 37.5f},
        {"near the bottom: the last row top within the range", 900, 420, 787.5f, 1 - 450.0f / 480, rowTops, 37.5f},
        {"the last row centred: kept whole, at the bottom", 900, 420, 862.5f, 0.0f, rowTops, 37.5f},
    };
    for (const Case& c : cases) {
        const auto position = Popup::CentredScrollPosition(c.content, c.viewport, c.y, c.rowTops, c.rowHalfHeight);
        // An assert, since the comparison below reads both optionals; it ends the whole test at
        // the first case that disagrees.
        ASSERT_EQ(position.has_value(), c.position.has_value()) << c.what;
        if (position) {
            EXPECT_NEAR(*position, *c.position, 1e-5) << c.what;
        }
    }
}

// Runs the popup in a context of the test's own over the fake data. A test may change `data`
// between the constructor and Open(), because the rows and the header are built from it at
// opening.
class PopupTest : public EventTesting::EventHomeTest {
protected:
    PopupTest() {
        // The booted home screen may hold its own popup context. It is removed first, so that the
        // lookups by name below can only meet the views opened by the test's context.
        if (Engine::GameObject* row = Engine::GameObject::Find("ProgressiveEventPopupContext")) {
            Engine::Object::DestroyImmediate(row);
        }
        OpenedPopups::ResetForTesting();
        // The seen flag is persistent data and would otherwise carry over from an earlier test,
        // hiding the tooltip.
        Lexaline::Core::PersistentDataService::DeleteData(Popup::INFO_SEEN_KEY);
        data.missions = Ladder(5);
        data.mission = 2;
        data.progress = 3;
        Start();
    }
    // Also called a second time after Drop(popup), to stand for a restart: the context and its
    // controller are new, while `data` and the persistent data stay.
    void Start() {
        popup = StartContext(Popup::ProgressiveEventPopupContextTemplate(
            "TestPopupContext",
            Popup::ViewSourcesOf<Popup::View, Popup::SafeArea::View, Popup::Info::View, Popup::Info::SafeArea::View>(
                Popup::ProgressiveEventPopupViewTemplate(), Popup::ProgressiveEventPopupSafeAreaViewTemplate(),
                Popup::ProgressiveEventInfoViewTemplate(), Popup::ProgressiveEventInfoSafeAreaViewTemplate())));
        driver.Step();
    }
    // Resolved afresh from the current context on each call, so it stays right after Drop() and
    // Start() have replaced the context.
    Popup::ViewController* Opener() const {
        return popup->GetComponent<Kovrin::Quillon::ServiceLocator::Context>()->Resolve<Popup::ViewController>(
            nullptr, std::nullopt, true);
    }
    // Does not check that a view appeared, as an inactive event opens none; callers test
    // ShownView() before using it.
    void Open() {
        Opener()->OpenPopup();
        driver.Step(2);
    }
    template <class T>
    static T* Find(const char* name) {
        Engine::GameObject* object = Engine::GameObject::Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    static Popup::View* ShownView() { return Find<Popup::View>("ProgressiveEventPopupView"); }
    static Popup::SafeArea::View* Layer() { return Find<Popup::SafeArea::View>("ProgressiveEventPopupSafeAreaView"); }
    static Popup::Info::View* Info() { return Find<Popup::Info::View>("ProgressiveEventInfoView"); }
    // Corners 0 and 2 are the bottom-left and top-right ones, so their mean height is the centre,
    // whatever the rectangle's pivot.
    static float CentreY(Engine::RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        return (corners[0].y + corners[2].y) / 2;
    }
    // Needs an open popup, since Layer() is used unchecked. The click event is raised directly,
    // without a pointer hit or a look at ButtonEnabled(), so it also closes the popup while the
    // info is open. The 30 frames, half a second, let the closing finish before callers look for
    // the view.
    void Close() {
        Layer()->Parts().close->OnClick.Invoke();
        driver.Step(30);
    }

    // The context's object, not the popup's view, which exists only while open. The base class
    // destroys a context that is still alive at the end of the test.
    Engine::GameObject* popup = nullptr;
};

TEST_F(PopupTest, RowsHeaderAndRailFollowTheLadder) {
    Open();
    ASSERT_NE(ShownView(), nullptr);
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEvent));
    const auto& rows = ShownView()->Rows();
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& parts = rows[i]->Parts();
        // The fixture's active mission is index 2, so rows 0 and 1 are completed. Active and
        // locked rows share the look checked here: number, reward icon and light green card.
        const bool completed = i < 2;
        EXPECT_EQ(rows[i]->IsCompletedLook(), completed);
        EXPECT_EQ(parts.numberText->GetGameObject()->ActiveSelf(), !completed);
        EXPECT_EQ(parts.cardCheckIcon->GetGameObject()->ActiveSelf(), completed);
        EXPECT_EQ(parts.cardImage->GetSprite(), completed ? Sprites::CardGreen() : Sprites::CardLightGreen());
        EXPECT_EQ(parts.rewardIcon->Enabled(), !completed);
        EXPECT_EQ(parts.numberText->Text(), std::to_string(i + 1));
    }
    EXPECT_EQ(rows[2]->Parts().rewardText->Text(), "22 " + Lexaline::Core::LocalizationController::GetLocalizedText(
                                                                Popup::COIN_NAME_KEY));
    EXPECT_EQ(rows[3]->Parts().rewardIcon->GetSprite(), Sprites::Hint());
    // Rail: the first row's cap down from its top, the last row's cap up from its bottom, a diamond with a
    // connector between.
    EXPECT_EQ(rows[0]->Parts().railImage->GetSprite(), Sprites::RailBottom());
    // The end caps are sliced images, unlike the lone diamond of a one-row ladder, which is a
    // simple one.
    EXPECT_EQ(rows[0]->Parts().railImage->GetType(), Engine::Image::Type::Sliced);
    EXPECT_EQ(rows[4]->Parts().railImage->GetSprite(), Sprites::RailTop());
    EXPECT_EQ(rows[2]->Parts().railImage->GetSprite(), Sprites::RailSingle());
    EXPECT_TRUE(rows[2]->Parts().railConnectorImage->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(rows[0]->Parts().railConnectorImage->GetGameObject()->ActiveSelf());

    const auto& header = ShownView()->Parts();
    EXPECT_EQ(header.progressText->Text(), "3/10");
    EXPECT_NEAR(header.progressFill->AnchorMax().x, 0.3f, 1e-5);
    // The badge appears for an amount above 1; the tests below cover 1 hint and 1 coin, which both
    // leave it hidden.
    EXPECT_TRUE(header.rewardBadge->ActiveSelf());  // 22 coins
    Close();
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEvent));
    EXPECT_EQ(ShownView(), nullptr);
}

// Twelve rows are more than the view can hold, so the active row at index 6 has to be scrolled to;
// five rows would not show this.
TEST_F(PopupTest, ALongLadderIsCentredOnTheActiveRowAndAllCompleteDoesNotScroll) {
    data.missions = Ladder(12);
    data.mission = 6;
    Open();
    const auto& parts = ShownView()->Parts();
    Engine::RectTransform* active = Engine::RectTransform::Of(ShownView()->Rows()[6]->GetGameObject());
    EXPECT_NEAR(CentreY(active), CentreY(parts.scrollView->ViewRect()), 0.5f);
    // Below 1 means the list has left its top, so the match above is not just a row that happened
    // to lie in the middle.
    EXPECT_LT(parts.scrollView->VerticalNormalizedPosition(), 1.0f);
    Close();

    // Changed while the popup is closed and with no notice raised: the next opening must read the
    // new state by itself.
    data.allComplete = true;
    data.mission = 12;
    Open();
    for (const auto* row : ShownView()->Rows()) EXPECT_TRUE(row->IsCompletedLook());
    // With no active row there is nothing to centre on, so the list rests at its top although it
    // is long enough to scroll.
    EXPECT_FLOAT_EQ(ShownView()->Parts().listContent->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(ShownView()->Parts().progressText->Text(), "10/10");
    EXPECT_FALSE(ShownView()->Parts().rewardBadge->ActiveSelf());  // the last mission pays 1 hint
    Close();
}

TEST_F(PopupTest, ALadderOfOneHasTheLoneDiamondAndNoConnector) {
    // One coin rather than one hint: the badge stays hidden because of the amount, not the kind of
    // reward. The only row is both first and last, so neither end cap fits it.
    data.missions = {Mission(5, CollectibleType::Coin, 1)};
    data.mission = 0;
    Open();
    const auto& parts = ShownView()->Rows().at(0)->Parts();
    EXPECT_EQ(parts.railImage->GetSprite(), Sprites::RailSingle());
    EXPECT_EQ(parts.railImage->GetType(), Engine::Image::Type::Simple);
    EXPECT_FALSE(parts.railConnectorImage->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ShownView()->Parts().rewardBadge->ActiveSelf());  // an amount of 1
}

TEST_F(PopupTest, TheTooltipShowsUntilTheFirstInfoTapAndBackClosesTheInfoFirst) {
    Open();
    EXPECT_TRUE(Layer()->IsTooltipShown());
    Layer()->Parts().info->OnClick.Invoke();
    Layer()->Parts().info->OnClick.Invoke();  // ignored while the info opens
    // Enough frames for the info popup to open fully before its state and the close button are
    // checked.
    driver.Step(30);
    EXPECT_TRUE(Lexaline::Core::PersistentDataService::GetData<bool>(Popup::INFO_SEEN_KEY));
    EXPECT_FALSE(Layer()->IsTooltipShown());
    ASSERT_NE(Info(), nullptr);
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEventInfo));
    // While the info is open the popup's own close button is off; it comes back once the info has
    // closed.
    EXPECT_FALSE(Layer()->Parts().close->ButtonEnabled());

    // Back reaches the topmost popup only. The first press takes the info and must leave the popup
    // standing, the second takes the popup.
    PressBack();
    driver.Step(30);
    EXPECT_EQ(Info(), nullptr);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEventInfo));
    ASSERT_NE(ShownView(), nullptr);
    EXPECT_TRUE(Layer()->Parts().close->ButtonEnabled());
    PressBack();
    driver.Step(30);
    EXPECT_EQ(ShownView(), nullptr);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEvent));

    // Not again, not even with a new popup context (as after a restart).
    Drop(popup);
    // The seen flag is kept in persistent data and not in the context, so the new controller finds
    // it set and shows no tooltip.
    Start();
    Open();
    EXPECT_FALSE(Layer()->IsTooltipShown());
}

// The info popup's letter tiles: at its opening every cell shows the title's letter for the current language, or the
// dot where the title leaves the cell free, and the frame shows the tiles in the art data's tile colour on the panel.
TEST_F(PopupTest, TheInfoPopupDrawsTheTitleAsLetterTiles) {
    using Lexaline::MainMenu::Background::Logo;
    Open();
    Layer()->Parts().info->OnClick.Invoke();
    driver.Step(60);
    ASSERT_NE(Info(), nullptr);
    ASSERT_EQ(Info()->Parts().logos.size(), 1u);
    Logo* logo = Info()->Parts().logos[0];
    // One string per row of the grid, which is then split into one entry per cell, with "."
    // marking a free one.
    const std::vector<std::string> rows = logo->GetNameParts();
    ASSERT_EQ(rows.size(), 3u);
    int letters = 0, dots = 0;
    for (int r = 0; r < 3; ++r) {
        const std::vector<std::string> characters = Logo::Characters(rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < 3; ++c) {
            const std::string at = "cell " + std::to_string(r) + "," + std::to_string(c);
            Engine::GameObject* cell = logo->GetGameObject()->FindChild("Cell" + std::to_string(r) + std::to_string(c));
            ASSERT_NE(cell, nullptr) << at;
            auto* label = cell->FindChild("Letter")->GetComponent<Engine::Text>();
            auto* dot = cell->FindChild("Dot")->GetComponent<Engine::Image>();
            // at() throws if a row has fewer than three entries, so a short row fails the test
            // instead of reading past the end.
            const std::string& expected = characters.at(static_cast<std::size_t>(c));
            // Letter and dot exclude each other: in each cell exactly one of the two is enabled.
            EXPECT_EQ(dot->Enabled(), expected == ".") << at;
            EXPECT_EQ(label->Enabled(), expected != ".") << at;
            if (expected == ".") {
                ++dots;
            } else {
                EXPECT_EQ(label->GetText(), expected) << at;
                ++letters;
            }
        }
    }
    // Eight letters and one dot fill the 3 x 3 grid. The colour check further down counts on the
    // free cell being the last one, Cell22.
    EXPECT_EQ(letters, 8);
    EXPECT_EQ(dots, 1);

    auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    // Draws the current state at once, without moving the clock; the frame has to be read after
    // this call.
    renderer.RenderNow();
    const Engine::Render::Surface& frame = renderer.Frame();
    // The colour drawn at a point of a rectangle given as fractions of it (from its bottom-left corner).
    const auto pixel = [&](Engine::GameObject* object, float fx, float fy) {
        const auto corners = Engine::RectTransform::Of(object)->GetWorldCorners();
        const Engine::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * fx,
                                    corners[0].y + (corners[2].y - corners[0].y) * fy, corners[0].z};
        const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(Engine::Camera::Main(), world);
        // Screen y counts up from the bottom while the frame's rows run from the top down: screen
        // y 0 is row height - 1.
        const int x = static_cast<int>(screen.x), y = frame.height - 1 - static_cast<int>(screen.y);
        // Four bytes per pixel, row by row. The factors are widened before multiplying, and the
        // fourth byte, alpha, is left out of the colour.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
        return Engine::Color{frame.rgba[i] / 255.0f, frame.rgba[i + 1] / 255.0f, frame.rgba[i + 2] / 255.0f, 1};
    };
    // Sum of the three channel differences, from 0 for equal colours to 3 for black against white.
    const auto distance = [](Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // Each tile stands out from the panel around the grid, and the free cell shows the theme's dot.
    Engine::GameObject* grid = logo->GetGameObject();
    // 15 % of the grid's width to the left of it, at half height: bare panel, clear of the tiles.
    const Engine::Color panel = pixel(grid, -0.15f, 0.5f);
    for (const char* name : {"Cell00", "Cell11", "Cell21"}) {
        // Sampled near the tile's left edge, since the middle may be covered by the letter.
        const Engine::Color tile = pixel(grid->FindChild(name), 0.15f, 0.5f);
        EXPECT_GT(distance(tile, panel), 0.6f) << name << " drawn as " << tile.r << "," << tile.g << "," << tile.b;
    }
    // The centre of the dot's own rectangle, so the dot's colour is read and not the tile around
    // it.
    const Engine::Color dot = pixel(grid->FindChild("Cell22")->FindChild("Dot"), 0.5f, 0.5f);
    const Engine::Color themeDot =
        Lexaline::Art::ArtData::Shipped().DotColors()[Lexaline::Art::ViewTypeData::GetViewType()];
    EXPECT_LT(distance(dot, themeDot), 0.1f) << dot.r << "," << dot.g << "," << dot.b;
}

TEST_F(PopupTest, ClosingThePopupWithTheInfoOpenClosesBoth) {
    Open();
    Layer()->Parts().info->OnClick.Invoke();
    driver.Step(5);
    // Both ways of closing are used in the same frame. The close button is looked up with a check
    // because the first click may already have removed its layer.
    Info()->Parts().tintButton->OnClick.Invoke();
    if (auto* infoLayer = Find<Popup::Info::SafeArea::View>("ProgressiveEventInfoSafeAreaView")) {
        infoLayer->CloseButton()->OnClick.Invoke();
    }
    driver.Step(30);
    EXPECT_EQ(Info(), nullptr);  // tint and close button in one frame: one close
    // Opening the info again shows that the double close left the controller ready for another
    // opening.
    Layer()->Parts().info->OnClick.Invoke();
    driver.Step(5);
    // The info is still open here, so closing the popup has to take the info with it and clear
    // both entries in OpenedPopups.
    Close();
    EXPECT_EQ(Info(), nullptr);
    EXPECT_EQ(ShownView(), nullptr);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEventInfo));
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEvent));
}

TEST_F(PopupTest, ChangesWhileOpenRebuildTheRowsAndACycleResetCloses) {
    data.active = false;
    Opener()->OpenPopup();
    driver.Step(2);
    EXPECT_EQ(ShownView(), nullptr) << "an inactive event opens nothing";
    data.active = true;
    Open();
    // The refused opening left nothing behind: the new view has filled its rows just once.
    ASSERT_EQ(ShownView()->EntryCount(), 1);
    data.mission = 3;
    data.progress = 1;
    // Setting the fields alone changes nothing on screen; the notice triggers the rebuild. No
    // frame passes before the checks, so the rows must be rebuilt within the call.
    data.RaiseProgressChanged();
    EXPECT_EQ(ShownView()->EntryCount(), 2);
    EXPECT_TRUE(ShownView()->Rows()[2]->IsCompletedLook());
    EXPECT_EQ(ShownView()->Parts().progressText->Text(), "1/10");
    data.RaiseCycleReset();
    // The reset closes the popup through its usual closing, which needs some frames before the
    // view is gone.
    driver.Step(30);
    EXPECT_EQ(ShownView(), nullptr);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEvent));
}

TEST_F(PopupTest, AHundredOpeningsLeaveNoTickListenerTweenOrRegistration) {
    // One opening and closing; every odd one also opens the info and closes the popup a single
    // frame later, while the info is still opening. A failed assert leaves only the lambda, so the
    // loops that call it go on.
    auto cycle = [this](int i) {
        Open();
        ASSERT_NE(ShownView(), nullptr);
        ASSERT_TRUE(ShownView()->IsFollowingTick());
        if (i % 2) {
            Layer()->Parts().info->OnClick.Invoke();
            driver.Step();
        }
        Close();
        ASSERT_EQ(ShownView(), nullptr);
    };
    // The home screen runs tweens of its own now and then: the fewest running over three seconds is the floor.
    auto quietTweenCount = [this] {
        int fewest = Engine::TweenEngine::Require().ActiveTweeners();
        for (int frame = 0; frame < 180; ++frame) {
            driver.Step();
            fewest = std::min(fewest, Engine::TweenEngine::Require().ActiveTweeners());
        }
        return fewest;
    };
    // Four rounds before the baseline cover both kinds of cycle and set the info-seen flag, so
    // one-time setup and the tooltip do not count as a difference.
    for (int i = 0; i < 4; ++i) cycle(i);
    const std::size_t ticks = Lexaline::Core::RoutineRunner::SecondTickListenerCount();
    const int tweens = quietTweenCount();
    for (int i = 0; i < 100; ++i) cycle(i);
    // Exact equality: even one listener left per opening would raise the count by 100.
    EXPECT_EQ(Lexaline::Core::RoutineRunner::SecondTickListenerCount(), ticks);
    EXPECT_EQ(quietTweenCount(), tweens);
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEvent));
    EXPECT_FALSE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEventInfo));
}

// The home screen's own rows over the real event service (the shipped weekday ladder), for a player past its unlock.
class EventHomeRowsTest : public HomeTesting::HomeTest {
protected:
    // The clock is set before the boot, so the real service starts at noon on Wednesday 6 March
    // 2024, with local time equal to UTC. The level is raised between two loads because the setter
    // is resolved from a live scene and the home screen has to be built again to take the new
    // level into account.
    EventHomeRowsTest() {
        driver.Clock().SetLocalOffset(Engine::TimeSpan(0));
        driver.Clock().SetUtcNow(Engine::DateTime(2024, 3, 6, 12, 0, 0).WithKind(Engine::DateTimeKind::Utc));
        BootToHome(2);
        Scene()->Resolve<Lexaline::Player::IPlayerLevelDataSetter>(nullptr, std::nullopt, true)->SetCurrentLevelIndex(6);
        LoadHome(10);  // again, now past the event's unlock
    }
    // Casts to the concrete class, so the tests run on the real service; another implementation
    // bound to the interface would give null.
    static Lexaline::ProgressiveEvent::Data* Event() {
        return dynamic_cast<Lexaline::ProgressiveEvent::Data*>(
            Scene()->Resolve<Lexaline::ProgressiveEvent::IProgressiveEventData>(nullptr, std::nullopt, true));
    }
    static Lexaline::ProgressiveEvent::Bar::View* BarView() {
        Engine::GameObject* object = Engine::GameObject::Find("ProgressiveEventBarView");
        return object ? object->GetComponent<Lexaline::ProgressiveEvent::Bar::View>() : nullptr;
    }
};

TEST_F(EventHomeRowsTest, ACompletedMissionRaisesTheCoinFigureAsItsIconFliesAndATapOpensThePopup) {
    ASSERT_TRUE(Event()->IsActive());
    ASSERT_NE(BarView(), nullptr);
    // Five seconds for the home screen to settle, so that `before` is not read while something is
    // still moving.
    driver.Step(300);
    HomeTesting::UI::CoinBar* coins = UiView()->GetCoinBar();
    ASSERT_NE(coins, nullptr);
    const int before = coins->DisplayedAmount();
    Event()->AdminCompleteCurrentMission();  // pays the first mission's 20 coins
    driver.Step(5);
    EXPECT_EQ(coins->DisplayedAmount(), before) << "held back until the bar shows the mission";
    // A fill from empty takes 1 s with the default timings and comes before the next mission is
    // shown. 125 frames since the completion, a little over 2 s, leave room for it and its start
    // delay.
    driver.Step(120);
    EXPECT_EQ(Event()->LastDisplayedMissionIndex(), 1);
    // The shown state is recorded first and the coin figure catches up after it, so the bar gets
    // another two seconds to reach the full amount.
    driver.Step(120);
    EXPECT_EQ(coins->DisplayedAmount(), before + 20);

    Click(BarView()->Parts().barButton->GetGameObject());
    driver.Step(10);
    EXPECT_NE(Engine::GameObject::Find("ProgressiveEventPopupView"), nullptr);
    EXPECT_TRUE(OpenedPopups::IsPopupOpened(PopupNames::ProgressiveEvent));
}

// Pictures of the bar and the popup, drawn by the frame renderer, for the documentation. Runs only when
// LEXALINE_EVENT_PICTURES names a folder to write them to.
TEST_F(EventHomeRowsTest, PicturesOfTheBarAndThePopup) {
    const char* folder = std::getenv("LEXALINE_EVENT_PICTURES");
    // An unset and an empty variable both skip the test, before the event is touched or a file is
    // written.
    if (!folder || !*folder) GTEST_SKIP() << "set LEXALINE_EVENT_PICTURES to a folder";
    Event()->AdminAddProgress(4);
    driver.Step(120);
    auto& renderer = Engine::Render::FrameRenderer::Of(driver.GetPlayer());
    // Draws the present state and writes it as a PNG. A failed write is reported with its error
    // text but does not stop the remaining pictures.
    auto write = [&](const std::string& name) {
        renderer.RenderNow();
        const Engine::Render::Surface& frame = renderer.Frame();
        std::string error;
        EXPECT_TRUE(Engine::WritePng(std::string(folder) + "/" + name, frame.width, frame.height, frame.rgba.data(), error))
            << error;
    };
    write("progressive-event-bar.png");
    Click(BarView()->Parts().barButton->GetGameObject());
    // A second and a half lets the opening animation end, so the picture shows the popup at rest.
    driver.Step(90);
    write("progressive-event-popup.png");
    // The safe-area layer exists only while the popup is open, so the click and the wait above
    // have to come first.
    Engine::GameObject::Find("ProgressiveEventPopupSafeAreaView")
        ->GetComponent<Popup::SafeArea::View>()
        ->Parts()
        .info->OnClick.Invoke();
    driver.Step(90);
    write("progressive-event-info.png");
}

}  // namespace
