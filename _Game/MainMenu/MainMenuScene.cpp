/*
 * Registers the home scene and builds its context tree in code. Registration only stores two
 * callbacks; when the scene loads, its callback creates the camera, the event system and an object
 * that instantiates the main menu context under the project context. Building that context calls
 * HomeContextTemplates, which fills one row per home feature with a template for its child context
 * and, where other features need it, a function that exposes its services. ChildContext is the
 * shared recipe for the simpler rows, and the sorting constants decide which feature's canvas
 * covers which. A small component on the scene object tears the context down early at quit.
 */
#include "_Game/MainMenu/MainMenuScene.h"

#include <string>

#include "Engine/EventSystem/EventSystem.h"
#include "Engine/Graphics/Image.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Runtime/Resources.h"
#include "Engine/Runtime/SceneManager.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Contexts/SceneContextCreator.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Views/Viewer.h"
#include "_Game/Art/ArtData.h"
#include "_Game/Coins/CoinOffer/CoinOffer.h"
#include "_Game/Core/SceneController.h"
#include "_Game/DailyGift/DailyGift.h"
#include "_Game/DailyGiftViews/DailyGiftSafeAreaView.h"
#include "_Game/DailyGiftViews/DailyGiftTemplates.h"
#include "_Game/DailyGiftViews/DailyGiftView.h"
#include "_Game/MainMenu/Background/HomeBackground.h"
#include "_Game/MainMenu/Communication/Communication.h"
#include "_Game/MainMenu/HintReward/HintReward.h"
#include "_Game/MainMenu/HomeSideButtons/HomeSideButtons.h"
#include "_Game/MainMenu/LanguageSelector/LanguageSelector.h"
#include "_Game/MainMenu/MetaProgress/MetaProgress.h"
#include "_Game/MainMenu/PlaySecondLevel/PlaySecondLevel.h"
#include "_Game/MainMenu/RateUs/RateUs.h"
#include "_Game/MainMenu/RemoveAds/RemoveAds.h"
#include "_Game/MainMenu/StartLevelButton/StartLevelButton.h"
#include "_Game/MainMenu/UI/MainMenuUI.h"
#include "_Game/MainMenu/UI/UITemplates.h"
#include "_Game/MainMenu/Welcome/Welcome.h"
#include "_Game/DailyQuestPopup/DailyQuestPopup.h"
#include "_Game/DailyQuestViews/DailyQuestViews.h"
#include "_Game/MetaExplore/Explore.h"
#include "_Game/MetaPopup/PopupTemplates.h"
#include "_Game/ProgressiveEventBar/Bar.h"
#include "_Game/ProgressiveEventBar/BarView.h"
#include "_Game/ProgressiveEventPopup/PopupViews.h"
#include "_Game/ProgressiveEventPopup/ProgressiveEventPopup.h"
#include "_Game/Settings/_Context/SettingsInstallers.h"
#include "_Game/SettingsContracts/SettingsContracts.h"
#include "_Game/_Context/Installers/ContextAssets.h"

