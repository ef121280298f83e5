// The game's utilities: its log line, the two text functions, the safe-area insets in reference units with the
// top-inset cap, and lifting an element out of its safe-area rectangle.

#include <string>
#include <vector>

#include "Engine/Core/Exceptions.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/Shell/Boot.h"
#include "_Game/Utilities/MyLog.h"
#include "_Game/Utilities/SafeAreaInfo.h"
#include "_Game/Utilities/SafeAreaLimiter.h"
#include "_Game/Utilities/StringUtility.h"
#include "_Game/Utilities/UIUtility.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

using namespace Lexaline::Utilities;
using UtilitiesTest = ShellTesting::ShellTest;

// Only the info line gets the colour tag; a warning and an error keep their text and are told
// apart by their entry type.
TEST_F(UtilitiesTest, TheGameLogMarksItsInfoLinesOnly) {
    MyLog::Log("x");
    MyLog::LogWarning("careful");
    MyLog::LogError("broken");
    const std::vector<Engine::LogEntry> entries = log.Entries();
    // An assertion rather than an expectation, because the lines below index three entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].type, Engine::LogType::Info);
    EXPECT_EQ(entries[0].text, "<color=aqua>x</color>");
    EXPECT_EQ(entries[1].type, Engine::LogType::Warning);
    EXPECT_EQ(entries[1].text, "careful");
    EXPECT_EQ(entries[2].type, Engine::LogType::Error);
    EXPECT_EQ(entries[2].text, "broken");
}

TEST_F(UtilitiesTest, LevelPluralizationAppliesToACountOfOneOnly) {
    struct Case {
        const char* text;
        int count;
        const char* expected;
    };
    // With a count of 1 every "levels" in the text loses its s, not just the first. The match is
    // case-sensitive, so "Levels" stays, and a count of 0 keeps the plural like 2 does. The number
    // inside the text plays no part: "5 levels left" changes with count 1.
    const Case cases[] = {
        {"5 levels left", 1, "5 level left"},
        {"levels and levels", 1, "level and level"},
        {"5 levels left", 2, "5 levels left"},
        {"5 levels left", 0, "5 levels left"},
        {"Levels", 1, "Levels"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtility::ApplyLevelPluralization(c.text, c.count), c.expected) << c.text << " / " << c.count;
    }
}

TEST_F(UtilitiesTest, TextsAreCutIntoPiecesOfAtMostTheGivenLength) {
    // Measures bytes, which equal UTF-16 units here only because the texts passed to it are plain
    // ASCII; the accented and emoji cases compare whole pieces instead.
    auto lengths = [](const std::vector<std::string>& pieces) {
        std::vector<std::size_t> out;
        for (const auto& p : pieces) out.push_back(p.size());
        return out;
    };
    const std::string notation(250, '7');
    // Full pieces come first and the rest last: 250 = 100 + 100 + 50.
    EXPECT_EQ(lengths(StringUtility::DivideStringIntoPartitions(notation, 100)),
              (std::vector<std::size_t>{100, 100, 50}));
    // An exact multiple leaves no empty piece at the end.
    EXPECT_EQ(lengths(StringUtility::DivideStringIntoPartitions(std::string(200, 'x'), 100)),
              (std::vector<std::size_t>{100, 100}));
    // An empty text gives no pieces at all, not one empty piece.
    EXPECT_TRUE(StringUtility::DivideStringIntoPartitions("", 100).empty());
    EXPECT_EQ(StringUtility::DivideStringIntoPartitions("abc", 1), (std::vector<std::string>{"a", "b", "c"}));
    // Lengths count UTF-16 units: "é" is one unit (two bytes), "😀" two units (four bytes) and is never cut in half.
    EXPECT_EQ(StringUtility::DivideStringIntoPartitions("\u00e9\u00e9\u00e9", 2),
              (std::vector<std::string>{"\u00e9\u00e9", "\u00e9"}));
    // With a limit of 2, "a" leaves room for one unit but the emoji needs two, so the first piece
    // ends early at one unit. The emoji then fills a piece alone and "b" starts the third.
    EXPECT_EQ(StringUtility::DivideStringIntoPartitions("a\U0001F600b", 2),
              (std::vector<std::string>{"a", "\U0001F600", "b"}));
    // A piece length of 0 could never use up the text, so it is refused with an exception.
    EXPECT_THROW(StringUtility::DivideStringIntoPartitions("abc", 0), Engine::ArgumentOutOfRangeException);
}

