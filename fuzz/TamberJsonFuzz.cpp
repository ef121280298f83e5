// libFuzzer entry for the JSON reader and the writer's round trip. Built a second time with
// TAMBER_JSON_FUZZ_CHECKS=JsonFuzz::All (fuzz_tamber_json_records) for everything built on the reader's tree: the
// pretty and compact text forms, version comparison and the typed converter.

#include <cstdio>
#include <cstdlib>

#include "fuzz/JsonFuzzCheck.h"

#ifndef TAMBER_JSON_FUZZ_CHECKS
#define TAMBER_JSON_FUZZ_CHECKS JsonFuzz::ReadingOnly
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string failure = JsonFuzz::CheckJsonInput(data, size, TAMBER_JSON_FUZZ_CHECKS);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
