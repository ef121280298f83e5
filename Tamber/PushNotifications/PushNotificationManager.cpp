/*
 * Picks the push back-end on first use and carries the messaging client's events to the listeners.
 * Tokens and messages arrive on whatever thread the client uses, are posted to the main thread and
 * handled there. Message data and, after a pause, the launch intent's extras end in the same
 * listener event. A shared marker, held weakly by the callbacks, tells them whether the back-end
 * still exists.
 */
#include "Tamber/PushNotifications/PushNotificationManager.h"

#include "Tamber/Core/CallbackHost.h"
#include "Tamber/Core/ListenerControlExtensions.h"
#include "Tamber/Core/Log.h"
#include "Tamber/Core/MainThreadDispatcher.h"
#include "Tamber/Core/StaticState.h"
#include "Tamber/Settings/DeveloperData.h"
#include "Tamber/Tools/NativeData.h"

namespace Kovrin::Tamber::Core {

namespace {

const StaticStateReset pushReset{&PushNotificationManager::ResetForTesting};

bool PushActive() {
    const std::shared_ptr<DeveloperData> settings = DeveloperData::Instance();
    // Missing settings count as active; only a record that switches push off disables it.
    return !settings || settings->PushNotificationsActive;
}

}  // namespace

Internal::BasePushNotificationManager& PushNotificationManager::Instance() {
    if (!_instance) {
        // Both conditions are read only while no instance exists; afterwards the stored one is
        // returned unchanged.
        if (_client && PushActive()) {
            _instance = std::make_unique<Data::FirebasePushNotificationManager>(_client);
        } else {
            _instance = std::make_unique<Internal::PushNotificationManagerPlaceholder>();
        }
    }
    return *_instance;
}

void PushNotificationManager::ResetForTesting() {
    // Destroying the back-end makes it stop following the client, which it can still reach through
    // its own shared pointer.
    _instance.reset();
    _client.reset();
}

}  // namespace Kovrin::Tamber::Core

namespace Kovrin::Tamber::Data {

using Core::Log;
using Core::MainThreadDispatcher;

namespace {
constexpr const char* FCM = "FCM";
}  // namespace

// _alive is the sole strong owner of the marker apart from brief locks, so the weak copies expire
// when the back-end is destroyed.
FirebasePushNotificationManager::FirebasePushNotificationManager(std::shared_ptr<Core::IMessagingClient> client)
    : _client(std::move(client)), _alive(std::make_shared<FirebasePushNotificationManager*>(this)) {}

// The pause listener stays in the hub's set for the run (the set may already be gone at exit); once this back-end is
// gone it does nothing.
FirebasePushNotificationManager::~FirebasePushNotificationManager() { _client->Follow({}); }

void FirebasePushNotificationManager::Init() {
    // The client may call from any thread: each event is posted to the main thread, where it is handled only while
    // this back-end still exists.
    std::weak_ptr<FirebasePushNotificationManager*> alive = _alive;
    Core::IMessagingClient::Events events;
    events.tokenReceived = [alive](const std::string& token) {
        // The token is copied into the task because the reference may be gone by the time it runs.
        // The marker is locked inside the task, not before posting, since the back-end can
        // disappear in between.
        MainThreadDispatcher::Enqueue([alive, token] {
            if (auto self = alive.lock()) (*self)->OnTokenReceived(token);
        });
    };
    events.messageReceived = [alive](const Core::PushMessage& message) {
        MainThreadDispatcher::Enqueue([alive, message] {
            if (auto self = alive.lock()) (*self)->OnMessageReceived(message);
        });
    };
    _client->Follow(std::move(events));
    // A repeated Init hands the client new events but adds no second pause listener, which would
    // deliver the same extras twice on each resume.
    if (!_followsPause) {
        _followsPause = true;
        Core::BaseCallbackHost::AddPauseListener(Tools::Listener<bool>::Function::Lambda(
            [alive](bool paused) {
                if (auto self = alive.lock()) (*self)->OnPauseChanged(paused);
            },
            "OnPauseChanged"));
    }
}

void FirebasePushNotificationManager::OnTokenReceived(const std::string& token) {
    _token = token;
    // Initialised means that a token has arrived, not merely that Init was called.
    _isInitialized = true;
    Log::Info(FCM, "Received registration token");
}

void FirebasePushNotificationManager::OnMessageReceived(const Core::PushMessage& message) {
    Log::Info(FCM, std::string("Clicked: ") + (message.notificationOpened ? "True" : "False") + "\nType: " +
                       message.messageType);
    CallListeners(message.data);
}

void FirebasePushNotificationManager::OnPauseChanged(bool paused) {
    // Only the return from a pause matters, when the intent may carry the data of a tapped
    // notification.
    if (paused) return;
    const Tools::IntentExtras extras = Tools::NativeData::IntentData();
    // Without extras the listeners are not called at all.
    if (extras) CallListeners(*extras);
}

void FirebasePushNotificationManager::CallListeners(const std::map<std::string, std::string>& data) {
    Tools::Internal::ListenerControlExtensions::SafeInvoke(OnMessageReceiveEvent, data);
}

}  // namespace Kovrin::Tamber::Data