TEST_F(UtilitiesTest, SafeAreaInsetsAreInReferenceUnits) {
    struct Case {
        Engine::Vector2Int screen;
        Engine::Rect safeArea;
        float top, bottom, left, right;
    };
    // Pixels are divided by the smaller of width / 375 and height / 812. In the first case the top
    // inset is 2436 - (102 + 2202) = 132 pixels, 132 / 3 = 44, and the bottom one 102 / 3 = 34. In
    // the third the height decides, 1920 / 812 = 2.364532 against 1080 / 375 = 2.88; the top loses
    // 1920 - 1850 = 70 pixels and the right side 1080 - (40 + 1000) = 40.
    const Case cases[] = {
        // A tall phone: scale 3 (1125 / 375), the safe area from y = 102 to 2304.
        {{1125, 2436}, {0, 102, 1125, 2202}, 44, 34, 0, 0},
        // A wide tablet: the height limits the scale (2048 / 812).
        {{1536, 2048}, {0, 0, 1536, 2048}, 0, 0, 0, 0},
        {{1080, 1920}, {40, 0, 1000, 1850}, 70 / 2.3645320f, 0, 40 / 2.3645320f, 40 / 2.3645320f},
        // No screen yet: no insets rather than infinite ones.
        {{0, 0}, {0, 0, 0, 0}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The insets are static fields, so each case must overwrite all four; a value left from
        // the case before would show up in the checks below.
        SafeAreaInfo::Initialize(c.screen, c.safeArea);
        EXPECT_NEAR(SafeAreaInfo::TopPush, c.top, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(SafeAreaInfo::BottomPush, c.bottom, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(SafeAreaInfo::LeftPush, c.left, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(SafeAreaInfo::RightPush, c.right, 1e-3) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UtilitiesTest, TheInsetsAreTakenFromTheDeviceAfterTheFirstSceneLoads) {
    // The screen and its safe area are set before the boot, since the insets are read during it
    // and not again.
    driver.SetScreen(1125, 2436);
    Engine::Screen::SetSafeArea({0, 102, 1125, 2202});
    Lexaline::Shell::RegisterBoot(driver.GetPlayer());
    driver.Boot();
    EXPECT_FLOAT_EQ(SafeAreaInfo::TopPush, 44);
    EXPECT_FLOAT_EQ(SafeAreaInfo::BottomPush, 34);
    // Not updated afterwards.
    Engine::Screen::SetSafeArea({0, 0, 1125, 2436});
    // The safe area now covers the whole screen, so a fresh reading would give 0; 44 after this
    // frame shows the boot's value was kept.
    driver.Step();
    EXPECT_FLOAT_EQ(SafeAreaInfo::TopPush, 44);
}

// Implementing the interface is not enough to be limited: the answer counts too, so the cases use
// this type with both true and false.
class LimitedController : public ISafeAreaTopLimited {
public:
    explicit LimitedController(bool limited) : _limited(limited) {}
    bool IsTopPushLimited() const override { return _limited; }

private:
    bool _limited;
};
// Lacks the limiting interface. The virtual destructor makes the type polymorphic, which a
// dynamic_cast from it to another interface requires.
class PlainController {
public:
    virtual ~PlainController() = default;
};

TEST_F(UtilitiesTest, OnlyLimitedScreensGiveBackTheTopInsetBeyondTheCap) {
    driver.Boot();
    struct Case {
        const char* what;
        float topPush;
        bool limitedController;
        bool limitedAnswer;
        float expectedShift;
    };
    // The cap is 35 units and the shift is what exceeds it: 44 - 35 = 9. At 35 or below nothing is
    // given back, so the shift never turns negative.
    const Case cases[] = {
        {"limited, tall notch", 44, true, true, 9},
        {"limited, exactly the cap", 35, true, true, 0},
        {"limited, small notch", 20, true, true, 0},
        {"answers false", 44, true, false, 0},
        {"not limited", 44, false, false, 0},
    };
    for (const Case& c : cases) {
        SafeAreaInfo::TopPush = c.topPush;
        Engine::RectTransform* view = Engine::RectTransform::Create("View");
        // Stretched to the parent with different offsets at the bottom and top, so a change to
        // just one edge would be noticed.
        view->SetAnchors({0, 0}, {1, 1});
        view->SetOffsetMin({0, 10});
        view->SetOffsetMax({0, -20});
        if (c.limitedController) {
            LimitedController controller(c.limitedAnswer);
            SafeAreaLimiter::TryApplyTopLimit(&controller, view);
        } else {
            PlainController controller;
            SafeAreaLimiter::TryApplyTopLimit(&controller, view);
        }
        // Both offsets grow by the same amount, so the view moves up without changing its height:
        // for a shift of 9, 10 becomes 19 and -20 becomes -11.
        EXPECT_FLOAT_EQ(view->OffsetMin().y, 10 + c.expectedShift) << c.what;
        EXPECT_FLOAT_EQ(view->OffsetMax().y, -20 + c.expectedShift) << c.what;
    }
    // A view without a layout rectangle, or none at all, is left alone.
    class Marker : public Engine::Component {};
    SafeAreaInfo::TopPush = 44;
    // The same inset and answer that gave a shift of 9 above, so only the missing rectangle can
    // stop the limiter here.
    LimitedController controller(true);
    Engine::GameObject* plain = Engine::GameObject::Create("Plain");
    SafeAreaLimiter::TryApplyTopLimit(&controller, plain->AddComponent<Marker>());
    SafeAreaLimiter::TryApplyTopLimit(&controller, static_cast<Engine::Component*>(nullptr));
    // The limiter must not add a rectangle to an object that had none.
    EXPECT_EQ(Engine::RectTransform::Of(plain), nullptr);
}

TEST_F(UtilitiesTest, AnElementEscapesThreeLevelsUpKeepingItsPlaceOnScreen) {
    driver.Boot();
    // screen > popup root > safe area > content > badge
    Engine::RectTransform* screen = Engine::RectTransform::Create("Screen");
    screen->SetSizeDelta({375, 812});
    Engine::RectTransform* popupRoot = Engine::RectTransform::Create("PopupRoot", screen);
    // Created before the safe area, so it holds index 0 under the popup root until the badge
    // arrives.
    Engine::RectTransform* sibling = Engine::RectTransform::Create("Sibling", popupRoot);
    Engine::RectTransform* safeArea = Engine::RectTransform::Create("SafeArea", popupRoot);
    // The safe area, the content and the badge each have an offset of their own, so changing the
    // parent without correcting the local position would visibly move the badge.
    safeArea->SetAnchoredPosition({0, -22});
    Engine::RectTransform* content = Engine::RectTransform::Create("Content", safeArea);
    content->SetAnchoredPosition({10, 5});
    Engine::RectTransform* badge = Engine::RectTransform::Create("Badge", content);
    badge->SetAnchoredPosition({30, 40});
    // Taken in world space before the move, as the local position is expected to change with the
    // parent.
    const Engine::Vector3 before = badge->Position();

    UIUtility::EscapeFromSafeArea(badge);
    EXPECT_EQ(badge->ParentRect(), popupRoot);
    // The badge goes in as the first child, not the last, which pushes the sibling from index 0 to
    // 1.
    EXPECT_EQ(badge->SiblingIndex(), 0u);
    EXPECT_EQ(sibling->SiblingIndex(), 1u);
    const Engine::Vector3 after = badge->Position();
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);

    // With fewer than two ancestors there is nowhere to go.
    UIUtility::EscapeFromSafeArea(popupRoot);
    EXPECT_EQ(popupRoot->ParentRect(), screen);
    UIUtility::EscapeFromSafeArea(nullptr);
}

}  // namespace
