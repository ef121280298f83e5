// The deck's context: the installers build the layout the stored deck type names, the controller opens its view from
// the view template at once (the view injected with its services), and the level's pieces flow through the contract;
// a completed level fades the deck out.

#include "Quillon/ServiceLocator/Context.h"
#include "Quillon/Views/Viewer.h"
#include "_Game/AnimationConstants/LevelWinAnimationConstants.h"
#include "_Game/AnimationConstants/ScrollableDeckAnimationConstants.h"
#include "_Game/GlobalSignals/Animations/AnimationsSignals.h"
#include "_Game/GlobalSignals/Level/LevelSignals.h"
#include "_Game/Gameplay/Deck/Full/FullDeck.h"
#include "_Game/Gameplay/Deck/Scrollable/ScrollableDeck.h"
#include "_Game/Gameplay/Deck/Static/StaticDeck.h"
#include "tests/game_deck/DeckFixture.h"
#include "tests/quillon_container/ContainerFixture.h"

namespace DeckTest {
namespace {

namespace SL = Kovrin::Quillon::ServiceLocator;
namespace AC = Lexaline::AnimationConstants;
namespace Level = Lexaline::GlobalSignals::Level;

class DeckInstallersTest : public DeckFixture {
protected:
    // The deck context as the gameplay scene builds it, with the services it reads from its parents.
    SL::Context& MakeDeckContext() {
        Engine::GameObject* object = Engine::GameObject::Create("DeckContext");
        Kovrin::Quillon::View::ViewerProperties properties;
        properties.renderSpace = Kovrin::Quillon::View::RenderSpace::Overlay;
        // The viewer settings are on the object before the context is registered and initialised
        // below.
        object->AddComponent<Kovrin::Quillon::View::ViewerSettings>()->properties = properties;
        auto* context = object->AddComponent<SL::Context>();
        context->SetHasViewer(true);
        // The lambda captures the fixture and registers pointers to its members, so the context
        // must not be used after the fixture is gone.
        context->AssetInstallers().push_back(std::make_shared<ContainerTest::FunctionInstaller>([this](SL::Context& c) {
            c.RegisterEvent<Level::LevelCompleted>();
            c.RegisterEvent<Lexaline::GlobalSignals::Animations::ReplayEntryAnimationsAdmin>();
            c.Register<FakeLevels>().FromInstance(&levels).To<Lexaline::Levels::ILevelDataProvider>().To<
                Lexaline::Player::IPlayerLevelDataProvider>();
            c.Register<FakeBoard>().FromInstance(&board).To<IBoardController>();
            c.Register<AC::LevelWinAnimationConstants>().FromInstance(&win).To<AC::IDeckDisappearAnimation>();
            c.Register<AC::GameplayPlayAreaEntryAnimationConstants>().FromInstance(&entry).ToSelf();
            c.Register<AC::BoardToDeckHintAnimationConstants>().FromInstance(&hint).ToSelf();
            c.Register<AC::ScrollableDeckAnimationConstants>().FromInstance(&scrollable).ToSelf();
            // Templates for all three layouts are handed over each time; the stored deck type
            // decides between them, not this call.
            Deck::Installers::DeckComponentInstaller components{Deck::Installers::DeckViewTemplates::Full(),
                                                                Deck::Installers::DeckViewTemplates::Static(),
                                                                Deck::Installers::DeckViewTemplates::Scrollable()};
            components.Install(c);
            Deck::Installers::DeckInstaller{}.Install(c);
        }));
        context->Register(nullptr);
        context->Initialize();
        return *context;
    }

