/*
 * Keeps the URLs of a rendered article under short ids and decides, when an id comes back, which
 * target call it leads to. The internal-link test runs before the scheme test, so a help-centre
 * address is reduced to an article number and the remaining URLs are judged by their scheme. Init
 * has to come first: without targets HandleLink returns at once, and without a service address no
 * link counts as internal.
 */
#include "Tamber/Faq/HelpCenterLinkHandler.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Support::Faq {
namespace {

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The host of an address: after "//" when there is one, up to the next "/", "?" or "#".
std::string_view HostOf(std::string_view address) {
    const std::size_t slashes = address.find("//");
    if (slashes != std::string_view::npos) address.remove_prefix(slashes + 2);
    return address.substr(0, address.find_first_of("/?#"));
}

}  // namespace

// The targets are held as a plain pointer and not owned, so they must outlive their use here.
void HelpCenterLinkHandler::Init(std::string serviceAddress, ILinkTargets* targets) {
    _serviceAddress = std::move(serviceAddress);
    _targets = targets;
    _links.clear();
}

std::optional<std::string> HelpCenterLinkHandler::AddLink(const std::string& url) {
    if (_links.size() >= kMaxLinks) return std::nullopt;
    // The count serves as the next id. It stays unique because entries are never removed singly,
    // and a URL added twice gets two ids.
    std::string id = std::to_string(_links.size());
    _links.emplace(id, url);
    return id;
}

bool HelpCenterLinkHandler::IsInternalLink(std::string_view url) const {
    // An empty service address would leave just "/" as the host, and the search text "/hc/" would
    // then match unrelated sites.
    if (url.empty() || _serviceAddress.empty() || _knowledgeBaseSuffix.empty() || _hcBaseSuffix.empty()) return false;
    const std::string host = std::string(HostOf(_serviceAddress)) + "/";
    const std::string upper = Upper(url);
    return upper.find(Upper(host + _knowledgeBaseSuffix)) != std::string::npos ||
           upper.find(Upper(host + _hcBaseSuffix)) != std::string::npos;
}

std::int64_t HelpCenterLinkHandler::GetArticleId(std::string_view url) {
    if (Upper(url).find("ARTICLES") == std::string::npos) return 0;
    std::string_view last = url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1);
    // "articles/123-how-to" gives "123-how-to", then "123".
    last = last.substr(0, last.find('-'));
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), id);
    // The whole piece must be digits: "12a", an empty segment and a number too large for 64 bits
    // all give 0.
    if (ec != std::errc() || end != last.data() + last.size()) return 0;
    return id;
}

std::string HelpCenterLinkHandler::SchemeOf(std::string_view url) {
    std::size_t i = 0;
    while (i < url.size() && static_cast<unsigned char>(url[i]) <= ' ') ++i;
    url.remove_prefix(i);
    const std::size_t colon = url.find(':');
    // A "/" before the colon also yields "" in the loop below, so a relative path such as "a/b:c"
    // has no scheme.
    if (colon == std::string_view::npos || colon == 0) return "";
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ') continue;  // a tab or line break inside the scheme is dropped by openers too
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return "";
        scheme.push_back(static_cast<char>(std::tolower(u)));
    }
    return scheme;
}

void HelpCenterLinkHandler::HandleLink(std::string_view id) {
    if (_targets == nullptr) return;
    const auto it = _links.find(id);
    if (it == _links.end()) {
        _targets->OnLinkError("unknown link id " + std::string(id));
        return;
    }
    const std::string& url = it->second;
    if (IsInternalLink(url)) {
        _targets->LoadIndividualArticle(GetArticleId(url));
        return;
    }
    const std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https") {
        _targets->OpenUrl(url);
    } else if (scheme == "mailto") {
        _targets->ComposeMail(url);
    } else {
        Core::Log::Warning(Core::Internal::Tag::FAQ, "Ignored an article link with the scheme '" + scheme + "'");
    }
}

}  // namespace Kovrin::Tamber::Support::Faq
