/*
 * Runs the help panel as a state machine over a service that answers through callbacks. Init
 * prepares the translations and links and starts the service; its answer settles the status, on
 * which the later page operations depend. A page operation pushes a ScreenRecord, asks the
 * provider for data where it needs some, and fills the page state when the answer comes. Going
 * back replays the record beneath the top through those same operations, so they push it again.
 * Update has to be called regularly, since it passes the time on to the provider.
 */
#include "Tamber/Faq/FaqController.h"

#include <exception>

#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/Tag.h"

namespace Kovrin::Tamber::Support::Faq {
namespace {

using Core::Log;
using Core::Internal::Tag;

constexpr const char* kMainTopic = "Help Center";
constexpr const char* kErrorTopic = "No connection";

// The callback runs only while the controller lives.
template <typename T, typename F>
HelpCenterCallback<T> While(const std::shared_ptr<bool>& alive, F body) {
    // The bodies capture a raw controller pointer, so the weak pointer is tested before each call.
    // The controller declares _alive last, which makes it the first member destroyed: an answer
    // arriving while the others are torn down is already dropped.
    return [weak = std::weak_ptr<bool>(alive), body = std::move(body)](const HelpCenterAnswer<T>& answer) {
        if (!weak.expired()) body(answer);
    };
}

}  // namespace

// Members are built in the order the class declares them, so _options is filled first and the
// others read from it, not from the moved-from parameter. Without a clock the provider sees the
// time stand at 0.0, as it does in Update.
FaqController::FaqController(IHelpCenterClient& client, Options options)
    : _options(std::move(options)),
      _client(client),
      _provider(client, _options.now ? _options.now : [] { return 0.0; }),
      _localization(_options.translations),
      _html([this](std::string_view url) { return _links.IsInternalLink(url); }),
      _renderer(_html, _links) {
    _provider.SetTimeoutSeconds(_options.timeoutSeconds);
}

// Covers the operation only while it runs. A callback that arrives after the operation has
// returned is outside this try, which is why callbacks that render open a Guard of their own.
void FaqController::Guard(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const std::exception& error) {
        Log::Error(Tag::FAQ, std::string(error.what()));
        OpenErrorPanel();
    }
}

void FaqController::SetUpComponents() {
    _status = InitialisationStatus::NotInitialised;
    // The order matters: ReadData looks for the column of the Locale set here, and Translate
    // throws until ReadData has filled the table.
    _localization.SetLocaleISO(_options.language, _options.systemLanguage);
    _localization.ReadData("", false);
    _html.SetEmbeddedVideoText(_localization.Translate("usdk_help_center_article_view_media"));
    _links.Init(_url, this);
}

void FaqController::Init(const std::string& url, const std::string& appId, const std::string& clientId,
                         std::function<void()> onCompleted, std::function<void()> onClose,
                         std::function<void(const std::string& topic)> contactUs) {
    _url = url;
    _appId = appId;
    _clientId = clientId;
    _onCompleted = std::move(onCompleted);
    _onClose = std::move(onClose);
    _contactUs = std::move(contactUs);
    _page.visible = false;
    // A setup failure is logged and does not stop the start: the service is still asked, with the
    // Locale as it stands by then.
    try {
        SetUpComponents();
    } catch (const std::exception& error) {
        Log::Error(Tag::FAQ, std::string(error.what()));
    }
    StartService(true);
}

void FaqController::StartService(bool withCompletion) {
    // Set before the request, so that InitImmediate does nothing while it runs and an answer
    // delivered inside the call is not overwritten afterwards.
    _status = InitialisationStatus::InProgress;
    _provider.InitService(_url, _appId, _clientId, _localization.Locale,
                          While<HelpCenterSettings>(_alive, [this, withCompletion](const auto& answer) {
                              HandleInitAnswer(answer);
                              if (!withCompletion) {
                                  // A restart redraws the current screen once the service is up;
                                  // after a failed one the page stays as it was.
                                  if (_status == InitialisationStatus::Initialised) RefreshPage();
                                  return;
                              }
                              // Runs after a failed start too, so the receiver has to read Status
                              // to learn the result.
                              if (_onCompleted) Guard(_onCompleted);
                          }));
}

void FaqController::InitImmediate() {
    // Keeps a second request from starting while one is under way. In any other state the service
    // is started again with the values stored by the last Init.
    if (_status == InitialisationStatus::InProgress) return;
    StartService(false);
}

