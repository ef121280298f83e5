// The level-set fuzz target's properties over the checked-in corpus (reading never fails; the levels that play have
// sane sizes, pieces and opened pieces).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/LevelSetFuzzCheck.h"
#include "tests/game_shell/ShellFixture.h"
#include "tests/support/CorpusReplay.h"

namespace {

class LevelSetCorpusTest : public ShellTesting::ShellTest {};

TEST_F(LevelSetCorpusTest, EveryCorpusInputKeepsTheReadingProperties) {
    const auto dir = std::filesystem::path(LEXALINE_SOURCE_DIR) / "fuzz/corpus/level_set";
    EXPECT_GE(TestSupport::ReplayCorpus(dir, [](std::string_view input) {
                  return LevelSetFuzz::CheckLevelSetInput(reinterpret_cast<const std::uint8_t*>(input.data()),
                                                          input.size());
              }),
              10);
}

}  // namespace
