#pragma once
// Replays a fuzz target's checked-in corpus in the regular test suite: every regular file of the folder is read whole
// and handed to the target's check, which answers "" when the reader kept its properties and a description of the
// broken one otherwise. A failing input is named in the test log by its path. Returns how many inputs were replayed,
// so a test can insist that the corpus is really there.
//
//   EXPECT_GE(ReplayCorpus(dir, [](std::string_view input) { return CheckMyReader(input); }), 10);

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace TestSupport {

inline int ReplayCorpus(const std::filesystem::path& dir, const std::function<std::string(std::string_view)>& check) {
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
    if (!std::filesystem::is_directory(dir)) return 0;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        EXPECT_EQ(check(buffer.str()), "") << entry.path();
        ++files;
    }
    return files;
}

}  // namespace TestSupport
