#pragma once
// The home scene's installers.
//
// MainMenuInstaller registers, in this order: MainMenu::Controller (new, non-lazy; its initialisation starts the home
// music, the first thing the scene does), the scene event InsufficientCoinsForHint (order 0; nothing here sends it,
// the shared coin offer follows it) and NoOpInGameRewardedOpener under IInGameRewardedOpener (lazy).
//
// MainMenuComponentInstaller, on the scene context's object, registers the main camera, then one child context per
// home feature from its template, under its own object, in the fixed order of `ContextTemplates` (that order is the
// order in which the features initialise, and so the whole precedence rule between them): UI, background, start
// button, new levels, settings, language selector, welcome, greeting, hint reward, remove ads, rate us, side buttons,
// meta popup, meta explore, progressive-event popup, progressive-event bar, coin offer, daily gift, daily quest and,
// only while the SDK progress count is at most 3 when it installs, the second-level prompt. A row's exposures are
// added only when its template says it provides them; the settings and language-selector exposures are added after
// every registration, and the welcome's only at progress at most 1. An empty template pointer leaves its row out.
// Main thread.

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/ContextInitializer.h"
#include "Quillon/ServiceLocator/FunctionInstaller.h"
#include "Quillon/ServiceLocator/Installer.h"
#include "Quillon/ServiceLocator/Lifecycle.h"
#include "_Game/GameplayContracts/EconomyContracts/ICoinOfferOpener.h"
#include "_Game/GameplayContracts/EconomyContracts/IInGameRewardedOpener.h"

namespace Lexaline::MainMenu {

class Controller : public Kovrin::Quillon::ServiceLocator::IInitializable {
public:
    void Initialize() override;
};

class NoOpInGameRewardedOpener : public GameplayContracts::Economy::IInGameRewardedOpener {
public:
    void OpenPopup() override {}
};

namespace Installers {

// The row numbers of the home features, in initialisation order (1-based, as the feature table counts them).
enum class HomeRow : int {
    Ui = 1,
    Background,
    StartLevelButton,
    NewLevelsAreComing,
    Settings,
    LanguageSelector,
    Welcome,
    Communication,
    HintReward,
    RemoveAds,
    RateUs,
    HomeSideButtons,
    MetaPopup,
    MetaExplore,
    ProgressiveEventPopup,
    ProgressiveEventBar,
    CoinOffer,
    DailyGift,
    DailyQuest,
    PlayLevel2Screen,
};
inline constexpr int HomeRowCount = 20;
// The second-level prompt's row exists only up to this progress count.
inline constexpr int PlayLevel2MaxProgress = 3;
// The welcome is exposed to the scene only up to this progress count.
inline constexpr int WelcomeExposedMaxProgress = 1;

// One feature's context template and what its context provides to the scene.
struct HomeContextTemplate {
    Engine::TemplatePtr contextTemplate;
    // Adds the row's exposures to its registration (each Expose<T>(id) of the context initializer).
    std::function<void(Kovrin::Quillon::ServiceLocator::TemplateObjectContextInitializer&)> expose;
};

// The twenty template fields, by row.
using ContextTemplates = std::array<HomeContextTemplate, HomeRowCount>;

class MainMenuInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class MainMenuComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    MainMenuComponentInstaller() = default;
    explicit MainMenuComponentInstaller(ContextTemplates templates) : _templates(std::move(templates)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    static HomeContextTemplate& Row(ContextTemplates& templates, HomeRow row) {
        return templates[static_cast<std::size_t>(row) - 1];
    }

private:
    ContextTemplates _templates;
};

// An installer made from a function: the small stand-in rows of features that are not built yet.
using FunctionInstaller = Kovrin::Quillon::ServiceLocator::FunctionAssetInstaller;

}  // namespace Installers

}  // namespace Lexaline::MainMenu
