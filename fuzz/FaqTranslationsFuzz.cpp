// libFuzzer entry for the FAQ translation table reader: the input is the table's text, read for a locale the
// table may not have. Properties: the only failure is FaqLocalizationError; after a successful read every key is
// found and a locale is chosen; unescaping a cell never lengthens it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Tamber/Faq/FaqLocalizationHandler.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kovrin::Tamber::Support::Faq::FaqLocalizationError;
    using Kovrin::Tamber::Support::Faq::FaqLocalizationHandler;
    const std::string text(reinterpret_cast<const char*>(data), size);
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
    return 0;
}
