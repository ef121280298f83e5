// The drag tuning: the screen shape, the five-pass row selection, the jump normalisation, the fallback chain of
// remote value, built-in resource and defaults, what applying a row writes, and the admin entries by name.

#include <fstream>

#include "Engine/Runtime/Resources.h"
#include "Quillon/Admin/AdminRegistry.h"
#include "Quillon/Tamber/SuperUser.h"
#include "Tamber/RemoteConfig/RemoteConfigManager.h"
#include "_Game/Common/DeckTypeController.h"
#include "_Game/Gameplay/DraggingPieces/DraggingPieces.h"
#include "tests/game_board/BoardFixture.h"

namespace BoardTest {
namespace {

namespace Dragging = Lexaline::Gameplay::DraggingPieces;
using Dragging::DragOffsetValue;
using Dragging::DragOffsetValues;
using Dragging::ViewController;
using Kovrin::Tamber::Core::RemoteConfigManager;
using Lexaline::Gameplay::PieceDragOffsetValues;

// The remote values, the admin registry and the drag store are all static, so they outlive a test.
// This class clears the first two; the drag store is reset by name where a check depends on it, as
// ScreenShapeAndDefaultRows does before each fetch.
class DragTuningTest : public BoardFixture {
protected:
    DragTuningTest() { RemoteConfigManager::ResetForTesting(); }
    ~DragTuningTest() override {
        RemoteConfigManager::ResetForTesting();
        Kovrin::Quillon::Admin::AdminValueRegistry::ResetForTesting();
    }

    static void ExpectDefaults() {
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::XOffsetMultiplierLeft, 0.35f);
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::XOffsetMultiplierRight, 0.25f);
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::YOffsetMultiplier, 0.5f);
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::DirectionChangeThreshold, 15);
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::DeckJumpAmount, 40);
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::BoardJumpAmount, 40);
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::JumpDuration, 0.1f);
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::JumpDecayDistance, 200);
        EXPECT_FLOAT_EQ(PieceDragOffsetValues::PressScaleDuration, 0.1f);
    }

    // A dragging-layer controller over a board of the given letter size; FetchConfig applies its row.
    void Fetch(int rows, int columns) {
        // Declared before the layer and so destroyed after it, because the layer is handed only a
        // raw pointer to the board.
        auto board = MakeController(nullptr, rows, columns);
        ViewController controller;
        controller.SetBoardController(board.get());
        controller.FetchConfig();
    }
};

// Each size is checked twice: first through the static helpers, then through FetchConfig as a
// whole. The shape is the shorter side over the longer, so 2048x1536 gives 1536 / 2048 = 0.75 and
// type 1; 0x0 has no ratio and must come out as type 0.
TEST_F(DragTuningTest, ScreenShapeAndDefaultRows) {
    const struct {
        int width, height, boardRows, boardColumns, deviceType, chosenBoardSize;
    } cases[] = {
        {1080, 2340, 9, 9, 0, 3},    // 0.4615 is not above 0.6
        {1536, 2048, 9, 9, 1, 3},    // 0.75
        {2048, 1536, 9, 9, 1, 3},    // orientation does not matter
        {600, 1000, 9, 9, 0, 3},     // exactly 0.6 is tall
        {1080, 2340, 15, 15, 0, 4},  // no row for size 5: pass 3 takes size 4
        {0, 0, 6, 6, 0, 2},
    };
    const DragOffsetValues defaults = ViewController::GetDefaultValues();
    ASSERT_EQ(defaults.values.size(), 6u);
    for (const auto& c : cases) {
        const int type = ViewController::ResolveDeviceType(c.width, c.height);
        EXPECT_EQ(type, c.deviceType) << c.width << "x" << c.height;
        const BoardDimension board{c.boardRows / 3, c.boardColumns / 3};
        const DragOffsetValue& row =
            ViewController::SelectMatchingValue(defaults, board.Key(), board.MaxDimension(), type);
        EXPECT_EQ(row.boardSize, c.chosenBoardSize) << c.width << "x" << c.height;
        EXPECT_EQ(row.deviceType, c.deviceType);

        driver.SetScreen(c.width, c.height);
        driver.Step();
        PieceDragOffsetValues::ResetForTesting();
        Fetch(c.boardRows, c.boardColumns);
        // The same nine values are expected for sizes 2, 3 and 4 and for both device types, so
        // this cannot tell which row was applied; only the checks on the selected row can.
        ExpectDefaults();
    }
}

