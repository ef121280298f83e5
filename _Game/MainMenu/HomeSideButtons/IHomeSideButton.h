#pragma once
// One side button of the home screen, as the side buttons' view drives it: its click list, showing and hiding (its
// own object activated or deactivated), whether it reacts to clicks, and the hooks of the entry animation (the icon
// artwork hidden while the button slides in, the badge made transparent before and popped in after). A button without
// a badge does nothing on the badge hooks. Main thread.

#include "Engine/Runtime/Notification.h"

namespace Lexaline::MainMenu::HomeSideButtons {

class IHomeSideButton {
public:
    virtual ~IHomeSideButton() = default;
    virtual Engine::Notification<>& OnClicked() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetIntroIconsVisible(bool visible) = 0;
    virtual void HideIntroNotificationBadge() = 0;
    virtual void PlayIntroNotificationBadgePop(float initialScale, float duration) = 0;
};

}  // namespace Lexaline::MainMenu::HomeSideButtons
