#pragma once
// The explore screen of the home screen: a grid of story tiles (cover, title or levels still needed, progress ring,
// lock), in the home screen's explore context.
//
// ViewController follows MetaButtonClicked: the home meta-progress strip's request logs "meta_explore_opened" and
// the screen fades in (overlay, then content and close button); the place popup's back (FromPopupBack) opens it
// front-only (overlay opaque at once, only the content fades) without analytics. Each opening rebuilds the tiles of
// stories 1 .. n-1 (story 0 holds the placeholder and is never shown), padded with "coming soon" tiles up to six; the
// grid scrolls only with more than six stories. A tap on an unlocked tile closes the close layer, logs
// "meta_story_tapped", fades the content out (the overlay stays) and then sends MetaStorySelected, on which the
// place popup opens over the overlay. The close button and the back key of any frame fade everything out.
//
// The screen counts as open for the popup registry (MetaExplore) from its opening until a close starts. Colours come
// from the current place at creation and at each opening; the screen does not follow place changes.
//
// SafeArea::ViewController is the close layer (safe area, fade, no banner; opens at once, fades its close button out
// over 0.25 s). The pure rules (levels left, cover choice, compact layout, filler count) are free functions so that
// they can be checked alone. Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Runtime/Component.h"
#include "Engine/Runtime/Notification.h"
#include "Engine/Runtime/Template.h"
#include "Engine/Tween/Tween.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lazy.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "Quillon/ServiceLocator/ScopedFollow.h"
#include "Quillon/Views/ViewController.h"
#include "Quillon/Views/ViewSource.h"
#include "_Game/Art/LookupMaps.h"
#include "_Game/GlobalSignals/Meta/MetaSignals.h"
#include "_Game/MetaContracts/IMetaPlaceProvider.h"
#include "_Game/MetaPopup/CloseLayer.h"
#include "_Game/PlayerContracts/PlayerContracts.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Lexaline::BetterComponents {
class MyButton;
class MyText;
}  // namespace Lexaline::BetterComponents

namespace Lexaline::CommonComponents {
class RadialProgressBar;
}

namespace Lexaline::Meta::Explore {

// --- pure rules ---

// Levels still to complete before a place needing `requiredLevelCount` unlocks, at least 1.
int LevelsLeft(int requiredLevelCount, int currentLevelIndex);
// The levels-left text: "<number>" replaced by `levelsLeft`, singularised for 1.
std::string LevelsLeftText(const std::string& localizedTemplate, int levelsLeft);
// The story-local place shown on a tile: the current place in the current story, else the last place of a completed
// story, else the first.
int CoverPlaceLocalIndex(const MetaContracts::IMetaPlaceProvider& provider, int storyListIndex,
                         const MetaContracts::StoryProgressData& progress);
// Height / width below 2 (a screen of no width is never compact).
bool IsCompactLayout(float screenWidth, float screenHeight);
// The coming-soon tiles that pad `realStories` to the six shown.
int FillerCount(int realStories);

class StoryProgressRing : public Engine::Component {
public:
    explicit StoryProgressRing(CommonComponents::RadialProgressBar* bar = nullptr) : _radialProgressBar(bar) {}
    void SetProgress(float progress);
    void SetColors(Engine::Color fill, Engine::Color background);
    CommonComponents::RadialProgressBar* Bar() const { return _radialProgressBar; }

private:
    CommonComponents::RadialProgressBar* _radialProgressBar = nullptr;
};

class StoryItemView : public Engine::Component {
public:
    static constexpr float LOCKED_ALPHA = 0.4f;
    static constexpr const char* LEVELS_LEFT_KEY = "lexaline_meta_levels_left";
    static constexpr const char* LEVEL_REPLACEMENT_KEY = "<number>";
    static constexpr float LOCKED_IMAGE_COMPACT_OFFSET_Y = -1.0f;
    static constexpr float LOCKED_IMAGE_PREFERRED_OFFSET_Y = 0.0f;
    static constexpr const char* LOCK_ICON_NAME = "lock";