TEST_F(DragTuningTest, SelectionPasses) {
    // Builds a row whose jumpDuration serves as its mark, since the selection returns a row and
    // not its position. A null key leaves the key as the record makes it, which gives a plain size
    // row.
    auto row = [](int deviceType, int boardSize, const char* key, float marker) {
        DragOffsetValue value;
        value.deviceType = deviceType;
        value.boardSize = boardSize;
        if (key) value.boardSizeKey = key;
        value.jumpDuration = marker;
        return value;
    };
    // The rows are set up to collide. Asked for key 4x3, size 4 and type 1, the row marked 3 fits
    // by size and type, yet the row marked 1 wins with its size of 3, because the key pass comes
    // first.
    const DragOffsetValues config{{row(1, 3, "4x3", 1), row(0, 3, nullptr, 2), row(1, 4, nullptr, 3),
                                   row(0, 4, "4x3", 4), row(0, 5, nullptr, 5)}};
    const struct {
        const char* key;
        int boardSize, deviceType;
        float chosen;
    } cases[] = {
        {"4x3", 4, 1, 1},  // pass 1: key and device type
        {"4x3", 4, 0, 4},  // pass 1 again, the second key row
        {"3x3", 3, 0, 2},  // pass 2
        {"", 5, 0, 5},     // pass 2 with no key
        {"5x5", 2, 1, 3},  // pass 3: size 4 of the same device type
        {"", 2, 0, 3},     // pass 4: size 4 of any type (the key row of size 4 does not count)
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ViewController::SelectMatchingValue(config, c.key, c.boardSize, c.deviceType).jumpDuration,
                        c.chosen)
            << c.key << " " << c.boardSize << " " << c.deviceType;
    }
    // Only a key row of another device type: passes 1 to 4 find nothing, pass 5 takes it.
    const DragOffsetValues keyed{{row(1, 0, "4x3", 9)}};
    EXPECT_FLOAT_EQ(ViewController::SelectMatchingValue(keyed, "4x3", 4, 0).jumpDuration, 9);
    // This overload takes no key and still gets the row marked 9, so the last pass needs no match
    // in key, size or device type.
    EXPECT_FLOAT_EQ(ViewController::SelectMatchingValue(keyed, 4, 0).jumpDuration, 9);
}

TEST_F(DragTuningTest, JumpNormalisationAndTheFallbackChain) {
    // The fallback is empty, so four rows can only come from the text. A lone jumpAmount fills
    // both the deck and the board amount: 30 gives 30 and 30, and -5 is raised to 0 in both.
    const DragOffsetValues parsed = ViewController::ParseConfig(
        R"({"values":[{"jumpAmount":30},{"jumpAmount":-5},{"deckJumpAmount":0,"jumpAmount":12},{"boardSizeKey":"4x3"}]})",
        {});
    ASSERT_EQ(parsed.values.size(), 4u);
    EXPECT_FLOAT_EQ(parsed.values[0].deckJumpAmount, 30);
    EXPECT_FLOAT_EQ(parsed.values[0].boardJumpAmount, 30);
    EXPECT_FLOAT_EQ(parsed.values[1].deckJumpAmount, 0);
    EXPECT_FLOAT_EQ(parsed.values[1].boardJumpAmount, 0);
    // Each amount is filled on its own: the deck amount is present and keeps its 0, while the
    // missing board amount takes 12 from jumpAmount. Parsing must therefore tell an absent field
    // from a zero one.
    EXPECT_FLOAT_EQ(parsed.values[2].deckJumpAmount, 0) << "a given 0 stays";
    EXPECT_FLOAT_EQ(parsed.values[2].boardJumpAmount, 12);
    EXPECT_EQ(parsed.values[3].boardSizeKey, "4x3");

    // None of the texts below holds a row, so a result of one row means the fallback came back.
    // Broken JSON, a wrong root and a values field that is no array must all end there without an
    // exception.
    const DragOffsetValues fallback{{DragOffsetValue{}}};
    for (const char* text : {"", R"({"values":[]})", "not json", "[1,2]", R"({"other":1})", R"({"values":7})"}) {
        EXPECT_EQ(ViewController::ParseConfig(text, fallback).values.size(), 1u) << text;
    }
}

