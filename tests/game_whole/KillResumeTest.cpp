// A level played in a child process killed with SIGKILL at random moments: after each restart every piece is where
// the last completed drop or the one before left it, never a mix (the session program's --kill-test; a few kills
// here, several hundred per deck type in bench/startup). Level 24's deck has a free cell under every deck type, and
// the play moves a piece into it first. The drops here are 0.6 s apart: on a busy machine a save can take longer
// than the 0.2 s gap of the benchmark, and the restart then shows the placement of two drops before.

#include <gtest/gtest.h>

#include <string>

#include "tests/game_whole/RunProgram.h"
#include "tests/support/TestDriver.h"

namespace {

TEST(KillResume, ARestartAfterAHardKillShowsTheLastDropOrTheOneBefore) {
    const struct {
        const char* level;
        const char* deck;
        const char* kills;
    } runs[] = {{"9", "1", "2"}, {"24", "1", "2"}, {"24", "3", "1"}, {"24", "4", "1"}};
    for (const auto& run : runs) {
        Engine::Testing::TempDir dir;
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 timeout 240 '") + WHOLE_SESSION_PROGRAM +
                                    "' --kill-test " + run.kills + " --level " + run.level + " --deck " + run.deck +
                                    " --drop-gap 600 --data-dir '" + dir.String() + "'";
        const auto [ok, output] = WholeSession::RunProgram(command);
        EXPECT_TRUE(ok) << output;
        EXPECT_NE(output.find(std::string("kills ") + run.kills + ": "), std::string::npos) << output;
        EXPECT_NE(output.find("wrong 0"), std::string::npos) << output;
    }
}

}  // namespace
