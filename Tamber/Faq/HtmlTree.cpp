/*
 * Builds the node tree in one pass over the source and offers walks over the result. Builder cuts
 * the input into text and tags, and keeps the chain of open elements in _open, whose last entry
 * receives each new node. Start tags may extend that chain, while end tags and the end of input
 * shorten it and fix where the inner markup stops. The text and descendant walks use their own
 * stacks instead of recursion.
 */
#include "Tamber/Faq/HtmlTree.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Kovrin::Tamber::Support::Faq {
namespace {

// Elements deeper than this take no children of their own, so that hostile nesting cannot exhaust the stack of
// the recursive parts (destruction).
constexpr std::size_t kMaxDepth = 200;

// These are never put on the open chain; otherwise a br would take all the content after it as its
// children.
constexpr std::array<std::string_view, 14> kVoidElements = {"area", "base", "br",    "col",  "embed", "hr",    "img",
                                                            "input", "link", "meta", "param", "source", "track", "wbr"};

// The cast matters: std::tolower is undefined for negative values, which bytes above 127 have
// where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsVoid(std::string_view name) {
    return std::any_of(kVoidElements.begin(), kVoidElements.end(), [&](std::string_view v) { return EqualsIgnoringCase(v, name); });
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsNameEnd(char c) { return IsSpace(c) || c == '/' || c == '>'; }

// Nodes are owned by their parent's children through unique_ptr, so the raw pointers in _open stay
// valid while those vectors grow. The root sits at the bottom of _open and is never popped. A
// Builder is meant for a single Run.
class Builder {
public:
    Builder(std::string_view source, HtmlNode& root) : _src(source), _root(root) { _open.push_back(&root); }

    void Run() {
        std::size_t textStart = 0;
        while (_pos < _src.size()) {
            if (_src[_pos] != '<') {
                ++_pos;
                continue;
            }
            const std::size_t tagStart = _pos;
            const std::size_t close = _src.find('>', _pos + 1);
            const char next = _pos + 1 < _src.size() ? _src[_pos + 1] : '\0';
            const bool isStart = IsAlpha(next);
            const bool isEnd = next == '/' && _pos + 2 < _src.size() && IsAlpha(_src[_pos + 2]);
            const bool isSkip = next == '!' || next == '?';
            // Stepping on without moving textStart keeps this "<" in the current text, so "a < b"
            // becomes one text node.
            if (close == std::string_view::npos || !(isStart || isEnd || isSkip)) {
                ++_pos;
                continue;
            }
            // The text before the tag is added while the old element is still innermost, before
            // the tag changes _open.
            AddText(textStart, tagStart);
            std::size_t after = close + 1;
            // A comment may contain ">", so its end is searched anew as "-->". If that is not
            // found, the rest of the source is skipped.
            if (isSkip && _src.substr(_pos, 4) == "<!--") {
                const std::size_t end = _src.find("-->", _pos + 4);
                after = end == std::string_view::npos ? _src.size() : end + 3;
            } else if (isStart) {
                StartTag(tagStart, close);
            } else if (isEnd) {
                EndTag(tagStart, close);
            }
            _pos = after;
            textStart = after;
        }
        // Trailing text goes into the innermost open element, so it must be added before the
        // remaining elements are closed.
        AddText(textStart, _src.size());
        while (_open.size() > 1) Pop(_src.size());
        _root.innerEnd = _src.size();
    }

private:
    // The scan only moves forward, so nodes must be added in source order; in return each byte is
    // scanned at most once. For "ab\ncd" and offset 4 the line is 2 and the position 1, counted in
    // bytes.
    void Locate(std::size_t offset, HtmlNode& node) {
        for (; _lineScan < offset; ++_lineScan) {
            if (_src[_lineScan] == '\n') {
                ++_line;
                _lineStart = _lineScan + 1;
            }
        }
        node.line = _line;
        node.linePosition = static_cast<int>(offset - _lineStart);
    }

    HtmlNode& Append(std::unique_ptr<HtmlNode> node, std::size_t offset) {
        Locate(offset, *node);
        HtmlNode* parent = _open.back();
        node->parent = parent;
        parent->children.push_back(std::move(node));
        return *parent->children.back();
    }

    void AddText(std::size_t begin, std::size_t end) {
        if (end <= begin) return;
        auto node = std::make_unique<HtmlNode>();
        node->type = HtmlNodeType::Text;
        node->name = "#text";
        node->text = std::string(_src.substr(begin, end - begin));
        node->innerBegin = begin;
        node->innerEnd = end;
        Append(std::move(node), begin);
    }

    void StartTag(std::size_t begin, std::size_t close) {
        std::size_t i = begin + 1;
        while (i < close && !IsNameEnd(_src[i])) ++i;
        auto node = std::make_unique<HtmlNode>();
        node->type = HtmlNodeType::Element;
        node->name = std::string(_src.substr(begin + 1, i - begin - 1));
        const bool selfClosed = close > begin + 1 && _src[close - 1] == '/';
        ReadAttributes(i, close, *node);
        // The inner range starts out empty, right after the tag. It stays so for elements that are
        // never opened, and the closing step sets the end for the others.
        node->innerBegin = node->innerEnd = close + 1;
        HtmlNode& added = Append(std::move(node), begin);
        // _open includes the root, so at most 200 elements are open. A deeper one is still added
        // to the tree, but what follows it becomes its sibling.
        if (!selfClosed && !IsVoid(added.name) && _open.size() <= kMaxDepth) _open.push_back(&added);
    }

