/*
 * Turns mission data into the popup's on-screen ladder, header and countdown, and builds the
 * object trees they run on. The template functions at the end create the hierarchies, collect
 * references in a Fields struct and hand it to the component they add last. SetMissions then
 * drives the ladder: it replaces the rows, scrolls to the active one and starts the entry
 * animation, in that order, since the animation takes only cards that lie in the scrolled
 * viewport. The header setters are independent of each other. The countdown listens to the shared
 * second tick from StartTimer until the time expires or the view is destroyed.
 */
#include "_Game/ProgressiveEventPopup/PopupViews.h"

#include <algorithm>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/RectMask2D.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/Layout.h"
#include "Engine/Ui/LayoutFitters.h"
#include "Engine/Ui/LayoutGroups.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Coins/ViewParts.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/PopupScrim.h"
#include "_Game/Core/RoutineRunner.h"
#include "_Game/ProgressiveEventBar/BarRules.h"
#include "_Game/ProgressiveEventBar/EventSprites.h"

namespace Lexaline::ProgressiveEvent::Popup {

namespace {

using BetterComponents::MyButton;
using BetterComponents::MyText;
using Core::OpenedPopups;
using Core::PopupNames;
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;

// These registrars are built during static initialisation. Each name is a plain string, separate
// from the C++ type argument, so renaming or moving a class leaves the registered name as it was
// until the string is edited too.
const Engine::TypeRegistrar<MissionItemView, Engine::Component> rowType{"Lexaline.ProgressiveEvent.Popup.MissionItemView",
                                                                        "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.ProgressiveEvent.Popup.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SafeArea::View, Engine::Component> layerType{"Lexaline.ProgressiveEvent.Popup.SafeArea.View",
                                                                         "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Info::View, Engine::Component> infoType{"Lexaline.ProgressiveEvent.Popup.Info.View",
                                                                    "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<Info::SafeArea::View, Engine::Component> infoLayerType{
    "Lexaline.ProgressiveEvent.Popup.Info.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};

// Switches the whole object, children included, which differs from SetEnabled on an image; the
// rows use both. A null part is ignored, so optional fields need no check at the call.
void Show(Engine::Component* part, bool shown) {
    if (part) part->GetGameObject()->SetActive(shown);
}

// A null sprite leaves the image with the one it already has instead of blanking it.
void SetSprite(Engine::Image* image, const Engine::SpritePtr& sprite) {
    if (image && sprite) image->SetSprite(sprite);
}

// Passes null through, so callers can test the rectangle alone.
RectTransform* RectOf(Engine::Component* component) {
    return component ? RectTransform::Of(component->GetGameObject()) : nullptr;
}

// Lowest and highest world y of a rectangle.
std::pair<float, float> VerticalSpan(const RectTransform* rect) {
    // Scans the corners for the extremes rather than relying on which corner comes first.
    const auto corners = rect->GetWorldCorners();
    float low = corners[0].y, high = corners[0].y;
    for (const auto& corner : corners) {
        low = std::min(low, corner.y);
        high = std::max(high, corner.y);
    }
    return {low, high};
}

}  // namespace

// --- row -------------------------------------------------------------------------------------------------------------

void MissionItemView::Awake() {
    // Taken once, before Setup hands the icon to the layout applier. Later Setup calls pass this
    // same base, so they don't build on a position that an earlier layout has already moved.
    if (RectTransform* icon = RectOf(_fields.rewardIcon)) _rewardIconBase = icon->AnchoredPosition();
}

// The view measures this rectangle, not the row's, to decide which cards are in sight, and
// animates it. Null when the row has no card image.
RectTransform* MissionItemView::CardRect() const { return RectOf(_fields.cardImage); }

// Fills the row from one ladder entry. MissionIndex counts from 0 and is shown from 1, so index 0
// reads "1". Locked and Active rows look the same here, as only Completed changes the look; Target
// and CurrentProgress are not shown on a row.
void MissionItemView::Setup(const MissionDisplayData& data) {
    if (_fields.numberText) _fields.numberText->SetText(std::to_string(data.MissionIndex + 1));
    _rewardType = data.RewardType;
    RewardIconLayout layout;
    // A reward type without a list layout leaves the icon's rectangle as it is.
    if (_fields.iconLayouts.TryGetListItemLayout(static_cast<CollectibleType>(data.RewardType), layout)) {
        RewardIconLayoutApplier::Apply(RectOf(_fields.rewardIcon), layout, _rewardIconBase);
    }
    ApplyLook(data.State == MissionState::Completed, data.RewardType, data.RewardAmount);
}

// Sets both sides of each switch (number or check, claim text or reward, icon on or off), so it
// can be applied again to a row that had the other look. The shades run opposite ways: a completed
// row has a light green diamond on a green card, an open row a green diamond on a light green
// card.
void MissionItemView::ApplyLook(bool completed, int rewardType, int amount) {
    _completedLook = completed;
    SetSprite(_fields.innerDiamondImage,
              completed ? _fields.innerDiamondLightGreenSprite : _fields.innerDiamondGreenSprite);
    Show(_fields.numberText, !completed);
    Show(_fields.diamondCheckIcon, completed);
    SetSprite(_fields.cardImage, completed ? _fields.cardGreenSprite : _fields.cardLightGreenSprite);
    if (_fields.rewardText) {
        if (completed) {
            _fields.rewardText->SetText(Core::LocalizationController::GetLocalizedText(CLAIM_KEY));
            _fields.rewardText->SetColor(CLAIMED_REWARD_TEXT_COLOR, 0);
        } else {
            _fields.rewardText->SetText(RewardText(rewardType, amount));
            _fields.rewardText->SetColor(_fields.rewardTextColor, 0);
        }
    }
    if (_fields.rewardIcon) {
        if (completed) {
            // Disables only the image component; the icon's object stays active, and the open look
            // enables the image again.
            _fields.rewardIcon->SetEnabled(false);
        } else {
            const bool coin = static_cast<CollectibleType>(rewardType) == CollectibleType::Coin;
            // Any type other than Coin takes the hint sprite, in step with RewardText, which names
            // any other kind a hint.
            const Engine::SpritePtr& sprite = coin ? _fields.coinIconSprite : _fields.hintIconSprite;
            SetSprite(_fields.rewardIcon, sprite);
            // SetSprite keeps the old sprite when given null, so without this the icon could go on
            // showing the sprite of another reward.
            _fields.rewardIcon->SetEnabled(sprite != nullptr);
        }
    }
    Show(_fields.cardCheckIcon, completed);
}

// Stretches a sliced rail piece between two heights of its parent, given as fractions (0 the
// bottom, 1 the top). The shifts then move the lower and upper edges by a fixed distance, positive
// upwards. Without a rectangle or sprite the image is left untouched.
void MissionItemView::PlaceRail(Engine::Image* image, const Engine::SpritePtr& sprite, float bottom, float top,
                                float lowerShift, float upperShift) {
    RectTransform* rect = RectOf(image);
    if (!rect || !sprite) return;
    image->SetEnabled(true);
    image->SetSprite(sprite);
    image->SetType(Engine::Image::Type::Sliced);
    // Scales the slice borders by the same divisor as the width below, so that the end caps keep
    // their proportions while the middle stretches.
    image->SetPixelsPerUnitMultiplier(NATIVE_SIZE_DIVISOR);
    // Both anchors sit at x 0.5, so the offsets of minus and plus this value give the sprite's
    // full scaled width.
    const float halfWidth = sprite->GetRect().width / NATIVE_SIZE_DIVISOR / 2;
    rect->SetAnchors({0.5f, bottom}, {0.5f, top});
    rect->SetPivot({0.5f, 0.5f});
    // The offsets are measured from the anchors, so they are set after them.
    rect->SetOffsetMin({-halfWidth, lowerShift});
    rect->SetOffsetMax({halfWidth, upperShift});
}

// Shows the single-diamond frame at its scaled size, unstretched. Expects railImage to be set,
// which SetIndicatorPosition checks before calling. Without a sprite the image is switched off, so
// no frame from an earlier position remains.
void MissionItemView::PlaceCentredFrame() {
    Engine::Image* image = _fields.railImage;
    const Engine::SpritePtr& sprite = _fields.railSingleSprite;
    if (!sprite) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    image->SetSprite(sprite);
    image->SetType(Engine::Image::Type::Simple);
    RectTransform* rect = RectOf(image);
    rect->SetAnchors({0.5f, DIAMOND_ANCHOR_Y}, {0.5f, DIAMOND_ANCHOR_Y});
    rect->SetPivot({0.5f, 0.5f});
    // The two anchors coincide, so the size delta is the whole size and not an addition to a
    // stretched one.
    rect->SetSizeDelta({sprite->GetRect().width / NATIVE_SIZE_DIVISOR, sprite->GetRect().height / NATIVE_SIZE_DIVISOR});
    rect->SetAnchoredPosition({0, 0});
}

// Chooses the rail piece by the row's place in the ladder, where the first row is the bottom one.
// The first row's rail therefore runs from the middle upwards and the last row's from the bottom
// to the middle, so neighbouring pieces meet at the row edges. In a rail 100 units high with an
// end offset of 6, the first piece covers 44 to 100 and the last 0 to 56. A lone row gets just the
// centred frame.
void MissionItemView::SetIndicatorPosition(bool first, bool last) {
    if (!_fields.railImage) return;
    if (RectTransform* diamond = RectOf(_fields.innerDiamondImage)) {
        // Written for middle rows too, so a row that was an end before returns to 0.
        diamond->SetAnchoredPositionY(first || last ? END_DIAMOND_Y_OFFSET : 0.0f);
    }
    // Hidden up front, so only the middle case below brings it back and an end row never keeps a
    // connector.
    Show(_fields.railConnectorImage, false);
    const float offset = _fields.railEndDiamondCenterOffset;
    if (first && last) {
        PlaceCentredFrame();
    } else if (first) {
        PlaceRail(_fields.railImage, _fields.railBottomSprite, 0.5f, 1.0f, -offset, 0);
    } else if (last) {
        PlaceRail(_fields.railImage, _fields.railTopSprite, 0.0f, 0.5f, 0, offset);
    } else {
        // A middle row needs two images: the frame around its diamond and, behind it, a connector
        // over the full height that joins the rows below and above. Without a connector image or
        // sprite just the frame is shown.
        PlaceCentredFrame();
        if (_fields.railConnectorImage && _fields.railMiddleSprite) {
            PlaceRail(_fields.railConnectorImage, _fields.railMiddleSprite, 0.0f, 1.0f, 0, 0);
            // PlaceRail enables only the image component, while the object itself was deactivated
            // above, so it has to be activated here.
            Show(_fields.railConnectorImage, true);
        }
    }
}

// --- popup view ------------------------------------------------------------------------------------------------------

void View::Awake() {
    // The header icon's starting position, reused by each SetRewardType call so that layouts don't
    // add up.
    if (RectTransform* icon = RectOf(_fields.rewardIcon)) _rewardIconBase = icon->AnchoredPosition();
}

void View::OnDestroy() {
    // Leaves the tick first, so that the runner is not left with a callback into a destroyed view.
    LeaveTick();
    DestroyRows();
}

// Destroys at once rather than at the end of the frame. SetMissions adds new rows and forces a
// layout within the same call, and old rows still under the content would be counted in its height
// and positions.
void View::DestroyRows() {
    for (MissionItemView* row : _rows) {
        if (row) Engine::Object::DestroyImmediate(row->GetGameObject());
    }
    _rows.clear();
}

// Replaces the ladder completely; nothing is reused from the previous rows. Without a template or
// content no rows are made, and the scroll and entry steps then return early.
void View::SetMissions(const std::vector<MissionDisplayData>& missions) {
    DestroyRows();
    // Stays -1 when no mission is Active, for example once all are complete, and the scroll
    // position is then left alone.
    int active = -1;
    if (_fields.rowTemplate && _fields.listContent) {
        for (std::size_t i = 0; i < missions.size(); ++i) {
            GameObject* object = _fields.rowTemplate->Instantiate(_fields.listContent->GetGameObject());
            auto* row = object ? object->GetComponent<MissionItemView>() : nullptr;
            if (!row) continue;
            // The ladder climbs: the first mission at the bottom, each next one above it.
            RectTransform::Of(object)->SetAsFirstSibling();
            row->Setup(missions[i]);
            // The first and last flags follow the mission order, not the sibling order, which is
            // reversed. With a single mission both are true.
            row->SetIndicatorPosition(i == 0, i + 1 == missions.size());
            _rows.push_back(row);
            if (missions[i].State == MissionState::Active) active = static_cast<int>(i);
        }
    }
    ScrollToActiveMission(active);
    PlayVisibleItemsEntry();
}

// Brings the active row towards the middle of the viewport. Measurements are taken in world space
// and passed as distances below the content's top edge. With a content top at 500 and a row from
// 200 to 275, the row's top is 225 below it, its centre 262.5 and its half height 37.5.
void View::ScrollToActiveMission(int index) {
    if (index < 0 || !_fields.scrollView || index >= static_cast<int>(_rows.size()) || !_fields.listContent) return;
    // The rows were created just now and have no laid-out positions yet; without the rebuild the
    // corners read below would be stale.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_fields.listContent);
    RectTransform* viewport = _fields.scrollView->ViewRect();
    if (!viewport) return;
    const auto [contentLow, contentHigh] = VerticalSpan(_fields.listContent);
    const auto [viewLow, viewHigh] = VerticalSpan(viewport);
    const auto [rowLow, rowHigh] = VerticalSpan(RectTransform::Of(_rows[static_cast<std::size_t>(index)]->GetGameObject()));
    std::vector<float> rowTops;
    for (MissionItemView* row : _rows) {
        if (RectTransform* rect = row ? RectTransform::Of(row->GetGameObject()) : nullptr) {
            // World y grows upwards, so subtracting from the content's top turns it into a
            // distance downwards. As the rows start at the ladder's bottom, these values come out
            // from largest to smallest.
            rowTops.push_back(contentHigh - VerticalSpan(rect).second);
        }
    }
    const std::optional<float> position = CentredScrollPosition(
        contentHigh - contentLow, viewHigh - viewLow, contentHigh - (rowLow + rowHigh) / 2, rowTops, (rowHigh - rowLow) / 2);
    if (position) _fields.scrollView->SetVerticalNormalizedPosition(*position);
}

// Plays the entry for cards in sight only, from the top of the screen down. Must run after the
// scroll position is set, as that decides which cards these are.
void View::PlayVisibleItemsEntry() {
    if (!_fields.entryAnimator || _rows.empty() || !_fields.scrollView || !_fields.listContent) return;
    RectTransform* viewport = _fields.scrollView->ViewRect();
    if (!viewport) return;
    // Needed even though the scroll step also rebuilds: that step returns before its rebuild when
    // no mission is active.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_fields.listContent);
    const auto [viewBottom, viewTop] = VerticalSpan(viewport);
    struct Visible {
        float top;
        AnimationConstants::StaggeredEntryAnimator::Element element;
    };
    std::vector<Visible> visible;
    for (MissionItemView* row : _rows) {
        RectTransform* card = row ? row->CardRect() : nullptr;
        if (!card) continue;
        const auto [cardBottom, cardTop] = VerticalSpan(card);
        // Partly visible cards count, but a card that merely touches an edge does not. With a
        // viewport from 0 to 400, a card from 380 to 440 is animated and one from 400 to 460 is
        // not.
        if (cardTop > viewBottom && cardBottom < viewTop) {
            // Weak handles, because a later SetMissions can destroy the cards while the animator
            // may still refer to them.
            visible.push_back({cardTop, {Engine::WeakHandle<RectTransform>(card),
                                         Engine::WeakHandle<Engine::CanvasGroup>(Coins::Parts::Group(card->GetGameObject()))}});
        }
    }
    // The rows are stored bottom to top, so they are put in descending order to have the animator
    // receive the topmost card first.
    std::stable_sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) { return a.top > b.top; });
    std::vector<AnimationConstants::StaggeredEntryAnimator::Element> elements;
    for (const Visible& v : visible) elements.push_back(v.element);
    _fields.entryAnimator->Play(elements);
    // Counts calls that reached the animator, including one with no visible cards; the early
    // returns above do not count.
    ++_entryCount;
}

