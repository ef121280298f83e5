/*
 * Sends each help-centre call through Request, which files a pending entry and hands the client an
 * answer function. The answer and the time-out in Update compete for that entry: whichever removes
 * it runs the callback, and the other finds nothing to do. Settings are not taken from the answer
 * of InitService; they have to be passed to SetSettings before a default locale exists.
 */
#include "Tamber/Faq/HelpCenterProvider.h"

#include <exception>

namespace Kovrin::Tamber::Support::Faq {

template <typename T, typename Start>
void HelpCenterProvider::Request(HelpCenterCallback<T> callback, Start start) {
    const std::uint64_t id = _nextRequest++;
    auto shared = std::make_shared<HelpCenterCallback<T>>(std::move(callback));
    // The entry must exist before the start call, since a client that answers at once would
    // otherwise find nothing to erase and lose its answer. The deadline is fixed here, so a later
    // SetTimeoutSeconds leaves it alone.
    _pending[id] = {_now() + _timeout, [shared] { (*shared)(HelpCenterError{kTimedOut}); }};
    std::weak_ptr<bool> alive = _alive;
    auto answer = [this, alive, id, shared](const HelpCenterAnswer<T>& result) {
        // The alive test comes first because _pending belongs to a provider that may already be
        // destroyed.
        if (alive.expired() || _pending.erase(id) == 0) return;  // timed out already, or the provider is gone
        (*shared)(result);
    };
    try {
        start(answer);
    } catch (const std::exception& error) {
        // If the request was answered before the exception, its entry is gone and this second
        // answer is dropped.
        answer(HelpCenterError{error.what()});
    }
}

std::string HelpCenterProvider::LocaleOr(const std::string& locale) const {
    if (!locale.empty() || !_settings) return locale;
    return _settings->locale;
}

void HelpCenterProvider::OverrideLocale(const std::string& locale) {
    // Without stored settings the override is lost, and a later SetSettings replaces it.
    if (_settings) _settings->locale = locale;
}

void HelpCenterProvider::InitService(const std::string& url, const std::string& appId, const std::string& clientId,
                                     const std::string& locale, HelpCenterCallback<HelpCenterSettings> callback) {
    // The start function runs before Request returns, so capturing the arguments by reference
    // holds here and in the calls below.
    Request<HelpCenterSettings>(std::move(callback), [&](auto answer) { _client.Init(url, appId, clientId, locale, answer); });
}

void HelpCenterProvider::GetCategories(HelpCenterCallback<std::vector<HelpCenterCategory>> callback, const std::string& locale) {
    Request<std::vector<HelpCenterCategory>>(std::move(callback), [&](auto answer) { _client.GetCategories(LocaleOr(locale), answer); });
}

void HelpCenterProvider::GetSections(HelpCenterCallback<std::vector<HelpCenterSection>> callback, const std::string& locale,
                                     std::optional<std::int64_t> categoryId) {
    Request<std::vector<HelpCenterSection>>(std::move(callback),
                                            [&](auto answer) { _client.GetSections(LocaleOr(locale), categoryId, answer); });
}

void HelpCenterProvider::GetArticlesBySectionId(HelpCenterCallback<std::vector<HelpCenterArticle>> callback,
                                                std::int64_t sectionId, const std::string& locale) {
    Request<std::vector<HelpCenterArticle>>(std::move(callback),
                                            [&](auto answer) { _client.GetArticlesBySectionId(sectionId, LocaleOr(locale), answer); });
}

void HelpCenterProvider::GetArticle(HelpCenterCallback<HelpCenterArticle> callback, std::int64_t id, const std::string& locale) {
    Request<HelpCenterArticle>(std::move(callback), [&](auto answer) { _client.GetArticle(id, LocaleOr(locale), answer); });
}

void HelpCenterProvider::Update(double now) {
    std::vector<std::function<void()>> expired;
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (now >= it->second.first) {
            // Callbacks are collected first and run after the loop, because one that starts a new
            // request would change _pending during the walk.
            expired.push_back(std::move(it->second.second));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fail : expired) fail();
}

}  // namespace Kovrin::Tamber::Support::Faq
