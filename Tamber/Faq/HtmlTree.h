#pragma once
// A small lenient HTML reader: a tokenizer and a tree builder for help-centre article bodies. It never fails: any
// byte sequence gives a tree. Tags are read as written (names keep their case; compare them with NameIs), attribute
// values keep their entities, and text nodes keep their text exactly, whitespace-only text included. The builder
// never re-parents: an end tag closes the innermost open element of that name (and the elements opened inside it);
// an end tag with no open element of its name is dropped; void elements (br, img, hr, ...) and self-closed tags
// never take children; "<!...>" and "<?...>" are skipped; a "<" that starts no tag, or a tag never closed by ">",
// is text. Every node records its 1-based source line and 0-based position in that line, and every element the
// byte range of its inner markup, so InnerHtml returns the source between the start tag and the end tag.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kovrin::Tamber::Support::Faq {

enum class HtmlNodeType { Document, Element, Text };

struct HtmlNode {
    HtmlNodeType type = HtmlNodeType::Document;
    std::string name;  // the element's name as written; "#text" and "#document" for the others
    std::string text;  // a text node's text
    std::vector<std::pair<std::string, std::string>> attributes;
    HtmlNode* parent = nullptr;
    std::vector<std::unique_ptr<HtmlNode>> children;
    int line = 1;
    int linePosition = 0;
    std::size_t innerBegin = 0;  // the byte range of the inner markup in the document's source
    std::size_t innerEnd = 0;

    bool IsElement() const { return type == HtmlNodeType::Element; }
    bool IsText() const { return type == HtmlNodeType::Text; }
    // Whether this is an element named `upper` (given in upper case), compared ignoring ASCII case.
    bool NameIs(std::string_view upper) const;
    HtmlNode* FirstChild() const { return children.empty() ? nullptr : children.front().get(); }
    // The n-th ancestor (1 is the parent), or none.
    const HtmlNode* Ancestor(int n) const;
    // The concatenated text of every text node below (a text node's own text).
    std::string InnerText() const;
};

class HtmlDocument {
public:
    static HtmlDocument Parse(std::string_view html);

    const HtmlNode& Root() const { return *_root; }
    // The source between an element's start tag and its end tag (or the end of its last descendant).
    std::string InnerHtml(const HtmlNode& node) const;
    // Every node below the root, in document order.
    std::vector<const HtmlNode*> Descendants() const;

private:
    std::string _source;
    std::unique_ptr<HtmlNode> _root = std::make_unique<HtmlNode>();
};

}  // namespace Kovrin::Tamber::Support::Faq
