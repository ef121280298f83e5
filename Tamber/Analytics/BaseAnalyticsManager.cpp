/*
 * Passes analytics calls on to a service that may come up late, and keeps user properties in step
 * between memory, the preferences and that service. The state sits in one Shared object reached
 * through State(), so it belongs to the run and not to one back-end. A call made too early is
 * stored there; once the service is ready, SubmitQueuedObjects sends it through the same public
 * method again, which then takes its ready branch. Events pass through Pipeline, which reads the
 * property store, so properties have to be replayed before events.
 */
#include "Tamber/Analytics/BaseAnalyticsManager.h"

#include <algorithm>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AnalyticsEnvironment.h"
#include "Tamber/Analytics/EventRate.h"
#include "Tamber/Analytics/ServiceStartup.h"
#include "Tamber/Core/DevelopmentFlag.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::GameData {

// Built on first use and returned by mutable reference, so hooks are installed by assigning to its
// members. A hook may be left empty, which is why callers here test one before calling it.
AnalyticsEnvironment& AnalyticsEnvironment::Current() {
    static AnalyticsEnvironment environment;
    return environment;
}

}  // namespace Kovrin::Tamber::GameData

namespace Kovrin::Tamber::GameData::Internal {

using Core::Log;
using Core::Internal::Tag;
using Engine::PlayerPrefs;

namespace {

const Core::StaticStateReset baseAnalyticsReset{&BaseAnalyticsManager::ResetForTesting};

// An installed hook decides alone; the compiled-in flag counts only when there is none. The answer
// is asked for again on each event, so a hook may change it during the run.
bool IsDebugBuild() {
    const auto& hook = AnalyticsEnvironment::Current().IsDebugBuild;
    return hook ? hook() : Core::DevelopmentFlag::IsDebug;
}

// Properties that carry an installation's id: their values appear in log lines by their first four characters.
bool IsIdProperty(const std::string& name) { return name == "installation_id" || name == "af_id"; }

// Writes an array of key/value objects instead of one object, so parameter order and repeated keys
// survive in the log line. Parameters "value" and "old" become two elements, in that order.
std::string ParametersJson(const BaseAnalyticsManager::Parameters& parameters) {
    Tools::JsonArray list;
    list.reserve(parameters.size());
    for (const EventParam& p : parameters) list.emplace_back(Tools::JsonMap{{"key", p.Key}, {"value", p.ToJson()}});
    return Tools::TamberJson::Serialize(Tools::JsonObject(std::move(list)));
}

}  // namespace

BaseAnalyticsManager::Shared& BaseAnalyticsManager::State() {
    static Shared state;
    return state;
}

// Replacing the whole Shared empties the queues, drop counts, store, configurations, cache and
// listeners at once. The preferences and a back-end's own _ready flag are not touched.
void BaseAnalyticsManager::ResetForTesting() {
    State() = Shared{};
    AnalyticsEnvironment::Current() = AnalyticsEnvironment{};
}

// The counts are running totals: Pop does not lower them, so the text stays after the queues have
// drained. With a capacity of 1000, 1003 events pushed before readiness are reported as "events
// 3".
std::string BaseAnalyticsManager::QueueDropLog() {
    const Shared& s = State();
    const std::size_t total = s.events.Dropped() + s.userProperties.Dropped() + s.customKeys.Dropped() +
                              s.logs.Dropped() + s.exceptions.Dropped();
    if (total == 0) return {};
    return "Dropped from full queues: events " + std::to_string(s.events.Dropped()) + ", user properties " +
           std::to_string(s.userProperties.Dropped()) + ", custom keys " + std::to_string(s.customKeys.Dropped()) +
           ", log lines " + std::to_string(s.logs.Dropped()) + ", exceptions " +
           std::to_string(s.exceptions.Dropped());
}

// Configurations are loaded first because a ready SetUserProperty removes a property that has
// none. InitInternal comes last, so a back-end that becomes ready inside it already finds the
// configurations, the replayed properties and the listeners in place.
void BaseAnalyticsManager::Init() {
    ConfigureUserProperties();
    const AnalyticsEnvironment& env = AnalyticsEnvironment::Current();
    // The listeners reach the back-end through the facade, so they never outlive it.
    if (env.AddFetchListener) env.AddFetchListener([] { Analytics::Backend().ConfigureUserProperties(); });
    // The loop walks its own copy of the saved map, which matters because a ready SetUserProperty
    // rewrites that preference on each pass. Before readiness these calls only fill the queue.
    for (const auto& [name, value] : GetSavedUserProperties()) SetUserProperty(name, value.ToString());
    if (env.AddUserIdListener) env.AddUserIdListener([](const std::string& id) { Analytics::Backend().SetUserId(id); });
    if (env.AddProgressListener) {
        env.AddProgressListener([](int progress) { Analytics::Backend().LogUserMadeProgressEvent(progress); });
    }
    InitInternal();
}

// Sees only what a ready SetUserProperty has stored; a value still waiting in the queue gives
// nullopt.
std::optional<std::string> BaseAnalyticsManager::GetUserProperty(const std::string& name) const {
    const Tools::JsonMap& store = State().userProperties_;
    auto it = store.find(name);
    if (it == store.end()) return std::nullopt;
    return it->second.ToString();
}

void BaseAnalyticsManager::SetCustomKeyChecked(const std::string& key, const std::string& value) {
    if (key == "last_tamber_event") {
        SetLastTamberEvents(value);
    } else {
        SetCustomKey(key, value);
    }
}

void BaseAnalyticsManager::SetLastTamberEvents(const std::string& newEvent) {
    std::deque<std::string>& ring = State().lastTamberEvents;
    // Trimming before the push keeps at most three markers. After A, B, C and D the ring holds B,
    // C, D.
    if (ring.size() > 2) ring.pop_front();
    ring.push_back(newEvent);
    int number = 1;
    // Walks from newest to oldest, so number 1 is the latest marker: with B, C, D in the ring, key
    // _1 gets D, _2 gets C and _3 gets B. Each new marker shifts the others, so all the keys are
    // written again.
    for (auto it = ring.rbegin(); it != ring.rend(); ++it, ++number) {
        SetCustomKey("last_tamber_event_" + std::to_string(number), *it);
    }
}

// Keeps "no parameters" apart from an empty list: the first reaches Pipeline as a null pointer,
// the second as a pointer to an empty vector.
void BaseAnalyticsManager::LogEventOrNone(const std::string& name, const std::optional<Parameters>& parameters) {
    if (parameters) {
        LogEvent(name, *parameters);
    } else {
        LogEvent(name);
    }
}

// Call only when the back-end is ready. Otherwise each replayed call would push its entry back
// onto the queue being drained and the loop would not end.
void BaseAnalyticsManager::SubmitQueuedObjects() {
    Shared& s = State();
    // The id is kept after sending, so another call to this method would send it again.
    if (!s.userId.empty()) SetUserId(s.userId);
    // Properties go before events because Pipeline attaches values from the store, and a queued
    // property enters the store only here.
    while (!s.userProperties.Empty()) {
        auto [name, value] = s.userProperties.Pop();
        SetUserProperty(name, value);
    }
    while (!s.events.Empty()) {
        QueuedEvent e = s.events.Pop();
        LogEventOrNone(e.name, e.parameters);
    }
    // First in, first out, so a key set twice ends with its later value. Numbered marker keys
    // queued by the ring pass straight through, as only the bare name "last_tamber_event" is
    // routed back to it.
    while (!s.customKeys.Empty()) {
        auto [key, value] = s.customKeys.Pop();
        SetCustomKeyChecked(key, value);
    }
    while (!s.logs.Empty()) CrashlyticsLog(s.logs.Pop());
    while (!s.exceptions.Empty()) LogException(s.exceptions.Pop());
}

// Rebuilds the list from nothing, so a property absent from the new text loses its configuration.
// A field left out keeps its default: {"level":{"isProperty":true,"targetEvents":["win"]}} gives
// logChanges false and attaches "level" to "win".
void BaseAnalyticsManager::ConfigureUserProperties() {
    Shared& s = State();
    s.configs.clear();
    const auto& remote = AnalyticsEnvironment::Current().RemoteText;
    const std::string text = remote ? remote(USER_PROPERTY_CONFIGS_KEY) : std::string();
    const Tools::JsonObject json = Tools::TamberJson::Deserialize(text);
    for (const auto& [name, value] : json.DictValue()) {
        const Tools::JsonMap& fields = value.DictValue();
        UserPropertyConfig config;
        if (auto it = fields.find("isProperty"); it != fields.end()) config.isProperty = it->second.BoolValue();
        if (auto it = fields.find("logChanges"); it != fields.end()) config.logChanges = it->second.BoolValue();
        if (auto it = fields.find("targetEvents"); it != fields.end()) {
            for (const Tools::JsonObject& target : it->second.ArrayValue()) {
                config.targetEvents.push_back(target.ToString());
            }
        }
        s.configs.emplace_back(name, std::move(config));
    }
    // The attachments were computed from the configurations just replaced.
    s.attachedCache.clear();
}

// The pointer leads into State().configs and is valid only until ConfigureUserProperties next
// clears that vector, so don't hold it across calls that may run callbacks.
const UserPropertyConfig* BaseAnalyticsManager::FindConfig(const std::string& name) {
    for (const auto& [key, config] : State().configs) {
        if (key == name) return &config;
    }
    return nullptr;
}

// Reads the preference, not the store in memory; Init carries the values over by setting each one
// again.
Tools::JsonMap BaseAnalyticsManager::GetSavedUserProperties() {
    const std::string text = PlayerPrefs::GetString(USER_PROPERTIES_KEY, "");
    if (text.empty()) return {};
    return Tools::TamberJson::Deserialize(text).DictValue();
}

void BaseAnalyticsManager::SaveStore() {
    PlayerPrefs::SetString(USER_PROPERTIES_KEY,
                           Tools::TamberJson::Serialize(Tools::JsonObject(Tools::JsonMap(State().userProperties_))));
}

std::vector<std::string> BaseAnalyticsManager::GetAttachedUserProperties(const std::string& eventName) {
    Shared& s = State();
    // Events with no attachments are cached too, as an empty list, so the scan below runs once per
    // event name until the configurations change.
    if (auto cached = s.attachedCache.find(eventName); cached != s.attachedCache.end()) return cached->second;
    std::vector<std::string> attached;
    for (const auto& [name, config] : s.configs) {
        for (const std::string& target : config.targetEvents) {
            // A target may be the exact event name or a pattern that EventRate accepts for it.
            if (target == eventName || EventRate::CheckMatch(eventName, target)) attached.push_back(name);
        }
    }
    return s.attachedCache.emplace(eventName, std::move(attached)).first->second;
}

int BaseAnalyticsManager::GetImpressionCountByName(const std::string& typeName) {
    return PlayerPrefs::GetInt(IMPRESSION_COUNT_PREFIX + typeName, 0);
}

// A name not counted before starts from 0, so its first call returns 1; a stored 4 becomes 5. The
// new count is written before it is returned.
int BaseAnalyticsManager::IncreaseImpressionCount(const std::string& name) {
    const int count = GetImpressionCountByName(name) + 1;
    PlayerPrefs::SetInt(IMPRESSION_COUNT_PREFIX + name, count);
    return count;
}

void BaseAnalyticsManager::AddEventSentListener(const std::string& eventName,
                                                const EventSentListener::Function& callback) {
    // operator[] creates an empty entry for the first listener of a name. Add returns the extended
    // listener, so its result has to be assigned back.
    EventSentListener& entry = State().eventListeners[eventName];
    entry = entry.Add(callback);
}

void BaseAnalyticsManager::RemoveEventSentListener(const std::string& eventName,
                                                   const EventSentListener::Function& callback) {
    auto& listeners = State().eventListeners;
    auto it = listeners.find(eventName);
    if (it == listeners.end()) return;
    it->second = it->second.Remove(callback);
    // Dropping an entry with no callbacks left keeps the map to names that still have listeners.
    if (!it->second) listeners.erase(it);
}

void BaseAnalyticsManager::NotifyEventSent(const std::string& name, const Parameters& parameters) {
    auto& listeners = State().eventListeners;
    auto it = listeners.find(name);
    if (it == listeners.end()) return;
    // A callback may add or remove listeners for this same event, which reassigns or erases the
    // map entry. Looping over a separate object keeps the iteration valid.
    const EventSentListener snapshot = it->second;
    // One by one: a failing listener neither reaches the code that logged the event nor stops the others.
    for (const auto& callback : snapshot.Callbacks()) {
        try {
            callback(parameters);
        } catch (...) {
            Log::Exception(Tag::EXECUTION, std::current_exception());
        }
    }
}

// ---- QueueingAnalyticsManager ----

void QueueingAnalyticsManager::MarkReady() {
    // Makes a repeated call harmless: the startup steps and the drain run once.
    if (IsReady()) return;
    // Set before the drain, since the replayed calls test IsReady() and would queue again if it
    // were still false.
    _ready = true;
    AnalyticsServiceStartup::Run();
    SubmitQueuedObjects();
}

void QueueingAnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    Shared& s = State();
    if (!IsReady()) {
        s.userProperties.Push({name, value});
        return;
    }
    const UserPropertyConfig* config = FindConfig(name);
    // An empty value and an unconfigured name both mean removal: nullopt clears the property at
    // the service, and the preference is rewritten only if the store held it.
    // OnUserPropertyChanged is not raised on this path.
    if (!config || value.empty()) {
        if (s.userProperties_.erase(name)) SaveStore();
        SendUserProperty(name, std::nullopt);
        Log::Warning(Tag::DATA, name + " is a null user property");
        return;
    }
    // Both flags are copied out because the LogEvent and listener calls below can run outside
    // code, and a reconfiguration there would leave config dangling.
    const bool logChanges = config->logChanges;
    const bool isProperty = config->isProperty;
    auto previous = s.userProperties_.find(name);
    // Compares as text. Setting "3" over "3" logs no change event, yet the value is still saved,
    // announced and, if isProperty is set, sent.
    const bool changed = previous == s.userProperties_.end() || previous->second.ToString() != value;
    if (logChanges && changed) {
        Parameters parameters{EventParam("value", value)};
        if (previous == s.userProperties_.end()) {
            parameters.emplace_back("old", nullptr);
        } else {
            parameters.emplace_back("old", previous->second.ToString());
        }
        // Logged before the store is updated, so if this property is attached to its own change
        // event, the "UP_" entry carries the old value. The iterator previous is not used after
        // this call, which may alter the store.
        LogEvent("UP_changed_" + name, parameters);
    }
    s.userProperties_.InsertOrAssign(name, Tools::JsonObject(value));
    SaveStore();
    // Raised after the store is written, so a listener that calls GetUserProperty reads the new
    // value.
    Tools::Internal::ListenerControlExtensions::SafeInvoke(OnUserPropertyChanged, name);
    // With isProperty false the value stays in the store, where it can still be attached to
    // events, but is not sent as a user property.
    if (isProperty) {
        SendUserProperty(name, value);
        Log::Info(Tag::DATA, "Setting user property " + name + ": " + (IsIdProperty(name) ? RedactedId(value) : value));
    }
}