// Keeps the header and ladder on screen when all is complete, so the player sees the full bar and
// the completed rows, and hides the separate completed panel.
void View::SetAllCompletedState() {
    Show(_fields.activeContent ? RectTransform::Of(_fields.activeContent) : nullptr, true);
    Show(_fields.completedContent ? RectTransform::Of(_fields.completedContent) : nullptr, false);
}

// Shows the time at once instead of waiting for the next tick. Does nothing without a time
// provider. It may be called again: the text is refreshed and the flag prevents a second
// registration.
void View::StartTimer() {
    if (!_timeProvider) return;
    if (_fields.timerText) _fields.timerText->SetText(_timeProvider->TimerText());
    if (!_followsTick) {
        _followsTick = true;
        Core::RoutineRunner::AddSecondTickListener(ENGINE_CALLBACK(this, View, OnTick));
    }
    // An event that has already expired shows its text once and stops listening straight away.
    if (_timeProvider->IsTimerExpired()) LeaveTick();
}

void View::OnTick() {
    // The provider is used unchecked because only StartTimer registers this callback, after
    // testing it. The text is written before leaving, so the label ends on the expired event's
    // text.
    if (_fields.timerText) _fields.timerText->SetText(_timeProvider->TimerText());
    if (_timeProvider->IsTimerExpired()) LeaveTick();
}

