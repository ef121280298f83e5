#pragma once
// Remote push messages. The facade starts the push back-end, subscribes to and leaves topics, and hands the data of
// every received message to its listeners. The back-end is chosen at the first facade call and kept for the run:
// FirebasePushNotificationManager over the installed messaging client when there is one and the developer setting
// PushNotificationsActive is on, else PushNotificationManagerPlaceholder, which does nothing. The Linux product
// installs no messaging client.
//
// Threads: the messaging client may deliver its token and message events on any thread; the adapter posts them to
// the main thread (MainThreadDispatcher), so listeners always run on the main thread, one by one, each guarded.
//
//   PushNotificationManager::AddNotificationListener(ENGINE_CALLBACK(this, Inbox, OnPush));

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Tamber/Core/Listener.h"

namespace Kovrin::Tamber::Core {

// A received message as the messaging client reports it.
struct PushMessage {
    bool notificationOpened = false;  // opened from the notification
    std::string messageType;
    std::map<std::string, std::string> data;
};

// The messaging client: token and message events (on any thread) and asynchronous topic operations.
class IMessagingClient {
public:
    struct Events {
        std::function<void(const std::string& token)> tokenReceived;
        std::function<void(const PushMessage& message)> messageReceived;
    };
    virtual ~IMessagingClient() = default;
    // Replaces the followers of both events.
    virtual void Follow(Events events) = 0;
    virtual void Subscribe(const std::string& topic) = 0;
    virtual void Unsubscribe(const std::string& topic) = 0;
};

namespace Internal {

class BasePushNotificationManager {
public:
    using MessageListener = Tools::Listener<const std::map<std::string, std::string>&>;

    virtual ~BasePushNotificationManager() = default;
    virtual void Init() = 0;
    virtual void Subscribe(const std::string& topic) = 0;
    virtual void Unsubscribe(const std::string& topic) = 0;

    void AddPushNotificationListener(const MessageListener::Function& callback) { OnMessageReceiveEvent += callback; }
    void RemovePushNotificationListener(const MessageListener::Function& callback) {
        OnMessageReceiveEvent -= callback;
    }

protected:
    MessageListener OnMessageReceiveEvent;
};

class PushNotificationManagerPlaceholder : public BasePushNotificationManager {
public:
    void Init() override {}
    void Subscribe(const std::string&) override {}
    void Unsubscribe(const std::string&) override {}
};

}  // namespace Internal

class PushNotificationManager {
public:
    using MessageListener = Internal::BasePushNotificationManager::MessageListener;

    static void Init() { Instance().Init(); }
    static void AddNotificationListener(const MessageListener::Function& callback) {
        Instance().AddPushNotificationListener(callback);
    }
    static void RemoveNotificationListener(const MessageListener::Function& callback) {
        Instance().RemovePushNotificationListener(callback);
    }
    static void SubscribeToTopic(const std::string& topic) { Instance().Subscribe(topic); }
    static void UnsubscribeFromTopic(const std::string& topic) { Instance().Unsubscribe(topic); }

    // The back-end, chosen at the first call.
    static Internal::BasePushNotificationManager& Instance();
    // The build's messaging client (none on Linux); takes effect when no back-end has been chosen yet.
    static void SetMessagingClient(std::shared_ptr<IMessagingClient> client) { _client = std::move(client); }

    static void ResetForTesting();

private:
    static inline std::shared_ptr<IMessagingClient> _client;
    static inline std::unique_ptr<Internal::BasePushNotificationManager> _instance;
};

}  // namespace Kovrin::Tamber::Core

namespace Kovrin::Tamber::Data {

// The back-end over the messaging client.
class FirebasePushNotificationManager : public Core::Internal::BasePushNotificationManager {
public:
    explicit FirebasePushNotificationManager(std::shared_ptr<Core::IMessagingClient> client);
    ~FirebasePushNotificationManager() override;

    // Follows the client's events and the app's pause changes (a resume hands the launch-intent extras on).
    void Init() override;
    void Subscribe(const std::string& topic) override { _client->Subscribe(topic); }
    void Unsubscribe(const std::string& topic) override { _client->Unsubscribe(topic); }

    const std::string& Token() const { return _token; }
    bool IsInitialized() const { return _isInitialized; }

private:
    // Main thread.
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const Core::PushMessage& message);
    void OnPauseChanged(bool paused);
    void CallListeners(const std::map<std::string, std::string>& data);

    std::shared_ptr<Core::IMessagingClient> _client;
    std::string _token;
    bool _isInitialized = false;
    // Lets posted events that arrive after this back-end is gone do nothing.
    std::shared_ptr<FirebasePushNotificationManager*> _alive;
    bool _followsPause = false;
};

}  // namespace Kovrin::Tamber::Data
