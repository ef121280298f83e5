#pragma once
// Support and the help centre, as far as the SDK core calls them until that subsystem is built.
//
// Stand-in behaviour: HelpCenter::Init does nothing; the mail-sender placeholder does nothing; a support mail is
// recorded (MailSender::Sent).

#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Neighbours/Analytics.h"
#include "Tamber/Neighbours/PlatformService.h"

namespace Kovrin::Tamber::Core {

struct HelpCenter {
    static void Init() {}
};

// The support mail. Stand-in: logs the analytics event "support_mail_composed" and records the mail in Sent instead
// of handing it to the platform.
class MailSender {
public:
    struct Mail {
        std::string topic;
        std::string additionalBody;
        std::string extraInfo;
    };
    static void ContactUs(std::string_view topic, std::string_view additionalBody, std::string_view extraInfo) {
        Analytics::LogEvent("support_mail_composed");
        Sent.push_back({std::string(topic), std::string(additionalBody), std::string(extraInfo)});
    }
    static inline std::vector<Mail> Sent;
    static void ResetForTesting() { Sent.clear(); }
};

namespace Internal {

TAMBER_PLATFORM_SERVICE(BaseMailSender, MailSenderPlaceholder);

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