// Can be called any number of times, as the flag lets only the first call after a registration
// through. The callback must name the same object and method as the one added in StartTimer.
void View::LeaveTick() {
    if (!_followsTick) return;
    _followsTick = false;
    Core::RoutineRunner::RemoveSecondTickListener(ENGINE_CALLBACK(this, View, OnTick));
}

void View::SetProgress(float normalized) {
    if (!_fields.progressFill) return;
    // The fill's width is set through its right anchor, so it is a share of the track at any track
    // size: 0.4 covers two fifths. The clamp keeps 1.2 at a full bar and -0.1 at an empty one.
    _fields.progressFill->SetAnchorMax({std::clamp(normalized, 0.0f, 1.0f), 1});
}

void View::SetProgressText(const std::string& text) {
    if (_fields.progressText) _fields.progressText->SetText(text);
}

void View::SetRewardType(int rewardType) {
    const auto kind = static_cast<CollectibleType>(rewardType);
    const Engine::SpritePtr sprite = SpriteOf(_fields.rewardSprites, kind);
    // A kind without a sprite changes nothing, so icon, tint and layout go on matching each other.
    if (!sprite) return;
    if (_fields.rewardIcon) {
        _fields.rewardIcon->SetSprite(sprite);
        // White leaves the coin's own colours as drawn; other kinds are tinted green.
        _fields.rewardIcon->SetColor(kind == CollectibleType::Coin ? Color::White() : FOREGROUND_GREEN);
    }
    RewardIconLayout layout;
    _fields.iconLayouts.TryGetDecorativeBarLayout(kind, layout);
    RewardIconLayoutApplier::Apply(RectOf(_fields.rewardIcon), layout, _rewardIconBase);
}

