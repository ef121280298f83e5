/*
 * Fills the service context with what a level needs to handle pieces: the pool, the controllers of
 * the pieces and of the two layers they travel through, and the factories of those layers' views.
 * The registrars make the installers known to the type registry by name. The controllers are bound
 * to interfaces, so the rest of the game resolves them without knowing which variant was chosen.
 */
#include "_Game/Gameplay/PieceController/PieceInstallers.h"

#include "Engine/Core/TypeRegistry.h"
#include "Quillon/Factories/FactoryRegistration.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "_Game/Gameplay/DraggingPieces/DraggingPieces.h"
#include "_Game/Gameplay/InAnimationPieces/InAnimationPieces.h"
#include "_Game/Gameplay/PieceController/PiecesController_Tutorial.h"
#include "_Game/Gameplay/Tutorial/FirstLevelRules.h"

namespace Lexaline::Gameplay::PieceController::Installers {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;

const Engine::TypeRegistrar<PiecePoolComponentInstaller, SL::ComponentInstaller> piecePoolInstallerType{
    "Lexaline.Gameplay.PieceController.Installers.PiecePoolComponentInstaller", "Lexaline",
    Engine::TypeFlags::Component};
// Registered without the Component flag, unlike its two neighbours, because it derives from the
// plain Installer and not from ComponentInstaller.
const Engine::TypeRegistrar<PiecesControllerInstaller, SL::Installer> piecesControllerInstallerType{
    "Lexaline.Gameplay.PieceController.Installers.PiecesControllerInstaller", "Lexaline"};
const Engine::TypeRegistrar<PiecesControllerComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Gameplay.PieceController.Installers.PiecesControllerComponentInstaller", "Lexaline",
    Engine::TypeFlags::Component};

}  // namespace

void PiecePoolComponentInstaller::Install(SL::Context& context) {
    SL::RegisterPool<Piece, PiecePool>(context, _pieceTemplate).WithMinimumCount(PiecePool::MinimumCount).NonLazy();
}

void PiecesControllerInstaller::Install(SL::Context& context) {
    // One binding for both variants, so the tutorial controller cannot end up with a different set
    // of interfaces than the normal one.
    auto bind = [&context]<class TController>() {
        context.Register<TController>()
            .FromNew()
            .template To<GameplayContracts::IPiecesController>()
            .template To<GameplayContracts::ISolutionChecker>()
            .template To<GameplayContracts::IMoveCountData>()
            .NonLazy();
    };
    if (!Tutorial::PlaysFirstLevelRules(context)) {
        bind.template operator()<PiecesController>();
    } else {
        bind.template operator()<PiecesController_Tutorial>();
    }
    // The id must equal LayerId in PiecesController.cpp. That controller looks the layer up by
    // this string and skips a maneuver it cannot find, so with a differing id the layer would miss
    // the drag events.
    context.Register<DraggingPieces::ViewController>()
        .FromNew()
        .To<GameplayContracts::IPieceManeuver>("PieceController")
        .To<GameplayContracts::IDraggingPiecesAttacher>()
        .NonLazy();
    context.Register<InAnimationPieces::ViewController>()
        .FromNew()
        .To<GameplayContracts::IInAnimationPiecesAttacher>()
        .NonLazy();
}

void PiecesControllerComponentInstaller::Install(SL::Context& context) {
    SL::RegisterFactory<DraggingPieces::View, DraggingPieces::ViewFactory>(context, _draggingPieceViewTemplate)
        .To<Kovrin::Quillon::View::IViewSource<DraggingPieces::IView>>();
    SL::RegisterFactory<InAnimationPieces::View, InAnimationPieces::ViewFactory>(context, _inAnimationPiecesViewTemplate)
        .To<Kovrin::Quillon::View::IViewSource<InAnimationPieces::IView>>();
}

}  // namespace Lexaline::Gameplay::PieceController::Installers
