/*
 * Gathers the facts of device and player, has them composed into a mail and opens the result as a
 * link. ContactUs takes the facts from FactsSource or CollectFacts, passes them through
 * ComposeSupportMail and hands the text to the sender from Instance. The sender's default SendMail
 * calls OpenMailLink, which builds the link and gives it to UrlOpener. Sender and opener live in
 * one State, made on first use and dropped by ResetForTesting.
 */
#include "Tamber/HelpCenter/MailSender.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/Application.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/CloudSync/UserDataSynchronizer.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/ReflectionHelper.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/Lifecycle/ConnectionTracker.h"
#include "Tamber/OnlineServices/GeoLocation.h"
#include "Tamber/Penalty/PenaltyManager.h"
#include "Tamber/Privacy/PrivacyManager.h"
#include "Tamber/Privacy/TCFManager.h"
#include "Tamber/Revenue/UserClassification.h"
#include "Tamber/Settings/ResourceData.h"
#include "Tamber/Settings/TamberData.h"
#include "Tamber/Tools/DesktopOpener.h"
#include "Tamber/Tools/Localization.h"
#include "Tamber/Tools/NativeData.h"
#include "Tamber/UserData/SessionTracker.h"
#include "Tamber/UserData/UserData.h"
#include "Tamber/UserIdentification/UserIdentification.h"

