/*
 * Keeps the selector's open state without building a view. A requested first run opens it at
 * initialisation, entering it in the popup registry and hiding the home interface; Confirm then
 * goes through the welcome or straight to Close, which reverses both steps.
 */
#include "_Game/MainMenu/LanguageSelector/LanguageSelectorStandIn.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/TypeRegistry.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/ContextExtensions.h"
#include "Tamber/UserData/UserData.h"
#include "_Game/Core/OpenedPopups.h"
#include "_Game/Core/SceneController.h"
#include "_Game/MainMenu/UI/MainMenuUiCover.h"
#include "_Game/MainMenu/Welcome/Welcome.h"

namespace Lexaline::MainMenu::LanguageSelector {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<LanguageSelectorInstaller, SL::Installer> installerType{
    "Lexaline.MainMenu.LanguageSelector.LanguageSelectorInstaller", "Lexaline"};

// The home interface's fade-in when the selector closes.
constexpr float ShowDuration = 0.3f;
constexpr int WelcomeMaxProgress = 1;

}  // namespace

void ViewControllerStandIn::Initialize() {
    if (!_firstRunRequested) return;
    _open = true;
    Core::OpenedPopups::PopupOpened(Core::PopupNames::LanguageSelection);
    UI::MainMenuUiCover::Hide(this, 0);
}

void ViewControllerStandIn::OpenView() { Engine::Debug::Log("[LanguageSelector] the language selector is not built yet"); }

void ViewControllerStandIn::Confirm() {
    if (!_open) return;
    _firstRunRequested = false;
    // Progress 1 still looks up the welcome; at 2 the lookup is skipped, and the null pointer
    // leads to a direct Close, as does a lookup that finds nothing.
    auto* welcome = Kovrin::Tamber::Core::UserData::GetProgress() <= WelcomeMaxProgress
                        ? SL::ContextExtensions::Resolve<Welcome::ViewController>(this, false)
                        : nullptr;
    if (!welcome) {
        Close();
        return;
    }
    // On this path only the second callback closes the selector, and it captures a bare this, so
    // the controller must still exist when it runs.
    welcome->TryShowWelcome([] { Core::SceneController::LoadGameplayScene(); }, [this] { Close(); });
}

void ViewControllerStandIn::Close() {
    // Makes a repeated Close harmless: the popup is deregistered once per opening.
    if (!_open) return;
    _open = false;
    Core::OpenedPopups::PopupClosed(Core::PopupNames::LanguageSelection);
    UI::MainMenuUiCover::Show(this, ShowDuration);
}

void LanguageSelectorInstaller::Install(SL::Context& context) {
    // One step a statement: gcc 12 at -O2 takes the empty ids of the fully inlined chain for uninitialised.
    auto& registration = context.Register<ViewControllerStandIn>();
    registration.ToSelf();
    registration.To<Settings::ILanguageSelectorViewer>();
    // Non-lazy, so the first-run check doesn't wait for something to resolve the viewer.
    registration.FromNew().NonLazy();
}

}  // namespace Lexaline::MainMenu::LanguageSelector