void QueueingAnalyticsManager::SetUserId(const std::string& id) {
    if (!IsReady()) {
        // Only one id is remembered, not a queue: a later call replaces the earlier id.
        State().userId = id;
        return;
    }
    if (id.empty()) {
        Log::Warning(Tag::DATA, "User ID is null");
        return;
    }
    SendUserId(id);
    Log::Info(Tag::DATA, "Setting analytics user id: " + RedactedId(id));
}

void QueueingAnalyticsManager::SetCustomKey(const std::string& key, const std::string& value) {
    if (!IsReady()) {
        State().customKeys.Push({key, value});
        return;
    }
    SendCustomKey(key, value);
}

void QueueingAnalyticsManager::LogException(const std::exception_ptr& exception) {
    if (!IsReady()) {
        // The stored exception_ptr keeps the exception object alive until the queue is drained.
        State().exceptions.Push(exception);
        return;
    }
    SendException(exception);
    Log::Exception(Tag::EXECUTION, exception);
}

void QueueingAnalyticsManager::CrashlyticsLog(const std::string& message) {
    if (!IsReady()) {
        State().logs.Push(message);
        return;
    }
    SendLog(message);
}

void QueueingAnalyticsManager::LogEvent(const std::string& name) { Pipeline(name, nullptr); }