    // Attributes keep their source order and duplicates; one without "=" gets an empty value.
    void ReadAttributes(std::size_t i, std::size_t close, HtmlNode& node) {
        while (i < close) {
            while (i < close && (IsSpace(_src[i]) || _src[i] == '/')) ++i;
            const std::size_t nameBegin = i;
            while (i < close && !IsSpace(_src[i]) && _src[i] != '=' && _src[i] != '/') ++i;
            if (i == nameBegin) {
                // A stray "=" gives an empty name; stepping over it keeps the loop from standing
                // still.
                ++i;
                continue;
            }
            std::string name(_src.substr(nameBegin, i - nameBegin));
            while (i < close && IsSpace(_src[i])) ++i;
            std::string value;
            if (i < close && _src[i] == '=') {
                ++i;
                while (i < close && IsSpace(_src[i])) ++i;
                if (i < close && (_src[i] == '"' || _src[i] == '\'')) {
                    const char quote = _src[i++];
                    // A quote not closed before the tag's end takes the rest of the tag as its
                    // value.
                    const std::size_t end = std::min(_src.find(quote, i), close);
                    value = std::string(_src.substr(i, end - i));
                    i = end + 1;
                } else {
                    const std::size_t valueBegin = i;
                    while (i < close && !IsSpace(_src[i])) ++i;
                    // The "/" of a self-closed tag ends an unquoted value.
                    const std::size_t valueEnd = i == close && _src[close - 1] == '/' ? i - 1 : i;
                    // For the unquoted value "a/b/" at the end of a tag this keeps "a/b", and a
                    // lone "/" gives an empty value.
                    value = std::string(_src.substr(valueBegin, std::max(valueBegin, valueEnd) - valueBegin));
                }
            }
            node.attributes.emplace_back(std::move(name), std::move(value));
        }
    }

    void EndTag(std::size_t begin, std::size_t close) {
        std::size_t i = begin + 2;
        while (i < close && !IsNameEnd(_src[i])) ++i;
        const std::string_view name = _src.substr(begin + 2, i - begin - 2);
        // The search runs from the innermost element outwards and stops short of the root, so no
        // end tag can close the document.
        auto it = std::find_if(_open.rbegin(), _open.rend() - 1, [&](const HtmlNode* n) { return EqualsIgnoringCase(n->name, name); });
        if (it == _open.rend() - 1) return;
        // Index of the match counted from the root. With root, p, b, i open and an end tag for p,
        // the distance to rend is 2, so keep is 1: i and b are popped, then p is closed.
        const std::size_t keep = static_cast<std::size_t>(_open.rend() - it) - 1;
        while (_open.size() > keep + 1) Pop(begin);
        _open.back()->innerEnd = begin;
        _open.pop_back();
    }

    // Closes the innermost open element without an end tag of its own: its inner markup ends where it was closed.
    void Pop(std::size_t fallback) {
        HtmlNode* node = _open.back();
        node->innerEnd = std::max(node->innerBegin, fallback);
        _open.pop_back();
    }

    std::string_view _src;
    HtmlNode& _root;
    std::vector<HtmlNode*> _open;
    std::size_t _pos = 0;
    std::size_t _lineScan = 0;
    std::size_t _lineStart = 0;
    int _line = 1;
};

}  // namespace

bool HtmlNode::NameIs(std::string_view upper) const { return IsElement() && EqualsIgnoringCase(name, upper); }

// Zero gives the node itself, and going past the root gives null.
const HtmlNode* HtmlNode::Ancestor(int n) const {
    const HtmlNode* node = this;
    for (int i = 0; i < n && node != nullptr; ++i) node = node->parent;
    return node;
}

std::string HtmlNode::InnerText() const {
    if (IsText()) return text;
    std::string out;
    std::vector<const HtmlNode*> stack{this};
    while (!stack.empty()) {
        const HtmlNode* node = stack.back();
        stack.pop_back();
        if (node->IsText()) out += node->text;
        // Pushing children in reverse makes the first child come off the stack first, which
        // preserves document order.
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

HtmlDocument HtmlDocument::Parse(std::string_view html) {
    HtmlDocument doc;
    doc._source = std::string(html);
    doc._root->name = "#document";
    // The builder reads the document's own copy, so the recorded offsets index _source. Returning
    // the document by value leaves the nodes in place, as the root is held by pointer.
    Builder(doc._source, *doc._root).Run();
    return doc;
}

std::string HtmlDocument::InnerHtml(const HtmlNode& node) const {
    // The node must come from this document, since its range is applied to this source. Empty
    // elements give "".
    if (node.innerEnd <= node.innerBegin || node.innerEnd > _source.size()) return "";
    return _source.substr(node.innerBegin, node.innerEnd - node.innerBegin);
}

// The pointers belong to the document and are valid only while its tree exists.
std::vector<const HtmlNode*> HtmlDocument::Descendants() const {
    std::vector<const HtmlNode*> out;
    std::vector<const HtmlNode*> stack;
    for (auto it = _root->children.rbegin(); it != _root->children.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const HtmlNode* node = stack.back();
        stack.pop_back();
        out.push_back(node);
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

}  // namespace Kovrin::Tamber::Support::Faq
