// libFuzzer entry for the JSON reader and the writer's round trip. Built a second time with
// TAMBER_JSON_FUZZ_CHECKS=JsonFuzz::All (fuzz_tamber_json_records) for everything built on the reader's tree: the
// pretty and compact text forms, version comparison and the typed converter.


#include "fuzz/JsonFuzzCheck.h"
#include "fuzz/FuzzEntry.h"

#ifndef TAMBER_JSON_FUZZ_CHECKS
#define TAMBER_JSON_FUZZ_CHECKS JsonFuzz::ReadingOnly
#endif

LEXALINE_FUZZ_ENTRY(input) {
    const std::string failure = JsonFuzz::CheckJsonInput(data, size, TAMBER_JSON_FUZZ_CHECKS);
    if (!failure.empty()) Fail(failure);
}
