#pragma once
// The SDK's one entry point for support. A request opens the FAQ help centre while the remote record
// "DUZ_help_center_config" enables it, all three help-centre settings (service address, app id, client id) are
// non-empty and the connection listener reports the network reachable; otherwise it composes the support mail at
// once with the caller's body. The record is read at Init and again after every successful fetch; a missing or
// unreadable record gives the defaults (FAQ off, the build's support addresses).
//
// The FAQ popup: None (no panel) -> Initialising (a panel was made, its first initialisation has not reported) ->
// Open, back to None through CloseFAQPopup. A request while a panel exists opens nothing and only replaces the
// stored extra lines, which a mail composed later from inside the FAQ carries (not the first request's body). A
// failed initialisation composes the mail and closes the panel. The panel is an IFaqController made by FaqFactory,
// which the FAQ screens set; while none is set the FAQ stays off. A closed panel is released at the next request, so
// a controller may close itself from inside its own callback. Main thread only.
//
//   HelpCenter::GetSupport(body, std::vector<MailInfo>{{"L:", "12"}});

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/HelpCenter/MailInfo.h"
#include "Tamber/HelpCenter/SupportMail.h"

namespace Kovrin::Tamber::Support {

enum class InitialisationStatus : int { NotInitialised = 0, InProgress = 1, Initialised = 2, Failed = 3 };

class IFaqController {
public:
    virtual ~IFaqController() = default;
    virtual InitialisationStatus Status() const = 0;
    // Starts the service; onCompleted is called once the first initialisation has an answer.
    virtual void Init(const std::string& url, const std::string& appId, const std::string& clientId,
                      std::function<void()> onCompleted, std::function<void()> onClose,
                      std::function<void(const std::string& topic)> contactUs) = 0;
    virtual void OpenHelpCenter(bool onStart) = 0;
};

class HelpCenter {
public:
    using ExtraInfo = std::optional<std::vector<MailInfo>>;
    using FaqFactoryFunction = std::function<std::shared_ptr<IFaqController>()>;

    HelpCenter() = delete;

    // Late start-up step: reads the record and re-reads it after every successful fetch.
    static void Init();
    static void ReadConfig();

    static const HelpCenterConfig& Config();
    static HelpCenterConfig DefaultConfig();
    // The recipient when neither configured address holds an "@".
    static std::string BuiltInAddress();

    static bool IsFAQActive();
    static bool IsFAQInitializing();
    static InitialisationStatus FAQStatus();
    // The live panel's controller, or null.
    static IFaqController* FAQController();
    static const ExtraInfo& ExtraContactUsInfo();

    static void GetSupport(const ExtraInfo& extraInfo);
    static void GetSupport(const std::string& additionalBody, const ExtraInfo& extraInfo);
    static void ContactUs(const std::string& topic, const std::string& additionalBody);

    static void OpenFAQPopup();
    static void CloseFAQPopup();
    static void OnFaqInitRequestCompleted();

    static inline FaqFactoryFunction FaqFactory;
    // The FAQ's state while the remote record is missing or unreadable (off unless a start option turns it on).
    static inline bool FaqEnabledByDefault = false;
    // The connection listener's verdict; tests set their own.
    static inline std::function<bool()> NetworkReachable;

    static void ResetForTesting();
};

}  // namespace Kovrin::Tamber::Support
