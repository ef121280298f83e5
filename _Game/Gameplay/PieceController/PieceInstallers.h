#pragma once
// The piece installers. PiecePoolComponentInstaller registers the piece pool from the piece template with at least
// 16 pieces, non-lazy. PiecesControllerInstaller registers, in this order and all non-lazy: the pieces controller
// (the first-level variant while the progress count is at most 1) as IPiecesController, ISolutionChecker and
// IMoveCountData; the dragging layer's controller as IPieceManeuver "PieceController" and IDraggingPiecesAttacher;
// the in-animation layer's controller as IInAnimationPiecesAttacher. PiecesControllerComponentInstaller registers the
// two layers' view factories over their templates. The progress count is read once, when the context installs.

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Gameplay::PieceController::Installers {

class PiecePoolComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    PiecePoolComponentInstaller() = default;
    explicit PiecePoolComponentInstaller(Engine::TemplatePtr pieceTemplate) : _pieceTemplate(std::move(pieceTemplate)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    Engine::TemplatePtr _pieceTemplate;
};

class PiecesControllerInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class PiecesControllerComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    PiecesControllerComponentInstaller() = default;
    PiecesControllerComponentInstaller(Engine::TemplatePtr draggingView, Engine::TemplatePtr inAnimationView)
        : _draggingPieceViewTemplate(std::move(draggingView)), _inAnimationPiecesViewTemplate(std::move(inAnimationView)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    Engine::TemplatePtr _draggingPieceViewTemplate;
    Engine::TemplatePtr _inAnimationPiecesViewTemplate;
};

}  // namespace Lexaline::Gameplay::PieceController::Installers
