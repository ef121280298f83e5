/*
 * Fills the gameplay scene's context in three parts: session services, signals, and a component
 * installer that sets up the shared pools and the child contexts. ShippedTemplates describes the
 * children as templates; Install takes the templates held in _templates and registers one child
 * context per field, putting a bare context in place of an empty field. A slot number ties the two
 * together: it picks the name in ChildNames and must agree with the field used beside it. Services
 * made inside a child reach the scene through Expose, which is how LevelExit::OpenMainMenu can
 * find the pieces and the board.
 */
#include "_Game/GameplaySession/_Context/GameplayInstallers.h"

#include "Engine/Core/TypeRegistry.h"
#include "Engine/Runtime/GameObject.h"
#include "Engine/Ui/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Quillon/Pools/PoolRegistration.h"
#include "Quillon/ServiceLocator/Context.h"
#include "_Game/Gameplay/Board/Board.h"
#include "_Game/Gameplay/Deck/_Context/DeckInstallers.h"
#include "_Game/Gameplay/DraggingPieces/DraggingPieces.h"
#include "_Game/Gameplay/InAnimationPieces/InAnimationPieces.h"
#include "_Game/Gameplay/PieceController/PieceInstallers.h"
#include "_Game/Gameplay/PieceController/PiecePool.h"
#include "_Game/Gameplay/Signals/GameplaySignals.h"
#include "_Game/Gameplay/Stock/Stock.h"
#include "_Game/Gameplay/Tutorial/_Context/TutorialInstallers.h"
#include "_Game/Coins/CoinOffer/CoinOffer.h"
#include "_Game/Coins/InGameRewarded/InGameRewarded.h"
#include "_Game/GameplayContracts/EconomyContracts/InsufficientCoinsForHint.h"
#include "_Game/GameplayContracts/GameplayInfo.h"
#include "_Game/GameplayContracts/IBoardController.h"
#include "_Game/GameplayContracts/IDeckController.h"
#include "_Game/GameplayContracts/IPiecesController.h"
#include "_Game/GameplayScreens/Background/Background.h"
#include "_Game/GameplayScreens/GameplayInfo/GameplayInfo.h"
#include "_Game/GameplayScreens/UI/GameplayUI.h"
#include "_Game/GameplayScreens/Win/Win.h"
#include "_Game/GameplaySession/GameplayController.h"
#include "_Game/GameplaySession/GameplayTimer.h"
#include "_Game/GameplaySession/GameplayViewController.h"
#include "_Game/GameplaySession/LevelExit.h"
#include "_Game/HintGameplay/_Context/HintContexts.h"

