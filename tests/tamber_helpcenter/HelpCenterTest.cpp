// The help centre's routing between the FAQ and the support mail, the FAQ popup's life, the record read at start-up
// and after a fetch, the mail that reaches the URL opener, and the desktop opener receiving the link as one argument.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"
#include "tests/tamber_core/SdkTestFixture.h"
#include "tests/tamber_helpcenter/MailtoReader.h"

namespace {

using namespace Kovrin::Tamber::Support;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Kovrin::Tamber::Core::TamberData;
using Kovrin::Tamber::GameData::Analytics;

// Sends support requests through HelpCenter with fakes at its edges: a factory supplies FAQ
// controllers, an opener collects mail links instead of opening them, and a sink turns analytics
// events into text. A test loads a record, calls GetSupport, and then acts as the FAQ service by
// calling the callbacks the fake controller kept. Mails are judged by parsing the collected link
// as a mail app would. The hooks are static, so the fixture installs them for each test. The last
// test uses the real desktop opener and a pipe instead.
class RecordingOpener : public IUrlOpener {
public:
    void OpenURL(const std::string& url) override { links.push_back(url); }
    std::vector<std::string> links;
};

// Starts nothing by itself: Init stores the callbacks and stays in progress until the test calls
// Answer, close or contact.
class FakeFaq : public IFaqController {
public:
    InitialisationStatus Status() const override { return status; }
    void Init(const std::string& url, const std::string& appId, const std::string& clientId,
              std::function<void()> onCompleted, std::function<void()> onClose,
              std::function<void(const std::string&)> contactUs) override {
        initArgs = {url, appId, clientId};
        completed = std::move(onCompleted);
        close = std::move(onClose);
        contact = std::move(contactUs);
        status = InitialisationStatus::InProgress;
    }
    void OpenHelpCenter(bool onStart) override { opened.push_back(onStart); }

    // The service answers the first initialisation.
    void Answer(InitialisationStatus answer) {
        // The completion takes no argument, so the status must be set first for the outcome to be
        // readable when the callback runs.
        status = answer;
        completed();
    }

    InitialisationStatus status = InitialisationStatus::NotInitialised;
    std::vector<std::string> initArgs;
    // The three callbacks are empty until Init has run, and calling an empty std::function throws.
    std::function<void()> completed;
    std::function<void()> close;
    std::function<void(const std::string&)> contact;
    std::vector<bool> opened;
};

class HelpCenterTest : public Testing::SdkTest {
protected:
    HelpCenterTest() {
        settings->ZendeskURL = "https://help.invalid";
        settings->ZendeskAppID = "app";
        settings->ZendeskClientID = "client";
        settings->SupportMail = "builtin@support.invalid";
        TamberData::SetInstance(settings);
        MailSender::SetUrlOpener(opener);
        // Fixed facts make the mail predictable, such as the subject "Lexaline Support Mail -
        // dev-42".
        MailSender::FactsSource = [] {
            SupportMailFacts facts;
            facts.productName = "Lexaline";
            facts.publisherName = "Kovrin";
            facts.deviceId = "dev-42";
            return facts;
        };
        HelpCenter::FaqFactory = [this] {
            // The test keeps its own pointer to each controller, so it can still look at one that
            // HelpCenter has let go, and the size of faqs counts the factory calls.
            faqs.push_back(std::make_shared<FakeFaq>());
            return faqs.back();
        };
        // Reads the member at each call, so a test can go offline halfway through.
        HelpCenter::NetworkReachable = [this] { return online; };
        // Writes an event as its name followed by its text parameters, for example
        // "help_center_attempt type=email"; parameters of other kinds are left out.
        Analytics::EventSink = [this](std::string_view name, const Analytics::Parameters& parameters) {
            std::string text(name);
            for (const auto& p : parameters)
                if (const auto* value = std::get_if<std::string>(&p.Data)) text += " " + p.Key + "=" + *value;
            events.push_back(text);
        };
    }
    ~HelpCenterTest() override {
        // The sink captures this, so it is removed before the object goes away.
        Analytics::EventSink = nullptr;
        TamberData::SetInstance(nullptr);
    }

    void UseRecord(const std::string& json) {
        // The record has to be in place before Init, which reads it.
        RemoteConfigManager::Values[HelpCenterConfig::RC_KEY] = json;
        HelpCenter::Init();
    }

    // The body of each mail sent so far, as a mail app reads it.
    std::vector<std::string> Bodies() const {
        std::vector<std::string> bodies;
        for (const std::string& link : opener->links) {
            const auto read = HelpCenterTesting::ReadMailto(link);
            // A mail without a body still adds an entry, so the list has one text for each link.
            bodies.push_back(read.fields.count("body") ? read.fields.find("body")->second : "<none>");
        }
        return bodies;
    }

