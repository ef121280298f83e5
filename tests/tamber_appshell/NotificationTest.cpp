// Local notifications over a recording platform: the refusals, identifiers and repeats, the permission flow, the
// intent replay and the big-picture files.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Graphics/Texture.h"
#include "Engine/Runtime/Time.h"
#include "Tamber/Lifecycle/AppPauseTracker.h"
#include "Tamber/Notifications/NotificationManager.h"
#include "Tamber/Notifications/NotificationManagerLinux.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Internal::BaseNotificationManager;
namespace Sdk = Kovrin::Tamber::Core;

// Records what the platform was asked, in order.
class RecordingPlatform : public BaseNotificationManager {
public:
    // One text per call. Tests compare the whole vector, which also catches calls that should not
    // have been made.
    std::vector<std::string> calls;
    // What the platform reports as the user's decision; tests change it directly.
    NotificationStatus status = NotificationStatus::Accepted;
    // Keeps the callback of an open prompt, so that the test decides when and how the user
    // answers.
    StatusCallback pendingPrompt;

    void Init() override { calls.push_back("Init"); }
    void CancelDisplayed() override { calls.push_back("CancelDisplayed"); }
    // Title and fire time are left out of the text. " image" is added when a picture path was
    // passed, so "Single pic r ID image" shows that the file's path reached the platform.
    void SendSingleNotificationInternal(const std::string&, const std::string& text, const Engine::DateTime&,
                                        const std::string& intent, std::int32_t id, const std::string& picture) override {
        calls.push_back("Single " + text + " " + intent + " " + std::to_string(id) + (picture.empty() ? "" : " image"));
    }
    // The form with a day offset: interval 1 and delta 30 give "p1 d30". The form with a first
    // date, below, has no "d" part.
    void SendRepeatingNotificationInternal(const std::string&, const std::string& text, int interval, int delta,
                                           int, const std::string&, std::int32_t, const std::string&) override {
        calls.push_back("Repeating " + text + " p" + std::to_string(interval) + " d" + std::to_string(delta));
    }
    void SendRepeatingNotificationInternal(const std::string&, const std::string& text, int interval,
                                           const Engine::DateTime&, const std::string&, std::int32_t,
                                           const std::string&) override {
        calls.push_back("Repeating " + text + " p" + std::to_string(interval));
    }
    NotificationStatus GetPermissionStatus() override { return status; }
    // Doesn't answer by itself. The request stays open until the test calls
    // OnNotificationRequestCompleted with the stored callback.
    void CallAuthorizationPopup(const StatusCallback& callback) override {
        calls.push_back("Prompt");
        pendingPrompt = callback;
    }
    void OpenSettings() override { calls.push_back("OpenSettings"); }
    void Cancel(std::int32_t id) override {
        // Takes the identifier out of the base class's record of what is scheduled, as a
        // platform's cancel is expected to do here, before the call is noted.
        ForgetScheduled(id);
        calls.push_back("Cancel " + std::to_string(id));
    }
};

// Fixture whose tests put a RecordingPlatform behind NotificationManager and then compare what
// came through to it.
class NotificationTest : public Testing::SdkTest {
protected:
    // A platform made now, so that it reads the remote switch as it stands.
    RecordingPlatform& UsePlatform() {
        auto platform = std::make_shared<RecordingPlatform>();
        NotificationManager::SetInstanceForTesting(platform);
        // The local pointer ends here, so the reference is good only while the manager holds this
        // instance.
        return *platform;
    }
    static Engine::DateTime InHours(double hours) { return Engine::Time::LocalNow().AddHours(hours); }
    static Engine::Texture2DPtr Picture() { return std::make_shared<Engine::Texture2D>(2, 2); }
    // Counts upwards from index 0 and stops at the first gap: with files 0, 1 and 3 the result is
    // 2.
    static int PictureFiles() {
        int count = 0;
        while (std::filesystem::exists(BaseNotificationManager::BigPicturePath(count))) ++count;
        return count;
    }
};

