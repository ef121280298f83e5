// The members of the animation-constants classes that do more than return a stored value: the clamped window count
// of the daily gift, the QA setters, and the named default constants of the place-card border. Everything else of
// these classes is generated (GeneratedAssets.cpp).

#include "_Game/AnimationConstants/DailyGiftAnimationConstants.h"
#include "_Game/AnimationConstants/MainMenuMetaTransitionAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPlaceCardBorderAnimationConstants.h"
#include "_Game/AnimationConstants/MetaPopupAnimationConstants.h"

namespace Lexaline::AnimationConstants {

// A window shows at least one row: any stored count below 2 reads 1.
int DailyGiftAnimationConstants::WindowVisibleCount() const {
    // The limit is applied on reading, so the field keeps the raw number: -3, 0 and 1 all read as
    // 1, while 2 and above pass unchanged. Code that uses the field directly bypasses this
    // minimum.
    return _windowVisibleCount < 2 ? 1 : _windowVisibleCount;
}

// The setters in this file store the value as given, with no range check. They change only the
// object in memory, so a newly loaded set starts again from its defaults and stored data.
void MainMenuMetaTransitionAnimationConstants::SetHoldDuration(float value) { _holdDuration = value; }
void MainMenuMetaTransitionAnimationConstants::SetReverseZoomDuration(float value) { _reverseZoomDuration = value; }

// Since the contexts share one instance, a change here reaches every later read through it; code
// that copied the float earlier keeps the old number.
void MetaPopupAnimationConstants::SetParallaxMaxOffset(float value) { _parallaxMaxOffset = value; }
void MetaPopupAnimationConstants::SetParallaxSmoothSpeed(float value) { _parallaxSmoothSpeed = value; }
void MetaPopupAnimationConstants::SetParallaxScale(float value) { _parallaxScale = value; }
void MetaPopupAnimationConstants::SetSnapDuration(float value) { _snapDuration = value; }
void MetaPopupAnimationConstants::SetAutoSwipeSnapDuration(float value) { _autoSwipeSnapDuration = value; }
void MetaPopupAnimationConstants::SetDragThreshold(float value) { _dragThreshold = value; }
void MetaPopupAnimationConstants::SetSnapBias(float value) { _snapBias = value; }
void MetaPopupAnimationConstants::SetCardGlowFlareDuration(float value) { _cardGlowFlareDuration = value; }
void MetaPopupAnimationConstants::SetSelectScaleDuration(float value) { _selectScaleDuration = value; }
void MetaPopupAnimationConstants::SetSelectFadeDuration(float value) { _selectFadeDuration = value; }
void MetaPopupAnimationConstants::SetSelectHoldDuration(float value) { _selectHoldDuration = value; }
void MetaPopupAnimationConstants::SetUnlockInitialDelay(float value) { _unlockInitialDelay = value; }
void MetaPopupAnimationConstants::SetUnlockScrollEndDelay(float value) { _unlockScrollEndDelay = value; }
// Each unlock duration and delay is set on its own, and no setter adjusts another to keep a total
// length.
void MetaPopupAnimationConstants::SetUnlockPreviousCardsFadeDuration(float value) {
    _unlockPreviousCardsFadeDuration = value;
}
void MetaPopupAnimationConstants::SetUnlockPauseBeforeFlip(float value) { _unlockPauseBeforeFlip = value; }
void MetaPopupAnimationConstants::SetUnlockFlipHalfDuration(float value) { _unlockFlipHalfDuration = value; }
void MetaPopupAnimationConstants::SetUnlockPauseAfterFlip(float value) { _unlockPauseAfterFlip = value; }

// These are defined with literals, so they are initialised before any constructor of a global
// object runs and can be read during static start-up. Being const, they cannot be changed by
// stored asset data or a setter; a new value needs a rebuild.
const float MetaPlaceCardBorderAnimationConstants::DEFAULT_CORNER_RADIUS = 0.105f;
const float MetaPlaceCardBorderAnimationConstants::DEFAULT_BORDER_WIDTH = 0.035f;
const float MetaPlaceCardBorderAnimationConstants::DEFAULT_BORDER_INSET = 0.018f;
const float MetaPlaceCardBorderAnimationConstants::DEFAULT_GLOW_SOFTNESS = 0.018f;
const float MetaPlaceCardBorderAnimationConstants::DEFAULT_CYCLE_DURATION = 2.4f;
const float MetaPlaceCardBorderAnimationConstants::DEFAULT_BASE_ALPHA = 1.0f;

}  // namespace Lexaline::AnimationConstants
