#pragma once
// The home side buttons' widgets. Each is a game button (MyButton over an engine button) that is also an
// IHomeSideButton: a click raises OnClicked, Show and Hide activate and deactivate the button's own object,
// SetEnabled sets whether the wrapped button reacts. From waking to destruction each follows the current meta place
// and recolours itself (ApplyMeta): the background from its table, the icon artwork from the icon table (alpha 0
// while the intro icons are hidden), and at the places in DimmedBorderPlaces the border's alpha becomes
// DimmedBorderAlpha with its colour kept; any other place leaves the border as it is (a dimmed border stays dimmed).
//
// - SideButton: the common part. SetIntroIconsVisible(true) recolours, false makes the icon artwork transparent.
// - BadgedSideButton: a side button with a notification badge object, whose scale when the button woke is its rest
//   scale. HideIntroNotificationBadge makes the badge transparent; PlayIntroNotificationBadgePop pops an active
//   badge from rest scale x initialScale and alpha 0 to the rest scale and alpha 1 over `duration` (Linear), and
//   sets an inactive badge to alpha 1 and its rest scale at once, without a tween.
// - MetaButton (places): one icon object per story; the current story's (clamped into range) is active, the others
//   inactive, and every image below it takes the icon colour.
// - DailyGiftButton: four icon images and a badge. DailyQuestButton: a list of icon images, a badge, no border; it
//   recolours on SetIntroIconsVisible whether true or false.
// Main thread.

#include <array>
#include <memory>
#include <vector>

#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Ui/CanvasGroup.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/MainMenu/HomeSideButtons/IHomeSideButton.h"

namespace Lexaline::MainMenu::HomeSideButtons {

class SideButton : public BetterComponents::MyButton, public IHomeSideButton {
public:
    static constexpr std::array<int, 2> DimmedBorderPlaces{8, 12};
    static constexpr float DimmedBorderAlpha = 0.8f;

    explicit SideButton(Engine::Button* thisButton = nullptr) : MyButton(thisButton) {}

    Engine::Notification<>& OnClicked() override { return _clicked; }
    void Show() override;
    void Hide() override;
    void SetEnabled(bool enabled) override { SetButtonEnabled(enabled); }
    void SetIntroIconsVisible(bool visible) override;
    void HideIntroNotificationBadge() override {}
    void PlayIntroNotificationBadgePop(float, float) override {}

    bool IntroIconsHidden() const { return _introIconsHidden; }
    static bool IsDimmedBorderPlace(int place);

protected:
    void Awake() override;
    void OnDestroy() override;

    // Recolours the button for the current place.
    virtual void ApplyMeta() = 0;
    // The icon artwork keeps its colours and takes `alpha`.
    virtual void SetIntroIconsAlpha(float alpha) = 0;
    // The border's alpha at a dimmed place; nothing elsewhere or without a border.
    static void DimBorder(Engine::Image* border, int place);
    static void SetAlpha(Engine::Graphic* graphic, float alpha);

    bool _introIconsHidden = false;

private:
    void HandleClicked() { _clicked.Invoke(); }

    Engine::Notification<> _clicked;
};

class BadgedSideButton : public SideButton {
public:
    using SideButton::SideButton;

    void HideIntroNotificationBadge() override;
    void PlayIntroNotificationBadgePop(float initialScale, float duration) override;
    void SetNotificationBadgeVisible(bool visible);
    Engine::GameObject* NotificationBadge() const { return _notificationBadge; }
    Engine::Vector3 BadgeRestScale() const { return _notificationBadgeRestScale; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void SetBadge(Engine::GameObject* badge) { _notificationBadge = badge; }

private:
    Engine::CanvasGroup* BadgeGroup();
    void KillBadgeTweens();

    Engine::GameObject* _notificationBadge = nullptr;
    Engine::Vector3 _notificationBadgeRestScale{1, 1, 1};
    Engine::CanvasGroup* _badgeGroup = nullptr;
    Engine::Tween _badgeScaleTween, _badgeFadeTween;
};

class MetaButton : public SideButton {
public:
    struct Fields {
        std::vector<Engine::GameObject*> storyIconParents;
        Engine::Image* bgImage = nullptr;
        Engine::Image* borderImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors, iconColors;
    };
    MetaButton(Engine::Button* thisButton, Fields fields) : SideButton(thisButton), _fields(std::move(fields)) {}
    const Fields& Parts() const { return _fields; }

protected:
    void ApplyMeta() override;
    void SetIntroIconsAlpha(float alpha) override;

private:
    void ApplyStoryIcon(int story, Engine::Color color);

    Fields _fields;
};

class DailyGiftButton : public BadgedSideButton {
public:
    struct Fields {
        std::array<Engine::Graphic*, 4> iconParts{};
        Engine::Image* bgImage = nullptr;
        Engine::Image* borderImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors, iconColors;
        Engine::GameObject* notificationBadge = nullptr;
    };
    DailyGiftButton(Engine::Button* thisButton, Fields fields) : BadgedSideButton(thisButton), _fields(std::move(fields)) {
        SetBadge(_fields.notificationBadge);
    }
    const Fields& Parts() const { return _fields; }

protected:
    void ApplyMeta() override;
    void SetIntroIconsAlpha(float alpha) override;

private:
    Fields _fields;
};

class DailyQuestButton : public BadgedSideButton {
public:
    struct Fields {
        std::vector<Engine::Graphic*> iconImages;
        Engine::Image* bgImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors, iconColors;
        Engine::GameObject* notificationBadge = nullptr;
    };
    DailyQuestButton(Engine::Button* thisButton, Fields fields) : BadgedSideButton(thisButton), _fields(std::move(fields)) {
        SetBadge(_fields.notificationBadge);
    }
    void SetIntroIconsVisible(bool visible) override;
    const Fields& Parts() const { return _fields; }

protected:
    void ApplyMeta() override;
    void SetIntroIconsAlpha(float) override {}

private:
    Fields _fields;
};

}  // namespace Lexaline::MainMenu::HomeSideButtons
