#pragma once
// The home screen's meta-progress strip: a bar with the share of the way from the most recently unlocked place to
// the next locked one, a text with the levels left (or the all-collected text) and a row of icons, all coloured after
// the most recently unlocked place (`colorPlaceIndex`), which is not necessarily the place chosen as the theme.
//
// Setup sets the bar at once, the text (MetaProgressRemainingText), then the look: for colour place 0 the first-place
// look (each icon's first-place sprite where one is given, the bar's background and fill without sprite and with the
// first-place material, border and shadow hidden), else the default sprites and materials as the template had them
// (captured the first time) with border and shadow shown; then the tone of the colour place on icons, text, fill and
// background.
//
// PlayEntryAnimation fades the strip's group from 0 to 1 and lets the bar grow and refill (ProgressBar's entry); an
// intro animation component on the strip, when there is one, is switched off until that fade starts (after a further
// real-time delay when one is given). The button's click is raised as OnClicked. Destruction ends the tweens and the
// click relay. Main thread.

#include <memory>
#include <vector>

#include "Engine/Graphics/Fwd.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/ProgressBar.h"

namespace Lexaline::MainMenu::UI {

class MetaProgressBar : public Engine::Component {
public:
    struct Fields {
        std::vector<Engine::Image*> iconImages;
        // Icons drawn as glyphs of the icon font (Engine/Graphics/Icons.h); toned like the icon images.
        std::vector<Engine::Text*> iconGlyphs;
        CommonComponents::ProgressBar* progressBar = nullptr;
        BetterComponents::MyText* remainingText = nullptr;
        BetterComponents::MyButton* button = nullptr;
        // Parallel to iconImages; a missing or empty entry keeps the default sprite.
        std::vector<Engine::SpritePtr> firstPlaceIconSprites;
        Engine::MaterialPtr firstPlaceBarMaterial;
        Engine::Image* progressBarBackgroundImage = nullptr;
        Engine::Image* progressBarFillImage = nullptr;
        Engine::Image* progressBarBorderImage = nullptr;
        Engine::Image* progressBarShadowImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> fillColors, iconColors, backgroundColors, textColors;
        // Switched off during the entry until the strip's fade starts; optional.
        Engine::Component* introAnimation = nullptr;
    };

    MetaProgressBar() = default;
    explicit MetaProgressBar(Fields fields) : _fields(std::move(fields)) {}

    Engine::Notification<> OnClicked;

    void Setup(float progress, int remainingLevels, bool isFirstCard, bool isCompleted, int colorPlaceIndex);
    void PlayEntryAnimation(float growInitialScaleX, float growDelay, float growDuration, Engine::Ease growEase,
                            float fillDelay, float fillDuration, Engine::Ease fillEase, float fadeDelay,
                            float fadeDuration, Engine::Ease fadeEase, float introAnimatorStartDelay);

    int ColorPlaceIndex() const { return _colorPlaceIndex; }
    bool FirstPlaceLook() const { return _colorPlaceIndex == 0; }
    const Fields& GetFields() const { return _fields; }
    // The strip's own fade group (added on first use).
    Engine::CanvasGroup* FadeGroup();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct DefaultLook {
        std::vector<Engine::SpritePtr> iconSprites;
        Engine::SpritePtr backgroundSprite, fillSprite;
        Engine::MaterialPtr backgroundMaterial, fillMaterial;
    };

    void RaiseClicked() { OnClicked.Invoke(); }
    void CaptureDefaults();
    void ApplyAssets();
    void ApplyTone();
    void EnableIntroAnimation();

    Fields _fields;
    int _colorPlaceIndex = 0;
    DefaultLook _defaults;
    bool _defaultsCaptured = false;
    Engine::Tween _introDelay, _fade;
    Engine::CanvasGroup* _group = nullptr;
};

}  // namespace Lexaline::MainMenu::UI
