// The level-set fuzz target's properties over the checked-in corpus (reading never fails; the levels that play have
// sane sizes, pieces and opened pieces).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/LevelSetFuzzCheck.h"
#include "tests/game_shell/ShellFixture.h"

namespace {

class LevelSetCorpusTest : public ShellTesting::ShellTest {};

TEST_F(LevelSetCorpusTest, EveryCorpusInputKeepsTheReadingProperties) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(LEXALINE_SOURCE_DIR) / "tests/game_catalogue/corpus";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        EXPECT_EQ(LevelSetFuzz::CheckLevelSetInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                  "")
            << entry.path();
        ++files;
    }
    EXPECT_GE(files, 10);
}

}  // namespace
