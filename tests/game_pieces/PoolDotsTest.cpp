// The pool's piece template draws its dots in every palette a meta place can carry, not only in the first one.

#include "Engine/Graphics/Image.h"
#include "_Game/Core/LocalizationController.h"  // brings the localisation tables
#include "_Game/GameplayContracts/GameplayInputLock.h"
#include "_Game/Gameplay/Piece/Piece.h"
#include "_Game/Gameplay/PieceController/PiecePool.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "tests/game_pieces/PiecesFixture.h"

namespace PiecesTest {
namespace {

using Lexaline::Gameplay::Piece;
using Lexaline::MetaContracts::DotVariant;
using Lexaline::MetaContracts::MetaPlaceData;

// Takes a piece from the pool's template, gives it a text with one blank and checks that the
// resulting dot has a sprite in each palette. The same dot image is kept throughout, so the test
// covers a live dot that switches palettes, not one created anew. The piece is destroyed before
// the static place data is reset.
class PoolDotsTest : public PiecesFixture {
protected:
    ~PoolDotsTest() override {
        if (Engine::GameObject* object = made.Get()) Engine::Object::DestroyImmediate(object);
        MetaPlaceData::ResetForTesting();
    }
    Engine::WeakHandle<Engine::GameObject> made;
};

TEST_F(PoolDotsTest, EveryPaletteHasADotPicture) {
    Engine::GameObject* object = Lexaline::Gameplay::PieceController::PiecePool::PieceTemplate()->Instantiate();
    made = Engine::WeakHandle<Engine::GameObject>(object);
    Piece* piece = object->GetComponent<Piece>();
    ASSERT_NE(piece, nullptr);
    piece->Set(0, "A.B", 100, 60, nullptr, nullptr, nullptr);
    ASSERT_EQ(piece->Dots().size(), 1u);
    Engine::Image* dot = piece->Dots()[0]->GetGameObject()->GetComponent<Engine::Image>();
    ASSERT_NE(dot, nullptr);
    // The bound is inclusive and taken from PurpleWhite, so a variant added after it in the enum
    // would not be covered.
    for (int palette = 0; palette <= static_cast<int>(DotVariant::PurpleWhite); ++palette) {
        SCOPED_TRACE(palette);
        // The index is written before the event is raised, because listeners pick up the new
        // palette when they are notified.
        MetaPlaceData::CurrentPaletteIndex = palette;
        MetaPlaceData::OnPlaceChanged.Invoke();
        EXPECT_NE(dot->GetSprite(), nullptr);
    }
}

}  // namespace
}  // namespace PiecesTest
