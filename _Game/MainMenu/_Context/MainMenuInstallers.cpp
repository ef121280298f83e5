/*
 * Sets up the home scene: one installer registers the music starter and shared services, the other
 * the main camera and a child context for each home feature. The second walks the rows in number
 * order, registers those that have a template, and lets each add what it offers to the scene.
 * Three rows are held back until the loop ends, because their exposures must come last or depend
 * on progress.
 */
#include "_Game/MainMenu/_Context/MainMenuInstallers.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Ui/Camera.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Audio/AudioPlayer.h"
#include "_Game/GameplayContracts/EconomyContracts/InsufficientCoinsForHint.h"

namespace Lexaline::MainMenu {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<Installers::MainMenuInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.Installers.MainMenuInstaller", "Lexaline"};
const Engine::TypeRegistrar<Installers::MainMenuComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.MainMenu.Installers.MainMenuComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

}  // namespace

// Without an audio player the scene simply starts with no music.
void Controller::Initialize() {
    if (Audio::AudioPlayer* player = Audio::AudioPlayer::Instance()) player->PlayMainMenuMusic();
}

namespace Installers {

void MainMenuInstaller::Install(SL::Context& context) {
    context.Register<Controller>().FromNew().NonLazy();
    context.RegisterEvent<GameplayContracts::Economy::InsufficientCoinsForHint>(false);
    context.Register<NoOpInGameRewardedOpener>().To<GameplayContracts::Economy::IInGameRewardedOpener>().FromNew();
}

void MainMenuComponentInstaller::Install(SL::Context& context) {
    context.Register<Engine::Camera>().FromInstance(Engine::Camera::Main());
    // Read once, so both progress limits below use the value at install time, even if a feature
    // raises it while initialising.
    const int progress = Kovrin::Tamber::Core::UserData::GetProgress();
    SL::TemplateObjectContextInitializer* settings = nullptr;
    SL::TemplateObjectContextInitializer* languageSelector = nullptr;
    SL::TemplateObjectContextInitializer* welcome = nullptr;
    // Rows count from 1 and Row subtracts 1, so row 20 reads index 19. The enum, HomeRowCount and
    // this loop must change together.
    for (int number = 1; number <= HomeRowCount; ++number) {
        const auto row = static_cast<HomeRow>(number);
        const HomeContextTemplate& entry = Row(_templates, row);
        if (!entry.contextTemplate) continue;
        // Progress 3 still registers the prompt; 4 leaves it out.
        if (row == HomeRow::PlayLevel2Screen && progress > PlayLevel2MaxProgress) continue;
        // The addresses of three registrations are used after the loop, so a registration must
        // stay in place while later ones are added.
        SL::TemplateObjectContextInitializer& registration =
            context.RegisterContext().FromTemplate(entry.contextTemplate).WithParent(GetGameObject());
        switch (row) {
            case HomeRow::Settings: settings = &registration; break;
            case HomeRow::LanguageSelector: languageSelector = &registration; break;
            case HomeRow::Welcome: welcome = &registration; break;
            default:
                // A row that offers nothing has an empty function, and calling that would throw.
                if (entry.expose) entry.expose(registration);
        }
    }
    // The settings and language-selector exposures come after every registration; the welcome is offered to the
    // scene only to a player who has not won a level yet.
    if (settings && Row(_templates, HomeRow::Settings).expose) Row(_templates, HomeRow::Settings).expose(*settings);
    if (languageSelector && Row(_templates, HomeRow::LanguageSelector).expose) {
        Row(_templates, HomeRow::LanguageSelector).expose(*languageSelector);
    }
    // Only the exposure is withheld: at progress 2 the welcome's context is still registered
    // above.
    if (welcome && progress <= WelcomeExposedMaxProgress && Row(_templates, HomeRow::Welcome).expose) {
        Row(_templates, HomeRow::Welcome).expose(*welcome);
    }
}

}  // namespace Installers

}  // namespace Lexaline::MainMenu
