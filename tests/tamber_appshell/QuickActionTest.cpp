// Home-screen quick actions over a recording shortcut platform: the stored map across restarts, icons, updates,
// removals, unsafe intents and the route from a shortcut link to the listeners.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/DeepLink.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/DeepLinks/DeeplinkManager.h"
#include "Tamber/QuickActions/QuickActionManager.h"
#include "Tamber/QuickActions/QuickActionManagerLinux.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;
using Internal::BaseQuickActionManager;

// Each hook the base class calls becomes one line of text in `calls`, so tests can compare both
// the order and the arguments as plain strings. An update line has no link, because that hook is
// not given one.
class RecordingShortcuts : public Internal::ShortcutQuickActionManager {
public:
    std::vector<std::string> calls;

protected:
    void CreateShortcut(const QuickAction& q, const std::string& link) override {
        calls.push_back("Create " + q.Id + " " + q.title + " " + link);
    }
    void UpdateShortcut(const QuickAction& q) override { calls.push_back("Update " + q.Id + " " + q.title); }
    void RemoveShortcut(const std::string& id) override { calls.push_back("Remove " + id); }
    std::string LinkScheme() const override { return "lexaline"; }
};

// The icon list is reached through a static accessor and outlives a test, so the constructor fills
// it before the first back-end starts and the destructor empties it. Without that, entries would
// pile up from test to test.
class QuickActionTest : public Testing::SdkTest {
protected:
    QuickActionTest() {
        for (const char* name : {"icon_play", "icon_shop"}) {
            auto icon = std::make_shared<Engine::Texture2D>(4, 4);
            icon->SetName(name);
            QuickAction::Icons().push_back(icon);
        }
        Start();
    }
    ~QuickActionTest() override { QuickAction::Icons().clear(); }

    // A new run's back-end on the same preferences.
    RecordingShortcuts& Start() {
        auto platform = std::make_shared<RecordingShortcuts>();
        QuickActionManager::SetInstanceForTesting(platform);
        QuickActionManager::Init();
        // This plain pointer is used after the local shared_ptr is gone, so it relies on the
        // manager keeping the back-end alive, and each Start must replace it. A new run therefore
        // begins with empty `calls`.
        shortcuts = platform.get();
        return *platform;
    }

    RecordingShortcuts* shortcuts = nullptr;
};

