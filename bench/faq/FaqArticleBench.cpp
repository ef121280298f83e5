// A help-centre article of about 100 KB with 500 links, read by the HTML handler and joined into rich-text blocks
// by the renderer, as the FAQ article page does it when the article arrives.
#include <benchmark/benchmark.h>

#include <string>

#include "Tamber/Faq/FaqHelpCenterArticleRenderer.h"
#include "Tamber/Faq/HelpCenterHtmlHandler.h"
#include "Tamber/Faq/HelpCenterLinkHandler.h"

namespace {

using namespace Kovrin::Tamber::Support::Faq;

// Builds one synthetic article in memory and times how long the renderer takes to turn it into
// blocks. The text is made once, before the timed loop, so only RenderArticle and the reading of
// its result are measured. The HTML handler asks the link handler about addresses through a
// callback, and the renderer is given both objects.
std::string LargeArticle() {
    std::string body;
    // The size ends the loop, not a paragraph count, so the body finishes at or just past 102400
    // bytes.
    for (int i = 0; body.size() < 100 * 1024; ++i) {
        const std::string n = std::to_string(i);
        body += "<p>Paragraph " + n + " explains how the <strong class=\"note\">coins</strong> and the <em>hints</em> work; ";
        if (i < 500) {
            // Even paragraphs link to the host given to Init below and odd ones to another host,
            // so both kinds of address occur.
            body += (i % 2 == 0 ? "<a href=\"https://help.example.com/hc/en-us/articles/" + n + "-Topic\">see topic " + n + "</a>"
                                : "<a href=\"https://www.example.org/page/" + n + "\">read more " + n + "</a>");
        }
        body += " &amp; more text &nbsp;that fills the line.</p>\n";
        if (i % 10 == 0) body += "<ul>\n<li>First point " + n + "</li>\n<li>Second point</li>\n</ul>\n<h2>Section " + n + "</h2>\n";
    }
    return body;
}

void BM_ParseAndRenderArticle(benchmark::State& state) {
    const std::string body = LargeArticle();
    HelpCenterLinkHandler links;
    links.Init("https://help.example.com", nullptr);
    // The lambda holds links by reference, so links must be declared before html and outlive it.
    HelpCenterHtmlHandler html([&](std::string_view url) { return links.IsInternalLink(url); }, "Video");
    FaqHelpCenterArticleRenderer renderer(html, links);
    std::size_t blocks = 0;
    for (auto _ : state) {
        blocks = renderer.RenderArticle(body).size();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["bytes"] = static_cast<double>(body.size());
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["links"] = static_cast<double>(links.LinkCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(BM_ParseAndRenderArticle)->Unit(benchmark::kMillisecond);

}  // namespace