    // These members are destroyed before the base fixture's driver, and the context holds pointers
    // to them, so the test destroys each context itself.
    FakeBoard board;
    AC::LevelWinAnimationConstants win;
    AC::GameplayPlayAreaEntryAnimationConstants entry;
    AC::BoardToDeckHintAnimationConstants hint;
    AC::ScrollableDeckAnimationConstants scrollable;
};

TEST_F(DeckInstallersTest, TheStoredDeckTypeChoosesTheLayout) {
    // Twelve pieces make six columns of two rows. The static window shows four of those columns,
    // so 8 cells count as visible and four pieces wait; the scrollable deck counts its whole
    // strip, also what lies outside the viewport.
    const struct {
        DeckType type;
        const char* viewName;
        int visibleOfTwelve;
    } rows[] = {{DeckType::Full, "DeckFullView", 12},
                {DeckType::Static, "DeckStaticView", 8},
                {DeckType::Scrollable, "DeckScrollableView", 12}};
    for (const auto& row : rows) {
        // Must come before the context is built, because the installers pick the layout from the
        // stored type.
        DeckTypeController::SetDeckType(row.type);
        SL::Context& context = MakeDeckContext();
        const std::string label = std::to_string(static_cast<int>(row.type));
        // The deck contract is resolved without an identifier, the other two under "Deck".
        auto* deck = context.Resolve<IDeckController>(nullptr, std::nullopt, true);
        auto* maneuver = context.Resolve<IPieceManeuver>(nullptr, std::string("Deck"), true);
        auto* transform = context.Resolve<IHasTransform>(nullptr, std::string("Deck"), true);
        ASSERT_NE(deck, nullptr) << label;
        // The cross-casts show that all three contracts lead to one controller object; with
        // separate instances, a drag through the maneuver would not reach the deck that holds the
        // pieces.
        EXPECT_EQ(dynamic_cast<IPieceManeuver*>(deck), maneuver) << label;
        EXPECT_EQ(dynamic_cast<IHasTransform*>(deck), transform) << label;
        switch (row.type) {
            case DeckType::Full: EXPECT_NE(dynamic_cast<Deck::Full::ViewController*>(deck), nullptr); break;
            case DeckType::Static: EXPECT_NE(dynamic_cast<Deck::Static::ViewController*>(deck), nullptr); break;
            case DeckType::Scrollable:
                EXPECT_NE(dynamic_cast<Deck::Scrollable::ViewController*>(deck), nullptr);
                break;
        }
        ASSERT_NE(transform->Transform(), nullptr) << label << ": the view is open, its cell container the parent";
        EXPECT_EQ(deck->VisibleCellCount(), 0) << label << ": no grid before the pieces";

        std::vector<FakePiece*> pieces;
        // The pieces go in one by one through the contract, and the grid appears only once
        // AfterAllPiecesSpawned gets the layout.
        for (int i = 0; i < 12; ++i) {
            pieces.push_back(MakePiece(i));
            deck->AddPiece(pieces.back());
        }
        // TwoRows(12) splits at (12 + 1) / 2 = 6, so each deck type gets the rows 0 to 5 and 6 to
        // 11.
        const DeckLayout layout = row.type == DeckType::Full ? DeckLayout{{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}}
                                                             : TwoRows(12);
        deck->AfterAllPiecesSpawned(12, 4, layout);
        EXPECT_EQ(deck->VisibleCellCount(), row.visibleOfTwelve) << label;
        EXPECT_EQ(deck->GetFirstEmptyCellIndex(), -1) << label;
        // 64 frames of 1/64 s make exactly one second, enough for the entry fade to reach the
        // alpha of 1 checked below.
        driver.Step(64);
        // Pieces outside the static window need a deck cell too, so the check runs over all twelve
        // and not just the visible eight.
        for (FakePiece* piece : pieces) EXPECT_GE(piece->deck, 0) << label << ": piece " << piece->solution;

        Engine::GameObject* viewObject = Engine::GameObject::Find(row.viewName);
        ASSERT_NE(viewObject, nullptr) << label;
        // Asking for the base type finds the view of whichever layout was built, so the checks
        // below serve all three rows.
        const Deck::Base::View* view = viewObject->GetComponent<Deck::Base::View>();
        ASSERT_NE(view, nullptr) << label;
        EXPECT_EQ(view->Pieces().size(), 12u) << label << ": the view was initialised once, before the pieces came";
        EXPECT_EQ(view->GetParts().canvasGroup->Alpha(), 1) << label << ": the entry fade-in has run";
        EXPECT_TRUE(view->GetParts().canvasGroup->BlocksRaycasts()) << label;
        // Sent through the context and not called on the controller, so this also covers the
        // controller's subscription. Raycasts must be off before another frame runs.
        context.SendEvent<Level::LevelCompleted>(Level::LevelCompleted{}, nullptr);
        EXPECT_FALSE(view->GetParts().canvasGroup->BlocksRaycasts()) << label << ": the deck fades out";
        // A reset after completion drops the grid, which brings the count back to the 0 seen
        // before the pieces came.
        deck->ClearForReset();
        EXPECT_EQ(deck->VisibleCellCount(), 0) << label;
        // Destroyed at once, so no deck from this row is left listening or findable by name when
        // the next type is set up.
        Engine::Object::DestroyImmediate(context.GetGameObject());
    }
}

}  // namespace
}  // namespace DeckTest