namespace Lexaline::MainMenu {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using Installers::HomeContextTemplate;
using Installers::HomeRow;

// A higher order draws in front. From back to front the orders known here are background -100,
// prompts 0, home interface 10 (UiSortingOrder in the header), hint reward 16, start button 20,
// new-levels popup 25 and welcome 30, so a new widget needs a number in the right gap.
constexpr short BackgroundSortingOrder = -100;
// The welcome covers the whole home screen.
constexpr short WelcomeSortingOrder = 30;
// Home widgets under the home interface (greeting, second-level prompt).
constexpr short PromptSortingOrder = 0;
// The start button's circle grows over the home interface; the new-levels popup opens over the button.
constexpr short StartButtonSortingOrder = 20;
constexpr short NewLevelsSortingOrder = 25;
// The hint-reward popup covers the home interface.
constexpr short HintRewardSortingOrder = 16;

// A feature's child context on an object of its own: `fill` adds its installers; with `sortingOrder` it gets a viewer
// of its own on a canvas at that order.
template <class Fill>
Engine::TemplatePtr ChildContext(std::string name, Fill fill, std::optional<short> sortingOrder = std::nullopt) {
    // The name, the fill function and the order are captured by value because the lambda runs
    // later, when the template is instantiated, long after this call's arguments are gone.
    return Engine::MakeTemplate(name, [name, fill, sortingOrder](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        // This tests whether an order was given, not whether it is non-zero: PromptSortingOrder is
        // 0 and still gets a viewer. Only a call that leaves the argument out builds a context
        // without one.
        if (sortingOrder) {
            // The order is set together with overrideSorting so that the canvas sorts by this
            // number rather than by its place under the parent.
            auto* settings = object->AddComponent<Kovrin::Quillon::View::ViewerSettings>();
            settings->properties.overrideSorting = true;
            settings->properties.sortingOrder = *sortingOrder;
        }
        // The context sits on the same object as the viewer settings and the component installers
        // that fill adds, so they share one lifetime.
        auto* context = object->AddComponent<SL::Context>(name);
        if (sortingOrder) context->SetHasViewer(true);
        // Runs last, with the object and its context in place, since the fill functions add
        // components to the one and register them with the other. The references are meant for
        // this call only and must not be kept.
        fill(*object, *context);
        return object;
    });
}

// Runs whenever the main menu template is instantiated. It makes a fresh object with its own
// context and its own set of feature rows, so two instantiations share no rows.
Engine::GameObject* BuildMainMenuContext(Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(MainMenuContextTemplateName, parent);
    auto* context = object->AddComponent<SL::Context>(MainMenuContextTemplateName);
    context->AddInstaller<Installers::MainMenuInstaller>();
    // A component installer has to live on a game object, so it is added to the context's own
    // object first and the context is then given the pointer. The feature contexts below follow
    // the same pattern.
    context->ComponentInstallers().emplace_back(
        object->AddComponent<Installers::MainMenuComponentInstaller>(HomeContextTemplates()));
    // This assigns the whole asset-installer list instead of appending, so anything added to it
    // earlier would be lost. The list is looked up by the template name, which must therefore stay
    // the same as the name the registry uses.
    context->AssetInstallers() = Lexaline::Installers::ContextAssets::Create(MainMenuContextTemplateName);
    return object;
}

// At quit the engine destroys root objects in the order they were made, and the project context was made before any
// scene: the home scene's context goes first instead, so its services are dismissed while the project services they
// hold still exist.
class HomeSceneLifetime : public Engine::Component {
protected:
    void OnApplicationQuit() override {
        // The scene context may be null at quit, for instance when none has been created, and its
        // game object may already be gone; in both cases there is nothing to tear down.
        SL::Context* scene = SL::SceneContextCreator::sceneContext();
        // The immediate form finishes the teardown inside this call. A deferred destroy could
        // leave the services alive until after the project context has gone.
        if (scene && scene->GetGameObject()) Engine::Object::DestroyImmediate(scene->GetGameObject());
    }
};

}  // namespace

