/*
 * Serves help-centre requests from canned JSON held in memory, one text per request kind. The
 * request methods supply a reader lambda and pass it to Queue, which counts the request, notes its
 * locale and appends a closure to `_pending`. No callback runs until Deliver calls those closures;
 * there the reader parses the text, and a result or an error comes out. The text and script are
 * fixed when the request is made, so SetJson and SetScript must come before the request they are
 * meant for.
 */
#include "Tamber/Faq/HelpCenterClient.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>

namespace Kovrin::Tamber::Support::Faq {
namespace {

using nlohmann::json;

json Read(const std::string& text) { return json::parse(text); }

// Only the id is required: at() throws without it, which turns the whole answer into an error,
// while a missing title, body or author becomes an empty text or 0.
HelpCenterArticle ArticleOf(const json& a) {
    return {a.at("id").get<std::int64_t>(), a.value("title", ""), a.value("body", ""), a.value("author_id", std::int64_t{0})};
}

}  // namespace

// The template is defined here and not in the header, which works because its callers are in this
// file too; a use from another source file would not link.
template <typename T>
void FakeHelpCenterClient::Queue(Kind kind, const std::string& locale, HelpCenterCallback<T> callback,
                                 std::function<T(const std::string&)> read) {
    ++_requests[kind];
    _lastLocale = locale;
    const auto script = _scripts.count(kind) != 0 ? _scripts[kind] : std::pair<Script, std::string>{Script::Answer, ""};
    // A silent request has already been counted and its locale noted, but it leaves nothing for
    // Deliver to hand out.
    if (script.first == Script::Silent) return;
    // With "{}" Init still succeeds and gives default settings, while the other kinds fail on
    // their missing array and answer with an error.
    const std::string text = _json.count(kind) != 0 ? _json[kind] : "{}";
    // The closure holds its own copies, so changing the canned text or script later does not alter
    // an answer already queued.
    _pending.push_back([script, text, callback = std::move(callback), read = std::move(read)] {
        if (script.first == Script::Error) {
            callback(HelpCenterError{script.second});
            return;
        }
        HelpCenterAnswer<T> answer = HelpCenterError{""};
        // Only the reading is inside the try, so an exception thrown by the callback is not
        // reported as unreadable JSON and does not lead to a second call.
        try {
            answer = read(text);
        } catch (const std::exception& error) {
            answer = HelpCenterError{std::string("unreadable answer: ") + error.what()};
        }
        callback(answer);
    });
}

int FakeHelpCenterClient::Deliver() {
    // The list is taken out before the loop because a callback may make a new request, which
    // appends to `_pending`. With three answers waiting and one callback asking for more, this
    // returns 3 and the new answer waits for the next call.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& answer : pending) answer();
    return static_cast<int>(pending.size());
}

// Counts requests made, not answers given, so silent and failing ones are included; a kind never
// requested gives 0.
int FakeHelpCenterClient::RequestCount(Kind kind) const {
    const auto it = _requests.find(kind);
    return it == _requests.end() ? 0 : it->second;
}

void FakeHelpCenterClient::Init(const std::string&, const std::string&, const std::string&, const std::string& locale,
                                HelpCenterCallback<HelpCenterSettings> callback) {
    Queue<HelpCenterSettings>(Kind::Init, locale, std::move(callback), [](const std::string& text) {
        const json j = Read(text);
        // Every field is optional, and an "auth_type" other than "jwt" counts as anonymous.
        return HelpCenterSettings{j.value("help_center_enabled", false), j.value("locale", ""),
                                  j.value("auth_type", "anonymous") == "jwt" ? AuthenticationType::Jwt : AuthenticationType::Anonymous,
                                  j.value("conversations_enabled", false)};
    });
}

void FakeHelpCenterClient::GetCategories(const std::string& locale, HelpCenterCallback<std::vector<HelpCenterCategory>> callback) {
    Queue<std::vector<HelpCenterCategory>>(Kind::Categories, locale, std::move(callback), [](const std::string& text) {
        std::vector<HelpCenterCategory> out;
        // The parsed document needs a name: looping over at() of a temporary would read from an
        // object already destroyed.
        const json j = Read(text);
        for (const json& c : j.at("categories")) out.push_back({c.at("id").get<std::int64_t>(), c.value("name", "")});
        return out;
    });
}

void FakeHelpCenterClient::GetSections(const std::string& locale, std::optional<std::int64_t> categoryId,
                                       HelpCenterCallback<std::vector<HelpCenterSection>> callback) {
    Queue<std::vector<HelpCenterSection>>(Kind::Sections, locale, std::move(callback), [categoryId](const std::string& text) {
        std::vector<HelpCenterSection> out;
        const json j = Read(text);
        for (const json& s : j.at("sections")) {
            HelpCenterSection section{s.at("id").get<std::int64_t>(), s.value("category_id", std::int64_t{0}), s.value("name", "")};
            // Without a category every section passes. With category 1 the sample data gives
            // sections 11 and 12 and leaves out 21.
            if (!categoryId || *categoryId == section.category_id) out.push_back(std::move(section));
        }
        return out;
    });
}

void FakeHelpCenterClient::GetArticlesBySectionId(std::int64_t sectionId, const std::string& locale,
                                                  HelpCenterCallback<std::vector<HelpCenterArticle>> callback) {
    Queue<std::vector<HelpCenterArticle>>(Kind::Articles, locale, std::move(callback), [sectionId](const std::string& text) {
        std::vector<HelpCenterArticle> out;
        const json j = Read(text);
        for (const json& a : j.at("articles")) {
            // An article without "section_id" counts as section 0, and a section with no articles
            // gives an empty list, not an error.
            if (a.value("section_id", std::int64_t{0}) == sectionId) out.push_back(ArticleOf(a));
        }
        return out;
    });
}

void FakeHelpCenterClient::GetArticle(std::int64_t id, const std::string& locale, HelpCenterCallback<HelpCenterArticle> callback) {
    Queue<HelpCenterArticle>(Kind::Article, locale, std::move(callback), [id](const std::string& text) {
        const json j = Read(text);
        for (const json& a : j.at("articles")) {
            if (a.at("id").get<std::int64_t>() == id) return ArticleOf(a);
        }
        // Caught by the closure in Queue, so the caller gets an error answer whose reason ends in
        // "no article" and the id.
        throw std::runtime_error("no article " + std::to_string(id));
    });
}

std::unique_ptr<FakeHelpCenterClient> FakeHelpCenterClient::WithSampleArticles() {
    auto client = std::make_unique<FakeHelpCenterClient>();
    client->SetJson(Kind::Init, R"({"help_center_enabled": true, "locale": "en-us", "auth_type": "anonymous"})");
    client->SetJson(Kind::Categories, R"({"categories": [{"id": 1, "name": "Playing"}, {"id": 2, "name": "Account"}]})");
    client->SetJson(Kind::Sections, R"({"sections": [{"id": 11, "category_id": 1, "name": "Words and boards"},
        {"id": 12, "category_id": 1, "name": "Coins and hints"}, {"id": 21, "category_id": 2, "name": "Progress"}]})");
    // In a raw string the backslashes stay in the text, so the JSON parser sees the quotes around
    // href as escaped. A closing parenthesis directly followed by a double quote would end the
    // literal early.
    const std::string articles = R"({"articles": [
        {"id": 101, "section_id": 11, "title": "How do I play?", "body": "<p>Drag the letter pieces onto the board to spell the words.</p><p>A level ends when every word is found.</p>"},
        {"id": 102, "section_id": 12, "title": "How do hints work?", "body": "<p>A <b>hint</b> shows one letter.</p><ul><li>Win coins in levels</li><li>Spend them on hints</li></ul><p>See <a href=\"https://help.lexaline.example/hc/en-us/articles/101-How-do-I-play\">How do I play?</a></p>"},
        {"id": 201, "section_id": 21, "title": "Is my progress saved?", "body": "<p>Progress is saved on this device after every level.</p>"},
        {"id": 202, "section_id": 21, "title": "Can I play on another device?", "body": "<p>Sign in on both devices with the same account, then open the game on the new one.</p><p>Your places and coins come along; the level you are playing starts again.</p><p>More on accounts: <a href=\"https://accounts.lexaline.example/help\">account help</a></p>"}]})";
    client->SetJson(Kind::Articles, articles);
    // Lists and single articles are separate kinds with separate texts, so the same articles are
    // stored under both; otherwise GetArticle would find no "articles" array.
    client->SetJson(Kind::Article, articles);
    return client;
}

}  // namespace Kovrin::Tamber::Support::Faq
