// The shipped side-buttons view: round buttons on the reference canvas, anchored at its centre. The remove-ads, daily
// gift and daily quest buttons form the stack at the right (priorities 0, 1, 2, in that order from the base); the
// places button sits alone at the left, level with the stack's base.

#include "Engine/Graphics/Icons.h"
#include "Engine/Widgets/Button.h"
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtons.h"
#include "_Game/MainMenu/RemoveAds/RemoveAdsButton.h"
#include "_Game/MainMenu/_Context/TemplateParts.h"

namespace Lexaline::MainMenu::HomeSideButtons {

namespace {

using namespace Templates;

constexpr Engine::Color ButtonFill{0.10f, 0.16f, 0.27f, 0.85f};
constexpr Engine::Color BorderColour{1, 1, 1, 1};
constexpr Engine::Color BadgeColour{0.91f, 0.26f, 0.23f, 1};
constexpr Engine::Vector2 ButtonSize{56, 56};
// How many stories the places button has an icon for (the harbour, the forest, the mountains).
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

// The button's icon above its name (both painted with the icon colours).
Engine::Text* Glyph(Engine::GameObject* on, Engine::Icon icon) {
    // A little left of the centre, clear of the badge on the top-right corner.
    return Engine::Icons::Add(Anchored("Icon", on, {0.5f, 0.5f}, {26, 26}, {-1, 5})->GetGameObject(), icon, 26);
}

// The name under the icon, within the ring's inner edge (where the circle is some 34 units wide), so a long name
// shrinks instead of running over the ring.
BetterComponents::MyText* Name(Engine::GameObject* on, const std::string& key) {
    BetterComponents::MyText* text =
        Label(Anchored("Name", on, {0.5f, 0.5f}, {34, 12}, {0, -14})->GetGameObject(), "", 10, Engine::FontStyle::Bold);
    text->Label()->SetBestFit(true, 6);
    text->SetIsLocalizable(true);
    text->SetLocalizeOnStart(true);
    text->SetTextWithLocalizationKey(key);
    return text;
}

Engine::GameObject* Badge(Engine::GameObject* on) {
    Engine::GameObject* badge = Anchored("Badge", on, {1, 1}, {18, 18}, {3, 3})->GetGameObject();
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

        // Each button shows its icon above its name. Remove ads: a barred circle.
        ButtonParts removeAds = ButtonAt("RemoveAdsButton", root, f.stackBasePosition, true);
        RemoveAds::RemoveAdsButton::Fields ra;
        ra.iconPart1Image = Glyph(removeAds.object, Engine::Icon::NoAds);
        ra.iconPart2Image = Name(removeAds.object, "lexaline_coin_offer_no_ads")->Label();
        ra.bgImage = removeAds.background;
        ra.borderImage = removeAds.border;
        ra.backgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, ButtonFill.a);
        ra.iconColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        f.removeAdsButton = removeAds.object->AddComponent<RemoveAds::RemoveAdsButton>(removeAds.engineButton, ra);
        f.removeAdsGroup = GroupOn(removeAds.object);

        // Daily gift: a wrapped gift.
        ButtonParts gift = ButtonAt("DailyGiftButton", root, f.stackBasePosition + f.stackItemOffset, true);
        DailyGiftButton::Fields dg;
        dg.iconParts = {Glyph(gift.object, Engine::Icon::Gift), Name(gift.object, "lexaline_daily_gift_gift")->Label()};
        dg.bgImage = gift.background;
        dg.borderImage = gift.border;
        dg.backgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, ButtonFill.a);
        dg.iconColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        dg.notificationBadge = Badge(gift.object);
        f.dailyGiftButton = gift.object->AddComponent<DailyGiftButton>(gift.engineButton, dg);
        f.dailyGiftGroup = GroupOn(gift.object);

        // Daily quest: a ticked circle.
        ButtonParts quest = ButtonAt("DailyQuestButton", root, f.stackBasePosition + f.stackItemOffset * 2, false);
        DailyQuestButton::Fields dq;
        dq.iconImages = {Glyph(quest.object, Engine::Icon::Quests), Name(quest.object, "lexaline_home_quests")->Label()};
        dq.bgImage = quest.background;
        dq.backgroundColors = ThemedForEveryPlace(Themes::Role::BackdropDeep, ButtonFill.a);
        dq.iconColors = ThemedForEveryPlace(Themes::Role::OnAccent);
        dq.notificationBadge = Badge(quest.object);
        f.dailyQuestButton = quest.object->AddComponent<DailyQuestButton>(quest.engineButton, dq);
        f.dailyQuestGroup = GroupOn(quest.object);

        // Places: one icon per story, at the left.
        ButtonParts places = ButtonAt("MetaButton", root, {-f.stackBasePosition.x, f.stackBasePosition.y}, true);
        MetaButton::Fields mb;
        const Engine::Icon storyIcons[StoryIcons] = {Engine::Icon::Anchor, Engine::Icon::Forest, Engine::Icon::Mountain};
        for (int story = 0; story < StoryIcons; ++story) {
            Engine::GameObject* icon = Stretched("Story" + std::to_string(story), places.object)->GetGameObject();
            Glyph(icon, storyIcons[story]);
            Name(icon, "lexaline_meta_explore_title");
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