void View::SetRewardAmountText(int amount) {
    if (!_fields.rewardBadge) return;
    // The bar's rule decides, so the popup and the event bar show a badge for the same amounts.
    // While the badge is hidden its label keeps the previous count.
    const bool shown = Bar::BarRules::IsRewardBadgeShown(amount);
    _fields.rewardBadge->SetActive(shown);
    if (shown && _fields.rewardCountText) _fields.rewardCountText->SetText(std::to_string(amount));
}

void View::OnOpen() { OpenedPopups::PopupOpened(PopupNames::ProgressiveEvent, GetGameObject()); }

// Closing is by name alone, so the name has to be the one OnOpen registered.
void View::OnClose() { OpenedPopups::PopupClosed(PopupNames::ProgressiveEvent); }

// Adds a refresh of the title's letter tiles to the shared opening steps, which run first. Empty
// entries are skipped.
void Info::View::OnOpen() {
    InfoPanelViewOf::OnOpen();
    for (MainMenu::Background::Logo* logo : _fields.logos) {
        if (logo) logo->UpdateLogoView();
    }
}

// --- templates -------------------------------------------------------------------------------------------------------

namespace {

using namespace Coins::Parts;
namespace Sprites = EventSprites;

const Color Ink{0.2f, 0.24f, 0.38f, 1};
const Color Panel{0.99f, 0.96f, 0.9f, 1};
const Color Header{0.30f, 0.69f, 0.42f, 1};
const Color Badge{0.87f, 0.3f, 0.3f, 1};

// Returns the object instead of what Place gives back, since the templates mostly go on to add
// components or children to it.
GameObject* At(const std::string& name, GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 size,
               Engine::Vector2 offset = {0, 0}) {
    return Place(name, parent, anchor, size, offset)->GetGameObject();
}

MyText* Label(GameObject* parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 size,
              Engine::Vector2 offset, int fontSize, Color color, bool bold = true) {
    MyText* text = Text(At(name, parent, anchor, size, offset), fontSize, bold);
    text->SetColor(color, 0);
    return text;
}

Engine::Image* Picture(GameObject* parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 size,
                       Engine::Vector2 offset, Engine::SpritePtr sprite, Color color = Color::White()) {
    auto* image = At(name, parent, anchor, size, offset)->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    // Pictures are decoration and must not catch touches meant for the buttons or the scroll area
    // beneath them.
    image->SetRaycastTarget(false);
    return image;
}

// Makes a button of fixed size with an icon child. No tap handler is attached here; the caller
// passes the returned button on to its view.
MyButton* RoundButton(GameObject* parent, const std::string& name, Engine::Vector2 anchor, Engine::Vector2 offset,
                      Engine::Icon icon, Color fill) {
    GameObject* object = At(name, parent, anchor, {90, 90}, offset);
    Tile(object, fill, 0.5f);
    MyButton* button = Button(object);
    Icon(At("Caption", object, {0.5f, 0.5f}, {90, 90}, {0, 0}), icon, 62, Color::White());
    return button;
}

// Hands back the same image, so the type can be set in the expression that creates it.
Engine::Image* Sliced(Engine::Image* image) {
    image->SetType(Engine::Image::Type::Sliced);
    return image;
}

}  // namespace

