// The remote-configuration fuzz target's properties over the checked-in corpus (the readers never fail; value sets
// read back as written).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/RemoteConfigFuzzCheck.h"
#include "tests/support/CorpusReplay.h"

namespace {

TEST(RemoteConfigCorpusTest, EveryCorpusInputKeepsTheReadingProperties) {
    const auto dir = std::filesystem::path(LEXALINE_SOURCE_DIR) / "fuzz/corpus/remote_config";
    EXPECT_GE(TestSupport::ReplayCorpus(dir, [](std::string_view input) {
                  return RemoteConfigFuzz::CheckRemoteConfigInput(reinterpret_cast<const std::uint8_t*>(input.data()),
                                                                  input.size());
              }),
              10);
}

}  // namespace
