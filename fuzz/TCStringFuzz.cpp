// libFuzzer entry for the TC string reader. Properties: no text makes it fail or read out of bounds; a field reads
// only when the decoded core segment holds all of its bits, and then equals the bits themselves; a text with further
// segments reads as its core segment alone.

#include <cstdint>
#include <string>
#include <string_view>

#include "Tamber/Privacy/TCStringParser.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(text) {
    using Kovrin::Tamber::Privacy::TCStringParser;
    const std::optional<std::vector<bool>> bits = TCStringParser::GetBitArray(text);
    const std::optional<std::int64_t> cmpId = TCStringParser::GetCMPId(text);
    const std::optional<Engine::DateTime> updated = TCStringParser::GetTCStringLastUpdateTime(text);
    const std::size_t count = bits ? bits->size() : 0;
    if (cmpId.has_value() != (bits && count >= 90)) Fail("the CMP id reads without its bits, or not with them");
    if (updated.has_value() != (bits && count >= 78)) Fail("the update time reads without its bits, or not with them");
    if (cmpId) {
        std::int64_t expected = 0;
        for (std::size_t i = 78; i < 90; ++i) expected = expected * 2 + ((*bits)[i] ? 1 : 0);
        if (*cmpId != expected) Fail("the CMP id differs from its bits");
    }
    const std::string core(text.substr(0, text.find('.')));
    if (TCStringParser::GetCMPId(core) != cmpId) Fail("a further segment changed the CMP id");
}
