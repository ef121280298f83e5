#pragma once
// The support mail as text: the facts of the device and the player that the mail reports, the help-centre record
// with its recipients, the choice of recipient, and the composition of recipient, subject, body and "mailto:" link.
// Everything here is pure: MailSender gathers the facts and hands the result to the platform.
//
// Body: the caller's text, 30 line feeds, "Text below is generated automatically. Please do not delete.", then one
// line each of model, operating system, "Sys Lang: ", "v", "I: ", "FB: ", "IDFA: " (model and the three ids are left
// out on the Arcade store), "B: ", "M: ", "W/P: ", "N/A: ", "I/T: ", "U/S: ", "S: ", "CS: ", "SD: ", "PPS: ",
// "APPS: ", "AS: ", "ADC: ", "FID: ", "NIR: ", "C: " (when a country is known), "Topic: " (when a topic is given), the
// extra lines, an empty line and the publisher. Every line ends with a line feed; fractional numbers are written in
// their shortest round-trip form with "." as the decimal point.
//
// The link escapes the address, the subject and the body alike (FormEscape), so no text of the body, such as a
// remote article title holding "&bcc=", can end the body or add fields to the link.

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Tamber/HelpCenter/MailInfo.h"
#include "Tamber/Settings/Store.h"

namespace Kovrin::Tamber::Support {

// The remote record "DUZ_help_center_config". The addresses default to the build's support settings
// (HelpCenter::DefaultConfig).
struct HelpCenterConfig {
    static constexpr const char* RC_KEY = "DUZ_help_center_config";

    bool faqEnabled = false;
    std::string emailAddress;
    std::string vipEmailAddress;
};

// What a support mail reports. The early user class is its number (None 0, Normal 1, Potential 2, Buyer 3,
// Subscriber 4); the penalty and authentication statuses are their numbers too.
struct SupportMailFacts {
    std::string productName;
    std::string publisherName;
    std::string deviceModel;
    std::string operatingSystem;
    std::string systemLanguage;
    std::string version;
    std::string deviceId;
    std::string fbId;
    std::string idfa;
    float batteryLevel = -1;
    int memoryMb = 0;
    bool hasPro = false;
    bool hasNoAds = false;
    int penaltyStatus = 0;
    int earlyUserClass = 0;
    Core::Store store = Core::Store::PlayStore;
    int authStatus = 0;
    Engine::DateTime lastSaveDate;
    float prefsFileSize = 0;
    float allPrefsFileSize = 0;
    float appSize = 0;
    int activeDayCount = 0;
    Engine::DateTime firstOpen;
    float offlineRatio = 0;
    std::string countryCode;
};

struct SupportMail {
    std::string recipient;
    std::string subject;
    std::string body;
};

// A Buyer's or Subscriber's VIP address when it holds an "@", else the record's address when it holds one, else the
// built-in address.
std::string ChooseRecipient(int earlyUserClass, const HelpCenterConfig& config, const std::string& builtInAddress);

// The year's last digit, the two-digit month and day: 2024-03-07 gives "40307".
std::string LastSaveCode(const Engine::DateTime& date);

// Shortest round-trip form with "." ("0.5", "12", "0.125").
std::string InvariantNumber(float value);

SupportMail ComposeSupportMail(const SupportMailFacts& facts, const HelpCenterConfig& config,
                               const std::string& builtInAddress, const std::string& topic,
                               const std::string& additionalBody, const std::optional<std::vector<MailInfo>>& extraInfo);

// "mailto:" + address + "?subject=" + subject + "&body=" + body, each part escaped.
std::string BuildMailLink(const std::string& email, const std::string& subject, const std::string& body);

}  // namespace Kovrin::Tamber::Support
