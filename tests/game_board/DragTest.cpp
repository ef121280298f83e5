// Dragging a piece: the drag arithmetic, the press / jump / release of a real piece through its drag handler, a press
// that is ignored to the end of its touch, a full drag through the dragging layer under a differently scaled parent
// (the piece stays where it was on screen), and the layer's unsupported members.

#include "Engine/EventSystem/EventData.h"
#include "Engine/Ui/Camera.h"
#include "_Game/Audio/EffectTypes.h"
#include "_Game/Common/DeviceScreenController.h"
#include "_Game/Gameplay/DraggingPieces/DraggingPieces.h"
#include "_Game/Gameplay/Piece/GameplayEffects.h"
#include "_Game/Gameplay/Piece/PieceDragMath.h"
#include "tests/game_board/BoardFixture.h"

namespace BoardTest {
namespace {

using Lexaline::Audio::EffectTypes;
using Lexaline::Gameplay::GameplayEffects;
using Lexaline::Gameplay::PieceDragMath;
using Lexaline::Gameplay::PieceDragOffsetValues;
namespace Dragging = Lexaline::Gameplay::DraggingPieces;

TEST(PieceDragMathTest, OffsetProgressTouchHeightAndJump) {
    const struct {
        Engine::Vector2 finger;
        float decay;
        Engine::Vector2 offset;
        float progress;
    } cases[] = {
        {{100, 300}, 100, {60, 120}, 1},
        {{20, 150}, 100, {-20, 0}, 0},  // 100 pixels below the press point: the whole decay distance
        {{20, 150}, 0, {-20, 0}, 1},    // no decay distance: always 1
        {{60, 225}, 100, {0, 0}, 0.75f},  // risen less than the jump amount: no lead; 25 below the press
    };
    for (const auto& c : cases) {
        const auto result = PieceDragMath::CalculateDragOffset(c.finger, {60, 200}, 250, 0.5f, 1.5f, 2, 40, c.decay, 1);
        EXPECT_EQ(result.PositionOffset, c.offset) << c.finger.x << "," << c.finger.y;
        EXPECT_FLOAT_EQ(result.JumpProgress, c.progress) << c.finger.x << "," << c.finger.y;
    }
    // Half a canvas scale: 100 pixels below are 50 canvas units of a 100-unit decay.
    EXPECT_FLOAT_EQ(PieceDragMath::CalculateDragOffset({20, 150}, {60, 200}, 250, 0, 0, 0, 0, 100, 0.5f).JumpProgress,
                    0.5f);
    const Engine::Rect rect{-50, -50, 100, 100};
    EXPECT_FLOAT_EQ(PieceDragMath::CalculateTouchDistanceFromBottom({0, -20}, rect), 30);
    EXPECT_FLOAT_EQ(PieceDragMath::CalculateTouchDistanceFromBottom({0, -80}, rect), 0);
    EXPECT_FLOAT_EQ(PieceDragMath::CalculateTouchDistanceFromBottom({0, 90}, rect), 100);
    EXPECT_FLOAT_EQ(PieceDragMath::CalculateJumpAmount(20, 30, 1), 50);
    EXPECT_FLOAT_EQ(PieceDragMath::CalculateJumpAmount(20, 30, 0.5f), 25);
    EXPECT_FLOAT_EQ(PieceDragMath::CalculateJumpAmount(20, -5, 2), 20);
}

class DragTest : public BoardFixture {
protected:
    DragTest() {
        GameplayEffects::Observer() = [this](EffectTypes effect) { effects.push_back(effect); };
        Lexaline::Gameplay::Piece::EnableHintFeedback();
    }
    ~DragTest() override { GameplayEffects::Observer() = nullptr; }

    // A pointer event at a screen point of the overlay canvas (screen = world).
    static Engine::PointerEventData At(Engine::Vector2 screen) {
        Engine::PointerEventData data;
        data.position = screen;
        return data;
    }
    // The screen point (overlay canvas) of a point given in the piece's own rectangle.
    static Engine::Vector2 ScreenOf(Piece* piece, Engine::Vector2 local) {
        const Engine::Vector3 world = piece->GetGameObject()->TransformPoint({local.x, local.y, 0});
        return {world.x, world.y};
    }

