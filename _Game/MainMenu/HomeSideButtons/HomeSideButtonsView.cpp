// The shipped side-buttons view: round buttons on the reference canvas, anchored at its centre. The remove-ads, daily
// gift and daily quest buttons form the stack at the right (priorities 0, 1, 2, in that order from the base); the
// places button sits alone at the left, level with the stack's base.

#include "Engine/Widgets/Button.h"
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtons.h"
#include "_Game/MainMenu/RemoveAds/RemoveAdsButton.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"

namespace Lexaline::MainMenu::HomeSideButtons {

namespace {

using namespace Templates;

constexpr Engine::Color ButtonFill{0.10f, 0.16f, 0.27f, 0.85f};
constexpr Engine::Color IconColour{1, 1, 1, 1};
constexpr Engine::Color BorderColour{1, 1, 1, 1};
constexpr Engine::Color BadgeColour{0.91f, 0.26f, 0.23f, 1};
constexpr Engine::Vector2 ButtonSize{56, 56};
// How many stories the places button has an icon for.
constexpr int StoryIcons = 3;

struct ButtonParts {
    Engine::GameObject* object = nullptr;
    Engine::Image* background = nullptr;
    Engine::Image* border = nullptr;
    Engine::Button* engineButton = nullptr;
};

ButtonParts ButtonAt(const std::string& name, Engine::GameObject* root, Engine::Vector2 position, bool withBorder) {
    ButtonParts parts;
    parts.object = Anchored(name, root, {0.5f, 0.5f}, ButtonSize, position)->GetGameObject();
    parts.background = RoundedTile(parts.object, ButtonFill, 0.5f);
    if (withBorder) {
        parts.border = RoundedTile(Stretched("Border", parts.object)->GetGameObject(), BorderColour, 0.5f, 0.06f);
        parts.border->SetRaycastTarget(false);
    }
    parts.engineButton = parts.object->AddComponent<Engine::Button>();
    parts.engineButton->SetTargetGraphic(parts.background);
    parts.object->AddComponent<Engine::CanvasGroup>();
    return parts;
}

Engine::Image* Icon(Engine::GameObject* on, const std::string& name, Engine::Vector2 size, Engine::Vector2 offset,
                    float cornerRadius, float borderWidth = 0) {
    Engine::Image* image =
        RoundedTile(Anchored(name, on, {0.5f, 0.5f}, size, offset)->GetGameObject(), IconColour, cornerRadius, borderWidth);
    image->SetRaycastTarget(false);
    return image;
}

Engine::GameObject* Badge(Engine::GameObject* on) {
    Engine::GameObject* badge = Anchored("Badge", on, {1, 1}, {18, 18}, {2, 2})->GetGameObject();
    RoundedTile(badge, BadgeColour, 0.5f)->SetRaycastTarget(false);
    Label(badge, "!", 13, Engine::FontStyle::Bold);
    return badge;
}

Engine::CanvasGroup* GroupOn(Engine::GameObject* object) { return object->GetComponent<Engine::CanvasGroup>(); }

}  // namespace

Engine::TemplatePtr HomeSideButtonsViewTemplate() {
    return Engine::MakeTemplate("HomeSideButtonsView", [](Engine::GameObject* parent) {
        Engine::GameObject* root = Stretched("HomeSideButtonsView", parent)->GetGameObject();
        View::Fields f;
        f.canvasGroup = root->AddComponent<Engine::CanvasGroup>();

        // Remove ads: a ring with a bar through it.
        ButtonParts removeAds = ButtonAt("RemoveAdsButton", root, f.stackBasePosition, true);
        RemoveAds::RemoveAdsButton::Fields ra;
        ra.iconPart1Image = Icon(removeAds.object, "Ring", {30, 30}, {0, 0}, 0.5f, 0.16f);
        ra.iconPart2Image = Icon(removeAds.object, "Bar", {30, 5}, {0, 0}, 0.5f);
        ra.bgImage = removeAds.background;
        ra.borderImage = removeAds.border;
        ra.backgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, ButtonFill.a);
        ra.iconColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        f.removeAdsButton = removeAds.object->AddComponent<RemoveAds::RemoveAdsButton>(removeAds.engineButton, ra);
        f.removeAdsGroup = GroupOn(removeAds.object);

        // Daily gift: a box with its lid, ribbon and bow.
        ButtonParts gift = ButtonAt("DailyGiftButton", root, f.stackBasePosition + f.stackItemOffset, true);
        DailyGiftButton::Fields dg;
        dg.iconParts = {Icon(gift.object, "Box", {26, 18}, {0, -5}, 0.15f), Icon(gift.object, "Lid", {30, 7}, {0, 7}, 0.2f),
                        Icon(gift.object, "Ribbon", {5, 26}, {0, -1}, 0.2f), Icon(gift.object, "Bow", {14, 8}, {0, 14}, 0.5f)};
        dg.bgImage = gift.background;
        dg.borderImage = gift.border;
        dg.backgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, ButtonFill.a);
        dg.iconColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        dg.notificationBadge = Badge(gift.object);
        f.dailyGiftButton = gift.object->AddComponent<DailyGiftButton>(gift.engineButton, dg);
        f.dailyGiftGroup = GroupOn(gift.object);

        // Daily quest: a list of three lines.
        ButtonParts quest = ButtonAt("DailyQuestButton", root, f.stackBasePosition + f.stackItemOffset * 2, false);
        DailyQuestButton::Fields dq;
        for (int line = 0; line < 3; ++line) {
            dq.iconImages.push_back(
                Icon(quest.object, "Line" + std::to_string(line), {26, 5}, {0, 9.0f - 9.0f * static_cast<float>(line)}, 0.5f));
        }
        dq.bgImage = quest.background;
        dq.backgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, ButtonFill.a);
        dq.iconColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        dq.notificationBadge = Badge(quest.object);
        f.dailyQuestButton = quest.object->AddComponent<DailyQuestButton>(quest.engineButton, dq);
        f.dailyQuestGroup = GroupOn(quest.object);

        // Places: one icon per story (a house, a tower, a dome), at the left.
        ButtonParts places = ButtonAt("MetaButton", root, {-f.stackBasePosition.x, f.stackBasePosition.y}, true);
        MetaButton::Fields mb;
        for (int story = 0; story < StoryIcons; ++story) {
            Engine::GameObject* icon = Stretched("Story" + std::to_string(story), places.object)->GetGameObject();
            const float width = 18.0f + 6.0f * static_cast<float>(story);
            Icon(icon, "Body", {width, 20}, {0, -5}, 0.1f);
            Icon(icon, "Roof", {width + 8, 10}, {0, 10}, 0.1f + 0.2f * static_cast<float>(story));
            mb.storyIconParents.push_back(icon);
        }
        mb.bgImage = places.background;
        mb.borderImage = places.border;
        mb.backgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, ButtonFill.a);
        mb.iconColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        f.metaButton = places.object->AddComponent<MetaButton>(places.engineButton, mb);
        f.metaGroup = GroupOn(places.object);

        f.stackItems = {{"remove_ads", f.removeAdsButton, 0}, {"daily_gift", f.dailyGiftButton, 1},
                        {"daily_quest", f.dailyQuestButton, 2}};
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

}  // namespace Lexaline::MainMenu::HomeSideButtons
