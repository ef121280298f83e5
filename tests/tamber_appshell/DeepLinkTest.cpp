// Deep links: reading, routing to the data, raw-link and quick-action listeners, the store event, the replay of the
// latest link to late listeners, and the refusal of links that are too big or name a shortcut that is not configured.

#include <string>
#include <vector>

#include "Engine/Runtime/DeepLink.h"
#include "Engine/Runtime/SceneManager.h"
#include "Tamber/DeepLinks/DeeplinkManager.h"
#include "tests/tamber_core/SdkTestFixture.h"

namespace {

using namespace Kovrin::Tamber::Tools;

// Fixture for the link tests. Every listener writes one line into heard, made of its kind and what
// it received, so a single comparison of the vector checks who was called, in what order, and who
// stayed silent.
class DeepLinkTest : public Testing::SdkTest {
protected:
    // "play" is the one shortcut this predicate accepts, so a link with quickAction=play goes
    // through and one with quickAction=../x is refused.
    DeepLinkTest() {
        DeeplinkManager::IsQuickActionAllowed = [](const std::string& intent) { return intent == "play"; };
    }

    // Every listener kind, recording what it heard.
    void Listen() {
        // Added without persistence, so this is the listener that a scene unload drops. It is
        // registered before the raw-link listener, yet the tests expect the raw line first: the
        // order heard is set by the manager and not by the order of registration.
        DeeplinkManager::AddListener(DeeplinkManager::LinkListener::Function::Lambda(
            [this](const LinkData& d) { heard.push_back("scene data " + Describe(d)); }));
        DeeplinkManager::AddPersistentListener(DeeplinkManager::LinkListener::Function::Lambda(
            [this](const LinkData& d) { heard.push_back("data " + Describe(d)); }));
        DeeplinkManager::AddPersistentListener(DeeplinkManager::TextListener::Function::Lambda(
            [this](const std::string& link) { heard.push_back("raw " + link); }));
        DeeplinkManager::AddPersistentQuickActionListener(DeeplinkManager::LinkListener::Function::Lambda(
            [this](const LinkData& d) { heard.push_back("quick " + Describe(d)); }));
    }
    static std::string Describe(const LinkData& data) {
        std::string text;
        for (const auto& [key, value] : data) text += key + "=" + value + ";";
        return text;
    }
    // Moves the clock on in one frame, then counts the calls made while a new raw listener is
    // being added, which is the replay of the latest link. The waits add up over successive calls.
    // The listener must be removed before returning, because it captures the local counter by
    // reference.
    int RawListenerCallsAfter(double seconds) {
        driver.Step(1, seconds);
        int calls = 0;
        const auto counted = DeeplinkManager::TextListener::Function::Lambda([&](const std::string&) { ++calls; });
        DeeplinkManager::AddListener(counted);
        DeeplinkManager::RemoveListener(counted);
        return calls;
    }

