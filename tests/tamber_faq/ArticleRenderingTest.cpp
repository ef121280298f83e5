// Article bodies through the HTML handler and the renderer, as the blocks the article view shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Graphics/TextLayout.h"
#include "Tamber/Faq/FaqHelpCenterArticleRenderer.h"
#include "Tamber/Faq/HelpCenterHtmlHandler.h"
#include "Tamber/Faq/HelpCenterLinkHandler.h"
#include "Tamber/Faq/HtmlTree.h"

namespace {

using namespace Kovrin::Tamber::Support::Faq;

// Links on this host count as internal. The golden cases use the same address, so changing one
// without the other turns InternalLink into an external link.
constexpr const char* kService = "https://help.example.com";

// The renderer is built from html and links, and members are constructed in the order of
// declaration, so it must stay last. The lambda captures this, so a copied Panel would go on
// asking the links of the original.
struct Panel {
    HelpCenterLinkHandler links;
    HelpCenterHtmlHandler html{[this](std::string_view url) { return links.IsInternalLink(url); }, "Video"};
    FaqHelpCenterArticleRenderer renderer{html, links};
    // The lambda looks at links only when it is called, so the handler built earlier still sees
    // the service address given here.
    Panel() { links.Init(kService, nullptr); }
};

struct Golden {
    const char* name;
    const char* body;
    std::vector<std::string> blocks;
};

// Gives the expected form of text that merely looks like a tag: a zero-width space (U+200B)
// follows every '<', so the rich text parser finds no tag name there. The character is invisible
// on screen, and '>' is left alone.
std::string Zws(std::string text) {
    std::string out;
    for (char c : text) {
        out.push_back(c);
        if (c == '<') out += "\xE2\x80\x8B";
    }
    return out;
}

class GoldenTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenTest, RendersTheExpectedBlocks) {
    Panel panel;
    EXPECT_EQ(panel.renderer.RenderArticle(GetParam().body), GetParam().blocks);
}

// Each row pairs a body with its blocks. The rows also fix some edge cases: a body with nothing
// but images gives no blocks, removing an emoji leaves the spaces on both sides of it, and an
// external link gets a suffix inside its label while an internal one does not. The name of a row
// becomes part of the test name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Articles, GoldenTest,
    ::testing::Values(
        Golden{"TwoParagraphs", "<p>First one.</p><p>Second one.</p>", {"First one.", "Second one."}},
        Golden{"TextThenBold", "<p>Press the <b>word</b></p>", {"Press the <b>word</b>"}},
        Golden{"StrongWithAttributes", "<p><strong class=x>Note</strong></p>", {"<b>Note</b>"}},
        Golden{"SmallHeadersArePlain", "<h5>Five</h5><br><h6>Six</h6>", {"Five", "Six"}},
        Golden{"TwoItemList", "<ul><li>One</li><li>Two</li></ul>", {"  - One", "  - Two"}},
        Golden{"EmbeddedVideo", "<iframe src=\"//host/v\"></iframe>", {"<a href=0>Video (extlink) </a>"}},
        Golden{"InternalLink", "<a href=\"https://help.example.com/hc/en-us/articles/42-Coins\">Coins</a>",
               {"<a href=0>Coins</a>"}},
        Golden{"ExternalLink", "<a href=\"https://other.example.org/page\">Elsewhere</a>",
               {"<a href=0>Elsewhere (extlink) </a>"}},
        Golden{"OnlyImages", "<img src=\"a.png\" alt=\"a\"><img src=\"b.png\">", {}},
        Golden{"EmojiRemoved", "<p>Win \xF0\x9F\x98\x80 big</p>", {"Win  big"}},
        Golden{"EntityTagShownAsText", "<p>&lt;size=99&gt;Huge</p>", {Zws("<size=99>Huge")}},
        Golden{"EntityLinkShownAsText", "<p>&lt;a href=7&gt;x&lt;/a&gt;</p>", {Zws("<a href=7>x</a>")}},
        // A source tag that is neither bold nor italic is escaped in the bold markup; its texts follow on their own.
        Golden{"ForeignTagInBold", "<p><b>a<size=99>b</size></b></p>",
               {"<b>a" + Zws("<size=99>b</size>") + "</b>ab"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArticleRenderingTest, DecodedEntitiesNeverBecomeRichTextTags) {
    Panel panel;
    // The entities are decoded only after the HTML has been parsed, so they arrive as text
    // containing '<' and not as elements. That text must not turn into markup in the second
    // parser, the one for rich text.
    const auto blocks = panel.renderer.RenderArticle("<p>&lt;size=99&gt;&lt;color=#ff0000&gt;Red&lt;/color&gt;</p>");
    ASSERT_EQ(blocks.size(), 1u);
    // 14 is the base size. If the size or colour tag came alive, a span would report 99 or carry a
    // colour, and the loop below would catch it.
    const auto spans = Engine::ParseRichText(blocks[0], Engine::FontStyle::Normal, 14, true);
    std::string shown;
    for (const auto& span : spans) {
        EXPECT_EQ(span.size, 14);
        EXPECT_FALSE(span.color.has_value());
        shown += span.text;
    }
    // The joined spans must give back the whole literal text, which shows that the parser did not
    // swallow any part as a tag.
    EXPECT_EQ(shown, Zws("<size=99><color=#ff0000>Red</color>"));
}

TEST(ArticleRenderingTest, FiveHundredLinksRenderWithCappedIds) {
    Panel panel;
    std::string body = "<p>";
    for (int i = 0; i < 500; ++i) body += "<a href=\"https://x.example.org/" + std::to_string(i) + "\">L" + std::to_string(i) + "</a> ";
    body += "</p>";
    const auto blocks = panel.renderer.RenderArticle(body);
    ASSERT_EQ(blocks.size(), 1u);
    // Ids run from 0, so the last registered link is 255. L256 and later keep their label and
    // suffix but lose the link tag, as the checks on 256 and L499 show.
    EXPECT_EQ(panel.links.LinkCount(), HelpCenterLinkHandler::kMaxLinks);
    EXPECT_NE(blocks[0].find("<a href=255>L255 (extlink) </a>"), std::string::npos);
    EXPECT_EQ(blocks[0].find("<a href=256>"), std::string::npos);
    EXPECT_NE(blocks[0].find("L499 (extlink) "), std::string::npos);
    // The next article numbers its links from 0 again.
    EXPECT_EQ(panel.renderer.RenderArticle("<a href=\"https://x.example.org/\">Again</a>"),
              std::vector<std::string>{"<a href=0>Again (extlink) </a>"});
    EXPECT_EQ(panel.links.LinkCount(), 1u);
}

TEST(HtmlHandlerTest, BoldAfterTextGivesTwoTextComponents) {
    HelpCenterHtmlHandler handler;
    const auto components = handler.ParseHtml("Press the <b>word</b>");
    ASSERT_EQ(components.size(), 2u);
    // The space at the end of the first component must be kept: the renderer joins both components
    // into one block, and trimming here would glue the words together.
    EXPECT_EQ(components[0].text, "Press the ");
    EXPECT_EQ(components[1].text, "<b>word</b>");
}

TEST(HtmlHandlerTest, HeadersKeepTheirTagAndNestedListsGetTheDeepBullet) {
    HelpCenterHtmlHandler handler;
    const auto headers = handler.ParseHtml("<h2>Title</h2>");
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].type, HtmlComponentType::HEADER);
    EXPECT_EQ(headers[0].text, "Title");
    // The text no longer contains the tag, so the header's level survives only in this attribute.
    EXPECT_EQ(headers[0].attributes.at(HtmlAttributeType::HEADER), "h2");

    Panel panel;
    // The inner item becomes a block of its own after its parent, and depth shows only in the
    // indentation: two spaces at the top level, six below it.
    EXPECT_EQ(panel.renderer.RenderArticle("<ul><li>Top<ul><li>Deep</li></ul></li></ul>"),
              (std::vector<std::string>{"  - Top", "      - Deep"}));
}

