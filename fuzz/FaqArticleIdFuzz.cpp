// libFuzzer entry for the FAQ link reading: the input is a link's URL. Properties: GetArticleId never fails, gives 0
// for a URL without "articles" (any case) and never a negative id; the scheme read is lower case, made only of
// letters, digits, "+", "-" and "."; the internal test never fails.

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "Tamber/Faq/HelpCenterLinkHandler.h"
#include "fuzz/FuzzEntry.h"

LEXALINE_FUZZ_ENTRY(url) {
    using Kovrin::Tamber::Support::Faq::HelpCenterLinkHandler;
    std::string upper(url);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::int64_t id = HelpCenterLinkHandler::GetArticleId(url);
    if (upper.find("ARTICLES") == std::string::npos && id != 0) Fail("an id without articles");
    if (id < 0) Fail("a negative id");
    for (const char c : HelpCenterLinkHandler::SchemeOf(url)) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::islower(u) || std::isdigit(u) || c == '+' || c == '-' || c == '.')) Fail("a scheme character");
    }
    HelpCenterLinkHandler links;
    links.Init("https://help.example.com", nullptr);
    (void)links.IsInternalLink(url);
}
