#pragma once
// The attribution and social app-event facades, as analytics uses them: events by name, with optional parameters.
// Each facade makes its back-end at the first call (the installed factory, else its placeholder, which does
// nothing) and keeps it for the run. The service adapters come separately and are installed like test fakes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Tamber/Analytics/EventParam.h"

namespace Kovrin::Tamber::GameData {

class BaseAppEventsManager {
public:
    virtual ~BaseAppEventsManager() = default;
    virtual void EarlyInit() {}
    virtual void Init() {}
    virtual void LogEvent(const std::string& name, const std::vector<EventParam>& parameters) = 0;
};

class AppEventsPlaceholder final : public BaseAppEventsManager {
public:
    void LogEvent(const std::string&, const std::vector<EventParam>&) override {}
};

// One facade per service; Tag only tells them apart.
template <class Tag>
class AppEventsFacade {
public:
    using Factory = std::function<std::unique_ptr<BaseAppEventsManager>()>;

    static void InstallBackend(Factory factory) { _factory = std::move(factory); }
    static BaseAppEventsManager& Backend() {
        if (!_instance) {
            if (_factory) _instance = _factory();
            if (!_instance) _instance = std::make_unique<AppEventsPlaceholder>();
        }
        return *_instance;
    }
    static void EarlyInit() { Backend().EarlyInit(); }
    static void Init() { Backend().Init(); }
    static void LogEvent(std::string_view name, const std::vector<EventParam>& parameters = {}) {
        Backend().LogEvent(std::string(name), parameters);
    }
    static void ResetForTesting() {
        _instance.reset();
        _factory = nullptr;
    }

private:
    static inline Factory _factory;
    static inline std::unique_ptr<BaseAppEventsManager> _instance;
};

struct AppsFlyerTag;
struct FacebookTag;
using AppsFlyer = AppEventsFacade<AppsFlyerTag>;
using FacebookSDK = AppEventsFacade<FacebookTag>;

}  // namespace Kovrin::Tamber::GameData
