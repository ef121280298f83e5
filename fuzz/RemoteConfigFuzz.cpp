// libFuzzer entry for the remote configuration's readers: value sets, condition expressions and variant texts.


#include "fuzz/RemoteConfigFuzzCheck.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(input) {
    const std::string failure = RemoteConfigFuzz::CheckRemoteConfigInput(data, size);
    if (!failure.empty()) Fail(failure);
}
