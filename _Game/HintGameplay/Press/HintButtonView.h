#pragma once
// The visible side of the hint button: the icon, a badge with the hints left (widened by 4.5 per character beyond 2,
// at most 5 characters counted), the coin price shown instead when no hints are left (the icon then sits higher), a
// free label and a highlight on the hint tutorial's level, the entry slide and fade with the intro scale of icon and
// badge, and the fade-out when the level is won. It raises HintButtonClicked on a press; everything else a press
// does belongs to the hint controller.
//
// HintButton  the button and its states (tutorial mode freezes the badge; turning it off restores nothing).
// HintCoinPriceLabel  a price label beside the button.
// View  Hint::IView over both: follows the allowance and the coin balance from Initialize until FreezeAmountUpdates,
//       Disappear or Dismiss; the price is read once. Every optional part may be missing; its steps are skipped.
// Main thread.

#include <string>

#include "Engine/Graphics/Image.h"
#include "Engine/Graphics/Text.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/AnimationConstants/Interfaces.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/GameplayContracts/CoinContracts/ICoinData.h"
#include "_Game/GameplayContracts/EconomyContracts/IHintCoinPriceProvider.h"
#include "_Game/GameplayContracts/HintContracts/IHintData.h"
#include "_Game/HintGameplay/Press/HintView.h"

namespace Lexaline::Gameplay::Hint {

class HintButton : public BetterComponents::MyButton {
public:
    static constexpr float BADGE_WIDTH_PER_CHARACTER = 4.5f;
    static constexpr int BADGE_MAX_COUNTED_CHARACTERS = 5;

    struct Parts {
        Engine::Graphic* buttonImage = nullptr;  // the icon (the light bulb)
        Engine::Image* bgImage = nullptr;
        Engine::Graphic* rewardedVideoIconImage = nullptr;
        Engine::Image* hintIndicatorImage = nullptr;  // the badge
        Engine::Image* hintCountBorderImage = nullptr;
        Engine::GameObject* highlightButtonObject = nullptr;
        Engine::GameObject* hintCounterContainer = nullptr;  // the badge group
        Engine::Text* hintCountText = nullptr;
        Engine::Graphic* coinIconImage = nullptr;
        Engine::Text* coinPriceText = nullptr;
        Engine::GameObject* freeLabel = nullptr;
        float iconYOffsetWhenPriceVisible = 14;
        Art::PlaceIndexColorDict backgroundColors, iconColors, hintCountBadgeColors, hintCountBorderColors;
    };

    explicit HintButton(Engine::Button* engineButton = nullptr) : MyButton(engineButton) {}
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    void SetHintCount(int hintCount);
    void SetCoinPrice(int price);
    void SetCoinPriceVisible(bool visible);
    void SetFreeLabelVisible(bool visible);
    void SetTutorialMode(bool isTutorial);
    void SetHighlightActive(bool active);
    void FadeHighlight(bool visible, float duration);
    void ToggleButton(bool toggle) { SetButtonEnabled(toggle); }
    void HideIntroContent();
    void PlayIntroContentReveal(const AnimationConstants::GameplaySideButtonsEntryAnimationConstants& constants);
    Engine::Vector3 IconWorldPosition() const;
    void ApplyMeta();

    float InitialBadgeWidth() const { return _initialHintIndicatorWidth; }
    float InitialIconY() const { return _initialIconY; }
    bool IsTutorialMode() const { return _isTutorialMode; }
    bool IsHighlightActive() const { return _isHighlightActive; }
    bool IsFreeLabelVisible() const { return _freeLabelVisible; }

protected:
    void OnDestroy() override;

private:
    void UpdateIconPosition();
    Engine::CanvasGroup* Group(Engine::GameObject* object);

    Parts _parts;
    float _initialHintIndicatorWidth = 0;
    float _initialIconY = 0;
    int _coinPrice = 0;
    bool _isHighlightActive = false, _isTutorialMode = false, _freeLabelVisible = false;
    Engine::Vector3 _hintCounterInitialScale{1, 1, 1};
    Engine::Tween _iconFade, _rewardedFade, _highlightFade;
    Engine::Sequence _introSequence;
    Engine::Notification<>::Listener _placeChanged;
};

class HintCoinPriceLabel : public Engine::Component {
public:
    void SetParts(Engine::Text* priceText, Art::PlaceIndexColorDict colors);
    void SetPrice(int price);
    void Show();
    void Hide();
    void ApplyMeta();

protected:
    void OnDestroy() override;

private:
    Engine::Text* _priceText = nullptr;
    Art::PlaceIndexColorDict _priceTextColors;
    Engine::Notification<>::Listener _placeChanged;
};

class View : public Engine::Component,
             public IView,
             public Kovrin::Quillon::ServiceLocator::IInitializable,
             public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr int ENTRY_TWEEN_COUNT = 2;
    static constexpr float TUTORIAL_MODE_RAISE = 7.25f;

    struct Services {
        GameplayContracts::Hint::IHintData* hintData = nullptr;
        GameplayContracts::Coin::ICoinData* coins = nullptr;
        GameplayContracts::Economy::IHintCoinPriceProvider* price = nullptr;
        const AnimationConstants::IGameplayUIDisappearAnimation* disappear = nullptr;
    };

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_services.hintData);
        in(_services.coins);
        in(_services.price);
        AnimationConstants::IGameplayUIDisappearAnimation* disappear = nullptr;
        in.Optional(disappear);
        _services.disappear = disappear;
    }
    void SetServices(Services services) { _services = services; }
    void SetParts(HintButton* button, HintCoinPriceLabel* label, Engine::CanvasGroup* group) {
        _hintButton = button;
        _hintCoinPriceLabel = label;
        _group = group;
    }
    HintButton* Button() const { return _hintButton; }

    void Initialize() override;
    void Dismiss() override;

    Engine::Notification<>& HintButtonClicked() override { return _hintButtonClicked; }
    void SetHintCount() override;
    void SetTutorialMode(bool isTutorial) override;
    void ToggleHintButton(bool toggle) override;
    void SetHighlightActive(bool active) override;
    void FadeHighlight(bool visible, float duration) override;
    void FreezeAmountUpdates() override;
    void Disappear() override;
    void PlayEntryAnimation(const AnimationConstants::GameplaySideButtonsEntryAnimationConstants& constants) override;
    Engine::Vector3 GetHintIconWorldPosition() const override;
    Engine::GameObject* TrailParent() const override { return GetGameObject(); }

    // The procedural hint view: a round button with icon, badge, price and free label, bottom right of its parent.
    static Engine::TemplatePtr CreateTemplate();

protected:
    void OnDestroy() override;

private:
    void Follow(bool follow);

    Services _services;
    HintButton* _hintButton = nullptr;
    HintCoinPriceLabel* _hintCoinPriceLabel = nullptr;
    Engine::CanvasGroup* _group = nullptr;
    Engine::Notification<> _hintButtonClicked;
    Engine::Notification<>::Listener _clickListener;
    bool _following = false;
    Engine::Callback<void()> _hintChanged, _coinChanged;
    Engine::Tween _disappear, _entryMove, _entryFade, _introDelay;
    int _entryTweensLeft = 0;
};

}  // namespace Lexaline::Gameplay::Hint