    struct Fields {
        BetterComponents::MyButton* button = nullptr;
        BetterComponents::MyText* titleText = nullptr;
        Engine::Image* coverImage = nullptr;
        Engine::Image* lockedImage = nullptr;
        Engine::Image* lockedIconImage = nullptr;
        Engine::GameObject* lockedOverlay = nullptr;
        BetterComponents::MyText* requiredLevelText = nullptr;
        StoryProgressRing* progressRing = nullptr;
        Engine::CanvasGroup* canvasGroup = nullptr;
    };

    StoryItemView() = default;
    explicit StoryItemView(Fields fields) : _fields(fields) {}
    const Fields& Parts() const { return _fields; }

    void Setup(const MetaContracts::StoryProgressData& progress, int currentLevelIndex, int coverPlaceLocalIndex);
    void SetupAsFiller(const std::string& text);
    void ApplyColors(Engine::Color text, Engine::Color ringFill, Engine::Color ringBackground);
    void SetCompact(bool compact);
    Engine::Notification<> OnClicked;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RaiseClicked() { OnClicked.Invoke(); }
    void ShowLockedArt(const std::string& iconName);
    void SetLockedLook(bool locked);

    Fields _fields;
    bool _listening = false;
};

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<int>& OnStorySelected() = 0;
    virtual void SetCloseButtonImage(Engine::Image* image) = 0;
    virtual void Open(MetaContracts::IMetaPlaceProvider& provider) = 0;
    virtual void OpenFrontOnly(MetaContracts::IMetaPlaceProvider& provider) = 0;
    virtual void PlayCloseTransition(std::function<void()> onComplete) = 0;
    virtual void PlayFrontCloseTransition(std::function<void()> onComplete) = 0;
};

class View : public Engine::Component, public IView {
public:
    static constexpr const char* TITLE_KEY = "lexaline_meta_explore_title";
    static constexpr const char* SUBTITLE_KEY = "lexaline_meta_explore_subtitle";
    static constexpr const char* COMING_SOON_KEY = "lexaline_meta_coming_soon";
    static constexpr float FADE_DURATION = 0.25f;
    static constexpr int DISPLAY_STORY_COUNT = 6;
    static constexpr float COMPACT_LAYOUT_ASPECT_RATIO_THRESHOLD = 2.0f;
    static constexpr float PREFERRED_STORY_CELL_SIZE = 160;
    static constexpr float COMPACT_STORY_CELL_SIZE = 160;

    struct Fields {
        Engine::Image* baseImage = nullptr;
        Engine::CanvasGroup* overlayCanvasGroup = nullptr;
        Engine::Image* overlayImage = nullptr;
        Engine::CanvasGroup* contentCanvasGroup = nullptr;
        BetterComponents::MyText* titleText = nullptr;
        BetterComponents::MyText* subtitleText = nullptr;
        Engine::RectTransform* storyListContainer = nullptr;
        Engine::TemplatePtr storyItemTemplate;  // its root carries a StoryItemView
        Engine::ScrollRect* scrollRect = nullptr;
        std::shared_ptr<Art::PlaceIndexColorDict> backgroundColors, textColors, storyRingFillColors,
            storyRingBackgroundColors, closeButtonColors;
    };

    View() = default;
    explicit View(Fields fields) : _fields(std::move(fields)) {}
    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) { in.Optional(_playerLevelDataProvider); }
    void SetPlayerLevelDataProvider(Player::IPlayerLevelDataProvider* provider) { _playerLevelDataProvider = provider; }

    Engine::Notification<int>& OnStorySelected() override { return _onStorySelected; }
    void SetCloseButtonImage(Engine::Image* image) override { _closeButtonImage = image; }
    void Open(MetaContracts::IMetaPlaceProvider& provider) override;
    void OpenFrontOnly(MetaContracts::IMetaPlaceProvider& provider) override;
    void PlayCloseTransition(std::function<void()> onComplete) override;
    void PlayFrontCloseTransition(std::function<void()> onComplete) override;

    const Fields& Parts() const { return _fields; }
    const std::vector<StoryItemView*>& StoryItems() const { return _storyItems; }
    bool IsFading() const { return _fadeTween.IsActive(); }
    // Re-applies the grid layout (also after a change of the view's size).
    void UpdateGridLayout();

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override;
    void OnDestroy() override;