TEST_F(NotificationTest, CreateRequestsAreRefusedOrPostedOnceAsTheirCaseRequires) {
    // One row of the table: requests makes the calls and returns their identifiers, and posted
    // lists what the platform must have been asked, with "ID" standing for the first identifier
    // returned.
    struct Case {
        const char* name;
        const char* remote;  // "DUZ_notification", or null for the default
        bool init;
        std::function<std::vector<std::int32_t>()> requests;
        std::vector<std::string> posted;
        bool allRefused;
    };
    // Taken once, so that two requests in a row carry exactly the same fire time and count as the
    // same notification.
    const Engine::DateTime tomorrow = InHours(24);
    // The same single request is posted once, while a repeated one is cancelled and posted anew.
    // Refused requests return 0 and leave at most "Init" among the calls.
    const std::vector<Case> cases = {
        {"before Init", nullptr, false,
         [&] { return std::vector{NotificationManager::CreateSingleNotification("T", "gift", tomorrow, "r")}; }, {},
         true},
        {"a fire time one second ago", nullptr, true,
         [&] {
             return std::vector{NotificationManager::CreateSingleNotification(
                 "T", "gift", Engine::Time::LocalNow().AddSeconds(-1), "r")};
         },
         {"Init"}, true},
        {"the same single notification twice", nullptr, true,
         [&] {
             return std::vector{NotificationManager::CreateSingleNotification("T", "gift", tomorrow, "r"),
                                NotificationManager::CreateSingleNotification("T", "gift", tomorrow, "r")};
         },
         {"Init", "Single gift r ID"}, false},
        {"a repeating notification twice", nullptr, true,
         [&] {
             return std::vector{NotificationManager::CreateRepeatingNotification("T", "come back", 1, 30, "r"),
                                NotificationManager::CreateRepeatingNotification("T", "come back", 1, 30, "r")};
         },
         {"Init", "Repeating come back p1 d30", "Cancel ID", "Repeating come back p1 d30"}, false},
        {"a repeat interval of 0", nullptr, true,
         [&] { return std::vector{NotificationManager::CreateRepeatingNotification("T", "x", 0, 30, "r")}; },
         {"Init"}, true},
        {"switched off remotely", "{\"enabled\": false}", true,
         [&] {
             return std::vector{NotificationManager::CreateSingleNotification("T", "gift", tomorrow, "r"),
                                NotificationManager::CreateRepeatingNotification("T", "x", 1, 30, "r"),
                                NotificationManager::CreateRepeatingNotification("T", "x", tomorrow, 1, "r"),
                                NotificationManager::CreateSingleNotification("T", "gift", tomorrow, "r", Picture())};
         },
         {"Init"}, true},
        {"a refused image request", nullptr, true,
         [&] {
             return std::vector{NotificationManager::CreateSingleNotification(
                 "T", "gift", Engine::Time::LocalNow().AddSeconds(-1), "r", Picture())};
         },
         {"Init"}, true},
        {"an accepted image request", nullptr, true,
         [&] {
             return std::vector{NotificationManager::CreateSingleNotification("T", "pic", tomorrow, "r", Picture())};
         },
         {"Init", "Single pic r ID image"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ResetSdkCore();
        // The order is fixed: the reset comes first, then the default, then the platform, which
        // reads the switch when it is made.
        if (c.remote) Sdk::BaseRemoteConfigManager::_Defaults["DUZ_notification"] = c.remote;
        RecordingPlatform& platform = UsePlatform();
        if (c.init) NotificationManager::Init();
        // Cleared after Init, so the log holds only what the requests themselves wrote.
        log.Clear();
        const std::vector<std::int32_t> ids = c.requests();
        std::vector<std::string> expected = c.posted;
        for (std::string& line : expected) {
            // "Single gift r ID" becomes "Single gift r " and the number returned by the first
            // request. Lines without the mark stay as they are.
            const auto at = line.find("ID");
            if (at != std::string::npos) line.replace(at, 2, std::to_string(ids.front()));
        }
        EXPECT_EQ(platform.calls, expected);
        for (const std::int32_t id : ids) {
            if (c.allRefused) {
                EXPECT_EQ(id, 0);
            } else {
                EXPECT_NE(id, 0);
                EXPECT_EQ(id, ids.front()) << "the same identifier every time";
            }
        }
        if (std::string(c.name) == "the same single notification twice") {
            EXPECT_TRUE(log.Contains("Single notification has already been set ("));
        }
        EXPECT_EQ(PictureFiles(), std::string(c.name) == "an accepted image request" ? 1 : 0)
            << "a refused request writes no picture";
        // Deletes what the accepted image request wrote, so that no file is left to be counted by
        // a later case or test.
        platform.RemoveBigPictures();
    }
}

TEST_F(NotificationTest, ThePermissionPromptRunsOnlyWhenUndeterminedAndItsAnswerClearsThePauseReason) {
    RecordingPlatform& platform = UsePlatform();
    int answers = 0;
    std::vector<NotificationStatus> heard;
    const auto callback = BaseNotificationManager::StatusCallback::Lambda([&](NotificationStatus) { ++answers; });
    NotificationManager::AddPermissionListener(
        BaseNotificationManager::StatusCallback::Lambda([&](NotificationStatus s) { heard.push_back(s); }));

    // Both states are already decided. Over the two requests the platform gets a single
    // OpenSettings call and no prompt, and the callback is not run.
    for (const NotificationStatus status : {NotificationStatus::Accepted, NotificationStatus::Declined}) {
        platform.status = status;
        NotificationManager::RequestPermission(callback, true);
    }
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(platform.calls, std::vector<std::string>{"OpenSettings"});

    platform.status = NotificationStatus::Undetermined;
    NotificationManager::RequestPermission(callback);
    EXPECT_EQ(platform.calls.back(), "Prompt");
    // The pause reason is set while the prompt is open, before any answer has come.
    EXPECT_EQ(Sdk::AppPauseTracker::GetPauseReason(), Sdk::PauseReason::NotificationConsent);
    // Plays the part of the platform when the user answers. This one call must run the request's
    // callback, tell the permission listener and clear the pause reason.
    platform.OnNotificationRequestCompleted(platform.pendingPrompt, NotificationStatus::Accepted);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(heard, std::vector<NotificationStatus>{NotificationStatus::Accepted});
    EXPECT_NE(Sdk::AppPauseTracker::GetPauseReason(), Sdk::PauseReason::NotificationConsent);
}

TEST_F(NotificationTest, AnIntentOpenedReachesListenersAddedWithinTwoMinutes) {
    UsePlatform();
    NotificationManager::Init();
    int opened = 0;
    const auto counted = Kovrin::Tamber::Tools::Listener<>::Function::Lambda([&] { ++opened; }, "Counted");
    // Added before the opening, so the first count comes from the event itself and not from a
    // replay.
    NotificationManager::AddIntentListener("daily_gift_reminder", counted, false);
    NotificationManager::OnNotificationReceived("daily_gift_reminder");
    EXPECT_EQ(opened, 1);

    driver.Step(60, 1.0);
    // With true as the last argument the recent opening is replayed inside this call, which raises
    // the count to 2 without a new event.
    NotificationManager::AddIntentListener("daily_gift_reminder", counted, true);
    EXPECT_EQ(opened, 2) << "60 s after the opening: at once";
    // 60 + 61 = 121 s, one second past the two-minute window.
    driver.Step(61, 1.0);
    NotificationManager::AddIntentListener("daily_gift_reminder", counted, true);
    EXPECT_EQ(opened, 2) << "121 s after the opening: not any more";
    // The same listener has been added three times by now. After this one removal the next opening
    // must not reach it at all.
    NotificationManager::RemoveIntentListener("daily_gift_reminder", counted);
    NotificationManager::OnNotificationReceived("daily_gift_reminder");
    EXPECT_EQ(opened, 2);
}

TEST_F(NotificationTest, RemovingBigPicturesStopsAtTheFirstMissingIndex) {
    RecordingPlatform& platform = UsePlatform();
    // Leaves a gap at index 2.
    for (const int index : {0, 1, 3}) std::ofstream(BaseNotificationManager::BigPicturePath(index)) << "png";
    // The next picture takes the first free index, 2, and not the one after the highest.
    EXPECT_EQ(platform.GetBigPicturePath(), BaseNotificationManager::BigPicturePath(2));
    platform.RemoveBigPictures();
    EXPECT_FALSE(std::filesystem::exists(BaseNotificationManager::BigPicturePath(0)));
    EXPECT_FALSE(std::filesystem::exists(BaseNotificationManager::BigPicturePath(1)));
    EXPECT_TRUE(std::filesystem::exists(BaseNotificationManager::BigPicturePath(3)));
    // Beyond the gap, so RemoveBigPictures never reaches it and the test has to delete it itself.
    std::filesystem::remove(BaseNotificationManager::BigPicturePath(3));
}

TEST_F(NotificationTest, TheTextHashIsFixed) {
    // Pins the exact result, so a change to the hash function fails here.
    EXPECT_EQ(NotificationHash("abc"), 1099313834);
    // With no characters both halves keep their start value of 5381. The unsigned arithmetic wraps
    // at 32 bits and gives 371857150.
    EXPECT_EQ(NotificationHash(""), static_cast<std::int32_t>(5381u + 5381u * 1566083941u));
    // Month before day, a 24-hour clock and two digits for each part but the year: 2 March,
    // 7:05:09 gives the text below.
    EXPECT_EQ(NotificationManager::FireTimeText(Engine::DateTime(2026, 3, 2, 7, 5, 9, 0, Engine::DateTimeKind::Local)),
              "03/02/2026 07:05:09");
}

}  // namespace

namespace {

// Runs without UsePlatform, so Instance is the back-end that the manager picks itself. The results
// must hold with or without a notification service on the machine.
TEST_F(NotificationTest, ThisPlatformUsesTheDesktopBackEndWhichAcceptsEverything) {
    NotificationManager::Init();
    EXPECT_NE(dynamic_cast<Internal::NotificationManagerLinux*>(&NotificationManager::Instance()), nullptr);
    EXPECT_EQ(NotificationManager::GetPermissionStatus(), NotificationStatus::Accepted);
    // An hour ahead, and no frames are run here, so its time doesn't come during the test.
    EXPECT_NE(NotificationManager::CreateSingleNotification("T", "gift", InHours(1), "daily_gift_reminder"), 0);
}

}  // namespace
