/*
 * Walks the parsed components once, collecting text in _articleContent and remembering the last
 * text or label in _lastText to drop repeats. The returned list belongs to the renderer and is
 * emptied by the next render or clear.
 */
#include "Tamber/Faq/FaqHelpCenterArticleRenderer.h"

namespace Kovrin::Tamber::Support::Faq {

void FaqHelpCenterArticleRenderer::ClearArticleView() {
    _articleComponents.clear();
    _articleContent.clear();
    _lastText.clear();
    _linkHandler.ClearLinks();
}

const std::vector<std::string>& FaqHelpCenterArticleRenderer::RenderArticle(std::string_view body) {
    ClearArticleView();
    for (const HtmlComponent& component : _htmlHandler.ParseHtml(body)) {
        switch (component.type) {
            case HtmlComponentType::TEXT: {
                const std::string& text = component.text;
                // Catches a label already written inside markup: after a text ending in
                // "help</a>", a following "help" is skipped.
                const std::string shownLink = text + "</a>";
                const bool endsWithLink = _lastText.size() >= shownLink.size() &&
                                          _lastText.compare(_lastText.size() - shownLink.size(), shownLink.size(), shownLink) == 0;
                if (text == _lastText || endsWithLink) break;
                _articleContent += text;
                _lastText = text;
                break;
            }
            case HtmlComponentType::LINK:
                if (component.text != _lastText) {
                    if (const auto id = _linkHandler.AddLink(component.link)) {
                        _articleContent += "<a href=" + *id + ">" + component.text + "</a>";
                    } else {
                        _articleContent += component.text;
                    }
                }
                // Set even when the link was skipped or written plain, so a text repeating its
                // label is dropped too.
                _lastText = component.text;
                break;
            case HtmlComponentType::IMAGE:
            case HtmlComponentType::LINEBREAK:
                CloseBlock();
                _articleContent.clear();
                break;
            case HtmlComponentType::HEADER:
                break;
        }
    }
    // Stores the text after the last break, which no component closes.
    CloseBlock();
    return _articleComponents;
}

void FaqHelpCenterArticleRenderer::CloseBlock() {
    if (_articleContent.empty()) return;
    _articleComponents.push_back(std::move(_articleContent));
    _articleContent.clear();
    // Repeats are sought within one block; the same sentence after a break is kept.
    _lastText.clear();
}

}  // namespace Kovrin::Tamber::Support::Faq
