#pragma once
// The analytics back-end: twelve operations that a back-end implements, and the state every back-end shares for the
// run (memory only): the queues of calls made before the service was ready, the user-property store (kept in the
// preference "DUZ.UserProperties"), the user-property configurations from the remote value
// "DUZ_user_property_configs", the per-event cache of attached properties, the event-sent listeners and the ring
// of the last three "last_tamber_event" markers.
//
// Each queue keeps at most QUEUE_CAPACITY entries: when full, the oldest entry is dropped and counted, and the counts
// appear in the facade's service log. Replacing the configurations clears the attached-property cache.
//
// QueueingAnalyticsManager is the base of back-ends on a service that starts asynchronously: until it is ready,
// every call queues; MarkReady() then runs the service-started steps (the remote-configuration start) and drains the
// queues in the fixed order user id, user properties, events, custom keys, log lines, exceptions. Its ready event
// pipeline samples (EventRate), attaches "UP_" properties, logs the event, and, outside debug builds, sends it and
// calls the event-sent listeners of its name, each one guarded on its own.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Tamber/Analytics/EventParam.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/Json/JsonObject.h"

namespace Kovrin::Tamber::GameData::Internal {

struct UserPropertyConfig {
    bool isProperty = false;
    bool logChanges = false;
    std::vector<std::string> targetEvents;
};

// A FIFO with a fixed capacity; pushing onto a full queue drops (and counts) the oldest entry.
template <class T>
class BoundedQueue {
public:
    explicit BoundedQueue(std::size_t capacity) : _capacity(capacity) {}
    void Push(T value) {
        if (_items.size() >= _capacity) {
            _items.pop_front();
            ++_dropped;
        }
        _items.push_back(std::move(value));
    }
    bool Empty() const { return _items.empty(); }
    std::size_t Size() const { return _items.size(); }
    T Pop() {
        T value = std::move(_items.front());
        _items.pop_front();
        return value;
    }
    std::size_t Dropped() const { return _dropped; }
    void Clear() {
        _items.clear();
        _dropped = 0;
    }

private:
    std::size_t _capacity;
    std::deque<T> _items;
    std::size_t _dropped = 0;
};

class BaseAnalyticsManager {
public:
    using Parameters = std::vector<EventParam>;
    using EventSentListener = Tools::Listener<const Parameters&>;

    static constexpr const char* USER_PROPERTIES_KEY = "DUZ.UserProperties";
    static constexpr const char* IMPRESSION_COUNT_PREFIX = "DUZ.ImpressionCount.";
    static constexpr const char* USER_PROPERTY_CONFIGS_KEY = "DUZ_user_property_configs";
    static constexpr std::size_t QUEUE_CAPACITY = 1000;

    virtual ~BaseAnalyticsManager() = default;

    // The operations of a back-end.
    virtual void InitInternal() = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void LogException(const std::exception_ptr& exception) = 0;
    virtual void CrashlyticsLog(const std::string& message) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual std::string GetServiceLog() = 0;
    virtual std::string GetAppId() = 0;
    virtual void LogIAPEvent(const std::string& transactionId, const std::string& productName, float localRevenue,
                             const std::string& localCurrency, float usdRevenue, std::int32_t purchaseCount) = 0;
    virtual void LogAdImpressionEvent(const std::string& platform, const std::string& source,
                                      const std::string& adUnitName, const std::string& format,
                                      std::optional<double> value, const std::string& currency) = 0;

    // Configurations, stored-property replay, the user-id and progress listeners, then InitInternal.
    void Init();
    virtual bool IsInitialized() const { return _isInitializedInternal; }
    std::optional<std::string> GetUserProperty(const std::string& name) const;
    // "last_tamber_event" goes to the ring; any other key to SetCustomKey.
    void SetCustomKeyChecked(const std::string& key, const std::string& value);
    void SetLastTamberEvents(const std::string& newEvent);
    void LogEventOrNone(const std::string& name, const std::optional<Parameters>& parameters);
    void SubmitQueuedObjects();
    void ConfigureUserProperties();
    static Tools::JsonMap GetSavedUserProperties();
    static std::vector<std::string> GetAttachedUserProperties(const std::string& eventName);
    static int GetImpressionCountByName(const std::string& typeName);
    static int IncreaseImpressionCount(const std::string& name);
    static void AddEventSentListener(const std::string& eventName, const EventSentListener::Function& callback);
    static void RemoveEventSentListener(const std::string& eventName, const EventSentListener::Function& callback);
    void LogUserMadeProgressEvent(int progress);

    Tools::Listener<const std::string&> OnUserPropertyChanged;

    // Dropped entries per queue, "" when nothing was dropped.
    static std::string QueueDropLog();
    static void ResetForTesting();

protected:
    struct QueuedEvent {
        std::string name;
        std::optional<Parameters> parameters;
    };
    struct Shared {
        BoundedQueue<QueuedEvent> events{QUEUE_CAPACITY};
        BoundedQueue<std::pair<std::string, std::string>> userProperties{QUEUE_CAPACITY};
        BoundedQueue<std::pair<std::string, std::string>> customKeys{QUEUE_CAPACITY};
        BoundedQueue<std::string> logs{QUEUE_CAPACITY};
        BoundedQueue<std::exception_ptr> exceptions{QUEUE_CAPACITY};
        std::deque<std::string> lastTamberEvents;
        Tools::JsonMap userProperties_;  // the store, in insertion order
        std::vector<std::pair<std::string, UserPropertyConfig>> configs;
        std::map<std::string, std::vector<std::string>, std::less<>> attachedCache;
        std::string userId;
        std::map<std::string, EventSentListener, std::less<>> eventListeners;
    };
    static Shared& State();
    static const UserPropertyConfig* FindConfig(const std::string& name);
    // Calls the event-sent listeners of the name, each guarded.
    static void NotifyEventSent(const std::string& name, const Parameters& parameters);
    // Writes the store under "DUZ.UserProperties".
    static void SaveStore();

    bool _isInitializedInternal = false;
};

// A back-end on a service that comes up later; see the header paragraph.
class QueueingAnalyticsManager : public BaseAnalyticsManager {
public:
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void LogException(const std::exception_ptr& exception) override;
    void CrashlyticsLog(const std::string& message) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const Parameters& parameters) override;
    void LogIAPEvent(const std::string& transactionId, const std::string& productName, float localRevenue,
                     const std::string& localCurrency, float usdRevenue, std::int32_t purchaseCount) override;
    void LogAdImpressionEvent(const std::string& platform, const std::string& source, const std::string& adUnitName,
                              const std::string& format, std::optional<double> value,
                              const std::string& currency) override;

    // Whether the service is up; an adapter whose readiness lives elsewhere answers it itself.
    virtual bool IsReady() const { return _ready; }
    bool IsInitialized() const override { return IsReady(); }
    // The service is up: service-started steps, then the queues drain.
    void MarkReady();

protected:
    // The service's name in the queued-event warning ("<name> not initialized, queued event: ...").
    virtual const char* ServiceName() const { return "Analytics"; }
    // The service itself. Parameters given to SendEvent are those to send: no-value entries left out, "UP_" entries
    // after the event's own. A property value of none clears it.
    virtual void SendEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void SendUserProperty(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void SendUserId(const std::string& id) = 0;
    virtual void SendCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SendLog(const std::string& message) = 0;
    virtual void SendException(const std::exception_ptr& exception) = 0;

private:
    void Pipeline(const std::string& name, const Parameters* parameters);
    bool _ready = false;
};

}  // namespace Kovrin::Tamber::GameData::Internal
