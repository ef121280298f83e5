// Per-frame systems and per-player extensions: where systems run in a frame, their order, and the lifetime of
// extensions relative to the player's objects.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "tests/support/TestDriver.h"

using namespace Engine;

namespace {

// Held through a shared pointer, so the test body, the component and the system callbacks append
// to one list whichever of them goes first.
struct Trace {
    std::vector<std::string> lines;
};

class Script final : public Component {
public:
    explicit Script(std::shared_ptr<Trace> trace) : _trace(std::move(trace)) {}

protected:
    void Update() override { _trace->lines.push_back("Update"); }
    void LateUpdate() override { _trace->lines.push_back("LateUpdate"); }

private:
    std::shared_ptr<Trace> _trace;
};

TEST(FrameSystemsTest, SystemsRunInTheirPhaseByOrderThenByAddition) {
    Testing::TestDriver driver;
    driver.Boot();
    auto trace = std::make_shared<Trace>();
    GameObject::Create("host")->AddComponent<Script>(trace);
    Player& player = driver.GetPlayer();
    // The inner callback takes the trace and the name by value because it runs in a later step,
    // after this call's parameters are gone.
    auto add = [&](FramePhase phase, int order, std::string name) {
        return player.AddSystem(phase, order, [trace, name] { trace->lines.push_back(name); });
    };
    add(FramePhase::Render, 0, "draw");
    add(FramePhase::BeforeRender, 5, "layout-late");
    add(FramePhase::BeforeRender, -1, "layout-early");
    // Both tweens and the removed system share phase and order, so only the order of addition
    // separates them, and removing the middle one must leave its neighbours in place.
    add(FramePhase::AfterUpdate, 0, "tween-a");
    const auto removed = add(FramePhase::AfterUpdate, 0, "removed");
    add(FramePhase::AfterUpdate, 0, "tween-b");
    player.RemoveSystem(removed);
    // Order 1 puts the throwing system after both tweens. LateUpdate and the later phases are
    // still expected, so its exception must not end the frame.
    player.AddSystem(FramePhase::AfterUpdate, 1, [] { throw std::runtime_error("broken system"); });

    driver.Step();
    EXPECT_EQ(trace->lines, (std::vector<std::string>{"Update", "tween-a", "tween-b", "LateUpdate", "layout-early",
                                                       "layout-late", "draw"}));
}

TEST(FrameSystemsTest, ASystemAddedByASystemRunsFromTheNextFrame) {
    Testing::TestDriver driver;
    driver.Boot();
    Player& player = driver.GetPlayer();
    int inner = 0;
    bool added = false;
    // The added system has order -5, ahead of the running one at 0, yet must wait for the next
    // frame. The flag limits this to one addition.
    player.AddSystem(FramePhase::AfterUpdate, 0, [&] {
        if (!added) player.AddSystem(FramePhase::AfterUpdate, -5, [&] { ++inner; });
        added = true;
    });
    driver.Step();
    EXPECT_EQ(inner, 0);
    driver.Step();
    EXPECT_EQ(inner, 1);
}

struct Counter {
    static inline int alive = 0;
    static inline bool objectsGoneAtDestruction = false;
    explicit Counter(Player& p) : player(&p) { ++alive; }
    ~Counter() {
        --alive;
        // Reads the player from the destructor, so a player must still be usable while its
        // extensions are destroyed. Each destruction overwrites the flag; the final check sees the
        // value left by the driver's player, not by the inner one.
        objectsGoneAtDestruction = player->IsShutDown();
    }
    Player* player;
    int value = 0;
};

TEST(FrameSystemsTest, AnExtensionIsOnePerPlayerAndOutlivesTheObjects) {
    {
        Testing::TestDriver driver;
        driver.Boot();
        Player& player = driver.GetPlayer();
        EXPECT_EQ(player.FindExtension<Counter>(), nullptr);
        player.Extension<Counter>().value = 7;
        EXPECT_EQ(player.Extension<Counter>().value, 7);
        EXPECT_EQ(Counter::alive, 1);
        {
            Player other;
            EXPECT_EQ(other.Extension<Counter>().value, 0);
            EXPECT_EQ(Counter::alive, 2);
        }
        EXPECT_EQ(Counter::alive, 1);
    }
    EXPECT_EQ(Counter::alive, 0);
    EXPECT_TRUE(Counter::objectsGoneAtDestruction);
}

}  // namespace
