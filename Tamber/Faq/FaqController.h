#pragma once
// The FAQ panel's logic, without its widgets: FaqController starts the help-centre service through the provider
// (NotInitialised -> InProgress -> Initialised or Failed; Back and Refresh on a controller that is not Initialised
// start it again), FaqUIController keeps the back stack of screens and handles back, refresh, close and the back
// key, and FaqHelpCenter fills the pages: the main page of sections grouped by category in the order received, a
// section's article list, an article as rich-text blocks, and the error page. The page state is kept in FaqPage,
// which the panel's view shows. Every page operation catches any exception and shows the error page; when even
// that fails the panel asks for the mail with the topic "direct" and closes. The contact-us topic follows the page:
// "Help Center", the section name, the article title, "No connection". Opening a section logs "faq_action" with
// its "topic", opening an article from a list logs it with its "article" title.
//
// Identity (not used by the game's own pages): a JWT identifier goes to the service's authentication handler only
// when the service's authentication is not anonymous, and an empty one is refused with FaqIdentityError; an
// anonymous identity replaces the stored user only when the service is anonymous with conversations enabled, both
// values are given and one of them differs. Neither value is ever logged. TestConfiguration checks the three
// service settings and the service's answer, and writes its verdict to the log. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tamber/Faq/FaqHelpCenterArticleRenderer.h"
#include "Tamber/Faq/FaqLocalizationHandler.h"
#include "Tamber/Faq/HelpCenterClient.h"
#include "Tamber/Faq/HelpCenterHtmlHandler.h"
#include "Tamber/Faq/HelpCenterLinkHandler.h"
#include "Tamber/Faq/HelpCenterProvider.h"
#include "Tamber/HelpCenter/HelpCenter.h"
#include "Tamber/HelpCenter/MailSender.h"

namespace Kovrin::Tamber::Support::Faq {

enum class ScreenType { None, HelpCenter, ArticleList, Article, Empty };

class FaqIdentityError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScreenRecord {
    ScreenType type = ScreenType::None;
    std::int64_t id = 0;
    std::string name;
    HelpCenterArticle article;
};

// What the pages show now.
struct FaqPage {
    enum class Shown { Nothing, Main, List, Article, Error };
    Shown shown = Shown::Nothing;
    bool visible = false;  // the panel's opacity is 1 once the main page was first drawn
    bool backButtonVisible = false;
    bool footerVisible = false;  // the contact-us button: on a list, an article opened from it and the error page
    std::string title;
    std::vector<HelpCenterSection> sectionButtons;  // the main page, in the order shown
    std::vector<HelpCenterArticle> articleEntries;  // a section's list
    std::vector<std::string> articleBlocks;         // the article's rich-text blocks
    std::string contactUsTopic;
};

class FaqController final : public IFaqController, private ILinkTargets {
public:
    struct Options {
        std::string translations;  // the CSV table
        int language = FaqLocalizationHandler::kSystemLanguage;
        int systemLanguage = 10;
        bool useAndroidBackButton = false;
        bool isAndroid = false;
        std::function<double()> now;                 // seconds; the request deadlines follow it
        std::function<bool()> networkReachable;      // for Refresh
        std::function<void(const std::string&)> openUrl;
        double timeoutSeconds = HelpCenterProvider::kDefaultTimeoutSeconds;
    };

    FaqController(IHelpCenterClient& client, Options options);

    // IFaqController
    InitialisationStatus Status() const override { return _status; }
    void Init(const std::string& url, const std::string& appId, const std::string& clientId, std::function<void()> onCompleted,
              std::function<void()> onClose, std::function<void(const std::string& topic)> contactUs) override;
    void OpenHelpCenter(bool onStart) override;

    void InitImmediate();
    // Checks the service settings and the service's start; the verdict goes to the log (tag "FAQ").
    void TestConfiguration(const std::string& url, const std::string& appId, const std::string& clientId);

    bool IsUserAuthenticatedBefore() const { return _client.Authentication().IsUserAuthenticatedBefore(); }
    std::string GetUserName() const { return _client.Authentication().UserName(); }
    std::string GetUserEmail() const { return _client.Authentication().UserEmail(); }
    void SetJwtUniqueIdentifierToken(const std::string& id);
    void SetAnonymousIdentity(const std::string& email, const std::string& name);

    void ContactUsAction(const std::string& topic);
    void ShutDown();

    // The page operations (FaqHelpCenter and FaqUIController in one place).
    void LoadArticlesFromSection(std::int64_t sectionId, const std::string& sectionName);
    void LoadIndividualArticle(const HelpCenterArticle& article);
    void LoadIndividualArticle(std::int64_t articleId) override;
    void ShowArticlesWindowCached();
    void BackButton();
    void RefreshPage();
    void CloseButton();
    void OnContactUsButtonClicked() { ContactUsAction(_page.contactUsTopic); }
    void OpenErrorPanel();
    // Every frame: the request time-outs, and the back key when `backPressed`.
    void Update(bool backPressed);

    const FaqPage& Page() const { return _page; }
    const std::vector<ScreenRecord>& BackStack() const { return _backStack; }
    HelpCenterLinkHandler& Links() { return _links; }
    HelpCenterProvider& Provider() { return _provider; }
    const FaqLocalizationHandler& Localization() const { return _localization; }

private:
    void OpenUrl(const std::string& url) override;
    void ComposeMail(const std::string& mailtoUrl) override;
    void OnLinkError(const std::string& reason) override;

    void SetUpComponents();
    void HandleInitAnswer(const HelpCenterAnswer<HelpCenterSettings>& answer);
    void StartService(bool withCompletion);
    void RenderMainPage();
    void ShowArticle(const HelpCenterArticle& article);
    void UpdateBackButton() { _page.backButtonVisible = _backStack.size() > 1; }
    void Push(ScreenRecord record) { _backStack.push_back(std::move(record)); }
    // Runs `operation`; any exception shows the error page.
    void Guard(const std::function<void()>& operation);

    Options _options;
    IHelpCenterClient& _client;
    HelpCenterProvider _provider;
    FaqLocalizationHandler _localization;
    HelpCenterLinkHandler _links;
    HelpCenterHtmlHandler _html;
    FaqHelpCenterArticleRenderer _renderer;
    InitialisationStatus _status = InitialisationStatus::NotInitialised;
    std::string _url, _appId, _clientId;
    std::function<void()> _onCompleted, _onClose;
    std::function<void(const std::string&)> _contactUs;
    std::vector<HelpCenterCategory> _categories;
    std::vector<ScreenRecord> _backStack;
    FaqPage _page;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Kovrin::Tamber::Support::Faq