// Builds one ladder row. The sprites for both looks are stored in the fields, since ApplyLook
// switches between them at run time.
Engine::TemplatePtr MissionRowTemplate() {
    return Engine::MakeTemplate("MissionRow", [](GameObject* parent) {
        RectTransform* rowRect = RectTransform::Create("MissionRow", parent);
        rowRect->SetAnchors({0, 1}, {1, 1});
        rowRect->SetPivot({0.5f, 1});
        // The ladder's layout group controls the children's width but not their height, so this 75
        // is the height each row takes; ten rows add 750 to the content.
        rowRect->SetSizeDelta({0, 75});
        GameObject* row = rowRect->GetGameObject();
        MissionItemView::Fields f;
        GameObject* rail = At("Rail", row, {0, 0.5f}, {80, 150}, {20, 0});
        // Created without a size or anchors, because SetIndicatorPosition places it once the row's
        // position in the ladder is known.
        GameObject* railPiece = Engine::RectTransform::Create("RailImage", rail)->GetGameObject();
        f.railImage = railPiece->AddComponent<Engine::Image>();
        f.railImage->SetRaycastTarget(false);
        // The same green as Header, written out here and for the connector, so a change of colour
        // has to be made in each place.
        f.railImage->SetColor({0.30f, 0.69f, 0.42f, 1});
        GameObject* connector = Engine::RectTransform::Create("RailConnector", rail)->GetGameObject();
        f.railConnectorImage = connector->AddComponent<Engine::Image>();
        f.railConnectorImage->SetRaycastTarget(false);
        f.railConnectorImage->SetColor({0.30f, 0.69f, 0.42f, 1});
        // Siblings are drawn in order, so as the first one the connector lies behind the frame and
        // the diamond.
        connector->GetComponent<RectTransform>()->SetAsFirstSibling();
        f.railTopSprite = Sprites::RailTop();
        f.railMiddleSprite = Sprites::RailMiddle();
        f.railBottomSprite = Sprites::RailBottom();
        f.railSingleSprite = Sprites::RailSingle();
        f.railEndDiamondCenterOffset = 6.0f;  // the drawn end caps' diamonds sit 18 pixels (6 units) from the tip
        f.innerDiamondImage = Picture(rail, "InnerDiamond", {0.5f, 0.5f}, {58, 58}, {0, 0}, Sprites::DiamondGreen());
        // The number and the check are children of the diamond, so they move with it when an end
        // row shifts it.
        f.numberText = Label(f.innerDiamondImage->GetGameObject(), "Number", {0.5f, 0.5f}, {58, 58}, {0, 0}, 26,
                             Color::White());
        f.diamondCheckIcon = Picture(f.innerDiamondImage->GetGameObject(), "Check", {0.5f, 0.5f}, {30, 30}, {0, 0},
                                     Sprites::Check(), {0.18f, 0.45f, 0.28f, 1});
        f.innerDiamondGreenSprite = Sprites::DiamondGreen();
        f.innerDiamondLightGreenSprite = Sprites::DiamondLightGreen();

        GameObject* card = At("Card", row, {1, 0.5f}, {500, 126}, {-24, 0});
        f.cardImage = Sliced(card->AddComponent<Engine::Image>());
        f.cardImage->SetSprite(Sprites::CardLightGreen());
        f.cardImage->SetRaycastTarget(false);
        f.rewardText = Label(card, "RewardText", {0, 0.5f}, {320, 80}, {30, 0}, 30, Ink);
        f.rewardIcon = Picture(card, "RewardIcon", {1, 0.5f}, {70, 70}, {-100, 0}, Sprites::Coin());
        f.cardCheckIcon = Picture(card, "CardCheck", {1, 0.5f}, {52, 52}, {-28, 0}, Sprites::Check());
        f.cardGreenSprite = Sprites::CardGreen();
        f.cardLightGreenSprite = Sprites::CardLightGreen();
        f.hintIconSprite = Sprites::Hint();
        f.coinIconSprite = Sprites::Coin();
        // Only these two kinds have a list layout; Setup leaves the icon as placed above for any
        // other.
        f.iconLayouts.ListItemIconLayouts().Set(CollectibleType::Coin, {34, 34, 0, 0});
        f.iconLayouts.ListItemIconLayouts().Set(CollectibleType::Hint, {30, 34, 0, 0});
        // Added last, as the component takes the finished fields, and its Awake reads the icon's
        // position through them. The fields are moved from and must not be used after this.
        row->AddComponent<MissionItemView>(std::move(f));
        return row;
    });
}

