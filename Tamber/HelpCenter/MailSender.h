#pragma once
// The support mail: MailSender.ContactUs gathers the facts of the device and the player, composes the mail
// (SupportMail.h) and hands recipient, subject and body to the platform's BaseMailSender, which builds the escaped
// "mailto:" link and gives it to the URL opener. The analytics event "support_mail_composed" carries the device id;
// the log never does (the subject holds it, so the link is not logged either).
//
// The mail sender is made on first use through the platform service locator and kept; every platform sends the
// same link (MailSenderPlaceholder adds nothing). The URL opener is MailLinkOpener unless one is set: it records the
// link in Opened and, while UseDesktopOpener is set (the window run of the executable), starts the desktop's opener
// with the link as its one argument. Main thread only.
//
//   MailSender::ContactUs("Copy the IDFA from here", "", std::nullopt);

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/HelpCenter/FormEscape.h"
#include "Tamber/HelpCenter/MailInfo.h"
#include "Tamber/HelpCenter/SupportMail.h"

namespace Kovrin::Tamber::Support {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

// The Linux opener of mail links.
class MailLinkOpener final : public IUrlOpener {
public:
    void OpenURL(const std::string& url) override;

    static inline bool UseDesktopOpener = false;
    static inline std::vector<std::string> Opened;
};

namespace Internal {

// Builds the link and opens it with MailSender's URL opener.
void OpenMailLink(const std::string& email, const std::string& subject, const std::string& body);

class BaseMailSender {
public:
    virtual ~BaseMailSender() = 0;
    virtual void SendMail(const std::string& email, const std::string& subject, const std::string& body) {
        OpenMailLink(email, subject, body);
    }
    static std::string EscapeURL(const std::string& text) { return FormEscape(text); }
};
inline BaseMailSender::~BaseMailSender() = default;

class MailSenderPlaceholder final : public BaseMailSender {};

}  // namespace Internal

class MailSender {
public:
    MailSender() = delete;

    static void ContactUs(const std::string& topic, const std::string& additionalBody,
                          const std::optional<std::vector<MailInfo>>& extraInfo);
    static Internal::BaseMailSender& Instance();

    static IUrlOpener& UrlOpener();
    static void SetUrlOpener(std::shared_ptr<IUrlOpener> opener);

    // The facts of this device and player; tests set a fixed record.
    static SupportMailFacts CollectFacts();
    static inline std::function<SupportMailFacts()> FactsSource;

    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Support
