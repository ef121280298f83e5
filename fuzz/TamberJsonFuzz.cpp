// libFuzzer entry for the JSON reader, the writer's round trip and the typed converter.

#include <cstdio>
#include <cstdlib>

#include "fuzz/JsonFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string failure = JsonFuzz::CheckJsonInput(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
