// The frame passes (start, update, late update) over a hierarchy that changes while they run and between frames:
// which components each pass reaches, in which order, and that a destroyed component is never reached again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Player.h"
#include "Recorder.h"
#include "tests/support/TestDriver.h"

using namespace Engine;
using EngineTests::Journal;
using ::testing::ElementsAreArray;

namespace {

// Notes "tag.S", "tag.U" and "tag.L" for Start, Update and LateUpdate; runs `during` once, in its next Update.
class Stepper : public Component {
public:
    // The journal is shared with the test, so what a component noted can still be read after it is
    // destroyed.
    Stepper(std::shared_ptr<Journal> journal, std::string tag) : _journal(std::move(journal)), _tag(std::move(tag)) {}
    std::function<void()> during;

protected:
    void Start() override { _journal->push_back(_tag + ".S"); }
    void Update() override {
        _journal->push_back(_tag + ".U");
        // The action is moved out of the member before it runs. It therefore runs once, and it may
        // destroy this very component: the function being run lives in a local variable, and no
        // member is touched after it returns.
        if (auto action = std::exchange(during, nullptr)) action();
    }
    void LateUpdate() override { _journal->push_back(_tag + ".L"); }

private:
    std::shared_ptr<Journal> _journal;
    std::string _tag;
};

struct FramePassTest : ::testing::Test {
    Testing::TestDriver driver;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    // Without a parent the object becomes a root, and roots are visited in the order they were
    // made until a test moves them.
    Stepper* Make(const std::string& tag, GameObject* parent = nullptr) {
        return GameObject::Create(tag, parent)->AddComponent<Stepper>(journal, tag);
    }
    // Answers a copy of what one step noted, so a later frame does not change a result a test has
    // kept.
    Journal Frame() {
        journal->clear();
        driver.Step();
        return *journal;
    }
};

// Each case makes one change from inside a's Update, while t, o and s still have their turns to
// come, and compares the rest of that frame and the whole next one.
TEST_F(FramePassTest, ChangesMadeDuringAnUpdateReachTheRestOfTheFrameAndTheNext) {
    // Roots in order: a (acts in frame 2), t, o, s; s is deactivated after frame 1 unless a case wakes it.
    struct World {
        Testing::TestDriver& driver;
        Stepper *a, *t, *o, *s;
        GameObject* holder;  // inactive
        std::shared_ptr<Journal> journal;
    };
    struct Case {
        std::string name;
        std::function<void(World&)> before;  // between frames 1 and 2
        std::function<void(World&)> during;  // in a's Update of frame 2
        Journal frame2, frame3;
    };
    // No ".S" entries: a, t and o started in frame 1, and a component starts only once.
    const Journal full = {"a.U", "t.U", "o.U", "a.L", "t.L", "o.L"};
    const Journal withoutT = {"a.U", "o.U", "a.L", "o.L"};
    // Timing differs between similar cases. Destroy on t's object lets t finish frame 2, while
    // Destroy on the component silences it at once. An enabled component gets its Update in the
    // same frame, but the reactivated s gets only its LateUpdate. When o moves to the front, it
    // still updates third in frame 2 but is already first in the late pass.
    const std::vector<Case> cases = {
        {"destroyed at once", {}, [](World& w) { Object::DestroyImmediate(w.t->GetGameObject()); }, withoutT,
         withoutT},
        {"object destroyed at the frame's end", {}, [](World& w) { Object::Destroy(w.t->GetGameObject()); }, full,
         withoutT},
        {"component destroyed at the frame's end", {}, [](World& w) { Object::Destroy(w.t); }, withoutT, withoutT},
        {"component destroyed at once", {}, [](World& w) { Object::DestroyImmediate(w.t); }, withoutT, withoutT},
        {"disabled", {}, [](World& w) { w.t->SetEnabled(false); }, withoutT, withoutT},
        {"deactivated", {}, [](World& w) { w.t->GetGameObject()->SetActive(false); }, withoutT, withoutT},
        {"moved under an inactive object", {}, [](World& w) { w.t->GetGameObject()->SetParent(w.holder); },
         withoutT, withoutT},
        {"a started component enabled again", [](World& w) { w.t->SetEnabled(false); },
         [](World& w) { w.t->SetEnabled(true); }, full, full},
        {"a component added", {},
         [](World& w) { w.o->GetGameObject()->AddComponent<Stepper>(w.journal, "n"); }, full,
         {"n.S", "a.U", "t.U", "o.U", "n.U", "a.L", "t.L", "o.L", "n.L"}},
        {"a started object activated again", {}, [](World& w) { w.s->GetGameObject()->SetActive(true); },
         {"a.U", "t.U", "o.U", "a.L", "t.L", "o.L", "s.L"},
         {"a.U", "t.U", "o.U", "s.U", "a.L", "t.L", "o.L", "s.L"}},
        {"moved first among the roots", {}, [](World& w) { w.o->GetGameObject()->SetAsFirstSibling(); },
         {"a.U", "t.U", "o.U", "o.L", "a.L", "t.L"}, {"o.U", "a.U", "t.U", "o.L", "a.L", "t.L"}},
        {"an object made, then a message sent from inside the pass", {},
         [](World& w) {
             // The pause messages go out while the update pass is still walking, and must neither
             // disturb that walk nor start n early: n.S comes first in frame 3.
             GameObject::Create("n")->AddComponent<Stepper>(w.journal, "n");
             w.driver.Pause(true);
             w.driver.Pause(false);
         },
         full, {"n.S", "a.U", "t.U", "o.U", "n.U", "a.L", "t.L", "o.L", "n.L"}},
        {"destroyed, then more objects made and destroyed at once", {},
         [](World& w) {
             Object::DestroyImmediate(w.t->GetGameObject());
             // The fillers may take the memory t has just given up. An "f" entry in either frame
             // would mean that a pass reached one of them.
             for (int i = 0; i < 8; ++i) GameObject::Create("filler")->AddComponent<Stepper>(w.journal, "f");
             for (GameObject* o : GameObject::AllObjects()) {
                 if (o->Name() == "filler") Object::DestroyImmediate(o);
             }
         },
         withoutT, withoutT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TestDriver local;
        // Replaced before the objects are made, because Make hands the current journal to each
        // Stepper.
        journal = std::make_shared<Journal>();
        // Braces evaluate their items from left to right, which fixes the order of the roots;
        // function arguments in parentheses would not promise it.
        World w{local, Make("a"), Make("t"), Make("o"), Make("s"), GameObject::Create("holder"), journal};
        w.holder->SetActive(false);
        // Steps the case's own driver: Frame would step the fixture's.
        local.Step();
        // Every Start comes before the first Update, and every Update before the first LateUpdate.
        EXPECT_THAT(*journal, ElementsAreArray({"a.S", "t.S", "o.S", "s.S", "a.U", "t.U", "o.U", "s.U", "a.L", "t.L",
                                                "o.L", "s.L"}));
        // s has already started, so a case that wakes it expects no second "s.S".
        w.s->GetGameObject()->SetActive(false);
        if (c.before) c.before(w);
        w.a->during = [&w, &c] { c.during(w); };
        journal->clear();
        local.Step();
        EXPECT_THAT(*journal, ElementsAreArray(c.frame2)) << "frame 2";
        journal->clear();
        local.Step();
        EXPECT_THAT(*journal, ElementsAreArray(c.frame3)) << "frame 3";
    }
}

TEST_F(FramePassTest, ObjectsDestroyedWhileTheUpdatePassWalksThemAreNeverReached) {
    // Twenty objects, each with a child; the third destroys every later even-numbered object at once, making a new
    // object for each, then destroys itself.
    std::vector<Stepper*> steppers;
    for (int i = 0; i < 20; ++i) {
        Stepper* s = Make("r" + std::to_string(i));
        Make("c" + std::to_string(i), s->GetGameObject());
        steppers.push_back(s);
    }
    driver.Step();
    // The plain pointers dangle once their objects are destroyed; the weak handles can still be
    // asked whether the component is alive.
    std::vector<WeakHandle<Stepper>> handles(steppers.begin(), steppers.end());
    steppers[2]->during = [&] {
        for (int i = 4; i < 20; i += 2) {
            Object::DestroyImmediate(steppers[static_cast<std::size_t>(i)]->GetGameObject());
            Make("n" + std::to_string(i));
        }
        // Comes last, since the loop above runs inside this object's own Update.
        Object::DestroyImmediate(steppers[2]->GetGameObject());
    };
    const Journal frame = Frame();
    for (int i = 2; i < 20; i += 2) {
        const std::string tag = "r" + std::to_string(i);
        // r2 notes its Update before it acts, hence one entry; r4 to r18 are gone before their
        // turn.
        EXPECT_EQ(std::count(frame.begin(), frame.end(), tag + ".U"), i == 2 ? 1 : 0) << tag;
        EXPECT_EQ(std::count(frame.begin(), frame.end(), tag + ".L"), 0) << tag;
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "c" + std::to_string(i) + ".L"), 0) << tag;
        EXPECT_FALSE(handles[static_cast<std::size_t>(i)]) << tag;
    }
    // The last root is odd-numbered and survives, so its entry shows that the walk got to the end.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "r19.L"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "n4.U"), 0) << "made during the pass: starts next frame";
    const Journal next = Frame();
    // n4 was the first of the new objects made, and starts run ahead of all updates.
    EXPECT_EQ(next.front(), "n4.S");
    EXPECT_EQ(std::count(next.begin(), next.end(), "n18.U"), 1);
    EXPECT_EQ(std::count(next.begin(), next.end(), "r4.U"), 0);
    // r0 and the ten odd-numbered roots remain, each with its child, which makes 22; the eight new
    // objects from n4 to n18 bring the total to 30.
    EXPECT_EQ(GameObject::AllObjects().size(), 2u * 11 + 8);
}