Engine::TemplatePtr ProgressiveEventPopupViewTemplate() {
    return Engine::MakeTemplate("ProgressiveEventPopupView", [](GameObject* parent) {
        GameObject* root = Fill("ProgressiveEventPopupView", parent)->GetGameObject();
        root->AddComponent<Engine::Image>()->SetColor(Core::PopupScrim::MainMenuColor);
        View::Fields f;
        GameObject* panel = At("Panel", root, {0.5f, 0.5f}, {680, 1200});
        Tile(panel, Panel, 0.06f)->SetRaycastTarget(false);
        // Active and completed content are siblings that each fill the panel, so
        // SetAllCompletedState can switch either as a whole.
        f.activeContent = Fill("Active", panel)->GetGameObject();
        f.completedContent = Fill("Completed", panel)->GetGameObject();
        f.completedText = Label(f.completedContent, "CompletedText", {0.5f, 0.5f}, {600, 80}, {0, 0}, 34, Ink);
        f.completedText->SetTextWithLocalizationKey("lexaline_progressive_event_completed");

        // Header: title, timer, the current mission's bar and reward.
        GameObject* header = At("Header", f.activeContent, {0.5f, 1}, {640, 300}, {0, -20});
        Tile(header, Header, 0.12f)->SetRaycastTarget(false);
        Label(header, "Title", {0.5f, 1}, {600, 70}, {0, -16}, 40, Color::White())
            ->SetTextWithLocalizationKey("lexaline_progressive_event_title");
        GameObject* timer = At("Timer", header, {0.5f, 1}, {360, 50}, {0, -88});
        Picture(timer, "Clock", {0, 0.5f}, {40, 40}, {20, 0}, Sprites::Clock());
        f.timerText = Label(timer, "TimerText", {0, 0.5f}, {290, 50}, {70, 0}, 28, Color::White());
        GameObject* track = At("Track", header, {0, 0}, {430, 44}, {40, 60});
        Tile(track, {0.1f, 0.3f, 0.18f, 0.6f}, 0.5f)->SetRaycastTarget(false);
        RectTransform* fill = RectTransform::Create("Fill", track);
        // Both x anchors start at 0 and the size delta is zero, so the fill has no width until
        // SetProgress moves the right anchor. Any extra width here would be added to the shown
        // fraction.
        fill->SetAnchors({0, 0}, {0, 1});
        fill->SetPivot({0, 0.5f});
        fill->SetSizeDelta({0, 0});
        Tile(fill->GetGameObject(), {1.0f, 0.8f, 0.24f, 1}, 0.5f)->SetRaycastTarget(false);
        f.progressFill = fill;
        f.progressText = Label(track, "ProgressText", {0.5f, 0.5f}, {430, 44}, {0, 0}, 28, Color::White());
        GameObject* reward = At("Reward", header, {1, 0}, {130, 130}, {-40, 20});
        Tile(reward, {1, 1, 1, 0.9f}, 0.5f)->SetRaycastTarget(false);
        f.rewardIcon = Picture(reward, "RewardIcon", {0.5f, 0.5f}, {96, 96}, {0, 0}, Sprites::Coin());
        f.rewardBadge = At("Badge", reward, {1, 0}, {56, 44}, {10, -6});
        Tile(f.rewardBadge, Badge, 0.5f)->SetRaycastTarget(false);
        f.rewardCountText = Label(f.rewardBadge, "Count", {0.5f, 0.5f}, {56, 44}, {0, 0}, 26, Color::White());
        // Hidden until SetRewardAmountText decides whether the amount deserves a badge.
        f.rewardBadge->SetActive(false);

        // The ladder: a vertical scroll view whose content grows with its rows.
        GameObject* scroll = At("Scroll", f.activeContent, {0.5f, 0}, {640, 840}, {0, 30});
        // Invisible, but still a graphic that receives touches. The card images don't take
        // raycasts, so drags that start on them land here and scroll the list.
        scroll->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});
        scroll->AddComponent<Engine::RectMask2D>();
        auto* scrollRect = scroll->AddComponent<Engine::ScrollRect>();
        scrollRect->SetHorizontal(false);
        scrollRect->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
        RectTransform* content = RectTransform::Create("Content", scroll);
        // Pinned to the top edge with its pivot there, so the content grows downwards as rows are
        // added.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* layout = content->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(true);
        layout->SetChildForceExpandHeight(false);
        // Takes the content's height from the rows. Without it the content would keep its height
        // of 0 and there would be nothing to scroll.
        content->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        scrollRect->SetContent(content);
        f.scrollView = scrollRect;
        f.listContent = content;
        f.rowTemplate = MissionRowTemplate();
        // Sits on the panel and not on a row, so it outlives the rows that SetMissions destroys.
        f.entryAnimator = panel->AddComponent<AnimationConstants::StaggeredEntryAnimator>(
            std::make_shared<const AnimationConstants::StaggeredEntryAnimationConstants>());

        // A kind added later needs a sprite here, or SetRewardType ignores it, and its own entry
        // in the bar layouts below.
        f.rewardSprites.Set(CollectibleType::Coin, Sprites::Coin());
        f.rewardSprites.Set(CollectibleType::Hint, Sprites::Hint());
        f.iconLayouts.DecorativeBarIconLayouts().Set(CollectibleType::Coin, {48, 48, 0, 0});
        f.iconLayouts.DecorativeBarIconLayouts().Set(CollectibleType::Hint, {42, 48, 0, 2});
        root->AddComponent<View>(std::move(f));
        return root;
    });
}

