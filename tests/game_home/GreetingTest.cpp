// The home greeting: the first-match rule table (board, streak, day and time-of-day milestones with their stored
// flags and run flags), the keep-playing fallback naming the level, the language change, and no greeting while the
// first-run language selection is open.

#include <set>
#include <string>
#include <vector>

#include "Tamber/Tools/Localization.h"
#include "_Game/GlobalSignals/Communication/CommunicationSignals.h"
#include "_Game/GlobalSignals/Setting/SettingSignals.h"
#include "_Game/MainMenu/Communication/Communication.h"
#include "tests/game_home/HomeFixture.h"

namespace {

using namespace HomeTesting;
using namespace Lexaline;
namespace Comm = MainMenu::Communication;
using Kovrin::Tamber::Tools::Language;
using Kovrin::Tamber::Tools::Localization;

// The set answers whether a flag exists, while the list keeps the order and the repeats. A flag
// written twice would look the same as one written once in the set alone.
class MemoryFlags : public Comm::IGreetingFlags {
public:
    bool Has(const std::string& key) const override { return stored.contains(key); }
    void Write(const std::string& key) override {
        stored.insert(key);
        writes.push_back(key);
    }
    std::set<std::string> stored;
    std::vector<std::string> writes;
};

std::string Stem(const Comm::KeyPair& keys) {
    // The prefix has 14 characters and the suffix 6, so "lexaline_comm_noon_title", 24 long, gives
    // the 4 characters "noon". The key must have both parts: nothing is checked, and substr throws
    // for a key shorter than the prefix.
    const std::string prefix = "lexaline_comm_", suffix = "_title";
    return keys.first.substr(prefix.size(), keys.first.size() - prefix.size() - suffix.size());
}

// The greetings of successive visits of one run with the same facts.
std::vector<std::string> Visits(const Comm::GreetingFacts& facts, int count, MemoryFlags& flags) {
    // One state stands for one run of the app and is new in each call, whereas flags come from the
    // caller and live on. So two calls with the same flags are two runs of the same installation.
    Comm::CommunicationProcessState state;
    std::vector<std::string> stems;
    for (int i = 0; i < count; ++i) stems.push_back(Stem(Comm::EvaluateGreeting(facts, flags, state)));
    return stems;
}

Comm::GreetingFacts Later(int hour = 12) {
    Comm::GreetingFacts facts;
    // Level 30 stays clear of the rules for levels 1 and 2, which would hide the milestones under
    // test.
    facts.level = 30;
    facts.hour = hour;
    return facts;
}

TEST(GreetingRulesTest, MilestonesComeInRuleOrderOncePerInstallationOrRunThenTheTimeOfDay) {
    MemoryFlags flags;
    Comm::GreetingFacts days = Later();
    // 400 days satisfies all four day rules at once. Each visit takes the first one whose flag is
    // not stored, from the longest down, and the fifth visit finds them all used and falls back to
    // the hour.
    days.daysSinceFirstOpen = 400;
    EXPECT_EQ(Visits(days, 5, flags),
              (std::vector<std::string>{"1_year", "100_days", "30_days", "7_days", "noon"}));
    EXPECT_EQ(flags.writes, (std::vector<std::string>{"1_year_message_shown", "100_days_message_shown",
                                                      "30_days_message_shown", "7_days_message_shown"}));

    MemoryFlags none;
    Comm::GreetingFacts streak = Later();
    streak.streak = 12;
    // A streak of 12 reaches the steps 10, 5 and 3, each greeted once. The streak of 4 below
    // reaches only 3, and is greeted again although this call already did so, because it is a new
    // run.
    EXPECT_EQ(Visits(streak, 4, none), (std::vector<std::string>{"streak_10", "streak_5", "streak_3", "noon"}));
    streak.streak = 4;
    EXPECT_EQ(Visits(streak, 2, none), (std::vector<std::string>{"streak_3", "noon"}));
    EXPECT_TRUE(none.writes.empty());  // streaks are remembered for the run only

    Comm::GreetingFacts sunday = Later(10);
    sunday.sunday = true;
    EXPECT_EQ(Visits(sunday, 2, none), (std::vector<std::string>{"sunday", "morning"}));
}

TEST(GreetingRulesTest, BoardMilestonesNeedTheBoardThenTheEntryFlagAndTheWin) {
    MemoryFlags flags;
    Comm::GreetingFacts nine = Later();
    nine.board9x9 = true;
    // This visit leaves the 9x9 entry flag in flags, and the longer sequence below depends on it.
    EXPECT_EQ(Visits(nine, 2, flags), (std::vector<std::string>{"first_9x9_enter", "noon"}));
    nine.first9x9Completed = true;
    nine.board9x9 = false;
    // The copy carries the finished 9x9 board along. Its completion is therefore greeted first,
    // and the 12x12 entry has to come before the 12x12 completion, which needs the flag that entry
    // writes.
    Comm::GreetingFacts twelve = nine;
    twelve.board12x12 = true;
    twelve.first12x12Completed = true;
    EXPECT_EQ(Visits(twelve, 4, flags),
              (std::vector<std::string>{"first_9x9_complete", "first_12x12_enter", "first_12x12_complete", "noon"}));

    // A completion without the entry flag is not greeted.
    MemoryFlags fresh;
    // The facts are the same finished 9x9 board, but these flags lack the entry, so the only
    // greeting left is the time of day.
    EXPECT_EQ(Visits(nine, 1, fresh), (std::vector<std::string>{"noon"}));

    // Levels 1 and 2 come first; level 1 writes its flag every time.
    Comm::GreetingFacts first = nine;
    first.level = 1;
    // The stored flag does not stop this rule: it gives level_2 on both visits and writes again.
    // On the home screen, though, a second visit in the same run shows the keep-playing text, as
    // the fixture test below checks.
    EXPECT_EQ(Visits(first, 2, fresh), (std::vector<std::string>{"level_2", "level_2"}));
    EXPECT_EQ(fresh.writes, (std::vector<std::string>{"level_2_message_shown", "level_2_message_shown"}));
    first.level = 2;
    EXPECT_EQ(Visits(first, 1, fresh), (std::vector<std::string>{"continue_from_level"}));
}

TEST(GreetingRulesTest, TheHourGivesThePartOfTheDay) {
    // The cases sit on both sides of each change: morning is 6 to 11, noon 12 to 16, evening 17 to
    // 20, and night runs from 21 over midnight to 5.
    const std::vector<std::pair<int, std::string>> cases{{5, "night"},    {6, "morning"},  {11, "morning"},
                                                         {12, "noon"},    {16, "noon"},    {17, "evening"},
                                                         {20, "evening"}, {21, "night"},   {0, "night"}};
    for (const auto& [hour, stem] : cases) EXPECT_EQ(Stem(Comm::TimeOfDayGreeting(hour)), stem) << hour;
}

class GreetingTest : public HomeTest {
protected:
    // The state belongs to the process, not to the fixture. Resetting it both before and after
    // keeps greetings already shown from leaking into this test or the next.
    GreetingTest() { Comm::CommunicationProcessState::ResetForTesting(); }
    ~GreetingTest() override {
        Comm::CommunicationProcessState::ResetForTesting();
    }
    // Gives null when there is no greeting object or it has no view, and the tests use that null
    // to check that no greeting was built.
    static Comm::View* GreetingView() {
        Engine::GameObject* object = Engine::GameObject::Find("CommunicationView");
        return object ? object->GetComponent<Comm::View>() : nullptr;
    }
    static void UseTexts(const std::string& keepPlaying) {
        // The tables are set whole, and a greeting already on screen keeps its old text until it
        // reads them again.
        Localization::SetTables(Localization::Tables{
            {Language::English,
             {{"lexaline_comm_level_2_title", "Welcome back"},
              {"lexaline_comm_keep_playing_title", "Keep playing"},
              {Comm::KEY_KEEP_PLAYING_SUBTITLE, keepPlaying}}}});
    }
};

TEST_F(GreetingTest, LevelOneGreetsOnceARunThenKeepsPlayingWithTheLevelAndALanguageChangeRereads) {
    UseTexts("Level <number> awaits (<number>)");
    BootToHome();  // a new player: level 1
    ASSERT_NE(GreetingView(), nullptr);
    EXPECT_EQ(GreetingView()->Title()->Text(), "Welcome back");
    // Coming back without a reset is a second visit in the same run. The level 1 greeting has been
    // used, so the fallback appears, with both <number> marks replaced by the level.
    LoadHome();
    EXPECT_EQ(GreetingView()->Title()->Text(), "Keep playing");
    EXPECT_EQ(GreetingView()->Subtitle()->Text(), "Level 1 awaits (1)");
    EXPECT_TRUE(log.Contains("Communication View - Showing text: False | lexaline_comm_level_2_title|"));

    UseTexts("Niveau <number>");
    // The new wording is already in the tables; this signal makes the view reread its current keys
    // and fill in the level again.
    Send(GlobalSignals::Setting::LanguageChanged{});
    EXPECT_EQ(GreetingView()->Subtitle()->Text(), "Niveau 1");

    // The admin test texts show without changing the current keys: a language change brings the greeting back.
    Send(GlobalSignals::Communication::TestCommunicationText("lexaline_comm_level_2_title", "unknown_key"));
    EXPECT_EQ(GreetingView()->Title()->Text(), "Welcome back");
    EXPECT_EQ(GreetingView()->Subtitle()->Text(), "%@");
    Send(GlobalSignals::Setting::LanguageChanged{});
    EXPECT_EQ(GreetingView()->Title()->Text(), "Keep playing");
}

TEST_F(GreetingTest, WhileTheLanguageSelectionIsOpenThereIsNoGreetingAndNothingIsFollowed) {
    // Set before the boot, since the selector has to be open already when the home screen would
    // build its greeting.
    Localization::SystemLanguage = Language::Japanese;  // no offered language matches: the selector opens by itself
    BootToHome(2);
    EXPECT_EQ(GreetingView(), nullptr);
    // With no greeting built, the signal must neither fail nor bring one into being.
    Send(GlobalSignals::Setting::LanguageChanged{});  // reaches nothing of the greeting
    EXPECT_EQ(GreetingView(), nullptr);
}

TEST_F(GreetingTest, AGreetingBuiltUnderACoverStaysHiddenUntilTheInterfaceComesBack) {
    BootToProject();
    Kovrin::Tamber::Core::UserData::SetProgress(2);
    // Only the address matters here: it names the cover, and ShowUi has to be given the same one
    // as HideUi to lift it.
    int cover = 0;
    Core::SceneController::LoadMainMenu();
    // Comes before any frame is stepped, so the menu and its greeting are built while the cover is
    // already in place.
    Core::MainMenuAnimationGate::HideUi(&cover);
    driver.Step(60);
    // The view exists after 60 frames but is still fully transparent, so time alone does not
    // reveal it.
    EXPECT_EQ(GreetingView()->TitleAlpha(), 0);
    Core::MainMenuAnimationGate::ShowUi(&cover);
    GlobalSignals::MainMenu::ShowMainMenuUi show;
    show.Duration = 0.3f;
    // The cover is lifted first and the signal with its 0.3 s duration follows; the title is then
    // checked at full alpha after 30 more frames.
    Send(show);
    driver.Step(30);
    EXPECT_EQ(GreetingView()->TitleAlpha(), 1);
}

}  // namespace
