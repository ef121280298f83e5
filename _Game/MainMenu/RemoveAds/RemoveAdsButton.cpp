/*
 * Themes the side button from the current meta place: ApplyMeta paints it, and SetIntroIconsAlpha
 * is the one spot that fades both icon parts together.
 */
#include "_Game/MainMenu/RemoveAds/RemoveAdsButton.h"

#include "Engine/Core/TypeRegistry.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::RemoveAds {

namespace {

const Engine::TypeRegistrar<RemoveAdsButton, Engine::Component> buttonType{
    "Lexaline.MainMenu.RemoveAds.RemoveAdsButton", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

void RemoveAdsButton::ApplyMeta() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.bgImage, _fields.backgroundColors, place);
    Templates::Paint(_fields.iconPart1Image, _fields.iconColors, place);
    Templates::Paint(_fields.iconPart2Image, _fields.iconColors, place);
    // Has to follow the two icon paints: they write fresh colours, and without this step a theme
    // change would bring the hidden icons back.
    if (_introIconsHidden) SetIntroIconsAlpha(0);
    DimBorder(_fields.borderImage, place);
}

void RemoveAdsButton::SetIntroIconsAlpha(float alpha) {
    SetAlpha(_fields.iconPart1Image, alpha);
    SetAlpha(_fields.iconPart2Image, alpha);
}

}  // namespace Lexaline::MainMenu::RemoveAds