// Works on its arguments and leaves the stored service values and _status alone, but it shares the
// provider and the translation table with the running panel.
void FaqController::TestConfiguration(const std::string& url, const std::string& appId, const std::string& clientId) {
    try {
        _localization.ReadData("", false);
        // Names the first missing value only, in the order application id, client id, URL: with
        // both the application id and the URL empty, the log speaks of the application id.
        const char* missing = appId.empty()      ? "usdk_fill_application_id"
                              : clientId.empty() ? "usdk_fill_client_id"
                              : url.empty()      ? "usdk_fill_url"
                                                 : nullptr;
        if (missing) {
            Log::Warning(Tag::FAQ, _localization.Translate(missing));
            return;
        }
        _provider.InitService(url, appId, clientId, _localization.Locale,
                              While<HelpCenterSettings>(_alive, [this](const auto& answer) {
                                  // A local try instead of Guard, so that a failure here is logged
                                  // without opening the error page.
                                  try {
                                      if (std::holds_alternative<HelpCenterError>(answer)) {
                                          Log::Warning(Tag::FAQ, _localization.Translate("usdk_fail_connection_information"));
                                          return;
                                      }
                                      Log::Info(Tag::FAQ, _localization.Translate("usdk_success_connection_information"));
                                      const auto& settings = std::get<HelpCenterSettings>(answer);
                                      if (!settings.helpCenterEnabled) return;
                                      Log::Info(Tag::FAQ, _localization.Format("usdk_help_center_locale_success", settings.locale));
                                      _localization.ReadData(settings.locale, false);
                                  } catch (const std::exception& error) {
                                      Log::Error(Tag::FAQ, std::string(error.what()));
                                  }
                              }));
    } catch (const std::exception& error) {
        Log::Error(Tag::FAQ, std::string(error.what()));
    }
}

// Before the settings have arrived, or with anonymous authentication, the call is ignored even for
// an empty id. The exception is not caught here and reaches the caller.
void FaqController::SetJwtUniqueIdentifierToken(const std::string& id) {
    const auto& settings = _provider.Settings();
    if (!settings || settings->authenticationType == AuthenticationType::Anonymous) return;
    if (id.empty()) throw FaqIdentityError(_localization.Translate("usdk_jwt_token_integrator_error"));
    _client.Authentication().SetJwtIdentifier(id);
}

void FaqController::SetAnonymousIdentity(const std::string& email, const std::string& name) {
    const auto& settings = _provider.Settings();
    if (!settings || settings->authenticationType != AuthenticationType::Anonymous || !settings->conversationsEnabled) return;
    if (email.empty() || name.empty()) return;
    IHelpCenterAuthentication& authentication = _client.Authentication();
    // Repeating the stored pair must not delete the user. A change of the name alone is enough to
    // get past this line and replace the user.
    if (email == authentication.UserEmail() && name == authentication.UserName()) return;
    authentication.DeleteUser();
    authentication.SetAnonymousIdentity(email, name);
}

void FaqController::HandleInitAnswer(const HelpCenterAnswer<HelpCenterSettings>& answer) {
    if (const auto* error = std::get_if<HelpCenterError>(&answer)) {
        _status = InitialisationStatus::Failed;
        Log::Warning(Tag::FAQ, error->reason);
        return;
    }
    try {
        const HelpCenterSettings& settings = std::get<HelpCenterSettings>(answer);
        _client.Authentication().Init(FaqLocalizationHandler::SetLocaleISOForUserAuth(_options.systemLanguage));
        // The service's locale is known only now, so the table is read again. It is a second
        // choice: ReadData turns to it when Locale has no column.
        _localization.ReadData(settings.helpCenterEnabled ? settings.locale : "", false);
        _provider.SetSettings(settings);
        _renderer.ClearArticleView();
        // Set last, so that an exception in an earlier step ends in Failed and the pages never see
        // a half-prepared service as Initialised.
        _status = InitialisationStatus::Initialised;
    } catch (const std::exception& error) {
        _status = InitialisationStatus::Failed;
        Log::Warning(Tag::FAQ, std::string(error.what()));
    }
}

