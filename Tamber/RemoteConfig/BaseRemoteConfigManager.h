#pragma once
// The back-end base of the remote configuration and the layers every back-end shares. A value is looked up, in this
// order, in the admin overrides, the values fetched in this run (only once the fetch status is true), the value set
// stored after the previous fetch and the local defaults with their conditions; a key's companion key (the key and
// "_adv") holds conditioned variants that win over the plain value of the same layer. GetValue gives the text or none;
// the typed getters of RemoteConfigManager turn none into the caller's default.
//
// The layers are loaded once by EarlyInit (conditions, defaults, stored set) and then only read; nothing is cached
// between reads, so conditional defaults and variants are evaluated anew at every call. The fetch status is none until
// the back-end's fetch settles, then true (values came) or false. Everything runs on the main thread.
//
// A back-end derives from this class, implements the five operations below, and starts WaitForFetch with each fetch
// it makes (and StartFallback with the first), so that the stored set is replaced and the listeners are told.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Runtime/Routine.h"
#include "Tamber/Core/Listener.h"
#include "Tamber/RemoteConfig/Conditions.h"
#include "Tamber/RemoteConfig/ValueSet.h"

namespace Kovrin::Tamber::Core {

class BaseRemoteConfigManager {
public:
    static constexpr const char* ADVANCED_CONFIG_POSTFIX = "_adv";
    static constexpr const char* LAST_FETCHED_KEY = "DUZ.RemoteConfig.LastFetched";
    static constexpr const char* LAST_SUCCESSFUL_FETCH_VERSION = "DUZ.LastSuccessfulFetchVersion";
    static constexpr const char* FETCH_PERIOD_KEY = "DUZ_rc_fetch_interval";
    static constexpr float TIMEOUT_DURATION_SEC = 60.0f;
    static constexpr const char* DEFAULTS_RESOURCE = "TamberRemoteDefaults";
    static constexpr const char* CONDITIONS_RESOURCE = "TamberRemoteConfigConditions";

    BaseRemoteConfigManager() = default;
    BaseRemoteConfigManager(const BaseRemoteConfigManager&) = delete;
    BaseRemoteConfigManager& operator=(const BaseRemoteConfigManager&) = delete;
    virtual ~BaseRemoteConfigManager();

    // Starts the back-end (for a remote back-end: the fetch of the run).
    virtual void Init() = 0;
    // Requests a fetch; tells no listener by itself.
    virtual void Fetch() = 0;
    // The key's value in the set fetched in this run; empty text when the service has none.
    virtual std::string GetValueInternal(std::string_view key) = 0;
    // The back-end's current value set as value-set text.
    virtual std::string SerializeLastFetchedValues() = 0;
    // Called on every pause change once a back-end has asked for it.
    virtual void PeriodicFetch(bool paused) = 0;

    // None until the fetch settles; then whether values came.
    std::optional<bool> _FetchStatus;

    // Loads the conditions, the defaults and the stored set. A broken resource or stored set throws; what was loaded
    // before it stays loaded (the caller's guard logs the failure).
    static void EarlyInit();
    static void LoadConditions();
    static void LoadDefaults();
    static void LoadLastFetchedValues();

    // The layered look-up; none when no layer gives a value.
    std::optional<std::string> GetValue(std::string_view key);
    // The key's local default with its conditions resolved; none when there is no default.
    static std::optional<std::string> GetDefaultValue(std::string_view key);
    // One entry of the defaults resource resolved: plain text as it is, a conditional default by its conditions.
    static std::string GetConditionalDefaultValue(std::string_view rawValue);
    // Reads a value-set text (see ValueSet.h).
    static ValueSet DeserializeValues(std::string_view text) { return ValueSetText::Read(text); }
    // Stores a value set as the set of the last fetch.
    static void SaveLastFetchedValues(const std::string& text);

    // Tells the listeners how the fetch ended: on success the succeeded-listeners, then the completed-listeners with
    // the flag. The lists are kept.
    void InvokeCallbacks();
    // The periodic-fetch listeners, when the status is true.
    void InvokePeriodicFetchCallbacks();

    // Waits a frame, then until the status is set; then stores the back-end's set and tells the listeners.
    Engine::Routine WaitForFetch();

    // Shared state, one copy per process.
    static inline ValueSet _Defaults;
    static inline ValueSet _LastFetched;
    static inline std::map<std::string, RemoteConfigsDefaultCondition, std::less<>> _Conditions;
    // The admin overrides, key -> text (filled by the admin tools).
    static inline ValueSet _Overrides;
    static inline Tools::Listener<bool> OnFetchCompleted;
    static inline Tools::Listener<> OnFetchSucceeded;
    static inline Tools::Listener<> OnPeriodicFetchSucceeded;

    // Empty layers and lists.
    static void ResetSharedStateForTesting();

protected:
    // Starts WaitForFetch on the SDK's routine host.
    void StartSettling();
    // After TIMEOUT_DURATION_SEC of real time with the status still none, tells the listeners once (as a failure).
    void StartFallback();

private:
    std::vector<Engine::RoutineHandle> _routines;  // stopped with the back-end
};

// The back-end of a build without a remote service: its fetch fails at once and its values are the local defaults.
class RemoteConfigManagerPlaceholder : public BaseRemoteConfigManager {
public:
    void Init() override { _FetchStatus = false; }
    void Fetch() override {}
    std::string GetValueInternal(std::string_view key) override { return GetDefaultValue(key).value_or(""); }
    std::string SerializeLastFetchedValues() override { return ValueSetText::Write(_LastFetched); }
    void PeriodicFetch(bool) override {}
};

}  // namespace Kovrin::Tamber::Core
