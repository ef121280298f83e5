#pragma once
// The Linux back-end of NotificationManager: notifications shown by the desktop's notification service on the
// session bus (DesktopNotificationBus). The desktop asks no permission, so the status is Accepted.
//
// Init connects to the session bus; with no bus, or no service owning the notification name and none the bus would
// start for it, the back-end answers as the placeholder does for the run (everything accepted, nothing shown). A notification is held until its fire time
// and shown by the frame check that comes first at or after it, while the game runs; what falls due while the game is
// closed is not shown (nothing outlives the run). A repeating notification is held again for its next firing,
// repeatInterval days on, skipping firings already past. A click on a shown notification reaches
// NotificationManager::OnNotificationReceived with its intent. Cancel drops what is held under the identifier and
// closes what is shown; CancelDisplayed closes every shown notification. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Tamber/Notifications/DesktopNotificationBus.h"
#include "Tamber/Notifications/NotificationManager.h"

namespace Kovrin::Tamber::Tools::Internal {

class NotificationManagerLinux : public BaseNotificationManager {
public:
    ~NotificationManagerLinux() override;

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
    void Cancel(std::int32_t uniqueId) override;

    // Whether notifications reach the desktop in this run.
    bool Connected() const { return static_cast<bool>(_bus); }
    // The notifications held for later.
    std::size_t HeldCount() const { return _held.size(); }

    // The per-frame check: delivers the service's answers, then shows what is due at local time `now`.
    void Update(const Engine::DateTime& now);


private:
    struct Held {
        std::int32_t uniqueId = 0;
        std::string title;
        std::string text;
        std::string intent;
        std::string picture;
        Engine::DateTime fireTime;
        int repeatDays = 0;  // 0: once
    };
    struct Shown {
        std::int32_t uniqueId = 0;
        std::string intent;
    };

    static void OnFrame();
    void Hold(Held held);
    void Show(const Held& held);

    std::unique_ptr<DesktopNotificationBus> _bus;
    std::vector<Held> _held;
    std::map<std::uint32_t, Shown> _shown;  // by the service's identifier
};

}  // namespace Kovrin::Tamber::Tools::Internal