    std::vector<EffectTypes> effects;
};

TEST_F(DragTest, PressJumpsByAmountPlusTouchHeightAndReleaseSettles) {
    PieceDragOffsetValues::DeckJumpAmount = 20;
    PieceDragOffsetValues::BoardJumpAmount = 70;
    PieceDragOffsetValues::JumpDuration = 0;
    Piece* piece = MakePiece(4);
    piece->RectTransform()->SetSizeDelta({100, 100});
    piece->SetDeckPlacedIndex(2);
    piece->SetDeckScale();
    piece->RectTransform()->SetAnchoredPosition({300, 400});
    // 30 units above the bottom edge of a 100-unit piece (pivot in the middle).
    Engine::PointerEventData down = At(ScreenOf(piece, {0, -20}));
    piece->DragHandler()->OnPointerDown(down);
    EXPECT_NEAR(piece->JumpVisualRoot()->AnchoredPosition().y, 50, 1e-3);
    EXPECT_NEAR(piece->JumpAmountAt(0.5f), 25, 1e-3);
    EXPECT_EQ(effects, (std::vector<EffectTypes>{EffectTypes::PieceGrab}));
    driver.Step(12);
    EXPECT_NEAR(piece->RectTransform()->LocalScale().x, Lexaline::Common::DeviceScreenController::GetBoardScaleFactor(),
                1e-4) << "the press scale takes it to board scale";

    Engine::PointerEventData up = At(down.position);
    piece->DragHandler()->OnPointerUp(up);  // a tap: released in the deck
    EXPECT_FLOAT_EQ(piece->JumpVisualRoot()->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(piece->JumpAmountAt(1), 20) << "the touch height is forgotten";
    EXPECT_EQ(effects, (std::vector<EffectTypes>{EffectTypes::PieceGrab, EffectTypes::PieceRelease}));
    EXPECT_FLOAT_EQ(piece->RectTransform()->LocalScale().x, 60.0f / 76.0f) << "back to deck scale at once";
    driver.Step(12);
    EXPECT_FLOAT_EQ(piece->RectTransform()->LocalScale().x, 60.0f / 76.0f);

    // On the board the board amount is used; a started jump tweens over the jump duration.
    PieceDragOffsetValues::JumpDuration = 0.1f;
    piece->SetPositionState(PositionState::PlacedOnBoard);
    piece->SetBoardPlacedIndex(4);
    piece->DragHandler()->OnPointerDown(down);
    EXPECT_FLOAT_EQ(piece->JumpVisualRoot()->AnchoredPosition().y, 0);
    driver.Step(10);
    EXPECT_NEAR(piece->JumpVisualRoot()->AnchoredPosition().y, 100, 1e-3);
}

TEST_F(DragTest, APressOnAnInitiallyPlacedPieceIsIgnoredToTheEndOfTheTouch) {
    PieceDragOffsetValues::DeckJumpAmount = PieceDragOffsetValues::BoardJumpAmount = 40;
    Piece* piece = MakePiece(0, PositionState::InitiallyPlacedOnBoard);
    piece->SetBoardPlacedIndex(0);
    int begins = 0;
    piece->Set(0, "ABCDEFGHI", 76, 60, [&](IPiece*) { ++begins; }, nullptr, nullptr);
    Engine::PointerEventData data = At(ScreenOf(piece, {0, 0}));
    piece->DragHandler()->OnPointerDown(data);
    EXPECT_TRUE(piece->DragHandler()->IsIgnoringGesture());
    piece->DragHandler()->OnBeginDrag(data);
    piece->DragHandler()->OnDrag(data);
    piece->DragHandler()->OnEndDrag(data);
    EXPECT_EQ(begins, 0);
    EXPECT_FALSE(piece->DragHandler()->IsDragging());
    EXPECT_FLOAT_EQ(piece->JumpVisualRoot()->AnchoredPosition().y, 0);
    piece->DragHandler()->OnPointerUp(data);
    EXPECT_FALSE(piece->DragHandler()->IsIgnoringGesture()) << "the ignore lasts to the touch's pointer-up";
    EXPECT_TRUE(effects.empty());

    // A dimmed piece reacts to nothing.
    Piece* dimmed = MakePiece(1);
    dimmed->SetTutorialDimmedFlagOnly(true);
    dimmed->OnPressed();
    dimmed->OnReleased();
    EXPECT_TRUE(effects.empty());
}

// A layer and a source parent at different scales: the lifted piece keeps its screen place, follows the finger with
// the damped lead, and the lock taken mid-drag ends the drag at once (once).
TEST_F(DragTest, DragThroughTheLayerKeepsTheScreenPlaceAndFollowsTheFinger) {
    PieceDragOffsetValues::XOffsetMultiplierLeft = 0.35f;
    PieceDragOffsetValues::XOffsetMultiplierRight = 0.25f;
    PieceDragOffsetValues::YOffsetMultiplier = 0.5f;
    PieceDragOffsetValues::DeckJumpAmount = PieceDragOffsetValues::BoardJumpAmount = 40;
    PieceDragOffsetValues::DirectionChangeThreshold = 15;
    PieceDragOffsetValues::JumpDecayDistance = 200;

    Engine::RectTransform* deck = Engine::RectTransform::Create("Deck", Engine::RectTransform::Of(canvas));
    deck->SetLocalScale(0.5f);
    deck->SetAnchoredPosition({120, -300});
    Engine::GameObject* layerObject = Dragging::View::CreateTemplate()->Instantiate(canvas);
    auto* layerView = layerObject->GetComponent<Dragging::View>();
    layerObject->GetComponent<Engine::RectTransform>()->SetLocalScale(1.25f);

    Piece* piece = MakePiece(6);
    piece->GetGameObject()->SetParent(deck->GetGameObject(), false);
    piece->RectTransform()->SetAnchoredPosition({40, 10});
    piece->SetDeckPlacedIndex(1);
    std::vector<Engine::Vector2> drags;
    int ends = 0;
    piece->Set(
        6, "ABCDEFGHI", 76, 60, [&](IPiece* p) { layerView->TakeDraggedPiece(p); },
        [&](IPiece*, Engine::Vector2 at) { drags.push_back(at); }, [&](IPiece*, Engine::Vector2) { ++ends; });
    const Engine::Vector3 before = piece->GetGameObject()->WorldPosition();
    const Engine::Vector2 press = ScreenOf(piece, {5, 5});
    Engine::PointerEventData data = At(press);
    piece->DragHandler()->OnPointerDown(data);
    piece->DragHandler()->OnBeginDrag(data);
    EXPECT_EQ(piece->GetGameObject()->Parent(), layerObject);
    const Engine::Vector3 after = piece->GetGameObject()->WorldPosition();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_EQ(layerView->CurrentlyDraggingPiece(), piece);

    // 100 pixels right and 100 up: the piece follows the finger plus (25, 30) / 3 (in the layer's units, 1/1.25).
    const Engine::Vector2 startAnchored = piece->RectTransform()->AnchoredPosition();
    data.position = {press.x + 100, press.y + 100};
    piece->DragHandler()->OnDrag(data);
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_NEAR(drags[0].x, startAnchored.x + 100 / 1.25f + 25.0f / 3, 1e-3);
    EXPECT_NEAR(drags[0].y, startAnchored.y + 100 / 1.25f + 30.0f / 3, 1e-3);

    const int owner = 0;
    lock.Acquire(&owner);
    EXPECT_EQ(ends, 1) << "the lock ends the drag at once";
    piece->DragHandler()->OnEndDrag(data);
    EXPECT_EQ(ends, 1) << "the touch's own end-drag reports nothing more";
    EXPECT_FALSE(piece->DragHandler()->Enabled());
    lock.Release(&owner);
    EXPECT_TRUE(piece->DragHandler()->Enabled());
}

// A drag's start writes its line as a debug entry, made only while those are on: a release run writes nothing per
// drag.
TEST_F(DragTest, ADragStartWritesItsLineOnlyAsADebugEntry) {
    Piece* piece = MakePiece(5);
    piece->SetDeckPlacedIndex(0);
    for (const bool debug : {false, true}) {
        Engine::LogCapture log;
        Engine::DebugLogScope scope(debug);
        Engine::PointerEventData data = At(ScreenOf(piece, {0, 0}));
        piece->DragHandler()->OnPointerDown(data);
        piece->DragHandler()->OnBeginDrag(data);
        data.position.y += 40;
        piece->DragHandler()->OnDrag(data);
        piece->DragHandler()->OnEndDrag(data);
        piece->DragHandler()->OnPointerUp(data);
        if (debug) {
            EXPECT_EQ(log.Texts(Engine::LogType::Debug), std::vector<std::string>{"Piece Solution Index 5"});
            EXPECT_EQ(log.Entries().size(), 1u);
        } else {
            EXPECT_TRUE(log.Entries().empty()) << log.AllTexts().front();
        }
    }
}

TEST_F(DragTest, TheLayerMarksDraggingAndRefusesHolderQueries) {
    Dragging::ViewController controller;
    Piece* piece = MakePiece(2);
    controller.OnDragBegin(piece);
    EXPECT_EQ(piece->GetPositionState(), PositionState::Dragging);
    EXPECT_THROW((void)controller.EmptyCellCount(), Engine::NotImplementedException);
    EXPECT_THROW((void)controller.AnyCellHighlighted(), Engine::NotImplementedException);
    EXPECT_THROW((void)controller.SelectedCellIndex(), Engine::NotImplementedException);
    EXPECT_THROW((void)controller.SelectedPiece(), Engine::NotImplementedException);
    EXPECT_THROW(controller.CancelDrag(piece), Engine::NotImplementedException);
    EXPECT_THROW(controller.SnapPiece(piece, 0), Engine::NotImplementedException);
    EXPECT_THROW((void)controller.GetCellWorldPosition(0), Engine::NotImplementedException);
}

}  // namespace
}  // namespace BoardTest