void FaqController::OpenHelpCenter(bool /*onStart*/) {
    Guard([&] {
        const auto& settings = _provider.Settings();
        // Pushed before the checks, so the error page has a record as well. With one record the
        // back key closes the panel; with none it does nothing.
        Push({ScreenType::HelpCenter, 0, "", {}});
        if (_status != InitialisationStatus::Initialised || !settings || !settings->helpCenterEnabled) {
            OpenErrorPanel();
            return;
        }
        UpdateBackButton();
        _provider.GetCategories(While<std::vector<HelpCenterCategory>>(_alive, [this](const auto& categories) {
            if (std::holds_alternative<HelpCenterError>(categories)) {
                Log::Error(Tag::FAQ, "GetCategoriesCallback error.");
                OpenErrorPanel();
                return;
            }
            // Kept in a member because the sections arrive in a later callback, when this answer
            // may be gone.
            _categories = std::get<0>(categories);
            _provider.GetSections(While<std::vector<HelpCenterSection>>(_alive, [this](const auto& sections) {
                if (std::holds_alternative<HelpCenterError>(sections)) {
                    Log::Error(Tag::FAQ, "GetSectionsCallback error.");
                    OpenErrorPanel();
                    return;
                }
                // The two answers are joined here. If either request fails, the buttons of an
                // earlier load stay in place.
                Guard([&] {
                    _page.sectionButtons.clear();
                    // The outer loop sets the order: with categories 2, 1 and sections A(1), B(2),
                    // C(1) the page shows B, A, C. A section whose category was not received is
                    // left out.
                    for (const auto& category : _categories) {
                        for (const auto& section : std::get<0>(sections)) {
                            if (section.category_id != category.id) continue;
                            HelpCenterSection shown = section;
                            shown.name = HelpCenterHtmlHandler::ClearHtmlText(section.name);
                            _page.sectionButtons.push_back(std::move(shown));
                        }
                    }
                    RenderMainPage();
                });
            }));
        }));
    });
}

void FaqController::RenderMainPage() {
    UpdateBackButton();
    _page.shown = FaqPage::Shown::Main;
    _page.footerVisible = false;
    _page.contactUsTopic = kMainTopic;
    _page.visible = true;
}

void FaqController::LoadArticlesFromSection(std::int64_t sectionId, const std::string& sectionName) {
    Guard([&] {
        // Title and topic change at once, while the page kind and the entries wait for the answer.
        _page.title = sectionName;
        _page.contactUsTopic = sectionName;
        // The id and the name are all that going back needs to request the list again; doing so
        // also logs the event again.
        Push({ScreenType::ArticleList, sectionId, sectionName, {}});
        GameData::Analytics::LogEvent("faq_action", {{"topic", sectionName}});
        _provider.GetArticlesBySectionId(While<std::vector<HelpCenterArticle>>(_alive, [this](const auto& answer) {
            // Cleared before the answer is examined, so a failed request does not leave the
            // previous section's entries behind.
            _page.articleEntries.clear();
            if (std::holds_alternative<HelpCenterError>(answer)) {
                Log::Error(Tag::FAQ, "GetArticlesFromSectionCallback error.");
                OpenErrorPanel();
                return;
            }
            _page.shown = FaqPage::Shown::List;
            _page.footerVisible = true;
            // Taken by value because the title is cleaned for display; the body keeps its markup
            // for the renderer.
            for (HelpCenterArticle article : std::get<0>(answer)) {
                article.title = HelpCenterHtmlHandler::ClearHtmlText(article.title);
                _page.articleEntries.push_back(std::move(article));
            }
        }), sectionId);
        UpdateBackButton();
    });
}

void FaqController::ShowArticle(const HelpCenterArticle& article) {
    // The record holds the whole article, so going back to it needs no request.
    Push({ScreenType::Article, article.id, "", article});
    _page.shown = FaqPage::Shown::Article;
    _page.title = HelpCenterHtmlHandler::ClearHtmlText(article.title);
    // Rendering restarts the link ids, so those of the article shown before are no longer valid.
    // The blocks are copied, since the renderer empties its own list on the next render.
    _page.articleBlocks = _renderer.RenderArticle(article.body);
    UpdateBackButton();
}

// Serves both a tap in a list and a return through BackButton, so coming back to an article logs
// it again. The footer is left as the previous page had it.
void FaqController::LoadIndividualArticle(const HelpCenterArticle& article) {
    Guard([&] {
        ShowArticle(article);
        _page.contactUsTopic = _page.title;
        GameData::Analytics::LogEvent("faq_action", {{"article", _page.title}});
    });
}

void FaqController::LoadIndividualArticle(std::int64_t articleId) {
    Guard([&] {
        // Id 0 stands for no particular article and leads to the main page.
        if (articleId == 0) {
            OpenHelpCenter(false);
            UpdateBackButton();
            return;
        }
        _provider.GetArticle(While<HelpCenterArticle>(_alive, [this](const auto& answer) {
            if (std::holds_alternative<HelpCenterError>(answer)) {
                OpenErrorPanel();
                return;
            }
            Guard([&] {
                ShowArticle(std::get<HelpCenterArticle>(answer));
                _page.footerVisible = false;
            });
        }), articleId);
    });
}

