/*
 * Builds the object trees of a reward row, the popup and its top bar, and wires them to their
 * components. Each template's lambda creates the objects under the given parent, notes the parts
 * its component needs in a Fields value as it goes, and adds the component to the root last, when
 * Fields is complete. The popup stores the row template itself, so no row is made while the popup
 * is built. Many colours given here are starting values; the place colour maps travel in Fields
 * for the components to apply.
 */
#include "_Game/DailyGiftViews/DailyGiftTemplates.h"

#include <memory>
#include <string>

#include "Engine/Graphics/Material.h"
#include "Engine/Graphics/Text.h"
#include "_Game/AnimationConstants/StaggeredEntryAnimationConstants.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/DailyGiftViews/DailyGiftRewardButton.h"
#include "_Game/DailyGiftViews/DailyGiftSafeAreaView.h"
#include "_Game/DailyGiftViews/DailyGiftSprites.h"
#include "_Game/DailyGiftViews/DailyGiftView.h"
#include "_Game/DailyGiftViews/ViewSupport.h"

namespace Lexaline::Economy::DailyGift {

namespace {

using namespace Coins::Parts;
using BetterComponents::MyText;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using GameplayContracts::Economy::CollectibleType;

const Color PanelColour{0.99f, 0.96f, 0.9f, 1};
const Color InkColour{0.2f, 0.24f, 0.38f, 1};
const Color RowColour{1, 1, 1, 1};
const Color PillColour{0.27f, 0.68f, 0.36f, 1};
// The opacity of a locked row's border (in the place's ink) and of the close button and coin bar over the backdrop.
constexpr float LockedBorderAlpha = 0.4f;
constexpr float BarAlpha = 0.6f;
// The alpha is used again for the place colours of the divider and the timer base, so a change
// here reaches both.
const Color TimerBaseColour{0.2f, 0.24f, 0.38f, 0.12f};
const Color ClaimColour{0.27f, 0.68f, 0.36f, 1};
const Color BalloonColour{0.16f, 0.19f, 0.3f, 0.95f};

// A rounded outline of `width` (a share of the shorter side) in white, themed by the image colour.
Engine::Image* Outline(GameObject* on, float cornerRadius, float width) {
    // Each outline gets a material of its own, so its radius and width leave other outlines alone.
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::Shader::RoundedRectName));
    material->SetFloat("_CornerRadius", cornerRadius);
    material->SetFloat("_BorderWidth", width);
    // Alpha 0 in the fill lets whatever lies behind show through the outline.
    material->SetColor("_FillColor", {1, 1, 1, 0});
    material->SetColor("_BorderColor", Color::White());
    auto* image = on->AddComponent<Engine::Image>();
    image->SetMaterial(material);
    image->SetRaycastTarget(false);
    return image;
}

// A picture that takes no pointer hits.
Engine::Image* Picture(GameObject* on, Engine::SpritePtr sprite) {
    auto* image = on->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

MyText* Label(GameObject* on, int fontSize, bool bold = false,
              Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    MyText* text = Text(on, fontSize, bold);
    if (Engine::Text* label = text->Label()) label->SetAlignment(alignment);
    return text;
}

GameObject* At(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 offset = {0, 0}) {
    return Place(name, parent, anchor, size, offset)->GetGameObject();
}

// One pill variant filling the pill: an optional badge slot at its left and its label.
GameObject* PillVariant(const std::string& name, GameObject* pill, MyText*& label, bool withBadge) {
    // The variants of a pill all fill it and lie on top of each other; a group of its own lets
    // each be shown without the others. The label goes back through the reference, straight into
    // the caller's field.
    GameObject* variant = Fill(name, pill)->GetGameObject();
    Support::GroupOf(variant);
    // With a badge the label is 160 wide and held to the right: in the 236 pill it spans 66 to
    // 226, past the badge, which ends at 58. Without one it fills the pill.
    label = withBadge ? Label(At("Label", variant, {1, 0.5f}, {160, 60}, {-10, 0}), 24, true)
                      : Label(Fill("Label", variant)->GetGameObject(), 26, true);
    label->SetColor(Color::White(), 0);
    // One line that shrinks to the pill ("Chargement", "Caricamento" would break between letters).
    if (Engine::Text* text = label->Label()) text->SetBestFit(true, 8);
    return variant;
}

GameObject* Badge(const std::string& name, GameObject* variant, Engine::SpritePtr sprite) {
    // Placed by its centre, 14 from the pill's left: the spinner turns about it and stays inside the pill.
    Engine::RectTransform* rect = Place(name, variant, {0, 0.5f}, {44, 44}, {36, 0});
    rect->SetPivot({0.5f, 0.5f});
    GameObject* badge = rect->GetGameObject();
    Picture(badge, std::move(sprite));
    Support::GroupOf(badge);
    return badge;
}

}  // namespace

