/*
 * Decides whether a service address may be used: lower-case it, split off scheme and authority,
 * then match the authority against the allowed hosts; whatever fails a step is refused.
 */
#include "Tamber/Settings/ServiceUrl.h"

#include <algorithm>
#include <cctype>

#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Core {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
}

}  // namespace

bool ServiceUrl::IsAllowed(std::string_view url) {
    const std::shared_ptr<TamberData> data = TamberData::Instance();
    // Without a record the list is empty, so no https address passes.
    return IsAllowed(url, data ? data->AllowedServiceHosts : std::vector<std::string>{});
}

bool ServiceUrl::IsAllowed(std::string_view url, const std::vector<std::string>& allowedHosts) {
    // The views below point into this copy, so it must outlive them.
    const std::string text = Lower(url);
    bool secure = false;
    std::string_view rest;
    if (text.rfind("https://", 0) == 0) {
        secure = true;
        rest = std::string_view(text).substr(8);
    } else if (text.rfind("http://", 0) == 0) {
        rest = std::string_view(text).substr(7);
    } else {
        return false;
    }
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    if (authority.empty() || !std::all_of(authority.begin(), authority.end(), IsHostChar)) return false;
    if (!secure) {
        // The colon in the prefix keeps out hosts such as "127.0.0.1.a.com".
        return AllowLoopbackHttp && (authority == "127.0.0.1" || authority.rfind("127.0.0.1:", 0) == 0);
    }
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    for (const std::string& allowed : allowedHosts) {
        const std::string entry = Lower(allowed);
        // Entry "a.com" accepts authority "a.com" but not "a.com:8443", which needs its own entry
        // "a.com:8443".
        if (entry == authority || (colon == std::string_view::npos && entry == host)) return true;
    }
    return false;
}

}  // namespace Kovrin::Tamber::Core