    std::vector<std::string> heard;
};

TEST_F(DeepLinkTest, LinksAreReadIntoAPathAndDecodedQueryPairs) {
    struct Case {
        const char* link;
        LinkData data;
    };
    // A pair without a value ("x") leaves no entry. A "path" in the query replaces the one before
    // the question mark, and of the two "a" pairs the result holds 3, with nothing from behind the
    // second question mark. Splitting comes before decoding, so k%3D1=v%26w is one pair, "k=1" to
    // "v&w". A malformed escape (%zz) and an encoded control character (%0A) stay as written.
    const Case cases[] = {
        {"scheme://", {}},
        {"app://store_event?name=spring&x", {{"path", "store_event"}, {"name", "spring"}}},
        {"app://home?path=other&a=1=2&a=3?b=4", {{"path", "other"}, {"a", "3"}}},
        {"home", {{"path", "home"}}},
        {"app://a%20b?k%3D1=v%26w&bad=%zz&ctl=%0A", {{"path", "a b"}, {"k=1", "v&w"}, {"bad", "%zz"}, {"ctl", "%0A"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(DeeplinkManager::ParseAbsoluteURL(c.link), c.data) << c.link;
}

TEST_F(DeepLinkTest, AQuickActionLinkReachesOnlyTheQuickActionListeners) {
    Listen();
    DeeplinkManager::OnDeeplinkActivated("app://home?quickAction=play&x=1");
    // The whole vector is compared, so this also proves that the raw and data listeners heard
    // nothing.
    EXPECT_EQ(heard, std::vector<std::string>{"quick path=home;quickAction=play;x=1;"});
    heard.clear();
    DeeplinkManager::OnDeeplinkActivated("app://");
    EXPECT_EQ(heard, (std::vector<std::string>{"raw app://", "scene data ", "data "}))
        << "an empty link: the empty map, no store event";
    EXPECT_FALSE(log.Contains("Store event install"));
}

TEST_F(DeepLinkTest, TheLatestLinkReachesListenersAddedWithinTenMinutesAndASecondLinkRestartsThem) {
    DeeplinkManager::OnDeeplinkActivated("app://home?quickAction=play");
    EXPECT_EQ(RawListenerCallsAfter(10), 1) << "a quick-action link reaches late raw-link listeners too";
    // The waits add up to 10 + 591 = 601 s, just past the 600 s window.
    EXPECT_EQ(RawListenerCallsAfter(591), 0) << "601 s after the link";

    DeeplinkManager::OnDeeplinkActivated("app://first");
    driver.Step(1, 500);
    DeeplinkManager::OnDeeplinkActivated("app://second");
    driver.Step(1, 500);
    EXPECT_EQ(DeeplinkManager::LatestDeeplink(), "app://second");
    // 500 + 99 = 599 s after the second link but 1099 s after the first, so the replay can only
    // come from a window that the second link started anew. Two more seconds make 601 and end it.
    EXPECT_EQ(RawListenerCallsAfter(99), 1);
    EXPECT_EQ(RawListenerCallsAfter(2), 0);
}

TEST_F(DeepLinkTest, AStoreEventReportsItsNameOrUnknown) {
    DeeplinkManager::OnDeeplinkActivated("app://store_event?name=spring");
    DeeplinkManager::OnDeeplinkActivated("app://store_event");
    EXPECT_TRUE(log.Contains("TAMBER/DLINK: Store event install: spring"));
    EXPECT_TRUE(log.Contains("TAMBER/DLINK: Store event install: unknown"));
}

TEST_F(DeepLinkTest, OversizedLinksAndShortcutsThatAreNotConfiguredAreRefused) {
    Listen();
    // The value alone has the maximum length, so the 13 characters in front of it put the link
    // over the limit.
    const std::string longLink = "app://home?x=" + std::string(DeeplinkManager::MaxLinkLength, 'a');
    std::string manyPairs = "app://home?";
    // The loop includes the limit itself, which makes one pair more than is allowed.
    for (std::size_t i = 0; i <= DeeplinkManager::MaxQueryPairs; ++i) manyPairs += "k" + std::to_string(i) + "=v&";
    for (const std::string& link : {longLink, manyPairs, std::string("app://home?quickAction=../x")}) {
        // Cleared for each link, so that one refusal can't satisfy the check for the next.
        log.Clear();
        DeeplinkManager::OnDeeplinkActivated(link);
        EXPECT_TRUE(log.Contains("TAMBER/DLINK: Deep link refused:")) << link.substr(0, 40);
    }
    EXPECT_TRUE(heard.empty());
    // A refused link is not kept as the latest either, so late listeners can't have it replayed to
    // them.
    EXPECT_EQ(DeeplinkManager::LatestDeeplink(), "");
}

TEST_F(DeepLinkTest, ASceneUnloadDropsTheSceneScopedListenersOnly) {
    DeeplinkManager::Init();
    Listen();
    // Raises the engine's event by hand with an empty scene; no scene is loaded. The two
    // persistent listeners must still hear the link that follows.
    Engine::SceneManager::SceneUnloaded().Invoke(Engine::Scene{});
    DeeplinkManager::OnDeeplinkActivated("app://home");
    EXPECT_EQ(heard, (std::vector<std::string>{"raw app://home", "data path=home;"}));
}

TEST_F(DeepLinkTest, InitHandlesTheLaunchLinkAtOnceThenFollowsTheEngineLinkEvent) {
    // Listening starts before Init, because Init handles the waiting link before it returns.
    Listen();
    // Given at start, then replaced by one that came before anything followed the event: the latest is handled.
    Engine::DeepLink::SetLaunchLink("app://started");
    Engine::DeepLink::Activate("app://early?a=1");
    EXPECT_TRUE(heard.empty());
    DeeplinkManager::Init();
    EXPECT_EQ(heard, (std::vector<std::string>{"raw app://early?a=1", "scene data a=1;path=early;", "data a=1;path=early;"}));
    heard.clear();
    Engine::DeepLink::Activate("app://later");
    Engine::DeepLink::Activate(std::string(DeeplinkManager::MaxLinkLength + 1, 'a'));
    EXPECT_EQ(heard, (std::vector<std::string>{"raw app://later", "scene data path=later;", "data path=later;"}))
        << "the engine's links take the same path, refusals included";
    EXPECT_EQ(DeeplinkManager::LatestDeeplink(), "app://later");
}

}  // namespace