// Builds the table as a local value and returns it, so a caller may replace rows in its own copy.
// No feature object is created here: ChildContext only wraps a lambda, and the objects appear when
// the template is instantiated.
Installers::ContextTemplates HomeContextTemplates() {
    using Installers::MainMenuComponentInstaller;
    Installers::ContextTemplates rows;
    // Gives back a reference into rows, so each assignment below writes straight into the slot
    // chosen by its HomeRow value. Assigning the same row twice would silently keep the second
    // value.
    auto row = [&rows](HomeRow which) -> HomeContextTemplate& { return MainMenuComponentInstaller::Row(rows, which); };

    // A row has two parts: the template of the child context, and a function that exposes some of
    // its services outside that context. An empty second part exposes nothing, which suits
    // features that no other context has to resolve.
    row(HomeRow::Ui) = {ChildContext(
                            "UIContext",
                            [](Engine::GameObject& object, SL::Context& context) {
                                context.AddInstaller<UI::MainMenuUIInstaller>();
                                context.ComponentInstallers().emplace_back(object.AddComponent<UI::MainMenuUIComponentInstaller>(
                                    UI::UiViewTemplate(), UI::CloseGameSafeAreaViewTemplate()));
                                // The meta-progress strip: the interface context's second controller.
                                context.AddInstaller<UI::MetaProgress::MetaProgressInstaller>();
                                // Both controllers of this context share the one canvas at
                                // UiSortingOrder, so which of their views lies in front depends on
                                // sibling order; the strip's view moves itself to the back when it
                                // wakes.
                                context.ComponentInstallers().emplace_back(
                                    object.AddComponent<UI::MetaProgress::MetaProgressComponentInstaller>(
                                        UI::MetaProgress::MetaProgressViewTemplate()));
                            },
                            UiSortingOrder),
                        {}};
    // The order of -100 keeps the background behind the prompts at 0 and leaves room for further
    // layers between them.
    row(HomeRow::Background) = {ChildContext(
                                    "BackgroundContext",
                                    [](Engine::GameObject& object, SL::Context& context) {
                                        context.AddInstaller<Background::MainMenuBackgroundInstaller>();
                                        context.ComponentInstallers().emplace_back(
                                            object.AddComponent<Background::MainMenuBackgroundComponentInstaller>(
                                                Background::BackgroundViewTemplate()));
                                    },
                                    BackgroundSortingOrder),
                                {}};
    row(HomeRow::StartLevelButton) = {ChildContext(
                                          "StartLevelButtonContext",
                                          [](Engine::GameObject& object, SL::Context& context) {
                                              context.AddInstaller<StartLevelButton::StartLevelButtonInstaller>();
                                              context.ComponentInstallers().emplace_back(
                                                  object.AddComponent<StartLevelButton::StartLevelButtonComponentInstaller>(
                                                      StartLevelButton::StartLevelButtonViewTemplate()));
                                          },
                                          StartButtonSortingOrder),
                                      {}};
    // The popup has a context and canvas of its own instead of sharing the start button's, which
    // lets it sort at 25, over the button's 20. Its controller is exposed so that code outside
    // this context can reach it.
    row(HomeRow::NewLevelsAreComing) = {
        ChildContext(
            "NewLevelsAreComingContext",
            [](Engine::GameObject& object, SL::Context& context) {
                namespace NewLevels = StartLevelButton::NewLevelsAreComing;
                context.AddInstaller<NewLevels::NewLevelsAreComingInstaller>();
                context.ComponentInstallers().emplace_back(object.AddComponent<NewLevels::NewLevelsAreComingComponentInstaller>(
                    NewLevels::NewLevelsAreComingViewTemplate()));
            },
            NewLevelsSortingOrder),
        [](SL::TemplateObjectContextInitializer& r) { r.Expose<StartLevelButton::NewLevelsAreComing::ViewController>(); }};
    row(HomeRow::Settings) = {Settings::SettingsContextTemplate("SettingsContext"),
                              [](SL::TemplateObjectContextInitializer& r) {
                                  // Exposed by interface and under the MAIN_MENU id, so a consumer
                                  // has to ask with the same id. The id keeps this viewer apart
                                  // from a settings viewer exposed for another place.
                                  r.Expose<Settings::ISettingsViewer>(Settings::SettingsViewerIds::MAIN_MENU);
                              }};
    // Two templates go to the component installer, the main view first and the safe-area view with
    // the close overlay second; their order here must match its constructor. Only the viewer
    // interface is exposed, so the concrete controller stays private to the context.
    row(HomeRow::LanguageSelector) = {
        ChildContext(
            "LanguageSelectorContext",
            [](Engine::GameObject& object, SL::Context& context) {
                context.AddInstaller<LanguageSelector::LanguageSelectorInstaller>();
                context.ComponentInstallers().emplace_back(object.AddComponent<LanguageSelector::LanguageSelectorComponentInstaller>(
                    LanguageSelector::LanguageSelectorViewTemplate(), LanguageSelector::LanguageSelectorSafeAreaViewTemplate()));
            },
            LanguageSelector::LanguageSelectorSortingOrder),
        [](SL::TemplateObjectContextInitializer& r) { r.Expose<Settings::ILanguageSelectorViewer>(); }};
    // The concrete controller is exposed here rather than an interface, so whoever resolves it
    // depends on the Welcome type itself.
    row(HomeRow::Welcome) = {ChildContext(
                                 "WelcomeContext",
                                 [](Engine::GameObject& object, SL::Context& context) {
                                     context.AddInstaller<Welcome::WelcomeInstaller>();
                                     context.ComponentInstallers().emplace_back(
                                         object.AddComponent<Welcome::WelcomeComponentInstaller>(
                                             Welcome::WelcomeViewTemplate()));
                                 },
                                 WelcomeSortingOrder),
                             [](SL::TemplateObjectContextInitializer& r) { r.Expose<Welcome::ViewController>(); }};
    // The greeting shares order 0 with the second-level prompt. Both therefore stay under the home
    // interface at 10, but their numbers do not say which of the two is in front.
    row(HomeRow::Communication) = {ChildContext(
                                       "CommunicationContext",
                                       [](Engine::GameObject& object, SL::Context& context) {
                                           context.AddInstaller<Communication::CommunicationInstaller>();
                                           context.ComponentInstallers().emplace_back(
                                               object.AddComponent<Communication::CommunicationComponentInstaller>(
                                                   Communication::CommunicationViewTemplate()));
                                       },
                                       PromptSortingOrder),
                                   {}};
    // At 16 the popup covers the home interface at 10 but stays below the start button at 20.
    row(HomeRow::HintReward) = {ChildContext(
                                    "HintRewardContext",
                                    [](Engine::GameObject& object, SL::Context& context) {
                                        context.AddInstaller<HintReward::HintRewardInstaller>();
                                        context.ComponentInstallers().emplace_back(
                                            object.AddComponent<HintReward::HintRewardComponentInstaller>(
                                                HintReward::HintRewardViewTemplate()));
                                    },
                                    HintRewardSortingOrder),
                                {}};
    // From here most rows come from the feature's own template function, which does its own
    // installer wiring. The expose function is passed by address and is not called here.
    row(HomeRow::RemoveAds) = {RemoveAds::RemoveAdsContextTemplate("RemoveAdsContext"), &RemoveAds::ExposeRemoveAdsServices};
    row(HomeRow::RateUs) = {RateUs::RateUsContextTemplate("RateUsContext"), {}};
    row(HomeRow::HomeSideButtons) = {HomeSideButtons::HomeSideButtonsContextTemplate("HomeSideButtonsContext"), {}};
    row(HomeRow::MetaPopup) = {Meta::Popup::MetaPopupContextTemplate("MetaPopupContext", Meta::Popup::ShippedViewSources()),
                               {}};
    row(HomeRow::MetaExplore) = {Meta::Explore::MetaExploreContextTemplate("MetaExploreContext",
                                                                           Meta::Explore::ExploreViewTemplate(),
                                                                           Meta::Explore::ExploreSafeAreaViewTemplate()),
                                 {}};
    // ViewSourcesOf takes its view types and its templates in the same order: popup, popup safe
    // area, info, info safe area. Keep the two lists aligned when adding or moving an entry, or a
    // view type would be matched with another view's template.
    row(HomeRow::ProgressiveEventPopup) = {
        ProgressiveEvent::Popup::ProgressiveEventPopupContextTemplate(
            "ProgressiveEventPopupContext",
            ProgressiveEvent::Popup::ViewSourcesOf<ProgressiveEvent::Popup::View, ProgressiveEvent::Popup::SafeArea::View,
                                                   ProgressiveEvent::Popup::Info::View,
                                                   ProgressiveEvent::Popup::Info::SafeArea::View>(
                ProgressiveEvent::Popup::ProgressiveEventPopupViewTemplate(),
                ProgressiveEvent::Popup::ProgressiveEventPopupSafeAreaViewTemplate(),
                ProgressiveEvent::Popup::ProgressiveEventInfoViewTemplate(),
                ProgressiveEvent::Popup::ProgressiveEventInfoSafeAreaViewTemplate())),
        &ProgressiveEvent::Popup::ExposeProgressiveEventPopupServices};
    // The bar is a row apart from the progressive-event popup, with a single view and nothing
    // exposed, so the two contexts can be changed separately.
    row(HomeRow::ProgressiveEventBar) = {
        ProgressiveEvent::Bar::ProgressiveEventBarContextTemplate(
            "ProgressiveEventBarContext", ProgressiveEvent::Bar::ViewSourceOf<ProgressiveEvent::Bar::View>(
                                              ProgressiveEvent::Bar::ProgressiveEventBarViewTemplate())),
        {}};
    row(HomeRow::CoinOffer) = {Economy::CoinOffer::CoinOfferContextTemplate("CoinOfferContext"),
                               &Economy::CoinOffer::ExposeCoinOfferServices};
    // The same pairing by position as in the event popup, here with two entries: the main view and
    // its safe-area view.
    row(HomeRow::DailyGift) = {
        Economy::DailyGift::DailyGiftContextTemplate(
            "DailyGiftContext",
            Economy::DailyGift::ViewSourcesOf<Economy::DailyGift::View, Economy::DailyGift::SafeArea::View>(
                Economy::DailyGift::DailyGiftViewTemplate(), Economy::DailyGift::DailyGiftSafeAreaViewTemplate())),
        &Economy::DailyGift::ExposeDailyGiftServices};
    // Four view types and four templates again, in the order main, safe area, info, info safe
    // area.
    row(HomeRow::DailyQuest) = {
        DailyQuest::Popup::DailyQuestContextTemplate(
            "DailyQuestContext",
            DailyQuest::Popup::ViewSourcesOf<DailyQuest::Popup::View, DailyQuest::Popup::SafeArea::View,
                                             DailyQuest::Popup::Info::View, DailyQuest::Popup::Info::SafeArea::View>(
                DailyQuest::Popup::DailyQuestViewTemplate(), DailyQuest::Popup::DailyQuestSafeAreaViewTemplate(),
                DailyQuest::Popup::DailyQuestInfoViewTemplate(), DailyQuest::Popup::DailyQuestInfoSafeAreaViewTemplate())),
        &DailyQuest::Popup::ExposeDailyQuestServices};
    // Uses the prompt order of 0, so the home interface at 10 draws over it.
    row(HomeRow::PlayLevel2Screen) = {ChildContext(
                                          "PlayLevel2ScreenContext",
                                          [](Engine::GameObject& object, SL::Context& context) {
                                              context.AddInstaller<PlaySecondLevel::PlaySecondLevelInstaller>();
                                              context.ComponentInstallers().emplace_back(
                                                  object.AddComponent<PlaySecondLevel::PlaySecondLevelComponentInstaller>(
                                                      PlaySecondLevel::PlaySecondLevelViewTemplate()));
                                          },
                                          PromptSortingOrder),
                                      {}};
    return rows;
}

// Call this before the scene is loaded. The template is registered under the name that the scene
// callback looks up; the lookup happens only when the scene is built, so both entries must exist
// by then.
void RegisterMainMenuScene() {
    Engine::Resources::RegisterTemplate(MainMenuContextTemplateName, &BuildMainMenuContext);
    Engine::SceneManager::RegisterScene(Core::SceneController::MainMenuSceneName, [](const Engine::Scene&) {
        // Camera, event system and scene object are created without a parent, which makes them
        // roots of the scene.
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->SetAsMain();
        // Without an event system the pointer would not reach the buttons of the views.
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        Engine::GameObject* sceneObject = Engine::GameObject::Create("MainMenuScene");
        // Added before the context creator, so the quit handling is in place once the scene
        // context exists.
        sceneObject->AddComponent<HomeSceneLifetime>();
        // Binding to the project context makes it the parent from which home services resolve
        // project ones. This is also why the home context must be dismissed first at quit.
        sceneObject->AddComponent<SL::SceneContextCreator>(Engine::Resources::LoadTemplate(MainMenuContextTemplateName),
                                                    SL::BoundContext::Project);
    });
}

}  // namespace Lexaline::MainMenu
