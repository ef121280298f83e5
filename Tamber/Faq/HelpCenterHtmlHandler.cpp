/*
 * Turns the HTML of a help article into a flat list of text, link, header, image and line-break
 * components. ParseHtml simplifies the markup with PrepareHtml, parses it and visits the nodes,
 * and the visitors append through the Add methods. An element emits the words inside it, yet the
 * text nodes below it are visited too, so the visitors compare with `_lastText`, the text appended
 * last, to avoid showing words twice. A list item emits its direct children itself, and the other
 * visitors pass over much of what lies inside LI for that reason. ClearHtmlText makes the
 * component texts displayable.
 */
#include "Tamber/Faq/HelpCenterHtmlHandler.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Kovrin::Tamber::Support::Faq {
namespace {

// PreviousTextIsSameLinkText spells this suffix out again in its list of endings, so the two must
// change together or repeated link labels are no longer recognised.
constexpr std::string_view kExternalSuffix = " (extlink) ";
constexpr std::string_view kBullet = "  - ";
constexpr std::string_view kNestedBullet = "      - ";

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty text is found everywhere.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Removes every character outside the basic plane (a four-byte UTF-8 sequence), so nothing needing a surrogate
// pair is left.
std::string RemoveAstral(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Lead bytes of four-byte sequences have the bit pattern 11110xxx.
        if ((c & 0xF8) == 0xF0) {
            // Counts only the continuation bytes really present, so a cut-off sequence does not
            // swallow what follows: F0 9F 41 loses two bytes and keeps the "A".
            std::size_t n = 1;
            while (n < 4 && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
            i += n;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

// Replaces "<name " followed by the shortest run up to the next ">" on the same line.
void ReplaceTagWithAttributes(std::string& text, std::string_view name, std::string_view to) {
    // The trailing space keeps "p" from matching "<pre>" and leaves the plain "<p>" to the
    // callers' own replacements.
    const std::string open = "<" + std::string(name) + " ";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t end = text.find_first_of(">\n", at + open.size());
        if (end == std::string::npos || text[end] == '\n') {
            // The tag is not closed on its line and stays as it is; stepping one character on
            // keeps the search from finding it again forever.
            ++at;
            continue;
        }
        text.replace(at, end + 1 - at, to);
        at += to.size();
    }
}

// "&amp;" and "&nbsp;" decoded, strong and em written as b and i.
void ReplaceSpacesAndEmphasis(std::string& out) {
    // The ampersand comes first, so a doubly escaped "&amp;nbsp;" turns into "&nbsp;" and then
    // into a space in the same pass.
    ReplaceAll(out, "&amp;", "&");
    ReplaceAll(out, "&nbsp;", " ");
    ReplaceAll(out, "<strong>", "<b>");
    ReplaceAll(out, "</strong>", "</b>");
    ReplaceAll(out, "<em>", "<i>");
    ReplaceAll(out, "</em>", "</i>");
}

// `at` may not lie beyond the end of the text, or substr throws. Near the end substr returns a
// shorter piece, which simply compares unequal.
bool StartsWithAt(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// Keeps "<" only where it opens one of the handler's own tags (or is escaped already); escapes every other one.
std::string EscapeForeignTags(std::string_view text) {
    static constexpr std::array<std::string_view, 4> kOwn = {"<b>", "</b>", "<i>", "</i>"};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            out.push_back(text[i]);
            continue;
        }
        const bool own = std::any_of(kOwn.begin(), kOwn.end(), [&](std::string_view tag) { return StartsWithAt(text, i, tag); });
        // An escape already in the text is recognised, because some component texts are cleaned a
        // second time and must not have it escaped again. In "<b>x</b> <u>" the b tags stay and
        // the "<" of "<u>" is escaped.
        if (own || StartsWithAt(text, i, kEscapedLess)) {
            out.push_back('<');
        } else {
            out += kEscapedLess;
        }
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    // The cast matters because isspace is undefined for negative values, which UTF-8 bytes can
    // have where char is signed.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// False when there is no ancestor that far up, so callers need no check for nodes near the root.
bool ParentIs(const HtmlNode& node, int generation, std::string_view upper) {
    const HtmlNode* ancestor = node.Ancestor(generation);
    return ancestor != nullptr && ancestor->NameIs(upper);
}

// "H1" ... "H4" as written in upper case, or "".
std::string HeaderLevel(const HtmlNode& node) {
    for (std::string_view h : {"H1", "H2", "H3", "H4"}) {
        if (node.NameIs(h)) return std::string(h);
    }
    return "";
}

// The probe node lends its NameIs, so attribute names are compared by the same rule as tag names.
// A missing attribute and an empty one both give ""; Attributes tells them apart.
std::string Attribute(const HtmlNode& node, std::string_view upper) {
    for (const auto& [name, value] : node.attributes) {
        HtmlNode probe;
        probe.type = HtmlNodeType::Element;
        probe.name = name;
        if (probe.NameIs(upper)) return value;
    }
    return "";
}

std::vector<std::string> Attributes(const HtmlNode& node, std::string_view lower) {
    std::vector<std::string> values;
    for (const auto& [name, value] : node.attributes) {
        if (Lower(name) == lower) values.push_back(value);
    }
    return values;
}

}  // namespace

std::string HelpCenterHtmlHandler::ClearHtmlText(std::string_view text) {
    if (text.empty()) return "";
    std::string out = RemoveAstral(text);
    ReplaceSpacesAndEmphasis(out);
    ReplaceAll(out, "<span>", "");
    ReplaceAll(out, "</span>", "");
    // Must follow the replacements above: "<strong>" and "<span>" are not among the kept tags and
    // would be escaped instead of rewritten or dropped.
    out = EscapeForeignTags(out);
    // Decoded last and escaped, so that an entity can never become a tag.
    ReplaceAll(out, "&lt;", kEscapedLess);
    ReplaceAll(out, "&gt;", ">");
    return out;
}

// Reduces the markup before parsing, so that paragraphs and spans do not become elements:
// "<p>A</p><p>B</p>" turns into "A<br>B<br>", and each br later gives a line break.
std::string HelpCenterHtmlHandler::PrepareHtml(std::string_view html) {
    if (html.empty()) return "";
    std::string out = RemoveAstral(html);
    // Tags with attributes go first and lose them here; their closing tags are handled by the
    // plain replacements further down.
    ReplaceTagWithAttributes(out, "em", "<i>");
    ReplaceTagWithAttributes(out, "strong", "<b>");
    ReplaceTagWithAttributes(out, "span", "");
    ReplaceTagWithAttributes(out, "p", "");
    ReplaceSpacesAndEmphasis(out);
    // "&lt;" and "&gt;" stay entities here: decoded before reading they would become tags. The text cleaning
    // decodes them into the component texts.
    ReplaceAll(out, "<p>", "");
    ReplaceAll(out, "</p>", "<br>");
    ReplaceAll(out, "<span>", "");
    ReplaceAll(out, "</span>", "");
    return out;
}

// Tells whether `last` already shows `text` as a finished piece: at its end before a closing tag
// or the external-link suffix, or at its start behind a bullet. "Guide" matches "<b>Guide</b>" and
// "Guide (extlink) ", but not a bare "Guide"; callers that care about plain equality test it
// themselves. The bullet test is a prefix test, so "Coins" also matches "  - Coins and hints".
bool HelpCenterHtmlHandler::PreviousTextIsSameLinkText(std::string_view last, std::string_view text) {
    if (last.empty() || text.empty()) return false;
    const std::string t(text);
    for (std::string_view end : {"</a>", "</b>", "</i>", "</b></i>", "</i></b>", " (extlink) "}) {
        const std::string tail = t + std::string(end);
        if (last.size() >= tail.size() && last.substr(last.size() - tail.size()) == tail) return true;
    }
    for (std::string_view bullet : {kBullet, kNestedBullet}) {
        const std::string head = std::string(bullet) + t;
        if (last.substr(0, head.size()) == head) return true;
    }
    return false;
}

// Unlike the check above, this finds the text anywhere in `last`, as long as the closing `tag`
// follows it directly: "word" with "b" matches "<b>A word</b> and more".
bool HelpCenterHtmlHandler::PreviousTextContains(std::string_view last, std::string_view text, std::string_view tag) {
    if (last.empty() || text.empty()) return false;
    return last.find(std::string(text) + "</" + std::string(tag) + ">") != std::string_view::npos;
}

std::vector<HtmlComponent> HelpCenterHtmlHandler::ParseHtml(std::string_view html) {
    // The handler keeps its working state in members, so each parse starts by emptying them and
    // one handler can run only one parse at a time.
    _components.clear();
    _lastText.clear();
    const HtmlDocument doc = HtmlDocument::Parse(PrepareHtml(html));
    // Points to a local document that Emphasis needs for InnerHtml; it is valid only during the
    // loop and is reset before the document goes away.
    _htmlDoc = &doc;
    for (const HtmlNode* node : doc.Descendants()) {
        if (node->IsText()) {
            VisitText(*node);
        } else {
            VisitElement(*node);
        }
    }
    _htmlDoc = nullptr;
    return std::move(_components);
}

void HelpCenterHtmlHandler::VisitText(const HtmlNode& node) {
    const std::string& t = node.text;
    if (t == "\n") {
        AddLineBreak();
        return;
    }
    // The raw text is compared first; the cleaned form is needed below because `_lastText` holds
    // cleaned text.
    if (t.empty() || t == _lastText) return;
    const std::string clean = ClearHtmlText(t);
    const std::string parentTag = node.parent != nullptr ? Lower(node.parent->name) : "";
    if (PreviousTextIsSameLinkText(_lastText, clean) || PreviousTextContains(_lastText, clean, parentTag)) return;
    // ListItem has the job of emitting this text. The second generation covers words inside an
    // emphasis or link in the item, as in "<li><b>x</b></li>".
    if (ParentIs(node, 1, "LI") || ParentIs(node, 2, "LI")) return;
    AddText(t);
}

void HelpCenterHtmlHandler::VisitElement(const HtmlNode& node) {
    if (node.NameIs("A")) {
        const std::string t = ClearHtmlText(node.InnerText());
        const auto hrefs = Attributes(node, "href");
        // An anchor without href gives no link, though its text node is still visited as ordinary
        // text. Anchors directly in a list item belong to ListItem.
        if (hrefs.empty() || ParentIs(node, 1, "LI")) return;
        if (PreviousTextIsSameLinkText(_lastText, t)) {
            // Removes every component whose whole text equals the label, not just the last; one
            // that wraps it, such as "<b>Guide</b>", stays. An empty label never gets here, since
            // the check above is false for it.
            std::erase_if(_components, [&](const HtmlComponent& c) { return c.text == t; });
        }
        AddLink(LinkLabel(t, hrefs.front()), hrefs.front());
    } else if (node.NameIs("B") || node.NameIs("STRONG")) {
        Emphasis(node, "<b>", "</b>", true);
    } else if (node.NameIs("I")) {
        Emphasis(node, "<i>", "</i>", false);
    } else if (const std::string level = HeaderLevel(node); !level.empty()) {
        Header(node, "", Lower(level));
    } else if (node.NameIs("LI")) {
        ListItem(node);
    } else if (node.NameIs("BR")) {
        AddLineBreak();
    } else if (node.NameIs("IMG")) {
        AddImage(node);
    } else if (node.NameIs("IFRAME")) {
        for (std::string src : Attributes(node, "src")) {
            // Drops leading slashes from a source without a scheme, so "//host/clip" becomes
            // "host/clip" before https is put in front. The loop variable is a copy, so the node's
            // attribute stays unchanged.
            src.erase(0, src.find_first_not_of('/') == std::string::npos ? src.size() : src.find_first_not_of('/'));
            if (src.rfind("http", 0) != 0) src = "https://" + src;
            AddLink(ClearHtmlText(_embeddedVideoText) + std::string(kExternalSuffix), src);
        }
    }
}

void HelpCenterHtmlHandler::Emphasis(const HtmlNode& node, std::string_view open, std::string_view close, bool bold) {
    // Takes the inner markup and not the inner text, so an italic part inside a bold one keeps its
    // tags.
    const std::string m = ClearHtmlText(_htmlDoc->InnerHtml(node));
    const int line = node.line;
    const bool contained = bold && PreviousTextContains(_lastText, m, "b");
    if (!contained) {
        // Equal words on another source line count as new text, not as a repeat.
        if (!PreviousTextIsSameLinkText(_lastText, m) || line != _line) {
            const bool inBlock = ParentIs(node, 1, "LI") || ParentIs(node, 1, "H1") || ParentIs(node, 1, "H2") ||
                                 ParentIs(node, 1, "H3") || ParentIs(node, 1, "H4") || ParentIs(node, 1, "H5");
            // In a list item or heading the surrounding element emits the words, so adding them
            // here would repeat them.
            if (!inBlock) AddCleanText(std::string(open) + m + std::string(close));
        } else {
            auto it = std::find_if(_components.begin(), _components.end(),
                                   [&](const HtmlComponent& c) { return !m.empty() && c.text.find(m) != std::string::npos; });
            if (it != _components.end()) {
                // The words are already on show, so the first component containing them is wrapped
                // instead of adding another. A link labelled "Guide (extlink) " followed by bold
                // "Guide" becomes "<b>Guide (extlink) </b>" and keeps its address.
                it->text = std::string(open) + ClearHtmlText(it->text) + std::string(close);
                _lastText = it->text;
                // Moves the italic component to the end and keeps the order of the rest: A, B, C
                // becomes B, C, A. `_lastText` is set beforehand because `it` may refer to a
                // different component afterwards.
                if (!bold) std::rotate(it, it + 1, _components.end());
            }
        }
    }
    // Updated even when nothing was added, so the comparison above is with the last emphasis
    // visited.
    _line = line;
}

void HelpCenterHtmlHandler::Header(const HtmlNode& node, std::string prefix, std::string tag) {
    const std::string inner = node.InnerText();
    if (inner == "\n") {
        AddLineBreak();
        return;
    }
    // Also stops a heading in a list item from appearing twice: ListItem has emitted it as "  -
    // Title", which the bullet test recognises when the heading itself is visited.
    if (inner.empty() || inner == _lastText || PreviousTextIsSameLinkText(_lastText, inner)) return;
    AddHeader(prefix + ClearHtmlText(inner), std::move(tag));
}

void HelpCenterHtmlHandler::ListItem(const HtmlNode& item) {
    const bool nestedItem = ParentIs(item, 1, "LI");
    for (const auto& child : item.children) {
        const HtmlNode& c = *child;
        if (c.IsText() && c.text == "\n") {
            AddLineBreak();
            continue;
        }
        // A bullet goes before the item's first child and before a child at the start of a source
        // line. A nested UL gets none here, because its own items are visited separately.
        if ((c.linePosition == 0 || item.FirstChild() == &c) && !c.NameIs("BR") && !c.NameIs("UL")) {
            // Nesting is read from the ancestors: child, LI, UL, LI, UL makes the fourth one a UL.
            // The bullet also becomes `_lastText`, so an item with the same words as the previous
            // one is not taken for a repeat.
            AddCleanText(std::string(ParentIs(c, 4, "UL") ? kNestedBullet : kBullet));
        }
        if (c.IsText()) {
            if (!PreviousTextIsSameLinkText(_lastText, c.text) && !nestedItem) {
                AddText(c.text);
                AddLineBreak();
            }
        } else if (c.NameIs("IMG")) {
            AddImage(c);
        } else if (const std::string level = HeaderLevel(c); !level.empty()) {
            Header(c, std::string(kBullet), level);
            // A heading that holds only a line break has already added one in Header.
            if (c.InnerText() != "\n") AddLineBreak();
        } else if (c.NameIs("BR")) {
            AddLineBreak();
        } else if (c.NameIs("B")) {
            ListEmphasis(c, "<b>", "</b>");
        } else if (c.NameIs("I") || c.NameIs("EM")) {
            ListEmphasis(c, "<i>", "</i>");
        } else if (c.NameIs("A")) {
            const std::string t = ClearHtmlText(c.InnerText());
            for (const std::string& href : Attributes(c, "href")) {
                if (PreviousTextIsSameLinkText(_lastText, t)) continue;
                AddLink(LinkLabel(t, href), href);
                AddLineBreak();
            }
        }
    }
}

// Works like Emphasis for a direct child of a list item, but takes the plain inner text and moves
// a component it finds to the end for bold as well as italic.
void HelpCenterHtmlHandler::ListEmphasis(const HtmlNode& node, std::string_view open, std::string_view close) {
    const std::string t = ClearHtmlText(node.InnerText());
    if (PreviousTextIsSameLinkText(_lastText, t)) {
        auto it = std::find_if(_components.begin(), _components.end(),
                               [&](const HtmlComponent& c) { return c.text.find(t) != std::string::npos; });
        if (it != _components.end()) {
            HtmlComponent moved = std::move(*it);
            _components.erase(it);
            // Only the text changes; type and address move along, so an emphasised link stays a
            // link.
            moved.text = std::string(open) + moved.text + std::string(close);
            _lastText = moved.text;
            _components.push_back(std::move(moved));
        }
        return;
    }
    AddCleanText(std::string(open) + t + std::string(close));
}

// Without an `_isInternalLink` function every link counts as external and gets the suffix.
std::string HelpCenterHtmlHandler::LinkLabel(const std::string& cleanText, std::string_view url) const {
    const bool internal = _isInternalLink && _isInternalLink(url);
    return internal ? cleanText : cleanText + std::string(kExternalSuffix);
}

void HelpCenterHtmlHandler::AddText(std::string_view raw) { AddCleanText(ClearHtmlText(raw)); }

// Expects text that is already cleaned; raw text must come through AddText. Blank text is dropped
// and leaves `_lastText` alone, so it does not disturb the repeat checks.
void HelpCenterHtmlHandler::AddCleanText(std::string text) {
    if (Trim(text).empty()) return;
    // Copied before the move below empties `text`.
    _lastText = text;
    _components.push_back({HtmlComponentType::TEXT, std::move(text), "", {}});
}

void HelpCenterHtmlHandler::AddLink(const std::string& cleanLabel, std::string url) {
    _lastText = cleanLabel;
    _components.push_back({HtmlComponentType::LINK, cleanLabel, std::move(url), {}});
}

void HelpCenterHtmlHandler::AddHeader(std::string cleanText, std::string tag) {
    _lastText = cleanText;
    _components.push_back({HtmlComponentType::HEADER, std::move(cleanText), "", {{HtmlAttributeType::HEADER, std::move(tag)}}});
}

// Leaves `_lastText` untouched, so words are still recognised as repeated when only line breaks
// lie between them.
void HelpCenterHtmlHandler::AddLineBreak() { _components.push_back({HtmlComponentType::LINEBREAK, "", "", {}}); }

void HelpCenterHtmlHandler::AddImage(const HtmlNode& node) {
    // The alternative text becomes the component's text but not `_lastText`, so an image never
    // makes later text count as a repeat.
    _components.push_back({HtmlComponentType::IMAGE, ClearHtmlText(Attribute(node, "ALT")), Attribute(node, "SRC"), {}});
}

}  // namespace Kovrin::Tamber::Support::Faq
