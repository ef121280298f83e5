// libFuzzer entry for reading level sets: the SDK's JSON reader into the level records, the check of every level and
// the answers of the levels that play.

#include <cstdio>
#include <cstdlib>

#include "fuzz/LevelSetFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string failure = LevelSetFuzz::CheckLevelSetInput(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
