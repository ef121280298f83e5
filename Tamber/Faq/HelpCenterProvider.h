#pragma once
// The FAQ pages' requests to the help-centre client. A request without a locale takes the help centre's locale of
// the service settings. Every request (the start of the service too) has a time-out, kDefaultTimeoutSeconds unless
// set: Update(now), called every frame with the clock's time, answers a request still unanswered at its deadline
// with the error "timed out", and an answer arriving after that is dropped, so each callback runs exactly once. An
// exception thrown while starting a request becomes an error answer. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tamber/Faq/HelpCenterClient.h"

namespace Kovrin::Tamber::Support::Faq {

class HelpCenterProvider {
public:
    static constexpr double kDefaultTimeoutSeconds = 10.0;
    static constexpr const char* kTimedOut = "timed out";

    // `now` is the clock read when a request starts (seconds).
    HelpCenterProvider(IHelpCenterClient& client, std::function<double()> now) : _client(client), _now(std::move(now)) {}

    void SetTimeoutSeconds(double seconds) { _timeout = seconds; }
    double TimeoutSeconds() const { return _timeout; }
    void SetSettings(HelpCenterSettings settings) { _settings = std::move(settings); }
    const std::optional<HelpCenterSettings>& Settings() const { return _settings; }
    // Replaces the locale of the stored settings.
    void OverrideLocale(const std::string& locale);

    void InitService(const std::string& url, const std::string& appId, const std::string& clientId, const std::string& locale,
                     HelpCenterCallback<HelpCenterSettings> callback);
    void GetCategories(HelpCenterCallback<std::vector<HelpCenterCategory>> callback, const std::string& locale = "");
    void GetSections(HelpCenterCallback<std::vector<HelpCenterSection>> callback, const std::string& locale = "",
                     std::optional<std::int64_t> categoryId = std::nullopt);
    void GetArticlesBySectionId(HelpCenterCallback<std::vector<HelpCenterArticle>> callback, std::int64_t sectionId,
                                const std::string& locale = "");
    void GetArticle(HelpCenterCallback<HelpCenterArticle> callback, std::int64_t id, const std::string& locale = "");

    void Update(double now);
    std::size_t PendingCount() const { return _pending.size(); }

private:
    template <typename T, typename Start>
    void Request(HelpCenterCallback<T> callback, Start start);
    std::string LocaleOr(const std::string& locale) const;

    IHelpCenterClient& _client;
    std::function<double()> _now;
    double _timeout = kDefaultTimeoutSeconds;
    std::optional<HelpCenterSettings> _settings;
    std::uint64_t _nextRequest = 0;
    // Every unanswered request: its deadline and the error answer it gets at that deadline.
    std::map<std::uint64_t, std::pair<double, std::function<void()>>> _pending;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Kovrin::Tamber::Support::Faq