    static std::vector<MailInfo> Lines(const std::string& level) { return {{"L:", level}, {"R:", "home"}}; }

    std::shared_ptr<TamberData> settings = std::make_shared<TamberData>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::vector<std::shared_ptr<FakeFaq>> faqs;
    std::vector<std::string> events;
    bool online = true;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(HelpCenterTest, RoutesToTheFaqOnlyWhenConfiguredAndOnline) {
    struct Row {
        const char* name;
        std::string record;
        std::string clientId;
        bool online;
        // Whether the request should open the FAQ; otherwise it must produce exactly one mail.
        bool faq;
    };
    const Row rows[] = {
        {"active and online", R"({"faq_enabled":true})", "client", true, true},
        {"offline", R"({"faq_enabled":true})", "client", false, false},
        {"a help-centre setting empty", R"({"faq_enabled":true})", "", true, false},
        {"disabled", R"({"faq_enabled":false})", "client", true, false},
        {"unreadable record", R"({"faq_enabled":)", "client", true, false},
    };
    for (const Row& row : rows) {
        // The reset comes before the hooks are set again, so each row starts without a controller
        // or a record from the row before.
        HelpCenter::ResetForTesting();
        HelpCenter::FaqFactory = [this] {
            faqs.push_back(std::make_shared<FakeFaq>());
            return faqs.back();
        };
        HelpCenter::NetworkReachable = [this] { return online; };
        faqs.clear();
        opener->links.clear();
        settings->ZendeskClientID = row.clientId;
        online = row.online;
        UseRecord(row.record);

        HelpCenter::GetSupport("Body of " + std::string(row.name), Lines("3"));

        // Active means configured, not reachable: the offline row is active although its request
        // becomes a mail, because the network is looked at when support is asked for.
        EXPECT_EQ(HelpCenter::IsFAQActive(), row.faq || !row.online) << row.name;
        EXPECT_EQ(faqs.size(), row.faq ? 1u : 0u) << row.name;
        if (row.faq) {
            EXPECT_EQ(faqs[0]->initArgs, (std::vector<std::string>{"https://help.invalid", "app", "client"}));
            EXPECT_TRUE(HelpCenter::IsFAQInitializing());
            EXPECT_TRUE(opener->links.empty());
        } else {
            ASSERT_EQ(Bodies().size(), 1u) << row.name;
            // rfind with position 0 tests the start of the text alone, so the body must begin with
            // the request's own text.
            EXPECT_EQ(Bodies()[0].rfind("Body of " + std::string(row.name) + "\n", 0), 0u) << row.name;
            // The label "L:" already ends in a colon and the mail puts ": " after it, hence "L::
            // 3".
            EXPECT_TRUE(Contains(Bodies()[0], "\nL:: 3\nR:: home\n")) << row.name;
        }
    }
}

// There is one controller at a time. While it starts or is open, a further request adds no mail
// and no second controller, and its body is dropped, but its extra lines replace the stored ones.
TEST_F(HelpCenterTest, ARequestWhileInitialisingOnlyReplacesTheExtraLines) {
    UseRecord(R"({"faq_enabled":true})");
    HelpCenter::GetSupport("first body", Lines("3"));
    HelpCenter::GetSupport("second body", Lines("8"));
    ASSERT_EQ(faqs.size(), 1u);
    EXPECT_TRUE(opener->links.empty());
    EXPECT_EQ(HelpCenter::ExtraContactUsInfo(), Lines("8"));

    faqs[0]->Answer(InitialisationStatus::Initialised);
    EXPECT_FALSE(HelpCenter::IsFAQInitializing());
    // The panel opens by itself once the start succeeds, a single time despite the two requests.
    EXPECT_EQ(faqs[0]->opened, std::vector<bool>{true});
    EXPECT_EQ(HelpCenter::FAQStatus(), InitialisationStatus::Initialised);
    HelpCenter::GetSupport("third body", Lines("9"));  // open: still nothing new
    EXPECT_EQ(faqs.size(), 1u);

    // A mail from inside the FAQ: its topic and the stored lines, not a request's body.
    faqs[0]->contact("Article: Coins & more?");
    ASSERT_EQ(Bodies().size(), 1u);
    const std::string body = Bodies()[0];
    // A mail from inside the FAQ has no request text and begins with 30 line feeds.
    EXPECT_EQ(body.rfind(std::string(30, '\n'), 0), 0u);
    EXPECT_FALSE(Contains(body, "body"));
    // The lines are those of the third request, 9 and not 3 or 8, although that request opened
    // nothing.
    EXPECT_TRUE(Contains(body, "\nTopic: Article: Coins & more?\nL:: 9\nR:: home\n\nKovrin\n"));
    EXPECT_EQ(events.back(), "support_mail_composed id=dev-42");

    // Closing drops the controller and the stored lines together, so the next request builds a
    // second controller.
    faqs[0]->close();
    EXPECT_EQ(HelpCenter::FAQController(), nullptr);
    EXPECT_FALSE(HelpCenter::ExtraContactUsInfo().has_value());
    HelpCenter::GetSupport("again", Lines("1"));
    EXPECT_EQ(faqs.size(), 2u);
}

TEST_F(HelpCenterTest, AFailedFaqStartComposesTheMailAndClosesThePanel) {
    UseRecord(R"({"faq_enabled":true})");
    HelpCenter::GetSupport("lost body", Lines("4"));
    faqs[0]->Answer(InitialisationStatus::Failed);

    ASSERT_EQ(Bodies().size(), 1u);
    // Only the extra lines outlive the request; its body is not kept for the mail that follows a
    // failed start.
    EXPECT_FALSE(Contains(Bodies()[0], "lost body"));
    EXPECT_TRUE(Contains(Bodies()[0], "\nL:: 4\n"));
    EXPECT_EQ(HelpCenter::FAQController(), nullptr);
    EXPECT_FALSE(HelpCenter::IsFAQInitializing());
    EXPECT_EQ(events.front(), "help_center_attempt type=email");
    // The fake itself still says Failed. NotInitialised is what is reported once there is no
    // controller, so a later request can try again.
    EXPECT_EQ(HelpCenter::FAQStatus(), InitialisationStatus::NotInitialised);
}

TEST_F(HelpCenterTest, TheRecordIsReadAgainAfterASuccessfulFetchOnly) {
    // With no record set, the FAQ is off and the address comes from the settings.
    HelpCenter::Init();
    EXPECT_FALSE(HelpCenter::IsFAQActive());
    EXPECT_EQ(HelpCenter::Config().emailAddress, "builtin@support.invalid");

    RemoteConfigManager::Values[HelpCenterConfig::RC_KEY] =
        R"({"faq_enabled":true,"mail":"remote@support.invalid","vip_mail":"vip@support.invalid"})";
    // The new record is already among the values here, so an unchanged result shows that a failed
    // fetch does not cause it to be read.
    RemoteConfigManager::CompleteFetch(false);
    EXPECT_FALSE(HelpCenter::IsFAQActive());
    RemoteConfigManager::CompleteFetch(true);
    EXPECT_TRUE(HelpCenter::IsFAQActive());

    // Going offline turns the next request into a mail although the FAQ is active, which brings
    // the new address into view.
    online = false;
    HelpCenter::GetSupport(std::nullopt);
    const auto read = HelpCenterTesting::ReadMailto(opener->links.at(0));
    EXPECT_EQ(read.recipients, std::vector<std::string>{"remote@support.invalid"});
    EXPECT_EQ(read.fields.find("subject")->second, "Lexaline Support Mail - dev-42");
}

TEST_F(HelpCenterTest, WithoutFaqScreensEveryRequestIsAMail) {
    // Without a factory there is nothing to open, so a mail goes out even though the record
    // enables the FAQ and the network is up.
    HelpCenter::FaqFactory = nullptr;
    UseRecord(R"({"faq_enabled":true})");
    HelpCenter::GetSupport("body", std::nullopt);
    EXPECT_EQ(Bodies().size(), 1u);
}

// A stand-in "xdg-open" on PATH writes its argument count and arguments into a pipe the test reads.
TEST_F(HelpCenterTest, TheDesktopOpenerGetsTheLinkAsOneArgument) {
    // The process id gives each run its own folder, so test runs side by side do not share a pipe.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("help_opener_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path pipe = dir / "args";
    // Opening a pipe waits for its other end, so the test needs no polling to learn when the
    // started program has written.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path script = dir / "xdg-open";
    {
        // The block closes the stream, so the script is complete on disk before it is started.
        std::ofstream out(script);
        // Prints the argument count first and then each argument on its own line: one whole link
        // gives "1", while a link split at its spaces would give a higher count.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << pipe.string() << "'\n";
    }
    // The script must be executable to be started by name through PATH.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    MailLinkOpener::UseDesktopOpener = true;
    // The link holds spaces, a semicolon and $(id). A shell would end the command at the
    // semicolon, run touch and create the file "pwned", so both the received text and the absence
    // of that file show that no shell reads the link.
    const std::string link = "mailto:a%40b?subject=x&body=a b; touch " + (dir / "pwned").string() + " $(id)";
    MailLinkOpener().OpenURL(link);
    ::setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(pipe);  // blocks until the stand-in opens the pipe
    // Reads until the script closes its end of the pipe, so the whole output is there.
    const std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(received, "1\n" + link + "\n");
    EXPECT_EQ(MailLinkOpener::Opened, std::vector<std::string>{link});
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    std::filesystem::remove_all(dir);
}

}  // namespace
