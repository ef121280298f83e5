// The link handler (ids, the internal test, the article id, what a tap opens) and the translation table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tamber/Faq/FaqLocalizationHandler.h"
#include "Tamber/Faq/HelpCenterLinkHandler.h"
#include "tests/tamber_faq/FaqTable.h"

namespace {

using namespace Kovrin::Tamber::Support::Faq;

// Each route out of the handler has its own list, so a test can check both that the right one was
// taken and that the others were not.
struct RecordingTargets final : ILinkTargets {
    std::vector<std::int64_t> articles;
    std::vector<std::string> opened, mailed, errors;
    void LoadIndividualArticle(std::int64_t id) override { articles.push_back(id); }
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    void ComposeMail(const std::string& url) override { mailed.push_back(url); }
    void OnLinkError(const std::string& reason) override { errors.push_back(reason); }
};

TEST(LinkHandlerTest, OnlyWebAndMailSchemesLeaveThePanel) {
    enum class Goes { Opened, Mailed, Ignored };
    // The scheme is compared without regard to case, as the HTTPS row shows. Blanks before the
    // scheme or a tab inside it do not turn a script link into something that opens, and an
    // address without a scheme is ignored too.
    const std::vector<std::pair<std::string, Goes>> cases = {
        {"http://example.org/a", Goes::Opened},
        {"HTTPS://example.org/a", Goes::Opened},
        {"mailto:help@example.org?subject=x", Goes::Mailed},
        {"javascript:alert(1)", Goes::Ignored},
        {" \tJavaScript:alert(1)", Goes::Ignored},
        {"java\tscript:alert(1)", Goes::Ignored},
        {"intent://scan/#Intent;scheme=zxing;end", Goes::Ignored},
        {"file:///etc/passwd", Goes::Ignored},
        {"lexaline://open?screen=shop", Goes::Ignored},
        {"market://details?id=x", Goes::Ignored},
        {"//example.org/no-scheme", Goes::Ignored},
    };
    for (const auto& [url, goes] : cases) {
        // Declared before links, which keeps a pointer to it, so the targets are destroyed last.
        RecordingTargets targets;
        HelpCenterLinkHandler links;
        links.Init("https://help.example.com", &targets);
        // AddLink gives out an id for ignored schemes as well; the decision falls in HandleLink,
        // which takes that id and not the address.
        links.HandleLink(*links.AddLink(url));
        EXPECT_EQ(targets.opened.size(), goes == Goes::Opened ? 1u : 0u) << url;
        EXPECT_EQ(targets.mailed.size(), goes == Goes::Mailed ? 1u : 0u) << url;
        // An ignored scheme is silent. OnLinkError is not called for it, unlike for an id that was
        // never given out.
        EXPECT_TRUE(targets.articles.empty() && targets.errors.empty()) << url;
    }
}

TEST(LinkHandlerTest, InternalLinksOpenTheArticleInThePanelAndUnknownIdsFail) {
    RecordingTargets targets;
    HelpCenterLinkHandler links;
    links.Init("https://help.example.com/", &targets);
    // The host matches despite its capitals and the trailing slash given to Init. The id is the
    // number before the first dash, 360012.
    links.HandleLink(*links.AddLink("https://HELP.example.com/hc/en-us/articles/360012-How-to-play"));
    // An internal page that is no article still stays in the panel: it is passed on with article
    // id 0 and not opened as a web address.
    links.HandleLink(*links.AddLink("https://help.example.com/knowledge/sections/9"));
    // No link was given the id 77, so this adds the single error and no article.
    links.HandleLink("77");
    EXPECT_EQ(targets.articles, (std::vector<std::int64_t>{360012, 0}));
    EXPECT_EQ(targets.errors.size(), 1u);
    EXPECT_TRUE(targets.opened.empty());
}

TEST(LinkHandlerTest, InternalTestAndArticleIdTable) {
    HelpCenterLinkHandler links;
    EXPECT_FALSE(links.IsInternalLink("https://help.example.com/hc/a"));  // no service address yet
    // Null targets are enough here, since the test only classifies addresses and never calls
    // HandleLink.
    links.Init("https://help.example.com", nullptr);
    EXPECT_TRUE(links.IsInternalLink("https://help.example.com/hc/a"));
    // The help-centre part counts only directly after the host; the same segment deeper in the
    // path does not make a link internal.
    EXPECT_FALSE(links.IsInternalLink("https://help.example.com/other/hc/a"));
    EXPECT_FALSE(links.IsInternalLink(""));

    // The id is the run of digits in the segment after "articles", whatever its case, and 0 stands
    // for no id. The twenty nines do not fit into 64 bits and give 0 instead of a wrapped number.
    const std::vector<std::pair<std::string, std::int64_t>> ids = {
        {"https://h/hc/en-us/articles/123-Title", 123},
        {"https://h/hc/ARTICLES/456", 456},
        {"https://h/hc/sections/123-Title", 0},
        {"https://h/hc/articles/abc-1", 0},
        {"https://h/hc/articles/99999999999999999999-big", 0},
        {"https://h/hc/articles/", 0},
        {"articles", 0},
    };
    for (const auto& [url, id] : ids) EXPECT_EQ(HelpCenterLinkHandler::GetArticleId(url), id) << url;
}

// Each row brings one reading problem: a blank line, a CRLF ending, commas inside quotes, a row
// that stops after English, and doubled quotes followed by empty cells.
constexpr const char* kTable =
    "key,en-us,tr,de\n"
    "\n"
    "title,Help,Yardım,Hilfe\r\n"
    "quoted,\"One, two\",\"Bir, iki\",\n"
    "short,Only English\n"
    "said,\"He said \"\"hi\"\"\",,\n";

TEST(TranslationTableTest, ReadsQuotedCellsAndFallsBackToEnglish) {
    FaqLocalizationHandler handler(kTable);
    // Set before ReadData, which picks the column by it. The capitals still find the column "de".
    handler.Locale = "DE";
    EXPECT_EQ(handler.ReadData("", false), FaqLocalizationHandler::Outcome::Success);
    // Hilfe is the last cell of a CRLF line, so the comparison also shows that the carriage return
    // is dropped.
    EXPECT_EQ(handler.Translate("title"), "Hilfe");
    EXPECT_EQ(handler.Translate("quoted"), "One, two");  // empty German cell
    // The row has no German cell at all, which is treated like an empty one.
    EXPECT_EQ(handler.Translate("short"), "Only English");
    EXPECT_EQ(handler.Translate("said"), "He said \"hi\"");
    EXPECT_THROW(handler.Translate("missing"), FaqLocalizationError);

    // The test sets no Locale here, so the locale passed to ReadData picks the column and is
    // written back to Locale.
    FaqLocalizationHandler byHelpCenter(kTable);
    EXPECT_EQ(byHelpCenter.ReadData("tr", false), FaqLocalizationHandler::Outcome::HelpCenter);
    EXPECT_EQ(byHelpCenter.Locale, "tr");
    EXPECT_EQ(byHelpCenter.Translate("quoted"), "Bir, iki");

    FaqLocalizationHandler byDefault(kTable);
    // The table has neither a ja nor a ko column, so both choices fail and Locale is overwritten
    // with en-us.
    byDefault.Locale = "ja";
    EXPECT_EQ(byDefault.ReadData("ko", false), FaqLocalizationHandler::Outcome::Default);
    EXPECT_EQ(byDefault.Locale, "en-us");
}

TEST(TranslationTableTest, MissingLocaleWithoutEnglishAndRepeatedKeysFail) {
    // Neither the requested de nor the final fallback en-us has a column, so reading fails; the tr
    // column is not taken instead.
    FaqLocalizationHandler noEnglish("key,tr\ntitle,Yardım\n");
    try {
        noEnglish.ReadData("de", false);
        FAIL() << "no error";
    } catch (const FaqLocalizationError& error) {
        EXPECT_EQ(std::string(error.what()), std::string(kMissingLocaleError));
    }
    // A repeated key is an error and not a case of the last row winning.
    FaqLocalizationHandler repeated("key,en-us\ntitle,A\ntitle,B\n");
    EXPECT_THROW(repeated.ReadData("", false), FaqLocalizationError);
}

TEST(TranslationTableTest, LocaleChoiceByLanguage) {
    // Each row is language, system language and expected code. Language 43 takes its code from the
    // system language: 30 gives ru, while 0 gives en-us. Language 0 does not look there and stays
    // en-us even with 30.
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {37, 10, "tr"},     {15, 10, "de"},    {28, 10, "pt-br"}, {41, 10, "zh-tw"},
        {43, 30, "ru"},     {43, 0, "en-us"},  {0, 30, "en-us"},  // Afrikaans is not offered, nor the system fallback
        {33, 14, "en-us"},  {99, 14, "en-us"}, {42, 14, "en-us"},
    };
    for (const auto& [language, system, code] : cases) {
        FaqLocalizationHandler handler;
        handler.SetLocaleISO(language, system);
        EXPECT_EQ(handler.Locale, code) << language << " / " << system;
    }
    // The code for user authentication is not limited to the languages offered by the table: 0
    // gives "af" here but en-us above.
    EXPECT_EQ(FaqLocalizationHandler::SetLocaleISOForUserAuth(0), "af");
    EXPECT_EQ(FaqLocalizationHandler::SetLocaleISOForUserAuth(33), "en-us");
}

