#pragma once
// Turns a help-centre article body (HTML) into a flat list of components: header, text, link, image, line break.
// The body is first cleaned (attributes of em/strong/span/p dropped, strong/em mapped to b/i, paragraphs ended by
// line breaks), then read with the lenient HtmlDocument, whose nodes are walked in document order. Texts that the
// previous component already shows (a link's label, a bold word, a list item's text) are not added twice; list
// items get the bullets "  - " (or "      - " inside a nested list) and end with a line break.
//
// Component texts are rich text in which the only tags are the "<b>", "</b>", "<i>" and "</i>" the handler wrote:
// every other "<" (a decoded "&lt;", or a tag of the source that is neither bold nor italic) is written as "<"
// followed by a zero-width space, so that no article text can set a size or colour, or fake a link, in the block
// it is shown in. Characters outside the basic plane (emoji) are removed. Any input is accepted.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Faq/HtmlTree.h"

namespace Kovrin::Tamber::Support::Faq {

enum class HtmlComponentType : int { HEADER = 0, TEXT = 1, LINK = 2, IMAGE = 3, LINEBREAK = 4 };
enum class HtmlAttributeType : int { HEADER = 0 };

struct HtmlComponent {
    HtmlComponentType type = HtmlComponentType::TEXT;
    std::string text;
    std::string link;
    std::map<HtmlAttributeType, std::string> attributes;
};

// "<" followed by a zero-width space: shown as "<" and never read as a tag.
inline constexpr std::string_view kEscapedLess = "<\xE2\x80\x8B";

class HelpCenterHtmlHandler {
public:
    // `isInternalLink` decides whether a link's label gets the " (extlink) " suffix (none: every link is outside).
    explicit HelpCenterHtmlHandler(std::function<bool(std::string_view)> isInternalLink = {},
                                   std::string embeddedVideoText = "Media")
        : _isInternalLink(std::move(isInternalLink)), _embeddedVideoText(std::move(embeddedVideoText)) {}

    void SetEmbeddedVideoText(std::string text) { _embeddedVideoText = std::move(text); }

    std::vector<HtmlComponent> ParseHtml(std::string_view html);

    static std::string ClearHtmlText(std::string_view text);
    // The body as it is handed to the reader.
    static std::string PrepareHtml(std::string_view html);
    static bool PreviousTextIsSameLinkText(std::string_view last, std::string_view text);
    static bool PreviousTextContains(std::string_view last, std::string_view text, std::string_view tag);

private:
    void VisitText(const HtmlNode& node);
    void VisitElement(const HtmlNode& node);
    void Emphasis(const HtmlNode& node, std::string_view open, std::string_view close, bool bold);
    void ListItem(const HtmlNode& item);
    void ListEmphasis(const HtmlNode& node, std::string_view open, std::string_view close);
    void Header(const HtmlNode& node, std::string prefix, std::string tag);

    void AddText(std::string_view raw);
    void AddCleanText(std::string text);
    void AddLink(const std::string& cleanLabel, std::string url);
    void AddHeader(std::string cleanText, std::string tag);
    void AddLineBreak();
    void AddImage(const HtmlNode& node);
    std::string LinkLabel(const std::string& cleanText, std::string_view url) const;

    std::function<bool(std::string_view)> _isInternalLink;
    std::string _embeddedVideoText;
    std::string _lastText;
    std::vector<HtmlComponent> _components;
    const HtmlDocument* _htmlDoc = nullptr;
    int _line = 0;
};

}  // namespace Kovrin::Tamber::Support::Faq
