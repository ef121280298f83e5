// Home-screen shortcuts on Android over the simulated shortcut class: the Java calls with the icon file and link, the
// stored JSON, update instead of a second add, removal with the icon file, an id that names a path outside the icon
// folder, a tampered stored record, and the shortcut link reaching LastIntent and the listeners.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/PlayerPrefs.h"
#include "Tamber/Android/QuickActionManagerAndroid.h"
#include "Tamber/AndroidJava/DevicePresets.h"
#include "Tamber/DeepLinks/DeeplinkManager.h"
#include "tests/tamber_android/AndroidFixture.h"

namespace AndroidTesting {
namespace {

namespace fs = std::filesystem;
using Kovrin::Tamber::Tools::Listener;
using Kovrin::Tamber::Tools::DeeplinkManager;
using Kovrin::Tamber::Tools::QuickAction;
using Kovrin::Tamber::Tools::QuickActionManager;
using Kovrin::Tamber::Tools::Internal::BaseQuickActionManager;
using Kovrin::Tamber::Tools::Internal::QuickActionManagerAndroid;

class QuickActionsTest : public AndroidTest {
protected:
    QuickActionsTest() : device(Presets::InstallDevice(jvm)) {
        auto icon = std::make_shared<Engine::Texture2D>(4, 4);
        icon->SetName("icon_play");
        QuickAction::Icons().push_back(icon);
        Start();
    }
    ~QuickActionsTest() override {
        QuickActionManager::ResetForTesting();
        QuickAction::Icons().clear();
    }

    // A new run's Android back-end on the same preferences.
    void Start() {
        QuickActionManager::SetInstanceForTesting(std::make_shared<QuickActionManagerAndroid>());
        QuickActionManager::Init();
    }
    static std::string Stored() { return Engine::PlayerPrefs::GetString(BaseQuickActionManager::QUICK_ACTIONS_KEY); }
    static fs::path IconFolder() { return fs::path(QuickAction::IconPathFor("play")).parent_path(); }

    std::shared_ptr<Presets::DeviceKnobs> device;
};

TEST_F(QuickActionsTest, AddUpdateAndRemoveReachJavaTheIconFileAndTheStoredMap) {
    const std::string icon = QuickAction::IconPathFor("play");
    QuickActionManager::AddQuickAction(QuickAction("Play", "Continue", "play", "icon_play"));
    EXPECT_EQ(device->shortcutCalls,
              (std::vector<std::string>{"Init()", "AddShortcut(play,Play,Continue," + icon + ",lexaline://?quickAction=play)"}));
    EXPECT_TRUE(fs::exists(icon));
    EXPECT_NE(Stored().find("\"t\":\"Play\""), std::string::npos);

    // The same id again updates the one shortcut.
    QuickActionManager::AddQuickAction(QuickAction("Play now", "Continue", "play", "icon_play"));
    EXPECT_EQ(device->shortcutCalls.back(), "UpdateShortcut(play,Play now,Continue," + icon + ",lexaline://?quickAction=play)");
    EXPECT_EQ(device->shortcutCalls.size(), 3u);

    // A restart reads the stored map back.
    Start();
    ASSERT_TRUE(QuickActionManager::GetQuickAction("play"));
    QuickActionManager::RemoveQuickAction("unknown");
    QuickActionManager::RemoveQuickAction("play");
    EXPECT_EQ(device->shortcutCalls.back(), "RemoveShortcut(play)");
    EXPECT_FALSE(fs::exists(icon));
    EXPECT_EQ(Stored(), "{}");

    QuickActionManager::AddQuickAction(QuickAction("Play", "", "play", "icon_play"));
    QuickActionManager::RemoveAllQuickActions();
    EXPECT_EQ(device->shortcutCalls.back(), "RemoveAllShortcuts()");
    EXPECT_FALSE(fs::exists(icon));
    EXPECT_EQ(Stored(), "{}");
}

TEST_F(QuickActionsTest, AnIdNamingAPathNeverWritesOrDeletesOutsideTheIconFolder) {
    fs::create_directories(IconFolder());
    const fs::path outside = IconFolder().parent_path() / "x.png";
    { std::ofstream(outside) << "keep"; }
    for (const char* id : {"../x", "a/../../x", "/tmp/x", ".."}) {
        QuickActionManager::AddQuickAction(QuickAction("Bad", "", id, "icon_play"));
        QuickActionManager::RemoveQuickAction(id);
    }
    EXPECT_EQ(device->shortcutCalls, std::vector<std::string>{"Init()"});
    EXPECT_TRUE(fs::exists(outside));

    // A stored record is outside input too: a tampered icon path is not the file removal deletes.
    Engine::PlayerPrefs::SetString(BaseQuickActionManager::QUICK_ACTIONS_KEY,
                                   R"({"play":{"Id":"play","t":"Play","d":"","i":"play","p":")" + outside.string() +
                                       R"(","n":"icon_play","idx":0},)"
                                       R"("../x":{"Id":"../x","t":"Bad","d":"","i":"../x","p":"","n":"","idx":0}})");
    Start();
    ASSERT_TRUE(QuickActionManager::GetQuickAction("play"));
    EXPECT_EQ(QuickActionManager::GetQuickAction("play")->iconPath, QuickAction::IconPathFor("play"));
    EXPECT_FALSE(QuickActionManager::GetQuickAction("../x"));
    QuickActionManager::RemoveQuickAction("play");
    EXPECT_TRUE(fs::exists(outside));
    fs::remove(outside);
}

TEST_F(QuickActionsTest, TheShortcutLinkSetsLastIntentAndCallsTheListeners) {
    QuickActionManager::AddQuickAction(QuickAction("Play", "", "play", "icon_play"));
    std::vector<std::string> heard;
    QuickActionManager::AddQuickActionListener(
        Listener<const std::string&>::Function::Lambda([&](const std::string& intent) { heard.push_back(intent); }));
    DeeplinkManager::OnDeeplinkActivated("lexaline://?quickAction=play");
    EXPECT_EQ(heard, std::vector<std::string>{"play"});
    EXPECT_EQ(BaseQuickActionManager::LastIntent, "play");
}

}  // namespace
}  // namespace AndroidTesting
