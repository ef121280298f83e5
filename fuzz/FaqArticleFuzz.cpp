// libFuzzer entry for the FAQ article path: the input is an article body, read by the HTML handler and joined into
// blocks by the renderer. Properties: no body makes either fail; every "<" of a block opens one of the tags the
// renderer writes itself (b, i, a link with a numeric id below the cap, their closings) or is escaped; the link
// handler never holds more ids than its cap; no block holds a character outside the basic plane.

#include <cstdint>
#include <string>
#include <string_view>

#include "Tamber/Faq/FaqHelpCenterArticleRenderer.h"
#include "Tamber/Faq/HelpCenterHtmlHandler.h"
#include "Tamber/Faq/HelpCenterLinkHandler.h"
#include "fuzz/FuzzEntry.h"

namespace {

using namespace Kovrin::Tamber::Support::Faq;

[[noreturn]] void Fail(const char* what, const std::string& block) { ::Fail(std::string(what) + ": " + block); }

// The length of the renderer's own tag at `at`, or 0.
std::size_t OwnTagAt(std::string_view text, std::size_t at) {
    for (std::string_view tag : {"<b>", "</b>", "<i>", "</i>", "</a>"}) {
        if (text.substr(at, tag.size()) == tag) return tag.size();
    }
    if (text.substr(at, kEscapedLess.size()) == kEscapedLess) return kEscapedLess.size();
    constexpr std::string_view kLink = "<a href=";
    if (text.substr(at, kLink.size()) != kLink) return 0;
    std::size_t i = at + kLink.size();
    std::size_t id = 0;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - digits < 4) id = id * 10 + static_cast<std::size_t>(text[i++] - '0');
    if (i == digits || i >= text.size() || text[i] != '>' || id >= HelpCenterLinkHandler::kMaxLinks) return 0;
    return i + 1 - at;
}

}  // namespace

LEXALINE_FUZZ_ENTRY(body) {
    HelpCenterLinkHandler links;
    links.Init("https://help.example.com", nullptr);
    HelpCenterHtmlHandler html([&](std::string_view url) { return links.IsInternalLink(url); }, "Video");
    FaqHelpCenterArticleRenderer renderer(html, links);
    for (const std::string& block : renderer.RenderArticle(body)) {
        if (block.empty()) Fail("an empty block", block);
        for (std::size_t i = 0; i < block.size(); ++i) {
            if ((static_cast<unsigned char>(block[i]) & 0xF8) == 0xF0) Fail("a character outside the basic plane", block);
            if (block[i] == '<' && OwnTagAt(block, i) == 0) Fail("a tag the renderer did not write", block);
        }
    }
    if (links.LinkCount() > HelpCenterLinkHandler::kMaxLinks) Fail("more link ids than the cap", "");
}
