// libFuzzer entry for reading level sets: the SDK's JSON reader into the level records, the check of every level and
// the answers of the levels that play.


#include "fuzz/LevelSetFuzzCheck.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(input) {
    const std::string failure = LevelSetFuzz::CheckLevelSetInput(data, size);
    if (!failure.empty()) Fail(failure);
}
