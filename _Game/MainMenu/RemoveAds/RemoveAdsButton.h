#pragma once
// The remove-ads side button of the home screen, one of the home side buttons (see SideButtons.h: a game button
// that is an IHomeSideButton, themed from the current meta place). Its theme: the background and both icon parts
// take their colours (the icon parts keep alpha 0 while the intro icons are hidden), and at places 8 and 12 the
// border's alpha becomes 0.8 with its colour kept; other places leave the border untouched. It has no badge. Main
// thread.

#include <memory>

#include "Engine/Graphics/Image.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/MainMenu/HomeSideButtons/SideButtons.h"

namespace Lexaline::MainMenu::RemoveAds {

class RemoveAdsButton : public HomeSideButtons::SideButton {
public:
    struct Fields {
        Engine::Graphic* iconPart1Image = nullptr;
        Engine::Graphic* iconPart2Image = nullptr;
        Engine::Image* bgImage = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors, iconColors;
        Engine::Image* borderImage = nullptr;
    };

    RemoveAdsButton(Engine::Button* thisButton, Fields fields) : SideButton(thisButton), _fields(std::move(fields)) {}

    const Fields& Parts() const { return _fields; }

protected:
    void ApplyMeta() override;
    void SetIntroIconsAlpha(float alpha) override;

private:
    Fields _fields;
};

}  // namespace Lexaline::MainMenu::RemoveAds
