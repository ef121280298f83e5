// The scroll view: who gets a drag inside it, movement types, inertia and the normalized position.

#include <cmath>

#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Widgets/ScrollRect.h"
#include "tests/engine_input/InputFixture.h"

namespace InputTests {
namespace {

// A horizontal strip: a 200 x 100 viewport at (100, 300) over 600 x 100 content, with a draggable piece on the
// content at (20, 20) of size 60 x 60.
class ScrollRectTest : public InputFixture {
protected:
    ScrollRectTest() {
        RectTransform* view = Place("Strip", root, {100, 300}, {200, 100});
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<RectMask2D>();
        content = Place("Content", view, {0, 0}, {600, 100});
        content->GetGameObject()->AddComponent<Image>();
        piece = Box("Piece", content, {20, 20}, {60, 60})->GetGameObject();
        piece->AddComponent<DragRecorder>(&log, "Piece");
        scroll->SetContent(content);
        scroll->SetVertical(false);
        driver.Step();
    }

    float X() const { return content->AnchoredPosition().x; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GameObject* piece = nullptr;
};

TEST_F(ScrollRectTest, ADragOnAPieceMovesThePieceAndOneOnEmptyContentScrollsTheStrip) {
    scroll->SetInertia(false);
    Play(PointerScript().Press({150, 350}).MoveTo({110, 350}, 4).Release());
    EXPECT_EQ(Join(log),
              "Piece.down Piece.init Piece.begin Piece.drag Piece.drag Piece.drag Piece.drag Piece.up Piece.end");
    EXPECT_FLOAT_EQ(X(), 0) << "the strip did not scroll";

    log.clear();
    // Empty content at x 250: the drag reaches the strip. It begins at the first move past the threshold (10 px).
    Play(PointerScript().Press({250, 350}).MoveTo({230, 350}, 2).MoveTo({170, 350}, 2).Release());
    EXPECT_TRUE(log.empty()) << Join(log);
    EXPECT_NEAR(X(), -70, 0.01f) << "content follows the pointer from where the drag began";
}

TEST_F(ScrollRectTest, MovementTypesAtTheEdges) {
    struct Case {
        ScrollRect::MovementType type;
        float dragBy;      // pointer travel to the right from the start (content starts at its left edge)
        float whileHeld;   // content x at the end of the drag
        float afterwards;  // content x a second after the release
    };
    // Elastic: a 100-unit pull over a 200-unit view gives 200 * (1 - 1 / (100 * 0.55 / 200 + 1)) = 43.14.
    const std::vector<Case> cases = {
        {ScrollRect::MovementType::Clamped, 100, 0, 0},
        {ScrollRect::MovementType::Elastic, 110, 43.137f, 0},
        {ScrollRect::MovementType::Unrestricted, 110, 100, 100},
    };
    for (const auto& c : cases) {
        content->SetAnchoredPosition({0, 0});
        scroll->SetMovementType(c.type);
        scroll->SetInertia(false);
        // The drag begins 10 px into the move (the threshold), so the content moves 10 less than the pointer.
        Play(PointerScript().Press({250, 350}).MoveTo({250 + 10, 350}).MoveTo({250 + c.dragBy, 350}, 2));
        EXPECT_NEAR(X(), c.whileHeld, 0.01f) << static_cast<int>(c.type);
        Play(PointerScript().ReleaseAt({250 + c.dragBy, 350}));
        driver.Step(60);
        EXPECT_NEAR(X(), c.afterwards, 0.01f) << static_cast<int>(c.type);
    }
}

TEST_F(ScrollRectTest, InertiaDecaysAfterAFlingAndStopMovementHaltsIt) {
    content->SetAnchoredPosition({-200, 0});
    driver.Step();
    Play(PointerScript().Press({250, 350}).MoveTo({240, 350}).MoveTo({150, 350}, 3).Release());
    float speed = std::fabs(scroll->Velocity().x);
    ASSERT_GT(speed, 100) << "a fling leaves the content moving";
    float x = X();
    for (int frame = 0; frame < 5; ++frame) {
        driver.Step();
        const float now = std::fabs(scroll->Velocity().x);
        EXPECT_LT(now, speed) << "frame " << frame;
        EXPECT_LT(X(), x) << "still moving left, frame " << frame;
        speed = now;
        x = X();
    }
    scroll->StopMovement();
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
    driver.Step(10);
    EXPECT_FLOAT_EQ(X(), x);

    // Left alone, the inertia dies out by itself (under 1 unit per second it stops).
    Play(PointerScript().Press({250, 350}).MoveTo({240, 350}).MoveTo({200, 350}, 2).Release());
    driver.Step(600);
    EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTripsAndReportsChanges) {
    std::vector<float> reported;
    scroll->onValueChanged.AddLambda([&](Vector2 v) { reported.push_back(v.x); });
    // 400 units are hidden: position 0 is x 0, position 1 is x -400.
    const std::vector<std::pair<float, float>> cases = {{0, 0}, {0.25f, -100}, {1, -400}, {0.5f, -200}, {1.5f, -400}};
    for (const auto& [value, x] : cases) {
        scroll->SetHorizontalNormalizedPosition(value);
        EXPECT_NEAR(X(), x, 0.01f) << value;
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), std::min(value, 1.0f), 1e-4f) << value;
    }
    driver.Step();
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 1, 1e-4f);

    // Where a drag leaves it reads back as the same place.
    scroll->SetInertia(false);
    Play(PointerScript().Press({250, 350}).MoveTo({240, 350}).MoveTo({300, 350}, 2).Release());
    driver.Step();
    const float before = X();
    scroll->SetHorizontalNormalizedPosition(scroll->HorizontalNormalizedPosition());
    EXPECT_NEAR(X(), before, 0.01f);
}

TEST_F(ScrollRectTest, TheWheelScrollsAlongTheOnlyAxis) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(20);
    Play(PointerScript().Scroll({250, 350}, {0, -2}));
    EXPECT_NEAR(X(), -40, 0.01f);
    Play(PointerScript().Scroll({250, 350}, {0, 5}));
    EXPECT_NEAR(X(), 0, 0.01f) << "clamped at the edge";
}

}  // namespace
}  // namespace InputTests
