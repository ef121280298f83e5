// libFuzzer entry for the FAQ translation table reader: the input is the table's text, read for a locale the
// table may not have. Properties: the only failure is FaqLocalizationError; after a successful read every key is
// found and a locale is chosen; unescaping a cell never lengthens it.

#include <cstdint>
#include <string>
#include <string_view>

#include "Tamber/Faq/FaqLocalizationHandler.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(input) {
    using Kovrin::Tamber::Support::Faq::FaqLocalizationError;
    using Kovrin::Tamber::Support::Faq::FaqLocalizationHandler;
    const std::string text(input);
    for (const char* locale : {"", "de", "en-us"}) {
        FaqLocalizationHandler handler(text);
        handler.Locale = locale;
        try {
            handler.ReadData("tr", false);
        } catch (const FaqLocalizationError&) {
            continue;
        }
        if (handler.Locale.empty()) Fail("no locale chosen");
        for (const auto& [key, value] : handler.translationObjects) {
            if (&handler.Translate(key) != &value) Fail("a key read is not found");
        }
    }
    if (FaqLocalizationHandler::GetRidOfCommaEscapers(text).size() > text.size()) Fail("unescaping lengthened a cell");
}
