// The FAQ panel's pages over the in-memory client: the back stack, the back key, the error page after a silent
// service, and the help centre composing the mail when the panel's start fails.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tamber/Faq/FaqController.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/HelpCenter/MailSender.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/Settings/TamberData.h"
#include "tests/tamber_core/SdkTestFixture.h"
#include "tests/tamber_faq/FaqTable.h"

namespace {

using namespace Kovrin::Tamber::Support;
using namespace Kovrin::Tamber::Support::Faq;
using Kind = FakeHelpCenterClient::Kind;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Kovrin::Tamber::Core::TamberData;

// The controller is made with a reference to the client. Members are destroyed in reverse order,
// so client must be declared before faq to outlive it.
struct Screens : ::testing::Test {
    std::unique_ptr<FakeHelpCenterClient> client = FakeHelpCenterClient::WithSampleArticles();
    double now = 0;
    bool closed = false;
    std::vector<std::string> topics;
    std::unique_ptr<FaqController> faq;

    void Make(bool android = false) {
        FaqController::Options options;
        options.translations = FaqTesting::ShippedTable();
        // The time comes from the fixture's variable, so a test can reach a time-out by assigning
        // to now, without waiting.
        options.now = [this] { return now; };
        options.useAndroidBackButton = android;
        options.isAndroid = android;
        faq = std::make_unique<FaqController>(*client, options);
        faq->Init("https://help.lexaline.example", "app", "client", [] {}, [this] { closed = true; },
                  [this](const std::string& topic) { topics.push_back(topic); });
        // The client holds its answers until Deliver is called. Without this call the controller
        // would still be waiting for its start.
        client->Deliver();
    }
    void Open() {
        faq->OpenHelpCenter(true);
        // An answer can set off further requests, as the sections follow the categories, so one
        // delivery is not enough. The loop ends when nothing is pending.
        while (client->Deliver() > 0) {
        }
    }
};

TEST_F(Screens, BackFromAnArticleRequestsTheListAgainAndBackFromTheListUsesTheCachedMainPage) {
    Make();
    ASSERT_EQ(faq->Status(), InitialisationStatus::Initialised);
    Open();
    // A reference to the controller's own page, so every later check through it sees the current
    // state.
    const FaqPage& page = faq->Page();
    ASSERT_EQ(page.shown, FaqPage::Shown::Main);
    std::vector<std::string> names;
    for (const auto& s : page.sectionButtons) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Words and boards", "Coins and hints", "Progress"}));
    EXPECT_EQ(page.contactUsTopic, "Help Center");
    EXPECT_FALSE(page.backButtonVisible);

    faq->LoadArticlesFromSection(12, "Coins and hints");
    client->Deliver();
    ASSERT_EQ(page.shown, FaqPage::Shown::List);
    ASSERT_EQ(page.articleEntries.size(), 1u);
    // No delivery follows: the entry from the list already holds the article's body, so it is
    // shown at once.
    faq->LoadIndividualArticle(page.articleEntries[0]);
    EXPECT_EQ(page.shown, FaqPage::Shown::Article);
    EXPECT_EQ(page.contactUsTopic, "How do hints work?");
    EXPECT_EQ(page.articleBlocks.front(), "A <b>hint</b> shows one letter.");
    // One record each for the main page, the list and the article.
    EXPECT_EQ(faq->BackStack().size(), 3u);
    EXPECT_TRUE(page.backButtonVisible);

    const int listRequests = client->RequestCount(Kind::Articles);
    // Going back to a list sends its request again, hence the delivery below and the count that is
    // one higher.
    faq->BackButton();
    client->Deliver();
    EXPECT_EQ(page.shown, FaqPage::Shown::List);
    EXPECT_EQ(client->RequestCount(Kind::Articles), listRequests + 1);
    EXPECT_EQ(page.contactUsTopic, "Coins and hints");

    const int sectionRequests = client->RequestCount(Kind::Sections);
    // The main page is rebuilt from the sections already loaded. There is no delivery here, so the
    // page must be complete as soon as the call returns.
    faq->BackButton();
    EXPECT_EQ(client->RequestCount(Kind::Sections), sectionRequests);
    EXPECT_EQ(client->RequestCount(Kind::Categories), 1);
    EXPECT_EQ(page.shown, FaqPage::Shown::Main);
    EXPECT_EQ(faq->BackStack().size(), 1u);
    EXPECT_FALSE(page.backButtonVisible);

    faq->OnContactUsButtonClicked();
    EXPECT_EQ(topics, std::vector<std::string>{"Help Center"});
}

TEST_F(Screens, AnInternalLinkOpensItsArticleAndTheBackKeyClosesFromTheLastRecord) {
    Make(true);
    Open();
    faq->LoadArticlesFromSection(12, "Coins and hints");
    client->Deliver();
    faq->LoadIndividualArticle(faq->Page().articleEntries[0]);
    const std::string& last = faq->Page().articleBlocks.back();
    ASSERT_NE(last.find("<a href=0>How do I play?</a>"), std::string::npos) << last;
    // The id is the number in the href of the rendered block, handed over just as a tapped link
    // would do it. The target is not at hand and has to be requested, so a delivery follows.
    faq->Links().HandleLink("0");
    client->Deliver();
    EXPECT_EQ(faq->Page().title, "How do I play?");
    EXPECT_EQ(faq->Page().articleBlocks.size(), 2u);

    // The stack holds four records at this point: main page, list, first article and linked
    // article. Three presses leave one, and only the fourth press closes the panel.
    faq->Update(true);  // back: the list of the first article
    faq->Update(true);
    faq->Update(true);
    client->Deliver();
    ASSERT_EQ(faq->BackStack().size(), 1u);
    EXPECT_FALSE(closed);
    faq->Update(true);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(faq->BackStack().empty());
}

TEST_F(Screens, TheBackKeyIsIgnoredWithoutTheOption) {
    // Both the option and the platform flag are off, so the key press passed to Update has no
    // effect.
    Make(false);
    Open();
    faq->Update(true);
    EXPECT_FALSE(closed);
    EXPECT_EQ(faq->BackStack().size(), 1u);
}

TEST_F(Screens, ASilentServiceShowsTheErrorPageAfterTheTimeOut) {
    Make();
    // Set after Make, so the start is answered normally and only the request for the categories
    // gets no reply.
    client->SetScript(Kind::Categories, FakeHelpCenterClient::Script::Silent);
    faq->OpenHelpCenter(true);
    // The request was sent at time 0. At 9.5 seconds the controller still waits, and at exactly
    // 10.0 it gives up, so the limit itself counts as expired.
    now = 9.5;
    faq->Update(false);
    EXPECT_NE(faq->Page().shown, FaqPage::Shown::Error);
    now = 10.0;
    faq->Update(false);
    EXPECT_EQ(faq->Page().shown, FaqPage::Shown::Error);
    EXPECT_EQ(faq->Page().contactUsTopic, "No connection");
    // The main page was never drawn, so the error page itself has to make the panel visible.
    EXPECT_TRUE(faq->Page().visible);
}

// Collects the addresses instead of opening them, so the test can see whether and when a mail was
// composed.
class RecordingOpener : public IUrlOpener {
public:
    void OpenURL(const std::string& url) override { links.push_back(url); }
    std::vector<std::string> links;
};

class HelpCenterWithFaq : public ::Testing::SdkTest {};

TEST_F(HelpCenterWithFaq, AFailedStartComposesTheMailAndClosesThePanel) {
    auto settings = std::make_shared<TamberData>();
    settings->ZendeskURL = "https://help.lexaline.example";
    settings->ZendeskAppID = "app";
    settings->ZendeskClientID = "client";
    settings->SupportMail = "builtin@support.invalid";
    TamberData::SetInstance(settings);
    auto opener = std::make_shared<RecordingOpener>();
    MailSender::SetUrlOpener(opener);
    auto client = FakeHelpCenterClient::WithSampleArticles();
    // The start is refused, but the client reports this only on delivery, which lets the test look
    // at the state in between.
    client->SetScript(Kind::Init, FakeHelpCenterClient::Script::Error, "app id unknown");
    std::weak_ptr<FaqController> made;
    // The lambda refers to local variables of this test, so it must not be called after the test
    // has ended. It is removed at the end for that reason.
    HelpCenter::FaqFactory = [&] {
        FaqController::Options options;
        options.translations = FaqTesting::ShippedTable();
        auto faq = std::make_shared<FaqController>(*client, options);
        made = faq;
        return faq;
    };
    HelpCenter::NetworkReachable = [] { return true; };
    RemoteConfigManager::Values[HelpCenterConfig::RC_KEY] = R"({"faq_enabled":true})";
    HelpCenter::Init();

    HelpCenter::GetSupport("From the FAQ test", std::nullopt);
    // GetSupport returns while the start is still pending. No mail may be composed yet, since the
    // panel could still open.
    ASSERT_TRUE(HelpCenter::IsFAQInitializing());
    EXPECT_TRUE(opener->links.empty());
    // Delivers the error. The request for support then falls back to the mail, and the help centre
    // lets go of the controller.
    client->Deliver();
    EXPECT_EQ(opener->links.size(), 1u);
    EXPECT_EQ(opener->links[0].rfind("mailto:", 0), 0u);
    EXPECT_FALSE(HelpCenter::IsFAQInitializing());
    EXPECT_EQ(HelpCenter::FAQController(), nullptr);

    // These hooks and settings are static, so they are reset before the client and the other
    // locals go out of scope.
    HelpCenter::FaqFactory = nullptr;
    HelpCenter::ResetForTesting();
    TamberData::SetInstance(nullptr);
}

}  // namespace