Engine::TemplatePtr ProgressiveEventPopupSafeAreaViewTemplate() {
    return Engine::MakeTemplate("ProgressiveEventPopupSafeAreaView", [](GameObject* parent) {
        GameObject* root = Fill("ProgressiveEventPopupSafeAreaView", parent)->GetGameObject();
        SafeArea::View::Fields f;
        f.close = RoundButton(root, "Close", {1, 1}, {-24, -24}, Engine::Icon::Close, {0.85f, 0.33f, 0.31f, 1});
        f.info = RoundButton(root, "Info", {0, 1}, {24, -24}, Engine::Icon::Info, {0.31f, 0.5f, 0.85f, 1});
        GameObject* tooltip = At("Tooltip", root, {0, 1}, {320, 70}, {130, -34});
        Tile(tooltip, {0.16f, 0.19f, 0.3f, 0.95f}, 0.4f)->SetRaycastTarget(false);
        Label(tooltip, "Text", {0.5f, 0.5f}, {320, 70}, {0, 0}, 24, Color::White(), false)
            ->SetTextWithLocalizationKey("lexaline_progressive_event_tooltip");
        // Held through a canvas group, so the tile and its text can be faded together.
        f.tooltip = Group(tooltip);
        root->AddComponent<SafeArea::View>(f);
        return root;
    });
}

