/*
 * Builds the support mail's texts from plain values, without asking the system for anything.
 * ComposeSupportMail picks the recipient through ChooseRecipient and formats dates and numbers
 * with the helpers here. BuildMailLink is a separate, later step on the finished, unescaped texts,
 * so each part is escaped once.
 */
#include "Tamber/HelpCenter/SupportMail.h"

#include <charconv>
#include <cstdio>

#include "Tamber/HelpCenter/FormEscape.h"

namespace Kovrin::Tamber::Support {

namespace {

// These must match the class numbers listed at SupportMailFacts.
constexpr int BuyerClass = 3;
constexpr int SubscriberClass = 4;
constexpr int LeadingLineFeeds = 30;

// An empty address fails this test, so an unset one falls through to the next choice.
bool HasAt(const std::string& address) { return address.find('@') != std::string::npos; }

// Pads 7 to "07"; a longer number such as 123 keeps its digits.
std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::string ChooseRecipient(int earlyUserClass, const HelpCenterConfig& config, const std::string& builtInAddress) {
    const bool vip = earlyUserClass == BuyerClass || earlyUserClass == SubscriberClass;
    // A class 3 player without a usable VIP address goes on to the ordinary one, as a class 1
    // player does. The built-in address is returned unchecked.
    if (vip && HasAt(config.vipEmailAddress)) return config.vipEmailAddress;
    if (HasAt(config.emailAddress)) return config.emailAddress;
    return builtInAddress;
}

// 2031-11-05 gives "1", "11" and "05", joined as "11105".
std::string LastSaveCode(const Engine::DateTime& date) {
    return std::to_string(date.Year() % 10) + TwoDigits(date.Month()) + TwoDigits(date.Day());
}

std::string InvariantNumber(float value) {
    char text[48];
    // to_chars ignores the locale and writes no terminating zero, so the string is cut at
    // result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

SupportMail ComposeSupportMail(const SupportMailFacts& facts, const HelpCenterConfig& config,
                               const std::string& builtInAddress, const std::string& topic,
                               const std::string& additionalBody, const std::optional<std::vector<MailInfo>>& extraInfo) {
    SupportMail mail;
    mail.recipient = ChooseRecipient(facts.earlyUserClass, config, builtInAddress);
    mail.subject = facts.productName + " Support Mail - " + facts.deviceId;

    const bool arcade = facts.store == Core::Store::Arcade;
    std::string& body = mail.body;
    // Appends to the body by reference, so the order of the calls below is the order of the lines.
    auto line = [&body](const std::string& text) { body += text + '\n'; };
    body = additionalBody;
    // When the caller's text lacks a final line feed, the first of these ends its last line and 29
    // empty lines follow.
    body.append(LeadingLineFeeds, '\n');
    line("Text below is generated automatically. Please do not delete.");
    if (!arcade) line(facts.deviceModel);
    line(facts.operatingSystem);
    line("Sys Lang: " + facts.systemLanguage);
    line("v" + facts.version);
    if (!arcade) {
        line("I: " + facts.deviceId);
        line("FB: " + facts.fbId);
        line("IDFA: " + facts.idfa);
    }
    line("B: " + InvariantNumber(facts.batteryLevel));
    line("M: " + std::to_string(facts.memoryMb));
    // The std::string is needed because two character pointers cannot be added. The two flags are
    // spelled differently: "True" here, "T" in the next line.
    line(std::string("W/P: ") + (facts.hasPro ? "True" : "False"));
    line(std::string("N/A: ") + (facts.hasNoAds ? "T" : "F"));
    line("I/T: " + std::to_string(facts.penaltyStatus));
    line("U/S: " + std::to_string(facts.earlyUserClass));
    line("S: " + Core::ToString(facts.store));
    line("CS: " + std::to_string(facts.authStatus));
    line("SD: " + LastSaveCode(facts.lastSaveDate));
    line("PPS: " + InvariantNumber(facts.prefsFileSize));
    line("APPS: " + InvariantNumber(facts.allPrefsFileSize));
    line("AS: " + InvariantNumber(facts.appSize));
    line("ADC: " + std::to_string(facts.activeDayCount));
    line("FID: " + std::to_string(facts.firstOpen.Year()) + "-" + TwoDigits(facts.firstOpen.Month()) + "-" +
         TwoDigits(facts.firstOpen.Day()));
    line("NIR: " + InvariantNumber(facts.offlineRatio));
    if (!facts.countryCode.empty()) line("C: " + facts.countryCode);
    if (!topic.empty()) line("Topic: " + topic);
    // No list and an empty list both add nothing.
    if (extraInfo) {
        for (const MailInfo& info : *extraInfo) line(info.ToString());
    }
    line("");
    line(facts.publisherName);
    return mail;
}

std::string BuildMailLink(const std::string& email, const std::string& subject, const std::string& body) {
    // The field names stay unescaped because they divide the link: subject "A B" and body "x&y"
    // give "?subject=A%20B&body=x%26y".
    return "mailto:" + FormEscape(email) + "?subject=" + FormEscape(subject) + "&body=" + FormEscape(body);
}

}  // namespace Kovrin::Tamber::Support