TEST_F(QuickActionTest, TheStoredMapSurvivesARestartWithItsRecordsAndIcons) {
    QuickActionManager::AddQuickAction(QuickAction("Play", "Continue your level", "play", "icon_play"));
    QuickActionManager::AddQuickAction(QuickAction("Shop", "Coins", "shop", "icon_shop"));
    EXPECT_EQ(shortcuts->calls.front(), "Create play Play lexaline://?quickAction=play");
    EXPECT_TRUE(std::filesystem::exists(QuickAction::IconPathFor("play")));

    // The second Start brings a new back-end object while the preferences and the icon list stay,
    // so the fields below test what was read back.
    Start();
    const std::optional<QuickAction> play = QuickActionManager::GetQuickAction("play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->Id, "play");
    EXPECT_EQ(play->title, "Play");
    EXPECT_EQ(play->description, "Continue your level");
    EXPECT_EQ(play->intent, "play");
    EXPECT_EQ(play->iconName, "icon_play");
    EXPECT_EQ(play->iconPath, QuickAction::IconPathFor("play"));
    ASSERT_TRUE(play->icon) << "restored from position iconIndex";
    EXPECT_EQ(play->icon->Name(), "icon_play");
    // Looking at the raw text pins the short key "t" for the title; renaming it would cut off
    // titles that are already saved.
    EXPECT_NE(Engine::PlayerPrefs::GetString(BaseQuickActionManager::QUICK_ACTIONS_KEY).find("\"t\":\"Play\""),
              std::string::npos);
}

TEST_F(QuickActionTest, AnIconNameNotInTheListGivesAnErrorAndABlankIcon) {
    // The constructor does not throw for an unknown name: it logs, keeps the name and takes a 1x1
    // texture. The fixture's icons are 4x4, so the size tells them apart.
    const QuickAction action("Play", "", "play", "icon_missing");
    EXPECT_TRUE(log.Contains("TAMBER/QUICKACTION: Error creating action with icon: icon_missing. Icon must be from "
                             "DeveloperData.Instance.QuickActionIcons list."));
    ASSERT_TRUE(action.icon);
    EXPECT_EQ(action.icon->Width(), 1);
    EXPECT_EQ(action.icon->Height(), 1);
    EXPECT_EQ(action.iconName, "icon_missing");
}

TEST_F(QuickActionTest, AddingAStoredIntentUpdatesItAndRemovingAnUnknownIdChangesNothing) {
    QuickActionManager::AddQuickAction(QuickAction("Play", "", "play", "icon_play"));
    QuickActionManager::AddQuickAction(QuickAction("Play now", "", "play", "icon_play"));
    EXPECT_EQ(shortcuts->calls.back(), "Update play Play now");
    const std::string stored = Engine::PlayerPrefs::GetString(BaseQuickActionManager::QUICK_ACTIONS_KEY);
    shortcuts->calls.clear();
    QuickActionManager::RemoveQuickAction("unknown");
    EXPECT_TRUE(shortcuts->calls.empty());
    EXPECT_EQ(Engine::PlayerPrefs::GetString(BaseQuickActionManager::QUICK_ACTIONS_KEY), stored);
    QuickActionManager::RemoveQuickAction("play");
    EXPECT_EQ(shortcuts->calls, std::vector<std::string>{"Remove play"});
    // Removal also has to delete the icon file that adding wrote, or files would stay behind with
    // no entry pointing to them.
    EXPECT_FALSE(std::filesystem::exists(QuickAction::IconPathFor("play")));
}

TEST_F(QuickActionTest, AnIntentThatIsNotSafeAsAFileNameIsRefused) {
    // The intent becomes part of the icon's file name, so both kinds of separator, the parent
    // folder and an empty name are turned away. The caller gets no exception: the lookup is empty
    // and the platform hears nothing.
    for (const char* intent : {"../x", "a/b", "a\\b", "..", ""}) {
        QuickActionManager::AddQuickAction(QuickAction("Bad", "", intent, "icon_play"));
        EXPECT_FALSE(QuickActionManager::GetQuickAction(intent)) << intent;
    }
    EXPECT_TRUE(shortcuts->calls.empty());
    // The constructor already leaves the path empty, so the rule also holds for an action that is
    // built but not added.
    EXPECT_TRUE(QuickAction("Bad", "", "../x", "icon_play").iconPath.empty()) << "no file name is made of it";
}

// The same link is sent twice and only the stored shortcut differs: the first is dropped because
// nothing is stored under "play", the second passes and reaches the listener.
TEST_F(QuickActionTest, AShortcutLinkReachesListenersAndLaterListenersHearTheLatestUse) {
    std::vector<std::string> heard;
    const auto listener = Listener<const std::string&>::Function::Lambda([&](const std::string& i) { heard.push_back(i); });
    QuickActionManager::AddQuickActionListener(listener);
    EXPECT_TRUE(heard.empty()) << "no use yet";
    DeeplinkManager::OnDeeplinkActivated("lexaline://?quickAction=play");
    EXPECT_TRUE(heard.empty()) << "not a configured shortcut yet";

    QuickActionManager::AddQuickAction(QuickAction("Play", "", "play", "icon_play"));
    DeeplinkManager::OnDeeplinkActivated("lexaline://?quickAction=play");
    EXPECT_EQ(heard, std::vector<std::string>{"play"});
    // Registering replays the latest use at once, so one link and one late registration give two
    // entries.
    QuickActionManager::AddQuickActionListener(listener);
    EXPECT_EQ(heard, (std::vector<std::string>{"play", "play"}));
}

TEST_F(QuickActionTest, ThisPlatformsPlaceholderLogsItsInitAndIgnoresChanges) {
    QuickActionManager::ResetForTesting();
    QuickActionManager::SetInstanceForTesting(std::make_shared<Internal::QuickActionManagerPlaceholder>());
    QuickActionManager::Init();
    EXPECT_TRUE(log.Contains("QuickActionManagerPlaceholder Init"));
    QuickActionManager::AddQuickAction(QuickAction("Play", "", "play", "icon_play"));
    EXPECT_FALSE(QuickActionManager::GetQuickAction("play"));
}

TEST_F(QuickActionTest, TheCallbackHostKeepsTheLatestActionForLateListeners) {
    Engine::GameObject* object = Engine::GameObject::Create("host");
    auto* host = object->AddComponent<QuickActionCallbackHost>();
    EXPECT_EQ(object->Name(), "QuickActionCallbackHost");
    host->OnQuickActionTriggered("play");
    std::string heard;
    QuickActionCallbackHost::AddListener(
        Listener<const std::string&>::Function::Lambda([&](const std::string& a) { heard = a; }));
    EXPECT_EQ(heard, "play");
    // The listener refers to the local `heard`, so the static state is reset before that string
    // goes out of scope.
    QuickActionCallbackHost::ResetForTesting();
}

// The desktop entry's actions: each reaches the listeners through the deep links, whether the game is running or starts
// with it; nothing else passes the allow-list but the stored shortcuts.
class LinuxQuickActionTest : public Testing::SdkTest {
protected:
    LinuxQuickActionTest() {
        QuickActionManager::ResetForTesting();
        QuickActionManager::SetInstanceForTesting(std::make_shared<Internal::QuickActionManagerLinux>());
        QuickActionManager::Init();
        QuickActionManager::AddQuickActionListener(
            Listener<const std::string&>::Function::Lambda([this](const std::string& intent) { heard.push_back(intent); }));
    }
    std::vector<std::string> heard;
};

TEST_F(LinuxQuickActionTest, EachDesktopActionReachesTheQuickActionListeners) {
    using Internal::QuickActionManagerLinux;
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(QuickActionManagerLinux::DesktopActions.empty());
    for (const auto& action : QuickActionManagerLinux::DesktopActions) {
        SCOPED_TRACE(action.intent);
        // Cleared on each pass, so that a single expected entry also rules out a double delivery.
        heard.clear();
        DeeplinkManager::OnDeeplinkActivated(QuickActionManagerLinux::LinkFor(action.intent));
        EXPECT_EQ(heard, std::vector<std::string>{action.intent});
        EXPECT_EQ(BaseQuickActionManager::LastIntent, action.intent);
        EXPECT_TRUE(log.Contains(std::string("Quick action used: ") + action.intent));
    }
    heard.clear();
    DeeplinkManager::OnDeeplinkActivated(QuickActionManagerLinux::LinkFor("shop"));
    EXPECT_TRUE(heard.empty()) << "not a desktop action, not a stored shortcut";
    EXPECT_TRUE(log.Contains("Deep link refused: the quick action is not one of the configured shortcuts"));

    // A shortcut added at run time is kept (and its link passes) but the desktop does not show it.
    QuickAction::Icons().push_back(std::make_shared<Engine::Texture2D>(4, 4));
    QuickAction::Icons().back()->SetName("icon_shop");
    QuickActionManager::AddQuickAction(QuickAction("Shop", "", "shop", "icon_shop"));
    // The list is static and this fixture has no destructor to empty it, so the test does so
    // itself. The lookup below still succeeds, so a stored action no longer needs the list.
    QuickAction::Icons().clear();
    EXPECT_TRUE(QuickActionManager::GetQuickAction("shop"));
    EXPECT_TRUE(log.Contains("The shortcut 'shop' is kept but not shown"));
    DeeplinkManager::OnDeeplinkActivated(QuickActionManagerLinux::LinkFor("shop"));
    EXPECT_EQ(heard, std::vector<std::string>{"shop"});
}

TEST_F(LinuxQuickActionTest, ADesktopActionTheGameStartedWithArrivesOnceTheDeepLinksStart) {
    Engine::DeepLink::SetLaunchLink(Internal::QuickActionManagerLinux::LinkFor("play"));
    EXPECT_TRUE(heard.empty());
    // Setting the launch link only keeps it; Init delivers it. A listener has to be registered by
    // then, which the constructor has done.
    DeeplinkManager::Init();
    EXPECT_EQ(heard, std::vector<std::string>{"play"});
}

}  // namespace