void QueueingAnalyticsManager::LogEvent(const std::string& name, const Parameters& parameters) {
    Pipeline(name, &parameters);
}

void QueueingAnalyticsManager::Pipeline(const std::string& name, const Parameters* parameters) {
    if (!IsReady()) {
        Log::Warning(Tag::DATA, std::string(ServiceName()) + " not initialized, queued event: " + name);
        // The parameters are copied because the pointer refers to the caller's list, which may be
        // gone by the time of the replay.
        State().events.Push({name, parameters ? std::optional<Parameters>(*parameters) : std::nullopt});
        return;
    }
    // Comes before all other work: an event dropped here is neither attached to, sent nor
    // announced to listeners. Queued events are checked at replay, not when queued.
    if (!EventRate::CheckFirebaseEvent(name, parameters)) {
        Log::Info(Tag::DATA, "Skipped logging event " + name + " because of log rate cap.");
        return;
    }
    Parameters sent;
    if (parameters) {
        sent.reserve(parameters->size());
        for (const EventParam& p : *parameters) {
            // Entries without a value are left out of what is sent only; the log line and the
            // listeners get the full list.
            if (p.HasValue()) sent.push_back(p);
        }
    }
    const std::vector<std::string>& attached = GetAttachedUserProperties(name);
    Parameters properties;
    for (const std::string& property : attached) {
        // A property that is attached by configuration but has no stored value is skipped.
        if (auto value = GetUserProperty(property)) properties.emplace_back("UP_" + property, std::move(*value));
    }
    // The level is tested first so that the copy and the JSON text are not built for a line nobody
    // will see.
    if (Log::CompareLevel(Core::LogLevel::Info)) {
        Parameters logged = parameters ? *parameters : Parameters{};
        logged.insert(logged.end(), properties.begin(), properties.end());
        if (logged.empty()) {
            Log::Info(Tag::DATA, "Event is logged: " + name);
        } else {
            Log::Any(Tag::DATA, "Event is logged: " + name + " (" + ParametersJson(logged) + ")");
        }
    }
    // Debug builds stop after the log line, so event-sent listeners stay silent there as well.
    if (IsDebugBuild()) return;
    sent.insert(sent.end(), properties.begin(), properties.end());
    SendEvent(name, sent);
    // Listeners get the event's own parameters, without the "UP_" entries that were sent.
    NotifyEventSent(name, parameters ? *parameters : Parameters{});
}