private:
    void Prepare(MetaContracts::IMetaPlaceProvider& provider);
    // One sequence of the 0.25 s fades asked for, in this order; the content fade-in carries the close button's.
    void PlayFade(bool overlayIn, bool contentIn, bool contentOut, bool overlayOut, std::function<void()> onComplete);
    void PopulateStories();
    void ApplyOpenColors();
    void SetCloseButtonAlpha(float alpha);
    int CurrentLevelIndex() const;

    Fields _fields;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    Engine::Notification<int> _onStorySelected;
    Engine::Image* _closeButtonImage = nullptr;
    Engine::Sequence _fadeTween;
    std::vector<StoryItemView*> _storyItems;
    MetaContracts::IMetaPlaceProvider* _provider = nullptr;
    Engine::GridLayoutGroup* _storyGridLayoutGroup = nullptr;
};

namespace SafeArea {

class IView {
public:
    virtual ~IView() = default;
    virtual Engine::Notification<>& OnCloseClicked() = 0;
    virtual Engine::Image* CloseButtonImage() const = 0;
};

class View : public CloseLayerView<IView> {
public:
    using CloseLayerView<IView>::CloseLayerView;
};

class ViewController : public CloseLayerController<IView> {
public:
    static constexpr float CLOSE_FADE_DURATION = 0.25f;

protected:
    float ClosingDuration() const override { return CLOSE_FADE_DURATION; }
};

}  // namespace SafeArea

class ViewController : public Kovrin::Quillon::View::ViewController<IView>,
                       public Kovrin::Quillon::ServiceLocator::IInitializable,
                       public Kovrin::Quillon::ServiceLocator::IDismissible {
public:
    static constexpr const char* OPENED_EVENT = "meta_explore_opened";
    static constexpr const char* STORY_TAPPED_EVENT = "meta_story_tapped";

    void Resolve(Kovrin::Quillon::ServiceLocator::Injector& in) {
        in(_metaPlaceProvider);
        in(_safeAreaViewController);
        in(_playerLevelDataProvider);
        Kovrin::Quillon::View::ViewController<IView>::Resolve(in);
    }
    bool hasSafeArea() const override { return false; }
    bool hasFade() const override { return true; }
    bool affectedByBanner() const override { return false; }

    void Initialize() override;
    void Dismiss() override;
    void Build() override;
    void OnMetaButtonClicked(GlobalSignals::Meta::MetaButtonClicked& signal);
    // Closes the close layer (nothing in the game calls it).
    void CloseSafeArea();

private:
    void HandleStorySelected(int storyListIndex);
    void HandleCloseClicked();
    void Unsubscribe();
    int StoryDeclaredIndex(int storyListIndex) const;

    MetaContracts::IMetaPlaceProvider* _metaPlaceProvider = nullptr;
    Kovrin::Quillon::ServiceLocator::Lazy<SafeArea::ViewController> _safeAreaViewController;
    Player::IPlayerLevelDataProvider* _playerLevelDataProvider = nullptr;
    bool _frontOnlyOpen = false;
    Kovrin::Quillon::ServiceLocator::ScopedFollow _follow;
    IView* _connected = nullptr;
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

class MetaExploreInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

// Registers the view sources of its two templates.
class MetaExploreComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    MetaExploreComponentInstaller() = default;
    MetaExploreComponentInstaller(Engine::TemplatePtr view, Engine::TemplatePtr safeAreaView)
        : _view(std::move(view)), _safeAreaView(std::move(safeAreaView)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

private:
    Engine::TemplatePtr _view, _safeAreaView;
};

class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};
namespace SafeArea {
class ViewFactory : public Kovrin::Quillon::View::ViewFactory<IView, View> {};
}  // namespace SafeArea

// The shipped templates: the screen (base, overlay, title, subtitle, a scrolled 2-column grid) and its tile, and the
// close layer (a round close button at the top right of the safe area).
Engine::TemplatePtr StoryItemTemplate();
Engine::TemplatePtr ExploreViewTemplate();
Engine::TemplatePtr ExploreSafeAreaViewTemplate();

// The feature's child context on a viewer of its own, under the place popup's.
inline constexpr short MetaExploreSortingOrder = 21;
Engine::TemplatePtr MetaExploreContextTemplate(const std::string& name, Engine::TemplatePtr view,
                                               Engine::TemplatePtr safeAreaView,
                                               std::optional<short> sortingOrder = MetaExploreSortingOrder);

}  // namespace Lexaline::Meta::Explore
