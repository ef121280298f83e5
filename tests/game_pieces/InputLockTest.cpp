// The gameplay input lock's hold counting and its two events, and the in-animation layer's re-parenting and sorting.

#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/GameplayContracts/GameplayInputLock.h"
#include "_Game/Gameplay/InAnimationPieces/InAnimationPieces.h"
#include "tests/game_pieces/PiecesFixture.h"

namespace PiecesTest {
namespace {

using Lexaline::Gameplay::InputLock::GameplayInputLock;

// Runs a gameplay lock through scripted acquire and release sequences, then checks how an
// animation layer adopts pieces and sorts them. Each row gets a fresh lock with a listener that is
// attached before the first step. The locked state is compared after every step and the whole
// event list at the end of the row, so a surplus event fails just as a missing one does. The layer
// test is independent of the lock and reads its results back from the piece objects and the
// canvas.
TEST(GameplayInputLockTest, Sequences) {
    // Owners are told apart by address, not by value: three separate variables give three distinct
    // pointers although all hold 0.
    const int a = 0, b = 0, c = 0;
    const void* A = &a;
    const void* B = &b;
    const void* C = &c;
    struct Step {
        enum { Acquire, Release } op;
        const void* owner;
        bool lockedAfter;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<bool> events;
    } rows[] = {
        {"A, A, R(A), R(A)",
         {{Step::Acquire, A, true}, {Step::Acquire, A, true}, {Step::Release, A, true}, {Step::Release, A, false}},
         {true, false}},
        {"A, B, R(A), R(B)",
         {{Step::Acquire, A, true}, {Step::Acquire, B, true}, {Step::Release, A, true}, {Step::Release, B, false}},
         {true, false}},
        {"R(C) and R(none) on a free lock", {{Step::Release, C, false}, {Step::Release, nullptr, false}}, {}},
        {"R(C) while A holds", {{Step::Acquire, A, true}, {Step::Release, C, true}}, {true}},
        {"acquire with no owner", {{Step::Acquire, nullptr, false}}, {}},
        {"R(A) twice after one hold", {{Step::Acquire, A, true}, {Step::Release, A, false}, {Step::Release, A, false}},
         {true, false}},
    };
    for (const auto& row : rows) {
        GameplayInputLock lock;
        std::vector<bool> events;
        lock.LockStateChanged().AddLambda([&events](bool locked) { events.push_back(locked); });
        for (const Step& step : row.steps) {
            if (step.op == Step::Acquire) {
                lock.Acquire(step.owner);
            } else {
                lock.Release(step.owner);
            }
            // For "A, A, R(A), R(A)" the holds go 1, 2, 1, 0, so the lock is still held after the
            // third step, and only the first and last steps raise an event.
            EXPECT_EQ(lock.IsLocked(), step.lockedAfter) << row.name;
        }
        EXPECT_EQ(events, row.events) << row.name;
    }
}

class InAnimationLayerTest : public PiecesFixture {};

TEST_F(InAnimationLayerTest, AttachKeepsWorldPositionAndTheLastSortingWins) {
    using Lexaline::Gameplay::InAnimationPieces::View;
    Engine::GameObject* layerObject = Engine::GameObject::Create("Layer");
    // The layer stands away from the origin on purpose: a re-parenting that kept local coordinates
    // would move the first piece from (1, 2, 0) to (5, 7, 0).
    layerObject->SetWorldPosition({4, 5, 0});
    auto* canvas = layerObject->AddComponent<Engine::Canvas>();
    auto* layer = layerObject->AddComponent<View>();
    layer->SetCanvas(canvas);
    canvas->SetSortingLayerName("Default");

    FakePiece* first = MakePiece({1, 2, 0});
    FakePiece* second = MakePiece({-3, 1, 0});
    layer->SetSorting("", 7);
    layer->AttachPiece(first);
    layer->SetSorting("", 9);
    layer->AttachPiece(second);

    EXPECT_EQ(first->GetGameObject()->Parent(), layerObject);
    EXPECT_EQ(first->GetGameObject()->WorldPosition(), (Engine::Vector3{1, 2, 0}));
    EXPECT_EQ(second->GetGameObject()->WorldPosition(), (Engine::Vector3{-3, 1, 0}));
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 9) << "one sorting for the whole layer";
    EXPECT_EQ(canvas->SortingLayerName(), "Default") << "an empty name keeps the layer";
}

}  // namespace
}  // namespace PiecesTest
