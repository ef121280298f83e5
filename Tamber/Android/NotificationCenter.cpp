/*
 * Keeps channels, schedules and permission answers in plain containers, and appends a text entry
 * to one shared list for registrations, sends, cancellations, the launch-intent read and a change
 * of follower, so their order can be checked afterwards. Permission takes another path: a request
 * object reads scripted answers from the center and writes the settled one back into it.
 */
#include "Tamber/Android/NotificationCenter.h"

#include <utility>

namespace Kovrin::Tamber::Tools::Internal {

namespace {

class ScriptedRequest : public INotificationPermissionRequest {
public:
    // The request holds a plain reference, so the center must outlive the requests it hands out.
    explicit ScriptedRequest(InMemoryNotificationCenter& center) : _center(center) {}
    NotificationPermission Status() override {
        ++_center.statusLooks;
        NotificationPermission answer = _center.requestAnswers.empty() ? NotificationPermission::RequestPending
                                                                       : _center.requestAnswers.front();
        // The last entry is never popped and answers all later looks: with {RequestPending,
        // Allowed} the first look is pending, the second and later ones are Allowed. An empty
        // script stays pending.
        if (_center.requestAnswers.size() > 1) _center.requestAnswers.pop_front();
        if (answer != NotificationPermission::RequestPending) _center.permissionState = answer;
        return answer;
    }

private:
    InMemoryNotificationCenter& _center;
};

}  // namespace

void InMemoryNotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    operations.push_back("channel");
    channels[channel.id] = channel;
}

void InMemoryNotificationCenter::Send(const LocalNotification& notification, const std::string& channelId,
                                      std::int32_t id) {
    operations.push_back("send " + std::to_string(id));
    scheduled[id] = {notification, channelId};
}

void InMemoryNotificationCenter::Cancel(std::int32_t id) {
    operations.push_back("cancel " + std::to_string(id));
    scheduled.erase(id);
    // Removes every occurrence of the id; an id that is unknown to either container is simply
    // ignored.
    std::erase(displayed, id);
}

void InMemoryNotificationCenter::CancelAllDisplayed() {
    operations.push_back("cancelDisplayed");
    displayed.clear();
}

void InMemoryNotificationCenter::CancelAllScheduled() {
    operations.push_back("cancelScheduled");
    scheduled.clear();
}

std::optional<std::string> InMemoryNotificationCenter::LastNotificationIntent() {
    operations.push_back("launchIntent");
    // Returns a copy and leaves the stored intent in place, so a second call gives the same intent
    // again.
    return launchIntent;
}

void InMemoryNotificationCenter::OnNotificationReceived(std::function<void(const std::string&)> newFollower) {
    operations.push_back("follow");
    follower = std::move(newFollower);
}

std::shared_ptr<INotificationPermissionRequest> InMemoryNotificationCenter::RequestPostPermission() {
    // The state turns pending before the first look, even if it was Allowed earlier, and stays so
    // until a look gives a settled answer.
    permissionState = NotificationPermission::RequestPending;
    return std::make_shared<ScriptedRequest>(*this);
}

void InMemoryNotificationCenter::Tap(const std::string& intent) {
    // A tap that comes before a follower is set is dropped, not queued.
    if (follower) follower(intent);
}

}  // namespace Kovrin::Tamber::Tools::Internal
