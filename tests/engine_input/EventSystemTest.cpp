// Pointer gestures through the event system, scripted frame by frame.

#include <cmath>
#include <functional>

#include "Engine/Graphics/Mask.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Runtime/Screen.h"
#include "tests/engine_input/InputFixture.h"

namespace InputTests {
namespace {

using EventSystemTest = InputFixture;

// A is a plain pointer target at (100, 100)-(200, 200); D a draggable piece at (100, 400)-(200, 500).
TEST_F(EventSystemTest, GesturesSendTheirEventsInOrder) {
    Box("A", root, {100, 100}, {100, 100})->GetGameObject()->AddComponent<Recorder>(&log, "A");
    Box("D", root, {100, 400}, {100, 100})->GetGameObject()->AddComponent<DragRecorder>(&log, "D");
    driver.Step();
    struct Case {
        const char* name;
        std::function<void(PointerScript&)> script;
        const char* events;
    };
    // A count given to MoveTo spreads the move over that many frames: (150, 450) to (150, 700) in
    // 2 passes y 575 and gives two drags. A travel of 9.9 pixels stays a press, 10 starts the
    // drag. The drop needs a handler under the pointer at the release: at (160, 450) that is D
    // itself, at (150, 700) there is none, so the last row has no D.drop.
    const std::vector<Case> cases = {
        {"click", [](PointerScript& s) { s.Press({150, 150}).Release(); }, "A.enter A.down A.up A.click"},
        {"release outside: no click", [](PointerScript& s) { s.Press({150, 150}).MoveTo({300, 300}).Release(); },
         "A.enter A.down A.exit A.up"},
        {"out and back in while pressed, then release: click",
         [](PointerScript& s) { s.Press({150, 150}).MoveTo({300, 150}, 2).MoveTo({150, 150}, 2).Release(); },
         "A.enter A.down A.exit A.enter A.up A.click"},
        {"press elsewhere, move in, release: enter only",
         [](PointerScript& s) { s.Press({300, 150}).MoveTo({150, 150}).Release(); }, "A.enter"},
        {"secondary button: the same events, the button is the handler's to judge",
         [](PointerScript& s) { s.Press({150, 150}, 1).Release(); }, "A.enter A.down A.up A.click"},
        {"a lost release: the next press ends the first without a click",
         [](PointerScript& s) { s.Press({150, 150}).Press({150, 150}).Release(); },
         "A.enter A.down A.up A.down A.up A.click"},
        {"another button while one is held is ignored",
         [](PointerScript& s) { s.Press({150, 150}).Press({150, 150}, 1).Release(1).Release(0); },
         "A.enter A.down A.up A.click"},
        {"drag just below the threshold: no drag",
         [](PointerScript& s) { s.Press({150, 450}).MoveTo({159.9f, 450}).Release(); }, "D.down D.init D.up"},
        {"drag at the threshold: begin, drag, then up before end",
         [](PointerScript& s) { s.Press({150, 450}).MoveTo({160, 450}).Release(); },
         "D.down D.init D.begin D.drag D.up D.drop D.end"},
        {"the drag stays captured away from the piece",
         [](PointerScript& s) { s.Press({150, 450}).MoveTo({150, 700}, 2).Release(); },
         "D.down D.init D.begin D.drag D.drag D.up D.end"},
    };
    // The clear at the top of each round also drops the exit logged by the move that closed the
    // round before. That closing move is needed because the system remembers what the pointer is
    // over: after "click" it still rests on A, and the next row would start without its A.enter.
    for (const auto& c : cases) {
        log.clear();
        PointerScript script;
        c.script(script);
        Play(script);
        EXPECT_EQ(Join(log), c.events) << c.name;
        Play(PointerScript().MoveTo({390, 790}));  // leave everything between cases
    }
}

TEST_F(EventSystemTest, DragThresholdGrowsWithTheScreenDensity) {
    Box("D", root, {100, 400}, {200, 100})->GetGameObject()->AddComponent<DragRecorder>(&log, "D");
    struct Case {
        float dpi;
        int threshold;
        float move;
        bool drags;
    };
    // The effective threshold is threshold * dpi / 160, and the moves sit half a pixel to either
    // side of it: 10 at 320 dpi gives 20, so 19.5 stays a press and 20.5 drags; 5 at 480 dpi gives
    // 15. With a threshold of 0 a move of half a pixel is enough.
    const std::vector<Case> cases = {
        {160, 10, 9.5f, false}, {160, 10, 10.5f, true}, {320, 10, 19.5f, false},
        {320, 10, 20.5f, true}, {480, 5, 14.5f, false}, {480, 5, 15.5f, true},
        {160, 0, 0.5f, true},
    };
    for (const auto& c : cases) {
        Screen::SetDpi(c.dpi);
        events->SetPixelDragThreshold(c.threshold);
        log.clear();
        Play(PointerScript().Press({150, 450}).MoveTo({150 + c.move, 450}).Release());
        const bool dragged = std::find(log.begin(), log.end(), "D.begin") != log.end();
        EXPECT_EQ(dragged, c.drags) << "dpi " << c.dpi << ", threshold " << c.threshold << ", move " << c.move;
    }
}

// Which object takes a press at a point, as the scene changes.
TEST_F(EventSystemTest, RaycastsHonourGroupsTargetsPaddingMasksAndActivity) {
    // Below and Top cover the same square, so whatever takes Top out of the way uncovers Below.
    // Holder masks x 250 to 350 while Clipped runs on to x 400, which leaves (370, 150) on the
    // image but outside the mask.
    Image* below = Box("Below", root, {100, 100}, {100, 100});
    Image* top = Box("Top", root, {100, 100}, {100, 100});
    below->GetGameObject()->AddComponent<Recorder>(&log, "Below");
    auto* topRecorder = top->GetGameObject()->AddComponent<Recorder>(&log, "Top");
    RectTransform* holder = Place("Holder", root, {250, 100}, {100, 100});
    holder->GetGameObject()->AddComponent<RectMask2D>();
    Image* clipped = Box("Clipped", holder, {0, 0}, {150, 100});
    clipped->GetGameObject()->AddComponent<Recorder>(&log, "Clipped");
    driver.Step();

    struct Case {
        const char* name;
        std::function<void()> change;
        Vector2 at;
        const char* taker;  // "" for none
    };
    // Rows build on each other: a change stays in force until a later row undoes it, so they
    // cannot be reordered or run alone. The first padding value moves the left edge of Top's hit
    // area: -10 shifts it from x 100 to 90 and takes in 95, 20 shifts it to 120 and lets 110 fall
    // through to Below.
    const std::vector<Case> cases = {
        {"the one drawn later is on top", [] {}, {150, 150}, "Top"},
        {"a group that does not block passes the hit below",
         [&] { top->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, {150, 150}, "Below"},
        {"blocking again", [&] { top->GetGameObject()->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); },
         {150, 150}, "Top"},
        {"not a raycast target", [&] { top->SetRaycastTarget(false); }, {150, 150}, "Below"},
        {"target again, but the handler disabled: the hit stays on top and nobody handles it",
         [&] {
             top->SetRaycastTarget(true);
             topRecorder->SetEnabled(false);
         },
         {150, 150}, ""},
        {"inactive object", [&] {
             topRecorder->SetEnabled(true);
             top->GetGameObject()->SetActive(false);
         },
         {150, 150}, "Below"},
        {"outside both", [&] { top->GetGameObject()->SetActive(true); }, {95, 150}, ""},
        {"negative padding grows the target", [&] { top->SetRaycastPadding({-10, 0, 0, 0}); }, {95, 150}, "Top"},
        {"positive padding shrinks it", [&] { top->SetRaycastPadding({20, 0, 0, 0}); }, {110, 150}, "Below"},
        {"inside the mask", [] {}, {340, 150}, "Clipped"},
        {"outside the mask", [] {}, {370, 150}, ""},
        {"the mask disabled", [&] { holder->GetGameObject()->GetComponent<RectMask2D>()->SetEnabled(false); },
         {370, 150}, "Clipped"},
    };
    for (const auto& c : cases) {
        c.change();
        driver.Step();
        log.clear();
        Play(PointerScript().Press(c.at).Release().MoveTo({5, 795}));
        std::string taker;
        for (const auto& e : log) {
            // The name is the entry without the five characters of ".down"; if nobody took the
            // press, the string stays empty, as in the table.
            if (e.ends_with(".down")) taker = e.substr(0, e.size() - 5);
        }
        EXPECT_EQ(taker, c.taker) << c.name << ": " << Join(log);
    }
}

// Several raycasters answer one pointer event from one shared listing: each still takes only its own graphics, and
// the hits of all of them come topmost first across canvases.
TEST_F(EventSystemTest, EveryRaycasterTakesItsOwnGraphicsInOnePass) {
    Box("Back", root, {100, 100}, {100, 100});
    // A nested canvas with a raycaster of its own takes its graphics away from the root's raycaster.
    RectTransform* panel = Place("Panel", root, {0, 0}, {400, 800});
    panel->GetGameObject()->AddComponent<Canvas>();
    auto* panelCaster = panel->GetGameObject()->AddComponent<GraphicRaycaster>();
    Box("PanelBox", panel, {100, 100}, {100, 100});
    // A nested canvas sorted over everything, without a raycaster: its graphic stays the root's.
    RectTransform* badge = Place("Badge", root, {0, 0}, {400, 800});
    Canvas* badgeCanvas = badge->GetGameObject()->AddComponent<Canvas>();
    badgeCanvas->SetOverrideSorting(true);
    badgeCanvas->SetSortingOrder(5);
    // As first sibling the badge would be drawn under Back and Panel; only its sorting order of 5
    // can bring BadgeBox to the front of the results.
    badge->SetAsFirstSibling();
    Box("BadgeBox", badge, {100, 100}, {100, 100});
    // A second root canvas under the first one.
    GameObject* lowObject = GameObject::Create("Low");
    lowObject->AddComponent<Canvas>()->SetSortingOrder(-1);
    auto* lowCaster = lowObject->AddComponent<GraphicRaycaster>();
    Box("LowBox", RectTransform::Of(lowObject), {100, 100}, {100, 100});
    driver.Step();

    auto* rootCaster = canvas->GetGameObject()->GetComponent<GraphicRaycaster>();
    using Hits = std::vector<std::pair<std::string, BaseRaycaster*>>;
    // The hit's module is the raycaster that reported it. Pairing it with the name checks
    // ownership along with order: a graphic reported by the wrong raycaster, or by two, changes
    // the list.
    auto raycastAll = [] {
        PointerEventData data;
        data.position = {150, 150};
        std::vector<RaycastResult> results;
        EventSystem::RaycastAll(data, results);
        Hits hits;
        for (const RaycastResult& hit : results) hits.emplace_back(hit.GameObjectHit()->Name(), hit.module);
        return hits;
    };
    // BadgeBox leads by its order of 5 and LowBox trails with -1. Between them PanelBox beats Back
    // because Panel is the later sibling.
    EXPECT_EQ(raycastAll(),
              (Hits{{"BadgeBox", rootCaster}, {"PanelBox", panelCaster}, {"Back", rootCaster}, {"LowBox", lowCaster}}));
    // Between two events the tree may change: the next event lists it afresh.
    panel->GetGameObject()->SetActive(false);
    // No frame is stepped before the second raycast, so a listing kept from the first one would
    // still hold PanelBox and lack Newest.
    Box("Newest", root, {100, 100}, {100, 100});
    EXPECT_EQ(raycastAll(),
              (Hits{{"BadgeBox", rootCaster}, {"Newest", rootCaster}, {"Back", rootCaster}, {"LowBox", lowCaster}}));
}

TEST_F(EventSystemTest, EventsGoToTheInnermostHandlerAndEnterReachesTheAncestors) {
    Image* panel = Box("Panel", root, {0, 0}, {400, 400});
    panel->GetGameObject()->AddComponent<Recorder>(&log, "Panel");
    Image* inner = Box("Inner", RectTransform::Of(panel->GetGameObject()), {100, 100}, {100, 100});
    // A child without handlers: its hits go to the panel.
    Box("Label", RectTransform::Of(inner->GetGameObject()), {0, 0}, {50, 50});
    inner->GetGameObject()->AddComponent<Recorder>(&log, "Inner");
    driver.Step();
    // The press belongs to Panel, so Panel gets the up although the pointer is by then over Inner;
    // with press and release on different handlers there is no click. (120, 120) lies on Label,
    // which has no handlers, so Inner is entered. Panel logs no exit there, because it stays
    // hovered while the pointer is over a descendant.
    Play(PointerScript().Press({300, 300}).MoveTo({120, 120}).Release().MoveTo({300, 300}).MoveTo({5, 790}));
    EXPECT_EQ(Join(log), "Panel.enter Panel.down Inner.enter Panel.up Inner.exit Panel.exit");
    log.clear();
    Play(PointerScript().Press({120, 120}).Release());
    EXPECT_EQ(Join(log), "Inner.enter Panel.enter Inner.down Inner.up Inner.click");
}

// A camera canvas scaled by the standard scaler: hits go through the camera, which comes with the events, and a
// scroll view moves its content by the pointer's travel in canvas units.
TEST_F(EventSystemTest, OnACameraCanvasTheEventsCarryThePressCamera) {
    struct CameraRecorder : Recorder {
        using Recorder::Recorder;
        const Camera* pressCamera = nullptr;
        void OnPointerDown(PointerEventData& data) override {
            pressCamera = data.PressEventCamera();
            Add("down");
        }
    };
    // The fixture's overlay canvas is switched off so that it cannot take the hits meant for the
    // camera canvas.
    canvas->GetGameObject()->SetActive(false);
    // Nothing below assigns this camera to the canvas, yet the events must report it.
    Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* cameraCanvas = GameObject::Create("Camera Canvas");
    Canvas* c = cameraCanvas->AddComponent<Canvas>();
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    cameraCanvas->AddComponent<CanvasScaler>();
    cameraCanvas->AddComponent<GraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    const float factor = c->ScaleFactor();  // pixels per canvas unit
    ASSERT_LT(std::fabs(factor - 800.0f / 812.0f), 1e-4f);
    RectTransform* space = RectTransform::Of(cameraCanvas);
    auto* recorder = Box("A", space, {100, 100}, {100, 100})->GetGameObject()->AddComponent<CameraRecorder>(&log, "A");
    driver.Step();
    // Positions are given in canvas units and turned into pixels: with a factor near 0.985, 150
    // units are about 147.8 pixels, inside the box. In the second press 95 units become about 93.6
    // pixels, left of the box's edge at about 98.5.
    Play(PointerScript().Press(Vector2{150, 150} * factor).Release());
    EXPECT_EQ(Join(log), "A.enter A.down A.up A.click");
    EXPECT_EQ(recorder->pressCamera, camera);
    log.clear();
    Play(PointerScript().Press(Vector2{95, 150} * factor).Release());
    EXPECT_EQ(Join(log), "A.exit") << "outside, in canvas units";
}

TEST_F(EventSystemTest, ATouchLeavesWhatItWasOverWhenTheFingerLifts) {
    Box("A", root, {100, 100}, {100, 100})->GetGameObject()->AddComponent<Recorder>(&log, "A");
    driver.Step();
    // With a mouse the same script ends at A.click, since the pointer stays where it was; a lifted
    // finger is over nothing, so the exit follows without a move.
    Play(PointerScript(true).Press({150, 150}).Release());
    EXPECT_EQ(Join(log), "A.enter A.down A.up A.click A.exit");
}

TEST_F(EventSystemTest, ObjectsDestroyedDuringAGestureAreLeftOut) {
    Image* piece = Box("D", root, {100, 400}, {100, 100});
    piece->GetGameObject()->AddComponent<DragRecorder>(&log, "D");
    driver.Step();
    PointerScript script;
    script.Press({150, 450}).MoveTo({150, 500}, 2).Release();
    // The first two frames are played by hand: the press, then the move to y 475, whose 25 pixels
    // start the drag. The piece is destroyed in mid-drag, leaving the move to y 500 and the
    // release for Play. Neither may reach the piece, yet the release must still clear the pressed
    // state.
    script.QueueNextFrame();
    driver.Step();
    script.QueueNextFrame();
    driver.Step();
    Object::DestroyImmediate(piece->GetGameObject());
    Play(script);
    EXPECT_EQ(Join(log), "D.down D.init D.begin D.drag");
    EXPECT_FALSE(events->IsPointerPressed());
}

TEST_F(EventSystemTest, ClickCountCountsQuickPressesOnTheSameObject) {
    struct Counter : Recorder {
        using Recorder::Recorder;
        std::vector<int> counts;
        void OnPointerClick(PointerEventData& data) override { counts.push_back(data.clickCount); }
    };
    auto* counter = Box("A", root, {100, 100}, {100, 100})->GetGameObject()->AddComponent<Counter>(&log, "A");
    driver.Step();
    // The second press follows within the click interval and counts 2; the half-second frame below
    // lets the interval run out, and the count restarts at 1.
    Play(PointerScript().Press({150, 150}).Release().Press({150, 150}).Release());
    driver.Step(1, 0.5);  // longer than the click interval
    Play(PointerScript().Press({150, 150}).Release());
    EXPECT_EQ(counter->counts, (std::vector<int>{1, 2, 1}));
}

}  // namespace
}  // namespace InputTests
