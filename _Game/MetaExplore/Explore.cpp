/*
 * Shows the stories as a grid of tiles and runs the screen from the button signal to its close.
 * The controller opens on the signal, and Build wires the listeners, opens the safe area and hands
 * its close button image to the view. The view then builds one tile per story, pads the grid with
 * fillers and fades in. A tap or a close request shuts the safe area first, plays a fade, and
 * closes the screen in that fade's callback. Colours are looked up by the current place index, and
 * a shared life token stops late callbacks once the controller is dismissed.
 */
#include "_Game/MetaExplore/Explore.h"

#include <algorithm>
#include <exception>

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Input.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/Screen.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/GraphicTweens.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/LayoutGroups.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Widgets/ScrollRect.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Quillon/Views/ViewOperator.h"
#include "Quillon/Views/ViewSourceRegistration.h"
#include "Tamber/Analytics/Analytics.h"
#include "_Game/BetterComponents/MyButton.h"
#include "_Game/BetterComponents/MyText.h"
#include "_Game/CommonComponents/RadialProgressBar.h"
#include "_Game/Core/LocalizationController.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Meta/CardSpriteConfig.h"
#include "_Game/MetaContracts/MetaPlaceData.h"
#include "_Game/Utilities/StringUtility.h"

namespace SL = Kovrin::Quillon::ServiceLocator;
using Kovrin::Tamber::GameData::Analytics;
using Lexaline::MetaContracts::MetaPlaceData;