Engine::TemplatePtr DailyGiftRewardRowTemplate() {
    return Engine::MakeTemplate("DailyGiftRewardRow", [](GameObject* parent) {
        // Twice ShippedRowHeight, as in the window of stage B; the two must agree for four rows to
        // fit it.
        GameObject* root = At("DailyGiftRewardRow", parent, {0.5f, 1}, {620, ShippedRowHeight * 2});
        Support::GroupOf(root);
        DailyGiftRewardButton::Fields f;
        GameObject* interactive = Fill("Interactive", root)->GetGameObject();
        // A second group inside the root's, so that the contents can be dimmed or blocked apart
        // from the row as a whole.
        f.interactiveCanvasGroup = Support::GroupOf(interactive);
        f.backgroundImage = Tile(interactive, RowColour, 0.3f);
        // The button covers the whole row; the pill's background, the borders and the icon take no
        // hits of their own.
        f.claimButton = Button(interactive);
        f.borderImage = Outline(Fill("Border", interactive)->GetGameObject(), 0.3f, 0.05f);
        // No sprite yet, as the template does not know the reward.
        f.rewardIconImage = Picture(At("Icon", interactive, {0, 0.5f}, {76, 76}, {22, 0}), nullptr);
        f.amountText =
            Label(At("Amount", interactive, {0, 0.5f}, {220, 70}, {114, 0}), 38, true, Engine::TextAnchor::MiddleLeft);

        // In the 620 wide row the icon spans 22 to 98, the amount 114 to 334 and the pill 366 to
        // 602, so the amount can grow by 32 before it meets the pill.
        GameObject* pill = At("Pill", interactive, {1, 0.5f}, {236, 76}, {-18, 0});
        f.actionBackgroundImage = Tile(pill, PillColour, 0.5f);
        f.actionBackgroundImage->SetRaycastTarget(false);
        f.actionPillBorderImage = Outline(Fill("PillBorder", pill)->GetGameObject(), 0.5f, 0.08f);
        f.freeActionVariant = PillVariant("Free", pill, f.freeActionLabelText, false);
        f.rewardedActionVariant = PillVariant("Rewarded", pill, f.rewardedActionLabelText, true);
        f.adsIcon = Badge("AdsIcon", f.rewardedActionVariant, Sprites::AdBadge());
        // Lies exactly on the ad badge; separate groups let one take the other's place.
        f.loadingIcon = Badge("LoadingIcon", f.rewardedActionVariant, Sprites::Spinner());
        f.lockedActionVariant = PillVariant("Locked", pill, f.lockedActionLabelText, true);
        f.lockIcon = Badge("LockIcon", f.lockedActionVariant, Sprites::Lock());

        f.activeBackgroundColors = Colour(Themes::Role::Panel);
        f.activeActionPillColors = Colour(Themes::Role::Accent);
        f.amountTextColors = Colour(Themes::Role::Ink);
        f.lockedBorderColors = Colour(Themes::Role::Ink, LockedBorderAlpha);
        // Fields go in through the constructor, so the component has its parts before any of its
        // callbacks run. f is moved from and must not be read afterwards.
        root->AddComponent<DailyGiftRewardButton>(std::move(f));
        return root;
    });
}

