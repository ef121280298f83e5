/*
 * Hands out pieces ready for play and builds the template they are made from. CreatePiece takes a
 * piece from the pool and gives it its letters, sizes and callbacks in one go. PieceTemplate wraps
 * a builder that creates the piece with the shared dot pictures, styles its letter labels and then
 * sets its colours.
 */
#include "_Game/Gameplay/PieceController/PiecePool.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Text.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Themes/PlaceThemes.h"

namespace Lexaline::Gameplay::PieceController {

namespace {

const Engine::TypeRegistrar<PiecePool> piecePoolType{"Lexaline.Gameplay.PieceController.PiecePool", "Lexaline"};

// A letter's largest size; in a smaller cell (a large board, a small screen) it shrinks to fit the cell whole, down
// to the smallest.
constexpr int LetterFontSize = 22;
constexpr int LetterMinFontSize = 6;

// One dot picture for every palette: the shipped dot colour of the light theme (a grey disc without one).
std::shared_ptr<const DotVariantConfig> Dots() {
    // Built on the first call and shared from then on, so the dot colour is fixed at that moment
    // and a later change of the colour table has no effect.
    static const std::shared_ptr<const DotVariantConfig> dots = [] {
        auto config = std::make_shared<DotVariantConfig>();
        const Art::ViewTypeColorDict& colors = Art::ArtData::Shipped().DotColors();
        const Engine::Color color = colors.ContainsKey(Art::ViewType::Light) ? colors[Art::ViewType::Light]
                                                                             : Engine::Color{0.6f, 0.65f, 0.75f, 1};
        const Engine::SpritePtr sprite = Art::ArtData::DotSprite(color);
        // Counts from 0 up to and including PurpleWhite, so it relies on the variants being
        // numbered without gaps and on PurpleWhite being the last; a variant added after it would
        // get no entry.
        for (int v = 0; v <= static_cast<int>(MetaContracts::DotVariant::PurpleWhite); ++v) {
            config->_variants.push_back({static_cast<MetaContracts::DotVariant>(v), sprite});
        }
        return config;
    }();
    return dots;
}

}  // namespace

GameplayContracts::IPiece* PiecePool::CreatePiece(Engine::GameObject* parentTransform, int solutionIndex,
                                                  const std::string& pieceData, float boardPieceSize,
                                                  float deckPieceSize, GameplayContracts::IPiece::PieceCallback onDragBegin,
                                                  GameplayContracts::IPiece::PieceMoveCallback onDrag,
                                                  GameplayContracts::IPiece::PieceMoveCallback onEndDrag,
                                                  Piece::ShowInfoMessage onShowInfoMessage) {
    Piece* piece = Spawn(parentTransform);
    // Nothing has been set up at this point, so the caller has to cope with null; the controller
    // leaves such a piece out of its list.
    if (!piece) return nullptr;
    // Set before the letters and callbacks, so that messages have somewhere to go as soon as Set
    // starts working.
    piece->SetShowInfoMessage(std::move(onShowInfoMessage));
    piece->Set(solutionIndex, pieceData, boardPieceSize, deckPieceSize, std::move(onDragBegin), std::move(onDrag),
               std::move(onEndDrag));
    return piece;
}

Engine::TemplatePtr PiecePool::PieceTemplate() {
    return Engine::MakeTemplate("Piece", [](Engine::GameObject* parent) {
        Piece* piece = Piece::CreateTemplate(parent, Dots());
        for (const PieceRow& row : piece->Rows()) {
            for (int i = 0; i < row.LettersCount(); ++i) {
                if (Engine::Text* label = row.Label(i)->Label()) {
                    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
                    label->SetFontSize(LetterFontSize);
                    // Best fit chooses a size between this minimum and the regular size, so a long
                    // cell row on a small screen shrinks its letters instead of cutting them.
                    label->SetBestFit(true, LetterMinFontSize);
                    label->SetFontStyle(Engine::FontStyle::Bold);
                    // Letters do not catch the pointer, so a touch on a letter goes to what lies
                    // beneath it.
                    label->SetRaycastTarget(false);
                }
            }
        }
        Piece::Looks looks;
        looks.letterTextColors = Themes::Same(Engine::Color{0.13f, 0.16f, 0.24f, 1});
        looks.staticPieceColors = Themes::Same(Engine::Color{0.80f, 0.86f, 0.97f, 1});
        // The hint and shadow colours are entered theme by theme, and just these two themes get
        // them; a further theme needs its own entries here.
        for (Art::ViewType theme : {Art::ViewType::Light, Art::ViewType::Warm}) {
            looks.hintCorrectColorDict.Set(theme, Engine::Color{0.15f, 0.65f, 0.3f, 1});
            looks.hintWrongColorDict.Set(theme, Engine::Color{0.85f, 0.2f, 0.2f, 1});
            looks.shadowedColorDict.Set(theme, Engine::Color{0.75f, 0.75f, 0.8f, 1});
        }
        piece->SetLooks(std::move(looks));
        return piece->GetGameObject();
    });
}

}  // namespace Lexaline::Gameplay::PieceController
