#include "Tamber/Json/TamberParser.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Tamber/Json/JsonFormat.h"

namespace Kovrin::Tamber::Tools {

namespace {

std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t dot = text.find('.', at);
        std::size_t end = dot == std::string_view::npos ? text.size() : dot;
        if (end > at) parts.push_back(text.substr(at, end - at));
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    return parts;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The groups of "^(\d*).*?([a-zA-Z]*).*?(\d*)$" for one part: the leading digits, the letters right after them,
// and the digits that end the part. The pattern's "." does not cross a line feed, so a part holding one (other than
// a final one, which "$" allows) does not match and gives three empty groups.
struct Groups {
    std::string_view lead, letters, tail;
};

Groups Match(std::string_view part) {
    std::string_view body = part;
    if (!body.empty() && body.back() == '\n') body.remove_suffix(1);
    if (body.find('\n') != std::string_view::npos) return {};
    std::size_t i = 0;
    while (i < body.size() && IsDigit(body[i])) ++i;
    Groups g;
    g.lead = body.substr(0, i);
    std::size_t l = i;
    while (l < body.size() && IsLetter(body[l])) ++l;
    g.letters = body.substr(i, l - i);
    std::size_t t = body.size();
    while (t > l && IsDigit(body[t - 1])) --t;
    g.tail = body.substr(t);
    return g;
}

// A run of digits as a 32-bit integer; 0 when empty or beyond the range.
std::int32_t Number(std::string_view digits) {
    if (digits.empty()) return 0;
    std::int64_t v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        if (v > 2147483647) return 0;
    }
    return static_cast<std::int32_t>(v);
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int d = static_cast<unsigned char>(Upper(a[i])) - static_cast<unsigned char>(Upper(b[i]));
        if (d != 0) return d;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

}  // namespace

int TamberParser::CompareVersions(std::string_view version1, std::string_view version2) {
    if (JsonFormat::IsOnlyWhiteSpace(version1) || JsonFormat::IsOnlyWhiteSpace(version2)) return 0;
    std::vector<std::string_view> a = Parts(version1), b = Parts(version2);
    std::size_t count = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view p1 = i < a.size() ? a[i] : std::string_view("0");
        std::string_view p2 = i < b.size() ? b[i] : std::string_view("0");
        if (p1 == p2) continue;
        Groups g1 = Match(p1), g2 = Match(p2);
        std::int32_t lead1 = Number(g1.lead), lead2 = Number(g2.lead);
        if (lead1 != lead2) return lead1 - lead2;
        // Letters never hold "-" or "_", so nothing is removed from them.
        if (g1.letters != g2.letters) {
            if (g1.letters.empty()) return 1;
            if (g2.letters.empty()) return -1;
            return CompareIgnoreCase(g1.letters, g2.letters);
        }
        return Number(g1.tail) - Number(g2.tail);
    }
    return 0;
}

}  // namespace Kovrin::Tamber::Tools
