// libFuzzer entry for the support-mail composer. The input is split at NUL bytes into topic, caller's body, country
// and label/value pairs of extra lines. Properties: composing never fails; the body starts with the caller's text and
// 30 line feeds and ends with the publisher; the "mailto:" link holds no "#" and has exactly the subject and body
// fields, which decode to the composed subject and body; the recipient is one of the three addresses.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/HelpCenter/SupportMail.h"
#include "fuzz/FuzzEntry.h"

namespace {

using namespace Kovrin::Tamber::Support;

std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\0', start);
        pieces.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) Fail("a cut escape");
        out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
        i += 2;
    }
    return out;
}

}  // namespace

LEXALINE_FUZZ_ENTRY(text) {
    const std::vector<std::string> pieces = Pieces(text);
    auto piece = [&pieces](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string(); };

    SupportMailFacts facts;
    facts.productName = "Lexaline";
    facts.publisherName = "Kovrin";
    facts.deviceId = "dev";
    facts.countryCode = piece(2);
    facts.store = size % 2 ? Kovrin::Tamber::Core::Store::Arcade : Kovrin::Tamber::Core::Store::PlayStore;
    facts.earlyUserClass = static_cast<int>(size % 5);
    std::vector<MailInfo> extra;
    for (std::size_t i = 3; i + 1 < pieces.size(); i += 2) extra.emplace_back(pieces[i], pieces[i + 1]);
    const HelpCenterConfig config{false, piece(0).find('@') != std::string::npos ? piece(0) : "help@s.invalid",
                                  "vip@s.invalid"};

    const SupportMail mail = ComposeSupportMail(facts, config, "builtin@s.invalid", piece(0), piece(1), extra);
    if (mail.body.rfind(piece(1) + std::string(30, '\n'), 0) != 0) Fail("the body does not start with the caller's");
    const std::string tail = "\n\nKovrin\n";
    if (mail.body.size() < tail.size() || mail.body.compare(mail.body.size() - tail.size(), tail.size(), tail) != 0)
        Fail("the body does not end with the publisher");
    if (mail.recipient != config.emailAddress && mail.recipient != config.vipEmailAddress &&
        mail.recipient != "builtin@s.invalid")
        Fail("an unknown recipient");

    const std::string link = BuildMailLink(mail.recipient, mail.subject, mail.body);
    if (link.find('#') != std::string::npos) Fail("the link holds a fragment");
    const std::size_t query = link.find('?');
    if (link.rfind("mailto:", 0) != 0 || query == std::string::npos) Fail("not a mailto link");
    if (Decode(std::string_view(link).substr(7, query - 7)) != mail.recipient) Fail("the recipient changed");
    const std::string fields = link.substr(query + 1);
    const std::size_t amp = fields.find('&');
    if (amp == std::string::npos || fields.find('&', amp + 1) != std::string::npos) Fail("not exactly two fields");
    if (fields.rfind("subject=", 0) != 0 || fields.compare(amp + 1, 5, "body=") != 0) Fail("unexpected field names");
    if (Decode(std::string_view(fields).substr(8, amp - 8)) != mail.subject) Fail("the subject changed");
    if (Decode(std::string_view(fields).substr(amp + 6)) != mail.body) Fail("the body changed");
}
