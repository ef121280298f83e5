// The admin gesture over scripted pointer traces, matched by the running listener frame by frame.

#include <string>
#include <vector>

#include "Tamber/SuperUser/AdminGesture.h"
#include "tests/tamber_superuser/SuperUserFixture.h"

namespace {

using namespace SuperUserTesting;
using Kovrin::Tamber::Admin::AdminGestureMatcher;

// Cell centres of the keypad: "1" top left, "7" bottom left, "9" bottom right.
constexpr float Left = 1.0f / 6, Right = 5.0f / 6, Top = 5.0f / 6, Bottom = 1.0f / 6;

class GestureTest : public SuperUserTest {};

// Runs each row as its own start of the SDK: the key is set as the remote admin key, the trace is
// played, then three results are compared. The three are separate on purpose. The blocked row with
// key and cross ends with active false but verbose true, so blocking stops activation and not the
// verbose switch.
TEST_F(GestureTest, TracesActivateSwitchVerboseOnAndStopListeningAsTheKeyAndTheCrossSuffixAreDrawn) {
    struct Case {
        const char* name;
        std::string key;
        // Stores the blocking flag ahead of Init, so the run begins as one that was blocked
        // earlier.
        bool blocked;
        std::vector<Touch> trace;
        bool active;
        bool verbose;
        bool listening;
    };
    // The outside-release row, traced for "17": the stroke presses in "1" but releases at top
    // right, which resets. The tap on "7" then fails as a first press, and the clean "1", "7" that
    // follows activates.
    const std::vector<Case> cases = {
        {"tap in the digit's cell activates on its release", "7", false, Tap(Left, Bottom), true, false, true},
        {"the press alone does not", "7", false, {{true, Left, Bottom}}, false, false, true},
        {"a cross after the key switches verbose on and ends listening", "7", false,
         Join({Tap(Left, Bottom), Cross()}), true, true, false},
        {"a tap in another cell does nothing", "7", false, Tap(Right, Bottom), false, false, true},
        // "1" then "7": after "1" a second press on "1" fails condition 2 and is not tested again against condition
        // 0, so the following "7" does not complete the key.
        {"a failed press resets without being tested against the first condition", "17", false,
         Join({Tap(Left, Top), Tap(Left, Top), Tap(Left, Bottom)}), false, false, true},
        {"the same key drawn cleanly", "17", false, Join({Tap(Left, Top), Tap(Left, Bottom)}), true, false, true},
        {"a release outside resets and waits for a press", "17", false,
         Join({Stroke(Left, Top, Right, Top), Tap(Left, Bottom), Tap(Left, Top), Tap(Left, Bottom)}), true, false,
         true},
        {"a minus stroke", "-", false, Stroke(0.25f, 0.5f, 0.75f, 0.5f), true, false, true},
        {"a press exactly on the vertical middle line fails", "-", false, Stroke(0.5f, 0.3f, 0.75f, 0.3f), false,
         false, true},
        {"a release exactly on the vertical middle line fails", "-", false, Stroke(0.25f, 0.3f, 0.5f, 0.3f), false,
         false, true},
        {"a plus on the horizontal middle line fails", "+", false,
         Join({Stroke(0.3f, 0.5f, 0.3f, 0.2f), Stroke(0.2f, 0.3f, 0.8f, 0.3f)}), false, false, true},
        {"a plus", "+", false, Join({Stroke(0.3f, 0.8f, 0.3f, 0.2f), Stroke(0.2f, 0.3f, 0.8f, 0.3f)}), true, false,
         true},
        {"blocked: the key does nothing", "7", true, Tap(Left, Bottom), false, false, true},
        {"blocked: the key and the cross still switch verbose on", "7", true, Join({Tap(Left, Bottom), Cross()}),
         false, true, false},
        {"the locked key starts no listener", "kfthvjih", false, Join({Tap(Left, Bottom), Cross()}), false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Stored values outlive Restart, so a digest, verbose switch or blocking flag from the
        // previous row would decide this one unless the domain is emptied.
        Sdk::PersistentData::DeleteDomain(SuperUser::PD_DOMAIN);
        if (c.blocked) Sdk::PersistentData::Set(SuperUser::FULLY_BLOCKED, std::string("true"), SuperUser::PD_DOMAIN);
        driver.PointerUp({0, 0});  // no button held from the case before
        driver.Step();
        // The key has to be in place before Init, which decides from it whether to listen; the
        // last row expects no listener at all.
        SetRemote(SuperUser::ADMIN_KEY, c.key);
        SuperUser::Init();
        driver.Step();  // the listener waits a frame before its first check
        Play(c.trace);
        EXPECT_EQ(SuperUser::IsActive(), c.active);
        EXPECT_EQ(Stored(SuperUser::VERBOSE_MODE), c.verbose);
        EXPECT_EQ(SuperUser::IsListening(), c.listening);
        if (c.verbose) {
            EXPECT_EQ(Sdk::Log::Level(), Sdk::LogLevel::Verbose);
        }
    }
}

// Conditions come in press and release pairs. "7" needs one pair and the cross suffix two, 2 + 4 =
// 6. In the second sum the last 4 is again the suffix, after the four characters of the key.
TEST_F(GestureTest, AOneDigitKeyGivesSixConditionsAndTheMatcherCountsTheSuffixApart) {
    EXPECT_EQ(AdminGestureMatcher::BuildConditions("7").size(), 6u);
    EXPECT_EQ(AdminGestureMatcher::BuildConditions("x!-=").size(), 4u + 4 + 2 + 4 + 4);
    AdminGestureMatcher matcher("7");
    EXPECT_EQ(matcher.Press({Left, Bottom}), AdminGestureMatcher::Outcome::Continue);
    EXPECT_EQ(matcher.Release({Left, Bottom}), AdminGestureMatcher::Outcome::Activate);
    // Conditions 0 and 1 were the key's. Position 2 is the first condition of the suffix, so the
    // matcher goes on after Activate and waits for the press that starts the cross.
    EXPECT_EQ(matcher.Position(), 2u);
    EXPECT_TRUE(matcher.ExpectsPress());
}

TEST_F(GestureTest, ActivationStoresTheDigestOfTheKeyAndCallsEveryListenerEvenWhenOneFails) {
    // The cross drawn below belongs to this key and is not the verbose suffix; activation comes
    // once it is complete.
    SetRemote(SuperUser::ADMIN_KEY, "7x");
    int calls = 0;
    // Registered ahead of the counting listener: with calls in that order, an exception that
    // escaped the round would leave the count at 0.
    SuperUser::AddAdminActivatedListener(Kovrin::Tamber::Tools::Listener<>::Function::Lambda(
        [] { throw std::runtime_error("broken panel"); }, "Broken"));
    SuperUser::AddAdminActivatedListener(
        Kovrin::Tamber::Tools::Listener<>::Function::Lambda([&] { ++calls; }, "Counted"));
    SuperUser::Init();
    driver.Step();
    Play(Join({Tap(Left, Bottom), Cross()}));
    EXPECT_TRUE(SuperUser::IsActive());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Sdk::PersistentData::Get<std::string>(SuperUser::CODE, "", SuperUser::PD_DOMAIN),
              "0411ebb4bcb283356742262af07b12ea0777d38d0923518165046f54dfd80391");  // SHA-256 of "7x"
    EXPECT_FALSE(log.Contains("7x")) << "the key is never logged";
}

}  // namespace
