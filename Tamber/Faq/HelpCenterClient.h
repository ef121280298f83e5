#pragma once
// The help-centre service as the FAQ panel sees it: IHelpCenterClient starts the service (its settings or an error
// reason) and answers the four page requests, each with a locale, through a callback that gets either the result or
// an error. FakeHelpCenterClient is the in-memory client of this build: every request kind has canned JSON text
// (read when the answer is delivered; unreadable JSON is an error answer), a scripted error reason, or silence (no
// answer ever). Answers are not given inside the request: Deliver() hands out every pending one, as the frame
// routine of a networked client would. No network is used.
//
// The client's authentication handler keeps the service's user: an anonymous identity (email and name) or a JWT
// identifier. The fake keeps it in memory and never writes it anywhere (the identifier is a credential).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Kovrin::Tamber::Support::Faq {

enum class AuthenticationType { Anonymous, Jwt };

struct HelpCenterSettings {
    bool helpCenterEnabled = false;
    std::string locale;
    AuthenticationType authenticationType = AuthenticationType::Anonymous;
    bool conversationsEnabled = false;
};

struct HelpCenterCategory {
    std::int64_t id = 0;
    std::string name;
};

struct HelpCenterSection {
    std::int64_t id = 0;
    std::int64_t category_id = 0;
    std::string name;
};

struct HelpCenterArticle {
    std::int64_t id = 0;
    std::string title;
    std::string body;
    std::int64_t author_id = 0;
};

struct HelpCenterError {
    std::string reason;
};

template <typename T>
using HelpCenterAnswer = std::variant<T, HelpCenterError>;
template <typename T>
using HelpCenterCallback = std::function<void(const HelpCenterAnswer<T>&)>;

class IHelpCenterAuthentication {
public:
    virtual ~IHelpCenterAuthentication() = default;
    // Called when the service has started, with the locale code of the device's language.
    virtual void Init(const std::string& locale) = 0;
    virtual bool IsUserAuthenticatedBefore() const = 0;
    virtual std::string UserName() const = 0;
    virtual std::string UserEmail() const = 0;
    virtual void SetJwtIdentifier(const std::string& id) = 0;
    virtual void SetAnonymousIdentity(const std::string& email, const std::string& name) = 0;
    virtual void DeleteUser() = 0;
};

class FakeHelpCenterAuthentication final : public IHelpCenterAuthentication {
public:
    void Init(const std::string& locale) override { this->locale = locale; }
    bool IsUserAuthenticatedBefore() const override { return !jwt.empty() || !email.empty(); }
    std::string UserName() const override { return name; }
    std::string UserEmail() const override { return email; }
    void SetJwtIdentifier(const std::string& id) override { jwt = id; }
    void SetAnonymousIdentity(const std::string& newEmail, const std::string& newName) override {
        email = newEmail;
        name = newName;
    }
    void DeleteUser() override {
        ++deletions;
        email.clear();
        name.clear();
        jwt.clear();
    }

    std::string locale, email, name, jwt;
    int deletions = 0;
};

class IHelpCenterClient {
public:
    virtual ~IHelpCenterClient() = default;
    virtual IHelpCenterAuthentication& Authentication() = 0;
    virtual void Init(const std::string& url, const std::string& appId, const std::string& clientId,
                      const std::string& locale, HelpCenterCallback<HelpCenterSettings> callback) = 0;
    virtual void GetCategories(const std::string& locale, HelpCenterCallback<std::vector<HelpCenterCategory>> callback) = 0;
    virtual void GetSections(const std::string& locale, std::optional<std::int64_t> categoryId,
                             HelpCenterCallback<std::vector<HelpCenterSection>> callback) = 0;
    virtual void GetArticlesBySectionId(std::int64_t sectionId, const std::string& locale,
                                        HelpCenterCallback<std::vector<HelpCenterArticle>> callback) = 0;
    virtual void GetArticle(std::int64_t id, const std::string& locale, HelpCenterCallback<HelpCenterArticle> callback) = 0;
};

class FakeHelpCenterClient final : public IHelpCenterClient {
public:
    // Request kinds. Canned texts: "init" {"help_center_enabled", "locale", "auth_type" ("jwt"|"anonymous"),
    // "conversations_enabled"}; "categories" {"categories": [...]}; "sections" {"sections": [...]};
    // "articles" {"articles": [...]} (every article; a section's list is those with that "section_id"); "article"
    // likewise, looked up by id (an unknown id is an error answer).
    enum class Kind { Init, Categories, Sections, Articles, Article };
    enum class Script { Answer, Error, Silent };

    void SetJson(Kind kind, std::string json) { _json[kind] = std::move(json); }
    void SetScript(Kind kind, Script script, std::string reason = "scripted error") { _scripts[kind] = {script, std::move(reason)}; }

    // Gives every pending answer; returns how many.
    int Deliver();
    int RequestCount(Kind kind) const;
    std::string LastLocale() const { return _lastLocale; }

    // A client with three sample sections, four articles, enabled settings and locale "en-us".
    static std::unique_ptr<FakeHelpCenterClient> WithSampleArticles();

    IHelpCenterAuthentication& Authentication() override { return authentication; }
    FakeHelpCenterAuthentication authentication;

    void Init(const std::string& url, const std::string& appId, const std::string& clientId, const std::string& locale,
              HelpCenterCallback<HelpCenterSettings> callback) override;
    void GetCategories(const std::string& locale, HelpCenterCallback<std::vector<HelpCenterCategory>> callback) override;
    void GetSections(const std::string& locale, std::optional<std::int64_t> categoryId,
                     HelpCenterCallback<std::vector<HelpCenterSection>> callback) override;
    void GetArticlesBySectionId(std::int64_t sectionId, const std::string& locale,
                                HelpCenterCallback<std::vector<HelpCenterArticle>> callback) override;
    void GetArticle(std::int64_t id, const std::string& locale, HelpCenterCallback<HelpCenterArticle> callback) override;

private:
    // Queues `answer` (which reads the canned JSON) unless the kind is silent; an error script answers its reason.
    template <typename T>
    void Queue(Kind kind, const std::string& locale, HelpCenterCallback<T> callback, std::function<T(const std::string&)> read);

    std::map<Kind, std::string> _json;
    std::map<Kind, std::pair<Script, std::string>> _scripts;
    std::map<Kind, int> _requests;
    std::vector<std::function<void()>> _pending;
    std::string _lastLocale;
};

}  // namespace Kovrin::Tamber::Support::Faq
