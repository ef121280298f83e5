// The help-centre provider over the fake client: locales, answers, scripted errors, silence and the time-out.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Tamber/Faq/HelpCenterClient.h"
#include "Tamber/Faq/HelpCenterProvider.h"

namespace {

using namespace Kovrin::Tamber::Support::Faq;
using Kind = FakeHelpCenterClient::Kind;

// The provider is built from the client and from a clock that reads now, so both are declared
// before it. Tests set the moment of a check through the argument of Update, while now stays at
// 100 as the time of each request.
struct ProviderFixture : ::testing::Test {
    std::unique_ptr<FakeHelpCenterClient> client = FakeHelpCenterClient::WithSampleArticles();
    double now = 100.0;
    HelpCenterProvider provider{*client, [this] { return now; }};
    std::vector<std::string> errors;
    std::vector<HelpCenterArticle> articles;

    // Sorts an answer into errors or articles. The callback captures the fixture, so it can be
    // passed to several requests and their results add up in errors, while articles holds the
    // latest list.
    HelpCenterCallback<std::vector<HelpCenterArticle>> Collect() {
        return [this](const auto& answer) {
            if (const auto* error = std::get_if<HelpCenterError>(&answer)) {
                errors.push_back(error->reason);
            } else {
                articles = std::get<0>(answer);
            }
        };
    }
};

TEST_F(ProviderFixture, AnswersComeThroughTheCallbackWithTheSettingsLocale) {
    HelpCenterSettings settings;
    provider.InitService("https://h", "app", "client", "de", [&](const auto& answer) { settings = std::get<0>(answer); });
    EXPECT_EQ(client->Deliver(), 1);
    EXPECT_TRUE(settings.helpCenterEnabled);
    EXPECT_EQ(client->LastLocale(), "de");
    provider.SetSettings(settings);
    // Later requests that name no locale use tr instead of the de given to InitService, as
    // LastLocale shows below.
    provider.OverrideLocale("tr");

    provider.GetArticlesBySectionId(Collect(), 12);
    EXPECT_TRUE(articles.empty());  // not inside the request
    client->Deliver();
    ASSERT_EQ(articles.size(), 1u);
    EXPECT_EQ(articles[0].id, 102);
    EXPECT_EQ(client->LastLocale(), "tr");

    std::vector<HelpCenterSection> sections;
    provider.GetSections([&](const auto& answer) { sections = std::get<0>(answer); }, "fr", 2);
    client->Deliver();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].name, "Progress");
    // Answered requests must leave the pending list, or Update could later report them as timed
    // out.
    EXPECT_EQ(provider.PendingCount(), 0u);
}

TEST_F(ProviderFixture, ErrorsUnreadableAnswersAndUnknownArticlesAreErrorAnswers) {
    // Three different failures reach the callbacks in the same form: a scripted error, an answer
    // that is not JSON, and an article id the sample data lacks. The indexed checks below rely on
    // the answers arriving in the order of the requests.
    client->SetScript(Kind::Articles, FakeHelpCenterClient::Script::Error, "server said no");
    provider.GetArticlesBySectionId(Collect(), 11);
    client->SetJson(Kind::Categories, "{not json");
    // std::get throws if the answer is not an error, so an unexpected success cannot pass
    // unnoticed.
    provider.GetCategories([&](const auto& answer) { errors.push_back(std::get<HelpCenterError>(answer).reason); });
    provider.GetArticle([&](const auto& answer) { errors.push_back(std::get<HelpCenterError>(answer).reason); }, 999);
    client->Deliver();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "server said no");
    EXPECT_NE(errors[1].find("unreadable"), std::string::npos);
    EXPECT_NE(errors[2].find("999"), std::string::npos);
}

TEST_F(ProviderFixture, ASilentClientTimesOutOnceAndALateAnswerIsDropped) {
    // The request starts at now = 100, so its deadline is 110.
    provider.SetTimeoutSeconds(10);
    client->SetScript(Kind::Articles, FakeHelpCenterClient::Script::Silent);
    provider.GetArticlesBySectionId(Collect(), 11);
    provider.Update(109.9);
    EXPECT_TRUE(errors.empty());
    // The deadline itself already counts as too late: 109.9 reports nothing, 110.0 reports the
    // time-out.
    provider.Update(110.0);
    EXPECT_EQ(errors, std::vector<std::string>{HelpCenterProvider::kTimedOut});
    // The expired request is gone from the list, so a much later Update does not report it again.
    provider.Update(200.0);
    EXPECT_EQ(errors.size(), 1u);

    // An answer that arrives after its deadline is not delivered a second time.
    client->SetScript(Kind::Articles, FakeHelpCenterClient::Script::Answer);
    // now is still 100, so the deadline is 110 again and Update(111.0) expires the request before
    // Deliver brings its answer. That adds the second error, and articles stays empty because the
    // answer is dropped.
    provider.GetArticlesBySectionId(Collect(), 11);
    provider.Update(111.0);
    client->Deliver();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(articles.empty());
}

// Init throws inside the call instead of answering through its callback. The other requests do
// nothing and never answer.
struct ThrowingClient final : IHelpCenterClient {
    IHelpCenterAuthentication& Authentication() override { return authentication; }
    FakeHelpCenterAuthentication authentication;
    void Init(const std::string&, const std::string&, const std::string&, const std::string&,
              HelpCenterCallback<HelpCenterSettings>) override {
        throw std::runtime_error("no transport");
    }
    void GetCategories(const std::string&, HelpCenterCallback<std::vector<HelpCenterCategory>>) override {}
    void GetSections(const std::string&, std::optional<std::int64_t>, HelpCenterCallback<std::vector<HelpCenterSection>>) override {}
    void GetArticlesBySectionId(std::int64_t, const std::string&, HelpCenterCallback<std::vector<HelpCenterArticle>>) override {}
    void GetArticle(std::int64_t, const std::string&, HelpCenterCallback<HelpCenterArticle>) override {}
};

TEST(ProviderStartTest, AnExceptionWhileStartingIsAnErrorAnswer) {
    ThrowingClient client;
    HelpCenterProvider provider(client, [] { return 0.0; });
    std::string reason;
    // No Deliver and no Update follow: the exception has to become an error answer before
    // InitService returns, and the request must not stay pending.
    provider.InitService("u", "a", "c", "en-us", [&](const auto& answer) { reason = std::get<HelpCenterError>(answer).reason; });
    EXPECT_EQ(reason, "no transport");
    EXPECT_EQ(provider.PendingCount(), 0u);
}

}  // namespace
