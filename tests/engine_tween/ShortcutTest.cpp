// The shortcut tweens of rect transforms, canvas groups, graphics and volume targets: each moves its own property,
// is found by its object, and stops with it.

#include <functional>
#include <string>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Tween/AudioTweens.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "tests/engine_tween/TweenFixture.h"

namespace {

using namespace Engine;
using Values = std::vector<float>;

// Runs one table of rect transform, canvas group, image and text tweens through two checks: the
// halfway value with lookup by object, and destruction in mid-flight. Each row makes its own tween
// and hands back the object it should be registered under, so the loops need not know the
// property. Null arguments and volume tweens have tests of their own, the latter with a component
// and with a plain struct. Time moves only through Step, 0.25 s a frame, so Step(2) is the
// midpoint of a 1 s row.
class ShortcutTest : public TweenTesting::TweenFixture {
protected:
    // GoogleTest builds a new fixture for each test, so booting here gives each one a freshly
    // booted player.
    ShortcutTest() { driver.Boot(); }
};

struct Case {
    const char* name;
    // Sets the start, makes the tween of a 1 s duration, and returns the object it targets.
    std::function<Object*(RectTransform*, Tween&)> make;
    // Given only the rect transform, so rows whose value lives on an added component look it up
    // again on the same game object.
    std::function<Values(RectTransform*)> read;
    Values half;  // after 0.5 s, linear
};

// Flattening to a list of floats lets one comparison serve vectors, colours and single numbers
// alike.
Values Of(Vector2 v) { return {v.x, v.y}; }
Values Of(Vector3 v) { return {v.x, v.y, v.z}; }
Values Of(Color c) { return {c.r, c.g, c.b, c.a}; }

template <class T>
T* Add(RectTransform* rt) {
    return rt->GetGameObject()->AddComponent<T>();
}

// Built once and shared by both table tests. The lambdas capture nothing, so no row carries state
// from one test into the next.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"anchored position",
         [](RectTransform* rt, Tween& t) {
             rt->SetAnchoredPosition({10, 20});
             t = TweenAnchoredPosition(rt, {30, -20}, 1);
             return rt;
         },
         [](RectTransform* rt) { return Of(rt->AnchoredPosition()); }, {20, 0}},
        {"anchored position x",
         [](RectTransform* rt, Tween& t) {
             rt->SetAnchoredPosition({10, 20});
             t = TweenAnchoredPositionX(rt, 30, 1);
             return rt;
         },
         [](RectTransform* rt) { return Of(rt->AnchoredPosition()); }, {20, 20}},
        {"anchored position y",
         [](RectTransform* rt, Tween& t) {
             rt->SetAnchoredPosition({10, 20});
             t = TweenAnchoredPositionY(rt, 40, 1);
             return rt;
         },
         [](RectTransform* rt) { return Of(rt->AnchoredPosition()); }, {10, 30}},
        {"size delta",
         [](RectTransform* rt, Tween& t) {
             t = TweenSizeDelta(rt, {200, 50}, 1);  // from 100 x 100
             return rt;
         },
         [](RectTransform* rt) { return Of(rt->SizeDelta()); }, {150, 75}},
        {"local scale",
         [](RectTransform* rt, Tween& t) {
             t = TweenLocalScale(rt, 2.0f, 1);
             return rt;
         },
         [](RectTransform* rt) { return Of(rt->LocalScale()); }, {1.5f, 1.5f, 1.5f}},
        {"local scale x",
         [](RectTransform* rt, Tween& t) {
             // Unequal scales show that only x moves: 1 towards 0 reads 0.5 halfway, while y keeps
             // its 3.
             rt->SetLocalScale(Vector3{1, 3, 1});
             t = TweenLocalScaleX(rt, 0, 1);
             return rt;
         },
         [](RectTransform* rt) { return Of(rt->LocalScale()); }, {0.5f, 3, 1}},
        {"local angle z",
         [](RectTransform* rt, Tween& t) {
             rt->SetLocalAngleZ(30);
             t = TweenLocalAngleZ(rt, 90, 1);
             return rt;
         },
         [](RectTransform* rt) { return Values{rt->LocalAngleZ()}; }, {60}},
        {"local position",
         [](RectTransform* rt, Tween& t) {
             rt->SetLocalPosition({0, 0, 4});
             t = TweenLocalPosition(rt, {20, 40, 0}, 1);
             return rt;
         },
         [](RectTransform* rt) { return Of(rt->LocalPosition()); }, {10, 20, 2}},
        {"world position",
         [](RectTransform* rt, Tween& t) {
             rt->SetPosition({0, 0, 0});
             t = TweenPosition(rt, {-20, 10, 0}, 1);
             return rt;
         },
         [](RectTransform* rt) { return Of(rt->Position()); }, {-10, 5, 0}},
        {"canvas group alpha",
         [](RectTransform* rt, Tween& t) {
             // The tween targets the group, not the rect transform, so the group is what this row
             // returns for the kill by object.
             CanvasGroup* group = Add<CanvasGroup>(rt);
             t = TweenAlpha(group, 0, 1);
             return group;
         },
         [](RectTransform* rt) { return Values{rt->GetGameObject()->GetComponent<CanvasGroup>()->Alpha()}; }, {0.5f}},
        {"image colour",
         [](RectTransform* rt, Tween& t) {
             Image* image = Add<Image>(rt);
             t = TweenColor(image, Color{0, 0, 1, 0}, 1);
             return image;
         },
         [](RectTransform* rt) { return Of(rt->GetGameObject()->GetComponent<Image>()->GetColor()); },
         {0.5f, 0.5f, 1, 0.5f}},
        {"text alpha",
         [](RectTransform* rt, Tween& t) {
             Text* text = Add<Text>(rt);
             text->SetColor(Color{1, 0, 0, 1});
             t = TweenAlpha(text, 0.5f, 1);
             return text;
         },
         [](RectTransform* rt) { return Of(rt->GetGameObject()->GetComponent<Text>()->GetColor()); },
         {1, 0, 0, 0.75f}},
    };
    return cases;
}

