#pragma once
// Joins an article's components into blocks of rich text: every stretch between line breaks or images becomes one
// block. A text equal to the previous one (or already shown as the label just before it) is skipped; a link is
// written "<a href=ID>label</a>" with an id from the link handler. The link ids start again with every article, and
// a link past the handler's cap is written as its plain label. Headers and images end nothing of their own: headers
// are not shown, images only end the block. Pure: the blocks come back as texts, which the article view shows.

#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Faq/HelpCenterHtmlHandler.h"
#include "Tamber/Faq/HelpCenterLinkHandler.h"

namespace Kovrin::Tamber::Support::Faq {

class FaqHelpCenterArticleRenderer {
public:
    FaqHelpCenterArticleRenderer(HelpCenterHtmlHandler& htmlHandler, HelpCenterLinkHandler& linkHandler)
        : _htmlHandler(htmlHandler), _linkHandler(linkHandler) {}

    // Forgets the previous article's blocks and links, and renders the body.
    const std::vector<std::string>& RenderArticle(std::string_view body);
    void ClearArticleView();
    const std::vector<std::string>& Blocks() const { return _articleComponents; }

private:
    void CloseBlock();

    HelpCenterHtmlHandler& _htmlHandler;
    HelpCenterLinkHandler& _linkHandler;
    std::string _articleContent;
    std::string _lastText;
    std::vector<std::string> _articleComponents;
};

}  // namespace Kovrin::Tamber::Support::Faq