namespace Kovrin::Tamber::Support {

namespace {

using Core::Log;
using Core::Internal::Tag;

const Engine::TypeRegistrar<Internal::MailSenderPlaceholder, Internal::BaseMailSender> placeholderType{
    "Kovrin.Tamber.Support.Internal.MailSenderPlaceholder", "Tamber"};
// Ties the BaseMailSender service to the placeholder for the lookup in Instance. Objects in one
// source file are initialised in order, so the type above is registered first.
const Kovrin::Tamber::Core::Internal::PlatformServiceEntry mailSenderService{
    &Kovrin::Tamber::Core::Internal::BaseAssemblyLocator::MailSender, Engine::TypeOf<Internal::BaseMailSender>(),
    Engine::TypeOf<Internal::MailSenderPlaceholder>()};

struct State {
    std::shared_ptr<Internal::BaseMailSender> instance;
    std::shared_ptr<IUrlOpener> opener;
};

State& Current() {
    static State state;
    return state;
}

const Core::StaticStateReset resetForTesting{&MailSender::ResetForTesting};

// A missing or unreadable file gives an empty string: the stream does not throw by default, and
// getline leaves the line empty.
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Uses the identifier function when one is set, else the machine id, which is empty if its file
// cannot be read.
std::string DeviceId() {
    return Privacy::TCFManager::DeviceUniqueIdentifier ? Privacy::TCFManager::DeviceUniqueIdentifier()
                                                       : FirstLine("/etc/machine-id");
}

std::string DeviceModel() {
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    return model.empty() ? "Linux PC" : model;
}

// A sysname "Linux" with release "6.1.0" gives "Linux 6.1.0"; a failed call leaves just "Linux".
std::string OperatingSystem() {
    utsname name{};
    if (::uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

int MemoryMb() {
    // sysconf gives -1 when it has no answer, which ends as 0 megabytes. Otherwise 4194304 pages
    // of 4096 bytes, divided by 1048576, give 16384.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

void MailLinkOpener::OpenURL(const std::string& url) {
    // Recorded first, so the link is in Opened even when the desktop opener is off or fails to
    // start.
    Opened.push_back(url);
    Log::Info(Tag::FAQ, "Opening the support mail");
    if (UseDesktopOpener && !Tools::StartDesktopOpener(url)) Log::Warning(Tag::FAQ, "The desktop could not open the mail");
}

namespace Internal {

// Asks for the opener at each call, so one set through SetUrlOpener receives the next link.
void OpenMailLink(const std::string& email, const std::string& subject, const std::string& body) {
    MailSender::UrlOpener().OpenURL(BuildMailLink(email, subject, body));
}

}  // namespace Internal

Internal::BaseMailSender& MailSender::Instance() {
    State& state = Current();
    if (!state.instance) state.instance = Core::Internal::ReflectionHelper::GetServiceInstance<Internal::BaseMailSender>();
    return *state.instance;
}

// The reference may dangle once SetUrlOpener or ResetForTesting replaces the opener, so fetch it
// again for each use.
IUrlOpener& MailSender::UrlOpener() {
    State& state = Current();
    if (!state.opener) state.opener = std::make_shared<MailLinkOpener>();
    return *state.opener;
}

// Passing null brings back the default: the next UrlOpener call makes a new MailLinkOpener.
void MailSender::SetUrlOpener(std::shared_ptr<IUrlOpener> opener) { Current().opener = std::move(opener); }

SupportMailFacts MailSender::CollectFacts() {
    SupportMailFacts facts;
    const Core::TamberData& settings = Core::TamberData::Require();
    facts.productName = Engine::Application::ProductName();
    facts.publisherName = settings.PublisherName;
    facts.deviceModel = DeviceModel();
    facts.operatingSystem = OperatingSystem();
    // A language without a known name is reported as "Unknown".
    facts.systemLanguage = std::string(Tools::LanguageName(Tools::SystemLanguageOfDevice()).value_or("Unknown"));
    facts.version = Engine::Application::Version();
    facts.deviceId = DeviceId();
    facts.fbId = Core::UserData::GetFBID();
    facts.idfa = Privacy::PrivacyManager::GetIDFA();
    facts.batteryLevel = -1;  // a desktop reports no battery
    facts.memoryMb = MemoryMb();
    facts.hasPro = Core::UserData::HasPro();
    facts.hasNoAds = Core::UserData::HasNoAds();
    facts.penaltyStatus = static_cast<int>(Tools::PenaltyManager::Status());
    // ChooseRecipient compares this number with its own constants 3 and 4, so the enum's numbering
    // decides who gets the VIP address.
    facts.earlyUserClass = static_cast<int>(GameData::UserClassification::EarlyClass());
    facts.store = Core::ResourceData::GetStore();
    facts.authStatus = static_cast<int>(::UserIdentification::GetAuthStatus());
    facts.lastSaveDate = Core::UserDataSynchronizer::LastSaveDate();
    facts.prefsFileSize = Tools::NativeData::PrefsFileSize();
    facts.allPrefsFileSize = Tools::NativeData::AllPrefsFileSize();
    facts.appSize = Tools::NativeData::AppSize();
    facts.activeDayCount = Core::SessionTracker::GetActiveDayCount();
    facts.firstOpen = Core::SessionTracker::FirstOpen();
    facts.offlineRatio = Core::ConnectionTracker::GetOfflineRatio();
    facts.countryCode = Tools::GeoLocation::GetLocationData().CountryCode;
    return facts;
}

void MailSender::ContactUs(const std::string& topic, const std::string& additionalBody,
                           const std::optional<std::vector<MailInfo>>& extraInfo) {
    // A set FactsSource replaces the whole gathering; none of the device or player queries run
    // then.
    const SupportMailFacts facts = FactsSource ? FactsSource() : CollectFacts();
    // Logged before the mail is composed and sent, so the event counts requests even when no mail
    // program opens.
    GameData::Analytics::LogEvent("support_mail_composed", {{"id", facts.deviceId}});
    // Config falls back to the default addresses when no record has been read, so a mail can be
    // composed before HelpCenter::Init.
    const SupportMail mail = ComposeSupportMail(facts, HelpCenter::Config(), HelpCenter::BuiltInAddress(), topic,
                                                additionalBody, extraInfo);
    Instance().SendMail(mail.recipient, mail.subject, mail.body);
}

void MailSender::ResetForTesting() {
    // Clears the sender and the opener; the link list and the desktop switch are statics of
    // MailLinkOpener and need their own reset below.
    Current() = State{};
    FactsSource = nullptr;
    MailLinkOpener::Opened.clear();
    MailLinkOpener::UseDesktopOpener = false;
}

}  // namespace Kovrin::Tamber::Support
