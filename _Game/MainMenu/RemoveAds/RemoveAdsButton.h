#pragma once
// The remove-ads side button of the home screen: a game button (MyButton over an engine button) that is also one of
// the side buttons (IHomeSideButton). A click raises OnClicked. It is themed from the current meta place when it
// wakes and at every place change until it is destroyed: the background and both icon parts take their colours (the
// icon parts keep alpha 0 while the intro icons are hidden), and at the places in DimmedBorderPlaces the border's
// alpha becomes DimmedBorderAlpha with its colour kept; other places leave the border untouched (a border dimmed
// once stays dimmed). It has no badge, so the badge hooks do nothing. Main thread.

#include <array>
#include <memory>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/Notification.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/MainMenu/HomeSideButtons/IHomeSideButton.h"

namespace Lexaline::MainMenu::RemoveAds {

class RemoveAdsButton : public BetterComponents::MyButton, public HomeSideButtons::IHomeSideButton {
public:
    static constexpr std::array<int, 2> DimmedBorderPlaces{8, 12};
    static constexpr float DimmedBorderAlpha = 0.8f;

    struct Fields {
        Engine::Image* iconPart1Image = nullptr;
        Engine::Image* iconPart2Image = nullptr;
        Engine::Image* bgImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors, iconColors;
        Engine::Image* borderImage = nullptr;
    };

    explicit RemoveAdsButton(Engine::Button* thisButton = nullptr) : MyButton(thisButton) {}
    RemoveAdsButton(Engine::Button* thisButton, Fields fields) : MyButton(thisButton), _fields(std::move(fields)) {}

    Engine::Notification<>& OnClicked() override { return _clicked; }
    void Show() override;
    void Hide() override;
    void SetEnabled(bool enabled) override { SetButtonEnabled(enabled); }
    void SetIntroIconsVisible(bool visible) override;
    void HideIntroNotificationBadge() override {}
    void PlayIntroNotificationBadgePop(float, float) override {}

    const Fields& Parts() const { return _fields; }
    static bool IsDimmedBorderPlace(int place);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyTheme();
    void HandleClicked() { _clicked.Invoke(); }
    void SetIconAlpha(float alpha);

    Fields _fields;
    Engine::Notification<> _clicked;
    bool _introIconsHidden = false;
};

}  // namespace Lexaline::MainMenu::RemoveAds