void FaqController::ShowArticlesWindowCached() {
    Guard([&] {
        // Filled buttons mean that a load has succeeded before, so the main page is drawn from
        // them without asking the service for categories and sections.
        if (_page.sectionButtons.empty()) {
            OpenHelpCenter(false);
            return;
        }
        Push({ScreenType::HelpCenter, 0, "", {}});
        RenderMainPage();
    });
}

void FaqController::BackButton() {
    Guard([&] {
        const bool initialised = _status == InitialisationStatus::Initialised;
        // With fewer than two records there is no screen to return to, so the stack is just
        // emptied.
        if (_backStack.size() < 2) {
            if (!initialised) InitImmediate();
            _backStack.clear();
            return;
        }
        // Nothing can be loaded yet, so the top record is dropped and the service restarted; when
        // that succeeds, RefreshPage redraws whatever is on top by then.
        if (!initialised) {
            InitImmediate();
            _backStack.pop_back();
            return;
        }
        // Copies, because the resize below destroys both records while the page operations take
        // their arguments by reference.
        const ScreenRecord top = _backStack.back();
        const ScreenRecord lower = _backStack[_backStack.size() - 2];
        // Both records go, since showing the lower one pushes it again: main page, list, article
        // shrinks to main page, and loading the list makes it main page, list.
        _backStack.resize(_backStack.size() - 2);
        if (top.type == ScreenType::HelpCenter && lower.type == ScreenType::None) _page.visible = false;
        switch (lower.type) {
            case ScreenType::HelpCenter: ShowArticlesWindowCached(); break;
            case ScreenType::ArticleList: LoadArticlesFromSection(lower.id, lower.name); break;
            case ScreenType::Article: LoadIndividualArticle(lower.article); break;
            case ScreenType::None:
            case ScreenType::Empty: break;
        }
    });
}

void FaqController::RefreshPage() {
    // Without a reachability function the network is taken to be reachable.
    if (_options.networkReachable && !_options.networkReachable()) {
        OpenErrorPanel();
        return;
    }
    // The Empty record is a dummy for BackButton to remove along with the real top, which is then
    // shown and pushed again. Main page, list becomes main page, list, Empty and ends as main
    // page, list. With no screen open the dummy is alone and is simply cleared.
    Push({ScreenType::Empty, 0, "", {}});
    BackButton();
}

// The stack and the visibility are reset first, so the close callback already finds the panel
// closed.
void FaqController::CloseButton() {
    _backStack.clear();
    _page.visible = false;
    ShutDown();
}

// Leaves the back stack alone: the button is hidden, but the back key can still return to an
// earlier screen.
void FaqController::OpenErrorPanel() {
    try {
        _page.shown = FaqPage::Shown::Error;
        _page.backButtonVisible = false;
        _page.footerVisible = true;
        _page.visible = true;
        // Throws when the table lacks the key, for instance after ReadData failed before filling
        // it; the handler below then turns to the mail and closes.
        _page.title = _localization.Translate("usdk_generic_error_message_body_content");
        _page.contactUsTopic = kErrorTopic;
    } catch (const std::exception& error) {
        Log::Error(Tag::FAQ, std::string(error.what()));
        ContactUsAction("direct");
        ShutDown();
    }
}

void FaqController::Update(bool backPressed) {
    // Comes before the key handling so that time-outs advance on frames without a key press and on
    // platforms that ignore the key.
    _provider.Update(_options.now ? _options.now() : 0.0);
    if (!backPressed || !_options.useAndroidBackButton || !_options.isAndroid) return;
    if (_backStack.size() > 1) {
        BackButton();
    } else if (_backStack.size() == 1) {
        CloseButton();
    }
}

void FaqController::ContactUsAction(const std::string& topic) {
    if (_contactUs) Guard([&] { _contactUs(topic); });
}

void FaqController::ShutDown() {
    if (_onClose) Guard(_onClose);
}

void FaqController::OpenUrl(const std::string& url) {
    if (_options.openUrl) _options.openUrl(url);
}

void FaqController::ComposeMail(const std::string& mailtoUrl) { MailSender::UrlOpener().OpenURL(mailtoUrl); }

void FaqController::OnLinkError(const std::string& reason) {
    Log::Warning(Tag::FAQ, reason);
    OpenErrorPanel();
}

}  // namespace Kovrin::Tamber::Support::Faq
