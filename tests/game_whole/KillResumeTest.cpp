// A level played in a child process killed with SIGKILL at random moments: after each restart the board shows the
// pieces of the last completed drop or of the one before, never a mix (the session program's --kill-test; a few kills
// here, several hundred in bench/startup).

#include <gtest/gtest.h>

#include <string>

#include "tests/game_whole/RunProgram.h"
#include "tests/support/TestDriver.h"

namespace {

TEST(KillResume, ARestartAfterAHardKillShowsTheLastDropOrTheOneBefore) {
    Engine::Testing::TempDir dir;
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 timeout 240 '") + WHOLE_SESSION_PROGRAM +
                                "' --kill-test 3 --data-dir '" + dir.String() + "'";
    const auto [ok, output] = WholeSession::RunProgram(command);
    EXPECT_TRUE(ok) << output;
    EXPECT_NE(output.find("kills 3: "), std::string::npos) << output;
    EXPECT_NE(output.find("wrong 0"), std::string::npos) << output;
}

}  // namespace
