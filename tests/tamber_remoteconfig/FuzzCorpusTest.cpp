// The remote-configuration fuzz target's properties over the checked-in corpus (the readers never fail; value sets
// read back as written).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/RemoteConfigFuzzCheck.h"

namespace {

TEST(RemoteConfigCorpusTest, EveryCorpusInputKeepsTheReadingProperties) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(LEXALINE_SOURCE_DIR) / "tests/tamber_remoteconfig/corpus";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        EXPECT_EQ(RemoteConfigFuzz::CheckRemoteConfigInput(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                           text.size()),
                  "")
            << entry.path();
        ++files;
    }
    EXPECT_GE(files, 10);
}

}  // namespace