namespace {

// Stage A: the greeting, the big reward and its claim button.
void BuildStageA(GameObject* panel, View::Fields& f) {
    // Both stages fill the same panel, each under a group of its own, so either can be hidden
    // without touching the other.
    GameObject* stage = Fill("StageA", panel)->GetGameObject();
    f.stageACanvasGroup = Support::GroupOf(stage);
    f.stageATitleText = Label(At("Title", stage, {0.5f, 1}, {600, 70}, {0, -60}), 44, true);
    f.stageADescriptionText = Label(At("Description", stage, {0.5f, 1}, {580, 90}, {0, -140}), 28);
    // At 300 around the same centre as the 220 icon, the glow shows 40 on each side; it is made
    // first so that it lies behind.
    Tile(At("Glow", stage, {0.5f, 0.5f}, {300, 300}, {0, 60}), {1, 0.9f, 0.6f, 0.5f}, 0.5f)->SetRaycastTarget(false);
    f.stageARewardIconImage = Picture(At("RewardIcon", stage, {0.5f, 0.5f}, {220, 220}, {0, 60}), Sprites::Gift());
    f.stageAAmountText = Label(At("Amount", stage, {0.5f, 0.5f}, {500, 80}, {0, -130}), 52, true);
    f.stageAAmountText->SetColor(InkColour, 0);
    GameObject* claim = At("ClaimButton", stage, {0.5f, 0}, {420, 110}, {0, 70});
    f.stageAClaimButtonBackground = Tile(claim, ClaimColour, 0.45f);
    f.stageAClaimButton = Button(claim);
    f.stageAClaimButtonText = Label(Fill("Label", claim)->GetGameObject(), 38, true);
}

// The panel over the window once every entry is claimed.
void BuildAllClaimed(GameObject* stage, View::Fields& f) {
    // The top is 230 below the stage's, higher than the window's 262, and the width is 640 against
    // 620, so rows do not show past its top or sides.
    GameObject* panel = At("AllClaimed", stage, {0.5f, 1}, {640, 580}, {0, -230});
    f.allClaimedCanvasGroup = Support::GroupOf(panel);
    Tile(panel, PanelColour, 0.08f);
    f.allClaimedTickImage = Picture(At("Tick", panel, {0.5f, 1}, {150, 150}, {0, -40}), Sprites::Tick());
    f.allClaimedTitleText = Label(At("Title", panel, {0.5f, 1}, {600, 70}, {0, -210}), 40, true);
    f.allClaimedDescriptionText = Label(At("Description", panel, {0.5f, 1}, {580, 100}, {0, -285}), 28);
    GameObject* button = At("BackButton", panel, {0.5f, 0}, {380, 100}, {0, 40});
    f.allClaimedButtonBackground = Tile(button, ClaimColour, 0.45f);
    f.allClaimedBackButton = Button(button);
    f.allClaimedButtonText = Label(Fill("Label", button)->GetGameObject(), 34, true);
}

// Stage B: the title, the countdown, the window of rows, the all-claimed panel and the balloon on top.
void BuildStageB(GameObject* panel, View::Fields& f) {
    GameObject* stage = Fill("StageB", panel)->GetGameObject();
    f.stageBCanvasGroup = Support::GroupOf(stage);
    f.stageBTitleText = Label(At("Title", stage, {0.5f, 1}, {600, 70}, {0, -40}), 44, true);
    f.stageBDescriptionText = Label(At("Description", stage, {0.5f, 1}, {580, 60}, {0, -108}), 26);
    GameObject* timer = At("Timer", stage, {0.5f, 1}, {270, 62}, {0, -170});
    f.timerBackgroundImage = Tile(timer, TimerBaseColour, 0.5f);
    f.timerBackgroundImage->SetRaycastTarget(false);
    f.clockIconImage = Picture(At("Clock", timer, {0, 0.5f}, {40, 40}, {18, 0}), Sprites::Clock());
    f.timerText = Label(At("Countdown", timer, {1, 0.5f}, {190, 56}, {-16, 0}), 30, true);

    const float rows = 4, rowHeight = ShippedRowHeight * 2, spacing = 24;
    // Four rows and the three gaps between them come to 8 times ShippedRowHeight plus 72.
    f.rewardSlotsContainer =
        Place("Slots", stage, {0.5f, 1}, {620, rows * rowHeight + (rows - 1) * spacing}, {0, -262});
    f.rewardButtonTemplate = DailyGiftRewardRowTemplate();
    f.rewardButtonTemplateHeight = ShippedRowHeight;
    f.dividerImage = Tile(At("Divider", stage, {0.5f, 0}, {560, 3}, {0, 120}), InkColour, 0);
    f.dividerImage->SetRaycastTarget(false);
    f.stageBOtherOffersText = Label(At("OtherOffers", stage, {0.5f, 0}, {580, 60}, {0, 50}), 24);
    f.stageBOtherOffersText->SetColor(InkColour, 0);
    BuildAllClaimed(stage, f);

    // Made after the rows' container and the all-claimed panel so that it is drawn over them.
    GameObject* balloon = At("Balloon", stage, {0.5f, 0.5f}, {420, 88});
    f.balloonImage = Tile(balloon, BalloonColour, 0.3f);
    f.balloonImage->SetRaycastTarget(false);
    f.balloonText = Label(Fill("Label", balloon)->GetGameObject(), 24, true);
    f.balloonText->SetColor(Color::White(), 0);
    // Starts inactive, so that an empty balloon is not seen before something activates it.
    balloon->SetActive(false);

    // The stagger runs on default constants made here, not on ones resolved from a context.
    f.stageBRewardEntryAnimator = stage->AddComponent<AnimationConstants::StaggeredEntryAnimator>(
        std::make_shared<const AnimationConstants::StaggeredEntryAnimationConstants>());
}

}  // namespace