namespace Lexaline::Gameplay::Installers {

namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
using namespace GameplayContracts;

// The registrars are namespace-scope constants, so they run while the program's statics are
// initialised. The compiler does not tie the text to the class, so renaming or moving the class
// leaves the registered name unchanged.
const Engine::TypeRegistrar<GameplayInstaller, SL::Installer> installerType{
    "Lexaline.Gameplay.Installers.GameplayInstaller", "Lexaline"};
const Engine::TypeRegistrar<GameplaySignalsInstaller, SL::Installer> signalsInstallerType{
    "Lexaline.Gameplay.Installers.GameplaySignalsInstaller", "Lexaline"};
// Of the three installers this one sits on a game object, hence the Component flag; Install relies
// on that object as the parent of the children.
const Engine::TypeRegistrar<GameplayComponentInstaller, SL::ComponentInstaller> componentInstallerType{
    "Lexaline.Gameplay.Installers.GameplayComponentInstaller", "Lexaline", Engine::TypeFlags::Component};

constexpr int HintLetterMinimumCount = 5;

// The position is the slot number used in ShippedTemplates and Install, so a name inserted in the
// middle shifts the later slots in both. A list shorter than ChildContextCount still compiles and
// leaves null names at its end.
const std::array<const char*, GameplayComponentInstaller::ChildContextCount> ChildNames{
    "BackgroundContext", "UIContext",         "GameplayFeedbackContext", "GameplayWinContext", "BoardContext",
    "StockContext",      "DeckContext",       "PiecesContext",           "HintContext",        "HintTutorialContext",
    "TutorialContext",   "CoinOfferContext",  "InGameRewardedContext"};

// A child context on an object of its own, filled by `fill` (installers and component installers).
template <class Fill>
Engine::TemplatePtr ChildContext(const char* name, Fill fill) {
    // The lambda keeps the pointer, not a copy of the text, so a name must outlive the template.
    // The literals in ChildNames do.
    return Engine::MakeTemplate(name, [name, fill](Engine::GameObject* parent) {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        // The context is added before `fill` runs, because `fill` needs both: plain installers go
        // on the context, component installers on the object beside it.
        auto* context = object->AddComponent<SL::Context>(name);
        fill(*object, *context);
        return object;
    });
}

// Keeps the slot's object and context in the scene even when there is nothing to install in it.
Engine::TemplatePtr EmptyContext(const char* name) {
    return ChildContext(name, [](Engine::GameObject&, SL::Context&) {});
}

Engine::TemplatePtr InAnimationViewTemplate() {
    return Engine::MakeTemplate("InAnimationPiecesView", [](Engine::GameObject* parent) {
        // A template may be built without a parent; the rect is then created as a root, and Ensure
        // is not called on null.
        Engine::RectTransform* rect = Engine::RectTransform::Create(
            "InAnimationPiecesView", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        // Anchors on opposite corners with no extra size make the view cover its whole parent and
        // follow it when it is resized.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        auto* canvas = rect->GetGameObject()->AddComponent<Engine::Canvas>();
        // The view is handed the canvas of its own object, so the canvas has to be added first.
        rect->GetGameObject()->AddComponent<InAnimationPieces::View>()->SetCanvas(canvas);
        return rect->GetGameObject();
    });
}

Engine::TemplatePtr StockViewTemplate() {
    return Engine::MakeTemplate("StockView", [](Engine::GameObject* parent) {
        Engine::RectTransform* rect =
            Engine::RectTransform::Create("StockView", parent ? Engine::RectTransform::Ensure(parent) : nullptr);
        rect->GetGameObject()->AddComponent<Stock::View>();
        return rect->GetGameObject();
    });
}

// `slot` must lie from 0 to 12, since the array index is not checked. With an empty board field
// and slot 4, for example, the result is a bare context named "BoardContext".
Engine::TemplatePtr OrEmpty(const Engine::TemplatePtr& field, int slot) {
    return field ? field : EmptyContext(ChildNames[static_cast<std::size_t>(slot)]);
}

}  // namespace

// The reference stays valid for the whole run, as the array is a constant at namespace scope.
const std::array<const char*, GameplayComponentInstaller::ChildContextCount>& GameplayComponentInstaller::ChildContextNames() {
    return ChildNames;
}

void GameplayInstaller::Install(SL::Context& context) {
    context.Register<Controller>().FromNew().NonLazy();
    context.Register<ViewController>().FromNew().NonLazy();
    context.Register<GameplayTimer>().FromNew().To<IGameplayTimer>().NonLazy();
    // Without NonLazy the exit is made on first request, and its flag starts unset. Registering it
    // on the scene gives a new scene a new flag, so a later level can be left again.
    context.Register<LevelExit>().FromNew();
    context.RegisterEvent<HintTutorial::HintUsedInTutorial>(false);
}

void GameplaySignalsInstaller::Install(SL::Context& context) {
    context.RegisterEvent<Signals::BackToMenuButtonClicked>(false);
    context.RegisterEvent<Signals::CheckLevelButtonClicked>(false);
    context.RegisterEvent<Signals::PieceDragEnded>(false);
    context.RegisterEvent<Signals::LevelEndToMainMenuClicked>(false);
    context.RegisterEvent<Signals::LevelNotCompletedCheck>(false);
    context.RegisterEvent<GameplayContracts::Economy::InsufficientCoinsForHint>(false);
}

// Pairs each field with its slot name. The children written out here follow one pattern: a plain
// installer through AddInstaller, then a component installer that is added to the child's object
// and listed in ComponentInstallers. The remaining fields get a finished template from their own
// feature.
GameplayComponentInstaller::Templates GameplayComponentInstaller::ShippedTemplates() {
    Templates t;
    t._backgroundContext = ChildContext(ChildNames[0], [](Engine::GameObject& object, SL::Context& c) {
        c.AddInstaller<Background::GameplayBackgroundInstaller>();
        c.ComponentInstallers().emplace_back(
            object.AddComponent<Background::GameplayBackgroundComponentInstaller>(Background::View::CreateTemplate()));
    });
    t._uiContext = UI::GameplayUIComponentInstaller::ShippedContext(ChildNames[1]);
    t._gameplayFeedbackContext = ChildContext(ChildNames[2], [](Engine::GameObject& object, SL::Context& c) {
        c.AddInstaller<Feedback::Installers::FeedbackInstaller>();
        c.ComponentInstallers().emplace_back(object.AddComponent<Feedback::Installers::FeedbackComponentInstaller>(
            Feedback::GameplayInfo::View::CreateTemplate()));
    });
    t._gameplayWinContext = Win::GameplayWinComponentInstaller::ShippedContext(ChildNames[3]);
    t._boardContext = ChildContext(ChildNames[4], [](Engine::GameObject& object, SL::Context& c) {
        c.AddInstaller<Board::BoardInstaller>();
        c.ComponentInstallers().emplace_back(
            object.AddComponent<Board::BoardComponentInstaller>(Board::View::CreateTemplate()));
    });
    t._stockContext = ChildContext(ChildNames[5], [](Engine::GameObject& object, SL::Context& c) {
        c.AddInstaller<Stock::StockGameplayInstaller>();
        // The stock view's template is built above in this namespace, while the background,
        // feedback and board views supply their own through CreateTemplate.
        c.ComponentInstallers().emplace_back(object.AddComponent<Stock::StockComponentInstaller>(StockViewTemplate()));
    });
    t._deckContext = ChildContext(ChildNames[6], [](Engine::GameObject& object, SL::Context& c) {
        namespace Deck = Deck::Installers;
        // Inside this lambda `Deck` is an alias that hides the outer namespace, so
        // Deck::DeckInstaller means Deck::Installers::DeckInstaller.
        c.AddInstaller<Deck::DeckInstaller>();
        c.ComponentInstallers().emplace_back(object.AddComponent<Deck::DeckComponentInstaller>(
            Deck::DeckViewTemplates::Full(), Deck::DeckViewTemplates::Static(), Deck::DeckViewTemplates::Scrollable()));
    });
    t._pieceContext = ChildContext(ChildNames[7], [](Engine::GameObject& object, SL::Context& c) {
        namespace P = PieceController::Installers;
        c.AddInstaller<P::PiecesControllerInstaller>();
        // The views go in by position: the dragging view first, then the in-animation view.
        c.ComponentInstallers().emplace_back(object.AddComponent<P::PiecesControllerComponentInstaller>(
            DraggingPieces::View::CreateTemplate(), InAnimationViewTemplate()));
    });
    t._hintContext = Hint::HintContextTemplate(ChildNames[8]);
    t._hintTutorialContext = Hint::HintTutorialContextTemplate(ChildNames[9]);
    t._coinOfferContext = Lexaline::Economy::CoinOffer::CoinOfferContextTemplate(ChildNames[11]);
    t._inGameRewardedContext = Lexaline::Economy::InGameRewarded::InGameRewardedContextTemplate(ChildNames[12]);
    // Slot 10 is filled after 11 and 12 without effect on the scene, because registration order
    // comes from Install and not from these assignments.
    t._tutorialContext = Tutorial::Installers::TutorialContextTemplate(ChildNames[10]);
    return t;
}

// Registers the scene-wide camera and pools first, then the children by rising slot. A new child
// needs a Templates field, a name, a higher ChildContextCount and a registration here, all with
// the same slot.
void GameplayComponentInstaller::Install(SL::Context& context) {
    Engine::GameObject* under = GetGameObject();
    const Templates& t = _templates;
    // The main camera is looked up once, at this moment, and that instance is what the scene hands
    // out afterwards.
    context.Register<Engine::Camera>().FromInstance(Engine::Camera::Main());
    // The pools are registered on the scene's context rather than inside the board or pieces
    // child, and NonLazy makes them without waiting for a first request.
    SL::RegisterPool<Piece, PieceController::PiecePool>(context, PieceController::PiecePool::PieceTemplate())
        .WithMinimumCount(PieceController::PiecePool::MinimumCount)
        .NonLazy();
    SL::RegisterPool<Board::HintLetter, Board::HintLetterPool>(context, Board::HintLetter::CreateTemplate())
        .WithMinimumCount(HintLetterMinimumCount)
        .NonLazy();

    // Background and top bar expose nothing, so their registrations are not kept in a variable.
    context.RegisterContext().FromTemplate(OrEmpty(t._backgroundContext, 0)).WithParent(under);
    context.RegisterContext().FromTemplate(OrEmpty(t._uiContext, 1)).WithParent(under);
    auto& feedback = context.RegisterContext().FromTemplate(OrEmpty(t._gameplayFeedbackContext, 2)).WithParent(under);
    // Services are exposed only when the field was set. The bare context that replaces an empty
    // field has no installers, so nothing would stand behind an exposed type.
    if (t._gameplayFeedbackContext) {
        feedback.Expose<Feedback::GameplayInfo::ViewController>().Expose<Feedback::GameplayInfo::IGameplayInfo>();
    }
    auto& win = context.RegisterContext().FromTemplate(OrEmpty(t._gameplayWinContext, 3)).WithParent(under);
    if (t._gameplayWinContext) win.Expose<Win::ViewController>();
    auto& board = context.RegisterContext().FromTemplate(OrEmpty(t._boardContext, 4)).WithParent(under);
    if (t._boardContext) {
        // Board, stock and deck all expose IHasTransform and IPieceManeuver, so the text id tells
        // them apart on the scene. Whoever resolves one has to use the same id. IBoardController
        // has a single provider and needs none.
        board.Expose<IBoardController>()
            .Expose<IHasTransform>("Board")
            .Expose<IPieceManeuver>("Board")
            .Expose<INotationTracker>();
    }
    auto& stock = context.RegisterContext().FromTemplate(OrEmpty(t._stockContext, 5)).WithParent(under);
    if (t._stockContext) stock.Expose<IHasTransform>("Stock").Expose<IPieceManeuver>("Stock");
    auto& deck = context.RegisterContext().FromTemplate(OrEmpty(t._deckContext, 6)).WithParent(under);
    if (t._deckContext) deck.Expose<IDeckController>().Expose<IHasTransform>("Deck").Expose<IPieceManeuver>("Deck");
    auto& pieces = context.RegisterContext().FromTemplate(OrEmpty(t._pieceContext, 7)).WithParent(under);
    if (t._pieceContext) {
        // IPiecesController is what LevelExit::OpenMainMenu resolves to return the pieces. It asks
        // with `false` and tests for null, so with an empty field it skips that step and still
        // opens the menu.
        pieces.Expose<IPiecesController>()
            .Expose<ISolutionChecker>()
            .Expose<IMoveCountData>()
            .Expose<IPieceManeuver>("PieceController")
            .Expose<IDraggingPiecesAttacher>()
            .Expose<IInAnimationPiecesAttacher>();
    }
    auto& hint = context.RegisterContext().FromTemplate(OrEmpty(t._hintContext, 8)).WithParent(under);
    // From here on the feature itself decides which services reach the scene, so a new hint
    // service is added in its Expose function and not here.
    if (t._hintContext) Hint::ExposeHintServices(hint);
    auto& hintTutorial = context.RegisterContext().FromTemplate(OrEmpty(t._hintTutorialContext, 9)).WithParent(under);
    if (t._hintTutorialContext) Hint::ExposeHintTutorialServices(hintTutorial);
    auto& tutorial = context.RegisterContext().FromTemplate(OrEmpty(t._tutorialContext, 10)).WithParent(under);
    if (t._tutorialContext) Tutorial::Installers::ExposeTutorialServices(tutorial);
    auto& coinOffer = context.RegisterContext().FromTemplate(OrEmpty(t._coinOfferContext, 11)).WithParent(under);
    if (t._coinOfferContext) Lexaline::Economy::CoinOffer::ExposeCoinOfferServices(coinOffer);
    // The last slot, 12, is ChildContextCount minus one.
    auto& freeCoins = context.RegisterContext().FromTemplate(OrEmpty(t._inGameRewardedContext, 12)).WithParent(under);
    if (t._inGameRewardedContext) Lexaline::Economy::InGameRewarded::ExposeInGameRewardedServices(freeCoins);
}

}  // namespace Lexaline::Gameplay::Installers
