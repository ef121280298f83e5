/*
 * Holds the state that attribution back-ends share, the do-nothing back-ends of both facades, and
 * the lazy creation behind each facade. The initialized flag, event queue, waiting listeners and
 * cached conversion record sit in one static object, while the conversion text itself lives in the
 * preferences. Whether that preference exists decides if a listener is answered at once or kept.
 */
#include "Tamber/Analytics/AttributionFacades.h"

#include <stdexcept>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Core/Tag.h"
#include "Tamber/Json/TamberJson.h"

namespace Kovrin::Tamber::GameData {

using Core::Log;
using Core::Internal::Tag;
using Engine::PlayerPrefs;
using Tools::Internal::ListenerControlExtensions;

namespace Internal {

BaseAttributionManager::Shared& BaseAttributionManager::State() {
    static Shared state;
    return state;
}

// Drops the flag, queue, listeners and cached record in one assignment; the stored preference
// survives.
void BaseAttributionManager::ResetForTesting() { State() = Shared{}; }

bool BaseAttributionManager::IsInitialized() { return State().isInitializedInternal; }

const ConversionData& BaseAttributionManager::GetConversionRecord() {
    Shared& s = State();
    if (!s.conversionData) {
        // The empty record goes in before parsing, so a failed parse leaves it cached and later
        // calls don't parse the same text again.
        s.conversionData = ConversionData{};
        if (HasConversionData()) {
            try {
                s.conversionData = Tools::TamberJson::Deserialize<ConversionData>(GetConversionData());
            } catch (...) {
                // An unreadable stored record reads as an empty one.
            }
        }
    }
    // The reference points into the shared state, so it must not be held across a reset of
    // conversionData.
    return *s.conversionData;
}

void BaseAttributionManager::AddConversionDataListener(const ConversionListener::Function& callback) {
    if (HasConversionData()) {
        // The temporary listener lets a single callback go through the same guarded invocation as
        // a list.
        ListenerControlExtensions::SafeInvoke(ConversionListener(callback), GetConversionRecord());
        return;
    }
    State().onConversionDataReceived += callback;
}

void BaseAttributionManager::RemoveConversionListener(const ConversionListener::Function& callback) {
    if (HasConversionData()) return;
    State().onConversionDataReceived -= callback;
}

void BaseAttributionManager::SubmitQueuedObjects() {
    std::deque<QueuedEvent>& queue = State().eventQueue;
    while (!queue.empty()) {
        // The event is moved out and popped before it is sent, so LogEvent may touch the queue
        // without invalidating it. An event whose LogEvent throws is not replayed again, and those
        // behind it stay queued. Call this only when LogEvent no longer queues, since the loop
        // also takes events appended meanwhile.
        QueuedEvent e = std::move(queue.front());
        queue.pop_front();
        // An absent list and an empty one differ: an event queued with zero parameters still goes
        // to the two-argument overload.
        if (e.parameters) {
            LogEvent(e.name, *e.parameters);
        } else {
            LogEvent(e.name);
        }
    }
}

// Writes the text only; a record already cached keeps being returned until conversionData is
// reset.
void BaseAttributionManager::SetConversionData(const std::string& text) {
    PlayerPrefs::SetString(DUZ_CONVERSION_DATA, text);
}

std::string BaseAttributionManager::GetConversionData() { return PlayerPrefs::GetString(DUZ_CONVERSION_DATA, ""); }

bool BaseAttributionManager::HasConversionData() { return PlayerPrefs::HasKey(DUZ_CONVERSION_DATA); }

void AttributionManagerPlaceholder::LogPurchaseEvent(const std::string&, const std::string&, float,
                                                     const std::string&) {
    Log::Info(Tag::DATA, "Cannot log purchase to attribution SDK. Reason: Placeholder");
}

void AttributionManagerPlaceholder::LogEvent(const std::string& name) {
    Log::Info(Tag::DATA, "Cannot log " + name + " event to attribution SDK. Reason: Placeholder");
}

void AttributionManagerPlaceholder::LogAdRevenue(const std::string&, Mediations, double, const std::string&,
                                                 const std::map<std::string, std::string>&) {
    Log::Info(Tag::DATA, "Cannot log AdRevenue event to attribution SDK. Reason: Placeholder");
}

void FacebookManagerPlaceholder::LogEvent(const std::string& name) {
    Log::Info(Tag::DATA, "Cannot log " + name + " event to Facebook SDK. Reason: Placeholder");
}

void FacebookManagerPlaceholder::LogAdImpression(float) {
    Log::Info(Tag::DATA, "Cannot log ad impression event to Facebook SDK. Reason: Placeholder");
}

void FacebookManagerPlaceholder::Login(FacebookLoginFlags, LoginCallback callback) {
    Log::Info(Tag::DATA, "Cannot login to Facebook SDK. Reason: Placeholder");
    // Answers before returning, with no user id, so a caller waiting for the login still gets its
    // callback.
    if (callback) callback(std::nullopt);
}

void FacebookManagerPlaceholder::Logout(LogoutCallback callback) {
    Log::Info(Tag::DATA, "Cannot logout from Facebook SDK. Reason: Placeholder");
    if (callback) callback();
}

void FacebookManagerPlaceholder::GetUserNameAndPicture(ProfileCallback) {
    throw std::logic_error("GetUserNameAndPicture is not implemented without the social client.");
}

void FacebookManagerPlaceholder::GetFriendList(FriendListCallback callback) {
    if (!callback) return;
    try {
        // Reports an empty friend list; an exception from the callback ends in OnCatch instead of
        // reaching the caller.
        callback({});
    } catch (...) {
        ListenerControlExtensions::OnCatch(std::current_exception(), "GetFriendList");
    }
}

}  // namespace Internal

namespace {

const Core::StaticStateReset attributionReset{&AppsFlyer::ResetForTesting};
const Core::StaticStateReset socialReset{&FacebookSDK::ResetForTesting};

}  // namespace

Internal::BaseAttributionManager& AppsFlyer::Backend() {
    if (!_instance) {
        if (_factory) _instance = _factory();
        // Also covers a factory that returns null, so the dereference below always has an object.
        if (!_instance) _instance = std::make_unique<Internal::AttributionManagerPlaceholder>();
    }
    return *_instance;
}

void AppsFlyer::ResetForTesting() {
    // The back-end is destroyed before the shared state is cleared, so its destructor still finds
    // that state intact.
    _instance.reset();
    _factory = nullptr;
    Internal::BaseAttributionManager::ResetForTesting();
}

Internal::BaseFacebookManager& FacebookSDK::Backend() {
    if (!_instance) {
        if (_factory) _instance = _factory();
        if (!_instance) _instance = std::make_unique<Internal::FacebookManagerPlaceholder>();
    }
    return *_instance;
}

void FacebookSDK::ResetForTesting() {
    _instance.reset();
    _factory = nullptr;
}

}  // namespace Kovrin::Tamber::GameData