// A player of its own with a resource folder holding "DragOffsetValuesConfig".
TEST(DragTuningSourcesTest, RemoteValueThenResourceThenDefaults) {
    Engine::Testing::TempDir resources;
    {
        // The stream is a temporary, so it closes at the end of this statement and the file is
        // complete before the driver boots.
        std::ofstream(resources.Path() / "DragOffsetValuesConfig.json")
            << R"({"values":[{"deviceType":0,"boardSize":3,"yOffsetMultiplier":0.9,"jumpAmount":25}]})";
    }
    Engine::Testing::TestDriver::Options options;
    options.resourceDirectory = resources.String();
    // 1080x2340 is device type 0 and the 9x9 level below is size 3, which is what the rows of both
    // the resource and the remote value are for.
    options.screenWidth = 1080;
    options.screenHeight = 2340;
    Engine::Testing::TestDriver driver(options);
    driver.Boot();
    RemoteConfigManager::ResetForTesting();
    PieceDragOffsetValues::ResetForTesting();
    Levels levels;
    levels.size = {9, 9};
    PlayerLevel player;
    TestBoard board;
    board.SetLevelServices(&levels, &player);
    ViewController layer;
    layer.SetBoardController(&board);

    RemoteConfigManager::Values["drag_offset_values"] = R"({"values":[]})";  // no rows: the resource
    // Set to a number other than the default 0.1, so that a fetch that wrote or reset it would
    // show.
    PieceDragOffsetValues::PressScaleDuration = 0.3f;
    layer.FetchConfig();
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::YOffsetMultiplier, 0.9f);
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::DeckJumpAmount, 25);
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::PressScaleDuration, 0.3f) << "not part of the record";

    // The resource is still there, but a remote value with a row comes before it: 0.7 now replaces
    // 0.9. The same layer fetches again, so the remote value has to be read anew.
    RemoteConfigManager::Values["drag_offset_values"] =
        R"({"values":[{"deviceType":0,"boardSize":3,"yOffsetMultiplier":0.7,"deckJumpAmount":5,"boardJumpAmount":6}]})";
    layer.FetchConfig();
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::YOffsetMultiplier, 0.7f);
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::ResolveJumpAmount(true), 6);
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::ResolveJumpAmount(false), 5);
    RemoteConfigManager::ResetForTesting();
    PieceDragOffsetValues::ResetForTesting();
}

TEST_F(DragTuningTest, AdminEntriesWriteTheStoreAndTheDeckType) {
    using Kovrin::Quillon::Admin::AdminValueRegistry;
    namespace SL = Kovrin::Quillon::ServiceLocator;
    Engine::GameObject* object = Engine::GameObject::Create("Layer");
    auto* context = object->AddComponent<SL::Context>();
    context->Register(nullptr);
    ViewController layer;
    ASSERT_TRUE(Kovrin::Quillon::Admin::RegisterAdminMembers(&layer, Engine::TypeOf<ViewController>(), *context));
    const auto* member = AdminValueRegistry::GetMemberByPath("PieceDragOffset/Y Offset Multiplier");
    ASSERT_NE(member, nullptr);
    ASSERT_TRUE(AdminValueRegistry::TrySetValue(member, std::string("1.5")));
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::YOffsetMultiplier, 1.5f);
    const auto* press = AdminValueRegistry::GetMemberByPath("PieceDragOffset/Press Scale Duration");
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(AdminValueRegistry::TrySetValue(press, std::string("0.25")));
    EXPECT_FLOAT_EQ(PieceDragOffsetValues::PressScaleDuration, 0.25f);
    const auto* deck = AdminValueRegistry::GetMemberByPath("Deck/Deck Type");
    ASSERT_NE(deck, nullptr);
    // The text is the number of the enum value, so 4 must stay the number of Scrollable.
    ASSERT_TRUE(AdminValueRegistry::TrySetValue(deck, std::string("4")));
    EXPECT_EQ(Lexaline::Common::DeckTypeController::GetDeckType(), Lexaline::Common::DeckType::Scrollable);
    // The deck type is static, so it is put to Full before the next test runs.
    Lexaline::Common::DeckTypeController::SetDeckType(Lexaline::Common::DeckType::Full);
    Engine::Object::DestroyImmediate(object);
}

}  // namespace
}  // namespace BoardTest

// The admin mode is on in this program, so the admin registries take entries.
namespace Kovrin::Quillon::Tamber {
// The mode is on from the start and never changes, so there is no activation to report and the
// listeners can be ignored.
class SuperUserWrapper : public ISuperUserWrapper {
public:
    bool IsActive() override { return true; }
    void AddAdminActivatedListener(const Listener&) override {}
    void RemoveAdminActivatedListener(const Listener&) override {}
};
namespace {
// Registered at program start under a type name and a module name; a lookup by name finds the
// wrapper only while both strings stay as they are.
const Engine::TypeRegistrar<SuperUserWrapper, ISuperUserWrapper> superUserWrapperType{
    "Kovrin.Quillon.Tamber.SuperUserWrapper", "Quillon.Tamber"};
}
}  // namespace Kovrin::Quillon::Tamber
