/*
 * Routes a support request to the FAQ panel or to a mail, and drives the panel from its making to
 * its close. ReadConfig fills the shared State from the remote record; GetSupport stores the extra
 * lines there and picks the route. The panel's callbacks lead back into OnFaqInitRequestCompleted,
 * CloseFAQPopup and ContactUs, which read the same State. The FAQ flag starts false and turns true
 * only in ReadConfig, so requests before Init go to the mail.
 */
#include "Tamber/HelpCenter/HelpCenter.h"

#include "Engine/Core/Callback.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/Json/TamberJson.h"
#include "Tamber/Lifecycle/ConnectionListener.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"

namespace Kovrin::Tamber::Support {

namespace {

using Core::Log;
using Core::Internal::Tag;

// The record as it is stored remotely.
struct ConfigRecord {
    bool faqEnabled = false;
    std::string emailAddress;
    std::string vipEmailAddress;

    TAMBER_JSON_RECORD(ConfigRecord, TAMBER_JSON_FIELD(faqEnabled, Tools::JsonAlias("faq_enabled")),
                       TAMBER_JSON_FIELD(emailAddress, Tools::JsonAlias("mail")),
                       TAMBER_JSON_FIELD(vipEmailAddress, Tools::JsonAlias("vip_mail")))
};

struct State {
    // Empty until ReadConfig or the first Config call fills it.
    std::optional<HelpCenterConfig> config;
    // Covers the record and the three service settings only; GetSupport checks the factory and the
    // network again for each request.
    bool faqActive = false;
    bool faqInitializing = false;
    std::shared_ptr<IFaqController> panel;
    // A closed panel, kept until the next request so that it may close itself from its own callback.
    std::shared_ptr<IFaqController> retired;
    HelpCenter::ExtraInfo extraInfo;
};

State& Current() {
    static State state;
    return state;
}

const Core::StaticStateReset resetForTesting{&HelpCenter::ResetForTesting};

// A set NetworkReachable replaces the listener's answer altogether.
bool Reachable() {
    return HelpCenter::NetworkReachable ? HelpCenter::NetworkReachable() : Core::ConnectionListener::Reachable();
}

}  // namespace

HelpCenterConfig HelpCenter::DefaultConfig() {
    const Core::TamberData& settings = Core::TamberData::Require();
    return {FaqEnabledByDefault, settings.SupportMail, settings.VipSupportMail};
}

std::string HelpCenter::BuiltInAddress() { return Core::TamberData::Require().SupportMail; }

void HelpCenter::Init() {
    ReadConfig();
    Core::RemoteConfigManager::AddFetchListener(ENGINE_STATIC_CALLBACK(HelpCenter::ReadConfig));
}

void HelpCenter::ReadConfig() {
    // The defaults are passed as the fallback, so the result can be used without asking whether a
    // record was found.
    const HelpCenterConfig defaults = DefaultConfig();
    const ConfigRecord fallback{defaults.faqEnabled, defaults.emailAddress, defaults.vipEmailAddress};
    const auto record = Core::RemoteConfigManager::GetJsonClass<ConfigRecord>(HelpCenterConfig::RC_KEY, fallback);
    State& state = Current();
    state.config = HelpCenterConfig{record.faqEnabled, record.emailAddress, record.vipEmailAddress};
    const Core::TamberData& settings = Core::TamberData::Require();
    state.faqActive = record.faqEnabled && !settings.ZendeskURL.empty() && !settings.ZendeskAppID.empty() &&
                      !settings.ZendeskClientID.empty();
}

// Works before Init by storing the defaults, without touching the FAQ flag. The reference points
// into the shared State, so a later ReadConfig changes the values behind it.
const HelpCenterConfig& HelpCenter::Config() {
    State& state = Current();
    if (!state.config) state.config = DefaultConfig();
    return *state.config;
}

bool HelpCenter::IsFAQActive() { return Current().faqActive; }
bool HelpCenter::IsFAQInitializing() { return Current().faqInitializing; }
IFaqController* HelpCenter::FAQController() { return Current().panel.get(); }
const HelpCenter::ExtraInfo& HelpCenter::ExtraContactUsInfo() { return Current().extraInfo; }

InitialisationStatus HelpCenter::FAQStatus() {
    const auto& panel = Current().panel;
    return panel ? panel->Status() : InitialisationStatus::NotInitialised;
}

void HelpCenter::GetSupport(const ExtraInfo& extraInfo) { GetSupport("", extraInfo); }

void HelpCenter::GetSupport(const std::string& additionalBody, const ExtraInfo& extraInfo) {
    State& state = Current();
    state.retired.reset();
    // Stored before the route is chosen, because ContactUs takes the extra lines from State on
    // both routes.
    state.extraInfo = extraInfo;
    if (state.faqActive && FaqFactory && Reachable()) {
        OpenFAQPopup();
    } else {
        ContactUs("", additionalBody);
    }
}

void HelpCenter::ContactUs(const std::string& topic, const std::string& additionalBody) {
    MailSender::ContactUs(topic, additionalBody, Current().extraInfo);
}

void HelpCenter::OpenFAQPopup() {
    State& state = Current();
    if (state.panel || state.faqInitializing || !FaqFactory) return;
    // Raised before the factory runs, so a request made from inside the factory is turned away by
    // the check above.
    state.faqInitializing = true;
    state.panel = FaqFactory();
    if (!state.panel) {
        // Lowered again so that a later request can try the factory once more.
        state.faqInitializing = false;
        Log::Warning(Tag::FAQ, "The FAQ panel could not be made");
        return;
    }
    const Core::TamberData& settings = Core::TamberData::Require();
    // The panel is already in State here, so a completion reported from inside Init still finds
    // it. The callbacks capture nothing and go through State, so the panel holds no reference to
    // itself.
    state.panel->Init(
        settings.ZendeskURL, settings.ZendeskAppID, settings.ZendeskClientID, [] { OnFaqInitRequestCompleted(); },
        [] { CloseFAQPopup(); }, [](const std::string& topic) { ContactUs(topic, ""); });
}

void HelpCenter::OnFaqInitRequestCompleted() {
    State& state = Current();
    state.faqInitializing = false;
    // If the panel was closed before its answer came, FAQStatus gives NotInitialised and the
    // default branch does nothing. The Initialised case therefore has a panel to call.
    switch (FAQStatus()) {
        case InitialisationStatus::Initialised:
            GameData::Analytics::LogEvent("help_center_attempt", {{"type", "faq"}});
            state.panel->OpenHelpCenter(true);
            break;
        case InitialisationStatus::Failed:
            GameData::Analytics::LogEvent("help_center_attempt", {{"type", "email"}});
            // The mail must come before the close, since CloseFAQPopup clears the extra lines that
            // ContactUs puts into it.
            ContactUs("", "");
            CloseFAQPopup();
            break;
        default:
            break;
    }
}

void HelpCenter::CloseFAQPopup() {
    State& state = Current();
    // Without this return a second close would move null into retired and could destroy a
    // controller that is still inside its own callback.
    if (!state.panel) return;
    state.retired = std::move(state.panel);
    state.panel.reset();
    // The extra lines end with the panel; a mail composed after this carries none until the next
    // request.
    state.extraInfo.reset();
}

void HelpCenter::ResetForTesting() {
    Current() = State{};
    FaqFactory = nullptr;
    FaqEnabledByDefault = false;
    NetworkReachable = nullptr;
}

}  // namespace Kovrin::Tamber::Support
