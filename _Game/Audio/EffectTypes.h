#pragma once
// The feedback moments of the game, each with a haptic (EffectVibrationList) and a sound (EffectAudioList).

#include <cstdint>
#include <string>

namespace Lexaline::Audio {

enum class EffectTypes : std::int32_t {
    ButtonClickTap = 0,
    ButtonClickRelease = 1,
    ButtonClickReleaseOut = 2,
    PieceGrab = 3,
    PieceRelease = 4,
    PlacePiece = 5,
    InvalidPlacePiece = 6,
    LevelEndWin = 7,
    LevelEndFail = 8,
    HintLetterReveal = 9,
    PurchaseComplete = 10,
    MainMenuLongPressOpen = 11,
};

constexpr int EffectTypeCount = 12;

// The enumerator's name ("PieceGrab"); a value outside the list reads as its number.
std::string EffectTypeName(EffectTypes effect);

}  // namespace Lexaline::Audio
