/*
 * Paints the side buttons for the current place and runs their part in the entry animation. Each
 * button repaints itself through ApplyMeta, which reads the place from MetaPlaceData: once at
 * Awake, then at each place change until OnDestroy. The flag _introIconsHidden ties the repaint to
 * the entry: while it is set, a repaint leaves the icons transparent, so a place change in the
 * middle of the slide cannot reveal them. The badge has its own path, an alpha on its canvas group
 * and a scale tween, separate from its active state.
 */
#include "_Game/MainMenu/HomeSideButtons/SideButtons.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/RectTransform.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"
#include "_Game/MetaContracts/MetaPlaceData.h"

namespace Lexaline::MainMenu::HomeSideButtons {

namespace {

using MetaContracts::MetaPlaceData;

// Nothing here reads these constants; constructing them at static initialisation is what registers
// the types.
const Engine::TypeRegistrar<MetaButton, Engine::Component> metaButtonType{
    "Lexaline.MainMenu.HomeSideButtons.MetaButton", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<DailyGiftButton, Engine::Component> dailyGiftButtonType{
    "Lexaline.MainMenu.HomeSideButtons.DailyGiftButton", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<DailyQuestButton, Engine::Component> dailyQuestButtonType{
    "Lexaline.MainMenu.HomeSideButtons.DailyQuestButton", "Lexaline", Engine::TypeFlags::Component};

Engine::Color IconColor(const std::shared_ptr<Art::PlaceIndexColorDict>& colors, int place) {
    return colors ? (*colors)[place] : Engine::Color::White();
}

}  // namespace

// ---- side button ----

bool SideButton::IsDimmedBorderPlace(int place) {
    return std::find(DimmedBorderPlaces.begin(), DimmedBorderPlaces.end(), place) != DimmedBorderPlaces.end();
}

void SideButton::Awake() {
    // The list only reports later changes, so the place already current is painted here.
    ApplyMeta();
    MetaPlaceData::OnPlaceChanged.Add(ENGINE_CALLBACK(this, SideButton, ApplyMeta));
    OnClick.Add(ENGINE_CALLBACK(this, SideButton, HandleClicked));
}

void SideButton::OnDestroy() {
    MyButton::OnDestroy();
    // Must name the same object and method as the Add in Awake, or the list would keep a callback
    // into a destroyed button.
    MetaPlaceData::OnPlaceChanged.Remove(ENGINE_CALLBACK(this, SideButton, ApplyMeta));
    OnClick.Remove(ENGINE_CALLBACK(this, SideButton, HandleClicked));
}

void SideButton::Show() { GetGameObject()->SetActive(true); }

void SideButton::Hide() { GetGameObject()->SetActive(false); }

void SideButton::SetIntroIconsVisible(bool visible) {
    // Set before ApplyMeta, which reads it. The icons' former alpha is not stored: showing them
    // again takes it from the palette through a full repaint.
    _introIconsHidden = !visible;
    if (visible) {
        ApplyMeta();
    } else {
        SetIntroIconsAlpha(0);
    }
}

void SideButton::SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    Engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

void SideButton::DimBorder(Engine::Image* border, int place) {
    if (border && IsDimmedBorderPlace(place)) SetAlpha(border, DimmedBorderAlpha);
}

// ---- badge ----

void BadgedSideButton::Awake() {
    // The rest scale is read before any pop can change it. Every pop starts from and ends at this
    // value, so one cut short does not leave the badge smaller for the next.
    if (_notificationBadge) {
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(_notificationBadge)) {
            _notificationBadgeRestScale = rect->LocalScale();
        }
    }
    SideButton::Awake();
}

void BadgedSideButton::OnDestroy() {
    SideButton::OnDestroy();
    KillBadgeTweens();
}

void BadgedSideButton::KillBadgeTweens() {
    _badgeScaleTween.Kill();
    _badgeFadeTween.Kill();
}

Engine::CanvasGroup* BadgedSideButton::BadgeGroup() {
    // The group is added on first use, so a badge may be built without one. The result is null
    // only when there is no badge.
    if (!_badgeGroup && _notificationBadge) {
        _badgeGroup = _notificationBadge->GetComponent<Engine::CanvasGroup>();
        if (!_badgeGroup) _badgeGroup = _notificationBadge->AddComponent<Engine::CanvasGroup>();
    }
    return _badgeGroup;
}

void BadgedSideButton::HideIntroNotificationBadge() {
    if (!_notificationBadge) return;
    KillBadgeTweens();
    BadgeGroup()->SetAlpha(0);
}

void BadgedSideButton::PlayIntroNotificationBadgePop(float initialScale, float duration) {
    if (!_notificationBadge) return;
    KillBadgeTweens();
    Engine::CanvasGroup* group = BadgeGroup();
    Engine::RectTransform* rect = Engine::RectTransform::Of(_notificationBadge);
    // A hidden badge gets its final look at once, because SetNotificationBadgeVisible only
    // switches the object on and would otherwise reveal it transparent.
    if (!_notificationBadge->ActiveSelf()) {
        group->SetAlpha(1);
        if (rect) rect->SetLocalScale(_notificationBadgeRestScale);
        return;
    }
    group->SetAlpha(0);
    if (rect) {
        // With a rest scale of 1, an initialScale of 0.5 and a duration of 0.2, the badge is at
        // scale 0.75 and alpha 0.5 after 0.1.
        rect->SetLocalScale(_notificationBadgeRestScale * initialScale);
        _badgeScaleTween =
            Engine::TweenLocalScale(rect, _notificationBadgeRestScale, duration).SetEase(Engine::Ease::Linear);
    }
    _badgeFadeTween = Engine::TweenAlpha(group, 1, duration).SetEase(Engine::Ease::Linear);
}

void BadgedSideButton::SetNotificationBadgeVisible(bool visible) {
    if (_notificationBadge) _notificationBadge->SetActive(visible);
}

// ---- places ----

void MetaButton::ApplyMeta() {
    const int place = MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.bgImage, _fields.backgroundColors, place);
    ApplyStoryIcon(MetaPlaceData::CurrentStoryIndex, IconColor(_fields.iconColors, place));
    DimBorder(_fields.borderImage, place);
}

void MetaButton::ApplyStoryIcon(int story, Engine::Color color) {
    // An empty list would make last -1, and clamp needs its upper bound at or above 0.
    if (_fields.storyIconParents.empty()) return;
    const int last = static_cast<int>(_fields.storyIconParents.size()) - 1;
    // With three icons, story 5 shows the last one and story -1 the first.
    Engine::GameObject* chosen = _fields.storyIconParents[static_cast<std::size_t>(std::clamp(story, 0, last))];
    for (Engine::GameObject* icon : _fields.storyIconParents) {
        if (icon) icon->SetActive(icon == chosen);
    }
    if (!chosen) return;
    for (Engine::Graphic* image : chosen->GetComponentsInChildren<Engine::Graphic>(true)) image->SetColor(color);
    // The colour just written carries the palette's alpha, so the icons are made transparent again
    // during the entry.
    if (_introIconsHidden) SetIntroIconsAlpha(0);
}

void MetaButton::SetIntroIconsAlpha(float alpha) {
    for (Engine::GameObject* icon : _fields.storyIconParents) {
        if (!icon) continue;
        for (Engine::Graphic* image : icon->GetComponentsInChildren<Engine::Graphic>(true)) SetAlpha(image, alpha);
    }
}

// ---- daily gift ----

void DailyGiftButton::ApplyMeta() {
    const int place = MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.bgImage, _fields.backgroundColors, place);
    for (Engine::Graphic* part : _fields.iconParts) Templates::Paint(part, _fields.iconColors, place);
    // Comes after the painting so that the zero alpha is the last write.
    if (_introIconsHidden) SetIntroIconsAlpha(0);
    DimBorder(_fields.borderImage, place);
}

void DailyGiftButton::SetIntroIconsAlpha(float alpha) {
    for (Engine::Graphic* part : _fields.iconParts) SetAlpha(part, alpha);
}

// ---- daily quest ----

void DailyQuestButton::ApplyMeta() {
    const int place = MetaPlaceData::CurrentPlaceIndex;
    Templates::Paint(_fields.bgImage, _fields.backgroundColors, place);
    const Engine::Color color = IconColor(_fields.iconColors, place);
    for (Engine::Graphic* image : _fields.iconImages) {
        if (!image) continue;
        Engine::Color c = color;
        if (_introIconsHidden) c.a = 0;
        image->SetColor(c);
    }
}

void DailyQuestButton::SetIntroIconsVisible(bool visible) {
    // ApplyMeta here works the flag into the colour itself, so hiding and showing are both a plain
    // repaint.
    _introIconsHidden = !visible;
    ApplyMeta();
}

}  // namespace Lexaline::MainMenu::HomeSideButtons