TEST(HtmlHandlerTest, ClearHtmlTextTable) {
    // Covers what happens to text on its own: entities are decoded, strong and em become b and i,
    // other tags vanish but leave their content, and a decoded '<' receives the zero-width space.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"a &amp; b&nbsp;c", "a & b c"},
        {"<strong>s</strong><em>e</em>", "<b>s</b><i>e</i>"},
        {"<span>x</span>", "x"},
        {"1 &lt; 2 &gt; 0", Zws("1 < 2 > 0")},
        {"\xF0\x9F\x8E\x89party", "party"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HelpCenterHtmlHandler::ClearHtmlText(in), out) << in;
}

TEST(HtmlTreeTest, KeepsWhitespaceTextPositionsAndNeverReparents) {
    // Malformed on purpose: </i> and </span> close nothing that is open, and neither div nor p is
    // ever closed.
    const auto doc = HtmlDocument::Parse("<div>\n <b>x</i>y</b></span><p>z");
    const auto nodes = doc.Descendants();
    // The stray </i> creates no node, but it splits the text, so x and y are two nodes.
    ASSERT_EQ(nodes.size(), 7u);  // div, "\n ", b, "x", "y", p, "z"
    EXPECT_TRUE(nodes[0]->NameIs("DIV"));
    EXPECT_EQ(nodes[1]->text, "\n ");
    EXPECT_EQ(nodes[2]->line, 2);
    // Lines count from 1 and positions from 0: the b follows one space on the second line.
    EXPECT_EQ(nodes[2]->linePosition, 1);
    // Inner HTML is the source as written, stray closing tag included, whereas InnerText below
    // joins only the text nodes.
    EXPECT_EQ(doc.InnerHtml(*nodes[2]), "x</i>y");
    EXPECT_EQ(nodes[4]->parent, nodes[2]);
    EXPECT_EQ(nodes[5]->parent, nodes[0]);  // still inside the unclosed div
    EXPECT_EQ(nodes[0]->InnerText(), "\n xyz");
}

TEST(HtmlTreeTest, AttributesInEveryFormAndStrayBrackets) {
    // A '<' followed by a space is plain text, the comment leaves no node, and the tag cut off at
    // the end of the input is kept as text.
    const auto doc = HtmlDocument::Parse("a < b <img SRC='s.png' alt=\"A b\" hidden data-x=1/><!-- c --> <x");
    const auto nodes = doc.Descendants();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->text, "a < b ");
    ASSERT_EQ(nodes[1]->attributes.size(), 4u);
    // Attribute names keep the case of the source, so a lookup has to ignore case by itself.
    // Element names are compared that way by NameIs.
    EXPECT_EQ(nodes[1]->attributes[0], (std::pair<std::string, std::string>{"SRC", "s.png"}));
    EXPECT_EQ(nodes[1]->attributes[1].second, "A b");
    EXPECT_EQ(nodes[1]->attributes[2].second, "");
    // The value without quotes ends before the closing slash, giving 1 and not 1/.
    EXPECT_EQ(nodes[1]->attributes[3].second, "1");
    EXPECT_EQ(nodes[2]->text, " <x");
}

}  // namespace
