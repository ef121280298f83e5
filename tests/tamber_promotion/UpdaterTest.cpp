// The updater: the first launch after an update, the forced request behind the store's answer, one popup per run,
// and the force-update panel's button.

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/PlayerPrefs.h"
#include "Engine/Widgets/Button.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "Tamber/UserData/UserData.h"
#include "tests/tamber_promotion/PromotionFixture.h"

namespace {

using namespace PromotionTesting;
using Engine::PlayerPrefs;
using Tools::Updater;

// Each test runs as build 2.0 with a placeholder remote config back-end, and updated counts how
// often the update listener ran. A test then chooses its case through the stored last version:
// absent, older or equal.
class UpdaterTest : public PromotionTest {
protected:
    UpdaterTest() {
        Engine::BuildInfo::Current().version = "2.0";
        Sdk::RemoteConfigManager::SetBackendFactory(
            [] { return std::make_unique<Sdk::RemoteConfigManagerPlaceholder>(); });
        Updater::AddUpdateListener(Kovrin::Tamber::Tools::Listener<>::Function::Lambda([this] { ++updated; }));
    }
    // A successful fetch in the version given, announced to the fetch listeners.
    static void FetchSucceededIn(const std::string& version) {
        // The version is written before the fetch is completed, because the listeners run inside
        // CompleteFetch and read it there. The other way round they would still see the old
        // version.
        PlayerPrefs::SetString(Sdk::BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, version);
        Sdk::RemoteConfigManager::CompleteFetch(true);
    }
    static void ForceUpdate(const char* value) { Sdk::BaseRemoteConfigManager::_Defaults["DUZ_force_update"] = value; }

    int updated = 0;
};

TEST_F(UpdaterTest, AFirstInstallSeedsTheVersionAndTellsNoListener) {
    // A fetch in the current version is already on record, so the missing last version is the only
    // reason for the listener to stay silent.
    FetchSucceededIn("2.0");
    Updater::Init();
    EXPECT_EQ(PlayerPrefs::GetString(Updater::LAST_VERSION_KEY), "2.0");
    EXPECT_FALSE(Updater::IsFirstLaunchAfterUpdate());
    EXPECT_EQ(updated, 0);
}

TEST_F(UpdaterTest, AfterAnUpdateTheListenersRunOnceAtTheFirstCheckAfterAFetchInTheNewVersion) {
    // An older stored version than the build's 2.0 marks an update. The fetch record is left at
    // 1.0 as well, so the check in Init has to hold back.
    PlayerPrefs::SetString(Updater::LAST_VERSION_KEY, "1.0");
    PlayerPrefs::SetString(Sdk::BaseRemoteConfigManager::LAST_SUCCESSFUL_FETCH_VERSION, "1.0");
    ForceUpdate("2");
    store->updateAvailable = true;
    Updater::Init();
    EXPECT_EQ(updated, 0) << "no fetch has succeeded in this version yet";

    // Init has subscribed to the fetches, so this call alone runs the check that now finds both
    // conditions met.
    FetchSucceededIn("2.0");
    EXPECT_EQ(updated, 1);
    EXPECT_TRUE(Updater::IsFirstLaunchAfterUpdate());
    EXPECT_EQ(Updater::UpdatePopup(), nullptr) << "no request in the pass that saw the update";

    // The second pass no longer reports the update, so the listener count stays at 1 and the
    // forced request gets its turn. The store says yes and the popup opens.
    FetchSucceededIn("2.0");
    EXPECT_EQ(updated, 1);
    ASSERT_NE(Updater::UpdatePopup(), nullptr) << "the forced request at the next pass";
}

TEST_F(UpdaterTest, TheForcedRequestOpensOnePopupOnlyWhenTheStoreHasAnUpdate) {
    struct Case {
        bool available;
        bool popup;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.available);
        // Each case starts from a reset updater, so what the fixture set up once, the template and
        // the opener, is put in place again.
        Updater::ResetForTesting();
        Updater::RegisterBuiltInTemplate();
        Tools::UrlOpener::Opener = [this](const std::string& url) { opened.push_back(url); };
        // Equal to the build's version, so no pass is spent on reporting an update and the first
        // check can already make the request.
        PlayerPrefs::SetString(Updater::LAST_VERSION_KEY, "2.0");
        ForceUpdate("2");
        store->updateAvailable = c.available;
        store->asked = 0;
        FetchSucceededIn("2.0");
        Updater::CheckUpdate();
        for (int fetch = 0; fetch < 3; ++fetch) Updater::CheckUpdate();
        // Init is not called here, so the fetch starts no check and only the direct calls count: 1
        // + 3 = 4. The store is asked each time, even with the popup already open.
        EXPECT_EQ(store->asked, 4);
        EXPECT_EQ(Updater::UpdatePopup() != nullptr, c.popup);
        if (Engine::GameObject* popup = Updater::UpdatePopup()) {
            EXPECT_EQ(Sdk::UIElements::CanvasTransform()->GetComponentsInChildren<Tools::ForceUpdatePanel>(true).size(),
                      1u) << "one popup however many checks";
            driver.Step();
            popup->GetComponentInChildren<Engine::Button>()->onClick.Invoke();
            // The list is not cleared between the cases, but only the second one has a button to
            // press, so exactly one address is expected.
            EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=test"});
        }
    }
}

// The switch is left at its default. Progress equals the last level, 3 of 3, and still the store
// must not be asked.
TEST_F(UpdaterTest, TheLastLevelAsksTheStoreOnlyWhenSwitchedOn) {
    PlayerPrefs::SetString(Updater::LAST_VERSION_KEY, "2.0");
    Updater::Init();
    Sdk::UserData::SetLastLevel(3);
    Sdk::UserData::SetProgress(3);
    EXPECT_EQ(store->asked, 0);
}

}  // namespace
