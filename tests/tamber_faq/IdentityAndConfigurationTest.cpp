// The FAQ controller's identity operations over the service's authentication handler, the configuration check's
// log lines, and the "faq_action" events of the pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Faq/FaqController.h"
#include "tests/tamber_core/SdkTestFixture.h"
#include "tests/tamber_faq/FaqTable.h"

namespace {

using namespace Kovrin::Tamber::Support;
using namespace Kovrin::Tamber::Support::Faq;
using Kind = FakeHelpCenterClient::Kind;
using Kovrin::Tamber::GameData::Analytics;

// The controller is built from *client, so client is declared first and destroyed last.
struct FaqFixture : ::Testing::SdkTest {
    std::unique_ptr<FakeHelpCenterClient> client = FakeHelpCenterClient::WithSampleArticles();
    std::unique_ptr<FaqController> faq;

    // A started controller whose service answers `initJson`.
    void Start(const std::string& initJson, int systemLanguage = 10) {
        // The answer has to be scripted before Init and is only handed over by Deliver, which is
        // why the status is checked after it.
        client->SetJson(Kind::Init, initJson);
        FaqController::Options options;
        options.translations = FaqTesting::ShippedTable();
        options.systemLanguage = systemLanguage;
        // A second Start in one test replaces the controller but keeps the client, so whatever the
        // client's authentication recorded earlier is still there unless the test resets it.
        faq = std::make_unique<FaqController>(*client, options);
        faq->Init("https://help.lexaline.example", "app", "client", [] {}, [] {}, [](const std::string&) {});
        client->Deliver();
        // A failed ASSERT_EQ returns from Start alone; the calling test body goes on.
        ASSERT_EQ(faq->Status(), InitialisationStatus::Initialised);
    }
};

constexpr const char* kJwt = R"({"help_center_enabled": true, "locale": "en-us", "auth_type": "jwt"})";
// conversations_enabled is left out here, and the identity test below counts that as conversations
// being off.
constexpr const char* kAnonymous = R"({"help_center_enabled": true, "locale": "en-us", "auth_type": "anonymous"})";
constexpr const char* kConversations =
    R"({"help_center_enabled": true, "locale": "en-us", "auth_type": "anonymous", "conversations_enabled": true})";

TEST_F(FaqFixture, TheAuthenticationHandlerStartsWithTheDeviceLanguagesCode) {
    // The service's answer says en-us, so the expected "de" can only come from the device language
    // 15, not from the settings.
    Start(kAnonymous, 15);
    EXPECT_EQ(client->authentication.locale, "de");
}

TEST_F(FaqFixture, AJwtIdentifierGoesToTheHandlerOnlyWhenTheServiceIsNotAnonymous) {
    Start(kAnonymous);
    // With an anonymous service both calls are ignored: the token is not stored, and the empty one
    // does not throw as it does under jwt.
    faq->SetJwtUniqueIdentifierToken("user-17");
    faq->SetJwtUniqueIdentifierToken("");
    EXPECT_EQ(client->authentication.jwt, "");

    Start(kJwt);
    faq->SetJwtUniqueIdentifierToken("user-17");
    EXPECT_EQ(client->authentication.jwt, "user-17");
    EXPECT_TRUE(faq->IsUserAuthenticatedBefore());
    // A try block instead of EXPECT_THROW, because the message matters too: it has to be the
    // translated integrator text. FAIL() ends the test if nothing is thrown.
    try {
        faq->SetJwtUniqueIdentifierToken("");
        FAIL() << "an empty identifier was taken";
    } catch (const FaqIdentityError& error) {
        EXPECT_EQ(std::string(error.what()), faq->Localization().Translate("usdk_jwt_token_integrator_error"));
    }
    // The refused empty identifier must leave the earlier one in place, so the check comes before
    // storing.
    EXPECT_EQ(client->authentication.jwt, "user-17");
}

TEST_F(FaqFixture, AnAnonymousIdentityReplacesTheStoredUserOnlyWhenItChanges) {
    // stored tells whether the identity is taken over. It needs an anonymous service,
    // conversations switched on, and both an email and a name; each later row breaks one of these
    // conditions.
    struct Case {
        const char* settings;
        std::string email, name;
        bool stored;
    };
    const std::vector<Case> cases = {
        {kConversations, "ana@mail.example", "Ana", true},
        {kAnonymous, "ana@mail.example", "Ana", false},  // conversations off
        {kJwt, "ana@mail.example", "Ana", false},
        {kConversations, "", "Ana", false},
        {kConversations, "ana@mail.example", "", false},
    };
    for (const Case& c : cases) {
        // The client outlives the controller of each row. Without this reset the one deletion of
        // the first row would still be counted in the second, which expects 0.
        client->authentication = {};
        Start(c.settings);
        faq->SetAnonymousIdentity(c.email, c.name);
        // Taking over an identity deletes the stored user first, even when it is the first
        // identity given, hence 1 and not 0.
        EXPECT_EQ(client->authentication.deletions, c.stored ? 1 : 0) << c.settings << " " << c.email << "/" << c.name;
        EXPECT_EQ(faq->GetUserEmail(), c.stored ? c.email : "");
        EXPECT_EQ(faq->GetUserName(), c.stored ? c.name : "");
    }

    // The loop ended on a row with conversations on and an empty name, so nothing is stored and
    // deletions is 0. The first call raises it to 1 and the repeated one leaves it there.
    faq->SetAnonymousIdentity("ana@mail.example", "Ana");
    faq->SetAnonymousIdentity("ana@mail.example", "Ana");  // unchanged: the user is kept
    EXPECT_EQ(client->authentication.deletions, 1);
    EXPECT_TRUE(faq->IsUserAuthenticatedBefore());
    // A different name with the same email is already a new identity, so deletions goes from 1 to
    // 2.
    faq->SetAnonymousIdentity("ana@mail.example", "Ana B.");
    EXPECT_EQ(client->authentication.deletions, 2);
    EXPECT_EQ(faq->GetUserName(), "Ana B.");
}

TEST_F(FaqFixture, TheConfigurationCheckNamesTheFirstMissingSettingOrTheServicesAnswer) {
    Start(kAnonymous);
    const FaqLocalizationHandler& texts = faq->Localization();
    struct Case {
        std::string url, appId, clientId, expected;
    };
    // The rows fix the order of the checks: application id, then client id, then URL. The first
    // row lacks both ids but expects the application id text; the second lacks client id and URL
    // but expects the client id text.
    const std::vector<Case> missing = {
        {"https://h", "", "", texts.Translate("usdk_fill_application_id")},
        {"", "app", "", texts.Translate("usdk_fill_client_id")},
        {"", "app", "client", texts.Translate("usdk_fill_url")},
    };
    for (const Case& c : missing) {
        // Cleared for each row, so that a message logged by an earlier row cannot satisfy this
        // one.
        log.Clear();
        faq->TestConfiguration(c.url, c.appId, c.clientId);
        EXPECT_TRUE(log.Contains(c.expected)) << c.expected;
        // Deliver returns how many answers it handed over; 0 shows that a missing setting stops
        // the check before the service is asked.
        EXPECT_EQ(client->Deliver(), 0);
    }

    log.Clear();
    // The locale differs from the en-us that Start used, so the message below must carry the value
    // from this answer.
    client->SetJson(Kind::Init, R"({"help_center_enabled": true, "locale": "de"})");
    faq->TestConfiguration("https://h", "app", "client");
    client->Deliver();
    EXPECT_TRUE(log.Contains(texts.Translate("usdk_success_connection_information")));
    EXPECT_TRUE(log.Contains(texts.Format("usdk_help_center_locale_success", "de")));
    EXPECT_EQ(faq->Status(), InitialisationStatus::Initialised);

    log.Clear();
    client->SetScript(Kind::Init, FakeHelpCenterClient::Script::Error);
    faq->TestConfiguration("https://h", "app", "client");
    client->Deliver();
    EXPECT_TRUE(log.Contains(texts.Translate("usdk_fail_connection_information")));
}

TEST_F(FaqFixture, OpeningASectionAndAnArticleFromItsListLogTheFaqAction) {
    std::vector<std::string> events;
    // The sink is shared by the whole process and captures the local events by reference, so it
    // has to be cleared before this test returns.
    Analytics::EventSink = [&](std::string_view name, const Analytics::Parameters& parameters) {
        std::string line(name);
        for (const auto& p : parameters) line += " " + p.Key + "=" + std::get<std::string>(p.Data);
        events.push_back(line);
    };
    Start(kAnonymous);
    faq->OpenHelpCenter(true);
    // Repeated until nothing is handed over, so that requests started by an earlier answer are
    // served as well.
    while (client->Deliver() > 0) {
    }
    faq->LoadArticlesFromSection(12, "Coins and hints");
    client->Deliver();
    faq->LoadIndividualArticle(faq->Page().articleEntries.at(0));
    faq->Links().HandleLink("0");  // an article reached through a link logs nothing
    client->Deliver();
    Analytics::EventSink = nullptr;
    EXPECT_EQ(events, (std::vector<std::string>{"faq_action topic=Coins and hints", "faq_action article=How do hints work?"}));
}

}  // namespace
