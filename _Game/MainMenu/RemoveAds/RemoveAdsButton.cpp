#include "_Game/MainMenu/RemoveAds/RemoveAdsButton.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::RemoveAds {

namespace {

const Engine::TypeRegistrar<RemoveAdsButton, Engine::Component> buttonType{
    "Lexaline.MainMenu.RemoveAds.RemoveAdsButton", "Lexaline", Engine::TypeFlags::Component};

void SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    Engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

bool RemoveAdsButton::IsDimmedBorderPlace(int place) {
    return std::find(DimmedBorderPlaces.begin(), DimmedBorderPlaces.end(), place) != DimmedBorderPlaces.end();
}

void RemoveAdsButton::Awake() {
    ApplyTheme();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, RemoveAdsButton, ApplyTheme));
    OnClick.Add(ENGINE_CALLBACK(this, RemoveAdsButton, HandleClicked));
}

void RemoveAdsButton::OnDestroy() {
    MyButton::OnDestroy();
    MetaContracts::MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, RemoveAdsButton, ApplyTheme));
    OnClick.Remove(ENGINE_CALLBACK(this, RemoveAdsButton, HandleClicked));
}

void RemoveAdsButton::ApplyTheme() {
    const int place = MetaContracts::MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.bgImage, _fields.backgroundColors, place);
    Templates::Paint(_fields.iconPart1Image, _fields.iconColors, place);
    Templates::Paint(_fields.iconPart2Image, _fields.iconColors, place);
    if (_introIconsHidden) SetIconAlpha(0);
    if (IsDimmedBorderPlace(place)) SetAlpha(_fields.borderImage, DimmedBorderAlpha);
}

void RemoveAdsButton::SetIconAlpha(float alpha) {
    SetAlpha(_fields.iconPart1Image, alpha);
    SetAlpha(_fields.iconPart2Image, alpha);
}

void RemoveAdsButton::Show() { GetGameObject()->SetActive(true); }

void RemoveAdsButton::Hide() { GetGameObject()->SetActive(false); }

void RemoveAdsButton::SetIntroIconsVisible(bool visible) {
    _introIconsHidden = !visible;
    if (visible) {
        ApplyTheme();
    } else {
        SetIconAlpha(0);
    }
}

}  // namespace Lexaline::MainMenu::RemoveAds