Engine::TemplatePtr ProgressiveEventInfoViewTemplate() {
    return Engine::MakeTemplate("ProgressiveEventInfoView", [](GameObject* parent) {
        GameObject* root = Fill("ProgressiveEventInfoView", parent)->GetGameObject();
        Info::View::Fields f;
        // The tint is a sibling of the panel and not its parent, so fading the tint's group leaves
        // the panel's opacity alone.
        GameObject* tint = Fill("Tint", root)->GetGameObject();
        tint->AddComponent<Engine::Image>()->SetColor(Core::PopupScrim::MainMenuColor);
        f.tint = Group(tint);
        f.tintButton = Button(tint);
        GameObject* panel = At("Panel", root, {0.5f, 0.5f}, {620, 730});
        // The panel's tile takes no raycasts, so a tap on it passes through to the tint's button
        // behind.
        Tile(panel, Panel, 0.08f)->SetRaycastTarget(false);
        Label(panel, "Title", {0.5f, 1}, {560, 70}, {0, -30}, 38, Ink)
            ->SetTextWithLocalizationKey("lexaline_progressive_event_title");
        // The title's letter tiles between the heading and the rows (placed in pixels, not in layout units): three
        // rows of 22-pixel tiles, 72 pixels square, centred 95 pixels below the panel's top, dark on the light panel
        // so that the title's light letters and dot show.
        f.logos.push_back(MainMenu::Background::BuildLogoTiles(panel, Art::ArtData::Shipped(),
                                                               {.cellSize = 22,
                                                                .cellGap = 3,
                                                                .fontSize = 14,
                                                                .anchor = {0.5f, 1},
                                                                .offset = {0, -95},
                                                                .tileFill = Ink,
                                                                .tileBorder = Header}));
        const char* keys[] = {"lexaline_progressive_event_info_1", "lexaline_progressive_event_info_2",
                              "lexaline_progressive_event_info_3"};
        // The loop's 3 has to match the number of keys. Row offsets step by 150 from -270, giving
        // -270, -420 and -570, so a further row would also need a taller panel.
        for (int i = 0; i < 3; ++i) {
            MyText* text = Label(panel, "Row" + std::to_string(i), {0.5f, 1}, {560, 130}, {0, -270.0f - 150.0f * i}, 26,
                                 Ink, false);
            text->SetTextWithLocalizationKey(keys[i]);
            // The group and the rectangle are pushed in the same pass, so an index means the same
            // row in both lists.
            f.rowGroups.push_back(Group(text->GetGameObject()));
            f.rowRects.push_back(RectTransform::Of(text->GetGameObject()));
        }
        root->AddComponent<Info::View>(std::move(f));
        return root;
    });
}

Engine::TemplatePtr ProgressiveEventInfoSafeAreaViewTemplate() {
    return Engine::MakeTemplate("ProgressiveEventInfoSafeAreaView", [](GameObject* parent) {
        GameObject* root = Fill("ProgressiveEventInfoSafeAreaView", parent)->GetGameObject();
        MyButton* close = RoundButton(root, "Close", {1, 1}, {-24, -24}, Engine::Icon::Close, {0.85f, 0.33f, 0.31f, 1});
        // This view takes its one button directly instead of a Fields struct. The button has the
        // same corner, offset and colour as the close button of the popup's own safe-area layer.
        root->AddComponent<Info::SafeArea::View>(close);
        return root;
    });
}

}  // namespace Lexaline::ProgressiveEvent::Popup
