/*
 * Checks that clearing the preference store removes what the keep list does not cover and leaves
 * kept entries with their value and kind. Each store works on a directory of its own, filled with
 * 34 entries of which 12 are to stay. One test counts what a full clear removes, one inspects the
 * keep list itself, and one kills a child process partway through a clear and reads back the file
 * it left. That last test hands over between processes with two pipes, so its saves, signals and
 * waits must stay in their order.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "Tamber/AdminPanels/ClearPreferences.h"

namespace {

using namespace Kovrin::Tamber::Admin;

class ClearPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and neighbouring tests out of one
        // another's directory.
        _dir = std::filesystem::temp_directory_path() /
               ("lexaline_clear_prefs_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so leftovers of an earlier run that never reached TearDown are
        // deleted first; a missing directory is no error here.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    // Kept entries of each kind, the six per-format figures, a subscription, and entries to remove.
    void Fill(Engine::PrefsStore& prefs) {
        prefs.SetString("DUZ.UserId", "user-1");
        prefs.SetInt("DUZ.SessionCount", 7);
        prefs.SetFloat("DUZ.TotalMoneySpent", 4.5f);
        prefs.SetInt("DUZ.ImpressionCount.Banner", 11);
        prefs.SetInt("DUZ.ImpressionCount.Inter", 12);
        prefs.SetInt("DUZ.ImpressionCount.Rewarded", 13);
        prefs.SetFloat("DUZ.AdRevenue.Banner", 0.25f);
        prefs.SetFloat("DUZ.AdRevenue.Inter", 0.5f);
        prefs.SetFloat("DUZ.AdRevenue.Rewarded", 0.75f);
        // This list decides which id entries stay: gold and silver are named in it, bronze below
        // is not, so bronze goes although its key has the same shape.
        prefs.SetString("DUZ.Subscriptions", "gold,silver");
        prefs.SetString("DUZ.Subscription.Id.gold", "g-1");
        prefs.SetString("DUZ.Subscription.Id.silver", "s-1");
        for (int i = 0; i < 20; ++i) prefs.SetInt("Game.Entry." + std::to_string(i), i);
        prefs.SetString("DUZ.Subscription.Id.bronze", "not listed");
        prefs.SetInt("DUZ.ImpressionCount.0", 1);  // the numbered names nothing writes are not kept
    }

    static void ExpectKept(const Engine::PrefsStore& prefs) {
        EXPECT_EQ(prefs.GetString("DUZ.UserId"), "user-1");
        EXPECT_EQ(prefs.GetInt("DUZ.SessionCount"), 7);
        // Asking for a string gives the fallback "text", which shows that the entry was not
        // rewritten as the string "7".
        EXPECT_EQ(prefs.GetString("DUZ.SessionCount", "text"), "text");  // still an integer entry
        EXPECT_EQ(prefs.GetFloat("DUZ.TotalMoneySpent"), 4.5f);
        EXPECT_EQ(prefs.GetInt("DUZ.ImpressionCount.Banner"), 11);
        EXPECT_EQ(prefs.GetInt("DUZ.ImpressionCount.Inter"), 12);
        EXPECT_EQ(prefs.GetInt("DUZ.ImpressionCount.Rewarded"), 13);
        EXPECT_EQ(prefs.GetFloat("DUZ.AdRevenue.Banner"), 0.25f);
        EXPECT_EQ(prefs.GetFloat("DUZ.AdRevenue.Inter"), 0.5f);
        EXPECT_EQ(prefs.GetFloat("DUZ.AdRevenue.Rewarded"), 0.75f);
        EXPECT_EQ(prefs.GetString("DUZ.Subscription.Id.gold"), "g-1");
        EXPECT_EQ(prefs.GetString("DUZ.Subscription.Id.silver"), "s-1");
    }

    std::filesystem::path _dir;
};

TEST_F(ClearPreferencesTest, KeepsTheListedEntriesWithTheirKindsAndRemovesEverythingElse) {
    Engine::PrefsStore prefs(_dir.string());
    Fill(prefs);
    // 20 game entries, the bronze id and the numbered impression count make 22; with the 12 kept
    // ones they add up to the 34 written by Fill.
    EXPECT_EQ(ClearPreferencesExceptKept(prefs), 22u);
    ExpectKept(prefs);
    EXPECT_FALSE(prefs.HasKey("Game.Entry.3"));
    EXPECT_FALSE(prefs.HasKey("DUZ.Subscription.Id.bronze"));
    EXPECT_FALSE(prefs.HasKey("DUZ.ImpressionCount.0"));
    EXPECT_EQ(prefs.Keys().size(), 12u);
}

TEST_F(ClearPreferencesTest, TheKeepListHoldsEachKeyOnceWithTheRealFigureNames) {
    std::set<std::string> seen;
    // insert() reports false for a key already seen, so a duplicate fails with its own name in the
    // message.
    for (const KeptPref& entry : PreferenceKeepList()) EXPECT_TRUE(seen.insert(entry.key).second) << entry.key;
    EXPECT_EQ(PreferenceKeepList().size(), 121u);  // 115 SDK entries and the six per-format figures
    for (const char* key : {"DUZ.ImpressionCount.Banner", "DUZ.AdRevenue.Rewarded", "DUZ.SessionLength.6",
                            "DUZ.AvgSessionStart.0", "DUZ.SuperUser.ButtonPosition", "DUZ.TCF.ShowCount"})
        EXPECT_TRUE(seen.count(key)) << key;
}

// A child process clears a saved store, saving after each deletion, and is killed in the middle: the file left
// behind still holds every kept entry.
TEST_F(ClearPreferencesTest, AProcessKilledDuringTheClearLeavesEveryKeptEntry) {
    {
        // The inner scope ends this store before the fork, so the child starts from the saved
        // file.
        Engine::PrefsStore prefs(_dir.string());
        Fill(prefs);
        ASSERT_TRUE(prefs.Save());
    }
    // The child writes to `ready` after its fifth saved deletion, then waits on `release`. Nothing
    // is ever written to `release`, and the parent keeps its write end open until the child is
    // dead; closing it sooner would end the child's read and let the clear run on.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        Engine::PrefsStore prefs(_dir.string());
        int deletions = 0;
        ClearPreferencesExceptKept(prefs, [&] {
            // Saving comes before the count and the signal, so the file already lacks five entries
            // when the parent hears of it.
            prefs.Save();
            if (++deletions == 5) {
                char byte = 1;
                (void)!::write(ready[1], &byte, 1);
                (void)!::read(release[0], &byte, 1);  // blocks until the parent kills this process
            }
        });
        ::_exit(3);  // not reached when killed
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    // The parent has closed its own write end, so a child that dies early makes this read return 0
    // and fail instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting makes sure the child is gone before its file is opened below.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ::close(ready[0]);
    ::close(release[1]);

    Engine::PrefsStore left(_dir.string());
    ExpectKept(left);
    EXPECT_EQ(left.Keys().size(), 12u + 22u - 5u);  // five removed before the kill
}

}  // namespace