Engine::TemplatePtr DailyGiftViewTemplate() {
    return Engine::MakeTemplate("DailyGiftView", [](GameObject* parent) {
        GameObject* root = Fill("DailyGiftView", parent)->GetGameObject();
        View::Fields f;
        // Comes before the panel so that it lies behind it, and has its own group so that the
        // backdrop can fade apart from the popup.
        GameObject* dimming = Fill("Dimming", root)->GetGameObject();
        f.dimmingImage = Tile(dimming, {0, 0, 0, 0.6f}, 0);
        f.dimmingCanvasGroup = Support::GroupOf(dimming);
        GameObject* panel = At("Panel", root, {0.5f, 0.5f}, {680, 1060}, {0, -40});
        Tile(panel, PanelColour, 0.06f);
        f.popupCanvasGroup = Support::GroupOf(panel);
        BuildStageA(panel, f);
        BuildStageB(panel, f);

        // Coins and hints get a picture here; a further reward type needs an entry of its own to
        // have one.
        f.rewardSpriteDict = std::make_shared<CollectibleSpriteDict>();
        f.rewardSpriteDict->Set(CollectibleType::Coin, Sprites::Coin());
        f.rewardSpriteDict->Set(CollectibleType::Hint, Sprites::HintBulb());
        f.titleDescriptionColors = Colour(Themes::Role::Ink);
        f.dividerTimerBaseColors = Colour(Themes::Role::Ink, TimerBaseColour.a);
        f.timerColors = Colour(Themes::Role::Ink);
        f.stageAClaimButtonBackgroundColors = Colour(Themes::Role::Accent);
        f.stageAClaimButtonTextColors = Colour(Themes::Role::OnAccent);
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

Engine::TemplatePtr DailyGiftSafeAreaViewTemplate() {
    return Engine::MakeTemplate("DailyGiftSafeAreaView", [](GameObject* parent) {
        GameObject* root = Fill("DailyGiftSafeAreaView", parent)->GetGameObject();
        SafeArea::View::Fields f;
        // The coin bar and the close button must stay children of this object: the view's fade-in
        // shows this group at once and relies on the close button's own group to hold that button
        // at 0 until it fades.
        GameObject* top = At("TopElements", root, {0.5f, 1}, {700, 96}, {0, -16});
        f.topElementsGroup = Support::GroupOf(top);
        GameObject* coins = At("CoinBar", top, {0, 0.5f}, {240, 76}, {10, 0});
        f.coinBarGroup = Support::GroupOf(coins);
        f.coinBarBackground = Tile(coins, InkColour, 0.5f);
        f.coinBarButton = Button(coins);
        f.coinIcon = Picture(At("Coin", coins, {0, 0.5f}, {56, 56}, {10, 0}), Sprites::Coin());
        f.coinBalanceText = Label(At("Balance", coins, {1, 0.5f}, {160, 60}, {-12, 0}), 32, true);
        GameObject* close = At("Close", top, {1, 0.5f}, {76, 76}, {-10, 0});
        f.closeButtonGroup = Support::GroupOf(close);
        f.closeButtonBackground = Tile(close, InkColour, 0.5f);
        f.closeButton = Button(close);
        f.closeIcon = Picture(At("X", close, {0.5f, 0.5f}, {40, 40}), Sprites::Close());
        // Takes the place of the tiles' opaque ink as soon as the view awakes and paints its place
        // colours.
        f.backgroundPlaceColors = Colour(Themes::Role::BackdropDeep, BarAlpha);
        f.coinBarBackgroundColors = Colour(Themes::Role::BackdropDeep, BarAlpha);
        // One map serves both the close cross and the balance text; the coin gets none, as its
        // picture has colours of its own.
        f.foregroundPlaceColors = Colour(Themes::Role::OnAccent);
        root->AddComponent<SafeArea::View>(std::move(f));
        return root;
    });
}

}  // namespace Lexaline::Economy::DailyGift
