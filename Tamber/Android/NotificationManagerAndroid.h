#pragma once
// The Android back-end of NotificationManager over the local-notification package (INotificationCenter): the app's
// one channel "kovrin_channel", one-off and repeating notifications with the app's icons, the intent of a tapped
// notification handed to NotificationManager::OnNotificationReceived, the permission state and the permission
// request.
//
// Init, once per run: switched off, it cancels every displayed and scheduled notification and stops; otherwise it
// fills the channel, delivers the intent of the notification that opened the app (before anything is cancelled),
// follows later taps, cancels every displayed and scheduled notification and registers the channel.
//
// A repeating notification first fires tomorrow at the player's average start minute moved by deltaMinutes, in
// local time; a first time that lies in the past (a large negative delta) is moved forward by whole days to the next
// time after now, so it does not fire at once. The permission request is looked at once per frame while pending and
// answers its callback once. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "Tamber/Android/NotificationCenter.h"
#include "Tamber/Notifications/NotificationManager.h"

namespace Kovrin::Tamber::Tools::Internal {

class NotificationManagerAndroid : public BaseNotificationManager {
public:
    static constexpr const char* ChannelId = "kovrin_channel";
    static constexpr const char* SmallIcon = "noti_small";
    static constexpr const char* LargeIcon = "noti_large";

    void Init() override;
    void CancelDisplayed() override;
    void SendSingleNotificationInternal(const std::string& title, const std::string& text,
                                        const Engine::DateTime& fireTime, const std::string& intent,
                                        std::int32_t uniqueId, const std::string& bigPicturePath) override;
    void SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval,
                                           int deltaMinutes, int avgSessionStartMinute, const std::string& intent,
                                           std::int32_t uniqueId, const std::string& bigPicturePath) override;
    void SendRepeatingNotificationInternal(const std::string& title, const std::string& text, int repeatInterval,
                                           const Engine::DateTime& fireTime, const std::string& intent,
                                           std::int32_t uniqueId, const std::string& bigPicturePath) override;
    NotificationStatus GetPermissionStatus() override;
    void CallAuthorizationPopup(const StatusCallback& callback) override;
    void OpenSettings() override;
    void Cancel(std::int32_t uniqueId) override;

    const NotificationChannel& DefaultChannel() const { return _defaultChannel; }

    static NotificationStatus StatusOf(NotificationPermission permission);

    // The package every instance uses (an in-memory one until set); tests and a port set it.
    static void SetCenter(std::shared_ptr<INotificationCenter> center);
    static INotificationCenter& Center();

private:
    void Send(LocalNotification notification, std::int32_t uniqueId);
    NotificationChannel _defaultChannel;
};

}  // namespace Kovrin::Tamber::Tools::Internal
