#pragma once
// A small reader of "mailto:" links as a mail app reads them: the recipients before "?" (comma-separated), then
// "&"-separated header fields "name=value" up to a "#" (the fragment), every part percent-decoded; a
// broken percent escape marks the link malformed. Tests use it to check that a link means
// what was composed and nothing more.

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace HelpCenterTesting {

struct MailtoLink {
    std::vector<std::string> recipients;
    std::multimap<std::string, std::string> fields;
    bool wellFormed = true;
};

inline std::string PercentDecode(const std::string& text, bool& ok) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            ok = false;
            return out;
        }
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

inline MailtoLink ReadMailto(const std::string& link) {
    MailtoLink result;
    const std::string scheme = "mailto:";
    if (link.rfind(scheme, 0) != 0) {
        result.wellFormed = false;
        return result;
    }
    // A "#" starts the fragment, which is not part of the mail.
    const std::string rest = link.substr(scheme.size(), link.find('#') - scheme.size());
    const std::size_t query = rest.find('?');
    for (const std::string& to : Split(rest.substr(0, query), ','))
        if (!to.empty()) result.recipients.push_back(PercentDecode(to, result.wellFormed));
    if (query == std::string::npos) return result;
    for (const std::string& field : Split(rest.substr(query + 1), '&')) {
        const std::size_t eq = field.find('=');
        if (eq == std::string::npos) {
            result.wellFormed = false;
            continue;
        }
        result.fields.emplace(PercentDecode(field.substr(0, eq), result.wellFormed),
                              PercentDecode(field.substr(eq + 1), result.wellFormed));
    }
    return result;
}

}  // namespace HelpCenterTesting