void ExpectNear(const Values& actual, const Values& expected) {
    // A fatal check returns from this helper before the loop can index past a shorter list, but
    // the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "component " << i;
}

TEST_F(ShortcutTest, EachShortcutMovesItsPropertyAndIsFoundByItsObject) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = RectTransform::Create(c.name);
        Tween t;
        Object* target = c.make(rt, t);
        // The default ease is out-quad, which has covered 0.75 of the way at half time; without
        // this line size delta would read 175 instead of 150.
        t.SetEase(Ease::Linear);
        Step(2);
        ExpectNear(c.read(rt), c.half);
        // Exactly one tween must be registered under the object, and a kill without completion
        // must leave the halfway value, which is read again below.
        EXPECT_EQ(Tweens::Kill(target), 1);
        ExpectNear(c.read(rt), c.half);
    }
}

TEST_F(ShortcutTest, EachShortcutStopsSilentlyWithItsObject) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        log.Clear();
        RectTransform* rt = RectTransform::Create(c.name);
        Tween t;
        int callbacks = 0;
        c.make(rt, t);
        // One counter serves both callbacks, since neither may run when the object goes away. It
        // is local to the loop pass and captured by reference, so the tween must be gone before
        // the pass ends.
        t.OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
        // One frame gets the tween under way. The four after the destruction reach 1.25 s, past
        // the moment it would have completed.
        Step(1);
        Object::DestroyImmediate(rt->GetGameObject());
        Step(4);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(callbacks, 0);
        EXPECT_TRUE(log.Entries().empty());
    }
}

TEST_F(ShortcutTest, NullObjectsGiveInactiveHandles) {
    EXPECT_FALSE(TweenAnchoredPositionX(nullptr, 1, 1).IsActive());
    // The cast picks the overload: TweenAlpha accepts canvas groups as well as texts, so a bare
    // nullptr would not say which is meant.
    EXPECT_FALSE(TweenAlpha(static_cast<CanvasGroup*>(nullptr), 1, 1).IsActive());
    EXPECT_FALSE(TweenColor(nullptr, Color::White(), 1).IsActive());
    EXPECT_FALSE(TweenVolume(nullptr, 1, 1).IsActive());
}

// An audio source as a back-end would make it: a component with a volume.
class FakeSource : public Component, public IVolumeTarget {
public:
    float volume = 1;
    float Volume() const override { return volume; }
    void SetVolume(float v) override { volume = v; }
};

TEST_F(ShortcutTest, VolumeThroughTheBackEndsInterface) {
    RectTransform* rt = RectTransform::Create("audio");
    FakeSource* source = Add<FakeSource>(rt);
    TweenVolume(source, 0, 1).SetEase(Ease::Linear);
    Step(2);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    // TweenVolume also accepts the plain struct below, which shares only the volume interface with
    // this class, yet the tween must be found through the component pointer.
    EXPECT_EQ(Tweens::Kill(source), 1);

    TweenVolume(source, 1, 1);
    Step(1);
    Object::DestroyImmediate(rt->GetGameObject());
    Step(4);  // nothing touches the destroyed source
    EXPECT_EQ(Engine().ActiveTweeners(), 0);

    struct Plain : IVolumeTarget {
        float volume = 0;
        float Volume() const override { return volume; }
        void SetVolume(float v) override { volume = v; }
    } plain;
    // This target is no engine object, so nothing announces its end: it has to outlive the tween.
    // Four frames finish the 1 s tween while the struct is still in scope.
    TweenVolume(&plain, 1, 1).SetEase(Ease::Linear);
    Step(4);
    EXPECT_FLOAT_EQ(plain.volume, 1);
}

}  // namespace
