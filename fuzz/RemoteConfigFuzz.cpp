// libFuzzer entry for the remote configuration's readers: value sets, condition expressions and variant texts.

#include <cstdio>
#include <cstdlib>

#include "fuzz/RemoteConfigFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = RemoteConfigFuzz::CheckRemoteConfigInput(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
