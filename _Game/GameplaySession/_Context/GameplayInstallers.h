#pragma once
// The gameplay scene context's three installers.
//
// GameplayInstaller (plain): Gameplay::Controller, Gameplay::ViewController and GameplayTimer (also as
// IGameplayTimer), each new and non-lazy, in that order; the level exit (lazy); the signal HintUsedInTutorial.
// GameplaySignalsInstaller (plain): BackToMenuButtonClicked, CheckLevelButtonClicked, PieceDragEnded,
// LevelEndToMainMenuClicked, LevelNotCompletedCheck, InsufficientCoinsForHint, in that order, none linking
// interfaces. GameplayComponentInstaller (component, run after the plain ones): the main camera, the piece and
// hint-letter pools, then the thirteen child contexts in the order of its fields, each built under the installer's
// own object, with the services they expose on the scene:
//
//   background, top bar            nothing
//   info banner                    GameplayInfo::ViewController, IGameplayInfo
//   win popup                      Win::ViewController
//   board                          IBoardController, IHasTransform/IPieceManeuver "Board", INotationTracker
//   stock                          IHasTransform/IPieceManeuver "Stock"
//   deck                           IDeckController, IHasTransform/IPieceManeuver "Deck"
//   pieces                         IPiecesController, ISolutionChecker, IMoveCountData, IPieceManeuver
//                                  "PieceController", IDraggingPiecesAttacher, IInAnimationPiecesAttacher
//   hints, hint tutorial, first-level tutorial, coin offer, in-game rewarded coins
//                                  nothing yet: their features fill these templates when they are built
//
// A template field left empty is a child context with no installers, so the thirteen contexts always exist.

#include <array>

#include "Engine/Runtime/Template.h"
#include "Quillon/ServiceLocator/Installer.h"

namespace Lexaline::Gameplay::Installers {

class GameplayInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class GameplaySignalsInstaller : public Kovrin::Quillon::ServiceLocator::Installer {
public:
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;
};

class GameplayComponentInstaller : public Kovrin::Quillon::ServiceLocator::ComponentInstaller {
public:
    static constexpr int ChildContextCount = 13;

    // The scene data: the thirteen child context templates, in registration order.
    struct Templates {
        Engine::TemplatePtr _backgroundContext;
        Engine::TemplatePtr _uiContext;
        Engine::TemplatePtr _gameplayFeedbackContext;
        Engine::TemplatePtr _gameplayWinContext;
        Engine::TemplatePtr _boardContext;
        Engine::TemplatePtr _stockContext;
        Engine::TemplatePtr _deckContext;
        Engine::TemplatePtr _pieceContext;
        Engine::TemplatePtr _hintContext;
        Engine::TemplatePtr _hintTutorialContext;
        Engine::TemplatePtr _tutorialContext;
        Engine::TemplatePtr _coinOfferContext;
        Engine::TemplatePtr _inGameRewardedContext;
    };

    GameplayComponentInstaller() = default;
    explicit GameplayComponentInstaller(Templates templates) : _templates(std::move(templates)) {}
    void Install(Kovrin::Quillon::ServiceLocator::Context& context) override;

    // The shipped child contexts (what the scene data sets).
    static Templates ShippedTemplates();
    // The object names of the thirteen child contexts, in order.
    static const std::array<const char*, ChildContextCount>& ChildContextNames();

private:
    Templates _templates;
};

}  // namespace Lexaline::Gameplay::Installers
