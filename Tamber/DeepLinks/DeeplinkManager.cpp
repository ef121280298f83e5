/*
 * Takes an incoming link through the size limits, the parser and the shortcut check, then keeps it
 * and calls the listeners. The methods share one State object: OnDeeplinkActivated fills it, the
 * Add methods read it to replay the latest link, and a timer empties it. A refused link returns
 * before anything is stored, so the previous link and its timer stay as they were. Init connects
 * this to the engine's link and scene events.
 */
#include "Tamber/DeepLinks/DeeplinkManager.h"

#include <optional>
#include <utility>

#include "Engine/Runtime/DeepLink.h"
#include "Engine/Runtime/Player.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/Analytics/Analytics.h"
#include "Tamber/Analytics/AttributionFacades.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/RoutineManager.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Lifecycle/LifecycleSupport.h"

namespace Kovrin::Tamber::Tools {

namespace {

using Core::Log;
using Core::Internal::PairedListeners;
using Internal::ListenerControlExtensions;

constexpr const char* DLINK = "DLINK";

// The optionals tell "no link kept" from a kept link whose text or map is empty; latestReset is
// the timer that clears them.
struct State {
    PairedListeners<const LinkData&> data;
    PairedListeners<const std::string&> raw;
    DeeplinkManager::LinkListener quickAction;
    std::optional<std::string> latestLink;
    std::optional<LinkData> latestData;
    std::optional<LinkData> latestQuickActionData;
    Engine::RoutineHandle latestReset;
};

// Built on the first call, so code that runs during static initialisation can already use it.
State& St() {
    static State state;
    return state;
}

void ClearLatest() {
    State& s = St();
    s.latestLink.reset();
    s.latestData.reset();
    s.latestQuickActionData.reset();
    s.latestReset = {};
}

const Core::StaticStateReset resetForTesting{&DeeplinkManager::ResetForTesting};

}  // namespace

void DeeplinkManager::Init() {
    if (!Engine::Player::Current()) return;
    Core::Internal::FollowOnce(Engine::DeepLink::Activated(), ENGINE_STATIC_CALLBACK(DeeplinkManager::OnDeeplinkActivated));
    if (const std::string launchLink = Engine::DeepLink::LaunchLink(); !launchLink.empty()) {
        OnDeeplinkActivated(launchLink);
    }
    Core::Internal::FollowOnce(Engine::SceneManager::SceneUnloaded(),
                               ENGINE_STATIC_CALLBACK(DeeplinkManager::OnSceneUnloaded));
}

void DeeplinkManager::OnSceneUnloaded(const Engine::Scene&) {
    // Persistent listeners stay, and so do the quick-action ones, which have no scene-scoped list.
    State& s = St();
    s.data.DropSceneScoped();
    s.raw.DropSceneScoped();
}

std::string DeeplinkManager::DecodePercent(std::string_view text) { return DeeplinkParser::DecodePercent(text); }

LinkData DeeplinkManager::ParseAbsoluteURL(std::string_view absoluteURL) { return DeeplinkParser::Parse(absoluteURL); }

void DeeplinkManager::CheckStoreEvent(const LinkData& data) {
    const auto path = data.find(PATH_KEY);
    if (path == data.end() || path->second != STORE_EVENT_PATH) return;
    const auto nameEntry = data.find("name");
    // Only a missing key gives "unknown": "store_event?name=" reports an empty name.
    const std::string name = nameEntry == data.end() ? "unknown" : nameEntry->second;
    Log::Info(DLINK, "Store event install: " + name);
    GameData::Analytics::LogEvent("store_event_install", {GameData::EventParam("name", name)});
    GameData::AppsFlyer::LogEvent("store_event_install", {GameData::EventParam("name", name)});
}

void DeeplinkManager::OnDeeplinkActivated(const std::string& absoluteURL) {
    if (absoluteURL.size() > MaxLinkLength) {
        Log::Warning(DLINK, "Deep link refused: longer than " + std::to_string(MaxLinkLength) + " bytes");
        return;
    }
    // Counted before the map is built, and parts without "=" count too: 32 parts pass, 33 are
    // refused even if most would be skipped by the parser.
    if (DeeplinkParser::QueryPartCount(absoluteURL) > MaxQueryPairs) {
        Log::Warning(DLINK, "Deep link refused: more than " + std::to_string(MaxQueryPairs) + " query pairs");
        return;
    }
    LinkData data = ParseAbsoluteURL(absoluteURL);
    const auto quickAction = data.find(QUICK_ACTION_KEY);
    // An unset std::function tests as false, so every quick action is refused until the check is
    // set, and the empty function is never called.
    if (quickAction != data.end() && !(IsQuickActionAllowed && IsQuickActionAllowed(quickAction->second))) {
        Log::Warning(DLINK, "Deep link refused: the quick action is not one of the configured shortcuts");
        return;
    }

    State& s = St();
    // Stored before the listeners run, so a listener that asks for LatestDeeplink already gets
    // this link.
    s.latestLink = absoluteURL;
    Log::Info(DLINK, absoluteURL);
    s.latestData = data;
    if (quickAction != data.end()) {
        s.latestQuickActionData = data;
        ListenerControlExtensions::SafeInvoke(s.quickAction, data);
    } else {
        CheckStoreEvent(data);
        s.raw.Invoke(absoluteURL);
        s.data.Invoke(data);
    }
    // The old timer must stop first, or it would clear the newer link too early: with links at 0 s
    // and 500 s, the second would go at 600 s instead of 1100 s.
    s.latestReset.Stop();
    s.latestReset = Core::RoutineManager::InvokeAfterSecondsRealtime([] { ClearLatest(); }, LATEST_LINK_SECONDS);
}

void DeeplinkManager::AddListener(const LinkListener::Function& callback) {
    St().data.scene += callback;
    // The callback is wrapped in a listener of its own, so the replay reaches the newcomer alone
    // and not those who already had the link.
    if (callback && St().latestData) ListenerControlExtensions::SafeInvoke(LinkListener(callback), *St().latestData);
}

void DeeplinkManager::RemoveListener(const LinkListener::Function& callback) { St().data.scene -= callback; }

void DeeplinkManager::AddPersistentListener(const LinkListener::Function& callback) {
    St().data.persistent += callback;
    if (callback && St().latestData) ListenerControlExtensions::SafeInvoke(LinkListener(callback), *St().latestData);
}

void DeeplinkManager::RemovePersistentListener(const LinkListener::Function& callback) {
    St().data.persistent -= callback;
}

void DeeplinkManager::AddListener(const TextListener::Function& callback) {
    St().raw.scene += callback;
    if (callback && St().latestLink) ListenerControlExtensions::SafeInvoke(TextListener(callback), *St().latestLink);
}

void DeeplinkManager::RemoveListener(const TextListener::Function& callback) { St().raw.scene -= callback; }

void DeeplinkManager::AddPersistentListener(const TextListener::Function& callback) {
    St().raw.persistent += callback;
    if (callback && St().latestLink) ListenerControlExtensions::SafeInvoke(TextListener(callback), *St().latestLink);
}

void DeeplinkManager::RemovePersistentListener(const TextListener::Function& callback) {
    St().raw.persistent -= callback;
}

void DeeplinkManager::AddPersistentQuickActionListener(const LinkListener::Function& callback) {
    St().quickAction += callback;
    if (callback && St().latestQuickActionData) {
        ListenerControlExtensions::SafeInvoke(LinkListener(callback), *St().latestQuickActionData);
    }
}

std::string DeeplinkManager::LatestDeeplink() { return St().latestLink.value_or(std::string()); }

void DeeplinkManager::ResetForTesting() {
    State& s = St();
    // Stopped before the state is replaced, because the handle is lost with it and a pending timer
    // could then clear a link kept later.
    s.latestReset.Stop();
    s = State{};
    // This check lives outside State, so it needs its own reset.
    IsQuickActionAllowed = nullptr;
}

}  // namespace Kovrin::Tamber::Tools
