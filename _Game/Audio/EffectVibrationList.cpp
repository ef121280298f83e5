/*
 * Looks an effect up in a constant table, built on the first call, and returns a copy of its
 * values.
 */
#include "_Game/Audio/EffectVibrationList.h"

#include <map>

namespace Lexaline::Audio {

EffectVibrationList::Values EffectVibrationList::GetVibrationValues(EffectTypes effect) {
    static const std::map<EffectTypes, Values> table{
        {EffectTypes::ButtonClickTap, {0.3f, 0.5f, 0.02f}},
        {EffectTypes::ButtonClickRelease, {0.4f, 0.5f, 0.02f}},
        {EffectTypes::PieceGrab, {0.5f, 0.6f, 0.03f}},
        {EffectTypes::PlacePiece, {0.6f, 0.7f, 0.04f}},
        {EffectTypes::InvalidPlacePiece, {0.8f, 0.4f, 0.08f}},
        {EffectTypes::HintLetterReveal, {0.45f, 0.6f, 0.025f}},
        {EffectTypes::MainMenuLongPressOpen, {1.0f, 1.0f, 0.02f}},
    };
    auto it = table.find(effect);
    // Five of the twelve effects have no row; PieceRelease, for instance, ends here with an
    // amplitude of 0, which PlayHapticEffect skips.
    return it == table.end() ? Values{} : it->second;
}

}  // namespace Lexaline::Audio