TEST_F(FramePassTest, StartComesBeforeTheFirstUpdateAndWaitsForTheObjectToBeActive) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Make("late", parent);
    Stepper* early = Make("early");
    // Wakes the parent during the update pass, when the starts of this frame are already over.
    early->during = [&] { parent->SetActive(true); };
    EXPECT_THAT(Frame(), ElementsAreArray({"early.S", "early.U", "early.L"}))
        << "woken during the update pass: no late update before its start";
    // The parent was made before early, so late goes first in each pass.
    EXPECT_THAT(Frame(), ElementsAreArray({"late.S", "late.U", "early.U", "late.L", "early.L"}));
    parent->SetActive(false);
    EXPECT_THAT(Frame(), ElementsAreArray({"early.U", "early.L"}));
    parent->SetActive(true);
    EXPECT_THAT(Frame(), ElementsAreArray({"late.U", "early.U", "late.L", "early.L"})) << "started only once";
}

TEST_F(FramePassTest, ChangesMadeWhileAnotherPlayerIsCurrentReachTheObjectsPlayer) {
    Stepper* kept = Make("kept");
    Stepper* moved = Make("moved");
    driver.Step();
    {
        // The objects belong to the driver's player, not to this one. Both changes have to reach
        // their own player, or the next frame would still update moved and miss added.
        Player other;  // current while it lives
        moved->GetGameObject()->SetActive(false);
        kept->GetGameObject()->AddComponent<Stepper>(journal, "added");
    }
    // added sits on the same object as kept, so it follows kept in both passes.
    EXPECT_THAT(Frame(), ElementsAreArray({"added.S", "kept.U", "added.U", "kept.L", "added.L"}));
}

}  // namespace