void QueueingAnalyticsManager::LogIAPEvent(const std::string& transactionId, const std::string& productName,
                                           float localRevenue, const std::string& localCurrency, float usdRevenue,
                                           std::int32_t purchaseCount) {
    const auto& store = AnalyticsEnvironment::Current().StoreName;
    // "value" is the amount in localCurrency and "usd" the dollar amount. Both arguments are
    // floats, so swapping them at a call would still compile. Going through LogEvent gives
    // purchases the same queueing and sampling as other events.
    LogEvent("IAP", {EventParam("name", productName), EventParam("usd", usdRevenue), EventParam("value", localRevenue),
                     EventParam("currency", localCurrency), EventParam("transaction_id", transactionId),
                     EventParam("store", store ? store() : std::string()), EventParam("count", purchaseCount)});
}

void QueueingAnalyticsManager::LogAdImpressionEvent(const std::string& platform, const std::string& source,
                                                    const std::string& adUnitName, const std::string& format,
                                                    std::optional<double> value, const std::string& currency) {
    LogEvent("ad_impression", {EventParam("ad_platform", platform), EventParam("ad_source", source),
                               EventParam("ad_unit_name", adUnitName), EventParam("ad_format", format),
                               EventParam("value", value), EventParam("currency", currency)});
}

}  // namespace Kovrin::Tamber::GameData::Internal