namespace Lexaline::Meta::Explore {

namespace {

// These objects exist for their constructors, which run during static initialisation and register
// each type under its full name.
const Engine::TypeRegistrar<StoryProgressRing, Engine::Component> ringType{
    "Lexaline.Meta.Explore.StoryProgressRing", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<StoryItemView, Engine::Component> itemType{"Lexaline.Meta.Explore.StoryItemView",
                                                                       "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<View, Engine::Component> viewType{"Lexaline.Meta.Explore.View", "Lexaline",
                                                              Engine::TypeFlags::Component};
const Engine::TypeRegistrar<SafeArea::View, Engine::Component> safeAreaViewType{
    "Lexaline.Meta.Explore.SafeArea.View", "Lexaline", Engine::TypeFlags::Component};
const Engine::TypeRegistrar<MetaExploreInstaller, SL::Installer> installerType{
    "Lexaline.Meta.Explore.MetaExploreInstaller", "Lexaline"};
const Engine::TypeRegistrar<MetaExploreComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Meta.Explore.MetaExploreComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

std::string Localized(const std::string& key) { return Core::LocalizationController::GetLocalizedText(key); }

// Reads the place index at the time of the call, so colours already applied do not follow a later
// change of place. A map that was not assigned gives the unmapped colour.
Engine::Color ColorOf(const std::shared_ptr<Art::PlaceIndexColorDict>& colors) {
    return colors ? (*colors)[MetaPlaceData::CurrentPlaceIndex] : Art::PlaceIndexColorDict::UnmappedColor;
}

// Switches the whole game object, so its children go with it; a missing component is skipped.
void Show(Engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}

void SetGroupAlpha(Engine::CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

}  // namespace

// --- pure rules ---

int LevelsLeft(int requiredLevelCount, int currentLevelIndex) {
    // A place opens only when the level index is above its required count, hence the + 1: required
    // 20 at index 15 gives 6, and at index 20 still gives 1. The floor of 1 keeps a locked tile
    // from showing zero or less.
    return std::max(1, requiredLevelCount - currentLevelIndex + 1);
}

std::string LevelsLeftText(const std::string& localizedTemplate, int levelsLeft) {
    std::string text = localizedTemplate;
    const std::string marker = StoryItemView::LEVEL_REPLACEMENT_KEY;
    const std::string number = std::to_string(levelsLeft);
    // The search goes on after the inserted number, so replaced text is not scanned again and each
    // marker in the template is handled once.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + number.size())) {
        text.replace(at, marker.size(), number);
    }
    return Utilities::StringUtility::ApplyLevelPluralization(text, levelsLeft);
}

// Picks the picture for a story's tile as a position within that story. The current story shows
// the current place: place 7 in a story starting at 5 gives 2. Another completed story shows its
// last place, so 4 places give 3, and the floor of 0 covers a completed story without places. The
// rest show their first.
int CoverPlaceLocalIndex(const MetaContracts::IMetaPlaceProvider& provider, int storyListIndex,
                         const MetaContracts::StoryProgressData& progress) {
    const int current = provider.CurrentPlaceIndex();
    if (storyListIndex == provider.GetStoryIndexForPlace(current)) return current - progress.FirstPlaceIndex;
    if (progress.IsCompleted) return std::max(0, progress.TotalPlaceCount - 1);
    return 0;
}

bool IsCompactLayout(float screenWidth, float screenHeight) {
    // A screen without width has no ratio; answering false avoids the division and keeps the
    // preferred layout.
    if (screenWidth <= 0) return false;
    return screenHeight / screenWidth < View::COMPACT_LAYOUT_ASPECT_RATIO_THRESHOLD;
}

// Tiles needed to fill the grid up to the display count. If that count were 6, then 4 real stories
// would give 2 fillers, and 6 or more would give none. A negative story count is treated as 0, so
// the result never exceeds the display count.
int FillerCount(int realStories) {
    return realStories < View::DISPLAY_STORY_COUNT ? View::DISPLAY_STORY_COUNT - std::max(0, realStories) : 0;
}

// --- ring and tile ---

void StoryProgressRing::SetProgress(float progress) {
    if (_radialProgressBar) _radialProgressBar->SetProgress(progress);
}

void StoryProgressRing::SetColors(Engine::Color fill, Engine::Color background) {
    if (_radialProgressBar) _radialProgressBar->SetColors(fill, background);
}

void StoryItemView::Awake() {
    // The flag keeps a repeated Awake from adding the handler twice, and lets OnDestroy remove it
    // only when it was added.
    if (_fields.button && !_listening) {
        _fields.button->OnClick.Add(ENGINE_CALLBACK(this, StoryItemView, RaiseClicked));
        _listening = true;
    }
}

void StoryItemView::OnDestroy() {
    if (_fields.button && _listening) _fields.button->OnClick.Remove(ENGINE_CALLBACK(this, StoryItemView, RaiseClicked));
    _listening = false;
}

// Chooses between two locked pictures: the story's own icon in the current palette when it
// resolves, else the general locked image. The cover is hidden first because a tile shows either a
// cover or locked art.
void StoryItemView::ShowLockedArt(const std::string& iconName) {
    Show(_fields.coverImage, false);
    Engine::SpritePtr icon = CardSpriteResolver::GetCardIconSprite(iconName, MetaPlaceData::CurrentPaletteIndex);
    if (_fields.lockedIconImage) {
        if (icon) _fields.lockedIconImage->SetSprite(icon);
        Show(_fields.lockedIconImage, icon != nullptr);
    }
    Show(_fields.lockedImage, icon == nullptr);
}

void StoryItemView::SetLockedLook(bool locked) {
    if (_fields.lockedOverlay) _fields.lockedOverlay->SetActive(locked);
    // Hidden in both states, since Setup writes the remaining levels into the title instead.
    Show(_fields.requiredLevelText, false);
    SetGroupAlpha(_fields.canvasGroup, locked ? LOCKED_ALPHA : 1.0f);
    if (_fields.button) _fields.button->SetButtonEnabled(!locked);
}

// Fills a tile for a real story. Title and art depend on the lock state, while the ring takes the
// story's progress in both. A missing story or an empty place list is allowed: the title then
// falls back to the story's name or to nothing, and no cover is loaded.
void StoryItemView::Setup(const MetaContracts::StoryProgressData& progress, int currentLevelIndex,
                          int coverPlaceLocalIndex) {
    const MetaContracts::StoryDefinition* story = progress.Story;
    const bool hasPlaces = story && story->Places && !story->Places->empty();
    if (_fields.titleText) {
        if (progress.IsLocked && hasPlaces) {
            // The countdown aims at the story's first place, because unlocking that place unlocks
            // the story. With 30 levels required and a level index of 28, the title counts 3
            // levels.
            const int left = LevelsLeft(story->Places->front()->RequiredLevelCount, currentLevelIndex);
            _fields.titleText->SetText(LevelsLeftText(Localized(LEVELS_LEFT_KEY), left));
        } else {
            _fields.titleText->SetText(story ? Localized(story->TitleLocalizationKey) : std::string());
        }
    }
    if (progress.IsLocked) {
        ShowLockedArt(story ? story->CardIconName : std::string());
    } else {
        Show(_fields.lockedImage, false);
        Show(_fields.lockedIconImage, false);
        if (hasPlaces) {
            const int last = static_cast<int>(story->Places->size()) - 1;
            // The list is known to have an entry here, so the clamp's bounds are valid: with 3
            // places, index 5 becomes 2 and -1 becomes 0.
            const auto& place = (*story->Places)[static_cast<std::size_t>(std::clamp(coverPlaceLocalIndex, 0, last))];
            if (place && !place->BackgroundName.empty() && _fields.coverImage) {
                Engine::SpritePtr cover = Engine::Resources::Load<Engine::Sprite>(
                    std::string(MetaPlaceData::BACKGROUNDS_FOLDER) + "/" + place->BackgroundName);
                // A cover that fails to load is hidden, so the tile does not show the template's
                // picture as if it were the story's.
                if (cover) _fields.coverImage->SetSprite(cover);
                Show(_fields.coverImage, cover != nullptr);
            }
        }
    }
    if (_fields.progressRing) _fields.progressRing->SetProgress(progress.NormalizedProgress);
    SetLockedLook(progress.IsLocked);
}

// Gives a tile with no story behind it the same locked look as a real one, with an empty ring and
// a disabled button.
void StoryItemView::SetupAsFiller(const std::string& text) {
    if (_fields.titleText) _fields.titleText->SetText(text);
    ShowLockedArt(LOCK_ICON_NAME);
    if (_fields.progressRing) _fields.progressRing->SetProgress(0);
    SetLockedLook(true);
}

void StoryItemView::ApplyColors(Engine::Color text, Engine::Color ringFill, Engine::Color ringBackground) {
    if (_fields.titleText) _fields.titleText->SetColor(text, 0);
    if (_fields.progressRing) _fields.progressRing->SetColors(ringFill, ringBackground);
}

// Moves the locked image vertically only; its horizontal position is read back and kept.
void StoryItemView::SetCompact(bool compact) {
    if (!_fields.lockedImage) return;
    Engine::RectTransform* rect = Engine::RectTransform::Of(_fields.lockedImage->GetGameObject());
    if (!rect) return;
    Engine::Vector2 position = rect->AnchoredPosition();
    position.y = compact ? LOCKED_IMAGE_COMPACT_OFFSET_Y : LOCKED_IMAGE_PREFERRED_OFFSET_Y;
    rect->SetAnchoredPosition(position);
}

// --- the screen ---

void View::Awake() {
    if (_fields.baseImage) _fields.baseImage->SetColor(ColorOf(_fields.backgroundColors));
}

// The fade works on this view's groups and may end in a closing callback, so it must not outlive
// the view.
void View::OnDestroy() { _fadeTween.Kill(); }

// May arrive before any tiles exist; UpdateGridLayout checks each thing it needs, so an early call
// does nothing harmful to the layout.
void View::OnRectTransformDimensionsChange() { UpdateGridLayout(); }

int View::CurrentLevelIndex() const {
    // Without a provider the player counts as being at level index 1, so a place requiring 10
    // levels shows 10 left.
    return _playerLevelDataProvider ? _playerLevelDataProvider->CurrentLevelIndex() : 1;
}

void View::SetCloseButtonAlpha(float alpha) {
    if (!_closeButtonImage) return;
    Engine::Color color = _closeButtonImage->GetColor();
    color.a = alpha;
    _closeButtonImage->SetColor(color);
}

// Writes whole colours, alpha included. The opening methods therefore set their starting alphas
// after this has run, or the close button would begin the fade already visible.
void View::ApplyOpenColors() {
    if (_fields.overlayImage) _fields.overlayImage->SetColor(ColorOf(_fields.backgroundColors));
    if (_closeButtonImage) _closeButtonImage->SetColor(ColorOf(_fields.closeButtonColors));
    const Engine::Color text = ColorOf(_fields.textColors);
    if (_fields.titleText) _fields.titleText->SetColor(text, 0);
    if (_fields.subtitleText) _fields.subtitleText->SetColor(text, 0);
}

// The common part of both openings. The provider must be stored before PopulateStories, which
// builds no tiles without one. The popup is reported open here, and both closing transitions
// report it closed.
void View::Prepare(MetaContracts::IMetaPlaceProvider& provider) {
    _provider = &provider;
    Core::OpenedPopups::PopupOpened(Core::PopupNames::MetaExplore, GetGameObject());
    if (_fields.titleText) _fields.titleText->SetText(Localized(TITLE_KEY));
    if (_fields.subtitleText) _fields.subtitleText->SetText(Localized(SUBTITLE_KEY));
    PopulateStories();
    ApplyOpenColors();
    // Stops a fade left from an earlier opening or closing before the caller sets the alphas the
    // new one starts from.
    _fadeTween.Kill();
}

namespace {

// Appends a linear fade of the group (or, without one, the same wait), joined when `join`.
void AppendFade(Engine::Sequence& sequence, Engine::CanvasGroup* group, float alpha, bool join = false) {
    if (!group) {
        // A joined fade adds no wait, because the step it would run beside already takes that
        // time.
        if (!join) sequence.AppendInterval(View::FADE_DURATION);
        return;
    }
    Engine::Tween fade = Engine::TweenAlpha(group, alpha, View::FADE_DURATION).SetEase(Engine::Ease::Linear);
    if (join) {
        sequence.Join(fade);
    } else {
        sequence.Append(fade);
    }
}

}  // namespace

// Builds one sequence from the chosen steps in a fixed order, each lasting FADE_DURATION. Open
// uses two steps, overlay then content, and so lasts two durations; a front-only opening lasts
// one. Closing runs the other way, content before overlay, and the callback comes after the last
// step.
void View::PlayFade(bool overlayIn, bool contentIn, bool contentOut, bool overlayOut, std::function<void()> onComplete) {
    _fadeTween.Kill();
    _fadeTween = Engine::Tweens::NewSequence();
    if (overlayIn) AppendFade(_fadeTween, _fields.overlayCanvasGroup, 1);
    if (contentIn) {
        AppendFade(_fadeTween, _fields.contentCanvasGroup, 1);
        if (_closeButtonImage) {
            // The image comes from the safe area, so it gets its own fade beside the content's.
            // Fading out needs no counterpart here, as the controller closes the safe area before
            // either closing transition.
            _fadeTween.Join(Engine::TweenAlpha(_closeButtonImage, 1, FADE_DURATION).SetEase(Engine::Ease::Linear));
        }
    }
    if (contentOut) AppendFade(_fadeTween, _fields.contentCanvasGroup, 0);
    if (overlayOut) AppendFade(_fadeTween, _fields.overlayCanvasGroup, 0);
    if (onComplete) _fadeTween.AppendCallback(std::move(onComplete));
    _fadeTween.SetTarget(static_cast<const Engine::Object*>(this));
}

void View::Open(MetaContracts::IMetaPlaceProvider& provider) {
    Prepare(provider);
    SetGroupAlpha(_fields.overlayCanvasGroup, 0);
    SetGroupAlpha(_fields.contentCanvasGroup, 0);
    SetCloseButtonAlpha(0);
    PlayFade(true, true, false, false, {});
}

void View::OpenFrontOnly(MetaContracts::IMetaPlaceProvider& provider) {
    Prepare(provider);
    // The overlay stands at full strength from the first frame, so coming back from another popup
    // does not flash the screen behind it; only the content fades in.
    SetGroupAlpha(_fields.overlayCanvasGroup, 1);
    SetGroupAlpha(_fields.contentCanvasGroup, 0);
    SetCloseButtonAlpha(0);
    PlayFade(false, true, false, false, {});
}

void View::PlayCloseTransition(std::function<void()> onComplete) {
    // Reported when the fade starts, not when it ends, so the popup already counts as closed
    // during the transition.
    Core::OpenedPopups::PopupClosed(Core::PopupNames::MetaExplore);
    PlayFade(false, false, true, true, std::move(onComplete));
}

void View::PlayFrontCloseTransition(std::function<void()> onComplete) {
    Core::OpenedPopups::PopupClosed(Core::PopupNames::MetaExplore);
    // The overlay stays up when the callback runs, which lets whatever opens next take over
    // without a gap.
    PlayFade(false, false, true, false, std::move(onComplete));
}

void View::PopulateStories() {
    for (StoryItemView* item : _storyItems) {
        // Old tiles are destroyed at once, so the grid does not lay them out together with the new
        // ones. The list is emptied even when the checks below end the method early.
        if (item) Engine::Object::DestroyImmediate(item->GetGameObject());
    }
    _storyItems.clear();
    if (!_provider || !_fields.storyItemTemplate || !_fields.storyListContainer) return;

    const Engine::Color text = ColorOf(_fields.textColors);
    const Engine::Color ringFill = ColorOf(_fields.storyRingFillColors);
    const Engine::Color ringBackground = ColorOf(_fields.storyRingBackgroundColors);
    Engine::GameObject* container = _fields.storyListContainer->GetGameObject();
    auto makeTile = [&]() -> StoryItemView* {
        Engine::GameObject* object = _fields.storyItemTemplate->Instantiate(container);
        StoryItemView* item = object ? object->GetComponent<StoryItemView>() : nullptr;
        // A template without the tile component would leave a stray object in the grid; it is
        // removed, and the callers skip the null.
        if (!item && object) Engine::Object::DestroyImmediate(object);
        return item;
    };

    // Story 0 holds the placeholder and gets no tile: 5 stories give 4 tiles, with list indices 1
    // to 4. The floor of 0 covers an empty story list.
    const int real = std::max(0, _provider->StoryCount() - 1);
    const int levelIndex = CurrentLevelIndex();
    for (int story = 1; story <= real; ++story) {
        StoryItemView* item = makeTile();
        if (!item) continue;
        const MetaContracts::StoryProgressData progress = _provider->GetStoryProgress(story);
        item->Setup(progress, levelIndex, CoverPlaceLocalIndex(*_provider, story, progress));
        item->ApplyColors(text, ringFill, ringBackground);
        // The index is captured by value, so each tile keeps its own after the loop moves on. It
        // is the position in the story list, not the story's declared Index.
        item->OnClicked.AddLambda([this, story] { _onStorySelected.Invoke(story); }, "RaiseStorySelected");
        _storyItems.push_back(item);
    }
    const std::string comingSoon = Localized(COMING_SOON_KEY);
    for (int i = 0, n = FillerCount(real); i < n; ++i) {
        StoryItemView* item = makeTile();
        if (!item) continue;
        item->SetupAsFiller(comingSoon);
        item->ApplyColors(text, ringFill, ringBackground);
        _storyItems.push_back(item);
    }
    UpdateGridLayout();
    // Up to the display count the real tiles and fillers make exactly one full grid, so there is
    // nothing to scroll; scrolling starts with one story more.
    if (_fields.scrollRect) _fields.scrollRect->SetEnabled(real > DISPLAY_STORY_COUNT);
}

// Picks cell size and locked image offset from the screen's shape. It runs after the tiles are
// built and again on each size change, so new tiles and a resized screen both get the right
// layout. The grid component is looked up once and kept.
void View::UpdateGridLayout() {
    if (!_fields.storyListContainer) return;
    if (!_storyGridLayoutGroup) {
        _storyGridLayoutGroup = _fields.storyListContainer->GetGameObject()->GetComponent<Engine::GridLayoutGroup>();
    }
    if (!_storyGridLayoutGroup || Engine::Screen::Width() <= 0) return;
    const bool compact = IsCompactLayout(static_cast<float>(Engine::Screen::Width()),
                                         static_cast<float>(Engine::Screen::Height()));
    const float cell = compact ? COMPACT_STORY_CELL_SIZE : PREFERRED_STORY_CELL_SIZE;
    _storyGridLayoutGroup->SetCellSize({cell, cell});
    for (StoryItemView* item : _storyItems) {
        if (item) item->SetCompact(compact);
    }
}

// --- controller ---

void ViewController::Initialize() {
    _follow = SL::ScopedFollow::Event<GlobalSignals::Meta::MetaButtonClicked>(
        this, ENGINE_CALLBACK(this, ViewController, OnMetaButtonClicked), 0);
}

void ViewController::Dismiss() {
    // An exception from ending the subscription is swallowed so that the token below is still
    // replaced.
    try {
        _follow.Reset();
    } catch (const std::exception&) {
    }
    // Replacing the token releases the old one, so the weak copies held by running transitions
    // expire and their callbacks return before touching this controller.
    _alive = std::make_shared<const int>(0);
}

// Turns a position in the story list into the index analytics report; -1 stands for a story that
// does not exist.
int ViewController::StoryDeclaredIndex(int storyListIndex) const {
    const MetaContracts::StoryDefinition* story = _metaPlaceProvider->GetStory(storyListIndex);
    return story ? story->Index : -1;
}

void ViewController::OnMetaButtonClicked(GlobalSignals::Meta::MetaButtonClicked& signal) {
    // Stored before Open because Build reads it to choose the opening. A return from another popup
    // is not logged as a new opening.
    _frontOnlyOpen = signal.FromPopupBack;
    if (!signal.FromPopupBack) {
        Analytics::LogEvent(OPENED_EVENT,
                            {{"level_index", _playerLevelDataProvider->CurrentLevelIndex()},
                             {"meta_story_index", StoryDeclaredIndex(_metaPlaceProvider->CurrentStoryIndex())},
                             {"meta_place_index", _metaPlaceProvider->CurrentPlace().Index}});
    }
    Open(true, 0);
}

// The order matters: the safe area is opened before its close button image is asked for, and the
// view gets that image before its own opening, which sets the image's alpha to 0 and fades it in.
void ViewController::Build() {
    IView* shown = view();
    if (!shown) return;
    _connected = shown;
    viewOperator()->OnStartedClosing.Add(ENGINE_CALLBACK(this, ViewController, Unsubscribe));
    shown->OnStorySelected().Add(ENGINE_CALLBACK(this, ViewController, HandleStorySelected));
    _safeAreaViewController->OnCloseRequested.Add(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
    _safeAreaViewController->Open(false, 0);
    shown->SetCloseButtonImage(_safeAreaViewController->CloseButtonImage());
    if (_frontOnlyOpen) {
        // Cleared once used, so the choice holds for a single opening.
        _frontOnlyOpen = false;
        shown->OpenFrontOnly(*_metaPlaceProvider);
    } else {
        shown->Open(*_metaPlaceProvider);
    }
}

// Undoes the wiring of Build when closing starts, its own listener included. It uses the
// remembered view, the one the story listener was added to, and clearing that pointer makes a
// repeated call skip it.
void ViewController::Unsubscribe() {
    if (viewOperator()) viewOperator()->OnStartedClosing.Remove(ENGINE_CALLBACK(this, ViewController, Unsubscribe));
    if (_connected) _connected->OnStorySelected().Remove(ENGINE_CALLBACK(this, ViewController, HandleStorySelected));
    _connected = nullptr;
    _safeAreaViewController->OnCloseRequested.Remove(ENGINE_CALLBACK(this, ViewController, HandleCloseClicked));
}

void ViewController::CloseSafeArea() { _safeAreaViewController->Close(); }

// The tap is logged before the view is checked, so it counts even when there is no view left to
// animate. The selection itself is announced only after the content has faded.
void ViewController::HandleStorySelected(int storyListIndex) {
    _safeAreaViewController->Close();
    Analytics::LogEvent(STORY_TAPPED_EVENT,
                        {{"story_index", StoryDeclaredIndex(storyListIndex)},
                         {"level_index", _playerLevelDataProvider->CurrentLevelIndex()},
                         {"meta_story_index", StoryDeclaredIndex(_metaPlaceProvider->CurrentStoryIndex())},
                         {"meta_place_index", _metaPlaceProvider->CurrentPlace().Index}});
    if (!view()) return;
    std::weak_ptr<const int> alive = _alive;
    view()->PlayFrontCloseTransition([this, alive, storyListIndex] {
        if (alive.expired()) return;
        GlobalSignals::Meta::MetaStorySelected selected;
        selected.StoryListIndex = storyListIndex;
        // Sent before Close, while the overlay left up by the front transition still covers the
        // screen.
        SL::ContextExtensions::SendEvent<GlobalSignals::Meta::MetaStorySelected>(this, selected);
        Close();
    });
}

void ViewController::HandleCloseClicked() {
    _safeAreaViewController->Close();
    if (!view()) return;
    std::weak_ptr<const int> alive = _alive;
    // Content and overlay both fade here, since no other screen follows; Close waits for the end
    // of the fade.
    view()->PlayCloseTransition([this, alive] {
        if (alive.expired()) return;
        Close();
    });
}

// --- installers ---

void MetaExploreInstaller::Install(SL::Context& context) {
    // Created together with the context, because the controller must already be listening when the
    // first button signal comes. The safe area controller can wait until something asks for it.
    context.Register<ViewController>().ToSelf().FromNew().NonLazy();
    context.Register<SafeArea::ViewController>().ToSelf().FromNew();
}

void MetaExploreComponentInstaller::Install(SL::Context& context) {
    using Kovrin::Quillon::View::RegisterViewSource;
    // Ties each view factory to the view assigned on this component, one for the main screen and
    // one for its safe area.
    RegisterViewSource<ViewFactory>(context, _view);
    RegisterViewSource<SafeArea::ViewFactory>(context, _safeAreaView);
}

}  // namespace Lexaline::Meta::Explore