TEST(TranslationTableTest, TheShippedTableHasEveryTextInEveryLocale) {
    const std::string table = FaqTesting::ShippedTable();
    // Must list the same keys as the shipped table. A key missing there makes Translate throw, and
    // an extra row there breaks the size comparison below.
    const std::vector<std::string> keys = {
        "usdk_help_center_label", "usdk_generic_error_message_body_content", "usdk_get_in_touch_label_saddle_bar",
        "usdk_help_center_article_view_media", "usdk_jwt_token_integrator_error", "usdk_locale_set_success_message",
        "usdk_locale_set_default_locale_message", "usdk_locale_set_help_center_locale_message", "usdk_fill_application_id",
        "usdk_fill_client_id", "usdk_fill_url", "usdk_fail_connection_information", "usdk_success_connection_information",
        "usdk_help_center_locale_success"};
    for (const std::string locale : {"en-us", "tr", "es", "ru", "de", "it", "fr"}) {
        FaqLocalizationHandler handler(table);
        handler.Locale = locale;
        // Success means that the locale's own column was found; a missing column would give
        // Default and stop the test here.
        ASSERT_EQ(handler.ReadData("", false), FaqLocalizationHandler::Outcome::Success) << locale;
        EXPECT_EQ(handler.translationObjects.size(), keys.size());
        for (const auto& key : keys) {
            const std::string& value = handler.Translate(key);
            EXPECT_FALSE(value.empty()) << key;
            // A quote left in a text would mean that the quoting of its cell was read wrongly.
            EXPECT_EQ(value.find('"'), std::string::npos) << key << " " << locale;
        }
        EXPECT_NE(handler.Format("usdk_locale_set_success_message", locale).find(locale), std::string::npos);
    }
}

}  // namespace
