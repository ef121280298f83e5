#pragma once
// The links of the rendered FAQ article. AddLink gives each URL of one article a short id: "0", "1", ... in order,
// at most kMaxLinks per article (ClearLinks starts the next article's numbering; a link past the cap gets no id and
// is shown as plain text by the renderer, so a long article can never exhaust the ids). HandleLink(id) opens the
// id's URL: an internal help-centre link (the service host followed by "hc/" or "knowledge/") loads that article in
// the panel (id 0, an unreadable id, opens the main page); an outside link opens only with the scheme "http" or
// "https" through the URL opener, and "mailto" through the mail composer; any other scheme ("javascript:",
// "intent:", "file:", the game's own deep-link scheme, ...) is logged and ignored, since article bodies are remote
// input. An unknown id runs the FAQ's error path. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Kovrin::Tamber::Support::Faq {

// What a tapped link may do; the FAQ screens implement it.
class ILinkTargets {
public:
    virtual ~ILinkTargets() = default;
    virtual void LoadIndividualArticle(std::int64_t articleId) = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void ComposeMail(const std::string& mailtoUrl) = 0;
    virtual void OnLinkError(const std::string& reason) = 0;
};

class HelpCenterLinkHandler {
public:
    static constexpr std::size_t kMaxLinks = 256;

    // Keeps the help centre's service address and the targets, and forgets every link.
    void Init(std::string serviceAddress, ILinkTargets* targets);
    void ClearLinks() { _links.clear(); }
    std::optional<std::string> AddLink(const std::string& url);
    void HandleLink(std::string_view id);

    bool IsInternalLink(std::string_view url) const;
    // The number before the first "-" of the last path segment of a URL naming "articles" (any case); 0 otherwise.
    static std::int64_t GetArticleId(std::string_view url);
    // The URL's scheme in lower case, after leading whitespace and control characters; "" when it has none.
    static std::string SchemeOf(std::string_view url);

    std::size_t LinkCount() const { return _links.size(); }

private:
    std::string _serviceAddress;
    std::string _knowledgeBaseSuffix = "knowledge/";
    std::string _hcBaseSuffix = "hc/";
    ILinkTargets* _targets = nullptr;
    std::map<std::string, std::string, std::less<>> _links;
};

}  // namespace Kovrin::Tamber::Support::Faq
